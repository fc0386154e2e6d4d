#pragma once
// The rows of the EXPORT list: the texts of one found flight in its columns,
// with times shown in a chosen zone, and the order of rows by a column's text.
// The list's model (ui/search) shows its rows through these; this is the part
// that needs no window.

#include <array>
#include <cstdint>
#include <functional>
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

// The row of result entry `tag` (its flight and note) with the
// installed aircraft from the match list.
tExportRow MakeExportRow(int32_t tag, const AircraftMatchList& match, std::string_view zone);

// The texts of one column for result entries `tags`, in that order.
std::vector<ShortText> ExportColumnTexts(const std::vector<int32_t>& tags, const AircraftMatchList& match,
                                        std::string_view zone, int32_t column);
// The order of result entries `tags` by the text of one column, as
// SortedTextOrder orders those texts (positions in `tags`), without holding a
// text per entry; `given`, when set, may give an entry's text instead (null:
// the entry's own).
std::vector<int32_t> ExportColumnOrder(const std::vector<int32_t>& tags, const AircraftMatchList& match,
                                       std::string_view zone, int32_t column, bool ascending,
                                       const std::function<const ShortText*(int32_t tag)>& given = {});
// The same for the entries 0 to entries - 1, in result order.
std::vector<int32_t> ExportColumnOrder(size_t entries, const AircraftMatchList& match, std::string_view zone,
                                       int32_t column, bool ascending);

// Single column texts.
std::string AcNumberText(std::string_view aircraftId);
std::string PeriodText(std::string_view period);
// A stored GMT time ("HH:MM:SS" or "d/HH:MM:SS") shown in a zone; a text that
// is not a time is shown as it is.
std::string ZoneTimeText(std::string_view stored, std::string_view zone);

// The order of a list of texts by their text without regard to case: the
// positions of the texts in their new order; equal texts keep their order.
std::vector<int32_t> SortedTextOrder(const std::vector<std::string_view>& texts, bool ascending);

// Rows First to Last (both included) of a list.
struct tRowRun {
    int32_t First = 0;
    int32_t Last = -1;
    bool operator==(const tRowRun&) const = default;
};
// The rows that `ranges` cover in a list of `rowCount` rows, as runs of
// neighbouring rows from the top down. The ranges may come in any order,
// overlap or repeat; rows outside the list are left out, so every run holds
// rows of the list (none for an empty list). The ranges are sorted and
// joined, so the work grows with their number, not with the rows they hold: a
// selection of the whole list is one range.
std::vector<tRowRun> RowRuns(std::vector<tRowRun> ranges, int32_t rowCount);
// The tags (result entries) of the rows in `runs` (RowRuns) of a list that
// shows `tags`, in row order; rows of a run that the list has not are left out.
std::vector<int32_t> TagsOfRuns(const std::vector<int32_t>& tags, const std::vector<tRowRun>& runs);
// Drops the rows in `runs` (RowRuns) from a list that shows `tags`; the
// others keep their order, and rows of a run that the list has not drop
// nothing. One pass over the list, however many rows go.
void DropRowRuns(std::vector<int32_t>& tags, const std::vector<tRowRun>& runs);

// The question before the selected flights are deleted, with the number that
// the delete removes: "Are you sure to remove the <n> selected flights from
// the Flightplan?" ("the 1 selected flight").
std::string DeleteFlightsQuestion(int32_t flights);

// The preview label: "Previe&w" without a count, else "Previe&w (<n> flights found)".
std::string PreviewLabel(int32_t rows);
std::string PreviewLabel();

}  // namespace modSearch
