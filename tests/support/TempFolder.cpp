/*
 * Creates a folder with a random name under the system temporary directory, writes and reads files
 * inside it, and removes it with all its contents on destruction. Errors are ignored on removal.
 */
#include "TempFolder.h"

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device rd;
    const auto base = fs::temp_directory_path();
    // Up to 100 random names are tried. create_directory reports false for a name that already
    // exists, so a collision only leads to another try.
    for (int i = 0; i < 100; ++i) {
        fs::path candidate = base / ("quellmar-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Folders made read-only by a test must become writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // The error_code overloads keep the destructor from throwing when something cannot be removed.
    fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(const std::string& relative, std::string_view bytes) const {
    const fs::path p = path_ / relative;
    // No error_code here: failing to create the folders throws.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempFolder::Read(const std::string& relative) const { return ReadFileText(path_ / relative); }

std::string ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
