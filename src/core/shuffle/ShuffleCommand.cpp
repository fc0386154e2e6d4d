#include "core/shuffle/ShuffleCommand.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/model/PlanFileComments.h"
#include "core/model/PlanFiles.h"
#include "core/model/TurnAround.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shuffle/AircraftTree.h"
#include "core/shuffle/ShuffleEngine.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"

namespace modShuffle {

std::vector<tPlanAircraft> MakeShuffleAircraftList(const std::vector<int32_t>& tickedAircraft,
                                                   std::vector<std::string>* leftOut) {
    std::vector<tPlanAircraft> list;
    list.reserve(tickedAircraft.size());
    // The list is new, so a number below the start is free: past the 32-bit
    // top the numbering goes on from 1 instead of stepping out of range.
    int32_t number = gStartNumber > 0 ? gStartNumber : 1;
    for (const int32_t position : tickedAircraft) {
        if (position < 0 || static_cast<size_t>(position) >= gFSAircraft.size()) continue;
        const tFSAircraft& installed = gFSAircraft[static_cast<size_t>(position)];
        // A title the aircraft file cannot hold would be written and then lost
        // at the next open, with every flight given to it.
        if (!modConfig::PlanTitleFitsTheFile(installed.Title)) {
            if (leftOut) leftOut->push_back(installed.Title);
            continue;
        }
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
    std::vector<tPlanAircraft> aircraft = MakeShuffleAircraftList(tickedAircraft);
    gPlanAircraftComments = CarryPlanAircraftComments(gPlanAircraft, gPlanAircraftComments, aircraft);
    gPlanAircraft = std::move(aircraft);
}

std::optional<int32_t> CalcStartNumber() {
    if (gPlanAircraft.empty()) return std::nullopt;
    // The plan's aircraft as they stand: a shuffle or the aircraft editor may
    // have renumbered them since the file was read.
    int32_t highest = 0;
    for (const tPlanAircraft& a : gPlanAircraft)
        if (const auto number = modConfig::AircraftNumberOf(a.AircraftId); number && *number > highest)
            highest = *number;
    gStartNumber = highest < INT32_MAX ? highest + 1 : INT32_MAX;
    return gStartNumber;
}

std::string ShuffleResultText(int32_t removed, int32_t remaining, int32_t departBeforeArriving,
                              int32_t aircraftWithoutRule) {
    std::string text =
        CountText(removed, "flight", "flights") + " removed from Flightplan. " +
        CountText(remaining, "flight", "flights") + " remaining.";
    if (departBeforeArriving > 0)
        text.append(" ")
            .append(CountText(departBeforeArriving, "flight now departs before it arrives",
                              "flights now depart before they arrive"))
            .append(" (see Tools > Analyze > Incorrect Flight Times).");
    if (aircraftWithoutRule > 0)
        text.append(" ")
            .append(IntText(aircraftWithoutRule))
            .append(" ticked aircraft served no flight because no airline rule names ")
            .append(aircraftWithoutRule == 1 ? "its airline." : "their airline.");
    return text;
}

std::string AircraftWithoutRuleText(const std::vector<modTraffic::tAircraftWithoutRule>& aircraft) {
    if (aircraft.empty()) return {};
    std::string text = aircraft.size() == 1 ? "It is " : "They are ";
    const size_t named = std::min(aircraft.size(), kAircraftWithoutRuleNamed);
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text.append("; ");
        text.append("'").append(aircraft[i].Title).append("', airline '").append(aircraft[i].Airline).append("'");
    }
    if (aircraft.size() > named)
        text.append("; and ").append(IntText(static_cast<int64_t>(aircraft.size() - named))).append(" more");
    return text + ".";
}

namespace {

// The titles of ticked nodes whose position no longer holds their aircraft.
std::vector<std::string> StaleTicks(const ShuffleRequest& request) {
    std::vector<std::string> stale;
    if (request.TickedKeys.empty()) return stale;
    for (size_t k = 0; k < request.TickedAircraft.size(); ++k) {
        const int32_t position = request.TickedAircraft[k];
        const std::string key = k < request.TickedKeys.size() ? request.TickedKeys[k] : std::string();
        const bool known = position >= 0 && static_cast<size_t>(position) < gFSAircraft.size() &&
                           modAircraftTrees::AircraftKey(gFSAircraft[static_cast<size_t>(position)].Title) == key;
        if (!known) stale.push_back(key.starts_with("##") ? key.substr(2) : key);
    }
    return stale;
}

}  // namespace

ShuffleResult RunShuffleCommand(const ShuffleRequest& request) {
    ShuffleResult result;
    if (const std::vector<std::string> stale = StaleTicks(request); !stale.empty()) {
        std::string text = std::string(kStaleTicksText);
        for (const std::string& t : stale) text.append("\r\n").append(t);
        modMsgBox::MsgBoxEx(text, MsgStyle::vbExclamation, modMsgBox::AppTitle, request.Owner);
        result.Status = ShuffleStatus::Cancelled;
        return result;
    }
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
        std::vector<std::string> leftOut;
        std::vector<tPlanAircraft> aircraft = MakeShuffleAircraftList(request.TickedAircraft, &leftOut);
        if (!leftOut.empty()) {
            modMsgBox::MsgBoxEx(modConfig::PlanTitlesLeftOutText(leftOut), MsgStyle::vbExclamation,
                                modMsgBox::AppTitle, request.Owner);
            // Ticked aircraft that were all left out must not become a shuffle
            // without aircraft, which would remove every flight.
            if (aircraft.empty()) {
                result.Status = ShuffleStatus::Cancelled;
                return result;
            }
        }
        // The comment lines of the aircraft file stay with the aircraft of their
        // titles, which the new list numbers anew.
        tPlanFileComments aircraftComments = CarryPlanAircraftComments(gPlanAircraft, gPlanAircraftComments, aircraft);
        modTraffic::tShuffleRun run = modTraffic::StartShuffleRun(std::move(aircraft));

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
        result.AircraftWithoutRule = run.AircraftWithoutRule;
        // The new arrival times follow the new aircraft's speed and the
        // departures stay, so a slower aircraft can land after its next
        // departure: counted, so that the message can say so.
        for (const tFlight& flight : run.Flights)
            if (!flight.Removed && modTurnAround::DepartsBeforeArriving(flight)) ++result.DepartBeforeArriving;
        result.SummaryError = run.SummaryError;
        for (const std::string& kept : {modTraffic::TailNumbersKeptText(run), run.Levels.KeptText()})
            if (!kept.empty()) result.KeptText.append(result.KeptText.empty() ? "" : " ").append(kept);
        // The tables the run replaces become the undo copy as they are.
        std::vector<tFlight> before = std::move(gFlights);
        std::vector<tPlanAircraft> aircraftBefore = std::move(gPlanAircraft);
        tPlanFileComments commentsBefore = std::exchange(gPlanAircraftComments, std::move(aircraftComments));
        modTraffic::CommitShuffleRun(std::move(run));
        result.UndoTaken =
            modUndo::TakeUndoState(std::move(before), std::move(aircraftBefore), std::move(commentsBefore));
        gPlanModified = true;
        result.PlanChanged = true;
        result.Status = ShuffleStatus::Ok;

        UI().ProgressStep("Refreshing ...", 4, 3);
        UI().DoEvents();
        if (request.RefreshViews) request.RefreshViews();
    }
    std::string closing = ShuffleResultText(result.Removed, result.Remaining, result.DepartBeforeArriving,
                                            static_cast<int32_t>(result.AircraftWithoutRule.size()));
    if (!result.AircraftWithoutRule.empty())
        closing.append(" ").append(AircraftWithoutRuleText(result.AircraftWithoutRule));
    if (!result.KeptText.empty()) closing.append(" ").append(result.KeptText);
    if (!result.SummaryError.empty())
        closing += "\r\n\r\nThe shuffle summary was not written. " + result.SummaryError;
    modMsgBox::MsgBoxEx(closing, MsgStyle::vbOKOnly | MsgStyle::vbQuestion, modMsgBox::AppTitle, request.Owner);
    return result;
}

}  // namespace modShuffle
