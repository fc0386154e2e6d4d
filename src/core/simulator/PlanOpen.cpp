/*
 * Loads a plan set into the program's global tables, one progress step at a time. ReadPlanSet
 * first sets the path globals and clears the old set, then runs the airports, aircraft and flight
 * plans readers and the installed-aircraft scan in that order. It stops at the first table that
 * comes out empty. The other functions read those tables afterwards: one builds the message for a
 * scan that found nothing, one finds the first plan aircraft that is not installed, and one counts
 * the flights and legs for the status bar.
 */
#include "core/simulator/PlanOpen.h"

#include <unordered_set>

#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace modPlanOpen {

namespace {

// A stop that no reader has explained: one message saying why the set was not loaded.
void ReportStop(const std::string& why) {
    // The progress window is closed before the message box is shown.
    UI().ProgressClose();
    modMsgBox::MsgBoxEx(why + "\r\n\r\nThe Flightplan was not loaded.", MsgStyle::vbExclamation, modMsgBox::AppTitle,
                        modMsgBox::MainWindow());
}

}  // namespace

std::string NoInstalledAircraftText() {
    // An empty folder means no simulator folder is set.
    const std::filesystem::path folder = modFlightSim::AircraftFolder();
    if (!folder.empty())
        return "No installed aircraft were found in the Flight Simulator folder '" + MessagePath(folder) + "'.";
    // The version part of the key depends on gFSVersion: 2 gives "9.0" and any other value gives
    // "8.0".
    const std::string key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\" +
                            std::string(gFSVersion == 2 ? "9.0" : "8.0");
    std::string text = "The Flight Simulator folder is not set, so no installed aircraft could be found.\r\n";
    const std::string file = Settings().FileName();
    // Without a settings file, the value is named by its machine key.
    if (file.empty()) {
        text += "It is the value \"EXE Path\" of the machine key " + key + ".";
    } else {
        // The settings file keeps machine values in its [Machine] section, key
        // and value names with "%20" for their blanks.
        std::string name = key + "\\EXE Path";
        std::string escaped;
        // Only blanks are replaced; for example "EXE Path" becomes "EXE%20Path".
        for (char c : name) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
        text += "Set it in the [Machine] section of '" + MessagePathText(file) + "' as " + escaped +
                "=<folder>, or install the simulator under Wine (its prefix's registry is read when the value is "
                "missing).";
    }
    return text;
}

OpenStop ReadPlanSet(const std::filesystem::path& flightPlansFile) {
    // The path globals are set and the flags cleared before any step, so every stop leaves them
    // this way.
    gPlanPath = modConfig::FindPlanFile(flightPlansFile);
    gPlanSuffix = GetFlightplanSuffix(gPlanPath);
    gPlanLoaded = false;
    gPlanModified = false;

    UI().ProgressStep("Cleaning Memory ...", 7, 1);
    UI().DoEvents();
    modUndo::ClearUndoState();
    ClearPlanSet();
    // Swapping with an empty vector drops the old scan's memory as well as its entries.
    std::vector<tFSAircraft>().swap(gFSAircraft);

    UI().ProgressStep("Reading Airport configuration ...", 7, 2);
    UI().DoEvents();
    // A reader that returns true but leaves its table empty read the file and found no valid line,
    // and only that case is reported here. A false return stops the read without a second message.
    if (modConfig::ReadAirportsTxt() && gPlanAirports.empty())
        ReportStop("The airports file '" + MessagePath(modConfig::AirportsTxtPath()) +
                   "' holds no valid airport line (code, latitude, longitude, altitude).");
    if (gPlanAirports.empty()) return OpenStop::Airports;

    UI().ProgressStep("Reading Aircraft configuration ...", 7, 3);
    if (modConfig::ReadAircraftTxt() && gPlanAircraft.empty())
        ReportStop("The aircraft file '" + MessagePath(modConfig::AircraftTxtPath()) +
                   "' holds no valid aircraft line (id, cruise speed, title).");
    if (gPlanAircraft.empty()) return OpenStop::Aircraft;

    UI().ProgressStep("Reading Flightplan ...", 7, 4);
    if (modConfig::ReadFlightPlansTxt() && gFlights.empty())
        ReportStop("The flight plans file '" + MessagePath(gPlanPath) + "' holds no flight line with two legs.");
    if (gFlights.empty()) return OpenStop::Flights;

    UI().ProgressStep("Detecting Flight Simulator Aircraft ...", 7, 5);
    modFlightSim::DetectFSAircraft(false);
    if (gFSAircraft.empty()) {
        ReportStop(NoInstalledAircraftText());
        return OpenStop::FSAircraft;
    }
    return OpenStop::None;
}

int32_t FirstMissingAircraft() {
    std::unordered_set<std::string> installed;
    installed.reserve(gFSAircraft.size());
    // Titles are keyed by CaseKey, so the match ignores case and duplicate titles collapse into
    // one.
    for (const auto& a : gFSAircraft) installed.insert(CaseKey(a.Title));
    for (size_t i = 0; i < gPlanAircraft.size(); ++i)
        if (!installed.contains(CaseKey(gPlanAircraft[i].Title))) return static_cast<int32_t>(i);
    return -1;
}

tStatusText LoadedStatusText() {
    int64_t flights = 0, legs = 0;
    for (const tFlight& f : gFlights) {
        // Removed flights and their legs are left out. For example, 3 flights with 2 legs each,
        // one of them removed, give "2 flights and 4 legs".
        if (f.Removed) continue;
        ++flights;
        legs += static_cast<int64_t>(f.Legs.size());
    }
    // The path is passed as its own part, between the leading text and the closing "].".
    return {"Flightplan loaded with " + CountText(flights, "flight", "flights") + " and " +
                CountText(legs, "leg", "legs") + " [",
            gPlanPath, "]."};
}

}  // namespace modPlanOpen
