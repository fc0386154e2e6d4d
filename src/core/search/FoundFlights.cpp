#include "core/search/FoundFlights.h"

std::vector<tFlight> gFoundFlights;
std::vector<int32_t> gFoundFlightIndex;
std::vector<std::string> gFoundFlightNotes;

void ClearFoundFlights() {
    gFoundFlights.clear();
    gFoundFlightIndex.clear();
    gFoundFlightNotes.clear();
}

tFlight DefaultNewFlight() {
    tFlight f;
    f.AircraftId = gPlanAircraft.empty() ? std::string() : gPlanAircraft.front().AircraftId;
    f.Registration = "N700MS";
    f.Percent = "50%";
    f.Period = "24Hr";
    f.FlightRules = "IFR";
    const std::string home = gPlanAirports.empty() ? std::string() : gPlanAirports.front().Icao;
    for (const char* time : {"00:00:00", "01:00:00"}) {
        tLeg leg;
        leg.DepartureTime = time;
        leg.ArrivalTime = time;
        leg.FlightLevel = "100";
        leg.NumberMode = "F";
        leg.FlightNumber = "0000";
        leg.Destination = home;
        f.Legs.push_back(leg);
    }
    return f;
}

int32_t AppendFoundFlight(tFlight flight) {
    gFoundFlights.push_back(std::move(flight));
    gFoundFlightIndex.push_back(-1);
    gFoundFlightNotes.emplace_back();
    return FoundFlightCount() - 1;
}

void DropLastFoundFlight() {
    if (gFoundFlights.empty()) return;
    gFoundFlights.pop_back();
    gFoundFlightIndex.pop_back();
    gFoundFlightNotes.pop_back();
}

int32_t PlanPositionOfFound(int32_t entry) {
    if (entry < 0 || entry >= FoundFlightCount()) return -1;
    const int32_t position = gFoundFlightIndex[static_cast<size_t>(entry)];
    return position >= 0 && static_cast<size_t>(position) < gFlights.size() ? position : -1;
}

void RefreshFoundFromPlan(int32_t entry) {
    const int32_t position = PlanPositionOfFound(entry);
    if (position < 0) return;
    tFlight& found = gFoundFlights[static_cast<size_t>(entry)];
    const bool removed = found.Removed;
    found = gFlights[static_cast<size_t>(position)];
    found.Removed = found.Removed || removed;
}

void RefreshFoundFlightsFromPlan() {
    for (int32_t entry = 0; entry < FoundFlightCount(); ++entry) RefreshFoundFromPlan(entry);
}

std::vector<int32_t> RefreshFoundOfPlanFlight(int32_t position) {
    std::vector<int32_t> entries;
    if (position < 0) return entries;
    for (int32_t entry = 0; entry < FoundFlightCount(); ++entry) {
        if (gFoundFlightIndex[static_cast<size_t>(entry)] != position) continue;
        RefreshFoundFromPlan(entry);
        entries.push_back(entry);
    }
    return entries;
}

void CommitFoundToPlan(int32_t entry) {
    if (entry < 0 || entry >= FoundFlightCount()) return;
    const int32_t position = PlanPositionOfFound(entry);
    if (position >= 0) {
        gFlights[static_cast<size_t>(position)] = gFoundFlights[static_cast<size_t>(entry)];
        return;
    }
    gFoundFlightIndex[static_cast<size_t>(entry)] = static_cast<int32_t>(gFlights.size());
    gFlights.push_back(gFoundFlights[static_cast<size_t>(entry)]);
}

void RemoveFoundFlights(const std::vector<int32_t>& entries) {
    for (int32_t entry : entries) {
        if (entry < 0 || entry >= FoundFlightCount()) continue;
        gFoundFlights[static_cast<size_t>(entry)].Removed = true;
        const int32_t position = PlanPositionOfFound(entry);
        if (position >= 0) gFlights[static_cast<size_t>(position)].Removed = true;
    }
}
