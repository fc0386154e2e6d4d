#include "core/shell/MsgBox.h"

#include "core/util/Text.h"

namespace modMsgBox {

namespace {
WindowRef gMainWindow = nullptr;
}

int32_t MsgBoxEx(const std::string& Prompt, int32_t Buttons, const std::string& Title, WindowRef Owner,
                 bool UseXY, int32_t X, int32_t Y) {
    if (Trim(Prompt).empty()) return 0;
    return UI().MessageBox(Prompt, Buttons, Title, Owner, UseXY, UseXY ? X : 0,
                           UseXY ? Y : 0);
}

void SetMainWindow(WindowRef window) { gMainWindow = window; }
WindowRef MainWindow() { return gMainWindow; }

}  // namespace modMsgBox
