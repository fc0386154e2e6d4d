/*
 * Filters the scenery airports by a piece of text, ignoring case. It builds display rows that take
 * the position and altitude from the plan airports when they know the code, and sorts those rows
 * by any column's text. The needle is folded once with CaseKey and compared with FoldCase of each
 * field character. Search returns rows whose Index points back into the scenery vector, and
 * CellText, SortRows and ResultCaption then work only on those rows.
 */
#include "core/simulator/AirportSearch.h"

#include <algorithm>
#include <unordered_map>

#include "core/model/PlanSet.h"
#include "core/simulator/AirportReport.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace AirportSearch {

namespace {

// Caseless containment with the needle folded once.
bool ContainsFolded(std::string_view field, std::string_view foldedNeedle) {
    // An empty needle matches any non-empty field, so an empty search lists every airport with
    // text in at least one of its six fields.
    if (foldedNeedle.empty()) return !field.empty();
    // A field shorter than the needle cannot contain it, so the search is skipped.
    if (field.size() < foldedNeedle.size()) return false;
    const auto it = std::search(field.begin(), field.end(), foldedNeedle.begin(), foldedNeedle.end(),
                                [](char a, char b) {
                                    return FoldCase(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
                                });
    return it != field.end();
}

bool MatchesFolded(const tSceneryAirport& airport, std::string_view foldedNeedle) {
    return ContainsFolded(airport.Icao, foldedNeedle) || ContainsFolded(airport.Name, foldedNeedle) ||
           ContainsFolded(airport.City, foldedNeedle) || ContainsFolded(airport.Country, foldedNeedle) ||
           ContainsFolded(airport.Region, foldedNeedle) || ContainsFolded(airport.State, foldedNeedle);
}

}  // namespace

const char* ColumnTitle(int32_t column) {
    switch (column) {
        case ColAirport: return "Airport";
        case ColLatitude: return "Latitude";
        case ColLongitude: return "Longitude";
        case ColElevation: return "Elevation";
        default: return "";
    }
}

bool Matches(const tSceneryAirport& airport, std::string_view text) { return MatchesFolded(airport, CaseKey(text)); }

std::vector<tAirportSearchRow> Search(const std::vector<tSceneryAirport>& airports,
                                      const std::vector<tPlanAirport>& planAirports, std::string_view text,
                                      bool planAirportsOnly) {
    // The plan airports by exact code, first entry of a code: one look-up per
    // match instead of a pass over the plan.
    std::unordered_map<std::string_view, const tPlanAirport*> plan;
    plan.reserve(planAirports.size());
    // emplace leaves an existing key alone, so among plan entries sharing a code the first one
    // wins. The keys are views into planAirports, which outlives this local map.
    for (const tPlanAirport& entry : planAirports) plan.emplace(entry.Icao, &entry);

    const std::string needle = CaseKey(text);
    std::vector<tAirportSearchRow> rows;
    for (size_t i = 0; i < airports.size(); ++i) {
        const tSceneryAirport& airport = airports[i];
        if (!MatchesFolded(airport, needle)) continue;
        const auto found = plan.find(airport.Icao);
        // The look-up is exact, so a plan code that differs only in case counts as not in the
        // plan.
        if (found == plan.end() && planAirportsOnly) continue;
        tAirportSearchRow row;
        row.Text = airport.Name + " (" + airport.Icao + ") - " + airport.City + "/" + airport.Country;
        row.Index = static_cast<int32_t>(i);
        if (found != plan.end()) {
            row.Latitude = found->second->Latitude;
            row.Longitude = found->second->Longitude;
            // The plan altitude is already text in feet, so only the unit is added; the scenery
            // altitude below is in metres and is converted first.
            row.Elevation = found->second->Altitude + "ft";
        } else {
            row.Text += NotInPlanMarker;
            row.Latitude = airport.Latitude;
            row.Longitude = airport.Longitude;
            row.Elevation = IntText(AirportReport::MetresToFeet(airport.Altitude)) + "ft";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<tAirportSearchRow> Search(std::string_view text, bool planAirportsOnly) {
    // A table that is not loaded (count 0) lists nothing.
    if (gSceneryAirportCount <= 0) return {};
    return Search(gSceneryAirports, gPlanAirports, text, planAirportsOnly);
}

const std::string& CellText(const tAirportSearchRow& row, int32_t column) {
    switch (column) {
        case ColLatitude: return row.Latitude;
        case ColLongitude: return row.Longitude;
        case ColElevation: return row.Elevation;
        // Any column number other than the three measure columns shows the airport text.
        default: return row.Text;
    }
}

void SortRows(std::vector<tAirportSearchRow>& rows, int32_t column, bool ascending) {
    // Each cell is folded once, not at every comparison.
    struct Keyed {
        std::string key;
        size_t row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keyed.push_back({CaseKey(CellText(rows[i], column)), i});
    // Descending swaps the operands rather than reversing the result, so stable_sort still keeps
    // equal keys in their first order. Keys compare as text, so "10" sorts before "9".
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed& a, const Keyed& b) {
        return ascending ? a.key < b.key : b.key < a.key;
    });
    std::vector<tAirportSearchRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved into a new vector in key order, because the keys hold row positions that an
    // in-place shuffle would upset.
    for (const Keyed& k : keyed) sorted.push_back(std::move(rows[k.row]));
    rows = std::move(sorted);
}

std::string ResultCaption(size_t rowCount) {
    return "&Result (" + CountText(static_cast<int64_t>(rowCount), "airport", "airports") + " found)";
}

}  // namespace AirportSearch
