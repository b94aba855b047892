#pragma once

#include "language/Edition.h"

#include <QObject>

// The editing choices that hold for every script window: line numbers and
// the target edition of the script language. They are kept in the settings
// store's "Settings" group as soon as they change.
class EditorPreferences : public QObject {
    Q_OBJECT
public:
    static constexpr char kLineNumbersKey[] = "LineNumbers";
    static constexpr char kEditionKey[] = "ScriptEdition";

    static EditorPreferences &Instance();

    // Reads the choices from the application's store; missing or unreadable
    // values give the defaults (line numbers on, the current edition).
    void Load();

    bool LineNumbers() const { return m_lineNumbers; }
    void SetLineNumbers(bool on);
    rms::Edition Edition() const { return m_edition; }
    void SetEdition(rms::Edition edition);

signals:
    void changed();

private:
    void Store(const char *key, const QVariant &value) const;

    bool m_lineNumbers = true;
    rms::Edition m_edition = rms::Edition::Current;
};
