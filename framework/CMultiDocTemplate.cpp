/*
 * Implements a document template that makes documents, child frames and views through stored
 * factories and keeps the list of its open documents. OpenDocumentFile drives the sequence. It
 * reuses an open document found by path; otherwise it runs CreateNewDocument (which registers the
 * document through AddDocument), then CreateNewFrame, then OnNewDocument or OnOpenDocument, and
 * finally InitialUpdateFrame. SaveAllModified and CloseAllDocuments walk a copy of the list,
 * because calls on a document may take it out of the list.
 */
#include "framework/CMultiDocTemplate.h"

#include "framework/CanonicalPath.h"
#include "framework/AfxResources.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CView.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "framework/ModalHost.h"

#include <algorithm>

namespace {

void ReportCreationFailure()
{
    AfxMessageBox(QStringLiteral("Failed to create empty document."));
}

}  // namespace

CMultiDocTemplate::CMultiDocTemplate(int resourceId, const DocumentFormat &format, DocumentFactory makeDocument,
                                     FrameFactory makeFrame, ViewFactory makeView)
    : m_nIDResource(resourceId)
    , m_format(format)
    , m_strDocStrings(AfxLoadString(resourceId).value_or(QString()))
    , m_makeDocument(std::move(makeDocument))
    , m_makeFrame(std::move(makeFrame))
    , m_makeView(std::move(makeView))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    CloseAllDocuments();
}

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    // The template string holds its fields separated by newlines, and a section with equal start
    // and end picks one field. For example, "a\nb\nc" with docName (1) gives "b". A field past the
    // end gives an empty string.
    return m_strDocStrings.section(QLatin1Char('\n'), static_cast<int>(index), static_cast<int>(index));
}

CDocument *CMultiDocTemplate::OpenDocumentFile(const QString &path)
{
    if (!path.isEmpty()) {
        // An open file is not read again: the frame of its first view is brought forward. The
        // document is returned even when it has no views.
        if (CDocument *open = FindDocument(path)) {
            if (!open->GetViews().empty()) {
                CMDIChildWnd *frame = open->GetViews().front()->GetParentFrame();
                frame->MDIActivate();
                if (QWidget *window = frame->window())
                    window->activateWindow();
            }
            return open;
        }
    }
    CDocument *document = CreateNewDocument();
    if (!document) {
        ReportCreationFailure();
        return nullptr;
    }
    // The document is already in m_docList at this point. With no frame to own it, it is deleted
    // here directly.
    CMDIChildWnd *frame = CreateNewFrame(document);
    if (!frame) {
        ReportCreationFailure();
        delete document;
        return nullptr;
    }
    // The count rises only after OnNewDocument succeeds. With the count at 2, the title ends in
    // "3", and a failed attempt leaves "3" for the next try.
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        bool opened = false;
        {
            // The wait cursor lasts only for the read; its scope closes before any window is
            // destroyed.
            CWaitCursor wait;
            opened = document->OnOpenDocument(path);
        }
        if (!opened) {
            // The document goes with its only window.
            frame->DestroyWindow();
            return nullptr;
        }
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document);
    return document;
}

CDocument *CMultiDocTemplate::FindDocument(const QString &path) const
{
    const QString wanted = CanonicalPath(path);
    // Documents without a path never match, even when the wanted path is empty. Both sides are
    // canonicalized, so different spellings of one file match.
    const auto found = std::ranges::find_if(m_docList, [&](const CDocument *document) {
        return !document->GetPathName().isEmpty() && CanonicalPath(document->GetPathName()) == wanted;
    });
    return found == m_docList.end() ? nullptr : *found;
}

CDocument *CMultiDocTemplate::CreateNewDocument()
{
    // A missing factory, or a factory that returns nothing, yields nullptr. A made document joins
    // m_docList and is then released, as documents own themselves.
    std::unique_ptr<CDocument> document = m_makeDocument ? m_makeDocument() : nullptr;
    if (!document)
        return nullptr;
    AddDocument(document.get());
    return document.release();
}

CMDIChildWnd *CMultiDocTemplate::CreateNewFrame(CDocument *document)
{
    CWinApp *app = AfxGetApp();
    CMDIFrameWnd *mainFrame = app ? app->GetMainFrame() : nullptr;
    std::unique_ptr<CMDIChildWnd> frame = m_makeFrame ? m_makeFrame() : nullptr;
    // Fails when there is no application or main frame, no frame factory, or LoadFrame refuses. In
    // each case the unique_ptr deletes the half-made frame.
    if (!mainFrame || !frame || !frame->LoadFrame(m_nIDResource, mainFrame, document, m_makeView))
        return nullptr;
    // The client area owns the window from here on.
    return frame.release();
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd *frame, CDocument *document)
{
    frame->InitialUpdateFrame();
    document->UpdateFrameCounts();
}

void CMultiDocTemplate::SetDefaultTitle(CDocument *document) const
{
    document->SetTitle(GetDocString(DocStringIndex::docName) + QString::number(m_nUntitledCount + 1));
}

bool CMultiDocTemplate::SaveAllModified()
{
    // In the order the documents were made or opened.
    for (CDocument *document : std::vector(m_docList)) {
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CMultiDocTemplate::CloseAllDocuments()
{
    // Iterates a copy because OnCloseDocument may take the document out of m_docList. The find
    // afterwards compares pointers only.
    for (CDocument *document : std::vector(m_docList)) {
        document->OnCloseDocument();
        // A document that does not delete itself still leaves the list.
        if (std::ranges::find(m_docList, document) != m_docList.end())
            RemoveDocument(document);
    }
}

// The back-pointer and the list entry are kept in step: AddDocument sets both, and RemoveDocument
// clears both.
void CMultiDocTemplate::AddDocument(CDocument *document)
{
    document->m_pDocTemplate = this;
    m_docList.push_back(document);
}

void CMultiDocTemplate::RemoveDocument(CDocument *document)
{
    std::erase(m_docList, document);
    document->m_pDocTemplate = nullptr;
}
