#pragma once

#include "previewpane/MapPreviewSettingsBar.h"
#include "shell/ProblemsPane.h"
#include "shell/ScriptEditor.h"
#include "preview/PreviewResult.h"

#include <QDockWidget>
#include <QPointer>

#include <memory>

class MapPreviewWidget;
class PreviewRunner;
class QLabel;
class QListWidget;

// The Map Preview pane: the map the active script makes, for the lobby
// settings above it. It follows the script as it is typed (a short pause
// after the last change, on a worker thread), shows the pointed tile, moves
// the caret to the command behind a clicked object or land, and lists what
// could not be placed or was ignored.
class MapPreviewPane : public QDockWidget {
    Q_OBJECT
public:
    explicit MapPreviewPane(QWidget *parent = nullptr);

    // The script window to follow; nullptr when none is active.
    void Attach(ScriptEditor *editor);
    ScriptEditor *Attached() const { return m_editor; }
    const preview::PreviewResult *Result() const { return m_result.get(); }
    MapPreviewSettingsBar *SettingsBar() const { return m_settings; }
    MapPreviewWidget *Map() const { return m_map; }
    QListWidget *Problems() const { return m_problems; }
    // Lists the preview's problems in the editor's Problems pane, as their
    // own source, instead of under the map.
    void SendProblemsTo(ProblemsPane *problems);
    static constexpr char kProblemsSource[] = "Map Preview";
    // Writes the shown preview as a PNG; false with the reason when it cannot.
    bool ExportPng(const QString &path, QString *error) const;

signals:
    void PreviewShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Refresh(bool now);
    void Show(std::shared_ptr<const preview::PreviewResult> result);
    void GoTo(const preview::SourceRef &source);
    void ListProblems();
    // Stores the lobby choices that changed, for the next start.
    void KeepChoices();

    MapPreviewSettingsBar *m_settings;
    MapPreviewWidget *m_map;
    QLabel *m_hover;
    QLabel *m_status;
    QListWidget *m_problems;
    QPointer<ProblemsPane> m_problemsPane;
    PreviewRunner *m_runner;
    QPointer<ScriptEditor> m_editor;
    QMetaObject::Connection m_editorChanged;
    std::shared_ptr<const preview::PreviewResult> m_result;
    MapPreviewChoices m_keptChoices;  // last restored or stored
};
