/*
 * Lists the ways a save target can refuse and sets each one up on a given file. It also snapshots
 * a folder's whole contents, so a test can compare the folder before and after a refused save. The
 * list in All() is built on the first call; it has a FIFO entry only outside Windows.
 */
#include "SaveRefusals.h"

#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace SaveRefusals {

const std::vector<Refusal>& All() {
    static const std::vector<Refusal> all = {
        {Kind::MarkedReadOnly, "marked read-only", "it is marked read-only"},
#ifndef _WIN32
        {Kind::Fifo, "a FIFO", "it is not a regular file"},
#endif
        {Kind::Folder, "a folder", "it is not a regular file"},
    };
    return all;
}

void Apply(const fs::path& file, Kind kind) {
    switch (kind) {
    case Kind::MarkedReadOnly:
        // A missing file is first created empty, so there is something to mark read-only.
        if (!fs::exists(file)) std::ofstream(file, std::ios::binary) << "";
        // replace leaves only the three read bits and clears every write and execute bit; an
        // existing file keeps its text.
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace);
        return;
    case Kind::Fifo:
        // Outside Windows the file is replaced by a FIFO with mode 0600, less the umask; on
        // Windows this only removes the file, and All() offers no FIFO there.
        fs::remove(file);
#ifndef _WIN32
        ::mkfifo(file.c_str(), 0600);
#endif
        return;
    case Kind::Folder:
        fs::remove(file);
        fs::create_directory(file);
        // The folder gets one file inside, so it is not empty.
        std::ofstream(file / "inside.txt", std::ios::binary) << "inside";
        return;
    }
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().lexically_relative(folder).generic_string();
        // symlink_status records a link as a link instead of following it.
        const fs::file_status st = e.symlink_status();
        if (fs::is_regular_file(st)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The permission bits come after a newline as a decimal number, so mode 0644 gives
            // "<bits 420>"; a change of mode alone changes the entry.
            bytes += "\n<bits " + std::to_string(static_cast<unsigned>(st.permissions() & fs::perms::mask)) + ">";
            entries[name] = std::move(bytes);
        } else if (fs::is_symlink(st)) {
            entries[name] = "<link to " + fs::read_symlink(e.path()).generic_string() + ">";
        } else if (fs::is_directory(st)) {
            entries[name] = "<folder>";
        } else {
            entries[name] = "<other>";
        }
    }
    return entries;
}

}  // namespace SaveRefusals
