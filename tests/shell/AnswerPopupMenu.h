#pragma once

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Answers the next popup menu with a key once it shows, and lists its items'
// texts. A menu opened inside a key press runs its own event loop: waiting
// for it to show, rather than firing once, keeps a slow start from leaving
// the test blocked in that loop.
inline void AnswerPopupMenu(QStringList &listed, Qt::Key key)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &listed, key] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        for (const QAction *action : menu->actions())
            listed << action->text();
        // A menu can show before it has made an item current; the answer is
        // meant for the first item, as a user sees it highlighted.
        if (!menu->activeAction() && !menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, key);
    });
    poll->start();
}
