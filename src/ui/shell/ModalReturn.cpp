#include "ui/shell/ModalReturn.h"

#include <QApplication>

ModalReturn::ModalReturn(QWidget* owner) {
    QWidget* window = QApplication::activeWindow();
    if (!window && owner) window = owner->window();
    if (!window || !window->isVisible()) return;
    window_ = window;
    focus_ = window->focusWidget();
}

ModalReturn::~ModalReturn() {
    QWidget* window = window_;
    if (!window || !window->isVisible() || window->isMinimized()) return;
    // A modal window that is still open above it (another one than the window
    // itself) keeps the activation: the window is blocked until that closes.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window) return;
    // Qt learns of an activation only after the window system has made it:
    // a window that is not active yet may be about to be, and asking for it
    // then does no harm, while a window manager that would leave no window
    // active is told which one to activate.
    if (QApplication::activeWindow() != window) window->activateWindow();
    QWidget* focus = focus_;
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled() &&
        window->focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}
