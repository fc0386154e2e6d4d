#pragma once
// The result of the last flight search: whole copies of the listed flights, the
// position of each in gFlights, and the problem text of the report modes. The
// EXPORT list's rows, the EXPORT commands and the flight editor index these
// arrays; the three always have the same size (the result's count).

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/PlanSet.h"

extern std::vector<tFlight> gFoundFlights;
extern std::vector<int32_t> gFoundFlightIndex;
extern std::vector<std::string> gFoundFlightNotes;

// The number of result entries.
inline int32_t FoundFlightCount() { return static_cast<int32_t>(gFoundFlights.size()); }

// Erases the result (a result never outlives the plan it was taken from).
void ClearFoundFlights();
