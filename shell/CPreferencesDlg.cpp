/*
 * Converts between an EditorOptions and the dialog's index fields. The constructor turns each
 * option into an index in its list, or -1 when the list lacks the value. DoDataExchange moves
 * those indexes to and from the controls. Options starts from the options passed in and overwrites
 * only choices whose index is zero or more, so an unknown value survives the dialog unless the
 * user picks another.
 */
#include "shell/CPreferencesDlg.h"

#include "framework/CDataExchange.h"
#include "res/PreferencesDialogTemplate.h"

#include <QComboBox>
#include <QFontDatabase>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using namespace preferences_dialog;

std::span<const DialogListData> ListData()
{
    // Pairs each combo box with its entries in the template. The array is static so the returned
    // span stays valid after the call.
    static const std::array<DialogListData, 4> lists{{
        {IDC_MAX_SCRIPT_BYTES, kMaxScriptBytesEntries},
        {IDC_ENTER_LINE_END, kEnterLineEndEntries},
        {IDC_FONT_SIZE, kFontPointsEntries},
        {IDC_TAB_WIDTH, kTabWidthEntries},
    }};
    return lists;
}

// The index of value in values, or -1.
template <typename Range, typename Value>
std::int32_t IndexOf(const Range &values, const Value &value)
{
    const auto found = std::ranges::find(values, value);
    // Example: finding 8 in {4, 8, 16} gives 1, and a missing value gives -1, which Options reads
    // as "leave unchanged".
    return found == std::ranges::end(values) ? -1 : static_cast<std::int32_t>(std::ranges::distance(std::ranges::begin(values), found));
}

// A list's index in a combo box whose entry 0 is the default.
std::int32_t AfterDefault(std::int32_t index)
{
    // Example: list index 2 becomes combo index 3, because entry 0 is the default; -1 stays -1.
    return index < 0 ? -1 : index + 1;
}

}  // namespace

CPreferencesDlg::CPreferencesDlg(const EditorOptions &options, QWidget *owner)
    : CDialog(kPreferencesDialogTemplate, ListData(), owner)
    , m_options(options)
    , m_fontFamilies(QFontDatabase::families())
{
    m_nUndoHistory = static_cast<std::int32_t>(options.undoDepth);
    m_nMaxScriptBytes = IndexOf(kMaxScriptBytes, static_cast<long long>(options.maxBytes));
    m_nEnterLineEnd = static_cast<std::int32_t>(options.enterLineEnd);
    // An empty family means the window's own font, entry 0. A family that is not installed gives
    // -1.
    m_nFontFamily = options.fontFamily.isEmpty() ? 0 : AfterDefault(IndexOf(m_fontFamilies, options.fontFamily));
    // Zero points likewise selects the default entry 0.
    m_nFontSize = options.fontPoints == 0 ? 0 : AfterDefault(IndexOf(kFontPoints, options.fontPoints));
    // Widths count from 1 and entries from 0, so width 4 is entry 3. A width outside the entries
    // is later read back unchanged.
    m_nTabWidth = options.tabWidth - 1;
    m_bWordWrap = options.wordWrap ? 1 : 0;
}

bool CPreferencesDlg::OnInitDialog()
{
    // The families are the system's, so they are no list of the template.
    if (auto *families = qobject_cast<QComboBox *>(GetDlgItem(IDC_FONT_FAMILY))) {
        families->addItem(QString::fromLatin1(kDefaultFontEntry.data(), static_cast<qsizetype>(kDefaultFontEntry.size())));
        families->addItems(m_fontFamilies);
    }
    return CDialog::OnInitDialog();
}

void CPreferencesDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Radio(dx, IDC_UNDO_ONE_LEVEL, m_nUndoHistory);
    DDX_CBIndex(dx, IDC_MAX_SCRIPT_BYTES, m_nMaxScriptBytes);
    DDX_CBIndex(dx, IDC_ENTER_LINE_END, m_nEnterLineEnd);
    DDX_CBIndex(dx, IDC_FONT_FAMILY, m_nFontFamily);
    DDX_CBIndex(dx, IDC_FONT_SIZE, m_nFontSize);
    DDX_CBIndex(dx, IDC_TAB_WIDTH, m_nTabWidth);
    DDX_Check(dx, IDC_WORD_WRAP, m_bWordWrap);
}

EditorOptions CPreferencesDlg::Options() const
{
    EditorOptions options = m_options;
    if (m_nUndoHistory >= 0)
        options.undoDepth = static_cast<UndoHistory::Depth>(m_nUndoHistory);
    if (m_nMaxScriptBytes >= 0)
        options.maxBytes = static_cast<qsizetype>(kMaxScriptBytes[m_nMaxScriptBytes]);
    if (m_nEnterLineEnd >= 0)
        options.enterLineEnd = static_cast<EnterLineEnd>(m_nEnterLineEnd);
    // Entry 0 clears the family back to the default; -1 keeps the value from m_options.
    if (m_nFontFamily == 0)
        options.fontFamily.clear();
    else if (m_nFontFamily > 0)
        options.fontFamily = m_fontFamilies.value(m_nFontFamily - 1);
    if (m_nFontSize == 0)
        options.fontPoints = 0;
    else if (m_nFontSize > 0)
        options.fontPoints = kFontPoints[m_nFontSize - 1];
    if (m_nTabWidth >= 0)
        options.tabWidth = m_nTabWidth + 1;
    options.wordWrap = m_bWordWrap != 0;
    return options;
}
