#pragma once
// Copies of files and the ".klod.bak" backups, each written as a save writes
// (AtomicWrite.h): a failure leaves the target as it was.

#include <cstdio>
#include <filesystem>
#include <string>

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

class AtomicFileWriter;

// The pieces of a copy that MultiFileSave uses with writers of its own.
// CopyInto writes the rest of `in` into the open writer; false (with the
// reason) when `in` could not be read. CopyIntoNew opens `w` with the bits and
// group of `from` and writes all of `from` into its temp file; false with the
// reason when either side fails (the writer then removes its temp file when it
// goes). With `skipByteOrderMark` a leading UTF-8 byte-order mark is left out,
// as ReadTextFile leaves it out.
bool CopyInto(std::FILE* in, AtomicFileWriter& w, bool skipByteOrderMark, std::string* error);
bool CopyIntoNew(const std::filesystem::path& from, AtomicFileWriter& w, bool skipByteOrderMark, std::string* error);
// True when MakeBackupOnce would copy the file: it has no backup yet, exists
// and is not marked read-only (the save that follows refuses a read-only file;
// no copy is left of a save that changes nothing).
bool WantsBackup(const std::filesystem::path& file);
