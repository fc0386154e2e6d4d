/*
 * Reads one string value from the Windows registry without creating anything. The key is opened
 * read-only, in the 32-bit view when asked. The value's size is queried first, then the value is
 * fetched into a buffer sized from that answer. The wide text is returned as a path text. Key and
 * value names go from code page 1252 to UTF-16 before the wide API calls.
 */
#include "core/shell/WindowsRegistry.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "core/util/PathText.h"

namespace WindowsRegistry {

namespace {

constexpr UINT kCodePage = 1252;

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    // The first call, with no buffer, returns the length in wide characters and the second call
    // fills the buffer. If the conversion fails, n is 0 and the result is empty.
    const int n = MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// A value as the settings store hands its values over: a path text (the
// values are folders and files, or ASCII), so that a folder named in any
// script survives; the Windows-1252 conversion would make its letters "?".
std::string ValueText(const std::wstring& text) {
    return TextFromPath(PathFromUtf16(std::u16string(text.begin(), text.end())));
}

}  // namespace

std::optional<std::string> ReadText(Root root, const std::string& keyPath, const std::string& name, bool view32) {
    const std::wstring key = Wide(keyPath);
    const std::wstring value = Wide(name);
    const HKEY rootKey = root == Root::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(rootKey, key.c_str(), 0, KEY_READ | (view32 ? KEY_WOW64_32KEY : 0), &handle) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::string> result;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0 &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // size is in bytes. The extra wide character leaves room for a terminator the stored data
        // may lack, so 10 bytes gives a 6-character buffer.
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &got) ==
            ERROR_SUCCESS) {
            // got is the number of bytes actually written, and it may include trailing NULs. These
            // are stripped so the text ends at its last real character.
            buffer.resize(got / sizeof(wchar_t));
            while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
            result = ValueText(buffer);
        }
    }
    // Once the key has opened, the handle is closed on every path, whether or not a value was
    // read.
    RegCloseKey(handle);
    return result;
}

}  // namespace WindowsRegistry

#endif
