/*
 * Ties a view to its frame, widget and document. Create makes the widget through the subclass,
 * puts it in the frame and joins the document's views; the destructor undoes both.
 */
#include "framework/CView.h"

#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"

CView::CView() = default;

CView::~CView()
{
    delete m_pWidget;
    // May destroy the document, when this was its last view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

bool CView::Create(CMDIChildWnd *frame, CDocument *document)
{
    m_pFrame = frame;
    // m_pFrame is set even when no widget can be made. The document link is made only after the
    // widget exists.
    m_pWidget = CreateViewWidget(frame);
    if (!m_pWidget)
        return false;
    frame->setWidget(m_pWidget);
    m_pDocument = document;
    if (document)
        document->AddView(this);
    return true;
}

void CView::OnPrintWithoutDialog(const std::optional<QString> &)
{
}

void CView::OnInitialUpdate()
{
    if (m_pFrame)
        m_pFrame->showMaximized();
}
