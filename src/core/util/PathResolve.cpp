#include "core/util/PathResolve.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <system_error>

#include "core/util/PathText.h"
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
    for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(TextFromPath(entries[i].filename()), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const int c = CompareNoCase(a.first, b.first);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    std::vector<fs::path> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    return sorted;
}

namespace {

// Unicode's simple case folding (Unicode 14.0): each run maps First..Last,
// every Step-th character, to the character Delta away; every other character
// folds to itself. Characters whose full fold is more than one character fold
// as the simple folding has it: German sharp s and dotted capital I to
// themselves, capital sharp s to sharp s, the Greek letters with
// prosgegrammeni to their small letters. The table is generated from the
// Unicode data, sorted by First, and is checked against Qt's folding of every
// character by the platform tests.
struct FoldRun {
    char32_t First;
    char32_t Last;
    uint8_t Step;
    int32_t Delta;
};

constexpr FoldRun kFoldRuns[] = {
    {0x0041, 0x005A, 1, 32}, {0x00B5, 0x00B5, 1, 775}, {0x00C0, 0x00D6, 1, 32}, {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1}, {0x0132, 0x0136, 2, 1}, {0x0139, 0x0147, 2, 1}, {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, -121}, {0x0179, 0x017D, 2, 1}, {0x017F, 0x017F, 1, -268}, {0x0181, 0x0181, 1, 210},
    {0x0182, 0x0184, 2, 1}, {0x0186, 0x0186, 1, 206}, {0x0187, 0x0187, 1, 1}, {0x0189, 0x018A, 1, 205},
    {0x018B, 0x018B, 1, 1}, {0x018E, 0x018E, 1, 79}, {0x018F, 0x018F, 1, 202}, {0x0190, 0x0190, 1, 203},
    {0x0191, 0x0191, 1, 1}, {0x0193, 0x0193, 1, 205}, {0x0194, 0x0194, 1, 207}, {0x0196, 0x0196, 1, 211},
    {0x0197, 0x0197, 1, 209}, {0x0198, 0x0198, 1, 1}, {0x019C, 0x019C, 1, 211}, {0x019D, 0x019D, 1, 213},
    {0x019F, 0x019F, 1, 214}, {0x01A0, 0x01A4, 2, 1}, {0x01A6, 0x01A6, 1, 218}, {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 1, 218}, {0x01AC, 0x01AC, 1, 1}, {0x01AE, 0x01AE, 1, 218}, {0x01AF, 0x01AF, 1, 1},
    {0x01B1, 0x01B2, 1, 217}, {0x01B3, 0x01B5, 2, 1}, {0x01B7, 0x01B7, 1, 219}, {0x01B8, 0x01B8, 1, 1},
    {0x01BC, 0x01BC, 1, 1}, {0x01C4, 0x01C4, 1, 2}, {0x01C5, 0x01C5, 1, 1}, {0x01C7, 0x01C7, 1, 2},
    {0x01C8, 0x01C8, 1, 1}, {0x01CA, 0x01CA, 1, 2}, {0x01CB, 0x01DB, 2, 1}, {0x01DE, 0x01EE, 2, 1},
    {0x01F1, 0x01F1, 1, 2}, {0x01F2, 0x01F4, 2, 1}, {0x01F6, 0x01F6, 1, -97}, {0x01F7, 0x01F7, 1, -56},
    {0x01F8, 0x021E, 2, 1}, {0x0220, 0x0220, 1, -130}, {0x0222, 0x0232, 2, 1}, {0x023A, 0x023A, 1, 10795},
    {0x023B, 0x023B, 1, 1}, {0x023D, 0x023D, 1, -163}, {0x023E, 0x023E, 1, 10792}, {0x0241, 0x0241, 1, 1},
    {0x0243, 0x0243, 1, -195}, {0x0244, 0x0244, 1, 69}, {0x0245, 0x0245, 1, 71}, {0x0246, 0x024E, 2, 1},
    {0x0345, 0x0345, 1, 116}, {0x0370, 0x0372, 2, 1}, {0x0376, 0x0376, 1, 1}, {0x037F, 0x037F, 1, 116},
    {0x0386, 0x0386, 1, 38}, {0x0388, 0x038A, 1, 37}, {0x038C, 0x038C, 1, 64}, {0x038E, 0x038F, 1, 63},
    {0x0391, 0x03A1, 1, 32}, {0x03A3, 0x03AB, 1, 32}, {0x03C2, 0x03C2, 1, 1}, {0x03CF, 0x03CF, 1, 8},
    {0x03D0, 0x03D0, 1, -30}, {0x03D1, 0x03D1, 1, -25}, {0x03D5, 0x03D5, 1, -15}, {0x03D6, 0x03D6, 1, -22},
    {0x03D8, 0x03EE, 2, 1}, {0x03F0, 0x03F0, 1, -54}, {0x03F1, 0x03F1, 1, -48}, {0x03F4, 0x03F4, 1, -60},
    {0x03F5, 0x03F5, 1, -64}, {0x03F7, 0x03F7, 1, 1}, {0x03F9, 0x03F9, 1, -7}, {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, 1, -130}, {0x0400, 0x040F, 1, 80}, {0x0410, 0x042F, 1, 32}, {0x0460, 0x0480, 2, 1},
    {0x048A, 0x04BE, 2, 1}, {0x04C0, 0x04C0, 1, 15}, {0x04C1, 0x04CD, 2, 1}, {0x04D0, 0x052E, 2, 1},
    {0x0531, 0x0556, 1, 48}, {0x10A0, 0x10C5, 1, 7264}, {0x10C7, 0x10C7, 1, 7264}, {0x10CD, 0x10CD, 1, 7264},
    {0x13F8, 0x13FD, 1, -8}, {0x1C80, 0x1C80, 1, -6222}, {0x1C81, 0x1C81, 1, -6221}, {0x1C82, 0x1C82, 1, -6212},
    {0x1C83, 0x1C84, 1, -6210}, {0x1C85, 0x1C85, 1, -6211}, {0x1C86, 0x1C86, 1, -6204}, {0x1C87, 0x1C87, 1, -6180},
    {0x1C88, 0x1C88, 1, 35267}, {0x1C90, 0x1CBA, 1, -3008}, {0x1CBD, 0x1CBF, 1, -3008}, {0x1E00, 0x1E94, 2, 1},
    {0x1E9B, 0x1E9B, 1, -58}, {0x1E9E, 0x1E9E, 1, -7615}, {0x1EA0, 0x1EFE, 2, 1}, {0x1F08, 0x1F0F, 1, -8},
    {0x1F18, 0x1F1D, 1, -8}, {0x1F28, 0x1F2F, 1, -8}, {0x1F38, 0x1F3F, 1, -8}, {0x1F48, 0x1F4D, 1, -8},
    {0x1F59, 0x1F5F, 2, -8}, {0x1F68, 0x1F6F, 1, -8}, {0x1F88, 0x1F8F, 1, -8}, {0x1F98, 0x1F9F, 1, -8},
    {0x1FA8, 0x1FAF, 1, -8}, {0x1FB8, 0x1FB9, 1, -8}, {0x1FBA, 0x1FBB, 1, -74}, {0x1FBC, 0x1FBC, 1, -9},
    {0x1FBE, 0x1FBE, 1, -7173}, {0x1FC8, 0x1FCB, 1, -86}, {0x1FCC, 0x1FCC, 1, -9}, {0x1FD8, 0x1FD9, 1, -8},
    {0x1FDA, 0x1FDB, 1, -100}, {0x1FE8, 0x1FE9, 1, -8}, {0x1FEA, 0x1FEB, 1, -112}, {0x1FEC, 0x1FEC, 1, -7},
    {0x1FF8, 0x1FF9, 1, -128}, {0x1FFA, 0x1FFB, 1, -126}, {0x1FFC, 0x1FFC, 1, -9}, {0x2126, 0x2126, 1, -7517},
    {0x212A, 0x212A, 1, -8383}, {0x212B, 0x212B, 1, -8262}, {0x2132, 0x2132, 1, 28}, {0x2160, 0x216F, 1, 16},
    {0x2183, 0x2183, 1, 1}, {0x24B6, 0x24CF, 1, 26}, {0x2C00, 0x2C2F, 1, 48}, {0x2C60, 0x2C60, 1, 1},
    {0x2C62, 0x2C62, 1, -10743}, {0x2C63, 0x2C63, 1, -3814}, {0x2C64, 0x2C64, 1, -10727}, {0x2C67, 0x2C6B, 2, 1},
    {0x2C6D, 0x2C6D, 1, -10780}, {0x2C6E, 0x2C6E, 1, -10749}, {0x2C6F, 0x2C6F, 1, -10783},
    {0x2C70, 0x2C70, 1, -10782}, {0x2C72, 0x2C72, 1, 1}, {0x2C75, 0x2C75, 1, 1}, {0x2C7E, 0x2C7F, 1, -10815},
    {0x2C80, 0x2CE2, 2, 1}, {0x2CEB, 0x2CED, 2, 1}, {0x2CF2, 0x2CF2, 1, 1}, {0xA640, 0xA66C, 2, 1},
    {0xA680, 0xA69A, 2, 1}, {0xA722, 0xA72E, 2, 1}, {0xA732, 0xA76E, 2, 1}, {0xA779, 0xA77B, 2, 1},
    {0xA77D, 0xA77D, 1, -35332}, {0xA77E, 0xA786, 2, 1}, {0xA78B, 0xA78B, 1, 1}, {0xA78D, 0xA78D, 1, -42280},
    {0xA790, 0xA792, 2, 1}, {0xA796, 0xA7A8, 2, 1}, {0xA7AA, 0xA7AA, 1, -42308}, {0xA7AB, 0xA7AB, 1, -42319},
    {0xA7AC, 0xA7AC, 1, -42315}, {0xA7AD, 0xA7AD, 1, -42305}, {0xA7AE, 0xA7AE, 1, -42308},
    {0xA7B0, 0xA7B0, 1, -42258}, {0xA7B1, 0xA7B1, 1, -42282}, {0xA7B2, 0xA7B2, 1, -42261}, {0xA7B3, 0xA7B3, 1, 928},
    {0xA7B4, 0xA7C2, 2, 1}, {0xA7C4, 0xA7C4, 1, -48}, {0xA7C5, 0xA7C5, 1, -42307}, {0xA7C6, 0xA7C6, 1, -35384},
    {0xA7C7, 0xA7C9, 2, 1}, {0xA7D0, 0xA7D0, 1, 1}, {0xA7D6, 0xA7D8, 2, 1}, {0xA7F5, 0xA7F5, 1, 1},
    {0xAB70, 0xABBF, 1, -38864}, {0xFF21, 0xFF3A, 1, 32}, {0x10400, 0x10427, 1, 40}, {0x104B0, 0x104D3, 1, 40},
    {0x10570, 0x1057A, 1, 39}, {0x1057C, 0x1058A, 1, 39}, {0x1058C, 0x10592, 1, 39}, {0x10594, 0x10595, 1, 39},
    {0x10C80, 0x10CB2, 1, 64}, {0x118A0, 0x118BF, 1, 32}, {0x16E40, 0x16E5F, 1, 32}, {0x1E900, 0x1E921, 1, 34},
};

}  // namespace

char32_t FoldCharacter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // The last run that starts at or before c.
    const FoldRun* run = std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), c,
                                          [](char32_t value, const FoldRun& r) { return value < r.First; });
    if (run == std::begin(kFoldRuns)) return c;
    --run;
    if (c <= run->Last && (c - run->First) % run->Step == 0)
        return static_cast<char32_t>(static_cast<int32_t>(c) + run->Delta);
    return c;
}

namespace {

// Where a stray byte goes in a folded name: above every character, so that a
// byte outside every UTF-8 sequence never equals a character.
constexpr char32_t kStrayByte = 0x110000;

// The folded characters of a name, read as UTF-8 where it is UTF-8: each valid
// sequence (shortest form, no surrogate, nothing beyond U+10FFFF) is one
// character folded with the case pairs above; each byte that starts no valid
// sequence is a Windows-1252 byte (from a name copied from Windows, or from
// one that mixes both), folded as such and kept apart from the characters. A name
// that is UTF-8 throughout thus folds letter by letter, one in the Windows code
// page byte by byte, and no byte of a UTF-8 letter is ever folded on its own.
std::u32string FoldName(std::string_view name) {
    std::u32string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const auto b0 = static_cast<unsigned char>(name[i]);
        if (b0 < 0x80) {
            out.push_back(FoldCharacter(b0));
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t c = 0;
        char32_t lowest = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2, c = b0 & 0x1F, lowest = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3, c = b0 & 0x0F, lowest = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4, c = b0 & 0x07, lowest = 0x10000;
        }
        bool valid = length > 0 && i + length <= name.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(name[i + k]);
            valid = (b & 0xC0) == 0x80;
            c = (c << 6) | (b & 0x3F);
        }
        valid = valid && c >= lowest && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (valid) {
            out.push_back(FoldCharacter(c));
            i += length;
        } else {
            out.push_back(kStrayByte + FoldCase(b0));
            ++i;
        }
    }
    return out;
}

// The state of an entry with links followed; a dead link or a missing entry
// has none.
std::optional<fs::file_status> StatusOf(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return std::nullopt;
    return st;
}

bool Fits(const fs::file_status& st, Entry wanted) {
    switch (wanted) {
        case Entry::File: return fs::is_regular_file(st);
        case Entry::Folder: return fs::is_directory(st);
        case Entry::Any: break;
    }
    return true;
}

// The entry named like name in folder, as FindNoCase describes it.
std::optional<fs::path> FindEntry(const fs::path& folder, const fs::path& part, Entry wanted) {
    fs::path exact = folder / part;
    if (const auto st = StatusOf(exact); st && Fits(*st, wanted)) return exact;
    const std::string name = TextFromPath(part);
    // The listing is sorted, so of several caseless matches the first in order
    // wins; with no kind wanted a regular file comes before anything else.
    std::optional<fs::path> other;
    for (auto& entry : ListFolderSorted(folder)) {
        if (!SameNameNoCase(TextFromPath(entry.filename()), name)) continue;
        const auto st = StatusOf(entry);
        if (!st || !Fits(*st, wanted)) continue;
        if (wanted != Entry::Any || fs::is_regular_file(*st)) return std::move(entry);
        if (!other) other = std::move(entry);
    }
    return other;
}

}  // namespace

bool SameNameNoCase(std::string_view a, std::string_view b) {
    return a == b || FoldName(a) == FoldName(b);
}

std::optional<fs::path> FindNoCase(const fs::path& base, const fs::path& relative, Entry wanted) {
    std::vector<fs::path> parts;
    for (const auto& part : relative) {
        if (part.empty() || part == ".") continue;
        parts.push_back(part);
    }
    fs::path current = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto next = FindEntry(current, parts[i], i + 1 == parts.size() ? wanted : Entry::Folder);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    if (parts.empty()) {
        const auto st = StatusOf(current);
        if (!st || !Fits(*st, wanted)) return std::nullopt;
    }
    return current;
}

std::optional<fs::path> ResolveInside(const fs::path& base, std::string_view name, Entry wanted) {
    auto relative = InsideRelative(name);
    if (!relative) return std::nullopt;
    if (auto found = FindNoCase(base, *relative, wanted)) return found;
    return base / *relative;
}

std::optional<fs::path> FindInside(const fs::path& base, std::string_view name, Entry wanted) {
    auto relative = InsideRelative(name);
    if (!relative) return std::nullopt;
    return FindNoCase(base, *relative, wanted);
}

fs::path FileAsItLies(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !path.has_filename() || fs::is_regular_file(path, ec)) return path;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const auto found = FindNoCase(folder, path.filename(), Entry::File);
    if (!found) return path;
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
