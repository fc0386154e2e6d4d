#pragma once
// The one-level undo copy of the plan set: the flights and the plan aircraft
// (with the head and tail comment lines of the aircraft file) as they were just
// before a change, and the restore that puts them back.

#include <cstdint>
#include <vector>

#include "core/model/PlanSet.h"

namespace modUndo {

// Takes a copy of gFlights, gPlanAircraft and gPlanAircraftComments, replacing
// any older copy, while the undo option (gUndoOn) is on. True when a copy was
// taken.
bool SaveUndoState();
// The same for tables the caller hands over and no longer needs (a command
// that replaces the plan's tables wholesale keeps the old ones as the copy
// without copying them). Without the undo option the tables are dropped.
bool TakeUndoState(std::vector<tFlight>&& flights, std::vector<tPlanAircraft>&& aircraft,
                   tPlanFileComments&& aircraftComments);
// True while a copy is pending.
bool HasUndoCopy();
// Puts the copy back into gFlights, gPlanAircraft and gPlanAircraftComments
// and drops it. When the plan set was saved after the copy was taken, the file
// holds the change the undo takes back, so the plan counts as modified
// (gPlanModified set); otherwise the modified flag stays as it is. False (and
// nothing changed) without a copy.
bool RestoreUndoState();
// Drops the copy.
void ClearUndoState();
// Tells the undo copy that the plan set was written to its files: a pending
// copy now holds a state those files no longer have.
void PlanSetSaved();

// The pending copy (tests).
const std::vector<tFlight>& UndoFlights();
const std::vector<tPlanAircraft>& UndoAircraft();

}  // namespace modUndo
