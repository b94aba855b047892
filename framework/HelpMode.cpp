/*
 * Runs a pick-a-widget help mode. Enter sets the question cursor and filters every application
 * event. The next mouse press on a widget leaves the mode and reports that widget, and Escape
 * leaves without one. The filter stays installed past Leave until the press's release is swallowed
 * or Escape removes it.
 */
#include "framework/HelpMode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HelpMode::HelpMode(QObject *parent)
    : QObject(parent)
{
}

HelpMode::~HelpMode()
{
    Leave();
}

void HelpMode::Enter()
{
    if (m_bActive)
        return;
    m_bActive = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    QCoreApplication::instance()->installEventFilter(this);
    emit ActiveChanged(true);
}

void HelpMode::Leave()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    QApplication::restoreOverrideCursor();
    emit ActiveChanged(false);
}

bool HelpMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_bActive || !watched->isWidgetType())
            break;
        // The release belonging to this press would otherwise reach the widget and could click it,
        // so the filter outlives the mode until it has eaten that release.
        m_bSwallowRelease = true;
        Leave();
        emit HelpRequested(static_cast<QWidget *>(watched));
        return true;
    case QEvent::MouseButtonRelease:
        if (m_bSwallowRelease && watched->isWidgetType()) {
            m_bSwallowRelease = false;
            QCoreApplication::instance()->removeEventFilter(this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (m_bActive && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            Leave();
            QCoreApplication::instance()->removeEventFilter(this);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
