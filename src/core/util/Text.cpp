/*
 * Splits, trims, case-folds, compares and re-encodes texts held as Windows-1252 bytes. SplitLines
 * and CountLines both go through the ForEachLine template, so they agree on every line end. Every
 * caseless function rests on FoldCase, a byte-for-byte map, so a folded text keeps its length and
 * its positions. Windows1252ToUnicode and UnicodeToWindows1252 share one table for 0x80-0x9F and
 * treat every other byte as the code point of the same value.
 */
#include "core/util/Text.h"

#include <algorithm>

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A guess of the line count saves most regrowth without a second pass.
    lines.reserve(text.size() / 40 + 1);
    ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

size_t CountLines(std::string_view text) {
    size_t count = 0;
    ForEachLine(text, [&](std::string_view) { ++count; });
    return count;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// b and e close in from both ends; an all-blank text leaves them equal and gives an empty view.
std::string_view TrimView(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string TrimLeft(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
    size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    // A text has one more field than it has separators, so the reserve is exact: "a,,b" gives "a",
    // "", "b", and "a," gives "a", "".
    fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return fields;
}

std::vector<std::string> SplitFieldsCopy(std::string_view text, char separator) {
    std::vector<std::string> out;
    // Copies each field, so the result outlives text.
    for (auto f : SplitFields(text, separator)) out.emplace_back(f);
    return out;
}

unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c < 0x80) return c;
    // Windows-1252: Š Œ Ž in 0x8A/0x8C/0x8E, Ÿ in 0x9F, and the Latin-1 capitals
    // 0xC0-0xDE except the multiplication sign 0xD7.
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: break;
    }
    // Adding 32 maps the capitals 0xC0-0xDE onto the small letters 0xE0-0xFE, e.g. 0xC4 to 0xE4;
    // 0xDF lies outside the range and stays as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

unsigned char UpperCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c < 0x80) return c;
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: break;
    }
    // The mirror of FoldCase: 0xE0-0xFE minus 32, skipping 0xF7 as FoldCase skips 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

std::string CaseKey(std::string_view text) {
    std::string out(text);
    for (auto& ch : out) ch = static_cast<char>(FoldCase(static_cast<unsigned char>(ch)));
    return out;
}

std::string LCase(std::string_view text) { return CaseKey(text); }

std::string UCase(std::string_view text) {
    std::string out(text);
    for (auto& ch : out) ch = static_cast<char>(UpperCase(static_cast<unsigned char>(ch)));
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so texts of different sizes never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
    // An empty needle matches at from itself, as long as from is not past the end.
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (needle.size() > text.size()) return std::string_view::npos;
    // A plain scan of every start position; a from past the last possible start finds nothing.
    for (size_t i = from; i + needle.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldCase(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldCase(static_cast<unsigned char>(b[i]));
        // Folded bytes compare as unsigned, so accented letters (0xC0 and up) sort after every
        // ASCII letter.
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one text is a prefix of the other, the shorter sorts first: "abc" before "ABCD".
    return a.size() < b.size() ? -1 : 1;
}

bool LessNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) < 0; }

namespace {
// Windows-1252 0x80-0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char16_t Windows1252ToUnicode(unsigned char c) {
    // The index is the byte minus 0x80; every other byte, and each unassigned one, stands for the
    // code point of the same value.
    if (c >= 0x80 && c < 0xA0 && kHigh1252[c - 0x80] != 0) return kHigh1252[c - 0x80];
    return static_cast<char16_t>(c);
}

bool UnicodeToWindows1252(char16_t u, unsigned char& out) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    // The assigned characters of 0x80-0x9F are found by searching the 32 entries.
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] != 0 && kHigh1252[i] == u) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    // The unassigned bytes come back as the control characters they were read as.
    if (u >= 0x80 && u < 0xA0 && kHigh1252[u - 0x80] == 0) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    // A code point in 0x80-0x9F whose byte is assigned, such as U+0080, fails here, since that
    // byte reads as another character.
    return false;
}

std::string TextNotStorableMessage(std::string_view what, std::string_view file) {
    // With what "title" and file "aircraft.cfg" this gives "The title holds a character that
    // aircraft.cfg cannot store (...). The old title is kept."
    const std::string name(what);
    return "The " + name + " holds a character that " + std::string(file) +
           " cannot store (it holds texts in Windows-1252, Western European letters only). The old " + name +
           " is kept.";
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search resumes after the match, never inside the inserted text: ("aaa", "a", "aa")
        // gives "aaaaaa", and ("aaa", "aa", "b") gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string PadRight(std::string_view text, int32_t width) {
    std::string out(text);
    // A width of zero or less, or one the text already reaches, leaves the text as it is.
    if (width > 0 && static_cast<size_t>(width) > out.size()) out.append(static_cast<size_t>(width) - out.size(), ' ');
    return out;
}

std::string ExpandTabs(std::string_view line, int32_t tabWidth) {
    // Keeps the modulo below from dividing by zero.
    if (tabWidth < 1) tabWidth = 1;
    std::string out;
    out.reserve(line.size() + 16);
    for (char c : line) {
        if (c == '\t') {
            // The column is the output length so far, so at column 3 with width 8 five blanks
            // follow, and a tab at column 8 adds a full eight.
            out.append(static_cast<size_t>(tabWidth) - out.size() % static_cast<size_t>(tabWidth), ' ');
        } else {
            out += c;
        }
    }
    return out;
}
