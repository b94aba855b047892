/*
 * Delays preview requests behind a single-shot timer and runs at most one MapPreview::Run at a
 * time on the global thread pool. Each Request stores the newest script and settings and raises
 * m_request; Start copies them, so a later request never changes a running job. The job posts its
 * result back to the application object's thread, where it is emitted only if its request number
 * is still the newest; otherwise, unless the pause timer is pending, a fresh run starts with the
 * newest inputs.
 */
#include "previewpane/PreviewRunner.h"

#include "preview/MapPreview.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

PreviewRunner::PreviewRunner(QObject *parent)
    : QObject(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &PreviewRunner::Start);
}

PreviewRunner::~PreviewRunner()
{
    // Runs hold their own reference to the flag, so they can still read it after the runner is
    // gone.
    m_stop->store(true);
}

void PreviewRunner::Request(const QByteArray &script, const preview::PreviewSettings &settings)
{
    m_script = script;
    m_settings = settings;
    ++m_request;
    // Restarting the timer turns a burst of requests less than 400 ms apart into a single run, 400
    // ms after the last.
    m_pause.start();
}

void PreviewRunner::RequestNow(const QByteArray &script, const preview::PreviewSettings &settings)
{
    Request(script, settings);
    // Stopped so the timer cannot fire a second Start for the same request.
    m_pause.stop();
    Start();
}

void PreviewRunner::Start()
{
    // The running job's completion starts the newer request, since its request number will no
    // longer match.
    if (m_running) {
        m_waiting = true;
        return;
    }
    m_running = true;
    m_waiting = false;
    const quint64 request = m_request;
    const QByteArray script = m_script;
    preview::PreviewSettings settings = m_settings;
    settings.stop = m_stop;
    // Lets the completion notice that the runner was destroyed while the job ran.
    QPointer<PreviewRunner> self(this);
    QThreadPool::globalInstance()->start([self, request, script, settings] {
        auto result = std::make_shared<const preview::PreviewResult>(
            preview::MapPreview::Run(std::string_view(script.constData(), static_cast<std::size_t>(script.size())), settings));
        // The program may be on its way out while a run ends: then nobody waits.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [self, request, result] {
                if (!self)
                    return;
                self->m_running = false;
                if (request == self->m_request)
                    emit self->Finished(result);
                else if (!self->m_pause.isActive())
                    self->Start();
            },
            Qt::QueuedConnection);
    });
}
