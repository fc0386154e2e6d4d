/*
 * Opens a plan set and reports on the open. ReadPlanSet points the shared plan globals at the new
 * file, clears the undo state, the old set and the detected simulator aircraft, then reads
 * airports, aircraft and flight plans and detects installed aircraft, in that order. It stops at
 * the first of these that comes back empty and returns which one. FirstMissingAircraft then
 * matches plan aircraft against installed titles, and LoadedStatusText sums up the load.
 */
#include "core/model/PlanOpen.h"

#include <unordered_set>

#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modPlanOpen {

OpenStop ReadPlanSet(const std::filesystem::path& flightPlansFile) {
    gPlanPath = flightPlansFile;
    gPlanSuffix = GetFlightplanSuffix(flightPlansFile);
    // ReadPlanSet leaves gPlanLoaded false even when every step succeeds.
    gPlanLoaded = false;
    gPlanModified = false;

    // Everything old is dropped before any reading, so a stop at a later step leaves only what was
    // read so far, never a mix with the previous set.
    UI().ProgressStep("Cleaning Memory ...", 7, 1);
    UI().DoEvents();
    modUndo::ClearUndoState();
    ClearPlanSet();
    std::vector<tFSAircraft>().swap(gFSAircraft);

    UI().ProgressStep("Reading Airport configuration ...", 7, 2);
    UI().DoEvents();
    modConfig::ReadAirportsTxt();
    // Each check returns with the set partly filled: airports read, but nothing after the empty
    // step.
    if (gPlanAirports.empty()) return OpenStop::Airports;

    UI().ProgressStep("Reading Aircraft configuration ...", 7, 3);
    modConfig::ReadAircraftTxt();
    if (gPlanAircraft.empty()) return OpenStop::Aircraft;

    UI().ProgressStep("Reading Flightplan ...", 7, 4);
    modConfig::ReadFlightPlansTxt();
    if (gFlights.empty()) return OpenStop::Flights;

    UI().ProgressStep("Detecting Flight Simulator Aircraft ...", 7, 5);
    modFlightSim::DetectFSAircraft(false);
    if (gFSAircraft.empty()) return OpenStop::FSAircraft;
    return OpenStop::None;
}

int32_t FirstMissingAircraft() {
    std::unordered_set<std::string> installed;
    installed.reserve(gFSAircraft.size());
    // Titles are compared without regard to case through CaseKey.
    for (const auto& a : gFSAircraft) installed.insert(CaseKey(a.Title));
    for (size_t i = 0; i < gPlanAircraft.size(); ++i)
        if (!installed.contains(CaseKey(gPlanAircraft[i].Title))) return static_cast<int32_t>(i);
    // -1 also when gPlanAircraft is empty.
    return -1;
}

std::string LoadedStatusText() {
    return "Flightplan loaded with " + IntText(static_cast<int64_t>(gFlights.size())) + " flights and " +
           IntText(gLegCount) + " legs [" + TextFromPath(gPlanPath) + "].";
}

}  // namespace modPlanOpen
