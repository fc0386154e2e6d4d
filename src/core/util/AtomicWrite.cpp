#include "core/util/AtomicWrite.h"

#include "core/util/FileFaults.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "core/util/SaveCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

using SaveCalls::RenameFile;
using SaveCalls::TempNameFor;

namespace {

// Creates a new file that only its owner can read or write, for the text of a
// save before it has its final bits. Honours FileFaults as OpenFile does.
std::FILE* CreateOwnerOnlyFile(const fs::path& path) {
#ifndef _WIN32
    if (FileFaults::Denies(path, "wb")) {
        errno = EACCES;
        return nullptr;
    }
    int fd = -1;
    do {
        if (FileFaults::Interrupts(FileFaults::Call::Open)) {
            errno = EINTR;
            continue;
        }
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = err;
    }
    return f;
#else
    // Windows gives a new file the folder's inherited access list; there are no
    // bits to narrow.
    return OpenFile(path, "wb");
#endif
}

// The bits a file made by the program gets when there is no old file whose
// bits it keeps: what any program's new file gets (0666 less the umask).
fs::perms NewFilePermissions() {
#ifndef _WIN32
    static const mode_t mask = [] {
        // Read without changing it where the system tells it; umask() itself can
        // only be read by setting it, which would briefly affect other threads.
        std::string status;
        if (ReadWholeFile("/proc/self/status", status)) {
            const size_t at = status.find("\nUmask:");
            if (at != std::string::npos) {
                size_t i = at + 8;
                while (i < status.size() && (status[i] == ' ' || status[i] == '\t')) ++i;
                mode_t m = 0;
                bool digits = false;
                for (; i < status.size() && status[i] >= '0' && status[i] <= '7'; ++i, digits = true)
                    m = static_cast<mode_t>(m * 8 + static_cast<mode_t>(status[i] - '0'));
                if (digits) return m;
            }
        }
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return static_cast<fs::perms>(0666 & ~mask);
#else
    return fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
           fs::perms::others_read | fs::perms::others_write;
#endif
}

// "'<path>'" as a message shows it, built by appending (GCC 12 warns falsely
// on "'" + text + "'").
std::string QuotedName(const fs::path& p) {
    std::string text(1, '\'');
    text.append(MessagePath(p));
    text.push_back('\'');
    return text;
}

// The subject of a reason why a save refuses `given`: "it", which the message
// around the reason names; or, where `given` is a link, the file it leads to,
// by its own name, since that is the file to look at.
std::string RefusedFile(const fs::path& given, const fs::path& resolved) {
    if (given.lexically_normal() == resolved.lexically_normal()) return "it";
    return "the file it links to, " + QuotedName(resolved) + ",";
}

}  // namespace

std::string FileNotWrittenMessage(const fs::path& file, std::string_view why) {
    std::string text = "File ";
    text.append(QuotedName(file)).append(" could not be written: ").append(why).append(".");
    return text;
}

bool ResolveSaveTarget(const fs::path& target, fs::path& resolved, std::string* error) {
    // Follow the chain of links by hand, so that a link to a file that does not
    // exist yet still names the file to create (canonical() would fail on it).
    fs::path p = target;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        const fs::file_status link = fs::symlink_status(p, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            if (error) *error = ec.message();
            return false;
        }
        if (!fs::is_symlink(link)) break;
        if (hops == 40) {
            if (error) *error = "too many levels of symbolic links";
            return false;
        }
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            if (error) *error = ec.message();
            return false;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        if (error) *error = RefusedFile(target, p).append(" is not a regular file");
        return false;
    }
    resolved = p;
    return true;
}

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open() {
    Abandon();
    failed_ = false;
    error_.clear();
    if (!ResolveSaveTarget(target_, resolved_, &error_)) {
        failed_ = true;
        return false;
    }
    if (IsMarkedReadOnly(resolved_)) {
        failed_ = true;
        error_ = RefusedFile(target_, resolved_).append(" is marked read-only");
        return false;
    }
    temp_ = TempNameFor(resolved_);
    file_ = CreateOwnerOnlyFile(temp_);
    if (!file_) {
        failed_ = true;
        error_ = std::strerror(errno);
        temp_.clear();
        return false;
    }
    return true;
}

namespace {

// The bytes a writer gathers before it hands them to the system.
constexpr size_t kWriteBuffer = size_t{1} << 16;

#ifndef _WIN32
// One write(2) into the temp file of a save of `target`, through the test seam.
ssize_t WriteOnce(int fd, const char* data, size_t size, const fs::path& target) {
    if (FileFaults::Interrupts(FileFaults::Call::Write)) {
        errno = EINTR;
        return -1;
    }
    if (FileFaults::FillsDisk(target)) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}
#endif

// Writes all of `data` at the file's position; false (errno set) on failure.
// The bytes go to the descriptor, past the stream's buffer: a write that a
// signal interrupted before it took any byte (EINTR) is made again, and one
// that took only a part is followed by a write of the rest, so every byte is
// written exactly once. Through std::fwrite that could not be told: glibc's
// stdio does not retry EINTR, and a failed write of its buffer empties the
// buffer, so the bytes that had not reached the file are gone while a second
// fwrite after clearerr would go on as if they had.
bool WriteToFile(std::FILE* file, std::string_view data, const fs::path& target) {
#ifndef _WIN32
    const int fd = ::fileno(file);
    while (!data.empty()) {
        const ssize_t n = WriteOnce(fd, data.data(), data.size(), target);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing and reports nothing would repeat
            // forever; no file does it, and one that did has failed.
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
#else
    // The C runtime of Windows has no signals that interrupt a write.
    if (FileFaults::FillsDisk(target)) {
        errno = ENOSPC;
        return false;
    }
    return std::fwrite(data.data(), 1, data.size(), file) == data.size();
#endif
}

#ifdef __linux__
// One copy_file_range(2) into the temp file of a save of `target`, through
// the test seam.
ssize_t CopyOnce(int from, int to, const fs::path& target) {
    if (FileFaults::Interrupts(FileFaults::Call::Copy)) {
        errno = EINTR;
        return -1;
    }
    if (FileFaults::FillsDisk(target)) {
        errno = ENOSPC;
        return -1;
    }
    return ::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0);
}
#endif

}  // namespace

void AtomicFileWriter::Write(std::string_view data) {
    if (!file_ || failed_ || data.empty()) return;
    if (buffer_.size() + data.size() <= kWriteBuffer) {
        if (buffer_.capacity() < kWriteBuffer) buffer_.reserve(kWriteBuffer);
        buffer_.append(data);
        return;
    }
    Flush();
    if (data.size() < kWriteBuffer)
        buffer_.append(data);
    else
        WriteOut(data);
}

void AtomicFileWriter::Flush() {
    if (buffer_.empty()) return;
    WriteOut(buffer_);
    buffer_.clear();
}

void AtomicFileWriter::WriteOut(std::string_view data) {
    if (failed_ || data.empty()) return;
    if (!WriteToFile(file_, data, resolved_)) {
        failed_ = true;
        error_ = std::strerror(errno);
    }
}

bool AtomicFileWriter::CopyRestOf(std::FILE* in) {
#ifdef __linux__
    if (!file_ || failed_) return false;
    // The bytes written so far go first.
    Flush();
    if (failed_) return true;
    const int from = ::fileno(in), to = ::fileno(file_);
    bool copied = false;
    for (;;) {
        const ssize_t n = CopyOnce(from, to, resolved_);
        if (n > 0) {
            copied = true;
            continue;
        }
        if (n == 0) return true;
        // A signal came before this call copied anything: both offsets are
        // where it began, and the copy goes on from there.
        if (errno == EINTR) continue;
        // Nothing copied yet: a pair of files the system cannot copy between.
        if (!copied && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) return false;
        failed_ = true;
        error_ = std::strerror(errno);
        return true;
    }
#else
    (void)in;
    return false;
#endif
}

void AtomicFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

bool AtomicFileWriter::Commit() { return Finish() && Install(); }

bool AtomicFileWriter::Finish() {
    if (!file_) {
        if (error_.empty()) error_ = "the file was not opened";
        return false;
    }
    // The file whose bits and group the new one takes: the one named for it,
    // else the one it replaces.
    const fs::path& model = attributesOf_.empty() ? resolved_ : attributesOf_;
    Flush();
#ifndef _WIN32
    struct stat modelStat {};
    const bool haveModel = ::stat(model.c_str(), &modelStat) == 0 && S_ISREG(modelStat.st_mode);
    // The group before the bits: a change of group may clear the set-group-ID
    // bit, which the bits below put back. A user who is not a member of the
    // group may not give it (EPERM); the file then keeps the user's own group,
    // as any new file of the user would.
    if (haveModel && !failed_) {
        struct stat tempStat {};
        const int fd = ::fileno(file_);
        if (::fstat(fd, &tempStat) == 0 && tempStat.st_gid != modelStat.st_gid) {
            [[maybe_unused]] const int changed = ::fchown(fd, static_cast<uid_t>(-1), modelStat.st_gid);
        }
    }
#endif
    // Every byte has gone to the system above (on Windows the stream may
    // still hold the last ones). A close is never made twice: Linux releases the
    // descriptor even when close reports an error (EINTR included), and a
    // second close could end a descriptor another thread has just opened. Its
    // error still fails the save, since a network file system reports there
    // the bytes it could not store.
    if (std::fflush(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = std::strerror(errno);
    }
    if (std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = std::strerror(errno);
    }
    file_ = nullptr;
    if (failed_) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
        return false;
    }
    std::error_code ec;
    // The new file takes the old one's permission bits (a private one stays
    // private, a shared one shared); a file new to the folder gets the bits of
    // any new file. A file system that keeps no bits (a FAT drive) refuses the
    // change, which leaves nothing to keep.
    fs::perms bits = NewFilePermissions();
    const fs::file_status old = fs::status(model, ec);
    if (finalPerms_) {
        bits = *finalPerms_;
    } else if (!ec && fs::is_regular_file(old)) {
        bits = old.permissions();
        // A file made from another (a copy, a log or a list beside a plan)
        // takes that file's bits, so a private one stays private, but is the
        // program's own: writable by its owner, so the next run can replace it.
        if (!attributesOf_.empty()) bits |= fs::perms::owner_write;
    }
    ec.clear();
    fs::permissions(temp_, bits & fs::perms::mask, fs::perm_options::replace, ec);
    return true;
}

bool AtomicFileWriter::Install() {
    if (temp_.empty()) {
        if (error_.empty()) error_ = "the file was not written";
        return false;
    }
    std::error_code ec;
    RenameFile(temp_, resolved_, ec);
    if (ec) {
        error_ = ec.message();
        fs::remove(temp_, ec);
        temp_.clear();
        return false;
    }
    temp_.clear();
    return true;
}

void AtomicFileWriter::Abandon() {
    buffer_.clear();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}

namespace {

// Writes `data` to `path` through a temporary file; the file takes the bits
// and group of `attributesOf` when given, else those of the file it replaces.
bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error,
                 const fs::path& attributesOf = {}) {
    AtomicFileWriter w(path);
    if (!attributesOf.empty()) w.TakeAttributesOf(attributesOf);
    if (!w.Open()) {
        if (error) *error = w.Error();
        return false;
    }
    w.Write(data);
    if (!w.Commit()) {
        if (error) *error = w.Error();
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    return WriteAtomic(path, data, error);
}

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error) {
    if (!HasByteOrderMark(path)) return WriteAtomic(path, text, error);
    std::string marked;
    marked.reserve(kUtf8ByteOrderMark.size() + text.size());
    marked.append(kUtf8ByteOrderMark).append(text);
    return WriteAtomic(path, marked, error);
}

bool RemoveFileThroughLinks(const fs::path& path, std::string* error) {
    fs::path resolved;
    if (!ResolveSaveTarget(path, resolved, error)) return false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(resolved, ec))) return true;
    if (IsMarkedReadOnly(resolved)) {
        if (error) *error = RefusedFile(path, resolved).append(" is marked read-only");
        return false;
    }
    if (!fs::remove(resolved, ec) && ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}
