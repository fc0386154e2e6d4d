/*
 * Converts between filesystem paths and text: native bytes, UTF-16, and Windows-1252 for names
 * read from files or shown in messages. Every Windows-1252 conversion passes through UTF-16.
 */
#include "core/util/PathText.h"

#include "core/util/Text.h"

#include <exception>
#include <string>

namespace fs = std::filesystem;

fs::path PathFromText(std::string_view text) { return fs::path(std::string(text)); }

std::string TextFromPath(const fs::path& path) { return path.string(); }

fs::path PathFromUtf16(std::u16string_view text) {
    // A lone surrogate, such as a high one at the end or a low one with no high after it, becomes
    // U+FFFD; a valid pair is stepped over as one character.
    std::u16string units(text);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;  // a pair: one letter
            continue;
        }
        if (high || low) units[i] = u'\uFFFD';
    }
    return fs::path(units);
}

namespace {

// The UTF-16 spelling of a path; false for bytes that are no valid name in the
// file system's encoding (then each byte stands for itself, as Latin-1).
bool Utf16Of(const fs::path& path, std::u16string& out) {
    try {
        out = path.u16string();
        return true;
    } catch (const std::exception&) {
        out.clear();
        for (char c : path.native()) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return false;
    }
}

}  // namespace

bool Windows1252FromPath(const fs::path& path, std::string& out) {
    std::u16string wide;
    if (!Utf16Of(path, wide)) return false;
    std::string text;
    text.reserve(wide.size());
    for (char16_t u : wide) {
        unsigned char c = 0;
        // One character with no Windows-1252 byte fails the whole conversion and leaves out
        // unchanged.
        if (!UnicodeToWindows1252(u, c)) return false;
        text.push_back(static_cast<char>(c));
    }
    out = std::move(text);
    return true;
}

fs::path PathFromWindows1252(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(Windows1252ToUnicode(static_cast<unsigned char>(c)));
    return fs::path(wide);
}

std::string MessagePath(const fs::path& path) {
    std::u16string wide;
    // The result is ignored: undecodable bytes still show, read as Latin-1, and characters with no
    // Windows-1252 byte become "?".
    Utf16Of(path, wide);
    std::string text;
    text.reserve(wide.size());
    for (char16_t u : wide) {
        unsigned char c = '?';
        if (!UnicodeToWindows1252(u, c)) c = '?';
        text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string MessagePathText(std::string_view path) { return MessagePath(PathFromText(path)); }
