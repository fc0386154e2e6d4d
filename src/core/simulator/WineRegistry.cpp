#include "core/simulator/WineRegistry.h"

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

// Reads a quoted text at p (which points at the opening quote) with the
// registry file's escapes; p ends after the closing quote. Nothing when the
// text does not end on its line.
std::optional<std::string> QuotedText(std::string_view line, size_t& p) {
    if (p >= line.size() || line[p] != '"') return std::nullopt;
    std::string out;
    for (++p; p < line.size(); ++p) {
        const char c = line[p];
        if (c == '"') {
            ++p;
            return out;
        }
        if (c != '\\' || p + 1 >= line.size()) {
            out += c;
            continue;
        }
        const char e = line[++p];
        switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'x': {
                // \xHHHH: a UTF-16 unit; kept as a byte where it is one.
                unsigned value = 0;
                size_t digits = 0;
                while (digits < 4 && p + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[p + 1]))) {
                    const char h = line[++p];
                    value = value * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++digits;
                }
                out += static_cast<char>(value <= 0xFF ? value : '?');
                break;
            }
            default: out += e; break;
        }
    }
    return std::nullopt;
}

// The key name of a "[key] time" header with its "\\" pairs undone.
std::optional<std::string> HeaderKey(std::string_view line) {
    if (line.empty() || line[0] != '[') return std::nullopt;
    std::string key;
    for (size_t p = 1; p < line.size(); ++p) {
        if (line[p] == ']') return key;
        if (line[p] == '\\' && p + 1 < line.size()) ++p;
        key += line[p];
    }
    return std::nullopt;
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

std::optional<std::string> ReadValue(std::string_view regText, std::string_view key, std::string_view name) {
    bool inKey = false;
    std::optional<std::string> found;
    ForEachLine(regText, [&](std::string_view raw) {
        if (found) return;
        const std::string_view line = TrimView(raw);
        if (const auto header = HeaderKey(line)) {
            inKey = EqualsNoCase(*header, key);
            return;
        }
        if (!inKey || line.empty() || line[0] != '"') return;
        size_t p = 0;
        const auto valueName = QuotedText(line, p);
        if (!valueName || !EqualsNoCase(*valueName, name)) return;
        if (p >= line.size() || line[p] != '=') return;
        ++p;
        // A plain string, or an expandable one written str(2):"...".
        if (line.substr(p).starts_with("str(2):")) p += 7;
        found = QuotedText(line, p);
    });
    return found;
}

fs::path UnixPath(const fs::path& prefix, std::string_view windowsPath) {
    const std::string_view path = TrimView(windowsPath);
    if (prefix.empty() || path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return {};
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    fs::path base = prefix / "dosdevices" / (std::string(1, drive) + ":");
    std::error_code ec;
    if (!fs::exists(base, ec)) {
        if (drive != 'c') return {};
        base = prefix / "drive_c";
    }
    fs::path relative;
    for (const std::string_view part : SplitFields(path.substr(2), '\\'))
        if (!part.empty() && part != ".") relative /= PathFromText(std::string(part));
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
        if (!value || Trim(*value).empty()) continue;
        const fs::path mapped = UnixPath(prefix, *value);
        if (!mapped.empty()) return TextFromPath(mapped);
    }
    return {};
}

}  // namespace WineRegistry
