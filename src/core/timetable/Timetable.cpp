/*
 * Builds the airport timetable. Each flight that visits a listed airport and passes the rule,
 * percent and period filters yields arrival and departure rows inside a time window, shifted into
 * the chosen zone. BuildTimetable checks the query, then a Builder walks the flights in order. It
 * uses AircraftLookup for the airline and aircraft columns and appends straight into the build's
 * rows. The other functions sort rows by a column, re-time them for a new zone, and render them as
 * fixed-column text for printing and saving. Each row's Tag is its flight's index in the list it
 * was built from, which TTStatistics reads back.
 */
#include "core/timetable/Timetable.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "core/model/PlanSet.h"
#include "core/model/TimeZones.h"
#include "core/model/WeekTime.h"
#include "core/shell/FieldValidation.h"
#include "core/shell/MsgBox.h"
#include "core/shell/ReportFile.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/InstalledAircraftIndex.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace Timetable {

namespace {

// Line end of each saved line.
constexpr const char* CRLF = "\r\n";
// One hour in TimeValue units, which count seconds.
constexpr modFlightSim::TimeValue kHour = 3600;

// The installed aircraft a flight's id stands for (InstalledAircraftIndex).
class AircraftLookup {
public:
    // Keeps a reference to fsAircraft, so that vector must outlive the lookup; in BuildTimetable
    // the lookup lives only for the build.
    AircraftLookup(const std::vector<tPlanAircraft>& planAircraft, const std::vector<tFSAircraft>& fsAircraft)
        : fsAircraft_(fsAircraft), index_(planAircraft, fsAircraft) {}
    const tFSAircraft* Find(std::string_view aircraftId) const {
        const int32_t at = index_.InstalledIndexOf(aircraftId);
        // A pointer into fsAircraft_, or null when the id has no installed aircraft.
        return at < 0 ? nullptr : &fsAircraft_[static_cast<size_t>(at)];
    }

private:
    const std::vector<tFSAircraft>& fsAircraft_;
    InstalledAircraftIndex index_;
};

// What every row of one flight shares.
struct FlightColumns {
    std::string Airline;
    std::string Aircraft;
    std::string Registration;
    std::string AircraftId;
    // The flight's index in the built list, copied onto every row of the flight.
    int32_t Tag = 0;
};

// Inclusive at both ends, in seconds of the day. A Start later than End holds nothing, since the
// test does not wrap past midnight.
struct Window {
    modFlightSim::TimeValue Start = 0;
    modFlightSim::TimeValue End = 0;
    bool Holds(modFlightSim::TimeValue t) const { return Start <= t && t <= End; }
};

// The repetitions of a flight that repeats every n hours: 24 / n rounded half
// to even. Nothing for a weekly flight or a period that is no whole number of
// hours; 0 (no rows) for a zero or negative period or one beyond two days.
struct Period {
    bool Weekly = false;
    int32_t Hours = 0;
    int32_t Repeats = 0;
};

// A period of 8 hours gives 3 repeats. A period of 16 hours gives 1.5, which rounds to the even 2.
// A period of 72 hours gives 0.33, which rounds to 0, so no rows.
Period ReadPeriod(std::string_view text) {
    Period p;
    if (modFlightSim::IsWeekly(text)) {
        p.Weekly = true;
        return p;
    }
    const std::optional<int32_t> hours = modFlightSim::ReadPeriodHours(text);
    // A missing or non-positive hour count leaves Repeats at 0, and AddFlight rejects that.
    if (!hours || *hours <= 0) return p;
    p.Hours = *hours;
    p.Repeats = RoundHalfEven(24.0 / *hours);
    return p;
}

// Holds references to the query, the lookup and the output vector. Rows come out grouped by flight
// and then by leg, not by time.
class Builder {
public:
    Builder(const tTimetableQuery& q, const Window& window, int32_t percent, const AircraftLookup& aircraft,
            std::vector<tTimetableRow>& rows)
        : q_(q), window_(window), percent_(percent), aircraft_(aircraft), rows_(rows), list_(AirportList(q.Airports)) {}

    // The cheap filters come first. Then each leg that ends at a listed airport adds an arrival
    // for that leg and a departure for the next leg, wrapping from the last leg to the first.
    void AddFlight(const tFlight& flight, int32_t tag) {
        if (flight.Removed || flight.Legs.empty()) return;
        if (!RulesTicked(flight.FlightRules)) return;
        // Most flights visit none of the listed airports: look at that first.
        if (std::none_of(flight.Legs.begin(), flight.Legs.end(),
                         [this](const tLeg& leg) { return Listed(leg.Destination.view()); }))
            return;
        const std::string_view percent = flight.Percent.view();
        // The last character of the percent text is cut before parsing. The flight is kept only
        // when the query's percent is at least the flight's value.
        if (percent.empty()) return;
        const std::optional<int32_t> flightPercent = TryParseInt32(percent.substr(0, percent.size() - 1));
        if (!flightPercent || percent_ < *flightPercent) return;
        const Period period = ReadPeriod(flight.Period.view());
        // A weekly flight passes here with Repeats 0. A repeating one needs at least one
        // repetition.
        if (!period.Weekly && period.Repeats <= 0) return;

        // The columns are looked up once per flight, and only when some leg qualifies.
        bool columnsMade = false;
        FlightColumns columns;
        const size_t legCount = flight.Legs.size();
        for (size_t i = 0; i < legCount; ++i) {
            const tLeg& leg = flight.Legs[i];
            if (!Listed(leg.Destination.view())) continue;
            if (!columnsMade) {
                columns = Columns(flight, tag);
                columnsMade = true;
            }
            // The legs form a loop. With 3 legs, leg 0 arrives from leg 2's destination and
            // departs on leg 1, and leg 2 departs on leg 0.
            const size_t j = i + 1 == legCount ? 0 : i + 1;
            const size_t before = i == 0 ? legCount - 1 : i - 1;
            const tLeg& next = flight.Legs[j];
            const Side arrive{ArriveText, flight.Legs[before].Destination.view(), leg.FlightNumber.view(),
                              static_cast<int32_t>(i)};
            const Side depart{DepartText, next.Destination.view(), next.FlightNumber.view(), static_cast<int32_t>(j)};
            // Weekly flights carry their day and go through the day filter. Repeating flights are
            // placed within a day and ignore q_.Day.
            if (period.Weekly) {
                if (q_.Arrival) AddWeekly(leg.ArrivalTime.view(), arrive, columns);
                if (q_.Departure) AddWeekly(next.DepartureTime.view(), depart, columns);
            } else {
                AddRepeating(leg.ArrivalTime.view(), next.DepartureTime.view(), period, arrive, depart, columns);
            }
        }
    }

private:
    // The columns that differ between the two kinds of row.
    struct Side {
        const char* Kind;
        std::string_view FromTo;
        std::string_view FlightNumber;
        int32_t Leg;
    };

    // list_ comes from AirportList as ",A,B,", so each code is framed by commas. In ",AAA,BBB,"
    // the destination "AA" is found at 1 but followed by 'A', so the search goes on and finds no
    // match.
    bool Listed(std::string_view destination) const {
        // ",CODE," within ",A,B,": the code is one of the listed ones, exactly.
        const std::string_view list(list_);
        for (size_t at = list.find(destination); at != std::string_view::npos; at = list.find(destination, at + 1)) {
            if (at > 0 && list[at - 1] == ',' && at + destination.size() < list.size() &&
                list[at + destination.size()] == ',')
                return true;
        }
        return false;
    }

    // Exact, case-sensitive match; any other rule text is never ticked.
    bool RulesTicked(std::string_view rules) const {
        return (rules == "IFR" && q_.IFR) || (rules == "VFR" && q_.VFR);
    }

    // A flight whose aircraft is not installed gets NotFoundText and an empty airline.
    FlightColumns Columns(const tFlight& flight, int32_t tag) const {
        FlightColumns c;
        if (const tFSAircraft* a = aircraft_.Find(flight.AircraftId.view())) {
            c.Airline = a->AtcAirline;
            c.Aircraft = a->UiManufacturer + "/" + a->UiType;
        } else {
            c.Aircraft = NotFoundText;
        }
        c.Registration = flight.Registration.str();
        c.AircraftId = flight.AircraftId.str();
        c.Tag = tag;
        return c;
    }

    // The views in side point into the flight. They are copied here into the row's own strings, so
    // the row does not depend on the flight afterwards.
    void Append(std::string time, const Side& side, const FlightColumns& c) {
        tTimetableRow& row = rows_.emplace_back();
        row.Time = std::move(time);
        row.ArrDep = side.Kind;
        row.FromTo = side.FromTo;
        row.Airline = c.Airline;
        row.FlightNumber = side.FlightNumber;
        row.Aircraft = c.Aircraft;
        row.Registration = c.Registration;
        row.AircraftId = c.AircraftId;
        row.Tag = c.Tag;
        row.Leg = side.Leg;
    }

    // A time of a flight repeating every n hours, in the zone; nothing when the
    // time does not read.
    std::optional<modFlightSim::TimeValue> InZone(std::string_view gmt) const {
        const std::optional<modFlightSim::TimeValue> t = modFlightSim::ParseTime(gmt);
        if (!t) return std::nullopt;
        // The second parse turns the shifted text back into seconds of the day, which Window can
        // test.
        return modFlightSim::ParseTime(modFlightSim::ShiftTime(*t, q_.Zone, false));
    }

    void AddRepeating(std::string_view arrival, std::string_view departure, const Period& period, const Side& arrive,
                      const Side& depart, const FlightColumns& c) {
        // A side the query does not ask for stays empty and is never appended.
        const std::optional<modFlightSim::TimeValue> firstArrival = q_.Arrival ? InZone(arrival) : std::nullopt;
        const std::optional<modFlightSim::TimeValue> firstDeparture = q_.Departure ? InZone(departure) : std::nullopt;
        const bool arrivals = firstArrival.has_value();
        const bool departures = firstDeparture.has_value();
        modFlightSim::TimeValue a = firstArrival.value_or(0);
        modFlightSim::TimeValue d = firstDeparture.value_or(0);
        // Each repetition adds the period and wraps at midnight. An arrival at 22:00 every 8 hours
        // gives 22:00, 06:00 and 14:00, each kept only inside the window.
        const modFlightSim::TimeValue step = period.Hours * kHour;
        for (int32_t k = 0; k < period.Repeats; ++k) {
            if (arrivals && window_.Holds(a)) Append(modFlightSim::FormatTime(a), arrive, c);
            if (departures && window_.Holds(d)) Append(modFlightSim::FormatTime(d), depart, c);
            a = (a + step) % modFlightSim::kSecondsPerDay;
            d = (d + step) % modFlightSim::kSecondsPerDay;
        }
    }

    void AddWeekly(std::string_view gmt, const Side& side, const FlightColumns& c) {
        const std::optional<modFlightSim::tWeekTime> w = modFlightSim::ReadWeekTime(gmt);
        if (!w) return;
        // One shift gives both the day the filter tests and the label shown:
        // the prefix and the day name roll over midnight by the same rule.
        std::string prefix(modFlightSim::DayPrefixes[static_cast<size_t>(w->Day)]);
        const std::string shifted = modFlightSim::ShiftTimeDayPrefix(w->Time, q_.Zone, prefix, false);
        // The first character of the shifted prefix is the day digit. It is compared with q_.Day,
        // where -1 means any day, and then indexes DayNames.
        const int32_t day = prefix[0] - '0';
        if (q_.Day != -1 && q_.Day != day) return;
        const std::optional<modFlightSim::TimeValue> t = modFlightSim::ParseTime(shifted);
        // The window tests only the time of day, whatever the day.
        if (!t || !window_.Holds(*t)) return;
        // The time shown is the shifted text followed by the day's name.
        Append(shifted + std::string(modFlightSim::DayNames[static_cast<size_t>(day)]), side, c);
    }

    const tTimetableQuery& q_;
    Window window_;
    int32_t percent_;
    const AircraftLookup& aircraft_;
    std::vector<tTimetableRow>& rows_;
    // The comma-framed airport list, built once in the constructor so Listed never rebuilds it.
    std::string list_;
};

// A build with no rows, the field to refuse and its message.
tTimetableBuild Refuse(Field field, std::string message) {
    tTimetableBuild b;
    b.Refused = field;
    b.Message = std::move(message);
    return b;
}

// Compares the chosen column without regard to case. Under stable_sort, rows with equal cells keep
// their previous order.
bool LessCell(const tTimetableRow& a, const tTimetableRow& b, int32_t column) {
    return CompareNoCase(CellText(a, column), CellText(b, column)) < 0;
}

}  // namespace

// A column out of range gives an empty title instead of reading past the array.
const char* ColumnTitle(int32_t column) {
    static const char* const titles[ColumnCount] = {"Time",          "Arr./Dep.", "From/To",      "Airline",
                                                    "Flight Number", "Aircraft",  "Registration", "AC#"};
    return column >= 0 && column < ColumnCount ? titles[column] : "";
}

// Any column not listed, including the time column and values out of range, returns the time.
const std::string& CellText(const tTimetableRow& row, int32_t column) {
    switch (column) {
        case ColArrDep: return row.ArrDep;
        case ColFromTo: return row.FromTo;
        case ColAirline: return row.Airline;
        case ColFlightNumber: return row.FlightNumber;
        case ColAircraft: return row.Aircraft;
        case ColRegistration: return row.Registration;
        case ColAircraftId: return row.AircraftId;
        default: return row.Time;
    }
}

// Typed " abc, def" becomes ",ABC,DEF,"; empty input becomes ",", because the added comma already
// ends the list.
std::string AirportList(std::string_view typed) {
    std::string list = Trim(UCase(ReplaceAll(typed, " ", "")));
    if (list.empty() || list.front() != ',') list.insert(list.begin(), ',');
    if (list.back() != ',') list.push_back(',');
    return list;
}

// Each end must pass both IsTimeOfDay and ParseTime, so BuildTimetable can dereference the parsed
// times. The first field that fails is the one refused.
tTimetableBuild CheckQuery(const tTimetableQuery& query) {
    if (!FieldValidation::IsTimeOfDay(query.Start) || !modFlightSim::ParseTime(query.Start))
        return Refuse(Field::Start, FieldValidation::InvalidTime);
    if (!FieldValidation::IsTimeOfDay(query.End) || !modFlightSim::ParseTime(query.End))
        return Refuse(Field::End, FieldValidation::InvalidTime);
    const FieldValidation::FieldCheck percent = FieldValidation::CheckPercent(query.Percent);
    if (!percent.Ok) return Refuse(Field::Percent, percent.Message);
    return {};
}

tTimetableBuild BuildTimetable(const tTimetableQuery& query, const std::vector<tFlight>& flights,
                               const std::vector<tPlanAircraft>& planAircraft,
                               const std::vector<tFSAircraft>& fsAircraft) {
    // The fields are checked when the focus leaves them, but Enter on the
    // default button builds without leaving the field: check them again here.
    tTimetableBuild refused = CheckQuery(query);
    if (refused.Refused != Field::None) return refused;
    const modFlightSim::TimeValue start = *modFlightSim::ParseTime(query.Start);
    const modFlightSim::TimeValue end = *modFlightSim::ParseTime(query.End);
    // The percent was checked above, so Value holds the parsed percent.
    const int32_t percent = FieldValidation::CheckPercent(query.Percent).Value;

    tTimetableBuild build;
    const AircraftLookup aircraft(planAircraft, fsAircraft);
    Builder builder(query, Window{start, end}, percent, aircraft, build.Rows);
    // The index k becomes the Tag of every row this flight yields.
    for (size_t k = 0; k < flights.size(); ++k) builder.AddFlight(flights[k], static_cast<int32_t>(k));
    return build;
}

tTimetableBuild BuildTimetable(const tTimetableQuery& query) {
    return BuildTimetable(query, gFlights, gPlanAircraft, gFSAircraft);
}

std::string PreviewCaption(size_t rowCount) {
    // The "&" marks the caption's access key.
    return "Previe&w (" + CountText(static_cast<int64_t>(rowCount), "flight", "flights") + " found)";
}

// Sorts indices rather than rows. Descending swaps the arguments instead of negating the result,
// which keeps the sort stable: equal cells stay in input order both ways.
std::vector<size_t> SortOrder(const std::vector<tTimetableRow>& rows, int32_t column, bool ascending) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return LessCell(rows[a], rows[b], column); });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return LessCell(rows[b], rows[a], column); });
    return order;
}

void SortRows(std::vector<tTimetableRow>& rows, int32_t column, bool ascending) {
    const std::vector<size_t> order = SortOrder(rows, column, ascending);
    std::vector<tTimetableRow> sorted;
    sorted.reserve(rows.size());
    // Moves each row once into its new place; rows then holds the sorted rows.
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// Re-times every row's text from the old zone to the new one, in the DayName day form.
void RetimeRows(std::vector<tTimetableRow>& rows, std::string_view oldZone, std::string_view newZone) {
    for (tTimetableRow& row : rows)
        row.Time = modFlightSim::RetimeText(row.Time, oldZone, newZone, modFlightSim::DayForm::DayName);
}

// ---- the printed and saved timetable ----------------------------------------

namespace {

// Appends a field at its column: blanks up to the column when the line is
// shorter, nothing when it already reaches it.
void AtColumn(std::string& line, size_t column, std::string_view field) {
    // A line "10:00:00" of 8 characters gets 13 blanks before column 21. A line already 25 long
    // gets the field right after it, with no separator.
    if (line.size() < column) line.append(column - line.size(), ' ');
    line.append(field);
}

std::string FixedColumns(std::string_view time, std::string_view arrDep, std::string_view fromTo,
                         std::string_view airline, std::string_view number, std::string_view last) {
    // Columns start at 0, 21, 29, 35, 54 and 60; an overlong field pushes the fields after it to
    // the right.
    std::string line(time);
    AtColumn(line, 21, arrDep);
    AtColumn(line, 29, fromTo);
    AtColumn(line, 35, airline);
    AtColumn(line, 54, number);
    AtColumn(line, 60, last);
    return line;
}

}  // namespace

std::string TitleLine(std::string_view airports, std::string_view dateTime, std::string_view zone) {
    std::string line = "Airport timetable for ";
    line.append(UCase(airports)).append(" - ").append(dateTime).append(" (").append(zone).append(")");
    return line;
}

std::string HeaderLine() { return FixedColumns("Time", "Ar./Dp.", "F/T", "Airline", "No.", "AC# Aircraft (Registration)"); }

std::string RowLine(const tTimetableRow& row) {
    // The last column joins the id, the aircraft and the registration in parentheses.
    return FixedColumns(row.Time, row.ArrDep, row.FromTo, row.Airline, row.FlightNumber,
                        row.AircraftId + " " + row.Aircraft + " (" + row.Registration + ")");
}

std::string TimetableText(const std::vector<tTimetableRow>& rows, std::string_view airports,
                          std::string_view dateTime, std::string_view zone) {
    // Title, blank line, header, blank line, then one line per row, each ending in CR LF: the same
    // lines PrintTimetable prints.
    std::string text = TitleLine(airports, dateTime, zone);
    text.append(CRLF).append(CRLF).append(HeaderLine()).append(CRLF).append(CRLF);
    for (const tTimetableRow& row : rows) text.append(RowLine(row)).append(CRLF);
    return text;
}

std::string PrintedMessage(size_t rowCount) {
    return "Successfully printed " + CountText(static_cast<int64_t>(rowCount), "flight", "flights") + ".";
}

std::string SavedMessage(size_t rowCount) {
    return "Successfully saved " + CountText(static_cast<int64_t>(rowCount), "flight", "flights") + ".";
}

namespace {

// A fixed-pitch font, so the blank-padded columns line up on paper.
PrintLine CourierLine(std::string text) {
    PrintLine line;
    line.Text = std::move(text);
    line.FontName = "Courier New";
    line.FontSize = 10.0;
    return line;
}

}  // namespace

bool PrintTimetable(const std::vector<tTimetableRow>& rows, std::string_view airports, std::string_view dateTime,
                    std::string_view zone, WindowRef owner) {
    PrintDocument document;
    document.Title = PrintTitle;
    // The print dialog first: the progress window and the lines come only once
    // it was confirmed (the print keeps the window disabled meanwhile).
    const int32_t pages = UI().Print(document, owner, [&](PrintDocument& d) {
        // Four fixed lines come before the rows, hence the extra 4 in the reserve.
        d.Lines.reserve(rows.size() + 4);
        d.Lines.push_back(CourierLine(TitleLine(airports, dateTime, zone)));
        d.Lines.push_back(CourierLine(""));
        d.Lines.push_back(CourierLine(HeaderLine()));
        d.Lines.push_back(CourierLine(""));
        UI().DoEvents();
        // Clamped to INT32_MAX for the progress call. The step is 1% of the rows and at least 1:
        // for 250 rows, the progress updates every second row.
        const int32_t total = static_cast<int32_t>(std::min<size_t>(rows.size(), INT32_MAX));
        const int32_t step = std::max<int32_t>(1, total / 100);
        UI().ProgressStep("Printing ...", total, 1);
        UI().DoEvents();
        int32_t counter = 1;
        for (const tTimetableRow& row : rows) {
            if (counter % step == 0) {
                UI().ProgressStep("Printing ...", total, counter);
                UI().DoEvents();
            }
            ++counter;
            d.Lines.push_back(CourierLine(RowLine(row)));
        }
    });
    // A cancel returns without a message; any other negative page count is shown as a failure.
    if (pages == PrintCancelled) return false;
    if (pages < 0) {
        modMsgBox::MsgBoxEx(PrintFailedMessage, MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return false;
    }
    modMsgBox::MsgBoxEx(PrintedMessage(rows.size()), MsgStyle::vbQuestion, modMsgBox::AppTitle, owner);
    return true;
}

bool SaveTimetable(const std::vector<tTimetableRow>& rows, std::string_view airports, std::string_view dateTime,
                   std::string_view zone, WindowRef owner) {
    // The saved text is built by TimetableText, the same layout as the printed lines.
    return SaveReportFile({owner, SaveTitle, "", TextFilter, SaveFileName, SaveFailedMessage, SavedMessage(rows.size())},
                          [&] { return TimetableText(rows, airports, dateTime, zone); });
}

}  // namespace Timetable
