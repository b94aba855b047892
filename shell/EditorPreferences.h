#pragma once

#include "shell/EditorOptions.h"

#include <QObject>

// The editing choices for every script window (EditorOptions), kept in the
// settings store's "Settings" group as soon as they change. Every open
// window follows them through changed.
class EditorPreferences : public QObject {
    Q_OBJECT
public:
    static constexpr char kLineNumbersKey[] = "LineNumbers";
    static constexpr char kEditionKey[] = "ScriptEdition";
    static constexpr char kUndoHistoryKey[] = "UndoHistory";
    static constexpr char kMaxScriptBytesKey[] = "MaxScriptBytes";
    static constexpr char kEnterLineEndKey[] = "EnterLineEnd";
    static constexpr char kFontFamilyKey[] = "EditorFont";
    static constexpr char kFontPointsKey[] = "EditorFontSize";
    static constexpr char kTabWidthKey[] = "TabWidth";
    static constexpr char kWordWrapKey[] = "WordWrap";
    static constexpr char kCaretPositionKey[] = "CaretPosition";
    static constexpr char kTabbedWindowsKey[] = "TabbedWindows";
    static constexpr char kIndentWidthKey[] = "IndentWidth";  // 0 to 16 spaces per level
    static constexpr char kIndentWithTabsKey[] = "IndentWithTabs";  // 1: a tab per level
    static constexpr char kOneStatementPerLineKey[] = "OneStatementPerLine";  // 1: split shared lines

    static EditorPreferences &Instance();

    // Reads the choices from the application's store; a missing or
    // unreadable value gives its default.
    void Load();

    const EditorOptions &Options() const { return m_options; }
    // Stores the values that differ and tells the windows.
    void SetOptions(const EditorOptions &options);

    bool LineNumbers() const { return m_options.lineNumbers; }
    void SetLineNumbers(bool on);
    rms::Edition Edition() const { return m_options.edition; }
    void SetEdition(rms::Edition edition);
    const rms::FormatOptions &Formatting() const { return m_options.formatting; }

signals:
    void changed();

private:
    EditorOptions m_options;
};
