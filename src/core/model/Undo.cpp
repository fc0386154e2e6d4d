#include "core/model/Undo.h"

#include "core/shell/AppState.h"

namespace modUndo {

namespace {
std::vector<tFlight> mUndoFlights;
std::vector<tPlanAircraft> mUndoAircraft;
tPlanFileComments mUndoAircraftComments;
bool mPending = false;
// The plan set was saved after the copy was taken.
bool mSavedSinceCopy = false;
// The pending copy was taken before a single-flight edit: the edits that
// follow it belong to the same run.
bool mSingleEditRun = false;
}  // namespace

bool SaveUndoState() {
    if (!gUndoOn) return false;
    // The old copy goes first, so that no more than one copy is held at once.
    ClearUndoState();
    mUndoFlights = gFlights;
    mUndoAircraft = gPlanAircraft;
    mUndoAircraftComments = gPlanAircraftComments;
    mPending = true;
    return true;
}

bool SaveUndoStateBeforeSingleEdit() {
    if (mPending && mSingleEditRun) return true;
    if (!SaveUndoState()) return mPending;
    mSingleEditRun = true;
    return true;
}

bool TakeUndoState(std::vector<tFlight>&& flights, std::vector<tPlanAircraft>&& aircraft,
                   tPlanFileComments&& aircraftComments) {
    if (!gUndoOn) {
        std::vector<tFlight>().swap(flights);
        std::vector<tPlanAircraft>().swap(aircraft);
        aircraftComments = {};
        return false;
    }
    ClearUndoState();
    mUndoFlights = std::move(flights);
    mUndoAircraft = std::move(aircraft);
    mUndoAircraftComments = std::move(aircraftComments);
    mPending = true;
    return true;
}

bool HasUndoCopy() { return mPending; }

bool RestoreUndoState() {
    if (!mPending) return false;
    gFlights = std::move(mUndoFlights);
    gPlanAircraft = std::move(mUndoAircraft);
    gPlanAircraftComments = std::move(mUndoAircraftComments);
    if (mSavedSinceCopy) gPlanModified = true;
    ClearUndoState();
    return true;
}

void ClearUndoState() {
    std::vector<tFlight>().swap(mUndoFlights);
    std::vector<tPlanAircraft>().swap(mUndoAircraft);
    mUndoAircraftComments = {};
    mPending = false;
    mSavedSinceCopy = false;
    mSingleEditRun = false;
}

void PlanSetSaved() {
    if (mPending) mSavedSinceCopy = true;
}

const std::vector<tFlight>& UndoFlights() { return mUndoFlights; }
const std::vector<tPlanAircraft>& UndoAircraft() { return mUndoAircraft; }

}  // namespace modUndo
