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

// What a look-up wants to find at the end of its path. Links are followed; a
// link that leads nowhere is no entry.
enum class Entry {
    Any,     // whatever exists; of several caseless matches a regular file first
    File,    // a regular file
    Folder,  // a folder
};

// A character folded for caseless comparison by Unicode's simple case folding
// (one character to one character, every script).
char32_t FoldCharacter(char32_t c);

// True when two file names are the same without regard to case. Only what is a
// letter in the names' encoding is folded: every valid UTF-8 sequence of a name
// (the file names of Linux) is one character, folded by FoldCharacter, so that
// no byte of one character is folded into another; every other byte (a name copied from Windows in its code
// page, or mixed into a UTF-8 one) is a Windows-1252 byte and folds as such. A character
// never matches a stray byte, so "\xC3\x9C" (Ü in UTF-8) and "\xFC" (ü in
// Windows-1252) differ.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The existing entry below base whose names match the parts of relative without
// regard to case (SameNameNoCase); every part but the last is a folder, the last
// is of the kind wanted. Of the entries of a part that fit, the exact spelling
// wins, else the first caseless match in caseless order. Nothing when no entry
// fits. base itself is taken as it is spelled.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& base,
                                                const std::filesystem::path& relative, Entry wanted = Entry::Any);

// A name read from a file (or typed for one), resolved below base: the existing entry when there
// is one, else base joined with the name as written (for a file still to be
// made). Nothing when the name would leave base.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base, std::string_view name,
                                                   Entry wanted = Entry::Any);

// The same, but only an existing entry counts.
std::optional<std::filesystem::path> FindInside(const std::filesystem::path& base, std::string_view name,
                                                Entry wanted = Entry::Any);

// The entries of a folder (files and folders alike, without "." and ".."),
// sorted by caseless name so that results do not depend on the file system's
// order. Empty when the folder cannot be listed.
std::vector<std::filesystem::path> ListFolderSorted(const std::filesystem::path& folder);

// A file the program names itself (from a plan's suffix or a fixed name:
// "Aircraft<S>.txt", "Airports.txt", "Shuffle.log") as it lies in its folder:
// the path itself when it is a file, else the file of that name in any case
// (sets copied from Windows mix cases; a folder or a dead link of that name
// hides nothing), else the path unchanged (a file still to be made). Every such name is resolved here, so a set the program opened is the
// set every later command finds.
std::filesystem::path FileAsItLies(const std::filesystem::path& path);

// A path text as the platform spells it: "\" becomes "/" where "/" is the only
// separator, and the text is left alone on Windows.
std::filesystem::path PlatformPath(std::string_view text);

}  // namespace PathResolve
