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
    // The window hears of a change before it is made; the new line count is
    // known when the window next updates, before it paints.
    connect(m_pEditor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & Sci::SC_UPDATE_CONTENT)
            UpdateWidth();
    });
}

void LineNumberMargin::SetVisible(bool visible)
{
    m_visible = visible;
    m_digits = -1;
    UpdateWidth();
}

void LineNumberMargin::UpdateWidth()
{
    // Room for at least four digits, so that the text does not shift while
    // a short script grows; none when hidden.
    const int digits = m_visible ? std::max<int>(4, QByteArray::number(qlonglong(m_pEditor->SendScintilla(Sci::SCI_GETLINECOUNT))).size())
                                 : 0;
    if (digits == m_digits)
        return;
    m_digits = digits;
    const QByteArray sample = " " + QByteArray(digits, '9') + " ";
    const long width = digits == 0 ? 0
                                   : m_pEditor->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<uintptr_t>(Sci::STYLE_LINENUMBER),
                                                              sample.constData());
    m_pEditor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kMargin), width);
}
