#pragma once
// The program's settings: texts under a key path below the current user's or
// the machine's root, stored through Settings(). Reads open nothing for writing
// and never create a key; a missing value gives the caller's default.

#include <cstdint>
#include <string>

namespace modRegistry {

// The vendor, product and version every setting of this program uses.
inline constexpr const char* Vendor = "Orvantek";
inline constexpr const char* Product = "Quellmar";
inline constexpr const char* Version = "2.0";

// Section names.
inline constexpr const char* SectionSettings = "Settings";
inline constexpr const char* SectionFlightEditor = "Settings\\Flight Editor";
inline constexpr const char* SectionRecentFlightplans = "Recent Flightplans";
inline constexpr const char* SectionRecentProjects = "Recent Projects";

// "SOFTWARE\<vendor>\<product>\<version>\<section>". An empty vendor is left out
// with its separator; the section is always joined, so an empty one leaves the
// path ending in "\".
std::string KeyPath(const std::string& vendor, const std::string& product, const std::string& version,
                    const std::string& section);

// The stored text of a user value, or the default when it is missing. A value
// stored as empty text reads back as empty text.
std::string GetUserSetting(const std::string& vendor, const std::string& product, const std::string& version,
                           const std::string& section, const std::string& valueName, const std::string& defaultValue);
// The same below the machine's root (the simulator's install path).
std::string GetMachineSetting(const std::string& vendor, const std::string& product, const std::string& version,
                              const std::string& section, const std::string& valueName,
                              const std::string& defaultValue);
// Stores a user value; false when it could not be stored.
bool SaveUserSetting(const std::string& vendor, const std::string& product, const std::string& version,
                     const std::string& section, const std::string& valueName, const std::string& value);

// This program's own settings (vendor, product and version filled in).
std::string GetSetting(const std::string& section, const std::string& valueName, const std::string& defaultValue);
bool SaveSetting(const std::string& section, const std::string& valueName, const std::string& value);

// The simulator's install folder as the machine records it ("EXE Path" below
// "Microsoft Games\Flight Simulator\8.0" for FS2002, "9.0" for FS2004);
// empty when it is not recorded.
std::string SimulatorExePath(int32_t fsVersion);

// The master-file section of a simulator mode: "Master Files\FS2004" for 2,
// "Master Files\FS2002" for anything else.
std::string MasterFilesSection(int32_t fsVersion);

// Boolean settings are written "-1" and "0" and read back from a number (0
// false, any other true) or the words True and False. A stored text that is
// neither leaves `value` as it was and returns false.
bool ReadBoolSetting(const std::string& section, const std::string& valueName, bool defaultValue, bool& value);
bool SaveBoolSetting(const std::string& section, const std::string& valueName, bool value);
// Integer settings: a fraction rounds to the nearest, halves to even. A stored
// text that is not a number (or out of range) leaves `value` as it was and
// returns false.
bool ReadIntSetting(const std::string& section, const std::string& valueName, int32_t defaultValue, int32_t& value);
bool SaveIntSetting(const std::string& section, const std::string& valueName, int32_t value);

}  // namespace modRegistry
