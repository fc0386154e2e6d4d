#pragma once
// The flight editor without its window: the state of one editing of a flight
// (the working copy, the copy to undo to, what every control shows) and every
// handler of the dialog. The dialog (ui/flightedit/frmFlightEdit) shows this
// state and forwards the user's actions; tests drive it directly.
//
// Times in the working copy are GMT; the leg list and the leg fields show them
// in the chosen zone. Nothing reaches the plan before OK: the caller copies the
// working copy over the source entry when Accepted() is set.
//
// Typed fields follow the editor's rule "check when the field is left, store
// when it has been left": the dialog calls Set...Text while the user types,
// Validate... when the focus is about to leave (a refusal shows its message
// and keeps the focus), and Commit... once it has left.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/flightedit/FlightTimeChecks.h"
#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/InstalledAircraftIndex.h"

namespace modFlightEdit {

inline constexpr const char* DialogCaption = "Edit Flight";
inline constexpr const char* LegFrameCaption = "Edit Le&g properties";
inline constexpr const char* PrintTitle = "Flight Editor - Print";
inline constexpr const char* PrintFailedText = "The flight could not be printed: the printer reported an error.";
inline constexpr const char* NoAircraftText = "You need to select an aircraft to save the flight.";
inline constexpr const char* DeleteLegText = "Are you sure to delete the leg?";
inline constexpr const char* RemoveWeeklyText = "Are you sure to remove the weekly flight?";
inline constexpr const char* ContinueText = "\r\nContinue?";
// Yes and No, exclamation icon, No the default button.
inline constexpr int32_t WarningStyle = 308;

// The items of the day box (the period box: Periods, FlightTimeChecks.h).
inline constexpr const char* Days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// One row of the leg list.
struct tLegRow {
    std::string From, To, Depart, Arrive, FlightNumber, FlightLevel;
    bool operator==(const tLegRow&) const = default;
};

// What the leg frame shows.
struct tLegFrame {
    bool Enabled = false;
    std::string Caption = LegFrameCaption;
    std::string Departure;  // origin code
    std::string Arrival;    // destination code
    int32_t Day = -1;       // 0 Sunday .. 6 Saturday, -1 none
    bool DayEnabled = false;
    std::string Time;       // departure in the zone
    std::string Eta;        // arrival in the zone, time only
    bool EtaEnabled = false;
    std::string Level;
    std::string Number;
    bool UseNumber = false;
    bool FixedEta = false;
    bool TouchAndGo = false;
};

class FlightEditSession {
public:
    // Starts editing a copy of `flight`: the check boxes from the settings, the
    // zone from gFEditZone, the controls filled, the arrivals computed again.
    // `legToSelect` is the leg whose row is selected, -1 (or a leg beyond the
    // last) for the first row.
    void Open(const tFlight& flight, int32_t legToSelect);

    // The window messages are owned by (the dialog).
    WindowRef Owner = nullptr;

    // ---- state -------------------------------------------------------------
    const tFlight& Working() const { return working_; }
    const tFlight& UndoCopy() const { return undo_; }
    // OK accepted the flight: the caller writes the working copy back.
    bool Accepted() const { return accepted_; }
    // The text EditFlight returns: the chosen aircraft's title (its id when it
    // is not installed); "" unless accepted.
    const std::string& Result() const { return result_; }

    // ---- controls ------------------------------------------------------------
    // Aircraft box: one item per plan aircraft ("Title (AC#n)"), in plan order;
    // the chosen item is the plan aircraft's position, -1 for none.
    std::vector<std::string> AircraftItems() const;
    int32_t AircraftItem() const { return aircraftItem_; }
    // The plan airport codes of the two airport boxes.
    std::vector<std::string> AirportItems() const;
    const std::string& RegistrationText() const { return regText_; }
    const std::string& PercentText() const { return percentText_; }
    const std::string& PeriodText() const { return periodText_; }
    // The item of the period box that shows the period, found without regard to
    // case ("week" shows as "WEEK"; the flight keeps its spelling until the user
    // chooses another period); -1 when none is.
    int32_t PeriodItem() const;
    const std::string& ZoneText() const { return zoneText_; }
    bool Ifr() const { return ifr_; }
    bool CheckRange = true;
    bool CheckLevels = true;
    bool CheckTimes = true;
    const std::vector<tLegRow>& Rows() const { return rows_; }
    int32_t SelectedRow() const { return selected_; }
    const tLegFrame& Frame() const { return frame_; }
    bool AddEnabled() const { return addEnabled_; }
    bool DeleteEnabled() const { return deleteEnabled_; }
    // The position in gFSAircraft of the installed aircraft of a plan aircraft, -1 for none.
    int32_t InstalledPosition(int32_t planAircraft) const;

    // ---- flight fields --------------------------------------------------------
    void SetRegistrationText(std::string text) { regText_ = std::move(text); }
    // A typed text given up before its check (the window refused a letter the
    // plan file cannot hold): the field shows the stored value again.
    void RestoreRegistrationText() { regText_ = working_.Registration.str(); }
    bool ValidateRegistration();
    void CommitRegistration();
    void SetPercentText(std::string text) { percentText_ = std::move(text); }
    bool ValidatePercent();
    void CommitPercent();
    void SetFlightRules(bool ifr);
    void ChooseAircraft(int32_t planAircraft);
    void ChoosePeriod(const std::string& period);
    void ChooseZone(const std::string& zone);

    // ---- legs -----------------------------------------------------------------
    // Shows a row in the leg frame (-1: none). Showing never changes the flight.
    void SelectRow(int32_t row);
    void Add();
    void Delete();
    void ChooseDeparture(const std::string& code);
    void ChooseArrival(const std::string& code);
    void ChooseDay(int32_t day);
    void SetFixedEta(bool on);
    void SetTouchAndGo(bool on);
    void SetUseNumber(bool on);
    // Departure field: typing computes and stores the arrival; leaving stores the departure.
    void SetTimeText(std::string text);
    bool ValidateTime();
    void CommitTime();
    // Arrival field of a leg with a fixed arrival or a touch and go: typing stores it.
    void SetEtaText(std::string text);
    bool ValidateEta();
    void SetLevelText(std::string text) { frame_.Level = std::move(text); }
    bool ValidateLevel();
    void CommitLevel();
    void SetNumberText(std::string text) { frame_.Number = std::move(text); }
    bool ValidateNumber();
    void CommitNumber();
    void RestoreNumberText();

    // ---- whole flight -------------------------------------------------------
    // The warnings OK would ask about, in order (range and level per leg, then the times).
    std::vector<tEditWarning> OkWarnings() const;
    // OK: true when the flight was accepted (the dialog then closes).
    bool Ok();
    // Cancel: stores the three check options; nothing is accepted.
    void Cancel();
    // The window's close box: nothing accepted, no option stored.
    void Close();
    void Undo();
    // The printed sheet of the working copy (times as stored, in GMT).
    std::string PrintSheet() const;
    PrintDocument PrintDocumentOf() const;
    // Prints the sheet through the print dialog; nothing happens when it is
    // cancelled, and a printer failure is reported. True when printed.
    bool Print();

    // The arrival of every leg without a fixed arrival computed again.
    void RecalcArrivalTimes();

private:
    void Fill();
    void BuildRows();
    tLegRow RowOf(size_t leg) const;
    void ShowLegInfo();
    void TimeChanged();
    void EtaChanged();
    void StoreArrival();
    bool Weekly() const;
    bool Refuse(const std::string& message) const;
    tLeg* ShownLeg();
    size_t LastLeg() const { return working_.Legs.empty() ? 0 : working_.Legs.size() - 1; }

    tFlight working_;
    tFlight undo_;
    bool accepted_ = false;
    std::string result_;
    bool filling_ = false;
    int32_t legToSelect_ = -1;
    int32_t shown_ = -1;
    InstalledAircraftIndex installed_;

    int32_t aircraftItem_ = -1;
    std::string regText_;
    std::string percentText_;
    std::string periodText_;
    std::string zoneText_ = "GMT";
    std::string appliedZone_;
    bool ifr_ = true;
    std::vector<tLegRow> rows_;
    int32_t selected_ = -1;
    tLegFrame frame_;
    bool addEnabled_ = false;
    bool deleteEnabled_ = false;
};

// One call of the editor: opens a session on entry `position` of gFoundFlights
// (fromFound) or gFlights, lets `run` drive it (the modal dialog, or a test's
// script), and writes the working copy back over the same entry when the edit
// was accepted (a result entry keeps it as its own copy, which the caller
// writes to the plan; an accepted edit of a plan flight is a single-flight
// edit for the undo copy, as CommitFoundToPlan). A position outside the array
// opens nothing.
struct tEditFlightResult {
    bool Accepted = false;
    std::string Text;
};
tEditFlightResult EditFlight(int32_t position, bool fromFound, int32_t legToSelect,
                             const std::function<void(FlightEditSession&)>& run);

}  // namespace modFlightEdit
