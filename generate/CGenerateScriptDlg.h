#pragma once

#include "framework/CDialog.h"
#include "generator/GenerationSettings.h"

// The Generate dialog: shows a settings record (at the defaults when made)
// and, when the user chooses Generate, reads the choices back into it. The
// record is unchanged when the dialog is cancelled.
class CGenerateScriptDlg : public CDialog {
public:
    explicit CGenerateScriptDlg(QWidget *parent = nullptr);

    GenerationSettings m_settings;

    // Whether the page of the record's 8-bit text has every character of the
    // typed name (m_settings holds '?' for the others); read back with the
    // record.
    bool NameFitsCodePage() const { return m_bNameFitsCodePage; }

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    bool m_bNameFitsCodePage = true;
};
