#pragma once

#include "res/ControlIds.h"
#include "framework/DialogTemplate.h"
#include "res/ResourceIds.h"

#include <string_view>

// The Preferences dialog (IDD_PREFERENCES). Template order is the tab order;
// the labels come after the controls they describe and are skipped by Tab.
// The combo boxes' heights are their dropped-down heights.
namespace preferences_dialog {

using enum ControlKind;
using enum ControlStyle;

inline constexpr ControlStyle kLabel = VCenter | Group;

inline constexpr DialogControl kControls[] = {
    {IDC_UNDO_ONE_LEVEL, RadioButton, "One level (classic)", {104, 7, 139, 10}, Group | TabStop},
    {IDC_UNDO_UNLIMITED, RadioButton, "Unlimited with Redo", {104, 19, 139, 10}, TabStop},
    {IDC_MAX_SCRIPT_BYTES, ComboBox, "", {104, 35, 139, 100}, Group | TabStop},
    {IDC_ENTER_LINE_END, ComboBox, "", {104, 52, 139, 60}, TabStop},
    {IDC_FONT_FAMILY, ComboBox, "", {104, 69, 84, 120}, TabStop},
    {IDC_FONT_SIZE, ComboBox, "", {191, 69, 52, 120}, TabStop},
    {IDC_TAB_WIDTH, ComboBox, "", {104, 86, 40, 120}, TabStop},
    {IDC_WORD_WRAP, CheckBox, "Wrap lines at the window's edge", {104, 104, 139, 10}, TabStop},
    {IDOK, PushButton, "OK", {139, 128, 50, 14}, DefaultButton | TabStop | Group},
    {IDCANCEL, PushButton, "Cancel", {193, 128, 50, 14}, TabStop},
    {IDC_STATIC, Label, "Undo history:", {7, 7, 94, 10}, kLabel},
    {IDC_STATIC, Label, "Largest script to open:", {7, 35, 94, 12}, kLabel},
    {IDC_STATIC, Label, "Line ends typed with Enter:", {7, 52, 94, 12}, kLabel},
    {IDC_STATIC, Label, "Font and size:", {7, 69, 94, 12}, kLabel},
    {IDC_STATIC, Label, "Tab width:", {7, 86, 94, 12}, kLabel},
    {IDC_STATIC, Label, "Word wrap:", {7, 104, 94, 10}, kLabel},
};

// The largest scripts offered, in bytes, and the entries that show them.
inline constexpr long long kMaxScriptBytes[] = {1048575, 2LL << 20, 4LL << 20, 8LL << 20, 16LL << 20, 32LL << 20, 64LL << 20};
inline constexpr std::string_view kMaxScriptBytesEntries[] = {"1,048,575 bytes (classic)", "2 MiB", "4 MiB", "8 MiB",
                                                              "16 MiB", "32 MiB", "64 MiB"};
// In the order of the line-end choices.
inline constexpr std::string_view kEnterLineEndEntries[] = {"CR LF", "As the script's own"};
// Entry 0 of the font lists is the window's own font or size.
inline constexpr std::string_view kDefaultFontEntry = "(Default)";
inline constexpr int kFontPoints[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
inline constexpr std::string_view kFontPointsEntries[] = {"(Default)", "6", "7", "8", "9", "10", "11", "12", "14",
                                                          "16", "18", "20", "24", "28", "36", "48", "72"};
// Tab widths 1 to 16, in average character widths.
inline constexpr std::string_view kTabWidthEntries[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                                        "9", "10", "11", "12", "13", "14", "15", "16"};

}  // namespace preferences_dialog

inline constexpr DialogTemplate kPreferencesDialogTemplate{
    IDD_PREFERENCES,
    "Preferences",
    {250, 149},
    DialogStyle::ModalFrame | DialogStyle::CloseBox,
    preferences_dialog::kControls,
};
