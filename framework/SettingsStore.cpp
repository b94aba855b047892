#include "framework/SettingsStore.h"

#include "framework/AppProfile.h"
#include "framework/CRecentFileList.h"
#include "framework/ConfigFile.h"
#include "framework/IniText.h"
#include "framework/IniValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

// The store's text now: empty for a missing file, nothing for one that
// must not be touched.
std::optional<IniText> ReadStore(const QString &fileName)
{
    const ConfigFileRead file = ConfigFileRead::From(fileName);
    if (!file.MayBeWritten())
        return std::nullopt;
    return IniText::Parse(file.bytes);
}

// Written whole or not at all, through a symbolic link to its target, so a
// linked dotfile stays linked.
void WriteStore(const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo info(fileName);
    const QString target = info.isSymLink() ? info.symLinkTarget() : fileName;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

}  // namespace

SettingsStore::SettingsStore()
    : SettingsStore(AfxGetAppProfile().settingsOrganization, AfxGetAppProfile().title)
{
}

SettingsStore::SettingsStore(const QString &organization, const QString &application)
    : m_strOrganization(organization)
    , m_strApplication(application)
{
}

QString SettingsStore::FileName() const
{
    return QString("%1/%2/%3.conf")
        .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), m_strOrganization,
             m_strApplication);
}

int SettingsStore::LoadStdProfileSettings(CRecentFileList &recentFiles)
{
    recentFiles = CRecentFileList(recentFiles.GetSize());
    const QString fileName = FileName();
    const std::optional<IniText> settings = ReadStore(fileName);
    m_bLeaveAlone = !settings;
    if (!settings)
        return 0;

    // An INI group with no values has no form of its own, so the store's
    // existence is what start-up guarantees: the file is there afterwards.
    if (!QFileInfo::exists(fileName)) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        file.open(QIODevice::WriteOnly);
    }

    recentFiles.ReadList(*settings);
    const std::optional<QByteArray> value = settings->Value(kSettingsSection, kPreviewPagesKey);
    const std::optional<QString> text = value ? IniValue::ToString(*value) : std::nullopt;
    bool ok = false;
    const int previewPages = text ? text->toInt(&ok) : 0;
    return ok ? previewPages : 0;
}

void SettingsStore::SaveStdProfileSettings(const CRecentFileList &recentFiles, int previewPages)
{
    Update([&](IniText &settings) {
        recentFiles.WriteList(settings);
        if (previewPages != 0)
            settings.SetValue(kSettingsSection, kPreviewPagesKey, QByteArray::number(previewPages));
    });
}

QVariant SettingsStore::GetProfileValue(const QString &key) const
{
    const std::optional<IniText> settings = ReadStore(FileName());
    const std::optional<QByteArray> value = settings ? settings->Value(kSettingsSection, key) : std::nullopt;
    const std::optional<QString> text = value ? IniValue::ToString(*value) : std::nullopt;
    return text ? QVariant(*text) : QVariant();
}

// Changes that one line only.
void SettingsStore::WriteProfileValue(const QString &key, const QVariant &value)
{
    Update([&](IniText &settings) {
        settings.SetValue(kSettingsSection, key, IniValue::FromString(value.toString()));
    });
}

// Reads the store again (the user or another instance may have changed it
// since), applies the change and writes it back only when it changed or the
// file is missing; never a store that start-up had to leave alone.
void SettingsStore::Update(const std::function<void(IniText &)> &change)
{
    if (m_bLeaveAlone)
        return;
    const QString fileName = FileName();
    std::optional<IniText> settings = ReadStore(fileName);
    if (!settings)
        return;
    const QByteArray before = settings->Bytes();
    change(*settings);
    const QByteArray after = settings->Bytes();
    if (after != before || !QFileInfo::exists(fileName))
        WriteStore(fileName, after);
}

void SettingsStore::Remove()
{
    const QString fileName = FileName();
    QFile::remove(fileName);
    QDir().rmdir(QFileInfo(fileName).absolutePath());
}
