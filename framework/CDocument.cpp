/*
 * Holds one document's path, title and views, loads and saves it through ScriptFile and CArchive,
 * and asks before losing changes. Views join and leave with AddView and RemoveView. Each change to
 * the views or the title renumbers the document's frames. When the last view leaves a document
 * with auto-delete set, the document closes and deletes itself. Saving runs DoFileSave, then
 * DoSave, then OnSaveDocument; DoSave asks for a name when given an empty path. Closing destroys
 * each view's frame, which takes that view off the list.
 */
#include "framework/CDocument.h"

#include "framework/CArchive.h"
#include "framework/CanonicalPath.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "framework/LocalPath.h"
#include "framework/ModalHost.h"
#include "framework/StandardIds.h"
#include "framework/ScriptFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file we may not write, or one marked read-only: no write permission for
// anyone, which counts even for a user whose writes the system would allow.
bool IsReadOnly(const struct stat &status, const QByteArray &path)
{
    // access() checks the real user: a privileged user may be allowed to write a mode 0444 file,
    // yet with no write bit set it still counts as read-only.
    return ::access(path.constData(), W_OK) != 0 || !(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

// A path's last component.
QString FileNameOf(const QString &path)
{
    // When there is no slash, lastIndexOf gives -1, so the whole string is returned.
    return path.mid(path.lastIndexOf('/') + 1);
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // This takes the document off its template's list.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

const MessageMap *CDocument::GetMessageMap() const
{
    // The map is built once and chains to CCmdTarget's map for commands it does not list.
    static const MessageMap map(CCmdTarget::GetMessageMap(), {
                                                                 MapCommand(ID_FILE_CLOSE, &CDocument::OnFileClose),
                                                                 MapCommand(ID_FILE_SAVE, &CDocument::OnFileSave),
                                                                 MapCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
                                                             });
    return &map;
}

void CDocument::SetTitle(const QString &title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const QString &path, AddToRecentFiles addToRecent)
{
    m_strPathName = CanonicalPath(path);
    // The title is the display form of the canonical path's last component.
    SetTitle(LocalPath::ForDisplay(FileNameOf(m_strPathName)));
    // The recent-file list is updated only when an application object exists.
    if (addToRecent == AddToRecentFiles::Yes && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView *view)
{
    m_viewList.push_back(view);
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView *view)
{
    std::erase(m_viewList, view);
    // RemoveView may delete this, so the early return keeps any member from being touched
    // afterwards.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Windows are numbered by their first view, oldest first.
    std::vector<CMDIChildWnd *> frames;
    for (CView *view : m_viewList) {
        CMDIChildWnd *frame = view->GetParentFrame();
        if (frame && std::ranges::find(frames, frame) == frames.end())
            frames.push_back(frame);
    }
    // Example: two views in frame A and one in frame B give A number 1 and B number 2. With only A
    // left, it gets 0, meaning no number. Views without a frame are skipped.
    const bool numbered = frames.size() > 1;
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i]->SetWindowNumber(numbered ? static_cast<int>(i) + 1 : 0);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    // The path is cleared but the title is left as it is.
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString &path)
{
    // A document of no template takes what memory holds.
    const DocumentFormat format = m_pDocTemplate ? m_pDocTemplate->GetFormat()
                                                 : DocumentFormat{std::numeric_limits<qsizetype>::max()};
    // The file is loaded before DeleteContents, so a failed load leaves the current contents
    // untouched.
    ScriptLoadResult loaded = ScriptFile::Load(path, format.maxBytes);
    if (!loaded.outcome.Succeeded()) {
        QString message = loaded.outcome.Message();
        if (loaded.outcome.status == ScriptFileStatus::TooLarge && format.tooLargeDetail)
            message += QLatin1Char('\n') + QString::fromLatin1(format.tooLargeDetail).arg(loaded.fileSize).arg(format.maxBytes);
        AfxMessageBox(message);
        return false;
    }
    DeleteContents();
    try {
        CArchive archive(std::move(loaded.bytes));
        Serialize(archive);
    } catch (const std::bad_alloc &) {
        AfxMessageBox(QStringLiteral("Failed to open document."));
        return false;
    }
    // The modified flag is cleared only after a successful load.
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString &path)
{
    ScriptFileOutcome outcome;
    {
        // The wait cursor lives in this inner scope, so it is gone before any message box appears.
        CWaitCursor wait;
        CArchive archive;
        Serialize(archive);
        if (archive.HasWritten())
            outcome = ScriptFile::Save(path, archive.Written());
        else
            outcome = {ScriptFileOperation::Save, ScriptFileStatus::Failed, std::nullopt};
    }
    if (!outcome.Succeeded()) {
        AfxMessageBox(outcome.Message());
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::Serialize(CArchive &)
{
}

void CDocument::DeleteContents()
{
}

bool CDocument::DoFileSave()
{
    const QByteArray path = LocalPath::ToBytes(m_strPathName);
    struct stat status;
    // An unnamed document, a file that stat cannot find, or a read-only file each leads to the
    // Save As prompt.
    if (m_strPathName.isEmpty() || ::stat(path.constData(), &status) != 0 || IsReadOnly(status, path))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString &path)
{
    QString target = path;
    if (target.isEmpty()) {
        using Index = CMultiDocTemplate::DocStringIndex;
        const QString extension = m_pDocTemplate ? m_pDocTemplate->GetDocString(Index::filterExt) : QString();
        FileDialogRequest request;
        request.mode = FileDialogMode::Save;
        request.title = QStringLiteral("Save As");
        request.proposedPath = ProposedSaveName();
        if (m_pDocTemplate)
            request.filters << m_pDocTemplate->GetDocString(Index::filterName);
        request.filters << QStringLiteral("All Files (*.*)");
        // The first character of the extension is dropped to form the dialog's default suffix.
        request.defaultSuffix = extension.mid(1);
        const std::optional<QString> chosen = ModalHost::Current().ChooseFile(request);
        if (!chosen)
            return false;
        target = *chosen;
        // A name typed without an extension gets the document's.
        if (QFileInfo(target).suffix().isEmpty() && !LocalPath::Exists(target))
            target += extension;
    }
    if (!OnSaveDocument(target))
        return false;
    // The path is set only after a successful write, so a failed Save As keeps the old name.
    SetPathName(target);
    return true;
}

QString CDocument::ProposedSaveName() const
{
    if (!m_strPathName.isEmpty())
        return m_strPathName;
    static const QRegularExpression cutAt(QStringLiteral("[ #%;/\\\\]"));
    QString name = m_strTitle;
    // The title is cut at the first space, #, %, ;, slash or backslash: "Script 2" proposes
    // "Script" plus the template's extension.
    if (const qsizetype cut = name.indexOf(cutAt); cut >= 0)
        name.truncate(cut);
    return m_pDocTemplate ? name + m_pDocTemplate->GetDocString(CMultiDocTemplate::DocStringIndex::filterExt) : name;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    QString name = m_strPathName.isEmpty() ? m_strTitle : LocalPath::ForDisplay(FileNameOf(m_strPathName));
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    switch (AfxMessageBox(QStringLiteral("Save changes to %1?").arg(name), MessageButtons::YesNoCancel,
                          MessageIcon::Exclamation)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        // Cancel, and any other answer, returns false so the caller abandons the close.
        return false;
    }
}

bool CDocument::CanCloseFrame(CMDIChildWnd *frame)
{
    for (CView *view : m_viewList) {
        // If any view lives in another frame, the document stays open after this frame closes, so
        // no prompt is needed.
        if (view->GetParentFrame() != frame)
            return true;
    }
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    // Closing the windows removes the views; the document must not delete
    // itself halfway through that.
    const bool autoDelete = m_bAutoDelete;
    // Clearing the flag stops RemoveView from closing and deleting the document from inside this
    // loop.
    m_bAutoDelete = false;
    while (!m_viewList.empty()) {
        CView *view = m_viewList.front();
        // A frame owns its view: destroying it takes the view off the list.
        if (CMDIChildWnd *frame = view->GetParentFrame())
            frame->DestroyWindow();
        else
            RemoveView(view);
    }
    DeleteContents();
    m_bAutoDelete = autoDelete;
    // The flag is restored before the check, so a document with auto-delete set is deleted here,
    // after its contents are cleared.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFileClose()
{
    // Cancelling the prompt, or a failed save, keeps the document open.
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(QString());
}
