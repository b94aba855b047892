#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class CRecentFileList;
class IniText;

// The per-user settings store: an INI file under the user's config folder
// ($XDG_CONFIG_HOME/<organization>/<application>.conf) in the form Qt's
// settings write. The program owns the recent-file list's group and its own
// keys of the Settings group (PreviewPages and the editor's choices); it
// rewrites only those and leaves every other line as it was. Values that cannot be read count as
// missing. A store that cannot be read, is no regular file or is not text
// at all is never written: the program then runs with an empty list, and
// says so once at start. Other failures show no message. Keep one object from start-up to exit.
class SettingsStore {
public:
    static constexpr char kSettingsSection[] = "Settings";
    static constexpr char kPreviewPagesKey[] = "PreviewPages";

    // The program's own store, named by its AppProfile: organisation
    // settingsOrganization, application title.
    SettingsStore();
    SettingsStore(const QString &organization, const QString &application);

    // Start-up: makes sure the store exists, fills the list and returns
    // PreviewPages (0 when missing or not a number).
    int LoadStdProfileSettings(CRecentFileList &recentFiles);
    // Exit: rewrites the list's group; PreviewPages only when not 0.
    void SaveStdProfileSettings(const CRecentFileList &recentFiles, int previewPages);
    // One value of the "Settings" group; an invalid QVariant when missing.
    QVariant GetProfileValue(const QString &key) const;
    void WriteProfileValue(const QString &key, const QVariant &value);

    // Unregistration: deletes the store file, and its organisation folder
    // when nothing else is left in it.
    void Remove();

    QString FileName() const;
    // Start-up found a store it cannot read: nothing, recent files included,
    // is kept in it during this run.
    bool IsLeftAlone() const { return m_bLeaveAlone; }

private:
    void Update(const std::function<void(IniText &)> &change);

    QString m_strOrganization;
    QString m_strApplication;
    // Start-up found a store it could not read: it stays as it is.
    bool m_bLeaveAlone = false;
};
