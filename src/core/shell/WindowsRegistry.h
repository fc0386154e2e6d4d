#pragma once
// Read-only access to the Windows registry, for the settings store. Reading
// never creates a key (QSettings would create the key it is opened on). Key
// and value names are Windows-1252 (ASCII in practice); the values come back as
// path texts, as the settings file's values do.

#ifdef _WIN32

#include <optional>
#include <string>

namespace WindowsRegistry {

enum class Root { CurrentUser, LocalMachine };

// The text value `name` of the key; nothing when the key or the value is
// missing, empty or not text. view32 reads the 32-bit view, where installers of
// 32-bit programs write.
std::optional<std::string> ReadText(Root root, const std::string& keyPath, const std::string& name, bool view32);

}  // namespace WindowsRegistry

#endif
