#pragma once

#include "framework/StandardIds.h"

// The program's resource, command and string ids, beside the framework's own.
// The numbers are part of the program's identity: menus, toolbar, keys,
// prompts and handlers all meet on them.

// Resources.
inline constexpr int IDR_MAINFRAME = 128;  // main window: menu, toolbar, icon, keys, title
inline constexpr int IDR_SCRIPTTYPE = 129;  // script windows: menu, document icon, template string
inline constexpr int IDD_GENERATE = 130;
inline constexpr int IDR_SCRIPT_CONTEXT = 131;  // a script window's context menu
inline constexpr int IDD_PREFERENCES = 132;
inline constexpr int IDD_ABOUTBOX = 100;

// Commands.
inline constexpr int ID_GENERATE = 32771;
inline constexpr int ID_EDIT_GOTO_LINE = 32772;
inline constexpr int ID_EDIT_COMPLETE = 32773;
inline constexpr int ID_EDIT_QUICK_FIX = 32774;
inline constexpr int ID_VIEW_PROBLEMS = 32775;
inline constexpr int ID_VIEW_OUTLINE = 32776;
inline constexpr int ID_VIEW_LINE_NUMBERS = 32777;
// View > Script Edition, oldest first: the radio group of the target edition.
inline constexpr int ID_EDITION_CLASSIC = 32778;
inline constexpr int ID_EDITION_REMASTER = 32779;
inline constexpr int ID_EDITION_PATCH = 32780;
inline constexpr int ID_EDITION_CURRENT = 32781;
inline constexpr int ID_EDIT_FIND_PREVIOUS = 32782;
inline constexpr int ID_VIEW_MAP_PREVIEW = 32790;
inline constexpr int ID_EDIT_FORMAT_SCRIPT = 32810;
inline constexpr int ID_EDIT_FORMAT_SELECTION = 32811;
inline constexpr int ID_FILE_EXPORT_MAP_PREVIEW = 32791;
inline constexpr int ID_EDIT_PREFERENCES = 32792;
inline constexpr int ID_VIEW_ZOOM_IN = 32793;
inline constexpr int ID_VIEW_ZOOM_OUT = 32794;
inline constexpr int ID_VIEW_ZOOM_RESET = 32795;
inline constexpr int ID_VIEW_CARET_POSITION = 32796;
inline constexpr int ID_VIEW_TABBED_WINDOWS = 32797;
