/*
 * The main window of a multiple-document program. It owns the client area, the command actions,
 * the window-list builder and help mode, and it sends each command and each enable or check update
 * along a route that runs from the active view through its document, the active child frame and
 * this frame to the application. Menus are loaded once per resource id and cached. The menu bar
 * follows the active child, and each popup brings its items up to date just before it opens. Title
 * and menu are refreshed when the active child changes or a child closes, and pane 0 of the status
 * bar carries prompts and tips.
 */
#include "framework/CMDIFrameWnd.h"

#include "framework/AfxResources.h"
#include "framework/CCmdUI.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMenu.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CStatusBar.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CommandActions.h"
#include "framework/FileDropTarget.h"
#include "framework/HelpMode.h"
#include "framework/ModalHost.h"
#include "framework/StandardIds.h"
#include "framework/WindowMenuList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

#include <algorithm>
#include <vector>

CMDIFrameWnd::CMDIFrameWnd()
{
    m_pMDIClient = new QMdiArea(this);
    setCentralWidget(m_pMDIClient);
    // Every action's trigger goes through OnCommand, so the route picks the target that handles
    // it.
    m_pActions = new CommandActions(this, [this](int id) { OnCommand(id); });
    m_pWindowList = new WindowMenuList(m_pMDIClient, this);
    m_pHelpMode = new HelpMode(this);
    connect(m_pHelpMode, &HelpMode::ActiveChanged, this, [this] { ShowIdlePrompt(); });
    connect(m_pHelpMode, &HelpMode::HelpRequested, this, [this] { ShowHelpFailure(); });
    // Activating another child, or none, switches the menu bar and retitles the frame.
    connect(m_pMDIClient, &QMdiArea::subWindowActivated, this, [this] {
        OnUpdateFrameMenu();
        OnUpdateFrameTitle();
    });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Document windows go while this frame is whole: their documents rename
    // the remaining windows and the frame's title as they close.
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList())
        delete window;
    delete m_pHelpMode;
    delete m_pMDIClient;
}

const MessageMap *CMDIFrameWnd::GetMessageMap() const
{
    // Built on the first call and chained to the base map. Each range entry covers every id from
    // its first to its last id.
    static const MessageMap map(CCmdTarget::GetMessageMap(), {
                                                                 MapCommand(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew),
                                                                 MapUpdate(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
                                                                 MapCommandRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd),
                                                                 MapUpdateRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
                                                                 MapCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnBarCheck),
                                                                 MapUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnUpdateControlBarMenu),
                                                             });
    return &map;
}

bool CMDIFrameWnd::LoadFrame(int resourceId)
{
    const std::optional<QString> title = AfxLoadString(resourceId);
    // The checks short-circuit, so the menu is loaded only once the title string and the
    // accelerator table are found.
    if (!title || !m_pActions->LoadAccelTable(resourceId) || !LoadMenu(resourceId))
        return false;
    m_strTitle = *title;
    setWindowTitle(m_strTitle);
    setWindowIcon(AfxLoadIcon(resourceId));
    // The frame's own menu, shown again whenever no child is active or the active child's menu
    // cannot be loaded.
    m_nDefaultMenuId = resourceId;
    ShowMenu(resourceId);
    // F1 with no modifier asks for help wherever the focus is in the window.
    m_pActions->Action(ID_HELP)->setShortcut(QKeySequence(Qt::Key_F1));
    // OnCreate runs after the title, menu and actions are set up, so a derived frame can build its
    // bars on them.
    if (OnCreate() == -1)
        return false;
    // The bars now exist, so the status bar can take the idle prompt and the actions their first
    // state.
    ShowIdlePrompt();
    OnIdleUpdateCmdUI();
    return true;
}

int CMDIFrameWnd::OnCreate()
{
    return 0;
}

CommandRoute CMDIFrameWnd::GetCommandRoute()
{
    CMDIChildWnd *child = MDIGetActive();
    CView *view = child ? child->GetActiveView() : nullptr;
    // Targets are listed from the most specific to the least. With no active child, the first
    // three entries are null.
    return CommandRoute({view, view ? view->GetDocument() : nullptr, child, this, AfxGetApp()});
}

bool CMDIFrameWnd::OnCommand(int id)
{
    return GetCommandRoute().Execute(id);
}

QAction *CMDIFrameWnd::GetCommandAction(int id)
{
    return m_pActions->Action(id);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    const CommandRoute route = GetCommandRoute();
    // Each registered action gets its own CCmdUI, so its state comes from the route even when it
    // is in no open menu.
    for (const auto &[id, action] : m_pActions->All()) {
        CCmdUI cmdUI(id, action);
        route.Update(cmdUI);
    }
}

void CMDIFrameWnd::UpdateMenuCmdUI(QMenu *popup)
{
    const CommandRoute route = GetCommandRoute();
    const QList<QAction *> items = popup->actions();
    for (QAction *action : items) {
        // Submenus are walked recursively, and actions that carry no command id are left alone.
        if (action->menu())
            UpdateMenuCmdUI(action->menu());
        else if (const std::optional<int> id = CommandActions::CommandId(action)) {
            CCmdUI cmdUI(*id, action, popup);
            route.Update(cmdUI);
        }
    }
}

CMDIChildWnd *CMDIFrameWnd::MDIGetActive() const
{
    // The cast gives null both when no subwindow is active and when the active one is not a
    // CMDIChildWnd.
    return dynamic_cast<CMDIChildWnd *>(m_pMDIClient->currentSubWindow());
}

CView *CMDIFrameWnd::GetActiveView() const
{
    const CMDIChildWnd *child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

void CMDIFrameWnd::RegisterControlBar(int id, QWidget *bar)
{
    m_controlBars[id] = bar;
}

QWidget *CMDIFrameWnd::GetControlBar(int id) const
{
    const auto found = m_controlBars.find(id);
    // QPointer reads as null once the bar is destroyed, so a deleted bar counts as absent.
    return found == m_controlBars.end() ? nullptr : found->second.data();
}

void CMDIFrameWnd::SetMessageText(const QString &text)
{
    auto *statusBar = dynamic_cast<CStatusBar *>(GetControlBar(AFX_IDW_STATUS_BAR));
    // Text is written only when pane 0 has the ID_SEPARATOR id; otherwise it is dropped.
    if (statusBar && statusBar->GetCount() > 0 && statusBar->GetItemID(0) == ID_SEPARATOR)
        statusBar->SetPaneText(0, text);
}

QString CMDIFrameWnd::GetMessageText() const
{
    auto *statusBar = dynamic_cast<CStatusBar *>(GetControlBar(AFX_IDW_STATUS_BAR));
    return statusBar && statusBar->GetCount() > 0 ? statusBar->GetPaneText(0) : QString();
}

void CMDIFrameWnd::ShowIdlePrompt()
{
    const int id = IsInHelpMode() ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE;
    SetMessageText(AfxLoadString(id).value_or(QString()));
}

bool CMDIFrameWnd::IsInHelpMode() const
{
    return m_pHelpMode->IsActive();
}

void CMDIFrameWnd::DragAcceptFiles(bool accept)
{
    // The old target is deleted first, so calling this twice with true leaves only one.
    delete m_pDropTarget;
    m_pDropTarget = accept ? new FileDropTarget(this, [this](const QStringList &paths) { OnDropFiles(paths); }) : nullptr;
}

void CMDIFrameWnd::OnDropFiles(const QStringList &paths)
{
    activateWindow();
    raise();
    CWinApp *app = AfxGetApp();
    // Each path gets its own OpenDocumentFile call, whose result is not checked. With no
    // application, nothing is opened.
    for (const QString &path : paths) {
        if (app)
            app->OpenDocumentFile(path);
    }
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    QString title = m_strTitle;
    if (const CMDIChildWnd *child = MDIGetActive()) {
        // Example: frame title "App" with a maximized child "RMS1:2" gives "App - [RMS1:2]". When
        // not maximized it gives "App - RMS1", the document title without the window number.
        if (child->isMaximized())
            title += QStringLiteral(" - [%1]").arg(child->windowTitle());
        else if (const CDocument *document = child->GetActiveDocument())
            title += QStringLiteral(" - %1").arg(document->GetTitle());
    }
    setWindowTitle(title);
}

void CMDIFrameWnd::OnUpdateFrameMenu()
{
    const CMDIChildWnd *child = MDIGetActive();
    // LoadMenu gives null when the child's menu resource cannot be loaded, and the default menu is
    // shown instead.
    if (child && LoadMenu(child->GetMenuId()))
        ShowMenu(child->GetMenuId());
    else
        ShowMenu(m_nDefaultMenuId);
}

void CMDIFrameWnd::OnChildFrameClosed()
{
    OnUpdateFrameMenu();
    OnUpdateFrameTitle();
}

CMenu *CMDIFrameWnd::LoadMenu(int id)
{
    // Cached per id, so KeepUpToDate wires each popup only once, when its menu is loaded.
    if (const auto found = m_menus.find(id); found != m_menus.end())
        return found->second.get();
    auto menu = std::make_unique<CMenu>();
    if (!menu->LoadMenu(id, *m_pActions, this))
        return nullptr;
    for (QMenu *popup : menu->Popups())
        KeepUpToDate(popup, popup == menu->WindowPopup());
    // The map owns the menu. Nothing here removes entries, so the returned pointer stays valid
    // while the frame lives.
    return m_menus.emplace(id, std::move(menu)).first->second.get();
}

std::unique_ptr<QMenu> CMDIFrameWnd::CreatePopupMenu(int id, QWidget *parent)
{
    CMenu menu;
    if (!menu.LoadMenu(id, *m_pActions, parent) || menu.Popups().empty())
        return nullptr;
    // Only the first popup is handed out, and the caller owns it through the returned pointer.
    std::unique_ptr<QMenu> popup(menu.Popups().front());
    KeepUpToDate(popup.get(), false);
    return popup;
}

void CMDIFrameWnd::KeepUpToDate(QMenu *popup, bool listsWindows)
{
    // The popup is the sender, so this connection goes away when the popup is destroyed.
    connect(popup, &QMenu::aboutToShow, this, [this, popup, listsWindows] {
        if (listsWindows)
            m_pWindowList->Rebuild(popup);
        UpdateMenuCmdUI(popup);
        // Nothing is highlighted yet.
        SetMessageText(QString());
    });
    // Closing a popup brings back the idle or help-mode prompt that was cleared while it was open.
    connect(popup, &QMenu::aboutToHide, this, [this] { ShowIdlePrompt(); });
}

void CMDIFrameWnd::ShowMenu(int id)
{
    // Showing the id already on the bar does nothing, which spares a clear and refill on each
    // activation. A menu that cannot be loaded leaves the bar as it is.
    const CMenu *menu = id == m_nShownMenuId ? nullptr : LoadMenu(id);
    if (!menu)
        return;
    QMenuBar *bar = menuBar();
    // Only the bar's entries are removed; the new menu's popups take their place.
    bar->clear();
    for (QMenu *popup : menu->Popups())
        bar->addMenu(popup);
    m_nShownMenuId = id;
}

void CMDIFrameWnd::OnWindowNew()
{
    // The new window shows the active window's document through that document's template. With no
    // active document or no template, nothing happens.
    CMDIChildWnd *active = MDIGetActive();
    CDocument *document = active ? active->GetActiveDocument() : nullptr;
    CMultiDocTemplate *docTemplate = document ? document->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    if (CMDIChildWnd *frame = docTemplate->CreateNewFrame(document))
        docTemplate->InitialUpdateFrame(frame, document);
}

void CMDIFrameWnd::OnMDIWindowCmd(int id)
{
    switch (id) {
    case ID_WINDOW_CASCADE:
        Cascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        m_pMDIClient->tileSubWindows();
        break;
    case ID_WINDOW_ARRANGE:
        ArrangeIcons();
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI *cmdUI)
{
    const bool arranges = cmdUI->m_nID != ID_WINDOW_NEW;
    // Example: in tabbed view ID_WINDOW_CASCADE is disabled, while ID_WINDOW_NEW stays enabled as
    // long as a window is active.
    cmdUI->Enable(MDIGetActive() != nullptr && !(arranges && IsTabbedView()));
}

void CMDIFrameWnd::SetTabbedView(bool tabbed)
{
    if (tabbed == IsTabbedView())
        return;
    m_pMDIClient->setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // Switching back to separate windows leaves the tab settings as they are.
    if (!tabbed)
        return;
    // The area's tab bar closes a tab's window on a middle click itself.
    m_pMDIClient->setTabsClosable(true);
    m_pMDIClient->setTabsMovable(true);
}

bool CMDIFrameWnd::IsTabbedView() const
{
    return m_pMDIClient->viewMode() == QMdiArea::TabbedView;
}

void CMDIFrameWnd::Cascade()
{
    // The toolkit staggers the windows at their preferred size, which for an
    // edit window is a few lines: each gets the room the last one leaves,
    // and never less than half the client area either way.
    m_pMDIClient->cascadeSubWindows();
    const QSize area = m_pMDIClient->viewport()->size();
    QPoint last;
    std::vector<QMdiSubWindow *> cascaded;
    // Only windows that are visible and not minimized are resized. last ends as the largest x and
    // the largest y that any of them has after cascading, taken per axis.
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isMinimized() || window->isHidden())
            continue;
        cascaded.push_back(window);
        last = QPoint(std::max(last.x(), window->x()), std::max(last.y(), window->y()));
    }
    // Example: a 1000x600 area with last at (90,90) gives 910x510; with last at (600,400) the
    // halves win, giving 500x300.
    const QSize size(std::max(area.width() - last.x(), area.width() / 2),
                     std::max(area.height() - last.y(), area.height() / 2));
    for (QMdiSubWindow *window : cascaded)
        window->resize(size);
}

void CMDIFrameWnd::ArrangeIcons()
{
    // Minimized windows line up along the bottom edge, left to right, in
    // rows that grow upwards.
    const QSize area = m_pMDIClient->viewport()->size();
    // x runs along the current row, and bottom is that row's lower edge.
    int x = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // A window that would pass the right edge starts a new row above, unless it is the first
        // in its row, so a window wider than the area is still placed.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        // Example: in an area 800 high, two minimized windows of 160x30 go to (0,770) and
        // (160,770).
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

void CMDIFrameWnd::OnBarCheck(int id)
{
    // A hidden bar is shown and a shown one is hidden; an unknown id does nothing.
    if (QWidget *bar = GetControlBar(id))
        bar->setVisible(bar->isHidden());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI *cmdUI)
{
    const QWidget *bar = GetControlBar(cmdUI->m_nID);
    if (!bar) {
        // This frame has no bar with that id, so another target on the route may still handle the
        // update.
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(!bar->isHidden());
    cmdUI->Enable(true);
}

void CMDIFrameWnd::OnHelp()
{
    ShowHelpFailure();
}

void CMDIFrameWnd::OnHelpFinder()
{
    ShowHelpFailure();
}

void CMDIFrameWnd::OnContextHelp()
{
    m_pHelpMode->Enter();
}

void CMDIFrameWnd::ShowHelpFailure()
{
    // No help viewer comes with the program.
    AfxMessageBox(QStringLiteral("Failed to launch help."));
}

bool CMDIFrameWnd::event(QEvent *event)
{
    // Status tips are handled here instead of in the base, so they land in the status bar's
    // message pane.
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    if (!tip.isEmpty())
        SetMessageText(tip);
    else if (QApplication::activePopupWidget())
        SetMessageText(QString());
    else
        ShowIdlePrompt();
    return true;
}

void CMDIFrameWnd::closeEvent(QCloseEvent *event)
{
    CWinApp *app = AfxGetApp();
    // Only the application's main frame asks about and closes the documents; any other frame
    // closes as a plain window.
    if (app && app->GetMainFrame() == this) {
        // When the desktop session ends, the questions were asked already.
        if (!app->IsSessionEnding() && !app->SaveAllModified()) {
            event->ignore();
            return;
        }
        // This runs before the base accepts the close, so the documents and their windows go
        // first.
        app->CloseAllDocuments();
    }
    QMainWindow::closeEvent(event);
}
