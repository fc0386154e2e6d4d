#pragma once
// The rows of the EXPORT list: the texts of one found flight in its columns,
// with times shown in a chosen zone, their order by a column's text, and their
// re-timing when the zone changes. The list's model (ui/search) holds these
// rows; this is the part that needs no window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/model/ShortText.h"

struct tFSAircraft;

namespace modSearch {

class AircraftMatchList;

enum ExportColumn : int32_t {
    ColAirline = 0,
    ColAircraft,
    ColAcNumber,
    ColRegistration,
    ColDeparture,
    ColLegs,
    ColPeriod,
    ColDepart,
    ColArrive,
    ColFlightType,
    ColFlightLevel,
    ColPercent,
    ColErrors,  // shown only after the reports that write notes
};
constexpr int32_t kExportColumns = 12;
constexpr int32_t kExportColumnsWithErrors = 13;

// Header text of a column.
const char* ExportColumnTitle(int32_t column);

// One row: the position of its flight in the search result (the row's tag)
// and its column texts.
struct tExportRow {
    int32_t Tag = -1;
    std::array<ShortText, kExportColumnsWithErrors> Cells;
};

// The texts of a found flight: `installed` is its installed aircraft (null
// when it has none); times are shown in `zone`.
tExportRow MakeExportRow(const tFlight& flight, const tFSAircraft* installed, std::string_view zone,
                         std::string_view note, int32_t tag);

// The row of result entry `tag` (gFoundFlights / gFoundFlightNotes) with the
// installed aircraft from the match list.
tExportRow MakeExportRow(int32_t tag, const AircraftMatchList& match, std::string_view zone);

// Rows of every result entry, in result order.
std::vector<tExportRow> MakeExportRows(const AircraftMatchList& match, std::string_view zone);

// Single column texts.
std::string AcNumberText(std::string_view aircraftId);
std::string PeriodText(std::string_view period);
// A stored GMT time ("HH:MM:SS" or "d/HH:MM:SS") shown in a zone; a text that
// is not a time is shown as it is.
std::string ZoneTimeText(std::string_view stored, std::string_view zone);

// Orders rows by one column's text without regard to case; equal texts keep
// their order. SortedOrder gives the old positions in their new order,
// ApplyOrder puts the rows into such an order.
void SortExportRows(std::vector<tExportRow>& rows, int32_t column, bool ascending);
std::vector<int32_t> SortedOrder(const std::vector<tExportRow>& rows, int32_t column, bool ascending);
void ApplyOrder(std::vector<tExportRow>& rows, const std::vector<int32_t>& order);
// The position at which a row would stand in rows sorted that way (after rows
// with the same text).
size_t SortedPosition(const std::vector<tExportRow>& rows, const tExportRow& row, int32_t column, bool ascending);

// Re-times the Depart and Arrive texts of every row from the zone they show
// into another (through GMT, modFlightSim::RetimeText).
void RetimeExportRows(std::vector<tExportRow>& rows, std::string_view oldZone, std::string_view newZone);

// The preview label: "Previe&w" without a count, else "Previe&w (<n> flights found)".
std::string PreviewLabel(int32_t rows);
std::string PreviewLabel();

}  // namespace modSearch
