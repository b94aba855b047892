#include "framework/ModalScope.h"

#include "framework/AfxMainWnd.h"

namespace {

int modalDepth = 0;

}  // namespace

ModalScope::ModalScope()
    : m_mainWindow(AfxGetMainWnd())
{
    if (modalDepth++ == 0 && m_mainWindow) {
        m_focus = m_mainWindow->focusWidget();
        m_mainWindow->setEnabled(false);
    }
}

ModalScope::~ModalScope()
{
    if (--modalDepth == 0 && m_mainWindow) {
        m_mainWindow->setEnabled(true);
        if (m_focus)
            m_focus->setFocus(Qt::OtherFocusReason);
    }
}

bool ModalScope::IsActive()
{
    return modalDepth > 0;
}
