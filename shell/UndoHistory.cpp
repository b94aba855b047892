#include "shell/UndoHistory.h"

#include <algorithm>
#include <utility>

void UndoHistory::SetDepth(Depth depth)
{
    m_depth = depth;
    if (depth == Depth::OneLevel) {
        if (m_undo.size() > 1)
            m_undo.erase(m_undo.begin(), m_undo.end() - 1);
        m_redo.clear();
    }
}

UndoHistory::Change UndoHistory::StartUndo()
{
    Change change = std::move(m_undo.back());
    m_undo.pop_back();
    m_open = false;
    m_step = Step::Undo;
    return change;
}

UndoHistory::Change UndoHistory::StartRedo()
{
    Change change = std::move(m_redo.back());
    m_redo.pop_back();
    m_open = false;
    m_step = Step::Redo;
    return change;
}

void UndoHistory::EndStep()
{
    m_open = false;
    m_step = Step::Edit;
}

void UndoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_open = false;
}

void UndoHistory::Seal()
{
    m_open = false;
}

std::vector<UndoHistory::Change> &UndoHistory::Recording()
{
    // With one level, reversing the change replaces it.
    return m_step == Step::Undo && m_depth == Depth::Unlimited ? m_redo : m_undo;
}

void UndoHistory::StartChange(Change change)
{
    std::vector<Change> &recording = Recording();
    if (m_step == Step::Edit)
        m_redo.clear();
    if (m_depth == Depth::OneLevel)
        recording.clear();
    else if (!recording.empty() && recording.back().insertedLength == 0 && recording.back().removed.isEmpty())
        recording.pop_back();  // it came to nothing (a key typed and erased): no step of its own
    recording.push_back(std::move(change));
    m_open = true;
}

void UndoHistory::Inserted(qsizetype position, qsizetype length)
{
    if (m_open) {
        Change &change = Recording().back();
        if (position == change.position + change.insertedLength) {
            change.insertedLength += length;
            return;
        }
    }
    StartChange(Change{position, length, {}});
}

void UndoHistory::Removed(qsizetype position, QByteArrayView bytes)
{
    if (m_open) {
        Change &change = Recording().back();
        const qsizetype end = change.position + change.insertedLength;
        if (position + bytes.size() == end) {
            // Backspace: first into what the change inserted, then into the
            // text before it, which joins what the change removed.
            const qsizetype fromInserted = std::min(bytes.size(), change.insertedLength);
            const QByteArrayView before = bytes.first(bytes.size() - fromInserted);
            change.insertedLength -= fromInserted;
            change.position -= before.size();
            change.removed.prepend(before);
            return;
        }
        if (position == end) {
            // Delete at the end of the change: the text after it joins.
            change.removed.append(bytes);
            return;
        }
    }
    StartChange(Change{position, 0, bytes.toByteArray()});
}
