#include "core/util/FileCopy.h"

#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

bool CopyInto(std::FILE* in, AtomicFileWriter& w, bool skipByteOrderMark, std::string* error) {
    // The system's own copy where it has one; else block by block.
    if (skipByteOrderMark || !w.CopyRestOf(in)) {
        constexpr size_t kBlock = size_t{1} << 18;
        std::unique_ptr<char[]> block(new char[kBlock]);
        bool first = true;
        for (;;) {
            size_t n = 0;
            if (!ReadFromFile(in, block.get(), kBlock, n)) {
                if (error) *error = std::strerror(errno);
                return false;
            }
            std::string_view data(block.get(), n);
            if (first && skipByteOrderMark) data = SkipByteOrderMark(data);
            first = false;
            w.Write(data);
            if (n < kBlock) break;
        }
    }
    return true;
}

bool CopyIntoNew(const fs::path& from, AtomicFileWriter& w, bool skipByteOrderMark, std::string* error) {
    const FileHandle in(OpenFile(from, "rb"));
    if (!in) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    w.TakeAttributesOf(from);
    if (!w.Open()) {
        if (error) *error = w.Error();
        return false;
    }
    return CopyInto(in.get(), w, skipByteOrderMark, error);
}

namespace {

// Copies a file through a temporary file, by the system's own copy or block by
// block, so that a copy of any size holds at most one block in memory; the
// copy takes the bits and group of its source.
// With `skipByteOrderMark` a leading UTF-8 byte-order mark is left out, as
// ReadTextFile leaves it out. A failure on either side leaves the target as it
// was.
bool CopyInBlocks(const fs::path& from, const fs::path& to, bool skipByteOrderMark, std::string* error) {
    AtomicFileWriter w(to);
    if (!CopyIntoNew(from, w, skipByteOrderMark, error)) return false;
    if (!w.Commit()) {
        if (error) *error = w.Error();
        return false;
    }
    return true;
}

}  // namespace

bool CopyTextFileAtomic(const fs::path& from, const fs::path& to, std::string* error) {
    return CopyInBlocks(from, to, true, error);
}

bool CopyFileAtomic(const fs::path& from, const fs::path& to, std::string* error) {
    return CopyInBlocks(from, to, false, error);
}

fs::path BackupPathOf(const fs::path& file) {
    fs::path b = file;
    b += ".klod.bak";
    return b;
}

bool WantsBackup(const fs::path& file) {
    return !FileExists(BackupPathOf(file)) && FileExists(file) && !IsMarkedReadOnly(file);
}

bool MakeBackupOnce(const fs::path& file, std::string* error) {
    if (!WantsBackup(file)) return true;
    return CopyFileAtomic(file, BackupPathOf(file), error);
}
