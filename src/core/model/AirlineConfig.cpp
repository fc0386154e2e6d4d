/*
 * Reads KLOD_AL.CFG into six location tables. A bracketed header opens a section: "GLOBAL" feeds
 * the one global record, and a level keyword followed by a name appends a new record to that
 * level's list. The lines after it add tail-number patterns ("#") or airline entries to that
 * record. Everything is built in locals and moved into the globals only once the whole file has
 * been read.
 */
#include "core/model/AirlineConfig.h"

#include <array>

#include "core/model/ConfigFileLines.h"
#include "core/shell/UserInterface.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

tAirlineLocation gAirlineGlobal;
std::vector<tAirlineLocation> gAirlineRegions;
std::vector<tAirlineLocation> gAirlineCountries;
std::vector<tAirlineLocation> gAirlineStates;
std::vector<tAirlineLocation> gAirlineCities;
std::vector<tAirlineLocation> gAirlineAirports;

namespace modConfig {

// The whole line is trimmed first, so with "Example Air (x);y" the cut leaves "Example Air ",
// trailing blank kept.
std::string ParseAirlineCfgLine(std::string_view text) {
    const std::string_view whole = TrimView(text);
    std::string_view t = whole;
    if (const size_t p = t.find('('); p != std::string_view::npos) t = t.substr(0, p);
    if (const size_t p = t.find(';'); p != std::string_view::npos) t = t.substr(0, p);
    // A name that begins with its note is all name: cut, it would name nothing.
    if (TrimView(t).empty()) return std::string(whole);
    return std::string(t);
}

std::string AirlineKey(std::string_view name) {
    const std::string read = ParseAirlineCfgLine(name);
    // Trimming after the cut makes "Example Air " and "Example Air" one key.
    return CaseKey(TrimView(read));
}

bool LoadAirlineCfg() {
    constexpr const char* kFileName = "KLOD_AL.CFG";
    std::string text, error;
    switch (ReadConfigFile(kFileName, text, error)) {
        case ConfigRead::Missing: ShowFileNotFound(kFileName); return false;
        case ConfigRead::Unreadable: ShowFileUnreadable(kFileName, error, MsgStyle::vbCritical); return false;
        case ConfigRead::Ok: break;
    }

    // Location levels in the order their keywords are tested.
    enum Level { Region, Country, City, Airport, State, LevelCount };
    // The first keyword that prefixes the upper-cased header wins, and its enum value indexes
    // `lists`.
    static constexpr std::array<std::string_view, LevelCount> kKeywords = {"REGION:", "COUNTRY:", "CITY:",
                                                                           "AIRPORT:", "STATE:"};
    tAirlineLocation global;
    std::array<std::vector<tAirlineLocation>, LevelCount> lists;
    // Each push_back reassigns this to the new back, so it never points at a moved element.
    tAirlineLocation* section = nullptr;  // the record the current section's lines feed

    for (const std::string_view line : SplitConfigLines(text)) {
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = nullptr;
            const size_t close = line.find(']', 1);
            // With `section` already null, the lines up to the next header are skipped.
            if (close == std::string_view::npos) continue;  // ends the section; its lines are ignored
            const std::string_view header = TrimView(line.substr(1, close - 1));
            const std::string upper = UCase(header);
            // Any header starting with GLOBAL matches, and repeated ones all feed the same record.
            if (upper.starts_with("GLOBAL")) {
                global.Name = "Global";
                section = &global;
                continue;
            }
            for (size_t level = 0; level < LevelCount; ++level) {
                if (!upper.starts_with(kKeywords[level])) continue;
                std::string name = Trim(header.substr(kKeywords[level].size()));
                // With an empty name no record is made and `section` stays null, so the section's
                // lines are ignored.
                if (!name.empty()) {
                    tAirlineLocation location;
                    location.Name = std::move(name);
                    lists[level].push_back(std::move(location));
                    section = &lists[level].back();
                }
                break;
            }
            continue;
        }
        if (!section) continue;
        // Lines before any section are skipped by the check above, so this only drops comments
        // inside one.
        if (line[0] == ';') continue;
        if (line[0] == '#') {
            if (!section->RegistrationPatterns.empty()) section->RegistrationPatterns += ',';
            section->RegistrationPatterns += UCase(line.substr(1));
            continue;
        }
        const std::vector<std::string_view> f = SplitFields(line, ',');
        tAirlineEntry entry;
        // Stays -1 when the second field is missing or not numeric.
        entry.Percent = -1;
        if (f.size() >= 2 && IsNumeric(TrimView(f[1]))) {
            const std::optional<int32_t> percent = TryParseInt32(f[1]);
            if (!percent) {
                // A share too large for any count cannot be meant; say where it is.
                ShowLineError(kFileName, line);
                return false;
            }
            // A share above 100 is capped, so 150 is stored as 100.
            entry.Percent = *percent > 100 ? 100 : *percent;
        }
        entry.Airline = ParseAirlineCfgLine(f[0]);
        section->Airlines.push_back(std::move(entry));
    }

    // Reached only after a clean read; an early return above leaves the old tables untouched.
    gAirlineGlobal = std::move(global);
    gAirlineRegions = std::move(lists[Region]);
    gAirlineCountries = std::move(lists[Country]);
    gAirlineStates = std::move(lists[State]);
    gAirlineCities = std::move(lists[City]);
    gAirlineAirports = std::move(lists[Airport]);
    return true;
}

}  // namespace modConfig
