/*
 * Lets m_query veto the end of the desktop session, and tracks an ending state that the user's
 * next key or mouse press clears. SetEnding installs this object as the application's event filter
 * only while ending is set.
 */
#include "framework/SessionEndGuard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEndGuard::SessionEndGuard(Query query)
    : m_query(std::move(query))
{
    // The manager waits while the handler runs: a direct connection, as the
    // signal requires.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(
            app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) {
                // The query gets whether interaction is allowed; false cancels the session end
                // after release.
                const bool mayEnd = m_query(manager.allowsInteraction());
                manager.release();
                if (!mayEnd)
                    manager.cancel();
            },
            Qt::DirectConnection);
    }
}

void SessionEndGuard::SetEnding(bool ending)
{
    // Returning early keeps the filter from being installed twice or removed when absent.
    if (ending == m_bEnding)
        return;
    m_bEnding = ending;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (ending)
            app->installEventFilter(this);
        else
            app->removeEventFilter(this);
    }
}

bool SessionEndGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        SetEnding(false);
        break;
    default:
        break;
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}
