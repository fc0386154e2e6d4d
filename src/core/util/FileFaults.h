#pragma once

#include <cstdint>
#include <filesystem>

// A seam for tests of the file helpers (FileRead, AtomicWrite, FileCopy,
// MultiFileSave): makes chosen opens fail with EACCES, so the paths taken
// when a file or folder refuses access can be exercised where permissions are
// not enforced (a run as root). A denied open leaves the file as real
// permissions would: it still exists, is listed and can be renamed or removed.
// Apart from opens, only the renames, hard links and removals by which a save
// replaces its files (and puts them back) can be made to fail, as they do part
// way on a failing drive or share, or where the file system has no hard links
// (FAT, some network shares); the writes into a save's temp file can fail as
// on a full disk; and the opens, reads, writes and copies of those helpers
// can be made to report EINTR, as a signal makes them, at any point of a
// file. While no rule is active a check is one atomic load.
namespace FileFaults {

enum class Operation : int;  // what a rule refuses

// Removes its rule when destroyed.
class Guard {
public:
    Guard() = default;
    ~Guard();
    Guard(Guard&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Guard& operator=(Guard&& other) noexcept;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // How many operations the rule has still to refuse or interrupt (0 once
    // it did all it was made for; -1 for a rule that refuses every one).
    int Pending() const;

private:
    friend Guard AddRule(const std::filesystem::path&, bool, Operation, int, int);
    explicit Guard(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

// Opening any file inside the folder (at any depth) for writing fails: no new
// file can be made there and no file there can be changed in place.
[[nodiscard]] Guard DenyWritesUnder(const std::filesystem::path& folder);
// Opening this one file for writing (or update) fails; it stays readable.
[[nodiscard]] Guard DenyWritesOf(const std::filesystem::path& file);
// Opening this one file for reading (or update) fails.
[[nodiscard]] Guard DenyReadsOf(const std::filesystem::path& file);

// Of the renames a save makes onto this file (its replacement, the putting
// back of its old text), the first `pass` go through, the next `refuse` fail
// (EACCES) and any after them go through again.
[[nodiscard]] Guard DenyRenamesOnto(const std::filesystem::path& file, int pass = 0, int refuse = 1);
// No hard link can be made inside the folder (at any depth), as on a FAT drive.
[[nodiscard]] Guard DenyLinksUnder(const std::filesystem::path& folder);
// A save cannot remove this file (EACCES).
[[nodiscard]] Guard DenyRemovalOf(const std::filesystem::path& file);
// The disk is full for a save of this file (as the save resolves it, links
// followed): every write and system copy into the temp file that is to
// replace it fails with ENOSPC and takes no byte. A backup is a file of its
// own: give "<file>.klod.bak" to fill the disk for it.
[[nodiscard]] Guard FillDiskFor(const std::filesystem::path& file);

// The calls by which the file helpers reach a file: opens, reads (of a
// stream), writes (of a writer's bytes) and the system's file-to-file copies.
enum class Call : int { Open, Read, Write, Copy };
// Of the calls of that kind, by any thread and on any file, the first `pass`
// go through, the next `interrupt` report EINTR as a call does that a signal
// handler installed without SA_RESTART interrupted, and any after them go
// through again. An interrupted read hands over the first half of the bytes
// asked for before it reports EINTR, as a buffered read does that had read a
// part when the signal came; an interrupted open, write or copy moves nothing.
[[nodiscard]] Guard InterruptCalls(Call call, int pass = 0, int interrupt = 1);

// True when an open of the path in the std::fopen mode is refused by a rule.
bool Denies(const std::filesystem::path& path, const char* mode);
// True when a rename onto `to`, a hard link named `link`, or the removal of
// `path` is refused by a rule (a rule that counts its operations counts this
// one).
bool DeniesRename(const std::filesystem::path& to);
bool DeniesLink(const std::filesystem::path& link);
bool DeniesRemoval(const std::filesystem::path& path);
// True when a rule fills the disk for writes into the temp file of a save of
// `file` (the file the save replaces, links followed).
bool FillsDisk(const std::filesystem::path& file);
// True when a rule interrupts this call (and counts it).
bool Interrupts(Call call);

}  // namespace FileFaults
