#pragma once
// The plan-aircraft editor without its window: the plan's aircraft list beside
// the installed aircraft, the marks of both, and the operations that add,
// renumber, re-speed, retitle, delete and substitute plan aircraft. It changes
// gPlanAircraft (with the comment lines of the aircraft file) and gFlights in
// place while the editor is open and keeps the copies taken at opening, which
// Cancel (or No when closing) puts back.
//
// The window shows PlanRows() and InstalledRows() and passes the rows the user
// selected, as positions in those two vectors, in the order the list shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"

struct tFSAircraft;

namespace modPlanAircraftEdit {

// One item of the plan-aircraft list: a position in gPlanAircraft, red when no
// installed aircraft has its title.
struct PlanRow {
    int32_t Index = 0;
    bool NotInstalled = false;
};

// One item of the installed-aircraft list: a position in gFSAircraft (titles
// starting with "~" are not listed), blue when a plan aircraft uses its title.
struct InstalledRow {
    int32_t Index = 0;
    bool Used = false;
};

// Which command buttons are enabled.
struct ButtonStates {
    bool PlanCommands = false;  // Number, Speed, Title, Delete, Substitute
    bool AddCommands = false;   // Add, Add missing
};

// The plan's tables as they were when the editor opened.
struct OpeningTables {
    std::vector<tFlight> Flights;
    std::vector<tPlanAircraft> Aircraft;
    tPlanFileComments AircraftComments;
};

inline constexpr const char* kAlreadyInPlan = "Aircraft '%s' already in your 'Aircraft.txt'. Would you like to add it anyway?";
inline constexpr const char* kDeleteQuestion = "Are you sure to delete the selected aircraft and all assigned flights?";
inline constexpr const char* kNumberPrompt = "Enter a new number for the selected aircraft:";
inline constexpr const char* kNumberAssigned = "Number already assigned to an aircraft.";
inline constexpr const char* kSpeedPrompt = "Enter a new Cruise Speed for the selected aircraft:";
inline constexpr const char* kTitlePrompt = "Enter a new Title for the selected aircraft:";
inline constexpr const char* kSubstituteQuestion = "Are you sure to substitute the aircraft?";
inline constexpr const char* kSaveQuestion = "Do you want to save your changes?";
inline constexpr const char* kSpeedRefused = "The cruise speed must be a whole number greater than 0.";
inline constexpr const char* kNoNumberLeft = "No aircraft number is left: every number up to 2147483647 is taken.";
inline constexpr const char* kTitleRefused = modConfig::kPlanTitleRefused;

class PlanAircraftSession {
public:
    // owner: the editor window (messages are centred on it, long steps disable it).
    explicit PlanAircraftSession(WindowRef owner = nullptr);

    // Takes the copies of the flights and plan aircraft and fills the lists.
    // Every opening starts unsaved and clean.
    void Open();
    // Rebuilds both lists, their marks and the substitute list from the tables.
    void FillLists();

    const std::vector<PlanRow>& PlanRows() const { return planRows_; }
    const std::vector<InstalledRow>& InstalledRows() const { return installedRows_; }
    // "AC#n - Title" per plan aircraft, in table order.
    const std::vector<std::string>& SubstituteEntries() const { return substitutes_; }
    // The chosen entry of the substitute list (-1 = none).
    int32_t SubstituteChoice() const { return substituteChoice_; }
    void SetSubstituteChoice(int32_t entry);
    int32_t HighestNumber() const { return highestNumber_; }
    ButtonStates Buttons() const;

    // The changes-pending state (the OK button is enabled while it is set).
    bool ChangesPending() const { return pending_; }
    // The user accepted the changes (OK, or Yes on closing).
    bool Saved() const { return saved_; }

    // ---- operations (selected rows as positions in PlanRows()/InstalledRows(), list order)
    // Adds a plan aircraft for each selected installed aircraft (asks first for
    // one whose title an entry already holds, one added before it by the same
    // command included). An aircraft whose title the aircraft file cannot hold
    // is not added; one message names every such aircraft. Returns the plan rows added.
    std::vector<int32_t> Add(const std::vector<int32_t>& installedRows);
    // Adds one plan aircraft for each title of the listed installed aircraft
    // that no entry holds (in any letters), in the given list order, leaving
    // out (with one message) titles the file cannot hold.
    std::vector<int32_t> AddMissing(const std::vector<int32_t>& installedRowsInListOrder);
    // Deletes the selected plan aircraft and marks their flights removed; false
    // when nothing was deleted (nothing selected, or the user said No). The
    // comment lines of a deleted aircraft stay where they stood: with the next
    // aircraft, or at the end of the file.
    bool Delete(const std::vector<int32_t>& planRows);
    // Gives the plan aircraft a new number and carries its flights along.
    void Renumber(int32_t planRow);
    void Speed(int32_t planRow);
    void Title(int32_t planRow);
    // Moves every flight of the plan aircraft to the chosen substitute entry.
    void Substitute(int32_t planRow);

    // ---- closing
    void Ok();
    // Puts the copies back when changes are pending.
    void Cancel();
    // The close box or any other close: false when the window must stay open.
    bool QueryClose();
    // Hands over the copies taken at opening (after OK they are the undo copy
    // of the editor's changes); the session keeps none, so Cancel has nothing
    // left to put back.
    OpeningTables TakeOpeningTables();

private:
    // The next free number (nothing when none is left); ids holds every plan
    // aircraft id (kept up to date by the caller).
    std::optional<int32_t> NextNumber(const std::unordered_set<std::string>& ids);
    // Appends an entry for the installed aircraft; titles holds the entries'
    // titles (CaseKey), kept up to date like ids. The lists are not refilled.
    bool AppendFromInstalled(const tFSAircraft& installed, std::unordered_set<std::string>& ids,
                             std::unordered_set<std::string>& titles);
    // Names the installed aircraft left out for their titles, in one message.
    void TellLeftOut(const std::vector<std::string>& titles) const;
    // The plan's ids without regard to case (CaseKey).
    std::unordered_set<std::string> PlanIds() const;
    // The entries' titles without regard to case (CaseKey).
    std::unordered_set<std::string> UsedTitles() const;
    // Rebuilds the rows of both lists, their marks and the substitute entries
    // from the entries; every command that changes an entry ends with it, so
    // nothing shown is older than the entries. Keeps the substitute choice
    // while it stands for an entry.
    void ShowEntries();
    // The same, with the substitute list on its first entry.
    void ShowFirstSubstitute();
    void Restore();

    WindowRef owner_;
    std::vector<PlanRow> planRows_;
    std::vector<InstalledRow> installedRows_;
    std::vector<std::string> substitutes_;
    int32_t substituteChoice_ = -1;
    int32_t highestNumber_ = 0;
    int32_t freeBelow_ = 0;  // where the search for a free number under the top goes on
    bool pending_ = false;
    bool saved_ = false;
    std::vector<tFlight> backupFlights_;
    std::vector<tPlanAircraft> backupAircraft_;
    tPlanFileComments backupAircraftComments_;
};

// The number after "AC#" of an id; nothing when the rest is not a whole number.
std::optional<int32_t> AircraftNumber(const std::string& aircraftId);

}  // namespace modPlanAircraftEdit
