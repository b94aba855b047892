#pragma once

#include <QPointer>
#include <QWidget>

// The main window disabled for the length of one modal run: a dialog or
// message box of the modal seam, or work such as printing that the user
// must wait for. Nested runs leave it to the outermost one to enable the
// window again. The keyboard focus goes back where it was: disabling the
// window takes it away, and the script windows would otherwise pass it (and
// activation) to whichever takes it first when the window comes back.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

    // Whether a modal run is under way.
    static bool IsActive();

private:
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_focus;
};
