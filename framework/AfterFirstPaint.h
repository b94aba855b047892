#pragma once

#include <functional>

class QWidget;

// Runs work once the window has first been painted, from the event loop
// right after that paint: for what a start-up must do but the first paint
// does not need, so that the window shows without waiting for it. Nothing
// runs for a window that is never painted (one that goes first).
void AfterFirstPaint(QWidget *window, std::function<void()> work);
