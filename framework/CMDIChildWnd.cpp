/*
 * A frame for one document window. LoadFrame builds the view through the factory and joins the
 * main frame's client area, and InitialUpdateFrame then gives the view its first update, shows the
 * frame and activates it. The title is the document's title, plus ":n" once a window number is
 * set, and each retitle also retitles the main frame. A close asks the document through
 * CanCloseFrame unless DestroyWindow set the destroying flag. An accepted close drops the view at
 * once and has the main frame refresh its menu and title.
 */
#include "framework/CMDIChildWnd.h"

#include "framework/AfxResources.h"
#include "framework/CDocument.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CView.h"
#include "framework/StandardIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include <array>

namespace {

// The prompts of the window menu's items, by the item's text.
struct SystemMenuPrompt {
    const char *item;
    int stringId;
};

constexpr std::array kSystemMenuPrompts{
    SystemMenuPrompt{"&Restore", AFX_IDS_SCRESTORE},
    SystemMenuPrompt{"&Move", AFX_IDS_SCMOVE},
    SystemMenuPrompt{"&Size", AFX_IDS_SCSIZE},
    SystemMenuPrompt{"Mi&nimize", AFX_IDS_SCMINIMIZE},
    SystemMenuPrompt{"Ma&ximize", AFX_IDS_SCMAXIMIZE},
    SystemMenuPrompt{"&Close", AFX_IDS_SCCLOSE},
};

}  // namespace

CMDIChildWnd::CMDIChildWnd()
{
    // Closing deletes the frame later through the event loop, and its view goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildWnd::~CMDIChildWnd()
{
    // The view leaves its document first; the document may go with it.
    m_pView.reset();
}

bool CMDIChildWnd::LoadFrame(int resourceId, CMDIFrameWnd *parent, CDocument *document, const ViewFactory &makeView)
{
    m_nResourceId = resourceId;
    m_pMDIFrame = parent;
    setWindowIcon(AfxLoadIcon(resourceId));
    // An empty factory gives no view, so the frame is not added to the client area; a view whose
    // Create fails is freed on return.
    std::unique_ptr<CView> view = makeView ? makeView() : nullptr;
    if (!view || !view->Create(this, document))
        return false;
    m_pView = std::move(view);
    // The frame joins the client area only after its view exists and is bound to the document.
    parent->MDIClient()->addSubWindow(this);
    SetSystemMenuPrompts();
    // The main frame shows a maximized child's title in brackets, so it retitles itself whenever
    // this window is maximized or restored.
    connect(this, &QMdiSubWindow::windowStateChanged, parent, [parent] { parent->OnUpdateFrameTitle(); });
    OnUpdateFrameTitle();
    return true;
}

void CMDIChildWnd::InitialUpdateFrame()
{
    m_pView->OnInitialUpdate();
    if (isHidden())
        show();
    MDIActivate();
}

CDocument *CMDIChildWnd::GetActiveDocument() const
{
    return m_pView ? m_pView->GetDocument() : nullptr;
}

void CMDIChildWnd::SetWindowNumber(int number)
{
    m_nWindow = number;
    OnUpdateFrameTitle();
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    const CDocument *document = GetActiveDocument();
    QString title = document ? document->GetTitle() : QString();
    // Example: document "RMS1" with window number 2 gives "RMS1:2", and number 0 leaves the plain
    // title.
    if (m_nWindow > 0)
        title += QStringLiteral(":%1").arg(m_nWindow);
    setWindowTitle(title);
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle();
}

void CMDIChildWnd::MDIActivate()
{
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
}

void CMDIChildWnd::DestroyWindow()
{
    // The flag makes closeEvent skip CanCloseFrame, so the document is not asked.
    m_bDestroying = true;
    close();
}

void CMDIChildWnd::closeEvent(QCloseEvent *event)
{
    CDocument *document = GetActiveDocument();
    if (!m_bDestroying && document && !document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // The base may still refuse the close; the flag is cleared so that a later close asks the
    // document again.
    if (!event->isAccepted()) {
        m_bDestroying = false;
        return;
    }
    // The window leaves the client area now; the widget itself goes once the
    // event loop deletes it. Its view leaves the document at once, so that
    // titles and menus are right from here on.
    m_pView.reset();
    if (m_pMDIFrame)
        m_pMDIFrame->OnChildFrameClosed();
}

void CMDIChildWnd::SetSystemMenuPrompts()
{
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        for (const SystemMenuPrompt &prompt : kSystemMenuPrompts) {
            // Items are matched by their exact text, including the & mnemonic, and a prompt string
            // that cannot be loaded gives an empty tip.
            if (action->text() == QLatin1String(prompt.item))
                action->setStatusTip(AfxLoadString(prompt.stringId).value_or(QString()));
        }
    }
}
