#include "core/util/PathResolve.h"

#include <algorithm>
#include <system_error>

#include "core/util/Files.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace PathResolve {

std::optional<fs::path> InsideRelative(std::string_view name) {
    if (name.empty()) return fs::path();
    // A leading separator, a drive letter or a stream name makes the name point
    // somewhere of its own choosing.
    if (name.front() == '\\' || name.front() == '/') return std::nullopt;
    if (name.find(':') != std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // The name is Windows-1252 text, as the file holding it is; each part is
    // respelled as the file system spells names (UTF-8 here), so "Zürich"
    // names the folder every other program sees as "Zürich".
    fs::path out;
    for (auto p : parts) out /= PathFromWindows1252(p);
    return out;
}

std::vector<fs::path> ListFolderSorted(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        entries.push_back(it->path());
    }
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(entries[i].filename().string(), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const int c = CompareNoCase(a.first, b.first);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    std::vector<fs::path> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    return sorted;
}

std::optional<fs::path> FindNoCase(const fs::path& base, const fs::path& relative) {
    fs::path current = base;
    std::error_code ec;
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = std::move(exact);
            continue;
        }
        // The listing is sorted, so of several caseless matches the first in order wins.
        bool found = false;
        for (auto& entry : ListFolderSorted(current)) {
            if (EqualsNoCase(entry.filename().string(), name)) {
                current = std::move(entry);
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    if (relative.empty() && !fs::exists(current, ec)) return std::nullopt;
    return current;
}

std::optional<fs::path> ResolveInside(const fs::path& base, std::string_view name) {
    auto relative = InsideRelative(name);
    if (!relative) return std::nullopt;
    if (auto found = FindNoCase(base, *relative)) return found;
    return base / *relative;
}

std::optional<fs::path> FindInside(const fs::path& base, std::string_view name) {
    auto relative = InsideRelative(name);
    if (!relative) return std::nullopt;
    return FindNoCase(base, *relative);
}

fs::path FileAsItLies(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !path.has_filename() || fs::is_regular_file(path, ec)) return path;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const auto found = FindNoCase(folder, path.filename());
    if (!found || !fs::is_regular_file(*found, ec)) return path;
    return path.parent_path().empty() ? found->filename() : *found;
}

fs::path PlatformPath(std::string_view text) {
#ifdef _WIN32
    return fs::path(std::string(text));
#else
    return fs::path(ReplaceAll(text, "\\", "/"));
#endif
}

}  // namespace PathResolve
