#pragma once

#include "preview/PreviewResult.h"
#include "preview/PreviewSettings.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

// Runs previews on a worker thread, a short pause after the last request, one
// at a time: a request that comes while one runs waits for it, and a result
// that a newer request has made stale is dropped, never shown.
class PreviewRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 400;

    explicit PreviewRunner(QObject *parent = nullptr);
    // Stops a run still going: the program does not wait for it at exit.
    ~PreviewRunner() override;

    // A snapshot of the script and the settings; runs after the pause.
    void Request(const QByteArray &script, const preview::PreviewSettings &settings);
    // Runs now, without the pause.
    void RequestNow(const QByteArray &script, const preview::PreviewSettings &settings);
    bool IsBusy() const { return m_running || m_pause.isActive(); }

signals:
    void Finished(std::shared_ptr<const preview::PreviewResult> result);

private:
    void Start();

    QTimer m_pause;
    QByteArray m_script;
    preview::PreviewSettings m_settings;
    quint64 m_request = 0;  // the newest request's number
    bool m_running = false;
    bool m_waiting = false;  // a request came in while a run was going
    // Shared with the runs, which may outlive the runner.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};
