/*
 * Defines the plan-set globals and the helpers that work on them. Airport codes are looked up
 * without regard to case through gPlanAirportIndex. RebuildPlanAirportIndex refills the index from
 * gPlanAirports, and it must run again after that vector changes, or the stored positions go
 * stale. ClearPlanSet empties the data and the index; ResetPlanSet also clears path, suffix and
 * flags.
 */
#include "core/model/PlanSet.h"

#include "core/util/Text.h"

std::vector<tFlight> gFlights;
tFlightPlansComments gFlightPlansComments;
int32_t gLegCount = 0;
std::vector<tPlanAircraft> gPlanAircraft;
std::vector<tPlanAirport> gPlanAirports;
tPlanFileComments gPlanAircraftComments;
tPlanFileComments gPlanAirportsComments;
std::unordered_map<std::string, int32_t> gPlanAirportIndex;
std::filesystem::path gPlanPath;
std::string gPlanSuffix;
bool gPlanModified = false;
bool gPlanLoaded = false;
int32_t gMaxAircraftNumber = 0;

std::string PlanAirportKey(std::string_view icao) { return CaseKey(icao); }

int32_t PlanAirportIndexOf(std::string_view icao) {
    const auto it = gPlanAirportIndex.find(PlanAirportKey(icao));
    return it == gPlanAirportIndex.end() ? -1 : it->second;
}

void RebuildPlanAirportIndex() {
    gPlanAirportIndex.clear();
    gPlanAirportIndex.reserve(gPlanAirports.size());
    for (size_t i = 0; i < gPlanAirports.size(); ++i)
        gPlanAirportIndex.try_emplace(PlanAirportKey(gPlanAirports[i].Icao), static_cast<int32_t>(i));
}

const ShortText& DepartureOf(const tFlight& flight, size_t legIndex) {
    // A static empty value, so the returned reference stays valid after the call.
    static const ShortText none;
    if (flight.Legs.empty() || legIndex >= flight.Legs.size()) return none;
    // Legs to A, B, C: leg 0 departs from C, leg 1 from A, leg 2 from B.
    return legIndex == 0 ? flight.Legs.back().Destination : flight.Legs[legIndex - 1].Destination;
}

void ClearPlanSet() {
    // Swapping with an empty vector also frees the capacity, which clear() would keep.
    std::vector<tFlight>().swap(gFlights);
    gFlightPlansComments = {};
    std::vector<tPlanAircraft>().swap(gPlanAircraft);
    std::vector<tPlanAirport>().swap(gPlanAirports);
    gPlanAircraftComments = {};
    gPlanAirportsComments = {};
    gPlanAirportIndex.clear();
    gLegCount = 0;
    gMaxAircraftNumber = 0;
}

void ResetPlanSet() {
    ClearPlanSet();
    gPlanPath.clear();
    gPlanSuffix.clear();
    gPlanModified = false;
    gPlanLoaded = false;
}
