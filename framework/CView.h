#pragma once

#include "framework/CCmdTarget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class CDocument;
class CMDIChildWnd;

// Shows a document inside a child frame. The view is not itself a widget:
// it makes its widget through CreateViewWidget, so any widget can serve
// (an edit component, a plain placeholder). The frame owns the view.
class CView : public CCmdTarget {
public:
    CView();
    ~CView() override;

    // Makes the widget inside the frame and joins the document's views;
    // false if no widget could be made.
    bool Create(CMDIChildWnd *frame, CDocument *document);

    CDocument *GetDocument() const { return m_pDocument; }
    CMDIChildWnd *GetParentFrame() const { return m_pFrame; }
    QWidget *GetWidget() const { return m_pWidget; }

    // Called once, after the document has its content and before the frame
    // is first activated: shows the frame maximized.
    virtual void OnInitialUpdate();
    // Prints the document without the print dialog: on the named printer,
    // or with none named on the default one. The base prints nothing.
    virtual void OnPrintWithoutDialog(const std::optional<QString> &printerName);

protected:
    virtual QWidget *CreateViewWidget(QWidget *parent) = 0;

private:
    CDocument *m_pDocument = nullptr;
    CMDIChildWnd *m_pFrame = nullptr;
    QPointer<QWidget> m_pWidget;
};
