#pragma once
// Paths as texts: the file system's own spelling for paths held as text, the
// Windows-1252 spelling of paths stored in files of that encoding, and the
// spelling of a path in a message.

#include <filesystem>
#include <string>
#include <string_view>

// A path held as text, and back: the text is the file system's own spelling of
// the path (UTF-8 on Linux), never Windows-1252, so that any folder name the
// user picks ("Flugpläne", "Рейсы") still names its folder. Paths from the
// dialogs, the settings and the command line are such texts.
std::filesystem::path PathFromText(std::string_view text);
std::string TextFromPath(const std::filesystem::path& path);

// A path spelled in UTF-16 (as Windows and its registry hold names): every
// letter of every script kept; a lone surrogate, which no file system name
// can hold, becomes U+FFFD.
std::filesystem::path PathFromUtf16(std::u16string_view text);

// The Windows-1252 spelling of a path, for a file format that stores paths in
// that encoding; false when the path holds a character the encoding has not.
bool Windows1252FromPath(const std::filesystem::path& path, std::string& out);
// A path stored in Windows-1252 by such a format.
std::filesystem::path PathFromWindows1252(std::string_view text);
// A path as a message (a Windows-1252 text) shows it: "?" for a character the
// encoding has not.
std::string MessagePath(const std::filesystem::path& path);
std::string MessagePathText(std::string_view path);
