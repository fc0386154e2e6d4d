#include "core/util/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

bool ReadWholeFile(const fs::path& path, std::string& out, std::string* error) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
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
    file_ = std::fopen(temp_.c_str(), "wb");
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
