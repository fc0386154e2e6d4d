#pragma once
// Window translucency (the splash's fade-in).

#include <cstdint>

#include "core/shell/UserInterface.h"

namespace modGlobal {
// Enable: the window gets the opacity Alpha (0 transparent to 255 opaque);
// otherwise it is opaque again.
void SetWindowAlpha(WindowRef Hwnd, bool Enable, uint8_t Alpha);
}  // namespace modGlobal
