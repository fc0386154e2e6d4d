#include "core/util/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    if (FileFaults::Denies(path, mode)) {
        errno = EACCES;
        return nullptr;
    }
#ifdef _WIN32
    // Open by the wide name, so that names with letters outside the ANSI code
    // page can be opened too.
    std::wstring wideMode;
    for (const char* m = mode; *m; ++m) wideMode.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*m)));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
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
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n > 0) out.append(buf, n);
        if (n < sizeof buf) {
            if (std::ferror(f)) {
                ok = false;
                if (error) *error = std::strerror(errno);
            }
            break;
        }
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

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

namespace {

fs::path TempNameFor(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
    fs::path temp = target;
    temp += suffix;
    return temp;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open() {
    Abandon();
    failed_ = false;
    error_.clear();
    temp_ = TempNameFor(target_);
    file_ = OpenFile(temp_, "wb");
    if (!file_) {
        failed_ = true;
        error_ = std::strerror(errno);
        temp_.clear();
        return false;
    }
    return true;
}

void AtomicFileWriter::Write(std::string_view data) {
    if (!file_ || failed_ || data.empty()) return;
    if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
        failed_ = true;
        error_ = std::strerror(errno);
    }
}

void AtomicFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

bool AtomicFileWriter::Commit() {
    if (!file_) {
        if (error_.empty()) error_ = "the file was not opened";
        return false;
    }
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
    fs::rename(temp_, target_, ec);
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

bool WriteFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    AtomicFileWriter w(path);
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

bool CopyTextFileAtomic(const fs::path& from, const fs::path& to, std::string* error) {
    std::string text;
    return ReadTextFile(from, text, error) && WriteFileAtomic(to, text, error);
}

bool CopyFileAtomic(const fs::path& from, const fs::path& to, std::string* error) {
    std::string data;
    if (!ReadWholeFile(from, data, error)) return false;
    return WriteFileAtomic(to, data, error);
}

fs::path BackupPathOf(const fs::path& file) {
    fs::path b = file;
    b += ".klod.bak";
    return b;
}

bool MakeBackupOnce(const fs::path& file, std::string* error) {
    const fs::path backup = BackupPathOf(file);
    if (FileExists(backup)) return true;
    if (!FileExists(file)) return true;
    return CopyFileAtomic(file, backup, error);
}

fs::path PathFromText(std::string_view text) { return fs::path(std::string(text)); }

std::string TextFromPath(const fs::path& path) { return path.string(); }

namespace FileFaults {

namespace {

struct Rule {
    uint64_t id;
    fs::path path;  // absolute, normalised, no trailing separator
    bool subtree;   // the path and everything beneath it, or the path alone
    bool write;     // refuses opens for writing, or opens for reading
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

}  // namespace

Guard AddRule(const fs::path& path, bool subtree, bool write) {
    std::lock_guard lock(gRulesMutex);
    const uint64_t id = gNextId++;
    gRules.push_back(Rule{id, Normal(path), subtree, write});
    gActiveRules.store(gRules.size(), std::memory_order_release);
    return Guard(id);
}

Guard::~Guard() {
    if (id_ == 0) return;
    std::lock_guard lock(gRulesMutex);
    std::erase_if(gRules, [this](const Rule& r) { return r.id == id_; });
    gActiveRules.store(gRules.size(), std::memory_order_release);
}

Guard& Guard::operator=(Guard&& other) noexcept {
    if (this != &other) {
        Guard old(id_);  // drops the rule this guard held
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Guard DenyWritesUnder(const fs::path& folder) { return AddRule(folder, true, true); }
Guard DenyWritesOf(const fs::path& file) { return AddRule(file, false, true); }
Guard DenyReadsOf(const fs::path& file) { return AddRule(file, false, false); }

bool Denies(const fs::path& path, const char* mode) {
    if (gActiveRules.load(std::memory_order_acquire) == 0) return false;
    const std::string_view m(mode);
    const bool plus = m.find('+') != std::string_view::npos;
    const bool reads = m.find('r') != std::string_view::npos || plus;
    const bool writes = m.find_first_of("wa") != std::string_view::npos || plus;
    const fs::path p = Normal(path);
    std::lock_guard lock(gRulesMutex);
    for (const Rule& r : gRules) {
        if (r.write ? !writes : !reads) continue;
        if (r.subtree ? IsWithin(p, r.path) : p == r.path) return true;
    }
    return false;
}

}  // namespace FileFaults
