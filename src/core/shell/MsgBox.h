#pragma once
// Every message, question and error report of the program goes through MsgBoxEx.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/shell/UserInterface.h"

namespace modMsgBox {

// The application title that every message passes as its caption.
inline constexpr const char* AppTitle = "Quellmar v2.0";

// A message that says a file was made, or that the user must put one
// somewhere, followed by the file's full path on a line of its own, so the
// user knows where to look.
std::string WithPathLine(std::string_view message, const std::filesystem::path& file);

// Shows a message box centred on its owner (or on X, Y when UseXY is set).
// A prompt of blanks only shows nothing and returns 0. Returns the button code.
int32_t MsgBoxEx(const std::string& Prompt, int32_t Buttons, const std::string& Title = AppTitle,
                 WindowRef Owner = nullptr, bool UseXY = false, int32_t X = 0, int32_t Y = 0);

// The window that messages from modules without a window of their own are
// centred on (the main window, once it exists).
void SetMainWindow(WindowRef window);
WindowRef MainWindow();

// A screen rectangle in pixels, right and bottom exclusive (left + width).
struct ScreenRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// Where a box of the given size goes: centred on X, Y where they are not 0,
// else on the owner's centre (each axis on its own). The halves are exact and
// the result rounds halves to even; nothing is clamped to the screen.
struct BoxPosition {
    int32_t Left = 0;
    int32_t Top = 0;
};
BoxPosition CentredBoxPosition(const ScreenRect& owner, int32_t boxWidth, int32_t boxHeight, int32_t X, int32_t Y);

}  // namespace modMsgBox
