/*
 * Formats, shows and places the program's message boxes, and remembers the main window for modules
 * that have none.
 */
#include "core/shell/MsgBox.h"

#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace modMsgBox {

namespace {
WindowRef gMainWindow = nullptr;
}

std::string WithPathLine(std::string_view message, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    // If the full path cannot be formed, the path is shown as given.
    return std::string(message) + "\r\n" + MessagePath(ec ? file : full);
}

int32_t MsgBoxEx(const std::string& Prompt, int32_t Buttons, const std::string& Title, WindowRef Owner,
                 bool UseXY, int32_t X, int32_t Y) {
    if (Trim(Prompt).empty()) return 0;
    // Coordinates are passed only when UseXY is set, so stray X and Y values cannot move the box.
    return UI().MessageBox(Prompt, Buttons, Title, Owner, UseXY, UseXY ? X : 0,
                           UseXY ? Y : 0);
}

BoxPosition CentredBoxPosition(const ScreenRect& owner, int32_t boxWidth, int32_t boxHeight, int32_t X, int32_t Y) {
    const double cx = X != 0 ? X : owner.Left + (owner.Right - owner.Left) / 2.0;
    const double cy = Y != 0 ? Y : owner.Top + (owner.Bottom - owner.Top) / 2.0;
    // Example: an owner from 0,0 to 800,600 with a 200 by 100 box gives 300, 250. A centre of
    // 400.5 gives 300.5, which rounds to 300. An X or Y of 0 counts as unset.
    return {RoundHalfEven(cx - boxWidth / 2.0), RoundHalfEven(cy - boxHeight / 2.0)};
}

void SetMainWindow(WindowRef window) { gMainWindow = window; }
WindowRef MainWindow() { return gMainWindow; }

}  // namespace modMsgBox
