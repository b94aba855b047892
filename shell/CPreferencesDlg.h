#pragma once

#include "framework/CDialog.h"
#include "shell/EditorOptions.h"

#include <QStringList>

#include <cstdint>

// The Preferences dialog: shows editing options and, on OK, reads the
// choices back. A choice whose value the lists do not offer (a hand-edited
// settings file) stays as it was unless the user picks another.
class CPreferencesDlg : public CDialog {
public:
    explicit CPreferencesDlg(const EditorOptions &options, QWidget *owner = nullptr);

    // The options with the dialog's choices.
    EditorOptions Options() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    EditorOptions m_options;
    QStringList m_fontFamilies;  // after the entry of the window's own font
    std::int32_t m_nUndoHistory = 0;
    std::int32_t m_nMaxScriptBytes = 0;
    std::int32_t m_nEnterLineEnd = 0;
    std::int32_t m_nFontFamily = 0;
    std::int32_t m_nFontSize = 0;
    std::int32_t m_nTabWidth = 0;
    std::int32_t m_bWordWrap = 0;
};
