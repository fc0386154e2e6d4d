#include "core/shuffle/ShuffleCommand.h"

#include <climits>

#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shuffle/ShuffleEngine.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"

namespace modShuffle {

std::vector<tPlanAircraft> MakeShuffleAircraftList(const std::vector<int32_t>& tickedAircraft) {
    std::vector<tPlanAircraft> list;
    list.reserve(tickedAircraft.size());
    // The list is new, so a number below the start is free: past the 32-bit
    // top the numbering goes on from 1 instead of stepping out of range.
    int32_t number = gStartNumber > 0 ? gStartNumber : 1;
    for (const int32_t position : tickedAircraft) {
        if (position < 0 || static_cast<size_t>(position) >= gFSAircraft.size()) continue;
        const tFSAircraft& installed = gFSAircraft[static_cast<size_t>(position)];
        tPlanAircraft aircraft;
        aircraft.AircraftId = "AC#" + IntText(number);
        number = number < INT32_MAX ? number + 1 : 1;
        // The aircraft's own title, not a display text cut at a "(", so that
        // an aircraft whose title holds "(" stays itself.
        aircraft.Title = installed.Title;
        aircraft.CruiseSpeed = IntText(installed.CruiseSpeed);
        aircraft.UseCount = 0;
        list.push_back(std::move(aircraft));
    }
    return list;
}

void BuildShuffleAircraftList(const std::vector<int32_t>& tickedAircraft) {
    gPlanAircraft = MakeShuffleAircraftList(tickedAircraft);
}

std::optional<int32_t> CalcStartNumber() {
    if (gPlanAircraft.empty()) return std::nullopt;
    gStartNumber = gMaxAircraftNumber < INT32_MAX ? gMaxAircraftNumber + 1 : INT32_MAX;
    return gStartNumber;
}

std::string ShuffleResultText(int32_t removed, int32_t remaining) {
    return IntText(removed) + " flights removed from Flightplan. " + IntText(remaining) + " flights remaining.";
}

ShuffleResult RunShuffleCommand(const ShuffleRequest& request) {
    ShuffleResult result;
    {
        BusyScope busy(request.Owner);
        UI().DoEvents();

        gGenerateTailNumber = request.GenerateTailNumber;
        gCheckVisitedAirports = request.CheckVisitedAirports;
        gChangeIFRVFR = request.ChangeIFRVFR;
        gRemoveMinus = request.RemoveMinus;
        gCheckFL = request.CheckFL;

        UI().ProgressStep("Creating Aircraft list ...", 4, 1);
        UI().DoEvents();
        modTraffic::tShuffleRun run = modTraffic::StartShuffleRun(MakeShuffleAircraftList(request.TickedAircraft));

        UI().ProgressStep("Rearranging AI Traffic ...", 4, 2);
        UI().DoEvents();
        const modTraffic::ShuffleOutcome outcome = modTraffic::ShuffleFlightPlans(gPlanPath, run, request.Owner);
        if (outcome != modTraffic::ShuffleOutcome::Completed) {
            result.Status = outcome == modTraffic::ShuffleOutcome::NoScenery ? ShuffleStatus::Cancelled
                                                                              : ShuffleStatus::Error;
            return result;
        }

        result.Removed = run.Removed;
        result.Remaining = run.Remaining;
        // The tables the run replaces become the undo copy as they are.
        std::vector<tFlight> before = std::move(gFlights);
        std::vector<tPlanAircraft> aircraftBefore = std::move(gPlanAircraft);
        modTraffic::CommitShuffleRun(std::move(run));
        result.UndoTaken = modUndo::TakeUndoState(std::move(before), std::move(aircraftBefore));
        gPlanModified = true;
        result.PlanChanged = true;
        result.Status = ShuffleStatus::Ok;

        UI().ProgressStep("Refreshing ...", 4, 3);
        UI().DoEvents();
        if (request.RefreshViews) request.RefreshViews();
    }
    modMsgBox::MsgBoxEx(ShuffleResultText(result.Removed, result.Remaining), MsgStyle::vbOKOnly | MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, request.Owner);
    return result;
}

}  // namespace modShuffle
