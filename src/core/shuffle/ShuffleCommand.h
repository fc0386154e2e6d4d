#pragma once
// The SHUFFLE tab's commands without their window: the rebuild of the plan's
// aircraft list from the ticked installed aircraft, the "Auto Value" start
// number, and the Shuffle command with its busy frame, progress steps, undo
// copy, transactional run and result message.
//
// The window gathers what the user chose and calls RunShuffleCommand:
//
//   modShuffle::ShuffleRequest request;
//   request.TickedAircraft = ...;        // tags of the ticked aircraft nodes, in node order
//   request.GenerateTailNumber = ckOverwriteTailNumber->isChecked();  // ... the five options
//   request.Owner = RefOf(this);
//   request.RefreshViews = [this] { RefreshPlanViews(); };
//   const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(request);
//   if (result.UndoTaken) mnuToolsUndo->setEnabled(true);
//   if (result.PlanChanged) mnuFileSave->setEnabled(true);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/shuffle/ShuffleEngine.h"

namespace modShuffle {

// The plan aircraft list made from installed aircraft: for each position of
// gFSAircraft in `tickedAircraft` (the ticked aircraft nodes of the shuffle
// tree in the order the nodes were added), "AC#<n>" with n counting up from
// gStartNumber, the installed aircraft's own Title and cruise speed, use
// count 0. Positions outside gFSAircraft are passed over. An aircraft whose
// title the aircraft file cannot hold (modConfig::PlanTitleFitsTheFile) is left
// out and its title added to `leftOut` when given.
std::vector<tPlanAircraft> MakeShuffleAircraftList(const std::vector<int32_t>& tickedAircraft,
                                                   std::vector<std::string>* leftOut = nullptr);

// Replaces gPlanAircraft by MakeShuffleAircraftList(tickedAircraft), the
// comment lines of the aircraft file carried over to it
// (CarryPlanAircraftComments).
void BuildShuffleAircraftList(const std::vector<int32_t>& tickedAircraft);

// "Auto Value": when the plan has aircraft, gStartNumber becomes the highest
// "AC#" number of the plan's aircraft as they stand + 1 and is returned (for
// txtStartNumber); otherwise nothing changes and nothing is returned.
std::optional<int32_t> CalcStartNumber();

// The result message of a completed shuffle:
// "<removed> flights removed from Flightplan. <remaining> flights remaining."
// followed, each only when its count is not 0, by a sentence on the flights
// that now depart before they arrive (and where to find them) and one on the
// ticked aircraft that served no flight because no airline rule names their
// airline.
std::string ShuffleResultText(int32_t removed, int32_t remaining, int32_t departBeforeArriving = 0,
                              int32_t aircraftWithoutRule = 0);

// How many of the ticked aircraft that no airline rule names the closing
// message names; the others are counted.
inline constexpr size_t kAircraftWithoutRuleNamed = 5;

// The sentence after the count of ticked aircraft that no airline rule names,
// which names them so that the user knows which airline to add: "It is
// 'Stray', airline 'Nobody Air'." or "They are 'A', airline 'X'; 'B', airline
// 'Y'." with "; and <n> more" after the first kAircraftWithoutRuleNamed. ""
// when there are none.
std::string AircraftWithoutRuleText(const std::vector<modTraffic::tAircraftWithoutRule>& aircraft);

// What the Shuffle button hands to the command.
// The refusal of ticked aircraft that the installed-aircraft table no longer
// holds where the tree says; the titles follow, one a line.
inline constexpr const char* kStaleTicksText =
    "The ticked aircraft no longer match the installed aircraft (they were scanned again). Nothing was shuffled; "
    "please check the ticks of these aircraft:";

struct ShuffleRequest {
    // Positions in gFSAircraft of the ticked aircraft nodes, in node order.
    std::vector<int32_t> TickedAircraft;
    // The keys of those nodes (modAircraftTrees::AircraftKey of the title each
    // was made for), in the same order. When given, a position outside the
    // table or whose aircraft has another key stops the command with a message:
    // a tree built over another table must not shuffle aircraft nobody ticked.
    std::vector<std::string> TickedKeys;
    // The five options of the SHUFFLE tab; copied into their globals
    // (gGenerateTailNumber, gCheckVisitedAirports, gChangeIFRVFR, gRemoveMinus,
    // gCheckFL) at the start of the command.
    bool GenerateTailNumber = true;    // ckOverwriteTailNumber
    bool CheckVisitedAirports = true;  // ckCheckVisitedAirports
    bool ChangeIFRVFR = true;          // ckIFRVFR
    bool RemoveMinus = false;          // ckRemoveMinus
    bool CheckFL = true;               // ckCheckFL
    // The main window: disabled during the command, owner of its messages.
    WindowRef Owner = nullptr;
    // The window's full refresh (aircraft trees, TIMETABLE and EXPORT previews,
    // MOVE airport lists, command states). Called after a completed run, under
    // the "Refreshing ..." step and before the result message; may be empty.
    std::function<void()> RefreshViews;
};

enum class ShuffleStatus {
    Ok,         // the run completed and was committed; the count message was shown
    Cancelled,  // stopped before changing anything, after a message (no scenery airports)
    Error,      // the run stopped on an error, after its message; nothing changed
};

struct ShuffleResult {
    ShuffleStatus Status = ShuffleStatus::Error;
    int32_t Removed = 0;    // flights removed by this run
    int32_t Remaining = 0;  // flights that got an aircraft in this run
    // Flights of the plan that now depart before they arrive (the new arrival
    // times are kept as computed; the report of incorrect flight times lists them).
    int32_t DepartBeforeArriving = 0;
    // Ticked aircraft with an airline that no airline rule names: they served
    // no flight. The closing message counts them and names the first ones.
    std::vector<modTraffic::tAircraftWithoutRule> AircraftWithoutRule;
    // The sentences on levels and tail numbers the flight plans file could not
    // hold (the legs and flights kept theirs), also told in the closing
    // message; "" when there were none.
    std::string KeptText;
    // The plan set changed (flights, plan aircraft, gPlanModified set): the
    // window enables Save and its views were refreshed through RefreshViews.
    bool PlanChanged = false;
    // An undo copy was taken (the undo option is on): the window enables Undo.
    bool UndoTaken = false;
    // "Shuffle Result.log" could not be written: the file and the reason, also
    // told in the closing message. The shuffle is kept all the same.
    std::string SummaryError;
};

// The Shuffle command. In this order: the main window disabled and the busy
// cursor set; the options copied into their globals; "Creating Aircraft list
// ..." (the new plan aircraft list is made); "Rearranging AI Traffic ..." (the
// engine runs on copies of the flights and the new list). Only a completed
// run changes anything: the undo copy is taken of the plan as it was, the run
// is committed, gPlanModified is set, "Refreshing ..." runs RefreshViews; then
// the window is enabled again, the progress window closed, and the message
// ShuffleResultText with AircraftWithoutRuleText (OK, question icon) shown
// over the owner; when the summary log could not be
// written, the message adds that it was not, naming the file and the reason. A run that stops leaves the plan,
// its aircraft list, the modified flag and the undo copy as they were.
ShuffleResult RunShuffleCommand(const ShuffleRequest& request);

}  // namespace modShuffle
