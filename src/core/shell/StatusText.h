#pragma once
// A text of the main window's status bar: the program's words (Windows-1252)
// around at most one path. The bar is a window's text, not a message box: the
// path is shown whole, whatever letters it holds, and never passes through the
// Windows-1252 conversion.

#include <filesystem>
#include <string>

struct tStatusText {
    std::string Lead;
    std::filesystem::path Path;  // empty: the text names no path
    std::string Tail;
    bool operator==(const tStatusText&) const = default;
};
