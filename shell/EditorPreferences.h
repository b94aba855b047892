#pragma once

#include "language/Edition.h"
#include "language/Formatter.h"

#include <QObject>

// The editing choices that hold for every script window: line numbers, the
// target edition of the script language and how Format Script lays out a
// script. They are kept in the settings store's "Settings" group as soon as
// they change; the formatting ones are only read from it.
class EditorPreferences : public QObject {
    Q_OBJECT
public:
    static constexpr char kLineNumbersKey[] = "LineNumbers";
    static constexpr char kEditionKey[] = "ScriptEdition";
    static constexpr char kIndentWidthKey[] = "IndentWidth";  // 0 to 16 spaces per level
    static constexpr char kIndentWithTabsKey[] = "IndentWithTabs";  // 1: a tab per level
    static constexpr char kOneStatementPerLineKey[] = "OneStatementPerLine";  // 1: split shared lines

    static EditorPreferences &Instance();

    // Reads the choices from the application's store; missing or unreadable
    // values give the defaults (line numbers on, the current edition).
    void Load();

    bool LineNumbers() const { return m_lineNumbers; }
    void SetLineNumbers(bool on);
    rms::Edition Edition() const { return m_edition; }
    void SetEdition(rms::Edition edition);
    const rms::FormatOptions &Formatting() const { return m_formatting; }

signals:
    void changed();

private:
    void Store(const char *key, const QVariant &value) const;

    bool m_lineNumbers = true;
    rms::Edition m_edition = rms::Edition::Current;
    rms::FormatOptions m_formatting;
};
