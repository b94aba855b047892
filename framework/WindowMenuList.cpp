/*
 * Keeps a Window menu's list of the MDI area's child windows up to date. Each Rebuild first
 * removes the entries it added last time, then appends a separator and one checkable entry per
 * child, in creation order, with the current child checked. Choosing an entry restores the child
 * if it is minimized and makes it active.
 */
#include "framework/WindowMenuList.h"

#include "framework/AfxResources.h"
#include "framework/StandardIds.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

WindowMenuList::WindowMenuList(QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_pArea(area)
{
}

void WindowMenuList::Rebuild(QMenu *popup)
{
    // QPointer goes null for an action the menu has already deleted, and deleting null does
    // nothing.
    for (const QPointer<QAction> &entry : m_entries)
        delete entry;
    m_entries.clear();

    const QList<QMdiSubWindow *> windows = m_pArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_entries.emplace_back(popup->addSeparator());
    // Every entry shares this one status prompt, which is empty when the string is not found.
    const QString prompt = AfxLoadString(AFX_IDS_MDICHILD).value_or(QString());
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QString title = window->windowTitle();
        // A single '&' in a title would become a mnemonic; doubling it shows the character.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Only the first nine get a mnemonic digit.
        const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction *entry = popup->addAction(text);
        entry->setStatusTip(prompt);
        entry->setCheckable(true);
        entry->setChecked(window == m_pArea->currentSubWindow());
        // A window closed after the menu was built leaves this pointer null, and the entry then
        // does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_pArea->setActiveSubWindow(target);
        });
        m_entries.emplace_back(entry);
    }
}
