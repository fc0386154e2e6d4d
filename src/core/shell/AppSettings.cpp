/*
 * Moves the program-wide switches of AppState.h between the settings store and memory, and owns
 * the turn-around times the menus offer. ReadAppSettings settles the simulator mode first, because
 * the master-files section is chosen from it. It then reads the switches and cleans the
 * turn-around pair, so that each limit is an offered value or off and the two agree.
 * SaveAppSettings writes the same switches back, and the refusal text lets a menu explain why a
 * choice that breaks the agreement was not taken.
 */
#include "core/shell/AppSettings.h"

#include <algorithm>
#include <array>

#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "core/util/Numbers.h"

namespace modRegistry {

namespace {
// Minutes offered for the minimum turn-around; a stored value outside this list is read as off.
constexpr std::array<int32_t, 9> kTATimes = {5, 10, 15, 20, 30, 45, 60, 90, 120};
// Hours offered for the maximum turn-around, checked the same way.
constexpr std::array<int32_t, 12> kMaxTATimes = {1, 2, 4, 8, 12, 18, 24, 48, 72, 96, 120, 144};
}  // namespace

bool IsOfferedTATime(int32_t minutes) {
    return std::find(kTATimes.begin(), kTATimes.end(), minutes) != kTATimes.end();
}

bool IsOfferedMaxTATime(int32_t hours) {
    return std::find(kMaxTATimes.begin(), kMaxTATimes.end(), hours) != kMaxTATimes.end();
}

bool TurnAroundLimitsAgree(int32_t minMinutes, int32_t maxHours) {
    if (minMinutes == TurnAroundOff || maxHours == TurnAroundOff) return true;
    // Widened to 64 bits so that hours times 60 cannot overflow for any 32-bit hours. Example: 30
    // minutes against 24 hours is 30 < 1440, which agrees; 120 minutes against 1 hour is 120 < 60,
    // which does not.
    return int64_t{minMinutes} < int64_t{maxHours} * 60;
}

namespace {

std::string MinutesText(int32_t minutes) {
    // The off value is shown as the word Off, not as 999999 minutes.
    if (minutes == TurnAroundOff) return "Off";
    return CountText(minutes, "minute", "minutes");
}

std::string HoursText(int32_t hours) {
    if (hours == TurnAroundOff) return "Off";
    return CountText(hours, "hour", "hours");
}

}  // namespace

// The sentence names the chosen setting first. `kept` is written in that setting's unit (minutes
// when the minimum was chosen, hours otherwise) and shows as Off when it is the off value.
std::string RefusedTurnAroundText(int32_t minMinutes, int32_t maxHours, bool minimumChosen, int32_t kept) {
    if (minimumChosen)
        return "A minimum turn-around of " + MinutesText(minMinutes) + " is not shorter than the maximum turn-around of " +
               HoursText(maxHours) + ". The minimum stays at " + MinutesText(kept) + ".";
    return "A maximum turn-around of " + HoursText(maxHours) + " is not longer than the minimum turn-around of " +
           MinutesText(minMinutes) + ". The maximum stays at " + HoursText(kept) + ".";
}

void ReadAppSettings() {
    // Anything but 2, a text that is no number included, is FS2002.
    int32_t mode = 1;
    ReadIntSetting(SectionSettings, "FSVersion", 1, mode);
    gFSVersion = mode == 2 ? 2 : 1;
    // Taken from the mode just settled, so the master files can only be read after gFSVersion is
    // set.
    const std::string master = MasterFilesSection(gFSVersion);
    gMasterAirportsFile = GetSetting(master, "Airports", "");
    ReadBoolSetting(master, "AirportsOn", false, gMasterAirportsOn);
    // The aircraft master file is switched off for the whole run.
    gMasterAircraftFile.clear();
    gMasterAircraftOn = false;

    ReadBoolSetting(SectionSettings, "BackupPlan", true, gBackupPlan);
    ReadBoolSetting(SectionSettings, "BackupAircraft", true, gBackupAircraft);
    ReadBoolSetting(SectionSettings, "DebugOn", false, gDebugOn);
    ReadBoolSetting(SectionSettings, "Undo", true, gUndoOn);
    ReadBoolSetting(SectionSettings, "ACCheck", true, gACCheck);
    ReadBoolSetting(SectionSettings, "GenerateTailNumber", true, gGenerateTailNumber);
    ReadBoolSetting(SectionSettings, "RemoveMinus", false, gRemoveMinus);
    ReadBoolSetting(SectionSettings, "CheckFL", true, gCheckFL);
    ReadBoolSetting(SectionSettings, "ChangeIFRVFR", true, gChangeIFRVFR);
    ReadBoolSetting(SectionSettings, "CheckVisitedAirports", true, gCheckVisitedAirports);

    // Each limit is first forced onto an offered value or off, so the agreement check below
    // compares only menu values or off.
    ReadIntSetting(SectionSettings, "TATime", 30, gTATime);
    if (!IsOfferedTATime(gTATime)) gTATime = TurnAroundOff;
    ReadIntSetting(SectionSettings, "MaxTATime", 24, gMaxTATime);
    if (!IsOfferedMaxTATime(gMaxTATime)) gMaxTATime = TurnAroundOff;
    // On disagreement the minimum is dropped and the maximum kept. Example: a stored 120 minutes
    // with 1 hour leaves the minimum off and the maximum at 1 hour.
    if (!TurnAroundLimitsAgree(gTATime, gMaxTATime)) gTATime = TurnAroundOff;

    ReadBoolSetting(SectionFlightEditor, "CheckAircraftRange", true, gCheckAircraftRange);
    ReadBoolSetting(SectionFlightEditor, "CheckFlightLevels", true, gCheckFlightLevels);
    ReadBoolSetting(SectionFlightEditor, "CheckFlightTimes", true, gCheckFlightTimes);

    ReadIntSetting(SectionSettings, "StartNumber", 1, gStartNumber);
    gTTZone = GetSetting(SectionSettings, "TTZone", "GMT");
    gEXZone = GetSetting(SectionSettings, "EXZone", "GMT");
    gFEditZone = GetSetting(SectionSettings, "FEditZone", "GMT");
}

bool SaveAppSettings() {
    // Each write is attempted even after an earlier one failed; `&=` only records that some value
    // was not stored.
    bool ok = true;
    // The master files go to the section of the mode that is current at save time.
    const std::string master = MasterFilesSection(gFSVersion);
    ok &= SaveSetting(master, "Aircraft", gMasterAircraftFile);
    ok &= SaveSetting(master, "Airports", gMasterAirportsFile);
    ok &= SaveBoolSetting(master, "AircraftOn", gMasterAircraftOn);
    ok &= SaveBoolSetting(master, "AirportsOn", gMasterAirportsOn);
    ok &= SaveIntSetting(SectionSettings, "TATime", gTATime);
    ok &= SaveIntSetting(SectionSettings, "MaxTATime", gMaxTATime);
    ok &= SaveBoolSetting(SectionSettings, "BackupPlan", gBackupPlan);
    ok &= SaveBoolSetting(SectionSettings, "BackupAircraft", gBackupAircraft);
    ok &= SaveIntSetting(SectionSettings, "StartNumber", gStartNumber);
    ok &= SaveBoolSetting(SectionSettings, "DebugOn", gDebugOn);
    ok &= SaveBoolSetting(SectionSettings, "Undo", gUndoOn);
    ok &= SaveBoolSetting(SectionSettings, "ACCheck", gACCheck);
    ok &= SaveSetting(SectionSettings, "TTZone", gTTZone);
    ok &= SaveSetting(SectionSettings, "EXZone", gEXZone);
    ok &= SaveSetting(SectionSettings, "FEditZone", gFEditZone);
    ok &= SaveBoolSetting(SectionSettings, "GenerateTailNumber", gGenerateTailNumber);
    ok &= SaveBoolSetting(SectionSettings, "RemoveMinus", gRemoveMinus);
    ok &= SaveBoolSetting(SectionSettings, "CheckFL", gCheckFL);
    ok &= SaveBoolSetting(SectionSettings, "ChangeIFRVFR", gChangeIFRVFR);
    ok &= SaveBoolSetting(SectionSettings, "CheckVisitedAirports", gCheckVisitedAirports);
    ok &= SaveBoolSetting(SectionFlightEditor, "CheckAircraftRange", gCheckAircraftRange);
    ok &= SaveBoolSetting(SectionFlightEditor, "CheckFlightLevels", gCheckFlightLevels);
    ok &= SaveBoolSetting(SectionFlightEditor, "CheckFlightTimes", gCheckFlightTimes);
    return ok;
}

}  // namespace modRegistry
