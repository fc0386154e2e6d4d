#pragma once
// Every message, question and error report of the program goes through MsgBoxEx.

#include <cstdint>
#include <string>

#include "core/shell/UserInterface.h"

namespace modMsgBox {

// The application title that every message passes as its caption.
inline constexpr const char* AppTitle = "Quellmar v2.0";

// Shows a message box centred on its owner (or on X, Y when UseXY is set).
// A prompt of blanks only shows nothing and returns 0. Returns the button code.
int32_t MsgBoxEx(const std::string& Prompt, int32_t Buttons, const std::string& Title = AppTitle,
                 WindowRef Owner = nullptr, bool UseXY = false, int32_t X = 0, int32_t Y = 0);

// The window that messages from modules without a window of their own are
// centred on (the main window, once it exists).
void SetMainWindow(WindowRef window);
WindowRef MainWindow();

}  // namespace modMsgBox
