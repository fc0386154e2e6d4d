// Saving a plan set: the flight plans file first (the other two files are found
// beside it), then the aircraft file, then the airports file.

#include "core/model/PlanFiles.h"
#include "core/model/Undo.h"

namespace modConfig {

bool SavePlanFiles() {
    // Stop at the first file that cannot be written: its writer has named it,
    // the old files are untouched, and the set stays marked as modified so the
    // user can save again elsewhere.
    if (!WriteFlightPlansTxt(gPlanPath, gFlights, nullptr, &gFlightPlansComments)) return false;
    if (!WriteAircraftTxt()) return false;
    if (!WriteAirportsTxt()) return false;
    gPlanModified = false;
    modUndo::PlanSetSaved();
    return true;
}

}  // namespace modConfig
