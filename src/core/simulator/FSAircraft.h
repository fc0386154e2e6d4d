#pragma once
// The installed aircraft: finding the simulator folder of the current mode and
// scanning every aircraft.cfg below its Aircraft folder into one record per
// variation (every section whose name starts with "FLTSIM").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// One installed aircraft variation with the values shared by its aircraft.cfg,
// its file paths, flight-dynamics type, model radius, class, class limits,
// change flags and problem text. Numbers set to -1 mean "none" or "not read".
struct tFSAircraft {
    std::string AircraftId;      // not set by the scan; for the other subsystems
    std::string Title;
    std::string UiManufacturer;
    std::string UiType;
    int32_t CruiseSpeed = 0;     // cruise speed of the class values
    int32_t ClassIndex = 0;      // class 1 to 8, 0 = no class found
    std::string AtcType;
    std::string AtcModel;
    std::string AtcParkingTypes;  // full scan only
    std::string AtcParkingCodes;  // full scan only
    std::filesystem::path CfgPath;  // the aircraft.cfg as found on disk
    std::filesystem::path AirPath;  // flight-dynamics file; empty when its name leaves the aircraft folder
    int32_t AirType = -1;
    bool AirTypeChanged = false;
    std::string AtcAirline;
    int32_t UseCount = 0;         // not set by the scan; for the other subsystems
    int32_t MinFlightLevel = -1;
    int32_t MaxFlightLevel = -1;
    int32_t MaxRange = -1;
    int32_t MinRange = -1;
    std::string Section;          // spelled as in the file, e.g. FLTSIM.0
    bool CfgChanged = false;
    std::filesystem::path ModelPath;  // the .mdl file, empty when not found
    int32_t ModelFormat = 0;      // 0 to 3
    int32_t Radius = -1;          // metres
    bool RadiusChanged = false;
    std::string Sim;              // full scan only
    std::string Model;            // full scan only
    std::string Panel;            // full scan only
    std::string Sound;            // full scan only
    std::string Texture;
    std::string KbChecklists;     // full scan only
    std::string KbReference;      // full scan only
    std::string AtcId;            // full scan only
    std::string AtcFlightNumber;  // full scan only
    bool AtcHeavy = false;        // full scan only
    std::string UiVariation;
    bool VisualDamage = false;    // full scan only
    std::string Description;      // full scan only
    std::string Performance;
    int32_t CfgCruiseSpeed = 0;   // cruise_speed of [Reference Speeds], whole knots
    int32_t RunwayLength = -1;
    std::string RunwayTypes;
    int32_t MinParkingRadius = -1;
    std::string ParkingTypes;
    int32_t IfrPercent = -1;
    std::string ClassEntryId;     // id of the class entry that matched, empty when none
    std::string ErrorText;        // problems found by the file check, empty = none
};

// A variation whose title begins with "~": installed and scanned, but left out
// of every list of aircraft the user picks from.
inline bool IsHiddenVariation(const tFSAircraft& r) { return !r.Title.empty() && r.Title[0] == '~'; }

// The installed-aircraft table in the order the scan met the records; its size
// is the record count. Erased and refilled by every scan.
extern std::vector<tFSAircraft> gFSAircraft;
// Some record carries a problem text (set by the file check, cleared by a scan).
extern bool gFSAircraftProblems;

namespace modFlightSim {

// The simulator folder of the current mode (gFSVersion), trimmed; empty when
// unknown. From the settings' machine key, else (off Windows) from the Wine
// prefix's registry.
std::string GetFSPath();

// The folder the installed aircraft are read from: the simulator folder's
// "Aircraft" folder as it is spelled there (installs copied from Windows mix
// cases), else that folder as it would be spelled; empty when the simulator
// folder is unknown. Messages about the scan name this folder.
std::filesystem::path AircraftFolder();

// Rebuilds gFSAircraft. A quick scan (full = false) reads only the keys needed for
// matching and the shuffle; a full scan reads every key and checks the files.
// An empty install path gives an empty table.
void DetectFSAircraft(bool full);

// Appends the records of one aircraft folder.
void ReadAircraftCfg(const std::filesystem::path& folder, bool full);

// aircraft.cfg values read the way the scan reads them, so that a save can tell
// which lines already hold a record's value.
// A value as the scan takes it from the text after "=": a value that opens
// with a quote and has its matching closing quote, followed only by blanks and
// an optional ";" comment, is the text between the quotes, ";" included; any
// other value loses its enclosing quotes and is cut before its first ";" (a
// comment). Then trimmed.
std::string CfgValueOf(std::string_view raw);
// The value of a key read so; empty when missing.
std::string CfgValue(const IniFile& ini, std::string_view section, std::string_view key);
// The text to write after "=" so that CfgValueOf gives the value (trimmed)
// back, keeping what the line it replaces (oldRaw) has around its value: its
// quotes, and the blanks and ";" comment after them; else plain, else between
// quotes (a value holding ";"). A comment after the line's quotes is dropped
// only when no spelling keeps it: a value holding the line's quote goes
// between the other kind, one holding both kinds stays plain before it.
// readUncut: the key is also read without the comment cut
// (UnquoteProfileValue, as the model folder is found), and must read back as
// the value that way too. Nothing when no spelling reads back as the value.
std::optional<std::string> CfgValueText(std::optional<std::string_view> oldRaw, std::string_view value,
                                        bool readUncut = false);
// A flag: a number other than 0, or "True" in any case; false when missing.
bool CfgFlag(const IniFile& ini, std::string_view section, std::string_view key);
// cruise_speed of [Reference Speeds] as whole knots (the text before its first
// "."); 0 when missing or not a number.
int32_t CfgCruiseSpeed(const IniFile& ini);
// atc_model or atc_type of a variation: the value of [General], else the first
// one found in the FLTSIM sections up to and including this one.
std::string CfgFileWideValue(const IniFile& ini, std::string_view key, std::string_view section);

// Classifies a record again by its class key (its ATC model, else its ATC
// type) with the class table as it is now: its class, class entry and the ten
// class values, as the scan sets them.
void ClassifyAircraft(tFSAircraft& r);

// Fills ErrorText of every record and sets gFSAircraftProblems.
void CheckFSAircraftFiles();

// Looks up the class of an ATC model or type text: the first class entry (classes
// 2 to 8, then 1) whose id occurs inside the text without regard to case. Returns
// the class number, 0 when none matched (the numbers then -1, the texts empty,
// entryId unchanged). An entry with an empty id matches nothing.
int32_t GetAircraftClass(const std::string& text, int32_t& minFlightLevel, int32_t& maxFlightLevel,
                         int32_t& minRange, int32_t& maxRange, int32_t& cruiseSpeed, int32_t& runwayLength,
                         std::string& runwayTypes, int32_t& minParkingRadius, std::string& parkingTypes,
                         int32_t& ifrPercent, std::string& entryId);

}  // namespace modFlightSim
