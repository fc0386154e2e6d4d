/*
 * Sets a window's opacity from Alpha over 255, or makes it fully opaque when Enable is false; a
 * null window is ignored.
 */
#include "ui/shell/WindowAlpha.h"

#include "ui/shell/QtUserInterface.h"

namespace modGlobal {
void SetWindowAlpha(WindowRef Hwnd, bool Enable, uint8_t Alpha) {
    QWidget* w = WidgetOf(Hwnd);
    if (!w) return;
    w->setWindowOpacity(Enable ? Alpha / 255.0 : 1.0);
}
}  // namespace modGlobal
