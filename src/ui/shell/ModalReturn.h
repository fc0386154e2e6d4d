#pragma once
// Activation and keyboard focus back where they were when a modal dialog or
// message closes.
//
// Window managers do not all give the activation back on their own: under
// openbox, a message answered inside a dialog whose answer closes that dialog
// too (a warning of the flight editor's OK answered with Yes) leaves no window
// of the program active, and the main window's shortcuts (Ctrl+S) do nothing.
// Every modal call of the user-interface seam therefore runs inside one of
// these: it notes the window that is active (or, when none is, the owner's
// window) and its focused control, and when the modal call is over asks for
// that window's activation and puts the focus back on that control.

#include <QPointer>
#include <QWidget>

class ModalReturn {
public:
    // `owner`: the window the modal call belongs to, used when no window of the
    // program is active at the start.
    explicit ModalReturn(QWidget* owner = nullptr);
    ~ModalReturn();
    ModalReturn(const ModalReturn&) = delete;
    ModalReturn& operator=(const ModalReturn&) = delete;

    // The window that gets the activation back (null when there is none).
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};
