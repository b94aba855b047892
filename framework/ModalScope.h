#pragma once

#include <QPointer>
#include <QWidget>

// One modal run: a dialog or message box of the modal seam, or work such as
// printing that the user must wait for. While one is under way shell
// requests wait and the command route carries out nothing. A dialog blocks
// input to the main window through the toolkit's window modality and leaves
// it enabled (a disabled window would also disable the dialogs it owns);
// only work that shows no window of its own disables the main window.
// Nested runs leave it to the outermost one to end the state. The keyboard
// focus goes back where it was, so that the script windows do not pass it
// (and activation) to whichever takes it first when the run ends.
class ModalScope {
public:
    enum class MainWindow {
        StaysEnabled,
        Disabled
    };

    explicit ModalScope(MainWindow mainWindow = MainWindow::StaysEnabled);
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

    // Whether a modal run is under way.
    static bool IsActive();

private:
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_focus;
    bool m_bOutermost = false;
    bool m_bDisabled = false;
};
