/*
 * Defines the storage of every switch declared in AppState.h with its default, and ResetAppState
 * puts each back to that same default. The initialisers and the reset must be kept equal, or a
 * reset run would differ from a fresh start.
 */
#include "core/shell/AppState.h"

int32_t gFSVersion = 1;
bool gBackupPlan = true;
bool gBackupAircraft = true;
bool gDebugOn = false;
bool gUndoOn = true;
bool gACCheck = true;
bool gGenerateTailNumber = true;
bool gRemoveMinus = false;
bool gCheckFL = true;
bool gChangeIFRVFR = true;
bool gCheckVisitedAirports = true;
int32_t gTATime = 30;
int32_t gMaxTATime = 24;
int32_t gStartNumber = 1;
std::string gTTZone = "GMT";
std::string gEXZone = "GMT";
std::string gFEditZone = "GMT";
bool gCheckAircraftRange = true;
bool gCheckFlightLevels = true;
bool gCheckFlightTimes = true;
std::string gMasterAircraftFile;
std::string gMasterAirportsFile;
// Off by default, as ReadAppSettings also forces it for every run.
bool gMasterAircraftOn = false;
bool gMasterAirportsOn = false;

void ResetAppState() {
    gFSVersion = 1;
    gBackupPlan = true;
    gBackupAircraft = true;
    gDebugOn = false;
    gUndoOn = true;
    gACCheck = true;
    gGenerateTailNumber = true;
    gRemoveMinus = false;
    gCheckFL = true;
    gChangeIFRVFR = true;
    gCheckVisitedAirports = true;
    gTATime = 30;
    gMaxTATime = 24;
    gStartNumber = 1;
    // Chained assignment gives all three zones the same default.
    gTTZone = gEXZone = gFEditZone = "GMT";
    gCheckAircraftRange = gCheckFlightLevels = gCheckFlightTimes = true;
    gMasterAircraftFile.clear();
    gMasterAirportsFile.clear();
    gMasterAircraftOn = false;
    gMasterAirportsOn = false;
}
