#include "core/search/ExportRows.h"

#include <algorithm>

#include "core/model/TimeZones.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modSearch {

namespace {

constexpr const char* kTitles[kExportColumnsWithErrors] = {
    "Airline", "Aircraft", "AC#",         "Registration", "Departure ICAO", "Legs",   "Period",
    "Depart",  "Arrive",   "Flight Type", "Flight Level", "Percent",        "Errors",
};

// A whole number with at least `digits` digits (the sign before them).
std::string Padded(int32_t value, size_t digits) {
    std::string n = IntText(value < 0 ? -int64_t{value} : int64_t{value});
    if (n.size() < digits) n.insert(0, digits - n.size(), '0');
    return value < 0 ? "-" + n : n;
}

template <class Less>
void SortBy(std::vector<tExportRow>& rows, Less less) {
    std::stable_sort(rows.begin(), rows.end(), less);
}

}  // namespace

const char* ExportColumnTitle(int32_t column) {
    return column >= 0 && column < kExportColumnsWithErrors ? kTitles[column] : "";
}

std::string AcNumberText(std::string_view aircraftId) {
    const std::string_view number = aircraftId.size() > 3 ? aircraftId.substr(3) : std::string_view();
    if (const auto n = TryParseInt32(number)) return Padded(*n, 4);
    return std::string(number);
}

std::string PeriodText(std::string_view period) {
    if (EqualsNoCase(period, "WEEK")) return std::string(period);
    // A period too short to hold "Hr" is shown as it is.
    if (period.size() < 2) return std::string(period);
    const std::string_view hours = period.substr(0, period.size() - 2);
    if (const auto n = TryParseInt32(hours)) return Padded(*n, 2) + "Hr";
    return std::string(hours) + "Hr";
}

std::string ZoneTimeText(std::string_view stored, std::string_view zone) {
    // Stored times are GMT: the list's one re-timing routine moves them from there.
    return modFlightSim::RetimeText(stored, "GMT", zone, modFlightSim::DayForm::DayPrefix);
}

tExportRow MakeExportRow(const tFlight& f, const tFSAircraft* installed, std::string_view zone, std::string_view note,
                         int32_t tag) {
    tExportRow row;
    row.Tag = tag;
    auto& c = row.Cells;
    c[ColAirline] = installed ? std::string_view(installed->AtcAirline) : std::string_view("# NOT FOUND #");
    if (installed) c[ColAircraft] = installed->Title;
    c[ColAcNumber] = AcNumberText(f.AircraftId);
    c[ColRegistration] = f.Registration;
    if (!f.Legs.empty()) {
        c[ColDeparture] = f.Legs.back().Destination;
        std::string legs;
        for (size_t j = 0; j + 1 < f.Legs.size(); ++j) {
            if (j > 0) legs += " - ";
            legs.append(f.Legs[j].Destination);
        }
        c[ColLegs] = legs;
        c[ColDepart] = ZoneTimeText(f.Legs.front().DepartureTime, zone);
        c[ColArrive] = ZoneTimeText(f.Legs.back().ArrivalTime, zone);
        c[ColFlightLevel] = f.Legs.back().FlightLevel;
    }
    c[ColPeriod] = PeriodText(f.Period);
    c[ColFlightType] = f.FlightRules;
    c[ColPercent] = f.Percent;
    c[ColErrors] = note;
    return row;
}

tExportRow MakeExportRow(int32_t tag, const AircraftMatchList& match, std::string_view zone) {
    const size_t k = static_cast<size_t>(tag);
    const tFlight& f = gFoundFlights[k];
    const std::string_view note = k < gFoundFlightNotes.size() ? std::string_view(gFoundFlightNotes[k]) : "";
    return MakeExportRow(f, match.Find(f.AircraftId), zone, note, tag);
}

std::vector<tExportRow> MakeExportRows(const AircraftMatchList& match, std::string_view zone) {
    std::vector<tExportRow> rows;
    rows.reserve(gFoundFlights.size());
    for (size_t k = 0; k < gFoundFlights.size(); ++k) rows.push_back(MakeExportRow(static_cast<int32_t>(k), match, zone));
    return rows;
}

void SortExportRows(std::vector<tExportRow>& rows, int32_t column, bool ascending) {
    if (column < 0 || column >= kExportColumnsWithErrors) return;
    const size_t col = static_cast<size_t>(column);
    if (ascending)
        SortBy(rows, [col](const tExportRow& a, const tExportRow& b) { return CompareNoCase(a.Cells[col], b.Cells[col]) < 0; });
    else
        SortBy(rows, [col](const tExportRow& a, const tExportRow& b) { return CompareNoCase(a.Cells[col], b.Cells[col]) > 0; });
}

size_t SortedPosition(const std::vector<tExportRow>& rows, const tExportRow& row, int32_t column, bool ascending) {
    if (column < 0 || column >= kExportColumnsWithErrors) return rows.size();
    const size_t col = static_cast<size_t>(column);
    const auto it = std::upper_bound(rows.begin(), rows.end(), row, [col, ascending](const tExportRow& a, const tExportRow& b) {
        const int c = CompareNoCase(a.Cells[col], b.Cells[col]);
        return ascending ? c < 0 : c > 0;
    });
    return static_cast<size_t>(it - rows.begin());
}

void RetimeExportRows(std::vector<tExportRow>& rows, std::string_view oldZone, std::string_view newZone) {
    for (tExportRow& row : rows) {
        for (size_t col : {size_t{ColDepart}, size_t{ColArrive}}) {
            ShortText& cell = row.Cells[col];
            if (cell.empty()) continue;
            cell = modFlightSim::RetimeText(cell, oldZone, newZone, modFlightSim::DayForm::DayPrefix);
        }
    }
}

std::string PreviewLabel(int32_t rows) { return "Previe&w (" + IntText(rows) + " flights found)"; }
std::string PreviewLabel() { return "Previe&w"; }

}  // namespace modSearch
