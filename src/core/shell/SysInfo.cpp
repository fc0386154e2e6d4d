/*
 * Reads system settings through the installed settings store and tries two machine values in turn
 * to find the system information program.
 */
#include "core/shell/SysInfo.h"

#include "core/shell/SettingsStore.h"
#include "core/util/PathText.h"

namespace modSysInfo {

bool GetKeyValue(uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal) {
    // Any root other than the current user's, not only the machine root, reads a machine value.
    const auto value = KeyRoot == HKEY_CURRENT_USER_ROOT ? Settings().GetUser(KeyName, SubKeyRef)
                                                         : Settings().GetMachine(KeyName, SubKeyRef);
    KeyVal = value.value_or("");
    return value.has_value();
}

std::optional<std::string> FindSystemInfoProgram(const std::function<bool(const std::string&)>& fileExists) {
    std::string value;
    // The first value is returned as stored, without asking fileExists; an empty or missing one
    // falls through to the second.
    if (GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value) && !value.empty()) return value;
    if (GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", value) && !value.empty()) {
        const std::string path = TextFromPath(PathFromText(value) / "MSINFO32.EXE");
        if (fileExists(path)) return path;
    }
    return std::nullopt;
}

}  // namespace modSysInfo
