#pragma once
// File access shared by every reader and writer. Files are read whole into
// memory; user files are written to a temporary file in the same folder and
// renamed over the target, so a failure never leaves a half-written file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Opens a file like std::fopen, honouring FileFaults below: a denied open
// returns nullptr with errno set to EACCES, as the file system would. An open
// that a signal interrupted (EINTR) is made again. Every place that opens a
// file goes through here (or the helpers below).
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads up to `size` bytes from the file's position on, as std::fread does,
// and goes on where a signal interrupted a read (EINTR), so that a signal
// handler installed without SA_RESTART never cuts a file short. `got` is the
// number of bytes read: fewer than `size` only at the end of the file or after
// a read error, for which the result is false (errno set). Every read of a file
// goes through here.
bool ReadFromFile(std::FILE* file, char* buffer, size_t size, size_t& got);

// Reads a whole file. On failure returns false and, when given, an error text.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

// The UTF-8 byte-order mark that some editors put before the first line of a
// text file they save. It belongs to no field: text readers skip it. A save of
// a file the user edits (WriteTextFileAtomic) writes it back where the file it
// replaces has one, so the file differs only in what the user changed.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The text without a leading byte-order mark.
std::string_view SkipByteOrderMark(std::string_view text);
// Reads a whole text file (every text file the program reads: plan files,
// configuration files, aircraft.cfg and other profile files, action and project
// files) as ReadWholeFile does, without a leading byte-order mark.
bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

// True when the file begins with a byte-order mark; false when it does not or
// cannot be read.
bool HasByteOrderMark(const std::filesystem::path& path);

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

// Writes a whole file atomically (temp file + rename). False on any failure, in
// which case the old file is left as it was. Every save goes through here or
// AtomicFileWriter: a symbolic link is followed and the file it names is
// replaced (the link stays), the old file's permission bits and group are
// kept (a new file gets the bits any new file gets), a file marked read-only
// (IsMarkedReadOnly) is refused with the reason "it is marked read-only", and
// a target that exists but is not a regular file (a FIFO, a device, a folder)
// with "it is not a regular file" (through a link, "the file it links to,
// '<file>', is ..."): the caller names the file (FileNotWrittenMessage). The
// temp file is readable by its owner only until it has its final bits, so a
// private file's text is never open to others, not even for a moment. Where
// the user may not give the file the old one's group (not a member of it), it
// keeps the group any new file of the user gets.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);
// WriteFileAtomic for a text file the user may also edit by hand: a
// byte-order mark at the start of the file it replaces is written back before
// the text (which is given without one, as the readers return it).
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// The one form in which every save says why a file was not written: "File
// '<path>' could not be written: <why>." The file is named as the user gave it,
// once; `why` is the reason a save gives (the error of WriteFileAtomic and the
// other saves here, or MultiFileSave's Reason()), which names no file but the
// one a link leads to.
std::string FileNotWrittenMessage(const std::filesystem::path& file, std::string_view why);

// Streams a file that is committed atomically: nothing reaches the target path
// until Commit succeeds; a writer destroyed without Commit removes its temp file.
// The bytes are gathered in a buffer of the writer's own and handed to the
// system whole: a write or copy that a signal interrupts (EINTR), or that the
// system takes only in part, goes on with the bytes not yet taken.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temp file; false when the folder cannot be written or the
    // target is marked read-only.
    bool Open();
    bool IsOpen() const { return file_ != nullptr; }
    void Write(std::string_view data);
    // Appends `in` from its file position on (nothing read through the stream
    // yet) by the system's own file-to-file copy, which passes the bytes
    // through no buffer of the program. False, with nothing written, where the
    // system offers no such copy between the two files: the caller then writes
    // the bytes itself.
    bool CopyRestOf(std::FILE* in);
    // Writes the text followed by CR LF.
    void WriteLine(std::string_view line);
    // Flushes, closes and renames over the target; false on any failure so far.
    bool Commit();
    // Closes and removes the temp file without touching the target.
    void Abandon();
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }
    // The bits the file gets at Commit instead of the old file's.
    void SetFinalPermissions(std::filesystem::perms bits) { finalPerms_ = bits; }
    // The file gets the permission bits and group of `source` (links followed)
    // at Commit instead of the old file's: a copy takes its source's, a file
    // the program makes beside a user file (removed flights, logs) that file's.
    // It stays writable by its owner, also when `source` is marked read-only,
    // so that the next run can replace it. Bits given to SetFinalPermissions
    // still win.
    void TakeAttributesOf(std::filesystem::path source) { attributesOf_ = std::move(source); }

private:
    friend class MultiFileSave;
    // The two halves of Commit: Finish flushes and closes the temp file and
    // gives it its final bits and group (false on any failure so far, the temp
    // file then removed); Install renames it over the target.
    bool Finish();
    bool Install();
    // Hands the gathered bytes to the system (failed_ and error_ on failure).
    void Flush();
    void WriteOut(std::string_view data);

    std::filesystem::path target_;
    std::filesystem::path resolved_;  // the file the target names, links followed
    std::filesystem::path temp_;
    std::optional<std::filesystem::perms> finalPerms_;
    std::filesystem::path attributesOf_;  // empty: the old file's
    std::FILE* file_ = nullptr;
    std::string buffer_;  // bytes written but not yet handed to the system
    bool failed_ = false;
    std::string error_;
};

// A save that replaces several files as one: a plan set with its list of
// removed flights, an export with its list, a project's outputs, a
// timetable's files, one aircraft's files. Either every file of the set is
// replaced or none is.
//
// Each file is given in turn: its whole text (Add, AddText), a copy of another
// file (AddCopy, AddTextCopy), or a stream the caller writes before Commit
// (Stream). It is checked as it is given, and a file marked read-only, a
// target that is neither a regular file nor missing, a folder where no temp
// file can be made, or a file given twice refuses the save. Its temp file is
// then written beside it under the rules of WriteFileAtomic (links followed,
// the old file's bits and group kept, owner-only until then; a copy takes its
// source's as CopyFileAtomic does). A file not there yet is identified by its
// folder and name, so that it is refused when given twice under two spellings
// of its folder. Commit finishes every temp file (a full disk shows here),
// then writes the ".klod.bak" backups asked for with BackUpOnce to temp files
// of their own, and only when all of that succeeded renames the temp files
// over their targets, the backups first, then the files in the order given.
// While the set is renamed each old file keeps a second name (a hard link, or
// where the file system has none, the old file itself moved aside), so that
// a rename failing part way gives the files already replaced their old text
// back and removes the files and backups the save made.
//
// After a refusal Ok() is false, every temp file is removed at once (before
// the caller shows the message), files given later are ignored (a stream
// given later is not open, so what is written to it goes nowhere), Commit
// returns false and no file of the set has changed. Error() is then the
// message "File '<path>' could not be written: <why>." naming the file as it
// was given; FailedFile() and Reason() are its parts (e.g. "it is marked
// read-only"). Only where a rename failed part way and a file then could not
// get its old text back does the message go on, a line for each such file:
// "File '<path>' was left replaced; its old text is in '<kept>'." (or "was
// left missing", for a file moved aside), or "File '<path>' was made by this
// save and could not be removed."; a kept old text is never deleted. A save
// destroyed without Commit removes its temp files and changes nothing.
//
//     MultiFileSave save;
//     save.Add(planPath, planText);
//     AtomicFileWriter& list = save.Stream(removedPath);
//     list.TakeAttributesOf(planPath);
//     list.Write(removedText);
//     if (!save.Commit()) ShowTheMessage(save.Message("No file of the plan set was changed."));
class MultiFileSave {
public:
    MultiFileSave();
    ~MultiFileSave();
    MultiFileSave(const MultiFileSave&) = delete;
    MultiFileSave& operator=(const MultiFileSave&) = delete;

    // The file gets `data` (as WriteFileAtomic writes it). Ok() after it.
    bool Add(const std::filesystem::path& target, std::string_view data);
    // The file gets `text`, after the byte-order mark of the file it replaces
    // if that has one (as WriteTextFileAtomic writes it). Ok() after it.
    bool AddText(const std::filesystem::path& target, std::string_view text);
    // The file becomes a copy of `from` (as CopyFileAtomic / CopyTextFileAtomic
    // copy it); an unreadable source refuses the save, naming the target.
    bool AddCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    bool AddTextCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    // A file the caller streams: the writer is open when the file was
    // accepted. Its bits and group may be set on it before Commit. The
    // reference stays valid as long as the save.
    AtomicFileWriter& Stream(const std::filesystem::path& target);
    // Makes "<file>.klod.bak" as MakeBackupOnce would, written once every temp
    // file is written and renamed with them; a backup that cannot be written
    // refuses the save, and a refused save leaves none.
    void BackUpOnce(const std::filesystem::path& file);

    // False once a file was refused.
    bool Ok() const { return ok_; }
    // Replaces every file given, or none. True when all were replaced.
    bool Commit();
    // Removes every temp file; no file changes. A caller that stops before
    // Commit calls it before it shows why.
    void Abandon();

    const std::string& Error() const { return error_; }
    const std::filesystem::path& FailedFile() const { return failed_; }
    const std::string& Reason() const { return reason_; }
    // True after a refusal that left every file of the set as it was: false
    // only where a file could not get its old text back (Error() lists it).
    bool LeftUnchanged() const { return !ok_ && unchanged_; }
    // What a caller shows for a refusal: Error(), and after it, where the set
    // was left unchanged, `unchanged` (the caller's words for "no file of this
    // set was changed") as a paragraph of its own. So a user never reads the
    // one file named as the only one not saved.
    std::string Message(std::string_view unchanged) const;

private:
    // A new writer for the target, opened when the file is accepted; nullptr
    // after a refusal (this one or an earlier).
    AtomicFileWriter* Accept(const std::filesystem::path& target);
    bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool skipByteOrderMark);
    void Refuse(const std::filesystem::path& target, std::string reason);

    // The second name of a file's old text while the set is renamed.
    struct Kept {
        bool existed = false;
        bool aside = false;         // the old file itself, moved aside (no hard link)
        std::filesystem::path old;  // empty: nothing kept
    };
    // Renames the finished temp files over their targets in order; on a
    // failure, refuses the save and puts back what was replaced.
    bool Replace(const std::vector<AtomicFileWriter*>& order);
    // Gives each file up to and including `failed` its old text back (or
    // removes it where it is new) and adds to the message every file that
    // could not be put back.
    void PutBack(const std::vector<AtomicFileWriter*>& order, const std::vector<Kept>& kept, size_t failed);

    // Every writer handed out, including those of files given after a refusal
    // (never opened); identities_ holds the file of each accepted one.
    std::vector<std::unique_ptr<AtomicFileWriter>> writers_;
    std::vector<std::string> identities_;
    std::vector<std::filesystem::path> backups_;
    std::filesystem::path failed_;
    std::string reason_;
    std::string error_;
    bool ok_ = true;
    bool committed_ = false;
    bool unchanged_ = true;  // no file was left other than it was
};

// The file a save of `target` replaces: symbolic links followed (also to a file
// that does not exist yet). False, with a reason, when that is neither a
// regular file nor missing.
bool ResolveSaveTarget(const std::filesystem::path& target, std::filesystem::path& resolved,
                       std::string* error = nullptr);

// Copies a file; false on failure (the target is then not left half-written).
// The copy takes the permission bits and group of its source, and stays
// writable by its owner (a copy of a read-only file can be replaced or
// patched later). The bytes go through at
// most one block of the program's memory, whatever the size of the file.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// Copies a text file as ReadTextFile reads it: without a leading byte-order mark.
// The copy takes the permission bits and group of its source, as CopyFileAtomic's.
bool CopyTextFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string* error = nullptr);

// Makes "<file>.klod.bak" beside a file when none exists yet; an existing backup
// is never overwritten. True when the backup exists afterwards (or the file
// itself does not exist, so there is nothing to back up). The backup takes the
// file's permission bits and group: a private file's backup is as private. A
// file marked read-only gets no backup (true, nothing made): the save that
// follows refuses it and reports it by its own name, and nothing else changes.
bool MakeBackupOnce(const std::filesystem::path& file, std::string* error = nullptr);
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

// Removes a file the program would otherwise write (a list that became empty,
// a cache to be rebuilt) as a save would treat it: a symbolic link is followed
// and the file it names is removed (the link stays); a missing file is no
// error; a target that is not a regular file, or a file marked read-only, is
// left alone and refused.
bool RemoveFileThroughLinks(const std::filesystem::path& path, std::string* error = nullptr);

// A path held as text, and back: the text is the file system's own spelling of
// the path (UTF-8 on Linux), never Windows-1252, so that any folder name the
// user picks ("Flugpläne", "Рейсы") still names its folder. Paths from the
// dialogs, the settings and the command line are such texts.
std::filesystem::path PathFromText(std::string_view text);
std::string TextFromPath(const std::filesystem::path& path);

// The Windows-1252 spelling of a path, for a file format that stores paths in
// that encoding; false when the path holds a character the encoding has not.
bool Windows1252FromPath(const std::filesystem::path& path, std::string& out);
// A path stored in Windows-1252 by such a format.
std::filesystem::path PathFromWindows1252(std::string_view text);
// A path as a message (a Windows-1252 text) shows it: "?" for a character the
// encoding has not.
std::string MessagePath(const std::filesystem::path& path);
std::string MessagePathText(std::string_view path);

// A seam for tests: makes chosen opens fail with EACCES, so the paths taken
// when a file or folder refuses access can be exercised where permissions are
// not enforced (a run as root). A denied open leaves the file as real
// permissions would: it still exists, is listed and can be renamed or removed.
// Apart from opens, only the renames, hard links and removals by which a save
// replaces its files (and puts them back) can be made to fail, as they do part
// way on a failing drive or share, or where the file system has no hard links
// (FAT, some network shares); the writes into a save's temp file can fail as
// on a full disk; and the opens, reads, writes and copies of the helpers here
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

// The calls by which the helpers here reach a file: opens, reads (of a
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
