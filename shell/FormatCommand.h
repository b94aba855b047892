#pragma once

class ScriptEditor;

// Edit > Format Script and Format Selection: the language core's formatter
// over an edit window's text, whole or by the whole lines of the selection,
// applied as one change that one Undo takes back. The indentation follows
// EditorPreferences; a script the formatter leaves unchanged is explained
// in a message box.
class FormatCommand {
public:
    static void FormatScript(ScriptEditor &editor);
    static void FormatSelection(ScriptEditor &editor);
};
