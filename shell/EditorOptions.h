#pragma once

#include "shell/ScriptFormat.h"
#include "shell/UndoHistory.h"

#include "language/Edition.h"
#include "language/Formatter.h"

#include <QString>

// What Enter types: CR LF always, or the line end that ends the script's
// first line (CR LF while it has none).
enum class EnterLineEnd {
    CrLf,
    ScriptOwn
};

// The editing choices that hold for every script window, with their
// defaults: the classic behaviour, plus line numbers and the caret position.
struct EditorOptions {
    static constexpr qsizetype kClassicMaxBytes = kScriptFormat.maxBytes;
    static constexpr qsizetype kLargestMaxBytes = qsizetype(64) * 1024 * 1024;
    static constexpr int kLargestTabWidth = 16;
    static constexpr int kSmallestFontPoints = 4;
    static constexpr int kLargestFontPoints = 72;

    bool lineNumbers = true;
    rms::Edition edition = rms::Edition::Current;
    UndoHistory::Depth undoDepth = UndoHistory::Depth::OneLevel;
    qsizetype maxBytes = kClassicMaxBytes;  // the largest script to open, type or paste
    EnterLineEnd enterLineEnd = EnterLineEnd::CrLf;
    QString fontFamily;  // empty: the window's own font
    int fontPoints = 0;  // 0: the size of the window's own font
    int tabWidth = 8;  // tab stops, in average character widths
    bool wordWrap = true;
    bool caretPosition = true;  // the status bar's caret pane
    bool tabbedWindows = false;  // script windows as tabs
    rms::FormatOptions formatting;  // how Format Script lays out a script

    bool operator==(const EditorOptions &) const = default;
};
