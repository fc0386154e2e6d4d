#pragma once
// Shared plumbing of the configuration-file loaders: where the files lie, how
// their lines are split and how a loader reports a fault.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Text.h"

namespace modConfig {

// The path of a configuration file in the program folder.
std::filesystem::path ConfigFilePath(std::string_view fileName);

// Splits a configuration file into lines at CR LF, and also at a lone LF (the
// line end of files edited on Linux). A lone CR stays inside its line. A final
// line without a line end counts; an empty text gives no lines. Byte-order
// marks at a line's start (files joined end to end) are no part of the line.
std::vector<std::string_view> SplitConfigLines(std::string_view text);
template <TemporaryOwnedText T>
std::vector<std::string_view> SplitConfigLines(T&&) = delete;

// The same lines, each with the line end that followed it ("\r\n", "\n", or
// empty for a last line without one), so that a rewrite can give back the
// lines it leaves alone byte for byte.
struct ConfigLine {
    std::string_view Text;
    std::string_view End;
};
std::vector<ConfigLine> SplitConfigLinesWithEnds(std::string_view text);
template <TemporaryOwnedText T>
std::vector<ConfigLine> SplitConfigLinesWithEnds(T&&) = delete;

enum class ConfigRead { Ok, Missing, Unreadable };

// Reads a configuration file whole from the program folder. On Unreadable the
// reason is left in `error`; no message is shown.
ConfigRead ReadConfigFile(std::string_view fileName, std::string& text, std::string& error);

// "File '<name>' not found." with an optional hint, critical icon.
void ShowFileNotFound(std::string_view fileName, std::string_view hint = {});
// "File '<name>' could not be read." and the reason, with the given icon.
void ShowFileUnreadable(std::string_view fileName, const std::string& error, int32_t icon);
// "Error in file '<name>' in line:", CR LF and the line as read, critical icon.
void ShowLineError(std::string_view fileName, std::string_view line);

}  // namespace modConfig
