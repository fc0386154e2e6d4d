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
}  // namespace

bool SaveUndoState() {
    if (!gUndoOn) return false;
    mUndoFlights = gFlights;
    mUndoAircraft = gPlanAircraft;
    mUndoAircraftComments = gPlanAircraftComments;
    mPending = true;
    mSavedSinceCopy = false;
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
    mUndoFlights = std::move(flights);
    mUndoAircraft = std::move(aircraft);
    mUndoAircraftComments = std::move(aircraftComments);
    mPending = true;
    mSavedSinceCopy = false;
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
}

void PlanSetSaved() {
    if (mPending) mSavedSinceCopy = true;
}

const std::vector<tFlight>& UndoFlights() { return mUndoFlights; }
const std::vector<tPlanAircraft>& UndoAircraft() { return mUndoAircraft; }

}  // namespace modUndo
