#pragma once
// Writing a user file safely: it is written to a temporary file in the same
// folder and renamed over the target, so a failure never leaves a
// half-written file.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The file a save of `target` replaces: symbolic links followed (also to a file
// that does not exist yet). False, with a reason, when that is neither a
// regular file nor missing.
bool ResolveSaveTarget(const std::filesystem::path& target, std::filesystem::path& resolved,
                       std::string* error = nullptr);

// Removes a file the program would otherwise write (a list that became empty,
// a cache to be rebuilt) as a save would treat it: a symbolic link is followed
// and the file it names is removed (the link stays); a missing file is no
// error; a target that is not a regular file, or a file marked read-only, is
// left alone and refused.
bool RemoveFileThroughLinks(const std::filesystem::path& path, std::string* error = nullptr);
