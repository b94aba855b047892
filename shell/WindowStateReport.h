#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// A plain-text report of the program's windows as the toolkit holds them,
// rewritten whenever it changes, for end-to-end tests that drive the real
// program on an X display: which windows show, whether each is enabled and
// active, the main window's parts and panes, the status bar, the widget with
// the keyboard focus and where the toolbar's buttons are. Nothing in it is
// remembered or derived: every line is read from the widgets as it is written.
// The program writes it only when the environment names a file for it.
class WindowStateReport : public QObject {
public:
    static constexpr char kEnvironmentVariable[] = "MAPSMITH_WINDOW_STATE";
    static constexpr int kIntervalMs = 50;

    // Starts reporting when the environment names a file; does nothing else.
    static void StartIfAsked(QObject *parent);

    // The report as it stands now.
    static QString Describe();

private:
    WindowStateReport(QString path, QObject *parent);
    void WriteIfChanged();

    QString m_strPath;
    QString m_strWritten;
    QTimer m_timer;
};
