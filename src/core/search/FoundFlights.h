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

// The flight that "Add" starts the editor from: the first plan aircraft, tail
// number "N700MS", 50 %, every 24 hours, IFR, two legs to the first plan
// airport departing 00:00:00 and 01:00:00.
tFlight DefaultNewFlight();

// Appends an entry that stands for no plan flight yet (position -1), keeping
// the three arrays the same length; returns its position in the result.
int32_t AppendFoundFlight(tFlight flight);
// Drops the last entry again (an Add the user cancelled).
void DropLastFoundFlight();
// The position in gFlights of an entry's flight, -1 when it has none.
int32_t PlanPositionOfFound(int32_t entry);
// The entries are copies: a plan flight may have changed since the search (the
// TIMETABLE list's editor, Remove fixed ETA). Before anything edits, writes or
// prints an entry, it takes its plan flight as it is now, keeping its own
// Removed mark (a flight deleted from the list stays deleted); an entry that
// stands for no plan flight stays as it is.
void RefreshFoundFromPlan(int32_t entry);
// The same for every entry.
void RefreshFoundFlightsFromPlan();
// The same for the entries that stand for the plan flight at `position` (after
// it was edited elsewhere); returns those entries.
std::vector<int32_t> RefreshFoundOfPlanFlight(int32_t position);
// After an edit: the plan flight takes the entry; an entry without one is
// appended to the plan and remembers its new position.
void CommitFoundToPlan(int32_t entry);
// Marks entries removed, in the result and in the plan.
void RemoveFoundFlights(const std::vector<int32_t>& entries);
