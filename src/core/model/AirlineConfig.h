#pragma once
// The airline location rules of KLOD_AL.CFG: which airlines serve a place
// (globally, or by region, country, state, city or airport), with which share,
// and which tail-number patterns the place uses. The loader fills the tables;
// the shuffle looks places up in them and counts its flights into them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tAirlineEntry {
    std::string Airline;         // case kept
    int32_t PlannedPercent = 0;  // derived by the shuffle
    int32_t Percent = -1;        // share given in the file, at most 100; -1 when none
    int32_t FlightCount = 0;     // flights the shuffle gave to the airline
    bool operator==(const tAirlineEntry&) const = default;
};

struct tAirlineLocation {
    std::string Name;  // as in the header, trimmed, case kept; "Global" for the global record
    int32_t TotalFlights = 0;
    std::string RegistrationPatterns;     // upper-cased, joined with ","
    std::vector<tAirlineEntry> Airlines;  // in file order; the count is its size
    bool operator==(const tAirlineLocation&) const = default;
};

extern tAirlineLocation gAirlineGlobal;
extern std::vector<tAirlineLocation> gAirlineRegions;
extern std::vector<tAirlineLocation> gAirlineCountries;
extern std::vector<tAirlineLocation> gAirlineStates;
extern std::vector<tAirlineLocation> gAirlineCities;
extern std::vector<tAirlineLocation> gAirlineAirports;

namespace modConfig {

// Reads KLOD_AL.CFG from the program folder and replaces the six tables
// together. False after a message (file missing or unreadable, a share that is
// a number outside the 32-bit range); the tables then keep what they held.
bool LoadAirlineCfg();

// The airline name of an airline line's first field: trimmed, cut before the
// first "(" and then before the first ";" (blanks before the cut stay), since
// lines carry notes there ("Example Air (since 1998),40"). A name that the cut
// would leave without a letter ("(EXA) Example Air") is kept whole.
std::string ParseAirlineCfgLine(std::string_view text);

// What a rule's airline and an aircraft's atc_airline are compared by: the
// name read as ParseAirlineCfgLine reads it, trimmed, without regard to case.
// The same cut on both sides lets a rule name an aircraft whose atc_airline
// holds "(" or ";": "Example Air (Cargo)" and "Example Air" give one key.
// Empty for a blank name (an aircraft without airline).
std::string AirlineKey(std::string_view name);

}  // namespace modConfig
