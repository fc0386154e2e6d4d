#include "core/simulator/WineRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "core/util/FileRead.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace WineRegistry {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the character of the UTF-8 sequence at p as UTF-16 units; p ends on
// its last byte. Wine writes only ASCII, but a file edited by hand may hold
// UTF-8; a byte that starts no valid sequence stands for itself.
void AppendUtf8(std::string_view line, size_t& p, std::u16string& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
    const unsigned char lead = byte(p);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 1;
    char32_t c = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    bool valid = length > 1 && p + length <= line.size();
    for (size_t k = 1; valid && k < length; ++k) {
        valid = (byte(p + k) & 0xC0) == 0x80;
        c = (c << 6) | (byte(p + k) & 0x3Fu);
    }
    const char32_t lowest = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    if (!valid || c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out += static_cast<char16_t>(lead);
        return;
    }
    p += length - 1;
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// Reads a text with the registry file's escapes from p up to the character
// `end` (the closing quote of a string, the "]" of a key name); p ends after
// it. Each "\x" escape is one UTF-16 unit of 1 to 4 hex digits, so the halves
// of a surrogate pair come as two; "\" with 1 to 3 octal digits is a unit in
// octal; the C escapes are their control characters; any other escaped
// character is itself. Nothing when the text does not end on its line.
std::optional<std::u16string> EscapedText(std::string_view line, size_t& p, char end) {
    std::u16string out;
    for (; p < line.size(); ++p) {
        const char c = line[p];
        if (c == end) {
            ++p;
            return out;
        }
        if (c != '\\' || p + 1 >= line.size()) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += static_cast<char16_t>(c);
            else
                AppendUtf8(line, p, out);
            continue;
        }
        const char e = line[++p];
        switch (e) {
            case 'a': out += u'\a'; break;
            case 'b': out += u'\b'; break;
            case 'e': out += u'\x1B'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'v': out += u'\v'; break;
            case 'x': {
                unsigned value = 0;
                size_t digits = 0;
                while (digits < 4 && p + 1 < line.size() && HexDigit(line[p + 1]) >= 0) {
                    value = value * 16 + static_cast<unsigned>(HexDigit(line[++p]));
                    ++digits;
                }
                out += digits ? static_cast<char16_t>(value) : u'x';
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned value = static_cast<unsigned>(e - '0');
                    for (size_t digits = 1; digits < 3 && p + 1 < line.size() && line[p + 1] >= '0' &&
                                            line[p + 1] <= '7';
                         ++digits)
                        value = value * 8 + static_cast<unsigned>(line[++p] - '0');
                    out += static_cast<char16_t>(value);
                } else {
                    out += static_cast<char16_t>(static_cast<unsigned char>(e));
                }
                break;
        }
    }
    return std::nullopt;
}

// A registry name against the ASCII name the program asks for, ASCII letters
// without regard to case (as the registry compares them).
bool SameName(std::u16string_view got, std::string_view wanted) {
    if (got.size() != wanted.size()) return false;
    const auto fold = [](char16_t u) { return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u; };
    for (size_t i = 0; i < got.size(); ++i)
        if (fold(got[i]) != fold(static_cast<char16_t>(static_cast<unsigned char>(wanted[i])))) return false;
    return true;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

fs::path PrefixFolder() {
    const std::string prefix = EnvText("WINEPREFIX");
    if (!prefix.empty()) return PathFromText(prefix);
    const std::string home = EnvText("HOME");
    if (!home.empty()) return PathFromText(home) / ".wine";
    return {};
}

std::optional<std::u16string> ReadValue(std::string_view regText, std::string_view key, std::string_view name) {
    bool inKey = false;
    std::optional<std::u16string> found;
    ForEachLine(regText, [&](std::string_view raw) {
        if (found) return;
        const std::string_view line = TrimView(raw);
        if (line.empty()) return;
        size_t p = 1;
        if (line[0] == '[') {
            const auto header = EscapedText(line, p, ']');
            inKey = header && SameName(*header, key);
            return;
        }
        if (!inKey || line[0] != '"') return;
        const auto valueName = EscapedText(line, p, '"');
        if (!valueName || !SameName(*valueName, name)) return;
        if (p >= line.size() || line[p] != '=') return;
        ++p;
        // A plain string, or an expandable one written str(2):"...".
        if (line.substr(p).starts_with("str(2):")) p += 7;
        if (p >= line.size() || line[p] != '"') return;
        ++p;
        found = EscapedText(line, p, '"');
    });
    return found;
}

fs::path UnixPath(const fs::path& prefix, std::u16string_view windowsPath) {
    const std::u16string_view path = TrimBlanks(windowsPath);
    if (prefix.empty() || path.size() < 2 || path[1] != u':' || path[0] > 0x7F ||
        !std::isalpha(static_cast<unsigned char>(path[0])))
        return {};
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    fs::path base = prefix / "dosdevices" / (std::string(1, drive) + ":");
    std::error_code ec;
    if (!fs::exists(base, ec)) {
        if (drive != 'c') return {};
        base = prefix / "drive_c";
    }
    // Each folder name through Unicode, whatever its script.
    fs::path relative;
    for (std::u16string_view rest = path.substr(2); !rest.empty();) {
        const size_t cut = std::min(rest.find(u'\\'), rest.size());
        const std::u16string_view part = rest.substr(0, cut);
        if (!part.empty() && part != u".") relative /= PathFromUtf16(part);
        rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    if (relative.empty()) return base;
    if (const auto found = PathResolve::FindNoCase(base, relative)) return *found;
    return base / relative;
}

std::string SimulatorPath(int32_t fsVersion) {
    const fs::path prefix = PrefixFolder();
    if (prefix.empty()) return {};
    std::string text;
    if (!ReadTextFile(prefix / "system.reg", text)) return {};
    const std::string version = fsVersion == 2 ? "9.0" : "8.0";
    for (const char* root : {"Software\\Microsoft\\", "Software\\Wow6432Node\\Microsoft\\"}) {
        const auto value =
            ReadValue(text, std::string(root) + "Microsoft Games\\Flight Simulator\\" + version, "EXE Path");
        if (!value || TrimBlanks(*value).empty()) continue;
        const fs::path mapped = UnixPath(prefix, *value);
        if (!mapped.empty()) return TextFromPath(mapped);
    }
    return {};
}

}  // namespace WineRegistry
