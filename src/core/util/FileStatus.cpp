#include "core/util/FileStatus.h"

#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#else
#include <cwctype>
#endif

namespace fs = std::filesystem;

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
