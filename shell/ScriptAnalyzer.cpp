#include "shell/ScriptAnalyzer.h"

#include "shell/ScriptEditor.h"

#include "base/CompactHeap.h"
#include "language/Outline.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <string>
#include <utility>

ScriptAnalyzer::ScriptAnalyzer(ScriptEditor *editor)
    : QObject(editor)
    , m_pEditor(editor)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &ScriptAnalyzer::AnalyzeNow);
    connect(m_pEditor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char *, int, int, int, int, int, int, int) {
                if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
                    OnTextChanged();
            });
}

ScriptAnalyzer::~ScriptAnalyzer()
{
    if (m_cancel)
        m_cancel->store(true);
}

void ScriptAnalyzer::SetEdition(rms::Edition edition)
{
    if (edition == m_edition)
        return;
    m_edition = edition;
    AnalyzeNow();
}

void ScriptAnalyzer::OnTextChanged()
{
    m_pending = true;
    if (m_cancel)
        m_cancel->store(true);
    // A window's first text is shown with its diagnostics as soon as can be.
    if (!m_latest && !m_running)
        QTimer::singleShot(0, this, [this] {
            if (m_pending && !m_running && !m_latest)
                AnalyzeNow();
        });
    else
        m_pause.start();
}

void ScriptAnalyzer::AnalyzeNow()
{
    m_pause.stop();
    if (m_cancel)
        m_cancel->store(true);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    m_pending = false;
    m_running = true;
    std::string snapshot(m_pEditor->Bytes().data(), static_cast<size_t>(m_pEditor->Length()));
    const rms::Edition edition = m_edition;
    const bool withOutline = m_outlineWanted;
    QThreadPool::globalInstance()->start([this, cancel, edition, withOutline, snapshot = std::move(snapshot)]() mutable {
        rms::CheckOptions options;
        options.edition = edition;
        options.cancelled = cancel.get();
        rms::Analysis analysis = rms::Analysis::Run(std::move(snapshot), options);
        // The window keeps the outline in compact form; the language core's
        // items go with the worker.
        std::shared_ptr<OutlineTable> outline;
        if (withOutline && !cancel->load())
            outline = std::make_shared<OutlineTable>(rms::Outline::Build(analysis.text, analysis.tree));
        // The text, tokens and tree go with the worker: the window keeps only
        // the summary, a few kilobytes for a script of any size.
        auto summary = std::make_shared<const rms::AnalysisSummary>(rms::AnalysisSummary::Of(std::move(analysis)));
        // Back on the interface thread; a cancelled run is dropped there, and
        // an analyzer that is gone has cancelled it before it went.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, cancel, summary = std::move(summary), outline = std::move(outline)]() mutable {
                if (cancel->load())
                    return;
                m_running = false;
                m_latest = std::move(summary);
                m_outline = m_outlineWanted ? std::move(outline) : nullptr;
                emit analyzed();
            },
            Qt::QueuedConnection);
        // The analysis's tokens, tree and text are gone by now; without this
        // the pages they took stay with the process, several times the
        // script's size.
        ReleaseFreedMemory();
    });
}

void ScriptAnalyzer::SetOutlineWanted(bool wanted)
{
    if (wanted == m_outlineWanted)
        return;
    m_outlineWanted = wanted;
    if (!wanted)
        m_outline.reset();
    else if (m_latest || m_running)
        AnalyzeNow();
}

std::optional<OutlineTable> ScriptAnalyzer::TakeOutline()
{
    if (!m_outline)
        return std::nullopt;
    OutlineTable outline = std::move(*m_outline);
    m_outline.reset();
    return outline;
}
