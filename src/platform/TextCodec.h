#pragma once
// The one place where the program's texts (Windows-1252 bytes) and its paths
// meet QString. A text is Windows-1252; a path is not: it travels as Unicode
// (UTF-16 in Qt, the file system's own encoding in std::filesystem), so any
// folder name works.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/shell/StatusText.h"
#include "core/shell/UserInterface.h"

QString ToQString(std::string_view text);
// Characters outside Windows-1252 become "?". Every conversion of a text to
// Windows-1252 composes it first (NFC), so that a letter typed or pasted as a
// base letter and a combining accent is the letter the encoding holds.
std::string FromQString(const QString& text);
// The same, but false when the text holds a character outside Windows-1252
// (for a text that must not change on its way, such as a file name).
bool Windows1252FromQString(const QString& text, std::string& out);
// A typed text on its way into a Windows-1252 file: its bytes, or nothing after
// the one refusal message (TextNotStorableMessage: what was typed, the file),
// shown over owner. Every box whose text is written to such a file takes its
// text through here, so no letter is ever written as "?".
std::optional<std::string> StorableText(const QString& text, std::string_view what, std::string_view file,
                                        WindowRef owner);

// Paths: never through the Windows-1252 conversion above.
std::filesystem::path PathFromQString(const QString& path);
QString QStringFromPath(const std::filesystem::path& path);
// The same for a path held as text (TextFromPath / PathFromText of core).
std::string PathTextFromQString(const QString& path);
QString QStringFromPathText(std::string_view path);

// A status bar text: its words converted as texts, its path whole as a path.
QString StatusQString(const tStatusText& text);
