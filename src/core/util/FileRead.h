#pragma once
// Opening and reading files. Files are read whole into memory; every open and
// every read goes through here, so that the fault seam (FileFaults) and a
// signal's interruption reach them all.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Opens a file like std::fopen, honouring FileFaults: a denied open returns
// nullptr with errno set to EACCES, as the file system would. An open that a
// signal interrupted (EINTR) is made again. Every place that opens a file goes
// through here (or the helpers below and those of AtomicWrite and FileCopy).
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
