#pragma once
// The ways a target can refuse a save, for the tables that check that a save
// of several files changes none of them when any one refuses, and a snapshot
// of a folder to compare before and after.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace SaveRefusals {

enum class Kind { MarkedReadOnly, Fifo, Folder };

struct Refusal {
    Kind kind;
    const char* name;    // for SCOPED_TRACE
    const char* reason;  // the part of the message that says why
};

// Every way, those the system can make (no FIFO on Windows).
const std::vector<Refusal>& All();

// Makes the file refuse a save that way: marked read-only (its text stays),
// or replaced by a FIFO or a folder holding one file.
void Apply(const std::filesystem::path& file, Kind kind);

// Every entry under the folder by its relative path: a regular file's bytes,
// its permission bits after them; anything else by its kind. Equal before and
// after a refused save exactly when the save changed nothing (no temp file
// left, no backup made, no bit changed).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

}  // namespace SaveRefusals
