#pragma once
// The name lists of the installed-aircraft editor (known airlines, ATC models
// and ATC types) and the parking code sets of KLOD_PS.cfg.

#include <cstdint>
#include <string>
#include <vector>

// Names in file order, trimmed, duplicates kept; the count is the size.
extern std::vector<std::string> gAirlineNames;
extern std::vector<std::string> gATCModelNames;
extern std::vector<std::string> gATCTypeNames;
// Every name wrapped in "*" and joined: *A**B**C*. A name is known when
// "*" + name + "*" occurs in it.
extern std::string gKnownAirlines;
extern std::string gKnownATCModels;
extern std::string gKnownATCTypes;

// One named set of parking codes, tied to an airline.
struct tParkingSpec {
    std::string Name;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    int32_t Value3 = 0;
    std::string ParkingCodes;  // joined with "," and no blanks
    std::string Airline;       // matched without regard to case
    bool operator==(const tParkingSpec&) const = default;
};

extern std::vector<tParkingSpec> gParkingSpecs;

namespace modConfig {

// KLOD_NAL.CFG, KLOD_NMD.CFG, KLOD_NTP.CFG: false after a message when the
// file is missing or unreadable.
bool LoadNalCfg();
bool LoadNmdCfg();
bool LoadNtpCfg();
// KLOD_PS.cfg: true when read, and also when missing or unreadable (after a
// warning, with an empty table); false after a message for a row of fewer
// than six fields.
bool LoadParkingCfg();

// True when "*" + name + "*" occurs in a joined name text, case ignored.
bool IsKnownName(const std::string& joined, const std::string& name);

}  // namespace modConfig
