/*
 * Builds the status bar's panes as labels from a list of ids and keeps the lock-key indicators in
 * step with the keys. SetIndicators makes one label per id. The separator becomes the stretching
 * message pane, and every other id becomes a framed permanent pane sized to its string-table text.
 * The LockKeyState is created once, and its Changed signal refreshes the indicators. The pane
 * accessors index m_panes in the order the ids were given.
 */
#include "framework/CStatusBar.h"

#include "framework/AfxResources.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/LockKeyState.h"
#include "framework/StandardIds.h"

#include <QLabel>

namespace {

bool IsLockIndicator(int id)
{
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL;
}

QString IndicatorText(int id, const LockFlags &locks)
{
    // An indicator is blank while its key is off. While the key is on it shows its string-table
    // text, and a missing string leaves it blank.
    const bool on = (id == ID_INDICATOR_CAPS && locks.caps) || (id == ID_INDICATOR_NUM && locks.num) || (id == ID_INDICATOR_SCRL && locks.scroll);
    return on ? AfxLoadString(id).value_or(QString()) : QString();
}

}  // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CMDIFrameWnd *parent, int id)
{
    setObjectName(QStringLiteral("statusbar%1").arg(id));
    setSizeGripEnabled(true);
    parent->setStatusBar(this);
    parent->RegisterControlBar(id, this);
    return true;
}

bool CStatusBar::SetIndicators(std::span<const int> ids)
{
    std::vector<Pane> panes;
    // Labels join the bar as they are made. On a missing text, every label made so far, the
    // failing one included, is deleted, and m_panes keeps its former panes.
    for (int id : ids) {
        auto *label = new QLabel(this);
        panes.push_back({id, label});
        if (id == ID_SEPARATOR) {
            label->setIndent(2);
            addWidget(label, 1);
            continue;
        }
        const std::optional<QString> text = AfxLoadString(id);
        if (!text) {
            for (const Pane &pane : panes)
                delete pane.label;
            return false;
        }
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const int frame = 2 * label->frameWidth();
        // The minimum width is the text's advance plus both frame borders plus 6 pixels. For
        // example, text 40 px wide with frameWidth 1 gives 40 + 2 + 6 = 48.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(*text) + frame + 6);
        addPermanentWidget(label);
    }
    m_panes = std::move(panes);
    // A second call replaces m_panes but reuses the one LockKeyState and its connection.
    if (!m_pLockKeys) {
        m_pLockKeys = new LockKeyState(this);
        connect(m_pLockKeys, &LockKeyState::Changed, this, &CStatusBar::UpdateIndicators);
    }
    UpdateIndicators();
    return true;
}

QString CStatusBar::GetPaneText(int index) const
{
    return m_panes.at(index).label->text();
}

void CStatusBar::SetPaneText(int index, const QString &text)
{
    m_panes.at(index).label->setText(text);
}

void CStatusBar::SetPaneVisible(int index, bool visible)
{
    m_panes.at(index).label->setVisible(visible);
}

bool CStatusBar::IsPaneVisible(int index) const
{
    return !m_panes.at(index).label->isHidden();
}

// A linear search in pane order; the first pane with the id wins.
int CStatusBar::CommandToIndex(int id) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void CStatusBar::UpdateIndicators()
{
    for (const Pane &pane : m_panes) {
        if (IsLockIndicator(pane.id))
            pane.label->setText(IndicatorText(pane.id, m_pLockKeys->Flags()));
    }
}
