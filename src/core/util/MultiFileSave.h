#pragma once
// A save of several files as one, with the putting back of a set that a
// rename failing part way left half replaced.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/AtomicWrite.h"

// A save that replaces several files as one: a plan set with its list of
// removed flights, an export with its list, a project's merged files, one
// aircraft's files. Either every file of the set is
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
