#include "shell/LineNumberMargin.h"

#include "shell/ScriptEditor.h"

#include <QByteArray>
#include <QEvent>

#include <algorithm>

using Sci = QsciScintillaBase;

LineNumberMargin::LineNumberMargin(ScriptEditor *editor)
    : QObject(editor)
    , m_pEditor(editor)
{
    m_pEditor->SendScintilla(Sci::SCI_SETMARGINTYPEN, static_cast<unsigned long>(kMargin), static_cast<long>(Sci::SC_MARGIN_NUMBER));
    m_pEditor->SendScintilla(Sci::SCI_SETCARETLINEVISIBLE, 1ul);
    m_pEditor->SendScintilla(Sci::SCI_SETCARETLINEVISIBLEALWAYS, 1ul);
    connect(m_pEditor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int, const char *, int, int linesAdded, int, int, int, int, int) {
                if (linesAdded != 0)
                    UpdateWidth();
            });
}

void LineNumberMargin::SetVisible(bool visible)
{
    m_visible = visible;
    m_digits = 0;
    UpdateWidth();
}

void LineNumberMargin::UpdateWidth()
{
    if (!m_visible) {
        m_pEditor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kMargin), 0l);
        return;
    }
    // Room for at least four digits, so that the text does not shift while
    // a short script grows.
    const int digits = std::max<int>(4, QByteArray::number(qlonglong(m_pEditor->SendScintilla(Sci::SCI_GETLINECOUNT))).size());
    if (digits == m_digits)
        return;
    m_digits = digits;
    const QByteArray sample = " " + QByteArray(digits, '9') + " ";
    const long width = m_pEditor->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<uintptr_t>(Sci::STYLE_LINENUMBER),
                                                sample.constData());
    m_pEditor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kMargin), width);
}
