/*
 * Describes the About box as a constant dialog template: an icon, a centred version label and a
 * Close button on a 103 by 106 frame.
 */
#pragma once

#include "framework/DialogTemplate.h"
#include "res/ResourceIds.h"

// The About box (IDD_ABOUTBOX).
namespace about_box {

using enum ControlKind;
using enum ControlStyle;

inline constexpr DialogControl kControls[] = {
    {IDC_STATIC, Icon, "", {39, 7, 21, 20}, None},
    {IDC_STATIC, Label, "Mapsmith Version 1.0", {7, 34, 89, 8}, CenterText | Group},
    {IDOK, PushButton, "Close", {27, 85, 50, 14}, DefaultButton | TabStop | Group},
};

}  // namespace about_box

// Close at {27, 85, 50, 14} ends at 99, inside the height of 106.
inline constexpr DialogTemplate kAboutBoxTemplate{
    IDD_ABOUTBOX,
    "About the Mapsmith",
    {103, 106},
    DialogStyle::ModalFrame | DialogStyle::CloseBox,
    about_box::kControls,
};
