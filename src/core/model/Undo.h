#pragma once
// The one-level undo copy of the plan set: the flights and the plan aircraft
// (with the head and tail comment lines of the aircraft file) as they were just
// before a change, and the restore that puts them back. A change to the whole
// plan (a shuffle, a move, a plan tool, the Flightplan Aircraft Editor's OK)
// takes a copy of its own; a run of single-flight edits takes one copy before
// its first edit, so that Undo takes back the whole run and keeps the change
// to the whole plan made before it. Only one copy of the plan is ever kept.

#include <cstdint>
#include <vector>

#include "core/model/PlanSet.h"

namespace modUndo {

// Before a change to the whole plan: takes a copy of gFlights, gPlanAircraft
// and gPlanAircraftComments, replacing any older copy, while the undo option
// (gUndoOn) is on. True when a copy was taken.
bool SaveUndoState();
// Before a single-flight edit (a flight added, edited or deleted): the first
// edit after anything else takes the copy as SaveUndoState does; the later
// edits of the same run take none, the copy before the first one stays. True
// while a copy is pending after it.
bool SaveUndoStateBeforeSingleEdit();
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
