/*
 * Counts nested runs in one depth shared by all scopes; the outermost saves and restores focus.
 */
#include "framework/ModalScope.h"

#include "framework/AfxMainWnd.h"

namespace {

int modalDepth = 0;

}  // namespace

ModalScope::ModalScope(MainWindow mainWindow)
    : m_mainWindow(AfxGetMainWnd())
    , m_bOutermost(modalDepth++ == 0)
{
    if (!m_mainWindow)
        return;
    if (m_bOutermost)
        m_focus = m_mainWindow->focusWidget();
    // Only a still-enabled window is disabled and marked, so a nested scope never re-enables an
    // outer one's window.
    if (mainWindow == MainWindow::Disabled && m_mainWindow->isEnabled()) {
        m_mainWindow->setEnabled(false);
        m_bDisabled = true;
    }
}

ModalScope::~ModalScope()
{
    --modalDepth;
    if (!m_mainWindow)
        return;
    if (m_bDisabled)
        m_mainWindow->setEnabled(true);
    if (m_bOutermost && m_focus)
        m_focus->setFocus(Qt::OtherFocusReason);
}

bool ModalScope::IsActive()
{
    return modalDepth > 0;
}
