/*
 * Builds names for temporary files beside a target, and wraps rename, hard-link and remove so that
 * each first asks FileFaults whether to fail. A refusal sets ec to a permission error and returns
 * before the file system is touched; otherwise ec comes from std::filesystem.
 */
#include "core/util/SaveCalls.h"

#include "core/util/FileFaults.h"

#include <cstdio>
#include <random>

namespace fs = std::filesystem;

namespace SaveCalls {

fs::path SiblingName(const fs::path& target, const char* ending) {
    // Seeded once per process; each call draws the next value.
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[40];
    // The value is printed as 16 zero-padded hex digits, so "a.cfg" with "tmp" gives "a.cfg.<16
    // hex digits>.tmp".
    std::snprintf(suffix, sizeof suffix, ".%016llx.%s", static_cast<unsigned long long>(rng()), ending);
    fs::path name = target;
    name += suffix;
    return name;
}

fs::path TempNameFor(const fs::path& target) { return SiblingName(target, "tmp"); }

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

}  // namespace SaveCalls
