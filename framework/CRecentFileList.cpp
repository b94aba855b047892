/*
 * Keeps recent files as canonical paths, most recent first, capped at m_nSize. It also renders
 * them as display names and numbered menu texts, and builds the File menu's entry items in
 * UpdateMenu. ReadList and WriteList move the list to and from one settings section as File1,
 * File2, and so on. The first recent-file item is a placeholder; its original text is saved the
 * first time it is updated, so it can be restored while the list is empty.
 */
#include "framework/CRecentFileList.h"

#include "framework/CCmdUI.h"
#include "framework/CanonicalPath.h"
#include "framework/CommandActions.h"
#include "framework/IniText.h"
#include "framework/IniValue.h"
#include "framework/LocalPath.h"
#include "framework/StandardIds.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr char kEllipsis[] = "...";

}  // namespace

CRecentFileList::CRecentFileList(int size)
    : m_nSize(size)
{
}

void CRecentFileList::Add(const QString &path)
{
    const QString canonical = CanonicalPath(path);
    // A path that does not canonicalize, or a list of size zero, adds nothing.
    if (canonical.isEmpty() || m_nSize <= 0)
        return;
    // Removing before prepending keeps each file once. With size 3 and list [a, b, c], adding b
    // gives [b, a, c]; adding d gives [d, a, b] after the trim.
    m_arrNames.removeAll(canonical);
    m_arrNames.prepend(canonical);
    while (m_arrNames.size() > m_nSize)
        m_arrNames.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_arrNames.size())
        m_arrNames.removeAt(index);
}

QString CRecentFileList::GetDisplayName(int index, const QString &currentDir) const
{
    const QString &path = m_arrNames.at(index);
    const QFileInfo info(path);
    // Only a file directly in currentDir, not in a subfolder of it, shows its bare name.
    // currentDir is canonicalized so that it compares with the stored canonical paths.
    if (!currentDir.isEmpty() && info.absolutePath() == CanonicalPath(currentDir))
        return LocalPath::ForDisplay(info.fileName());
    return LocalPath::ForDisplay(AbbreviatePath(path, kMaxDisplayLength));
}

QString CRecentFileList::GetMenuText(int index, const QString &currentDir) const
{
    QString name = GetDisplayName(index, currentDir);
    name.replace('&', "&&");
    // For index 0 and the name A&B.rms this gives "&1 A&&B.rms", where the leading & makes 1 the
    // mnemonic.
    return QString("&%1 %2").arg(index + 1).arg(name);
}

QString CRecentFileList::AbbreviatePath(const QString &path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    // Splitting on '/' drops the root slash; each candidate puts it back in front of the ellipsis.
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return path;
    // Keep as many trailing components as fit, at least one folder dropped.
    for (qsizetype first = 1; first < parts.size(); ++first) {
        const QString candidate = QString("/%1/%2").arg(kEllipsis, parts.mid(first).join('/'));
        if (candidate.size() <= maxLength)
            return candidate;
    }
    return parts.last();
}

void CRecentFileList::UpdateMenu(CCmdUI &cmdUI, const QString &currentDir,
                                 const std::function<QAction *(int id)> &actionFor)
{
    // The command id gives the entry index, so ID_FILE_MRU_FILE1 is entry 0. The placeholder's
    // text is saved once, before any entry text overwrites it.
    const int index = cmdUI.m_nID - ID_FILE_MRU_FILE1;
    QAction *action = cmdUI.Action();
    if (index == 0 && action && m_strOriginal.isEmpty())
        m_strOriginal = action->text();

    // Only the update of the first command rebuilds the items. Items of the later commands are
    // removed, then one item per entry after the first is inserted before whatever followed the
    // placeholder, or at the end.
    if (QMenu *menu = cmdUI.Menu(); menu && index == 0 && action) {
        // The entries' items stand right after the placeholder, in order.
        for (QAction *item : menu->actions()) {
            const std::optional<int> id = CommandActions::CommandId(item);
            if (id && *id > ID_FILE_MRU_FILE1 && *id <= ID_FILE_MRU_FILE16)
                menu->removeAction(item);
        }
        const QList<QAction *> items = menu->actions();
        const qsizetype next = items.indexOf(action) + 1;
        QAction *before = next < items.size() ? items.at(next) : nullptr;
        for (int i = 1; i < GetCount(); ++i) {
            QAction *entry = actionFor(ID_FILE_MRU_FILE1 + i);
            entry->setText(GetMenuText(i, currentDir));
            entry->setEnabled(true);
            menu->insertAction(before, entry);
        }
    }

    // An index inside the list shows its entry, enabled. Otherwise the item is grayed, and the
    // placeholder gets back its saved text, which happens when the list is empty.
    if (index < GetCount()) {
        cmdUI.SetText(GetMenuText(index, currentDir));
        cmdUI.Enable(true);
        return;
    }
    if (index == 0 && !m_strOriginal.isEmpty())
        cmdUI.SetText(m_strOriginal);
    cmdUI.Enable(false);
}

void CRecentFileList::ReadList(const IniText &settings)
{
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; ++i) {
        // Reads keys File1 to FileN, where N is m_nSize. A gap does not stop the reading, and keys
        // beyond the size are never read.
        const std::optional<QByteArray> value = settings.Value(kSection, EntryKey(i));
        const std::optional<QString> path = value ? IniValue::ToString(*value) : std::nullopt;
        if (!path || path->isEmpty() || QDir::isRelativePath(*path))
            continue;
        const QString canonical = CanonicalPath(*path);
        // Duplicates are compared after canonicalizing, so two spellings of one file leave one
        // entry.
        if (!m_arrNames.contains(canonical))
            m_arrNames.append(canonical);
    }
}

void CRecentFileList::WriteList(IniText &settings) const
{
    // Keys are numbered from File1 on every write, so gaps found when reading do not survive.
    QList<std::pair<QString, QByteArray>> entries;
    for (int i = 0; i < m_arrNames.size(); ++i)
        entries.append({EntryKey(i), IniValue::FromString(m_arrNames.at(i))});
    settings.ReplaceGroup(kSection, entries);
}

QString CRecentFileList::EntryKey(int index)
{
    return QString("File%1").arg(index + 1);
}
