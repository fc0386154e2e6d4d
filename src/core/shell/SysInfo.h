#pragma once
// Where the system information program lies, looked up in the machine's
// settings with read access only.

#include <functional>
#include <optional>
#include <string>

namespace modSysInfo {

inline constexpr const char* UnavailableMessage = "System Information Is Unavailable At This Time";

// Reads one machine value; false (and an empty text) when it is missing.
bool GetKeyValue(const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal);

// The program's path: the "PATH" value of "SOFTWARE\Microsoft\Shared Tools\MSINFO",
// else "MSINFO32.EXE" in the folder named by the "MSINFO" value of
// "SOFTWARE\Microsoft\Shared Tools Location" when that file exists; nothing otherwise.
std::optional<std::string> FindSystemInfoProgram(const std::function<bool(const std::string&)>& fileExists);

}  // namespace modSysInfo
