#pragma once
// The plan set: the one flight-plan set held in memory, with its flights and
// legs, the plan aircraft and the plan airports. It is global state for the
// whole run: the open fills it, the editing commands change it in place, the
// save writes it back.
//
// Counts are the sizes of the vectors (gFlights.size(), gPlanAircraft.size(),
// gPlanAirports.size(), tFlight::Legs.size()); gLegCount is kept apart because
// it is a load statistic that edits do not keep up to date.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/ShortText.h"

// One leg of a flight. The departure airport is not stored: leg k departs from
// the Destination of leg k - 1, and leg 0 from the Destination of the last leg
// (the flight's home airport).
struct tLeg {
    // "HH:MM:SS", or "d/HH:MM:SS" (d = 0 Sunday .. 6 Saturday) in a weekly flight.
    ShortText DepartureTime;
    // Same form, without the file's "@" or "TNG" prefix.
    ShortText ArrivalTime;
    // The arrival time is fixed ("@" in the file).
    bool FixedEta = false;
    // A touch and go ("TNG" in the file).
    bool TouchAndGo = false;
    // Three digits, such as "350" or "095".
    ShortText FlightLevel;
    // "F" or "R", carried unchanged.
    ShortText NumberMode;
    // At most four characters after reading.
    ShortText FlightNumber;
    // Airport code of the destination (the Icao of a plan airport).
    ShortText Destination;
};

// One flight: one line of the flight plans file.
struct tFlight {
    // "AC#" followed by the aircraft number; the AircraftId of a plan aircraft.
    ShortText AircraftId;
    // Tail number.
    ShortText Registration;
    // A whole number followed by "%"; the reader never stores "100%".
    ShortText Percent;
    // "1Hr", "2Hr", "4Hr", "6Hr", "8Hr", "12Hr", "24Hr" or "WEEK".
    ShortText Period;
    std::vector<tLeg> Legs;
    // "IFR" or "VFR".
    ShortText FlightRules;
    // Taken out of the plan (deleted, or no aircraft fits): kept in gFlights but
    // written to "Removed Flights.txt" instead of the flight plans file.
    bool Removed = false;
    // The comments of this flight in the flight plans file: the comment lines
    // (and blank lines) that stood above it, and the comment after its fields
    // on its own line. 0 for none, else 1 + their entry in
    // gFlightPlansComments.OfFlights. They travel with the flight through every
    // copy a command makes of it (reorder, edit, undo), and every writer puts
    // them back: the comment after the fields wherever the flight's line goes
    // (the plan, an export, "Removed Flights.txt"), the lines above it only in
    // the set's own save, where a removed flight leaves them where it stood. A
    // number rather than the texts, and 24 bits of the room left after
    // Removed, so that the record of a flight is no larger for them: a large
    // plan and its undo copy hold many of them.
    uint32_t CommentsEntry : 24 = 0;
    static constexpr uint32_t kMaxCommentsEntry = (1u << 24) - 1;

    int32_t LegCount() const { return static_cast<int32_t>(Legs.size()); }
};

// One entry of the aircraft file.
struct tPlanAircraft {
    // "AC#" followed by the aircraft number.
    std::string AircraftId;
    // Title of the installed aircraft it stands for, without the file's quotes.
    std::string Title;
    // Cruise speed in knots, as text.
    std::string CruiseSpeed;
    // Zero after reading; counted by the shuffle.
    int32_t UseCount = 0;
    // The comment lines (and blank lines) that stood above this entry in the
    // aircraft file, each with its CR LF; the save writes them back above it.
    std::string Comments = {};
    // The comment after the fields on the entry's own line, as the file holds
    // it from the blanks before its ";" or "//" to the line end ("  // jet
    // note"); empty for none. It stays on the entry's line and goes with it.
    std::string LineComment = {};
};

// One entry of the airports file, all as the file holds it.
struct tPlanAirport {
    std::string Icao;
    std::string Latitude;
    std::string Longitude;
    std::string Altitude;
    // The comment lines (and blank lines) that stood above this entry in the
    // airports file, each with its CR LF; the save writes them back above it.
    std::string Comments = {};
    // The comment after the fields on the entry's own line (" ; hub"), as for
    // a plan aircraft.
    std::string LineComment = {};
};

// The comment lines (and blank lines) of a plan file that belong to no entry,
// each with its CR LF: those above its first entry (Head) and those below its
// last (Tail). They stay at the top and at the end of the file whatever
// becomes of its entries; the lines above any other entry go with that entry.
struct tPlanFileComments {
    std::string Head;
    std::string Tail;
};

// The comments of one flight in the flight plans file.
struct tFlightComments {
    // The comment lines (and blank lines) above it, each with its CR LF.
    std::string Above;
    // The comment after its fields, from the blanks before its ";" or "//" to
    // the line end ("  ; my note"); empty for none.
    std::string LineComment;
};

// The comments of the flight plans file: the head and the tail, and those of
// each other flight (OfFlights, named by tFlight::CommentsEntry; a flight
// record has no room for a text of its own). The save writes them back in
// their places; exports of flights leave the comment lines out and keep each
// flight's line comment.
struct tFlightPlansComments : tPlanFileComments {
    std::vector<tFlightComments> OfFlights;

    // The comments of a flight; nullptr for none.
    const tFlightComments* Of(const tFlight& flight) const {
        const size_t entry = flight.CommentsEntry;
        return entry > 0 && entry <= OfFlights.size() ? &OfFlights[entry - 1] : nullptr;
    }
    // The lines above a flight; nullptr for none.
    const std::string* Above(const tFlight& flight) const {
        const tFlightComments* of = Of(flight);
        return of && !of->Above.empty() ? &of->Above : nullptr;
    }
    // The comment after a flight's fields; empty for none.
    std::string_view LineComment(const tFlight& flight) const {
        const tFlightComments* of = Of(flight);
        return of ? std::string_view(of->LineComment) : std::string_view();
    }
};

extern std::vector<tFlight> gFlights;
// The comments of the set's flight plans file.
extern tFlightPlansComments gFlightPlansComments;
// Total legs read by the last read of the flight plans file.
extern int32_t gLegCount;
extern std::vector<tPlanAircraft> gPlanAircraft;
extern std::vector<tPlanAirport> gPlanAirports;
// The head and tail comment lines of the aircraft and the airports file (the
// lines above their other entries are the entries' Comments).
extern tPlanFileComments gPlanAircraftComments;
extern tPlanFileComments gPlanAirportsComments;
// Index of gPlanAirports by airport code without regard to case: key CaseKey(code),
// item the position in gPlanAirports. The first airport of a code keeps the key.
// Use PlanAirportIndexOf rather than building keys by hand.
extern std::unordered_map<std::string, int32_t> gPlanAirportIndex;
// Full path of the set's flight plans file; its folder is the folder of the set.
extern std::filesystem::path gPlanPath;
// The set's suffix ("" allowed): FlightPlans<suffix>.txt, Aircraft<suffix>.txt ...
extern std::string gPlanSuffix;
// The set has unsaved changes (the save command is enabled while it is set).
extern bool gPlanModified;
// A set was opened completely.
extern bool gPlanLoaded;
// Highest aircraft number among the ids of the last read aircraft file; 0 when none.
extern int32_t gMaxAircraftNumber;

// Position of the airport with this code in gPlanAirports (first of a code,
// without regard to case), or -1.
int32_t PlanAirportIndexOf(std::string_view icao);
// The index key of a code.
std::string PlanAirportKey(std::string_view icao);
// Rebuilds gPlanAirportIndex from gPlanAirports.
void RebuildPlanAirportIndex();

// Departure airport of leg `legIndex` of a flight (the destination of the leg
// before it, for leg 0 that of the last leg); empty when the flight has no legs.
const ShortText& DepartureOf(const tFlight& flight, size_t legIndex);

// Erases flights, plan aircraft and plan airports with the index (the open does
// this before reading; shutdown at exit). Path, suffix and flags stay.
void ClearPlanSet();
// Back to the start-up state: everything empty, path and suffix empty, flags false.
void ResetPlanSet();
