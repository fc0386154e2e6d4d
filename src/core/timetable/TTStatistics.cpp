/*
 * Turns the timetable rows, in the order the list holds them, into arrival and departure totals,
 * per-hour counts and peaks of aircraft on the ground. ClassLookup maps each row's flight to a
 * size class. Compute walks the rows and keeps a running ground count, in all and per class.
 * ReportText lays the result out as fixed-width text with the tab's header texts, and
 * ComputeReport joins the two over the global flight and aircraft lists. The print and save
 * commands put a caption line above the report and hand it to the shared print and save helpers.
 */
#include "core/timetable/TTStatistics.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/model/PlanSet.h"
#include "core/model/TimeZones.h"
#include "core/shell/MsgBox.h"
#include "core/shell/ReportFile.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace TTStatistics {

namespace {

// Line end of every report line, also used on its own for the blank separator lines.
constexpr const char* CRLF = "\r\n";
// Class values outside 2..8, including the 0 that ClassOf gives for an unknown aircraft, still
// count toward the totals but toward no class maximum.
constexpr int32_t kFirstClass = 2;
constexpr int32_t kLastClass = 8;

// The label of class c is at c - kFirstClass, so this array must keep exactly kLastClass -
// kFirstClass + 1 entries in class order.
const char* const kClassLabels[] = {"Max. Micro Prop:", "Max. Mid Prop:",   "Max. Large Prop:", "Max. Micro Jet:",
                                    "Max. Small Jet:",  "Max. Large Jet:",  "Max. Huge Jet:"};

// The time of day of a row: its text before the last "(", trimmed.
std::string_view RowTime(std::string_view text) {
    // rfind, not find: only the last parenthesised part is cut, so "10:00:00 (x)" gives
    // "10:00:00"; text with no '(' is trimmed whole.
    const size_t open = text.rfind('(');
    return TrimView(open == std::string_view::npos ? text : text.substr(0, open));
}

// Zero-pads a non-negative value to the width: 7 at width 3 gives "007"; a negative value, or one
// already as wide, comes back unpadded.
std::string Digits(int64_t value, size_t width) {
    std::string text = IntText(value);
    if (text.size() < width && value >= 0) text.insert(0, width - text.size(), '0');
    return text;
}

// A maximum of 0 was never reached, so no time is shown: 0 gives "0", while 3 at "09:30:00" gives
// "3 at 09:30:00".
std::string MaxText(int32_t maximum, const std::string& time) {
    return IntText(maximum) + (maximum != 0 ? " at " + time : std::string());
}

// Whole hours since midnight, with the time in seconds: 9000 gives hour 2. Unparsable text gives
// nothing, so callers can skip the row or the hour lines.
std::optional<int32_t> HourOfText(std::string_view text) {
    const std::optional<modFlightSim::TimeValue> t = modFlightSim::ParseTime(text);
    if (!t) return std::nullopt;
    return static_cast<int32_t>(*t / 3600);
}

}  // namespace

// Copies each installed aircraft's ClassIndex, position for position, so that ClassOf can read
// classes_ at the position InstalledIndexOf returns.
ClassLookup::ClassLookup(const std::vector<tPlanAircraft>& planAircraft, const std::vector<tFSAircraft>& fsAircraft)
    : index_(planAircraft, fsAircraft) {
    classes_.reserve(fsAircraft.size());
    for (const tFSAircraft& a : fsAircraft) classes_.push_back(a.ClassIndex);
}

// A negative position means no installed aircraft for the id; it yields class 0, which Compute
// treats as unclassed.
int32_t ClassLookup::ClassOf(std::string_view aircraftId) const {
    const int32_t at = index_.InstalledIndexOf(aircraftId);
    return at < 0 ? 0 : classes_[static_cast<size_t>(at)];
}

tStatistics Compute(const std::vector<Timetable::tTimetableRow>& rows, const std::vector<tFlight>& flights,
                    const ClassLookup& classes) {
    tStatistics s;
    // Running ground count per class. It has 9 slots so a class value indexes it directly; it is
    // only touched for classes 2..8.
    std::array<int32_t, 9> classCount{};
    int32_t count = 0;
    // Tags of flights seen arriving and not yet departed. A departure whose tag is absent counts
    // as an aircraft parked before the first row.
    std::unordered_set<int32_t> onGround;
    for (const Timetable::tTimetableRow& row : rows) {
        const std::string_view time = RowTime(row.Time);
        const std::optional<int32_t> hour = HourOfText(time);
        // A row whose time does not parse is left out of every count, the hourly ones included.
        if (!hour) continue;
        int32_t c = 0;
        // Tag is the flight's index in flights; a tag out of range leaves the class at 0.
        if (row.Tag >= 0 && static_cast<size_t>(row.Tag) < flights.size())
            c = classes.ClassOf(flights[static_cast<size_t>(row.Tag)].AircraftId.view());
        const bool classed = c >= kFirstClass && c <= kLastClass;
        const size_t ci = static_cast<size_t>(c);
        const size_t h = static_cast<size_t>(*hour);

        if (row.ArrDep == Timetable::ArriveText) {
            // The comparison is strictly greater, so a later tie keeps the earlier time: each peak
            // records the arrival that first reached it.
            if (classed && ++classCount[ci] > s.ClassMax[ci]) {
                s.ClassMax[ci] = classCount[ci];
                s.ClassMaxTime[ci] = std::string(time);
            }
            if (++count > s.MaxAircraft) {
                s.MaxAircraft = count;
                // Keeps the whole row text, while ClassMaxTime keeps only the time part cut by
                // RowTime.
                s.MaxAircraftTime = row.Time;
            }
            onGround.insert(row.Tag);
            ++s.HourArrivals[h];
            ++s.Arrivals;
        } else {
            // erase returns how many entries it removed, so one call both tests for an earlier
            // arrival and takes the aircraft off the ground.
            if (onGround.erase(row.Tag) > 0) {
                --count;
                if (classed) --classCount[ci];
            } else {
                // On the ground before the first row: it was there all along.
                if (count + 1 > s.MaxAircraft) {
                    s.MaxAircraft = count + 1;
                    s.MaxAircraftTime = row.Time;
                }
                if (classed && classCount[ci] + 1 > s.ClassMax[ci]) {
                    s.ClassMax[ci] = classCount[ci] + 1;
                    s.ClassMaxTime[ci] = std::string(time);
                }
            }
            // Every departure counts toward its hour, whichever branch it took.
            ++s.HourDepartures[h];
            ++s.Departures;
        }
    }
    return s;
}

// Labels are padded to 20 characters. Sections are split by blank lines, and hour lines run from
// the start hour to the end hour inclusive.
std::string ReportText(const tStatistics& s, const tStatisticsHeader& header) {
    std::string r;
    auto line = [&r](std::string_view label, std::string_view value) {
        r.append(PadRight(label, 20)).append(value).append(CRLF);
    };
    line("Airport:", UCase(header.Airports));
    // '#' is stripped from the day text, so "#Week#" shows as "Week".
    line("Time:", ReplaceAll(header.Day, "#", "") + " " + header.Start + " - " + header.End + " (" + header.Zone + ")");
    r.append(CRLF);
    line("Arrivals:", IntText(s.Arrivals));
    line("Departures:", IntText(s.Departures));
    r.append(CRLF);
    line("Max. Aircraft:", MaxText(s.MaxAircraft, s.MaxAircraftTime));
    r.append(CRLF);
    // Classes outside 2..8 are never listed, though Compute may still count aircraft of them in
    // the totals.
    for (int32_t c = kFirstClass; c <= kLastClass; ++c)
        line(kClassLabels[c - kFirstClass], MaxText(s.ClassMax[static_cast<size_t>(c)], s.ClassMaxTime[static_cast<size_t>(c)]));
    r.append(CRLF);
    // A window whose ends do not read as times has no hour lines.
    const std::optional<int32_t> first = HourOfText(header.Start);
    const std::optional<int32_t> last = HourOfText(header.End);
    if (first && last) {
        // A window from 06:30 to 08:10 lists hours 06, 07 and 08, each like "06:00:00-06:59:59 ->
        // Arrivals 004 - Departures 012".
        for (int32_t h = *first; h <= *last; ++h) {
            const std::string hh = Digits(h, 2);
            r.append(hh).append(":00:00-").append(hh).append(":59:59 -> Arrivals ");
            r.append(Digits(s.HourArrivals[static_cast<size_t>(h)], 3)).append(" - Departures ");
            r.append(Digits(s.HourDepartures[static_cast<size_t>(h)], 3)).append(CRLF);
        }
    }
    return r;
}

std::string ComputeReport(const std::vector<Timetable::tTimetableRow>& rows, const tStatisticsHeader& header) {
    // The lookup is rebuilt on each call from the current global lists.
    const ClassLookup classes(gPlanAircraft, gFSAircraft);
    return ReportText(Compute(rows, gFlights, classes), header);
}

// ---- the dialog's commands ---------------------------------------------------

std::string DocumentText(std::string_view dateTime, std::string_view report) {
    // Caption with the date and time, a blank line, then the report; print and save both use it,
    // so both carry the same text.
    std::string text = Caption;
    text.append(" - ").append(dateTime).append(CRLF).append(CRLF).append(report);
    return text;
}

bool PrintReport(std::string_view dateTime, std::string_view report, WindowRef owner) {
    const PrintDocument document = TextPrintDocument(Caption, DocumentText(dateTime, report));
    // The print dialog is modal over the dialog; no hourglass over it.
    const int32_t pages = UI().Print(document, owner);
    // A cancel returns without a message; any other negative page count is a failure and is shown
    // as critical.
    if (pages == PrintCancelled) return false;
    if (pages < 0) {
        modMsgBox::MsgBoxEx(PrintFailedMessage, MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return false;
    }
    modMsgBox::MsgBoxEx(PrintedMessage, MsgStyle::vbQuestion, modMsgBox::AppTitle, owner);
    return true;
}

bool SaveReport(std::string_view dateTime, std::string_view report, WindowRef owner) {
    // The document goes over as a callback that builds the same text PrintReport prints.
    return SaveReportFile({owner, SaveTitle, "", Timetable::TextFilter, SaveFileName, SaveFailedMessage, SavedMessage},
                          [&] { return DocumentText(dateTime, report); });
}

}  // namespace TTStatistics
