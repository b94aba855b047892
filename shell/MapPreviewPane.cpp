/*
 * Hosts a dockable preview of the attached script editor's map, with a settings bar, the map,
 * hover and status labels, and a problem list. Settings changes and edits send the script to a
 * PreviewRunner. Its Finished signal brings the result to Show, which fills the map, the problems
 * and the status. After SendProblemsTo, problems go to a shared Problems pane under
 * kProblemsSource instead of the pane's own list. Previews start only while the pane is visible,
 * and hiding it clears its rows in the shared pane.
 */
#include "shell/MapPreviewPane.h"

#include "framework/CWinApp.h"
#include "framework/SettingsStore.h"
#include "previewpane/MapPreviewSettingsBar.h"
#include "previewpane/MapPreviewWidget.h"
#include "previewpane/PreviewRunner.h"
#include "shell/MapPreviewPreferences.h"
#include "shell/ScriptEditor.h"
#include "render/MapRenderer.h"

#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr double kExportPixels = 800.0;  // width of an exported map's side, as the command-line tool draws it
constexpr int kSourceRole = Qt::UserRole;

}  // namespace

MapPreviewPane::MapPreviewPane(QWidget *parent)
    : QDockWidget(tr("Map Preview"), parent)
    , m_settings(new MapPreviewSettingsBar)
    , m_map(new MapPreviewWidget)
    , m_hover(new QLabel)
    , m_status(new QLabel)
    , m_problems(new QListWidget)
    , m_runner(new PreviewRunner(this))
{
    setObjectName(QStringLiteral("MapPreviewPane"));
    m_hover->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problems->setAccessibleName(tr("Preview problems"));
    auto *mapAndStatus = new QWidget;
    auto *mapLayout = new QVBoxLayout(mapAndStatus);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(m_map, 1);
    mapLayout->addWidget(m_hover);
    mapLayout->addWidget(m_status);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(mapAndStatus);
    split->addWidget(m_problems);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_settings);
    layout->addWidget(split, 1);
    setWidget(body);

    // Settings changes pass now, so the runner's RequestNow is used, as on attach and show; edits
    // use Request.
    connect(m_settings, &MapPreviewSettingsBar::Changed, this, [this] {
        m_map->SetShape(m_settings->Square() ? MapShape::Square : MapShape::Diamond);
        Refresh(true);
    });
    if (const SettingsStore *store = AfxGetSettingsStore())
        m_settings->SetChoices(MapPreviewPreferences::Load(*store));
    m_keptChoices = m_settings->Choices();
    // This connection is made only after loading and taking m_keptChoices, so a Changed emitted by
    // the load is not saved back.
    connect(m_settings, &MapPreviewSettingsBar::Changed, this, &MapPreviewPane::KeepChoices);
    connect(m_runner, &PreviewRunner::Finished, this, &MapPreviewPane::Show);
    connect(m_map, &MapPreviewWidget::TileHovered, m_hover, &QLabel::setText);
    connect(m_map, &MapPreviewWidget::SourceClicked, this, &MapPreviewPane::GoTo);
    connect(m_problems, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QVariantList range = item->data(kSourceRole).toList();
        if (range.size() == 2)
            GoTo({0, range[0].toUInt(), range[1].toUInt()});
    });
}

void MapPreviewPane::KeepChoices()
{
    const MapPreviewChoices choices = m_settings->Choices();
    // Save gets the previous choices along with the new ones.
    if (SettingsStore *store = AfxGetSettingsStore())
        MapPreviewPreferences::Save(*store, choices, m_keptChoices);
    m_keptChoices = choices;
}

void MapPreviewPane::Attach(ScriptEditor *editor)
{
    // Re-attaching the same editor does nothing, so no extra preview starts. Otherwise the old
    // editor's userChanged connection is cut before a new one is made.
    if (editor == m_editor)
        return;
    disconnect(m_editorChanged);
    m_editor = editor;
    if (editor)
        m_editorChanged = connect(editor, &ScriptEditor::userChanged, this, [this] { Refresh(false); });
    Refresh(true);
}

void MapPreviewPane::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    Refresh(true);
}

// Previews run only while the pane shows; a hidden pane costs nothing.
void MapPreviewPane::Refresh(bool now)
{
    if (!isVisible())
        return;
    // With no editor, the result is cleared, so ListProblems also empties the shared pane's rows.
    if (!m_editor) {
        m_result.reset();
        m_map->SetResult(nullptr);
        m_problems->clear();
        ListProblems();
        m_status->setText(tr("No script window is active."));
        return;
    }
    m_status->setText(tr("Previewing..."));
    const QByteArray script = m_editor->Text();
    if (now)
        m_runner->RequestNow(script, m_settings->Settings());
    else
        m_runner->Request(script, m_settings->Settings());
}

void MapPreviewPane::Show(std::shared_ptr<const preview::PreviewResult> result)
{
    m_result = std::move(result);
    m_map->SetResult(m_result);
    m_problems->clear();
    for (const preview::PreviewProblem &p : m_result->problems) {
        // Lines are shown one-based, and any severity other than error or warning reads as note.
        const QString severity = p.severity == rms::Severity::Error     ? tr("error")
                                 : p.severity == rms::Severity::Warning ? tr("warning")
                                                                        : tr("note");
        auto *item = new QListWidgetItem(tr("Line %1: %2: %3").arg(p.source.line + 1).arg(severity, QString::fromStdString(p.message)));
        item->setData(kSourceRole, QVariantList{p.source.begin, p.source.end});
        m_problems->addItem(item);
    }
    ListProblems();
    m_status->setText(m_result->timedOut ? tr("The preview stopped after its work budget; the map is incomplete.")
                                         : tr("%1 x %1 tiles, %2 objects").arg(m_result->side).arg(m_result->objects.size()));
    emit PreviewShown();
}

// A hidden pane runs no previews, so its rows would go stale.
void MapPreviewPane::hideEvent(QHideEvent *event)
{
    QDockWidget::hideEvent(event);
    if (m_problemsPane)
        m_problemsPane->ClearRows(kProblemsSource);
}

void MapPreviewPane::SendProblemsTo(ProblemsPane *problems)
{
    m_problemsPane = problems;
    // The pane's own list is hidden while another pane shows the problems, and shown again when
    // problems is null.
    m_problems->setVisible(problems == nullptr);
    ListProblems();
}

// The Problems pane's rows carry a column as well: the bytes before the
// command's word on its line, in the text the preview was made from.
void MapPreviewPane::ListProblems()
{
    if (!m_problemsPane)
        return;
    if (!m_result || !m_editor) {
        m_problemsPane->ClearRows(kProblemsSource);
        return;
    }
    const QByteArray text = m_editor->Text();
    std::vector<ProblemRow> rows;
    for (const preview::PreviewProblem &p : m_result->problems) {
        // begin is clamped to the current text, which may be shorter than the source offsets.
        const qsizetype begin = std::min<qsizetype>(p.source.begin, text.size());
        qsizetype lineStart = begin;
        // Walks back to the previous newline or carriage return. For example, with a newline at
        // byte 3, begin 12 gives lineStart 4 and column 9.
        while (lineStart > 0 && text[lineStart - 1] != '\n' && text[lineStart - 1] != '\r')
            --lineStart;
        const QString severity = p.severity == rms::Severity::Error     ? tr("error")
                                 : p.severity == rms::Severity::Warning ? tr("warning")
                                                                        : tr("note");
        const preview::SourceRef source = p.source;
        rows.push_back({static_cast<int>(p.source.line) + 1, static_cast<int>(begin - lineStart) + 1, severity,
                        QString::fromStdString(p.message),
                        [self = QPointer<MapPreviewPane>(this), source] {
                            if (self)
                                self->GoTo(source);
                        },
                        source.begin, source.end});
    }
    m_problemsPane->SetRows(kProblemsSource, std::move(rows));
}

void MapPreviewPane::GoTo(const preview::SourceRef &source)
{
    if (!m_editor || source.end == 0)
        return;
    m_editor->GoToCentred(source.begin);
    m_editor->setFocus();
}

bool MapPreviewPane::ExportPng(const QString &path, QString *error) const
{
    if (!m_result || m_result->side <= 0) {
        *error = tr("There is no map preview to export.");
        return false;
    }
    RenderOptions options;
    options.shape = m_settings->Square() ? MapShape::Square : MapShape::Diamond;
    // Tiles are sized to make the side about 800 pixels, but never below 2 pixels. A 200-tile side
    // gives 4 pixels; a 500-tile side gives 2, making a 1000-pixel picture.
    options.tilePixels = std::max(2.0, kExportPixels / m_result->side);
    const QImage picture = MapRenderer::Render(*m_result, options);
    QSaveFile file(path);
    // QSaveFile replaces path only on commit, so a failed save leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
