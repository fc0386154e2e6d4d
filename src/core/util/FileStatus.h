#pragma once
// What the file system says about a path: whether a file or folder is there,
// which file it names (two spellings of one file are one), and whether the
// file is marked read-only.

#include <filesystem>
#include <string>

// True when a regular file exists at the path.
bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

// A text that is equal for two paths exactly when they name the same file on
// disk, as the file system sees it: links followed, and two spellings that
// differ only in case are one file only where the file system ignores case.
// A path that names no existing file is keyed by its folder's identity and its
// name, so that two spellings of one folder (a link to it) give one file.
std::string FileIdentity(const std::filesystem::path& path);
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True when the file (links followed) is marked read-only for the user who
// saves: the class of the mode bits that applies to that user (owner, group or
// others) has no write bit. The superuser counts as the owner, so a file
// marked read-only stays so for a run as root too, which the kernel would let
// write anything. False for a missing file or one that is not a regular file.
bool IsMarkedReadOnly(const std::filesystem::path& path);
