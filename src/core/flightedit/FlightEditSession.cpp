/*
 * Runs the flight editor without its window. Open copies a flight into working_ and undo_; Fill
 * builds the list rows and the box texts; SelectRow fills the leg frame; the Choose, Set and
 * Commit handlers then change working_ and rows_ together. Times are stored in GMT and shown in
 * zoneText_, and are shifted on every display and every store; weekly flights carry a "d/" day
 * prefix. Arrivals are recomputed from the plan aircraft's cruise speed unless a leg has a fixed
 * arrival or a touch and go. OK checks that the line reads back and asks about each warning, and
 * EditFlight writes the accepted copy into gFlights or into a found-flights entry.
 */
#include "core/flightedit/FlightEditSession.h"

#include <algorithm>
#include <iterator>

#include "core/flightedit/FlightEditFields.h"
#include "core/model/ArrivalTime.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/FlightLevels.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/model/TimeZones.h"
#include "core/model/Undo.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightEdit {

namespace {

using modFlightSim::FormatTime;
using modFlightSim::ParseTime;

// 3 gives "3/".
std::string DayPrefix(int32_t day) { return IntText(day) + "/"; }

// The day of a day prefix ("5/", also "05/"), read as every weekly time is.
std::optional<int32_t> PrefixDay(std::string_view prefix) {
    // A prefix without a trailing slash, such as the empty prefix of a daily time, gives nothing;
    // "05/" passes "05" to ReadWeekDay.
    if (prefix.empty() || prefix.back() != '/') return std::nullopt;
    return modFlightSim::ReadWeekDay(prefix.substr(0, prefix.size() - 1));
}

// A stored GMT time ("HH:MM:SS" or "d/HH:MM:SS") as the list shows it in a zone;
// a time that cannot be read is shown as stored.
std::string ShownTime(std::string_view stored, std::string_view zone) {
    std::string prefix, time;
    SplitDayPrefix(stored, prefix, time);
    const auto value = ParseTime(time);
    if (!value) return std::string(stored);
    // The prefix is joined to the result only after the shift, which takes the prefix by reference
    // and may move it when the zone puts the time on another day.
    const std::string shown = modFlightSim::ShiftTimeDayPrefix(*value, zone, prefix, false);
    return prefix + shown;
}

// The day of a weekly time dropped: the GMT time stays. A time that cannot be
// read is kept as it stands: what follows its "/" need not be a field of its
// own (" x", "@07:00:00" in an arrival would read as a fixed one).
std::string WithoutDay(std::string_view stored) {
    const size_t slash = stored.find('/');
    if (slash == std::string_view::npos) return std::string(stored);
    // "2/14:30:00" becomes "14:30:00".
    const auto value = ParseTime(stored.substr(slash + 1));
    return value ? FormatTime(*value) : std::string(stored);
}

// A time put on Sunday. A time that cannot be read is kept as it stands: a day
// put before it could make a field the flight plans file reads otherwise
// ("0/" before "/08:00:00" starts a comment, and the rest of the line is lost).
std::string OnSunday(std::string_view stored) {
    const auto value = ParseTime(stored);
    return value ? "0/" + FormatTime(*value) : std::string(stored);
}

// The departure of a leg added after a leg arriving at `arrival`: one hour
// later, on the next day when that passes midnight (weekly flights).
std::string DepartureAfter(std::string_view arrival, bool weekly) {
    // dayText starts as "0", so a weekly arrival without a day gives a departure on Sunday.
    std::string dayText = "0", timeText(arrival);
    if (weekly) {
        const size_t slash = arrival.find('/');
        if (slash != std::string_view::npos) {
            dayText = std::string(arrival.substr(0, slash));
            timeText = std::string(arrival.substr(slash + 1));
        }
    }
    // An arrival that cannot be read counts as midnight, which gives a departure of 01:00:00.
    const modFlightSim::TimeValue old = ParseTime(timeText).value_or(0);
    // Weekly example: "6/23:30:00" gives old 84600 and later (84600+3600)%86400 = 1800, that is
    // "00:30:00". Because later < old, the day becomes (6+1)%7 = 0, and the result is
    // "0/00:30:00".
    const modFlightSim::TimeValue later = (old + 3600) % modFlightSim::kSecondsPerDay;
    if (!weekly) return FormatTime(later);
    // A day that is not a week day counts as Sunday, as a missing one does.
    int32_t day = modFlightSim::ReadWeekDay(dayText).value_or(0);
    if (later < old) day = (day + 1) % 7;
    return DayPrefix(day) + FormatTime(later);
}

}  // namespace

// ---- entry and fill ------------------------------------------------------------

void FlightEditSession::Open(const tFlight& flight, int32_t legToSelect) {
    // The check flags are taken from the globals here. Both Ok and Cancel write them back, so a
    // change to the check boxes is kept even when the user cancels.
    CheckRange = gCheckAircraftRange;
    CheckLevels = gCheckFlightLevels;
    CheckTimes = gCheckFlightTimes;
    // A stored zone that is none of the offered ones shows the times in GMT.
    const bool offered = std::find(modFlightSim::TimeZones.begin(), modFlightSim::TimeZones.end(), gFEditZone) !=
                         modFlightSim::TimeZones.end();
    // This runs before working_ and rows_ are filled. In the new session that EditFlight makes, it
    // only sets zoneText_, appliedZone_ and gFEditZone for Fill to show the times in.
    ChooseZone(offered ? gFEditZone : std::string("GMT"));
    legToSelect_ = legToSelect;
    working_ = flight;
    // undo_ is the flight as opened, and Undo returns to it.
    undo_ = working_;
    accepted_ = false;
    result_.clear();
    // Fill comes first because RecalcArrivalTimes needs aircraftItem_ and rows_. The recalculation
    // also replaces the stored arrivals of every leg that is not fixed right at opening.
    Fill();
    RecalcArrivalTimes();
}

std::vector<std::string> FlightEditSession::AircraftItems() const {
    std::vector<std::string> items;
    items.reserve(gPlanAircraft.size());
    // The items follow gPlanAircraft order, so an item index is a position in gPlanAircraft, which
    // is how aircraftItem_ uses it. Ok later splits "Title (id)" at the last "(".
    for (const tPlanAircraft& a : gPlanAircraft) items.push_back(a.Title + " (" + a.AircraftId + ")");
    return items;
}

std::vector<std::string> FlightEditSession::AirportItems() const {
    std::vector<std::string> items;
    items.reserve(gPlanAirports.size());
    for (const tPlanAirport& a : gPlanAirports) items.push_back(a.Icao);
    return items;
}

int32_t FlightEditSession::InstalledPosition(int32_t planAircraft) const {
    // A negative or out-of-range position, such as no aircraft chosen, gives -1, which callers
    // treat as no installed aircraft.
    if (planAircraft < 0 || static_cast<size_t>(planAircraft) >= gPlanAircraft.size()) return -1;
    // The aircraft a flight of that plan aircraft's id flies.
    return installed_.InstalledIndexOf(gPlanAircraft[static_cast<size_t>(planAircraft)].AircraftId);
}

void FlightEditSession::Fill() {
    filling_ = true;
    // The flight's aircraft, and the installed aircraft of each, as every
    // look-up finds them.
    installed_ = InstalledAircraftIndex(gPlanAircraft, gFSAircraft);
    aircraftItem_ = installed_.PlanIndexOf(working_.AircraftId.view());
    regText_ = working_.Registration.str();
    // The percent box shows the number without "%"; CommitPercent adds the sign again through
    // CheckPercent.
    percentText_ = ReplaceAll(working_.Percent.view(), "%", "");
    periodText_ = working_.Period.str();
    ifr_ = UCase(working_.FlightRules) == "IFR";
    BuildRows();
    int32_t row = rows_.empty() ? -1 : 0;
    // legToSelect_ is used once and then reset, so a later Fill (Undo) selects row 0. A request
    // past the last row is not cleared and leaves row 0 selected.
    if (legToSelect_ >= 0 && static_cast<size_t>(legToSelect_) < rows_.size()) {
        row = legToSelect_;
        legToSelect_ = -1;
    }
    // filling_ is cleared before SelectRow, which sets and clears it on its own.
    filling_ = false;
    SelectRow(row);
}

tLegRow FlightEditSession::RowOf(size_t leg) const {
    const tLeg& l = working_.Legs[leg];
    // The From column is the previous leg's destination, taken through DepartureOf. The times are
    // shown in the chosen zone, and the level is shown with "FL".
    return {DepartureOf(working_, leg).str(),  l.Destination.str(),    ShownTime(l.DepartureTime, zoneText_),
            ShownTime(l.ArrivalTime, zoneText_), l.FlightNumber.str(), "FL" + l.FlightLevel.str()};
}

void FlightEditSession::BuildRows() {
    rows_.clear();
    rows_.reserve(working_.Legs.size());
    for (size_t i = 0; i < working_.Legs.size(); ++i) rows_.push_back(RowOf(i));
}

int32_t FlightEditSession::PeriodItem() const {
    // Compares without regard to case; gives -1 when the stored period is none of Periods.
    for (size_t i = 0; i < std::size(Periods); ++i)
        if (EqualsNoCase(Periods[i], periodText_)) return static_cast<int32_t>(i);
    return -1;
}

bool FlightEditSession::Weekly() const { return UCase(periodText_) == "WEEK"; }

tLeg* FlightEditSession::ShownLeg() {
    // With no leg shown (-1) this gives null, and every handler checks for null before it writes.
    if (shown_ < 0 || static_cast<size_t>(shown_) >= working_.Legs.size()) return nullptr;
    return &working_.Legs[static_cast<size_t>(shown_)];
}

bool FlightEditSession::Refuse(const std::string& message) const {
    // Always returns false, so the validators can be written as check.Ok || Refuse(message).
    modMsgBox::MsgBoxEx(message, MsgStyle::vbExclamation, modMsgBox::AppTitle, Owner);
    return false;
}

// ---- leg selection -------------------------------------------------------------

void FlightEditSession::SelectRow(int32_t row) {
    filling_ = true;
    // An out-of-range row, -1 included, clears the frame and disables Add and Delete.
    if (row < 0 || static_cast<size_t>(row) >= working_.Legs.size()) {
        selected_ = -1;
        shown_ = -1;
        frame_ = tLegFrame{};
        addEnabled_ = false;
        deleteEnabled_ = false;
        filling_ = false;
        return;
    }
    selected_ = row;
    shown_ = row;
    const size_t i = static_cast<size_t>(row);
    const tLeg& leg = working_.Legs[i];
    frame_.Enabled = true;
    frame_.Level = leg.FlightLevel.str();
    frame_.Number = leg.FlightNumber.str();
    frame_.Departure = DepartureOf(working_, i).str();
    frame_.Arrival = leg.Destination.str();
    // The boxes show the leg's own flags; showing them stores nothing (a stored
    // arrival must never come from the departure of the leg shown before). A
    // leg read with both flags ("@TNG") shows both boxes ticked and keeps both
    // until the user changes one of them.
    frame_.UseNumber = leg.NumberMode == "F";
    frame_.FixedEta = leg.FixedEta;
    frame_.TouchAndGo = leg.TouchAndGo;
    // The arrival box can be edited only while one of the two flags is set; otherwise the arrival
    // is computed.
    frame_.EtaEnabled = frame_.FixedEta || frame_.TouchAndGo;

    std::string prefix, time;
    SplitDayPrefix(leg.DepartureTime, prefix, time);
    if (Weekly()) {
        // A leg without a readable day is shown on Sunday.
        prefix = DayPrefix(PrefixDay(prefix).value_or(0));
        const auto value = ParseTime(time);
        frame_.Time = value ? modFlightSim::ShiftTimeDayPrefix(*value, zoneText_, prefix, false) : time;
        // frame_.Day is read from the prefix after the shift, so it is the day in the shown zone.
        frame_.Day = *PrefixDay(prefix);
        frame_.DayEnabled = true;
    } else {
        const auto value = ParseTime(leg.DepartureTime);
        // A departure that cannot be read is shown as stored, without a shift.
        frame_.Time = value ? modFlightSim::ShiftTime(*value, zoneText_, false) : leg.DepartureTime.str();
        frame_.Day = -1;
        frame_.DayEnabled = false;
    }
    SplitDayPrefix(leg.ArrivalTime, prefix, time);
    const auto arrival = ParseTime(time);
    // The arrival box shows only the time of day; StoreArrival works out the arrival day again
    // from the departure.
    frame_.Eta = arrival ? modFlightSim::ShiftTime(*arrival, zoneText_, false) : time;
    ShowLegInfo();
    addEnabled_ = true;
    // The first and last legs can never be deleted, and Delete tests the same rule; a flight of
    // one or two legs has no leg that can be deleted.
    deleteEnabled_ = i != 0 && i != LastLeg();
    filling_ = false;
}

void FlightEditSession::ShowLegInfo() {
    // A distance or course of -1 leaves that part out of the caption.
    const int32_t distance = modMath::GetAirportDistance(frame_.Departure, frame_.Arrival);
    const int32_t course = modMath::GetAirportCourse(frame_.Departure, frame_.Arrival);
    std::string caption = LegFrameCaption;
    if (distance != -1) caption += " - Distance " + IntText(distance) + "nm";
    if (course != -1) caption += " - Course " + IntText(course) + "\xB0";
    // The suggested level needs the installed aircraft of the chosen plan aircraft.
    const int32_t installed = InstalledPosition(aircraftItem_);
    if (installed >= 0) {
        caption += " - " + modFlightSim::GetFlightLevel(working_.FlightRules, distance, course,
                                                        gFSAircraft[static_cast<size_t>(installed)], installed, true);
    }
    frame_.Caption = caption;
}

// ---- arrival -------------------------------------------------------------------

void FlightEditSession::RecalcArrivalTimes() {
    // With no aircraft or no legs, nothing is computed and the stored times stay as they are.
    if (aircraftItem_ < 0 || working_.Legs.empty()) return;
    const size_t n = working_.Legs.size();
    // Leg 0 last: it departs from where the last leg ends.
    for (size_t k = 1; k <= n; ++k) {
        // With n = 3 the order is i = 1, 2, 0.
        const size_t i = k % n;
        tLeg& leg = working_.Legs[i];
        if (leg.FixedEta) continue;
        modFlightSim::StoreComputedArrival(leg,
                                           modFlightSim::CalcArrivalTime(DepartureOf(working_, i), leg.Destination,
                                                                         leg.DepartureTime, periodText_, aircraftItem_, 0),
                                           periodText_);
        // The row is read back from the stored arrival, so the list and the leg agree.
        rows_[i].Arrive = ShownTime(leg.ArrivalTime, zoneText_);
    }
    // This refreshes the frame from the leg, so frame texts that are not yet committed are
    // replaced by the stored values.
    SelectRow(selected_);
}

void FlightEditSession::TimeChanged() {
    if (!ShownLeg() || aircraftItem_ < 0) return;
    // A fixed arrival or a touch and go keeps the arrival the user set.
    if (frame_.FixedEta || frame_.TouchAndGo) return;
    // A departure still being typed computes nothing.
    const auto departure = ParseTime(frame_.Time);
    if (!departure) return;
    const int32_t distance = modMath::GetAirportDistance(frame_.Departure, frame_.Arrival);
    // A cruise speed that cannot be read is passed as 0. The arrival is the shown-zone departure
    // plus the flight time.
    const int32_t speed = TryParseInt32(gPlanAircraft[static_cast<size_t>(aircraftItem_)].CruiseSpeed).value_or(0);
    frame_.Eta = FormatTime(modMath::GetArrivalTime(*departure, distance, speed));
    // StoreArrival converts the shown arrival back to GMT and writes both the leg and its row.
    StoreArrival();
}

void FlightEditSession::EtaChanged() {
    // Only an arrival set by the user is stored from the typed text; otherwise the one computed by
    // TimeChanged stands.
    if (frame_.FixedEta || frame_.TouchAndGo) StoreArrival();
}

void FlightEditSession::StoreArrival() {
    tLeg* leg = ShownLeg();
    const auto arrival = ParseTime(frame_.Eta);
    if (!leg || !arrival) return;
    tLegRow& row = rows_[static_cast<size_t>(shown_)];
    if (Weekly()) {
        // A weekly arrival is not stored while the day is unknown.
        if (frame_.Day < 0) return;
        const auto departure = ParseTime(frame_.Time);
        // An arrival earlier than the departure falls on the next day. A departure on day 6 at
        // 23:00 with an arrival of 01:30 gives day 0, "0/01:30:00".
        const int32_t day = departure && *departure > *arrival ? (frame_.Day + 1) % 7 : frame_.Day;
        row.Arrive = DayPrefix(day) + FormatTime(*arrival);
        std::string prefix = DayPrefix(day);
        // The shift with true turns shown-zone time into GMT, and the prefix may move to the GMT
        // day before it is joined.
        const std::string gmt = modFlightSim::ShiftTimeDayPrefix(*arrival, zoneText_, prefix, true);
        leg->ArrivalTime = prefix + gmt;
    } else {
        row.Arrive = FormatTime(*arrival);
        leg->ArrivalTime = modFlightSim::ShiftTime(*arrival, zoneText_, true);
    }
}

// ---- typed fields ----------------------------------------------------------------

void FlightEditSession::SetTimeText(std::string text) {
    frame_.Time = std::move(text);
    // Runs on every change of the text; TimeChanged ignores text it cannot read.
    TimeChanged();
}

bool FlightEditSession::ValidateTime() {
    const tFieldCheck check = CheckTime(frame_.Time);
    // Validation only refuses and shows the message; the matching Commit is what stores the value.
    return check.Ok || Refuse(check.Message);
}

void FlightEditSession::CommitTime() {
    tLeg* leg = ShownLeg();
    // CommitTime uses ParseTime, the same parser CheckTime uses, so text that passed validation is
    // stored.
    const auto departure = ParseTime(frame_.Time);
    if (!leg || !departure) return;
    tLegRow& row = rows_[static_cast<size_t>(shown_)];
    if (Weekly()) {
        // A weekly departure is never stored without its day.
        if (frame_.Day < 0) return;
        std::string prefix = DayPrefix(frame_.Day);
        const std::string gmt = modFlightSim::ShiftTimeDayPrefix(*departure, zoneText_, prefix, true);
        leg->DepartureTime = prefix + gmt;
        // The row shows the shown-zone time, and the leg keeps GMT.
        row.Depart = DayPrefix(frame_.Day) + FormatTime(*departure);
    } else {
        leg->DepartureTime = modFlightSim::ShiftTime(*departure, zoneText_, true);
        row.Depart = FormatTime(*departure);
    }
    const std::string formatted = FormatTime(*departure);
    // "9:05" is stored and shown again as "09:05:00"; rewriting the box recomputes the arrival
    // through TimeChanged.
    if (formatted != frame_.Time) SetTimeText(formatted);
}

void FlightEditSession::SetEtaText(std::string text) {
    frame_.Eta = std::move(text);
    EtaChanged();
}

bool FlightEditSession::ValidateEta() {
    const tFieldCheck check = CheckTime(frame_.Eta);
    return check.Ok || Refuse(check.Message);
}

bool FlightEditSession::ValidateLevel() {
    const tFieldCheck check = CheckLevel(frame_.Level);
    return check.Ok || Refuse(check.Message);
}

void FlightEditSession::CommitLevel() {
    tLeg* leg = ShownLeg();
    const tFieldCheck check = CheckLevel(frame_.Level);
    if (!leg || !check.Ok) return;
    // The level is stored as three digits such as "035", without "FL"; only the row adds "FL".
    leg->FlightLevel = check.Value;
    frame_.Level = check.Value;
    rows_[static_cast<size_t>(shown_)].FlightLevel = "FL" + check.Value;
}

bool FlightEditSession::ValidateNumber() {
    const tFieldCheck check = CheckFlightNumber(frame_.Number);
    return check.Ok || Refuse(check.Message);
}

void FlightEditSession::CommitNumber() {
    tLeg* leg = ShownLeg();
    const tFieldCheck check = CheckFlightNumber(frame_.Number);
    if (!leg || !check.Ok) return;
    leg->FlightNumber = check.Value;
    frame_.Number = check.Value;
    // The trimmed value is written back to the box and to the row.
    rows_[static_cast<size_t>(shown_)].FlightNumber = check.Value;
}

void FlightEditSession::RestoreNumberText() {
    // Puts the stored number back in the box, dropping the typed text.
    if (const tLeg* leg = ShownLeg()) frame_.Number = leg->FlightNumber.str();
}

bool FlightEditSession::ValidatePercent() {
    const tFieldCheck check = CheckPercent(percentText_);
    return check.Ok || Refuse(check.Message);
}

void FlightEditSession::CommitPercent() {
    const tFieldCheck check = CheckPercent(percentText_);
    if (!check.Ok) return;
    working_.Percent = check.Value;
    // The box keeps the number without "%", and the stored value carries the sign.
    percentText_ = ReplaceAll(check.Value, "%", "");
}

bool FlightEditSession::ValidateRegistration() {
    const tFieldCheck check = CheckRegistration(regText_);
    return check.Ok || Refuse(check.Message);
}

void FlightEditSession::CommitRegistration() {
    const tFieldCheck check = CheckRegistration(regText_);
    if (!check.Ok) return;
    working_.Registration = check.Value;
    // The registration is stored trimmed, and the box shows the trimmed text.
    regText_ = check.Value;
}

void FlightEditSession::SetFlightRules(bool ifr) {
    ifr_ = ifr;
    working_.FlightRules = ifr ? "IFR" : "VFR";
    // A change of rules changes only the level suggestion in the caption; the arrival times are
    // not touched.
    if (shown_ >= 0) ShowLegInfo();
}

// ---- boxes -----------------------------------------------------------------------

void FlightEditSession::ChooseAircraft(int32_t planAircraft) {
    // filling_ is set while the session itself sets the boxes, so a change made by Fill or
    // SelectRow is not taken as the user's choice.
    if (filling_ || planAircraft < 0 || static_cast<size_t>(planAircraft) >= gPlanAircraft.size()) return;
    aircraftItem_ = planAircraft;
    // The flight takes the chosen plan aircraft's id, and the arrivals are recomputed with that
    // aircraft's cruise speed.
    working_.AircraftId = gPlanAircraft[static_cast<size_t>(planAircraft)].AircraftId;
    RecalcArrivalTimes();
    if (shown_ >= 0) ShowLegInfo();
}

void FlightEditSession::ChooseArrival(const std::string& code) {
    tLeg* leg = ShownLeg();
    if (filling_ || !leg) return;
    const size_t i = static_cast<size_t>(shown_);
    rows_[i].To = code;
    // The arrival of leg i is also the departure of the next leg, and leg 0 follows the last leg.
    // With n = 3 and i = 2, row 0 gets the new From.
    rows_[i == LastLeg() ? 0 : i + 1].From = code;
    leg->Destination = code;
    frame_.Arrival = code;
    ShowLegInfo();
    RecalcArrivalTimes();
}

void FlightEditSession::ChooseDeparture(const std::string& code) {
    if (filling_ || !ShownLeg()) return;
    const size_t i = static_cast<size_t>(shown_);
    // A leg has no departure field of its own: its departure is stored as the destination of the
    // previous leg, and leg 0 departs from the last leg's destination.
    const size_t previous = i == 0 ? LastLeg() : i - 1;
    rows_[i].From = code;
    rows_[previous].To = code;
    working_.Legs[previous].Destination = code;
    frame_.Departure = code;
    ShowLegInfo();
    RecalcArrivalTimes();
}

void FlightEditSession::ChooseDay(int32_t day) {
    tLeg* leg = ShownLeg();
    // Only days 0 to 6 are taken.
    if (filling_ || !leg || day < 0 || day > 6) return;
    frame_.Day = day;
    const auto departure = ParseTime(frame_.Time);
    // With a departure that cannot be read, the day is kept in the frame only.
    if (!departure) return;
    std::string prefix = DayPrefix(day);
    const std::string gmt = modFlightSim::ShiftTimeDayPrefix(*departure, zoneText_, prefix, true);
    leg->DepartureTime = prefix + gmt;
    rows_[static_cast<size_t>(shown_)].Depart = DayPrefix(day) + FormatTime(*departure);
    // The arrival is recomputed first; then, for a fixed arrival or touch and go, the typed
    // arrival is stored again under the new day.
    TimeChanged();
    EtaChanged();
}

void FlightEditSession::ChoosePeriod(const std::string& period) {
    if (filling_) return;
    const std::string old = working_.Period.str();
    // The same period in other letters changes nothing.
    if (EqualsNoCase(period, old)) return;
    if (UCase(old) == "WEEK") {
        const int32_t answer = modMsgBox::MsgBoxEx(RemoveWeeklyText, MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                                                   modMsgBox::AppTitle, Owner);
        // On No, the period box goes back to the old period and the legs stay weekly.
        if (answer != MsgResult::vbYes) {
            periodText_ = old;
            return;
        }
        working_.Period = period;
        periodText_ = period;
        for (tLeg& leg : working_.Legs) {
            // "3/14:00:00" becomes "14:00:00".
            leg.DepartureTime = WithoutDay(leg.DepartureTime);
            leg.ArrivalTime = WithoutDay(leg.ArrivalTime);
        }
        BuildRows();
        SelectRow(selected_);
        return;
    }
    working_.Period = period;
    periodText_ = period;
    if (UCase(period) == "WEEK") {
        for (tLeg& leg : working_.Legs) {
            // Every readable time is put on Sunday, so "14:00:00" becomes "0/14:00:00". Between
            // two periods that are not weekly, only Period changes.
            leg.DepartureTime = OnSunday(leg.DepartureTime);
            leg.ArrivalTime = OnSunday(leg.ArrivalTime);
        }
        // The rows are shown again from the stored times, so a zone east or west
        // of GMT shows the day the stored Sunday time falls on there.
        BuildRows();
        SelectRow(selected_);
        // The shown leg's arrival is then recomputed, or stored again, under the weekly rules.
        TimeChanged();
        EtaChanged();
    }
}

void FlightEditSession::ChooseZone(const std::string& zone) {
    for (tLegRow& row : rows_) {
        // The rows already show times in appliedZone_, so they are moved from that zone to the new
        // one. appliedZone_ is updated only after SelectRow, which reads zoneText_.
        row.Depart = modFlightSim::RetimeText(row.Depart, appliedZone_, zone, modFlightSim::DayForm::DayPrefix);
        row.Arrive = modFlightSim::RetimeText(row.Arrive, appliedZone_, zone, modFlightSim::DayForm::DayPrefix);
    }
    zoneText_ = zone;
    SelectRow(selected_);
    appliedZone_ = zone;
    // The zone is kept for the next Open.
    gFEditZone = zone;
}

// ---- leg commands ------------------------------------------------------------

void FlightEditSession::Add() {
    if (!ShownLeg()) return;
    const size_t n = working_.Legs.size();
    const size_t i = static_cast<size_t>(shown_);
    // The last leg keeps returning home: a leg added there goes in before it.
    const size_t p = i == n - 1 ? i : i + 1;
    // The leg before the new one; before leg 0 comes the last leg.
    const tLeg& before = working_.Legs[p == 0 ? n - 1 : p - 1];
    tLeg added;
    added.FlightLevel = before.FlightLevel;
    // The new leg departs from before's destination and has the same destination, so it starts and
    // ends at one airport until the user chooses its arrival.
    added.Destination = before.Destination;
    added.DepartureTime = DepartureAfter(before.ArrivalTime, Weekly());
    // The arrival equals the departure until TimeChanged computes it.
    added.ArrivalTime = added.DepartureTime;
    added.FlightNumber = "0000";
    added.NumberMode = "F";
    // The flags stay those of the leg that stood at p.
    added.FixedEta = working_.Legs[p].FixedEta;
    added.TouchAndGo = working_.Legs[p].TouchAndGo;
    working_.Legs.insert(working_.Legs.begin() + static_cast<std::ptrdiff_t>(p), std::move(added));
    // Fill rebuilds the rows and selects the new leg.
    legToSelect_ = static_cast<int32_t>(p);
    Fill();
    // The new leg's arrival follows its departure.
    TimeChanged();
    EtaChanged();
}

void FlightEditSession::Delete() {
    if (!ShownLeg()) return;
    const size_t i = static_cast<size_t>(shown_);
    // The same rule as deleteEnabled_: the first and last legs are kept.
    if (i == 0 || i == LastLeg()) return;
    if (modMsgBox::MsgBoxEx(DeleteLegText, MsgStyle::vbYesNo | MsgStyle::vbQuestion, modMsgBox::AppTitle, Owner) !=
        MsgResult::vbYes)
        return;
    working_.Legs.erase(working_.Legs.begin() + static_cast<std::ptrdiff_t>(i));
    // After the erase, position i holds the leg that followed, and that leg is selected.
    legToSelect_ = static_cast<int32_t>(i);
    Fill();
    // The leg that followed now departs from elsewhere.
    TimeChanged();
    EtaChanged();
}

void FlightEditSession::SetFixedEta(bool on) {
    tLeg* leg = ShownLeg();
    if (!leg) return;
    frame_.FixedEta = on;
    leg->FixedEta = on;
    // A ticked flag clears the other one, so the two exclude each other from here on.
    if (on) {
        frame_.EtaEnabled = true;
        frame_.TouchAndGo = false;
        leg->TouchAndGo = false;
    } else {
        // A leg that keeps its touch and go ("@TNG" unticked) keeps its arrival too.
        frame_.EtaEnabled = frame_.TouchAndGo;
        // TimeChanged returns early while the other flag is still set, so only a leg with neither
        // flag gets a computed arrival.
        TimeChanged();
    }
}

void FlightEditSession::SetTouchAndGo(bool on) {
    tLeg* leg = ShownLeg();
    if (!leg) return;
    frame_.TouchAndGo = on;
    leg->TouchAndGo = on;
    if (on) {
        frame_.EtaEnabled = true;
        frame_.FixedEta = false;
        leg->FixedEta = false;
    } else {
        frame_.EtaEnabled = frame_.FixedEta;
        TimeChanged();
    }
}

void FlightEditSession::SetUseNumber(bool on) {
    tLeg* leg = ShownLeg();
    if (!leg) return;
    frame_.UseNumber = on;
    // "F" ticks the box, which SelectRow shows; Add also gives new legs "F".
    leg->NumberMode = on ? "F" : "R";
}

// ---- OK, cancel, undo, print ---------------------------------------------------------

std::vector<tEditWarning> FlightEditSession::OkWarnings() const {
    std::vector<tEditWarning> out;
    const int32_t installed = InstalledPosition(aircraftItem_);
    // The range and level checks need the installed aircraft; without one, only the time warnings
    // are collected.
    if (installed >= 0) {
        const tFSAircraft& aircraft = gFSAircraft[static_cast<size_t>(installed)];
        for (size_t i = 0; i < working_.Legs.size(); ++i) {
            const tLeg& leg = working_.Legs[i];
            const std::string_view from = DepartureOf(working_, i);
            const int32_t distance = modMath::GetAirportDistance(from, leg.Destination);
            const int32_t course = modMath::GetAirportCourse(from, leg.Destination);
            // A leg with an airport of unknown distance or course is skipped.
            if (distance == -1 || course == -1) continue;
            // The legs are numbered from 1 in the message.
            const std::string n = IntText(static_cast<int64_t>(i) + 1);
            // A limit of -1 means the class gives none.
            const bool tooShort = aircraft.MinRange != -1 && distance < aircraft.MinRange;
            const bool tooLong = aircraft.MaxRange != -1 && distance > aircraft.MaxRange;
            if (CheckRange && (tooShort || tooLong)) {
                out.push_back({"Warning! Aircraft range limits reached for leg " + n + " (" +
                                   IntText(aircraft.MinRange) + "nm - " + IntText(aircraft.MaxRange) + "nm).",
                               static_cast<int32_t>(i)});
            }
            std::string suggestion;
            if (CheckLevels && !modFlightSim::CheckFlightLevel(working_.FlightRules, distance, course, installed,
                                                               static_cast<int32_t>(Val(leg.FlightLevel)), suggestion)) {
                out.push_back({"Warning! Flight Level might be incorrect for leg " + n + ". Suggestion: " + suggestion,
                               static_cast<int32_t>(i)});
            }
        }
    }
    if (CheckTimes) {
        std::vector<tEditWarning> times = FlightTimeWarnings(working_, PeriodHours(periodText_), gTATime, gMaxTATime);
        out.insert(out.end(), times.begin(), times.end());
    }
    return out;
}

bool FlightEditSession::Ok() {
    // The order is: an aircraft must be chosen, then the read-back test, then each warning in
    // turn.
    if (aircraftItem_ < 0) return Refuse(NoAircraftText);
    // Never a flight that the next open would read otherwise, or lose.
    if (const auto fault = modConfig::FlightLineFault(working_)) {
        if (fault->Leg >= 0) SelectRow(fault->Leg);
        return Refuse(NotReadBackText(*fault));
    }
    for (const tEditWarning& warning : OkWarnings()) {
        // Only No stops; it selects the warned leg and keeps the editor open.
        if (modMsgBox::MsgBoxEx(warning.Text + ContinueText, WarningStyle, modMsgBox::AppTitle, Owner) ==
            MsgResult::vbNo) {
            if (warning.Leg >= 0) SelectRow(warning.Leg);
            return false;
        }
    }
    std::string result = AircraftItems()[static_cast<size_t>(aircraftItem_)];
    // The check flags are saved only once every test has passed.
    gCheckAircraftRange = CheckRange;
    gCheckFlightLevels = CheckLevels;
    gCheckFlightTimes = CheckTimes;
    // "Title (AC#n)": the title of an installed aircraft, else the id in the last brackets.
    const size_t open = result.rfind('(');
    if (open != std::string::npos) {
        // "Boeing 737 (AC#12)" gives "Boeing 737" when the aircraft is installed, and "AC#12"
        // without the closing bracket when it is not.
        if (InstalledPosition(aircraftItem_) < 0)
            result = Trim(result.substr(open + 1, result.size() - open - 2));
        else
            result = Trim(result.substr(0, open));
    }
    result_ = result;
    accepted_ = true;
    return true;
}

void FlightEditSession::Cancel() {
    result_.clear();
    accepted_ = false;
    // Cancel saves the check flags as OK does; Close does not.
    gCheckAircraftRange = CheckRange;
    gCheckFlightLevels = CheckLevels;
    gCheckFlightTimes = CheckTimes;
}

void FlightEditSession::Close() {
    result_.clear();
    accepted_ = false;
}

void FlightEditSession::Undo() {
    // Undo drops every edit of this opening and recomputes the arrivals as Open does.
    working_ = undo_;
    Fill();
    RecalcArrivalTimes();
}

std::string FlightEditSession::PrintSheet() const {
    // The sheet lists the stored GMT times, not the shown zone, and each leg's departure airport
    // is taken from the previous leg.
    std::string sheet = aircraftItem_ >= 0 ? AircraftItems()[static_cast<size_t>(aircraftItem_)] : std::string();
    sheet += " - " + working_.Registration.str() + "/" + working_.Percent.str() + "/" + working_.Period.str() + "/" +
             working_.FlightRules.str() + "\r\n";
    for (size_t i = 0; i < working_.Legs.size(); ++i) {
        const tLeg& leg = working_.Legs[i];
        const std::string_view from = DepartureOf(working_, i);
        sheet += "\t\t" + std::string(from) + " - " + leg.Destination.str() + " No. " + leg.FlightNumber.str() +
                 " FL" + leg.FlightLevel.str() + " " + IntText(modMath::GetAirportDistance(from, leg.Destination)) +
                 "nm " + leg.DepartureTime.str() + " " + leg.ArrivalTime.str() + "\r\n";
    }
    return sheet + "\r\n";
}

PrintDocument FlightEditSession::PrintDocumentOf() const { return TextPrintDocument(PrintTitle, PrintSheet()); }

bool FlightEditSession::Print() {
    PrintDocument document;
    document.Title = PrintTitle;
    // The callback builds the document when printing needs it. PrintCancelled returns false with
    // no message; any other negative count shows the failure message.
    const int32_t pages = UI().Print(document, Owner, [this](PrintDocument& d) { d = PrintDocumentOf(); });
    if (pages == PrintCancelled) return false;
    if (pages < 0) {
        modMsgBox::MsgBoxEx(PrintFailedText, MsgStyle::vbCritical, modMsgBox::AppTitle, Owner);
        return false;
    }
    return true;
}

// ---- entry -------------------------------------------------------------------------

tEditFlightResult EditFlight(int32_t position, bool fromFound, int32_t legToSelect,
                             const std::function<void(FlightEditSession&)>& run) {
    const size_t k = static_cast<size_t>(position);
    // A position out of range gives an empty result and opens nothing.
    if (position < 0 || k >= (fromFound ? gFoundFlights.size() : gFlights.size())) return {};
    FlightEditSession session;
    UI().SetBusy(true);
    // A found flight is opened from its copy, and a plan flight from its entry in gFlights.
    session.Open(fromFound ? gFoundFlights.CopyOf(k) : gFlights[k], legToSelect);
    UI().SetBusy(false);
    if (run) run(session);
    // run is given the session while the window is open; nothing is written back unless the edit
    // was accepted.
    if (!session.Accepted()) return {};
    // A result entry keeps the edit as a copy of its own until the caller
    // writes it to the plan.
    if (fromFound) {
        // The position is tested again after run before the result is written.
        if (k < gFoundFlights.size()) gFoundFlights.SetOwnCopy(k, session.Working());
    } else if (k < gFlights.size()) {
        // The first edit of a run copies the whole plan for Undo.
        UI().SetBusy(true);
        // The undo state is saved before the plan flight is replaced.
        modUndo::SaveUndoStateBeforeSingleEdit();
        UI().SetBusy(false);
        gFlights[k] = session.Working();
    }
    return {true, session.Result()};
}

}  // namespace modFlightEdit
