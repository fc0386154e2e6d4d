#pragma once
// The simulator's folder as a Wine install records it. On Linux the simulator
// runs under Wine, whose installer writes "EXE Path" into the prefix's registry
// file (system.reg) rather than into our settings; this reads that value and
// maps the Windows path it holds into the prefix's folders.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace WineRegistry {

// The Wine prefix: $WINEPREFIX, else ~/.wine; empty when neither is known.
std::filesystem::path PrefixFolder();

// A string value of a key in the text of a registry file ("[key] time" headers,
// "name"="value" lines), as the UTF-16 text the registry holds. Wine writes
// every unit above ASCII as "\x" and 1 to 4 hex digits (4 where a hex digit
// follows), so a letter outside ASCII (and each half of a surrogate pair) is
// such an escape; key names are escaped the same way. Key and value names
// (ASCII here) match without regard to case; nothing when the key or value is
// missing or not a string.
std::optional<std::u16string> ReadValue(std::string_view regText, std::string_view key, std::string_view name);

// A Windows path ("C:\Program Files\FS9\") as a path inside the prefix: the
// drive's link under dosdevices when there is one, else drive_c for C:; the
// folders below match without regard to case where they exist. Empty when the
// path names no drive the prefix knows.
std::filesystem::path UnixPath(const std::filesystem::path& prefix, std::u16string_view windowsPath);

// The simulator folder of a mode (1 FS2002, 2 FS2004) recorded in the prefix's
// system.reg (also below Wow6432Node, as in a 64-bit prefix); empty when none.
std::string SimulatorPath(int32_t fsVersion);

}  // namespace WineRegistry
