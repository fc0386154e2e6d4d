#pragma once
// Where the system information program lies, looked up in the machine's
// settings with read access only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace modSysInfo {

inline constexpr const char* UnavailableMessage = "System Information Is Unavailable At This Time";

inline constexpr uint32_t HKEY_CURRENT_USER_ROOT = 0x80000001u;
inline constexpr uint32_t HKEY_LOCAL_MACHINE_ROOT = 0x80000002u;

// Reads one value below the machine's root (or the user's), with read access
// only; false (and an empty text) when it is missing.
bool GetKeyValue(uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal);

// The program's path: the "PATH" value of "SOFTWARE\Microsoft\Shared Tools\MSINFO",
// else "MSINFO32.EXE" in the folder named by the "MSINFO" value of
// "SOFTWARE\Microsoft\Shared Tools Location" when that file exists; nothing otherwise.
std::optional<std::string> FindSystemInfoProgram(const std::function<bool(const std::string&)>& fileExists);

}  // namespace modSysInfo
