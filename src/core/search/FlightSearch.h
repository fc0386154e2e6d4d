#pragma once
// The flight search: walks the plan and lists the flights that belong to the
// result (their positions in gFoundFlightIndex, notes in gFoundFlightNotes). Mode 1
// searches by the criteria of the EXPORT tab; modes 2 to 6 are the problem
// reports. The search never changes the plan.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/simulator/InstalledAircraftIndex.h"

struct tFSAircraft;

namespace modSearch {

enum SearchMode : int32_t {
    ModeCriteria = 1,
    ModeAircraftNotFound = 2,
    ModeWrongFlightLevel = 3,
    ModeWrongFlightTime = 4,
    ModeDuplicates = 5,
    ModeUnknownAirports = 6,
};

// Modes whose result carries a problem text per flight (the "Errors" column).
inline bool ModeHasNotes(int32_t mode) { return mode == ModeWrongFlightTime || mode == ModeUnknownAirports; }

// The installed aircraft of each flight, found as InstalledAircraftIndex finds
// it: the flight's plan aircraft among all plan aircraft, then the first
// installed aircraft of its title. The list keeps positions in gFSAircraft: it
// lives while that table does not change (one command).
class AircraftMatchList {
public:
    void Build();
    // The installed aircraft of an aircraft id, or null.
    const tFSAircraft* Find(std::string_view aircraftId) const;
    // Its position in gFSAircraft, or -1.
    int32_t FSIndexOf(std::string_view aircraftId) const;

private:
    InstalledAircraftIndex index_;
};

// The criteria of mode 1. Texts are used as typed ("" = not filled): each is a
// caseless "contains" test with the typed text as the part sought.
struct tSearchCriteria {
    std::string Departure;  // the home airport (destination of the last leg)
    std::string Leg;        // any other destination
    std::string Continent;  // region of the home airport in the scenery
    std::string Country;    // country of the home airport in the scenery
    std::string Airline;    // atc_airline of the flight's installed aircraft
    bool IFR = false;
    bool VFR = false;
    // A plan aircraft id, "" = none: the flights that fly that aircraft (their
    // ids found as every id look-up finds them).
    std::string AircraftId;
    int32_t ClassIndex = -1;  // -1 = none
    bool AndSearch = true;
};

// The key by which mode 5 finds duplicate flights: the flight's fields and every
// leg's times, level, number mode, number and destination joined by ",", in a
// caseless form. Fixed-ETA and touch-and-go marks and Removed are not part of it.
std::string DuplicateKey(const tFlight& flight);

// Runs one search: the result is emptied, then filled. Progress steps go to
// the progress window (bar maximum 4). False when mode 1 needed the scenery
// (a continent or country text) and the scenery table is still empty after
// loading it (the loader has said why); the result is then empty.
bool SearchFlights(int32_t mode, const tSearchCriteria& criteria);

// True when the search for flights without an installed aircraft (mode 2)
// would find at least one: a flight, not removed, whose plan aircraft has no
// installed aircraft of its title. Changes nothing.
bool AnyFlightWithoutInstalledAircraft();

}  // namespace modSearch
