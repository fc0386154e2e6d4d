#pragma once
// The permission bits and group of files, for the tests of what a save keeps.

#include <filesystem>
#include <optional>

namespace FileAttributes {

// The permission bits of a file (links followed), without the type.
std::filesystem::perms BitsOf(const std::filesystem::path& path);
// Sets the permission bits of a file exactly.
void SetBits(const std::filesystem::path& path, std::filesystem::perms bits);

#ifndef _WIN32
// The group of a file (links followed).
unsigned GroupOf(const std::filesystem::path& path);
// Gives a file (links followed) a group; false when the system refuses.
bool SetGroup(const std::filesystem::path& path, unsigned group);
// A group other than the one new files of the process get, that the process
// may give its files: any group when it runs as root, else one of the user's
// supplementary groups. Nothing when there is none (the test then skips).
std::optional<unsigned> OtherGroup();
#endif

}  // namespace FileAttributes
