/*
 * Reads and sets a file's permission bits and, outside Windows, its group through POSIX stat and
 * chown. It also finds a second group the process may assign, so a test can check that a save
 * keeps the group.
 */
#include "FileAttributes.h"

#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace FileAttributes {

fs::perms BitsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

void SetBits(const fs::path& path, fs::perms bits) { fs::permissions(path, bits, fs::perm_options::replace); }

#ifndef _WIN32
unsigned GroupOf(const fs::path& path) {
    struct stat st {};
    // A failed stat returns the unsigned value of -1 instead of a group.
    if (::stat(path.c_str(), &st) != 0) return static_cast<unsigned>(-1);
    return st.st_gid;
}

bool SetGroup(const fs::path& path, unsigned group) {
    // An owner of -1 leaves the owner unchanged, so only the group is set.
    return ::chown(path.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0;
}

std::optional<unsigned> OtherGroup() {
    const gid_t own = ::getegid();
    // As root any group may be given, so any id other than the process's own serves: 1, or 2 when
    // its own group is 1.
    if (::geteuid() == 0) return own == 1 ? 2u : 1u;
    // Called with size 0, getgroups only counts the supplementary groups, which sizes the vector
    // for the second call.
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return std::nullopt;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] != own) return groups[static_cast<size_t>(i)];
    return std::nullopt;
}
#endif

}  // namespace FileAttributes
