#pragma once
// The calls by which a save replaces its files and puts them back: a new name
// beside a target, renames, hard links and removals, each through the fault
// seam (FileFaults). Used by the atomic writer and the multi-file save only.

#include <filesystem>
#include <system_error>

namespace SaveCalls {

// "<target>.<random>.<ending>": a new name beside the target.
std::filesystem::path SiblingName(const std::filesystem::path& target, const char* ending);
// The name of a new temp file beside the target.
std::filesystem::path TempNameFor(const std::filesystem::path& target);

// std::filesystem's rename, create_hard_link and remove, failing where a rule
// of the fault seam says so.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
void LinkFile(const std::filesystem::path& existing, const std::filesystem::path& link, std::error_code& ec);
void RemoveFile(const std::filesystem::path& path, std::error_code& ec);

}  // namespace SaveCalls
