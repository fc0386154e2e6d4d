#pragma once
// The airport search: every scenery airport whose code, name, city, country,
// region or state contains a piece of text, listed with its position and
// elevation. Airports missing from the plan's airports file are marked, or left
// out when only plan airports are wanted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tSceneryAirport;
struct tPlanAirport;

namespace AirportSearch {

// One listed airport.
struct tAirportSearchRow {
    std::string Text;       // column "Airport"
    std::string Latitude;   // column "Latitude"
    std::string Longitude;  // column "Longitude"
    std::string Elevation;  // column "Elevation", feet with "ft"
    int32_t Index = 0;      // position in gSceneryAirports
};

enum Column : int32_t { ColAirport = 0, ColLatitude = 1, ColLongitude = 2, ColElevation = 3 };
inline constexpr int32_t ColumnCount = 4;
// The column headers.
const char* ColumnTitle(int32_t column);

// The marker of an airport that the plan's airports file lacks.
inline constexpr const char* NotInPlanMarker = " [not in AIRPORTS.TXT]";

// True when the text occurs, without regard to case, in the airport's code,
// name, city, country, region or state. An empty text matches an airport with
// at least one non-empty field among the six. The text is used as typed.
bool Matches(const tSceneryAirport& airport, std::string_view text);

// One pass over the scenery table in table order. A match that the plan airports
// know (same code, case counting; the first plan entry of a code) shows the plan
// entry's position and altitude; one they do not know carries the marker and the
// scenery position, or is left out when `planAirportsOnly` is set.
std::vector<tAirportSearchRow> Search(const std::vector<tSceneryAirport>& airports,
                                      const std::vector<tPlanAirport>& planAirports, std::string_view text,
                                      bool planAirportsOnly);
// The same over gSceneryAirports (its first gSceneryAirportCount entries) and gPlanAirports.
std::vector<tAirportSearchRow> Search(std::string_view text, bool planAirportsOnly);

// The text of one cell.
const std::string& CellText(const tAirportSearchRow& row, int32_t column);

// Sorts the rows by one column's text, without regard to case (so positions and
// elevations sort as text, not as numbers); rows with equal texts keep their order.
void SortRows(std::vector<tAirportSearchRow>& rows, int32_t column, bool ascending);

// "&Result (<n> airports found)".
std::string ResultCaption(size_t rowCount);

}  // namespace AirportSearch
