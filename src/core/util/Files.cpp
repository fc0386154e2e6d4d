#include "core/util/Files.h"

#include "core/util/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <cwctype>
#endif

namespace fs = std::filesystem;

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    if (FileFaults::Denies(path, mode)) {
        errno = EACCES;
        return nullptr;
    }
    for (;;) {
        std::FILE* f = nullptr;
        if (FileFaults::Interrupts(FileFaults::Call::Open)) {
            errno = EINTR;
        } else {
#ifdef _WIN32
            // Open by the wide name, so that names with letters outside the ANSI
            // code page can be opened too.
            std::wstring wideMode;
            for (const char* m = mode; *m; ++m)
                wideMode.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*m)));
            f = _wfopen(path.c_str(), wideMode.c_str());
#else
            f = std::fopen(path.c_str(), mode);
#endif
        }
        // An open that waits (a slow or network file system) may be
        // interrupted by a signal; it opened nothing and is made again.
        if (f || errno != EINTR) return f;
    }
}

namespace {

// One std::fread through the test seam: the bytes read; `error` is the errno
// of a read error, 0 when fewer bytes came because the file ended. The seam
// interrupts a read as a signal does that comes while it waits for its next
// bytes: those before it are read, then EINTR.
size_t ReadOnce(std::FILE* file, char* buffer, size_t size, int& error) {
    error = 0;
    const bool interrupt = FileFaults::Interrupts(FileFaults::Call::Read);
    const size_t asked = interrupt ? size / 2 : size;
    const size_t n = asked > 0 ? std::fread(buffer, 1, asked, file) : 0;
    if (n < asked && std::ferror(file))
        error = errno;
    else if (interrupt)
        error = EINTR;
    return n;
}

}  // namespace

bool ReadFromFile(std::FILE* file, char* buffer, size_t size, size_t& got) {
    got = 0;
    for (;;) {
        int error = 0;
        got += ReadOnce(file, buffer + got, size - got, error);
        if (got == size || error == 0) return true;
        if (error != EINTR) {
            errno = error;
            return false;
        }
        // A signal came before all was read. The stream has kept every byte
        // it read (those counted above, and any in its buffer) and set only
        // its error flag: cleared, the read goes on where it stopped.
        std::clearerr(file);
    }
}

bool ReadWholeFile(const fs::path& path, std::string& out, std::string* error) {
    out.clear();
    std::FILE* f = OpenFile(path, "rb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0) out.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        size_t n = 0;
        ok = ReadFromFile(f, buf, sizeof buf, n);
        if (!ok && error) *error = std::strerror(errno);
        out.append(buf, n);
        if (!ok || n < sizeof buf) break;
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

bool ReadTextFile(const fs::path& path, std::string& out, std::string* error) {
    if (!ReadWholeFile(path, out, error)) return false;
    if (out.starts_with(kUtf8ByteOrderMark)) out.erase(0, kUtf8ByteOrderMark.size());
    return true;
}

bool HasByteOrderMark(const fs::path& path) {
    // Only a regular file is opened: an open of a FIFO would wait for a writer.
    if (!FileExists(path)) return false;
    const FileHandle f(OpenFile(path, "rb"));
    if (!f) return false;
    char head[3];
    size_t got = 0;
    return ReadFromFile(f.get(), head, sizeof head, got) && got == sizeof head &&
           std::string_view(head, sizeof head) == kUtf8ByteOrderMark;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string FileIdentity(const fs::path& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return "id:" + std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
               std::to_string(static_cast<unsigned long long>(st.st_ino));
    // A file not there yet is its folder's and its name: two spellings of the
    // folder (a link to it) name one file to be.
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") return "path:" + path.lexically_normal().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return FileIdentity(folder) + "/" + name.string();
#else
    // The file systems of Windows ignore case: one spelling per file.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) p = path.lexically_normal();
    std::wstring w = p.wstring();
    for (wchar_t& c : w) c = static_cast<wchar_t>(towupper(c));
    return fs::path(w).string();
#endif
}

bool SameFile(const fs::path& a, const fs::path& b) { return a == b || FileIdentity(a) == FileIdentity(b); }

namespace {

#ifndef _WIN32
// True when the process counts as a member of the group for the mode bits:
// its effective group or one of its supplementary groups.
bool ProcessInGroup(gid_t group) {
    if (::getegid() == group) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == group) return true;
    return false;
}
#endif

}  // namespace

bool IsMarkedReadOnly(const fs::path& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The mark is in the bits, not in what the kernel would allow: root may
    // write any file, but a file its owner marked read-only is still one.
    const uid_t user = ::geteuid();
    if (user == 0 || user == st.st_uid) return (st.st_mode & S_IWUSR) == 0;
    if (ProcessInGroup(st.st_gid)) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
#else
    // The read-only attribute shows as a file without any write bit.
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    return !ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
#endif
}

namespace {

// "<target>.<random>.<ending>": a new name beside the target.
fs::path SiblingName(const fs::path& target, const char* ending) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%016llx.%s", static_cast<unsigned long long>(rng()), ending);
    fs::path name = target;
    name += suffix;
    return name;
}

fs::path TempNameFor(const fs::path& target) { return SiblingName(target, "tmp"); }

// The renames, hard links and removals by which a save replaces its files and
// puts them back, through the test seam.
void RenameFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (FileFaults::DeniesRename(to)) {
        ec = std::make_error_code(std::errc::permission_denied);
        return;
    }
    fs::rename(from, to, ec);
}

void LinkFile(const fs::path& existing, const fs::path& link, std::error_code& ec) {
    if (FileFaults::DeniesLink(link)) {
        ec = std::make_error_code(std::errc::operation_not_permitted);
        return;
    }
    fs::create_hard_link(existing, link, ec);
}

void RemoveFile(const fs::path& path, std::error_code& ec) {
    if (FileFaults::DeniesRemoval(path)) {
        ec = std::make_error_code(std::errc::permission_denied);
        return;
    }
    fs::remove(path, ec);
}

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

}  // namespace

namespace {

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

// Copies a file through a temporary file, by the system's own copy or block by
// block, so that a copy of any size holds at most one block in memory; the
// copy takes the bits and group of its source.
// With `skipByteOrderMark` a leading UTF-8 byte-order mark is left out, as
// ReadTextFile leaves it out. A failure on either side leaves the target as it
// was.
// Writes the rest of `in` into the open writer; false (with the reason) when
// `in` could not be read.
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

// Opens `w` with the bits and group of `from` and writes all of `from` into
// its temp file; false with the reason when either side fails (the writer
// then removes its temp file when it goes).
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

namespace {

// True when MakeBackupOnce would copy the file: it has no backup yet, exists
// and is not marked read-only (the save that follows refuses a read-only file;
// no copy is left of a save that changes nothing).
bool WantsBackup(const fs::path& file) {
    return !FileExists(BackupPathOf(file)) && FileExists(file) && !IsMarkedReadOnly(file);
}

}  // namespace

bool MakeBackupOnce(const fs::path& file, std::string* error) {
    if (!WantsBackup(file)) return true;
    return CopyFileAtomic(file, BackupPathOf(file), error);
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

MultiFileSave::MultiFileSave() = default;

MultiFileSave::~MultiFileSave() {
    if (!committed_) Abandon();
}

void MultiFileSave::Refuse(const fs::path& target, std::string reason) {
    if (!ok_) return;  // the first refusal is the one reported
    ok_ = false;
    failed_ = target;
    reason_ = std::move(reason);
    error_ = FileNotWrittenMessage(target, reason_);
    // No temp file outlives the refusal, so none is left in the folder while
    // the caller shows the message.
    Abandon();
}

AtomicFileWriter* MultiFileSave::Accept(const fs::path& target) {
    writers_.push_back(std::make_unique<AtomicFileWriter>(target));
    if (!ok_) return nullptr;
    if (committed_) {
        Refuse(target, "the save it was given to is already done");
        return nullptr;
    }
    fs::path resolved;
    std::string why;
    if (!ResolveSaveTarget(target, resolved, &why)) {
        std::error_code ec;
        const fs::file_status st = fs::status(target, ec);
        Refuse(target, fs::exists(st) && !fs::is_regular_file(st) ? std::string("it is not a regular file") : why);
        return nullptr;
    }
    if (IsMarkedReadOnly(resolved)) {
        Refuse(target, "it is marked read-only");
        return nullptr;
    }
    std::string identity = FileIdentity(resolved);
    if (std::find(identities_.begin(), identities_.end(), identity) != identities_.end()) {
        Refuse(target, "it is given twice in one save");
        return nullptr;
    }
    AtomicFileWriter& w = *writers_.back();
    if (!w.Open()) {
        Refuse(target, "no file can be made in its folder (" + w.Error() + ")");
        return nullptr;
    }
    identities_.push_back(std::move(identity));
    return &w;
}

bool MultiFileSave::Add(const fs::path& target, std::string_view data) {
    AtomicFileWriter* w = Accept(target);
    if (!w) return false;
    w->Write(data);
    if (w->failed_) Refuse(target, w->Error());
    return ok_;
}

bool MultiFileSave::AddText(const fs::path& target, std::string_view text) {
    // Checked first: only a regular file is read for its mark (a FIFO would block).
    AtomicFileWriter* w = Accept(target);
    if (!w) return false;
    if (HasByteOrderMark(w->resolved_)) w->Write(kUtf8ByteOrderMark);
    w->Write(text);
    if (w->failed_) Refuse(target, w->Error());
    return ok_;
}

bool MultiFileSave::Copy(const fs::path& from, const fs::path& to, bool skipByteOrderMark) {
    if (!ok_) return false;
    const FileHandle in(OpenFile(from, "rb"));
    if (!in) {
        const std::string why = std::strerror(errno);
        Refuse(to, "its source '" + MessagePath(from) + "' cannot be read (" + why + ")");
        return false;
    }
    AtomicFileWriter* w = Accept(to);
    if (!w) return false;
    w->TakeAttributesOf(from);
    std::string why;
    if (!CopyInto(in.get(), *w, skipByteOrderMark, &why))
        Refuse(to, "its source '" + MessagePath(from) + "' cannot be read (" + why + ")");
    else if (w->failed_)
        Refuse(to, w->Error());
    return ok_;
}

bool MultiFileSave::AddCopy(const fs::path& from, const fs::path& to) { return Copy(from, to, false); }

bool MultiFileSave::AddTextCopy(const fs::path& from, const fs::path& to) { return Copy(from, to, true); }

AtomicFileWriter& MultiFileSave::Stream(const fs::path& target) {
    Accept(target);
    return *writers_.back();
}

void MultiFileSave::BackUpOnce(const fs::path& file) { backups_.push_back(file); }

bool MultiFileSave::Commit() {
    if (committed_) return ok_;
    if (!ok_) {
        Abandon();
        return false;
    }
    // Every temp file complete, with its final bits, before anything changes.
    for (const auto& w : writers_)
        if (!w->Finish()) {
            Refuse(w->Target(), w->Error());
            return false;
        }
    // The backups are temp files too, renamed with the files: a save refused
    // at any step leaves none behind (and so never keeps a later save from
    // making the one backup of the file's old text).
    std::vector<std::unique_ptr<AtomicFileWriter>> backups;
    std::vector<std::string> backedUp;
    for (const fs::path& file : backups_) {
        std::string identity = FileIdentity(file);
        if (!WantsBackup(file) || std::find(backedUp.begin(), backedUp.end(), identity) != backedUp.end()) continue;
        backedUp.push_back(std::move(identity));
        const fs::path backup = BackupPathOf(file);
        auto& w = *backups.emplace_back(std::make_unique<AtomicFileWriter>(backup));
        std::string why;
        if (!CopyIntoNew(file, w, false, &why) || !w.Finish()) {
            Refuse(backup, why.empty() ? w.Error() : why);
            return false;
        }
    }
    std::vector<AtomicFileWriter*> order;
    order.reserve(backups.size() + writers_.size());
    for (const auto& w : backups) order.push_back(w.get());
    for (const auto& w : writers_) order.push_back(w.get());
    if (!Replace(order)) return false;
    committed_ = true;
    return true;
}

bool MultiFileSave::Replace(const std::vector<AtomicFileWriter*>& order) {
    // Each old file keeps a second name while the set is renamed, so that a
    // rename failing part way can put back the files already replaced: a hard
    // link, which copies nothing, or where the file system has none (FAT,
    // some network shares) the old file itself, moved aside just before its
    // replacement takes its name.
    std::vector<Kept> kept(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const fs::path& file = order[i]->resolved_;
        Kept& k = kept[i];
        if (FileExists(file)) {
            k.existed = true;
            const fs::path old = SiblingName(file, "old");
            std::error_code ec;
            LinkFile(file, old, ec);
            if (ec) {
                ec.clear();
                RenameFile(file, old, ec);
                if (ec) {
                    Refuse(order[i]->Target(), ec.message());
                    PutBack(order, kept, i);
                    return false;
                }
                k.aside = true;
            }
            k.old = old;
        }
        if (!order[i]->Install()) {
            Refuse(order[i]->Target(), order[i]->Error());
            PutBack(order, kept, i);
            return false;
        }
    }
    for (const Kept& k : kept) {
        std::error_code ec;
        if (!k.old.empty()) fs::remove(k.old, ec);
    }
    return true;
}

void MultiFileSave::PutBack(const std::vector<AtomicFileWriter*>& order, const std::vector<Kept>& kept,
                            size_t failed) {
    // Where a file cannot get its old text back, the old text stays where it
    // was kept and the message says so: none is deleted before the set is
    // whole again.
    std::vector<std::string> left;
    const auto leftText = [&left](const fs::path& file, const char* what, const fs::path& old) {
        std::string line = "File '";
        line.append(MessagePath(file)).append("' ").append(what);
        if (!old.empty()) line.append("; its old text is in '").append(MessagePath(old)).append("'");
        left.push_back(line.append("."));
    };
    for (size_t j = failed + 1; j-- > 0;) {
        const Kept& k = kept[j];
        const fs::path& file = order[j]->resolved_;
        std::error_code ec;
        if (j == failed && !k.aside) {
            // Not replaced: its second name goes.
            if (!k.old.empty()) fs::remove(k.old, ec);
        } else if (!k.old.empty()) {
            RenameFile(k.old, file, ec);
            if (ec) leftText(file, j == failed ? "was left missing" : "was left replaced", k.old);
        } else if (!k.existed) {
            RemoveFile(file, ec);
            if (ec) leftText(file, "was made by this save and could not be removed", {});
        }
    }
    if (left.empty()) return;
    unchanged_ = false;
    error_.append("\r\n");
    for (const std::string& line : left) error_.append("\r\n").append(line);
}

std::string MultiFileSave::Message(std::string_view unchanged) const {
    std::string text = error_;
    if (LeftUnchanged() && !unchanged.empty()) text.append("\r\n\r\n").append(unchanged);
    return text;
}

void MultiFileSave::Abandon() {
    for (const auto& w : writers_) w->Abandon();
}

fs::path PathFromText(std::string_view text) { return fs::path(std::string(text)); }

std::string TextFromPath(const fs::path& path) { return path.string(); }

namespace {

// The UTF-16 spelling of a path; false for bytes that are no valid name in the
// file system's encoding (then each byte stands for itself, as Latin-1).
bool Utf16Of(const fs::path& path, std::u16string& out) {
    try {
        out = path.u16string();
        return true;
    } catch (const std::exception&) {
        out.clear();
        for (char c : path.native()) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return false;
    }
}

}  // namespace

bool Windows1252FromPath(const fs::path& path, std::string& out) {
    std::u16string wide;
    if (!Utf16Of(path, wide)) return false;
    std::string text;
    text.reserve(wide.size());
    for (char16_t u : wide) {
        unsigned char c = 0;
        if (!UnicodeToWindows1252(u, c)) return false;
        text.push_back(static_cast<char>(c));
    }
    out = std::move(text);
    return true;
}

fs::path PathFromWindows1252(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(Windows1252ToUnicode(static_cast<unsigned char>(c)));
    return fs::path(wide);
}

std::string MessagePath(const fs::path& path) {
    std::u16string wide;
    Utf16Of(path, wide);
    std::string text;
    text.reserve(wide.size());
    for (char16_t u : wide) {
        unsigned char c = '?';
        if (!UnicodeToWindows1252(u, c)) c = '?';
        text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string MessagePathText(std::string_view path) { return MessagePath(PathFromText(path)); }

namespace FileFaults {

enum class Operation : int {
    OpenWrite,
    OpenRead,
    Rename,
    Link,
    Remove,
    DiskFull,
    // The calls a rule interrupts on any file (InterruptCalls).
    InterruptOpen,
    InterruptRead,
    InterruptWrite,
    InterruptCopy,
};

namespace {

struct Rule {
    uint64_t id;
    fs::path path;  // absolute, normalised, no trailing separator; empty: any file
    bool subtree;   // the path and everything beneath it, or the path alone
    Operation op;
    int pass;    // operations still let through before the rule refuses
    int refuse;  // operations it still refuses after those; -1: every one
};

std::atomic<size_t> gActiveRules{0};
std::mutex gRulesMutex;
std::vector<Rule> gRules;
uint64_t gNextId = 1;

fs::path Normal(const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::absolute(p, ec);
    if (ec) n = p;
    n = n.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

// True when `inner` is `outer` or lies beneath it, compared name by name so
// that "ro2" is not inside "ro".
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// True when a rule refuses one of the operations on the path (null: a call
// that names no file, which only a rule for any file matches); a rule that
// counts its operations counts this one.
bool Refuses(const fs::path* path, std::initializer_list<Operation> ops) {
    if (gActiveRules.load(std::memory_order_acquire) == 0) return false;
    const fs::path p = path ? Normal(*path) : fs::path();
    std::lock_guard lock(gRulesMutex);
    for (Rule& r : gRules) {
        if (std::find(ops.begin(), ops.end(), r.op) == ops.end()) continue;
        if (!r.path.empty() && !(path && (r.subtree ? IsWithin(p, r.path) : p == r.path))) continue;
        if (r.pass > 0) {
            --r.pass;
        } else if (r.refuse != 0) {
            if (r.refuse > 0) --r.refuse;
            return true;
        }
    }
    return false;
}

}  // namespace

Guard AddRule(const fs::path& path, bool subtree, Operation op, int pass, int refuse) {
    std::lock_guard lock(gRulesMutex);
    const uint64_t id = gNextId++;
    gRules.push_back(Rule{id, path.empty() ? fs::path() : Normal(path), subtree, op, pass, refuse});
    gActiveRules.store(gRules.size(), std::memory_order_release);
    return Guard(id);
}

Guard::~Guard() {
    if (id_ == 0) return;
    std::lock_guard lock(gRulesMutex);
    std::erase_if(gRules, [this](const Rule& r) { return r.id == id_; });
    gActiveRules.store(gRules.size(), std::memory_order_release);
}

int Guard::Pending() const {
    std::lock_guard lock(gRulesMutex);
    for (const Rule& r : gRules)
        if (r.id == id_) return r.refuse;
    return 0;
}

Guard& Guard::operator=(Guard&& other) noexcept {
    if (this != &other) {
        Guard old(id_);  // drops the rule this guard held
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Guard DenyWritesUnder(const fs::path& folder) { return AddRule(folder, true, Operation::OpenWrite, 0, -1); }
Guard DenyWritesOf(const fs::path& file) { return AddRule(file, false, Operation::OpenWrite, 0, -1); }
Guard DenyReadsOf(const fs::path& file) { return AddRule(file, false, Operation::OpenRead, 0, -1); }
Guard DenyRenamesOnto(const fs::path& file, int pass, int refuse) {
    return AddRule(file, false, Operation::Rename, std::max(pass, 0), std::max(refuse, 0));
}
Guard DenyLinksUnder(const fs::path& folder) { return AddRule(folder, true, Operation::Link, 0, -1); }
Guard DenyRemovalOf(const fs::path& file) { return AddRule(file, false, Operation::Remove, 0, -1); }
Guard FillDiskFor(const fs::path& file) { return AddRule(file, false, Operation::DiskFull, 0, -1); }

namespace {

Operation InterruptOf(Call call) {
    switch (call) {
        case Call::Open: return Operation::InterruptOpen;
        case Call::Read: return Operation::InterruptRead;
        case Call::Write: return Operation::InterruptWrite;
        case Call::Copy: break;
    }
    return Operation::InterruptCopy;
}

}  // namespace

Guard InterruptCalls(Call call, int pass, int interrupt) {
    return AddRule({}, false, InterruptOf(call), std::max(pass, 0), std::max(interrupt, 0));
}

bool Denies(const fs::path& path, const char* mode) {
    if (gActiveRules.load(std::memory_order_acquire) == 0) return false;
    const std::string_view m(mode);
    const bool plus = m.find('+') != std::string_view::npos;
    const bool reads = m.find('r') != std::string_view::npos || plus;
    const bool writes = m.find_first_of("wa") != std::string_view::npos || plus;
    if (reads && writes) return Refuses(&path, {Operation::OpenRead, Operation::OpenWrite});
    if (reads) return Refuses(&path, {Operation::OpenRead});
    return writes && Refuses(&path, {Operation::OpenWrite});
}

bool DeniesRename(const fs::path& to) { return Refuses(&to, {Operation::Rename}); }
bool DeniesLink(const fs::path& link) { return Refuses(&link, {Operation::Link}); }
bool DeniesRemoval(const fs::path& path) { return Refuses(&path, {Operation::Remove}); }
bool FillsDisk(const fs::path& file) { return Refuses(&file, {Operation::DiskFull}); }
bool Interrupts(Call call) { return Refuses(nullptr, {InterruptOf(call)}); }

}  // namespace FileFaults
