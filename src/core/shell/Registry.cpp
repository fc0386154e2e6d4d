/*
 * Builds registry-style key paths and reads and writes text settings through the installed
 * settings store. It also gives helpers that fill in this program's vendor, product and version,
 * and helpers that turn booleans and integers into text and back. Every read goes through KeyPath
 * and then Settings(), so a missing value falls back to the caller's default.
 */
#include "core/shell/Registry.h"

#include "core/shell/SettingsStore.h"
#include "core/util/Numbers.h"

namespace modRegistry {

std::string KeyPath(const std::string& vendor, const std::string& product, const std::string& version,
                    const std::string& section) {
    // Example: vendor "V", product "P", version "2.0" and section "S" give "SOFTWARE\V\P\2.0\S";
    // an empty vendor gives "SOFTWARE\P\2.0\S".
    std::string path = "SOFTWARE\\";
    if (!vendor.empty()) path += vendor + "\\";
    path += product + "\\" + version + "\\" + section;
    return path;
}

std::string GetUserSetting(const std::string& vendor, const std::string& product, const std::string& version,
                           const std::string& section, const std::string& valueName, const std::string& defaultValue) {
    auto value = Settings().GetUser(KeyPath(vendor, product, version, section), valueName);
    return value ? *value : defaultValue;
}

std::string GetMachineSetting(const std::string& vendor, const std::string& product, const std::string& version,
                              const std::string& section, const std::string& valueName,
                              const std::string& defaultValue) {
    auto value = Settings().GetMachine(KeyPath(vendor, product, version, section), valueName);
    return value ? *value : defaultValue;
}

bool SaveUserSetting(const std::string& vendor, const std::string& product, const std::string& version,
                     const std::string& section, const std::string& valueName, const std::string& value) {
    return Settings().SetUser(KeyPath(vendor, product, version, section), valueName, value);
}

std::string GetSetting(const std::string& section, const std::string& valueName, const std::string& defaultValue) {
    return GetUserSetting(Vendor, Product, Version, section, valueName, defaultValue);
}

bool SaveSetting(const std::string& section, const std::string& valueName, const std::string& value) {
    return SaveUserSetting(Vendor, Product, Version, section, valueName, value);
}

std::string SimulatorExePath(int32_t fsVersion) {
    // Mode 2 selects "9.0" and any other mode "8.0"; the empty section leaves a trailing separator
    // on the key path.
    return GetMachineSetting("Microsoft", "Microsoft Games\\Flight Simulator", fsVersion == 2 ? "9.0" : "8.0", "",
                             "EXE Path", "");
}

std::string MasterFilesSection(int32_t fsVersion) {
    return fsVersion == 2 ? "Master Files\\FS2004" : "Master Files\\FS2002";
}

bool ReadBoolSetting(const std::string& section, const std::string& valueName, bool defaultValue, bool& value) {
    // The default goes in as text, so a missing value parses to the default itself; only a stored
    // text that TryParseBool rejects makes the call return false.
    const auto parsed = TryParseBool(GetSetting(section, valueName, defaultValue ? "True" : "False"));
    if (!parsed) return false;
    value = *parsed;
    return true;
}

bool SaveBoolSetting(const std::string& section, const std::string& valueName, bool value) {
    return SaveSetting(section, valueName, BoolText(value));
}

bool ReadIntSetting(const std::string& section, const std::string& valueName, int32_t defaultValue, int32_t& value) {
    // Same pattern: the default goes in as IntText, so only a stored text that TryParseInt32
    // rejects returns false and leaves value unchanged.
    const auto parsed = TryParseInt32(GetSetting(section, valueName, IntText(defaultValue)));
    if (!parsed) return false;
    value = *parsed;
    return true;
}

bool SaveIntSetting(const std::string& section, const std::string& valueName, int32_t value) {
    return SaveSetting(section, valueName, IntText(value));
}

}  // namespace modRegistry
