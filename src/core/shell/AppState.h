#pragma once
// The program-wide switches filled from the settings when the main window
// loads and written back when it closes. Each is owned here so that core code
// (readers, writers, the shuffle) can read it without a window.

#include <cstdint>
#include <string>

// Simulator mode: 1 = FS2002, 2 = FS2004.
extern int32_t gFSVersion;
extern bool gBackupPlan;
extern bool gBackupAircraft;
extern bool gDebugOn;
extern bool gUndoOn;
extern bool gACCheck;
extern bool gGenerateTailNumber;
extern bool gRemoveMinus;
extern bool gCheckFL;
extern bool gChangeIFRVFR;
extern bool gCheckVisitedAirports;
// Turn-around limits: minutes and hours, 999999 = off.
extern int32_t gTATime;
extern int32_t gMaxTATime;
extern int32_t gStartNumber;
extern std::string gTTZone;
extern std::string gEXZone;
extern std::string gFEditZone;
// Flight editor checks.
extern bool gCheckAircraftRange;
extern bool gCheckFlightLevels;
extern bool gCheckFlightTimes;
// Master files of the current mode.
extern std::string gMasterAircraftFile;
extern std::string gMasterAirportsFile;
extern bool gMasterAircraftOn;
extern bool gMasterAirportsOn;

// Puts every switch back to its default (tests, and a fresh start).
void ResetAppState();
