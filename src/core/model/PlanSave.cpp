// Saving a plan set: the flight plans file (the other files are found beside
// it) with its list of removed flights, the aircraft file and the airports
// file, replaced together or not at all.

#include "core/model/PlanFiles.h"
#include "core/model/Undo.h"
#include "core/util/MultiFileSave.h"

namespace modConfig {

bool SavePlanFiles() {
    // Every file is checked and written to its temp file before any is
    // replaced: a file that refuses (read-only, not a file, no room) leaves the
    // whole set as it was, so its flights never name an aircraft its aircraft
    // file does not hold. The set stays marked as modified, so the user can
    // save again elsewhere.
    MultiFileSave save;
    const tPlanFileWrite written = AddFlightPlansTxt(save, gPlanPath, gFlights, &gFlightPlansComments);
    AddAircraftTxt(save);
    AddAirportsTxt(save);
    // The file the message names may be a backup: it says that the whole set
    // was left as it was, so no one takes that file for the only one not saved.
    const char* unchanged = gPlanModified
                                ? "No file of the plan set was changed; the plan stays modified for the next Save."
                                : "No file of the plan set was changed.";
    if (!CommitPlanSave(save, unchanged)) return false;
    AfterPlanSave(written);
    gPlanModified = false;
    modUndo::PlanSetSaved();
    return true;
}

}  // namespace modConfig
