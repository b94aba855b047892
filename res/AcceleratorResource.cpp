/*
 * Holds the program's keyboard shortcuts as pairs of a key combination and a command id.
 * FindAcceleratorTable hands them out by resource id.
 */
#include "framework/AcceleratorResource.h"

#include "res/ResourceIds.h"

// The table is a function-local static, built on the first call. The pointer it returns stays
// valid until the program exits. Several keys lead to the same command: Ctrl+Y and Ctrl+Shift+Z
// both redo, and Ctrl+C and Ctrl+Insert both copy.
const std::vector<AcceleratorResource> *FindAcceleratorTable(int id)
{
    // Table 128 serves the main window and every script window alike.
    static const std::vector<AcceleratorResource> mainFrame{
        {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
        {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
        {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
        {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
        {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
        {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
        {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
        {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
        {Qt::CTRL | Qt::Key_F, ID_EDIT_FIND},
        {Qt::CTRL | Qt::Key_H, ID_EDIT_REPLACE},
        {QKeyCombination(Qt::Key_F3), ID_EDIT_REPEAT},
        {Qt::SHIFT | Qt::Key_F3, ID_EDIT_FIND_PREVIOUS},
        {Qt::CTRL | Qt::Key_A, ID_EDIT_SELECT_ALL},
        {Qt::CTRL | Qt::Key_G, ID_EDIT_GOTO_LINE},
        {Qt::CTRL | Qt::Key_Space, ID_EDIT_COMPLETE},
        {Qt::CTRL | Qt::Key_Period, ID_EDIT_QUICK_FIX},
        {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
        {Qt::CTRL | Qt::Key_Plus, ID_VIEW_ZOOM_IN},
        {Qt::CTRL | Qt::Key_Equal, ID_VIEW_ZOOM_IN},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, ID_VIEW_ZOOM_IN},
        {Qt::CTRL | Qt::Key_Minus, ID_VIEW_ZOOM_OUT},
        {Qt::CTRL | Qt::Key_0, ID_VIEW_ZOOM_RESET},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_I, ID_EDIT_FORMAT_SCRIPT},
    };
    // Only IDR_MAINFRAME has a table. Any other id, IDR_SCRIPTTYPE included, gives nullptr, and
    // callers must handle that.
    return id == IDR_MAINFRAME ? &mainFrame : nullptr;
}
