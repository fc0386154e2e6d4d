#pragma once
// Paths below the simulator folder. Installs copied from Windows mix the case of
// names ("Aircraft.cfg", "MODEL.CFG", "Texture"), and files name other files
// with "\" separators, so names are matched without regard to case and "\" is
// read as a folder separator. Names that come from files are kept inside their
// base folder: an absolute name or one climbing out with ".." is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PathResolve {

// A relative path from a name read from a file (Windows-1252 text, as such
// files hold; each part becomes the file system's spelling of that name, as
// PathFromWindows1252 gives it): "\" and "/" separate folders.
// Nothing when the name is absolute (leading separator, drive letter, root) or
// would leave its base folder through "..". An empty name gives an empty path.
std::optional<std::filesystem::path> InsideRelative(std::string_view name);

// The existing entry below base whose names match the parts of relative without
// regard to case; an exact spelling wins, else the first caseless match in
// caseless order. Nothing when some part does not exist. base itself is taken
// as it is spelled.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& base,
                                                const std::filesystem::path& relative);

// A name read from a file (or typed for one), resolved below base: the existing entry when there
// is one, else base joined with the name as written (for a file still to be
// made). Nothing when the name would leave base.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base, std::string_view name);

// The same, but only an existing entry counts.
std::optional<std::filesystem::path> FindInside(const std::filesystem::path& base, std::string_view name);

// The entries of a folder (files and folders alike, without "." and ".."),
// sorted by caseless name so that results do not depend on the file system's
// order. Empty when the folder cannot be listed.
std::vector<std::filesystem::path> ListFolderSorted(const std::filesystem::path& folder);

// A file the program names itself (from a plan's suffix or a fixed name:
// "Aircraft<S>.txt", "Airports.txt", "Shuffle.log") as it lies in its folder:
// the path itself when it exists, else the file of that name in any case (sets
// copied from Windows mix cases), else the path unchanged (a file still to be
// made). Every such name is resolved here, so a set the program opened is the
// set every later command finds.
std::filesystem::path FileAsItLies(const std::filesystem::path& path);

// A path text as the platform spells it: "\" becomes "/" where "/" is the only
// separator, and the text is left alone on Windows.
std::filesystem::path PlatformPath(std::string_view text);

}  // namespace PathResolve
