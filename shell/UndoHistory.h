#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The undo history of an edit window: its changes of the text, each as the
// range it now occupies and the bytes it replaced. Keys typed one after
// another at the end of the change (characters, Backspace, Delete) grow the
// same change, until it is sealed: by moving the caret, or by a command that
// is a change of its own (Paste, Cut, Undo, Replace All, a fix).
//
// One level keeps only the last change, and reversing it is itself a change,
// so a second Undo undoes the first. Unlimited keeps every change, and the
// changes that Undo reverses wait for Redo until the next edit.
class UndoHistory {
public:
    enum class Depth {
        OneLevel,
        Unlimited
    };

    struct Change {
        qsizetype position = 0;
        qsizetype insertedLength = 0;  // bytes at position that the change put there
        QByteArray removed;  // bytes the change took away from position
    };

    // Going to one level keeps only the last change and nothing to redo.
    void SetDepth(Depth depth);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

    // Takes the change that Undo (Redo) reverses out of the history; the
    // edits reported until EndStep make up the change that reverses it,
    // which Redo (Undo) reverses in turn. Only while CanUndo (CanRedo).
    Change StartUndo();
    Change StartRedo();
    void EndStep();

    // Forgets every change (the whole text was replaced).
    void Clear();
    // The next edit starts a new change.
    void Seal();

    // Reports one edit of the text, as it happens.
    void Inserted(qsizetype position, qsizetype length);
    void Removed(qsizetype position, QByteArrayView bytes);

private:
    enum class Step {
        Edit,
        Undo,
        Redo
    };
    // The list the edits under way go to.
    std::vector<Change> &Recording();
    void StartChange(Change change);

    Depth m_depth = Depth::OneLevel;
    Step m_step = Step::Edit;
    std::vector<Change> m_undo;
    std::vector<Change> m_redo;
    bool m_open = false;
};
