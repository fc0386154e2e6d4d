#include "core/model/Undo.h"

#include "core/shell/AppState.h"

namespace modUndo {

namespace {
std::vector<tFlight> mUndoFlights;
std::vector<tPlanAircraft> mUndoAircraft;
bool mPending = false;
// The plan set was saved after the copy was taken.
bool mSavedSinceCopy = false;
}  // namespace

bool SaveUndoState() {
    if (!gUndoOn) return false;
    mUndoFlights = gFlights;
    mUndoAircraft = gPlanAircraft;
    mPending = true;
    mSavedSinceCopy = false;
    return true;
}

bool TakeUndoState(std::vector<tFlight>&& flights, std::vector<tPlanAircraft>&& aircraft) {
    if (!gUndoOn) {
        std::vector<tFlight>().swap(flights);
        std::vector<tPlanAircraft>().swap(aircraft);
        return false;
    }
    mUndoFlights = std::move(flights);
    mUndoAircraft = std::move(aircraft);
    mPending = true;
    mSavedSinceCopy = false;
    return true;
}

bool HasUndoCopy() { return mPending; }

bool RestoreUndoState() {
    if (!mPending) return false;
    gFlights = std::move(mUndoFlights);
    gPlanAircraft = std::move(mUndoAircraft);
    if (mSavedSinceCopy) gPlanModified = true;
    ClearUndoState();
    return true;
}

void ClearUndoState() {
    std::vector<tFlight>().swap(mUndoFlights);
    std::vector<tPlanAircraft>().swap(mUndoAircraft);
    mPending = false;
    mSavedSinceCopy = false;
}

void PlanSetSaved() {
    if (mPending) mSavedSinceCopy = true;
}

const std::vector<tFlight>& UndoFlights() { return mUndoFlights; }
const std::vector<tPlanAircraft>& UndoAircraft() { return mUndoAircraft; }

}  // namespace modUndo
