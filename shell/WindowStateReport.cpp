/*
 * Builds a plain-text report of the visible top-level windows, the main window's parts, toolbar
 * buttons, script editor and focus widget, and rewrites a file with it whenever it changes.
 * StartIfAsked creates the reporter only when the environment variable holds a path. The
 * reporter's repeating timer calls WriteIfChanged, which calls Describe and writes through
 * QSaveFile only when the text differs from the last text written. Each report line is one record:
 * a kind word, then fields joined by tabs, ended by a newline. Field turns tabs and line breaks in
 * free text into spaces so they cannot split a record.
 */
#include "shell/WindowStateReport.h"

#include "framework/AfxMainWnd.h"
#include "shell/ScriptEditor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QString Flag(bool on)
{
    // Booleans become the single digit 1 or 0, as in enabled=0 for a disabled widget.
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Tabs and line breaks would split a field or a line of the report.
QString Field(QString text)
{
    // Each control character becomes one space, so "a\tb" gives "a b" and the field keeps its
    // length.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString Line(const QStringList &fields)
{
    // Joins fields with tabs and ends the record with a newline: {"status", "Ready"} gives
    // "status\tReady\n".
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Emits one main line, one pane line per dock widget, one status line, one button line per visible
// toolbar button that has an action, and a text line when the active view is or holds a script
// editor.
QString DescribeMainWindow(QMainWindow &main)
{
    QString out;
    // The central widget counts as a client only if it really is an MDI area; otherwise client,
    // active and view stay null, and the main line reports client=0, view=none, an empty document
    // and windows=0.
    auto *client = qobject_cast<QMdiArea *>(main.centralWidget());
    QMdiSubWindow *active = client ? client->currentSubWindow() : nullptr;
    QWidget *view = active ? active->widget() : nullptr;
    QStringList toolbars;
    // One flag per toolbar in findChildren order, so three toolbars with the middle one disabled
    // give toolbars=1,0,1; with no toolbars the field is just toolbars=.
    for (const QToolBar *bar : main.findChildren<QToolBar *>())
        toolbars << Flag(bar->isEnabled());
    out += Line({QStringLiteral("main"), QStringLiteral("enabled=") + Flag(main.isEnabled()),
                 QStringLiteral("menubar=") + Flag(main.menuBar()->isEnabled()),
                 QStringLiteral("toolbars=") + toolbars.join(QLatin1Char(',')),
                 QStringLiteral("client=") + Flag(client && client->isEnabled()),
                 QStringLiteral("view=") + (view ? Flag(view->isEnabled()) : QStringLiteral("none")),
                 QStringLiteral("document=") + Field(active ? active->windowTitle() : QString()),
                 QStringLiteral("windows=") + QString::number(client ? client->subWindowList().size() : 0)});
    for (const QDockWidget *pane : main.findChildren<QDockWidget *>()) {
        // findChild searches only below the pane's widget, so the cast on the next line covers a
        // pane whose widget is itself the item view.
        const auto *list = pane->widget() ? pane->widget()->findChild<QAbstractItemView *>() : nullptr;
        if (!list && pane->widget())
            list = qobject_cast<const QAbstractItemView *>(pane->widget());
        // rows=-1 means no view or no model was found, which keeps it apart from an empty list's
        // rows=0; only top-level rows are counted, because rowCount gets no parent index.
        const int rows = list && list->model() ? list->model()->rowCount() : -1;
        out += Line({QStringLiteral("pane"), pane->objectName(), QStringLiteral("shown=") + Flag(pane->isVisible()),
                     QStringLiteral("enabled=") + Flag(pane->isEnabled()), QStringLiteral("rows=") + QString::number(rows),
                     QStringLiteral("width=") + QString::number(pane->width()),
                     QStringLiteral("height=") + QString::number(pane->height())});
    }
    QStringList status;
    for (const QLabel *label : main.statusBar()->findChildren<QLabel *>()) {
        // Only visible, non-empty labels are listed, each as its own field; with none the line is
        // the bare word status.
        if (label->isVisible() && !label->text().isEmpty())
            status << Field(label->text());
    }
    out += Line(QStringList{QStringLiteral("status")} + status);
    for (const QToolBar *bar : main.findChildren<QToolBar *>()) {
        for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
            // Buttons that are hidden or have no default action are skipped, since the action's
            // tooltip is what names the button in the report.
            if (!button->isVisible() || !button->defaultAction())
                continue;
            // The centre is given in global screen coordinates. A 24 by 24 button at global 100,40
            // reports 111,51, because QRect's right and bottom edges are 23, and (0+23)/2 is 11.
            const QPoint centre = button->mapToGlobal(button->rect().center());
            out += Line({QStringLiteral("button"), Field(button->defaultAction()->toolTip()),
                         QStringLiteral("enabled=") + Flag(button->isEnabled()), QString::number(centre.x()),
                         QString::number(centre.y())});
        }
    }
    // The view may be the editor itself or a wrapper around it: the cast is tried first, then a
    // search of the view's children.
    auto *editor = qobject_cast<ScriptEditor *>(view);
    if (!editor && view)
        editor = view->findChild<ScriptEditor *>();
    if (editor) {
        // The room the text has: the width beside the margins, against the
        // font's average character, and the whole lines shown.
        int margins = 0;
        // Margins 0 through 4 are summed. A 600 pixel viewport with margins of 40 and 16 gives
        // width=544.
        for (int margin = 0; margin <= 4; ++margin)
            margins += static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin));
        out += Line({QStringLiteral("text"),
                     QStringLiteral("width=") + QString::number(editor->viewport()->width() - margins),
                     QStringLiteral("charwidth=") + QString::number(QFontMetrics(editor->font()).averageCharWidth()),
                     QStringLiteral("lines=") + QString::number(editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN))});
    }
    return out;
}

}  // namespace

void WindowStateReport::StartIfAsked(QObject *parent)
{
    // An unset or empty variable starts nothing.
    const QString path = qEnvironmentVariable(kEnvironmentVariable);
    // The reporter is kept in no variable: as a QObject child it belongs to parent and lives until
    // parent is destroyed.
    if (!path.isEmpty())
        new WindowStateReport(path, parent);
}

WindowStateReport::WindowStateReport(QString path, QObject *parent)
    : QObject(parent)
    , m_strPath(std::move(path))
{
    // The timer is a member and stops with the reporter. The first write happens at the first
    // timeout, kIntervalMs after construction, not here.
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WindowStateReport::WriteIfChanged);
    m_timer.start();
}

// Static, and it reads only the widgets, so it can be called without a reporter. Window lines come
// first, then the main window's lines, then the focus line.
QString WindowStateReport::Describe()
{
    QString out;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        out += Line({QStringLiteral("window"), Field(window->windowTitle()),
                     QStringLiteral("enabled=") + Flag(window->isEnabled()),
                     QStringLiteral("active=") + Flag(window->isActiveWindow()),
                     QStringLiteral("modal=") + Flag(window->isModal()),
                     QStringLiteral("class=") + QString::fromLatin1(window->metaObject()->className())});
    }
    // If the main window is not a QMainWindow, the report has no main, pane, status, button or
    // text lines.
    if (auto *main = qobject_cast<QMainWindow *>(AfxGetMainWnd()))
        out += DescribeMainWindow(*main);
    // With no focus widget there is no focus line. Line edits, spin boxes, combo boxes and buttons
    // supply text, tried in that order. Any other widget still reports its class and window title,
    // with an empty text field.
    if (const QWidget *focus = QApplication::focusWidget()) {
        QString text;
        if (const auto *edit = qobject_cast<const QLineEdit *>(focus))
            text = edit->text();
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(focus))
            text = spin->text();
        else if (const auto *list = qobject_cast<const QComboBox *>(focus))
            text = list->currentText();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(focus))
            text = button->text();
        out += Line({QStringLiteral("focus"), QString::fromLatin1(focus->metaObject()->className()),
                     Field(focus->window()->windowTitle()), Field(text)});
    }
    return out;
}

void WindowStateReport::WriteIfChanged()
{
    // Runs on every tick. An unchanged report causes no disk write, so the file changes only when
    // the windows do.
    const QString report = Describe();
    if (report == m_strWritten)
        return;
    // Replaced whole, so that a reader never sees half a report.
    QSaveFile file(m_strPath);
    // A failed open, write or commit leaves m_strWritten as it was, so the next tick tries again
    // with the report as it is then; an uncommitted QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(report.toUtf8()) < 0 || !file.commit())
        return;
    // Recorded only after a successful commit, so the comparison is always against what the file
    // actually holds.
    m_strWritten = report;
}
