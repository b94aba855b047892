#pragma once

#include "framework/CView.h"

class CArchive;
class FindReplaceDialog;
class CCmdUI;
class QPoint;
class QPrinter;
class ScriptEditor;

// The edit window of a script: a ScriptEditor filling its frame, following
// the editing preferences. Its edit commands (Undo, Redo, Cut, Copy, Paste),
// its zoom and printing are on the command route; every user change of the
// text marks the document modified. A further window on the same script
// (New Window) shows and edits the same text.
class CMapsmithView : public CView {
public:
    ScriptEditor *GetEditor() const;

    // Reads the text from the archive, or writes it there, byte for byte.
    void SerializeRaw(CArchive &archive);

    // A further window takes the script's text; then the frame is shown
    // maximized, whatever state the other windows are in.
    void OnInitialUpdate() override;
    // Without a printer named, the default printer, else the print dialog.
    void OnPrintWithoutDialog(const std::optional<QString> &printerName) override;

protected:
    QWidget *CreateViewWidget(QWidget *parent) override;
    const MessageMap *GetMessageMap() const override;

    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnUpdateEditUndo(CCmdUI *cmdUI);
    void OnUpdateEditRedo(CCmdUI *cmdUI);
    // View > Zoom In, Zoom Out and Reset Zoom, for this window only.
    void OnViewZoom(int id);
    void OnUpdateViewZoom(CCmdUI *cmdUI);
    void OnUpdateNeedSelection(CCmdUI *cmdUI);
    void OnUpdateEditPaste(CCmdUI *cmdUI);
    // Print shows the print dialog; print direct prints without it.
    void OnFilePrint();
    void OnFilePrintDirect();
    // Find, Replace, Find Next (F3) and Find Previous (Shift+F3) use the
    // main window's Find box; Select All; Go to Line asks for a number.
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnEditFindPrevious();
    void OnEditSelectAll();
    void OnEditGoToLine();
    // Lists the names that fit at the caret.
    void OnEditComplete();
    // Lists the fixes offered at the caret to choose from.
    void OnEditQuickFix();
    void OnUpdateEditQuickFix(CCmdUI *cmdUI);
    void OnEditFormatScript();
    void OnEditFormatSelection();

private:
    // The context menu of the text: the edit commands, enabled as on the
    // menu bar, with the fixes offered at the caret on top.
    void ShowContextMenu(const QPoint &globalPos);
    // The main window's Find box, made on first use.
    static FindReplaceDialog &FindBox();
    // Produces the pages as a modal run (the main window disabled, shell
    // requests waiting), and says so when no job could be started.
    void PrintOn(QPrinter &printer);
};
