/*
 * Checks the airport search, which filters a scenery airport table by text found in any of six
 * text fields, case ignored, and builds display rows that carry each airport's table index. A flag
 * keeps only airports whose code appears exactly in the flight plan. Rows of airports the plan
 * knows take position and elevation from the first plan entry with that code. Other rows keep the
 * scenery position, convert the scenery altitude to feet and append NotInPlanMarker. Separate
 * tests cover the overload that reads the global tables, and Matches, SortRows and ResultCaption.
 */
#include <gtest/gtest.h>

#include "core/model/PlanSet.h"
#include "core/simulator/AirportSearch.h"
#include "core/simulator/SceneryAirports.h"

namespace {

using namespace AirportSearch;

// Gives every scenery airport the same latitude and longitude, so a row showing these strings is
// known to come from the scenery and not the plan; altitude defaults to 0, which such rows show as
// "0ft".
tSceneryAirport Airport(std::string icao, std::string name, std::string city, std::string country,
                        std::string region, std::string state, int32_t altitude = 0) {
    tSceneryAirport a;
    a.Icao = std::move(icao);
    a.Name = std::move(name);
    a.City = std::move(city);
    a.Country = std::move(country);
    a.Region = std::move(region);
    a.State = std::move(state);
    a.Latitude = "N10*00.0000'";
    a.Longitude = "W020*00.0000'";
    a.Altitude = altitude;
    return a;
}

// Aggregate-initializes in field order code, latitude, longitude, altitude; the altitude stays
// text, and rows show it with "ft" appended, as "433" becomes "433ft".
tPlanAirport PlanAirport(std::string icao, std::string lat, std::string lon, std::string alt) {
    return tPlanAirport{std::move(icao), std::move(lat), std::move(lon), std::move(alt)};
}

class AirportSearchTable : public ::testing::Test {
protected:
    // Table indexes 0 to 8 follow this list order; index 4 has no text at all, so even the empty
    // search skips it, and indexes 0 and 6 share the code KSEA.
    AirportSearchTable() {
        airports = {
            Airport("KSEA", "Seattle-Tacoma Intl", "Seattle", "United States", "North America", "Washington", 132),
            Airport("KBFI", "Boeing Fld King Co Intl", "Seattle", "United States", "North America", "Washington"),
            Airport("EDDF", "Frankfurt Main", "Frankfurt", "Germany", "Europe", ""),
            Airport("LOWW", "Schwechat", "Vienna", "Austria", "Europe", ""),
            Airport("", "", "", "", "", ""),  // an airport without any text
            Airport("SEAT", "Nowhere", "Town", "Country", "Region", ""),
            Airport("KSEA", "Seattle Duplicate", "Seattle", "United States", "North America", "Washington"),
            Airport("ZZZZ", "Quiet", "Place", "Land", "Area", "Seat Province"),
            Airport("HIGH", "High Field", "Peak", "Land", "Area", "", 12000),
        };
        plan = {
            PlanAirport("KSEA", "N47*26.99'", "W122*18.50'", "433"),
            PlanAirport("eddf", "N50*02.00'", "E008*34.00'", "364"),  // differs in case: not the same code
            PlanAirport("KSEA", "N00*00.00'", "W000*00.00'", "1"),    // a second entry of a code is never used
        };
    }
    std::vector<tSceneryAirport> airports;
    std::vector<tPlanAirport> plan;
};

// Reduces rows to their Index fields, which point back into the scenery table, so results compare
// as index lists in result order.
std::vector<int32_t> Indexes(const std::vector<tAirportSearchRow>& rows) {
    std::vector<int32_t> out;
    for (const auto& r : rows) out.push_back(r.Index);
    return out;
}

// Every expected list is in table order, so results keep the order of the scenery table rather
// than ranking matches.
TEST_F(AirportSearchTable, FindsTextInAnyOfTheSixFieldsWithoutRegardToCase) {
    const struct {
        const char* text;
        bool planOnly;
        std::vector<int32_t> expected;
    } cases[] = {
        {"ksea", false, {0, 6}},
        {"seat", false, {0, 1, 5, 6, 7}},  // code, name, city and state
        {"EUROPE", false, {2, 3}},          // region
        {"austria", false, {3}},            // country
        {"washington", false, {0, 1, 6}},   // state
        {"vienna", false, {3}},             // city
        {"", false, {0, 1, 2, 3, 5, 6, 7, 8}},  // every airport with some text
        {" ksea", false, {}},               // the text is not trimmed
        {"nothing like it", false, {}},
        {"seat", true, {0, 6}},             // only the airports the plan knows by exact code
        {"eddf", true, {}},                 // "eddf" in the plan is not "EDDF"
        {"", true, {0, 6}},
    };
    for (const auto& c : cases) {
        // All cases share one assertion, so the trace names the text and flag of a failing case.
        SCOPED_TRACE(std::string("'") + c.text + "' planOnly=" + (c.planOnly ? "1" : "0"));
        EXPECT_EQ(Indexes(Search(airports, plan, c.text, c.planOnly)), c.expected);
    }
}

TEST_F(AirportSearchTable, RowsOfPlanAirportsShowThePlanEntryAndOthersTheMarker) {
    // Row text joins name, code in parentheses, city and country as "Name (CODE) - City/Country".
    const std::vector<tAirportSearchRow> rows = Search(airports, plan, "ksea", false);
    ASSERT_EQ(rows.size(), 2u);
    // Both scenery airports of the code show the first plan entry of it.
    EXPECT_EQ(rows[0].Text, "Seattle-Tacoma Intl (KSEA) - Seattle/United States");
    EXPECT_EQ(rows[0].Latitude, "N47*26.99'");
    EXPECT_EQ(rows[0].Longitude, "W122*18.50'");
    EXPECT_EQ(rows[0].Elevation, "433ft");
    EXPECT_EQ(rows[1].Text, "Seattle Duplicate (KSEA) - Seattle/United States");
    EXPECT_EQ(rows[1].Elevation, "433ft");

    // EDDF is in the plan only as "eddf", so its row falls back to the scenery position and the 0
    // altitude and carries the marker.
    const std::vector<tAirportSearchRow> eddf = Search(airports, plan, "frankfurt", false);
    ASSERT_EQ(eddf.size(), 1u);
    EXPECT_EQ(eddf[0].Text, "Frankfurt Main (EDDF) - Frankfurt/Germany [not in AIRPORTS.TXT]");
    EXPECT_EQ(eddf[0].Latitude, "N10*00.0000'");
    EXPECT_EQ(eddf[0].Longitude, "W020*00.0000'");
    EXPECT_EQ(eddf[0].Elevation, "0ft");
}

TEST_F(AirportSearchTable, SceneryElevationsAboveTheSixteenBitRangeStayRight) {
    // 12000 m is 39372 ft, beyond what a 16-bit value could hold.
    const std::vector<tAirportSearchRow> rows = Search(airports, plan, "high field", false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Elevation, "39372ft");
    airports[8].Altitude = 9988;  // 32770.628 ft
    // 32770.628 ft gives 32771, so the conversion rounds to the nearest foot, and the result is
    // above 32767, the largest signed 16-bit value.
    EXPECT_EQ(Search(airports, plan, "high field", false)[0].Elevation, "32771ft");
}

// With an empty plan no code can match, so all five "seat" hits carry NotInPlanMarker and the
// plan-only filter leaves nothing.
TEST_F(AirportSearchTable, WithoutAPlanEveryRowIsMarkedAndPlanOnlyListsNothing) {
    const std::vector<tPlanAirport> none;
    const auto rows = Search(airports, none, "seat", false);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) EXPECT_NE(r.Text.find(NotInPlanMarker), std::string::npos) << r.Text;
    EXPECT_TRUE(Search(airports, none, "seat", true).empty());
}

// A count of 0 yields no rows though gSceneryAirports holds nine entries, so the count and not the
// vector size decides whether a table is loaded; all three globals are cleared at the end because
// other tests share them.
TEST_F(AirportSearchTable, GlobalSearchListsNothingBeforeTheTableIsLoaded) {
    gSceneryAirports = airports;
    gSceneryAirportCount = 0;
    EXPECT_TRUE(Search("seat", false).empty());
    gSceneryAirportCount = static_cast<int32_t>(airports.size());
    gPlanAirports = plan;
    EXPECT_EQ(Indexes(Search("seat", true)), (std::vector<int32_t>{0, 6}));
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    gPlanAirports.clear();
}

// Case folding covers accented Windows-1252 letters as well as ASCII, but accents are not
// stripped, so "zurich" does not match.
TEST(AirportSearchMatch, FoldsWindows1252LettersLikeAscii) {
    // Texts hold the files' Windows-1252 bytes: "Z\xDCRICH" is ZÜRICH, "z\xFCrich" is zürich.
    const tSceneryAirport a = Airport("LSZH", "Kloten", "Z\xDCRICH", "Switzerland", "Europe", "");
    EXPECT_TRUE(Matches(a, "z\xFCrich"));
    EXPECT_TRUE(Matches(a, "lszh"));
    EXPECT_FALSE(Matches(a, "zurich"));
}

// The sort is stable and ignores case: the two rows reading "a airport" in different case keep
// their order, 1 then 3.
TEST(AirportSearchSort, SortsByColumnTextWithoutRegardToCaseAndKeepsTiesInOrder) {
    std::vector<tAirportSearchRow> rows = {
        {"b airport", "N1", "W1", "900ft", 0},
        {"A airport", "N2", "W2", "1000ft", 1},
        {"c airport", "N3", "W3", "95ft", 2},
        {"a AIRPORT", "N4", "W4", "1000ft", 3},
    };
    SortRows(rows, ColAirport, true);
    EXPECT_EQ(Indexes(rows), (std::vector<int32_t>{1, 3, 0, 2}));
    // Elevations sort as text: "95ft" after "900ft", descending puts it first.
    SortRows(rows, ColElevation, false);
    EXPECT_EQ(Indexes(rows), (std::vector<int32_t>{2, 0, 1, 3}));
    // Ascending puts "1000ft" first because '1' sorts before '9'; the tied rows 1 and 3 keep their
    // order in both directions.
    SortRows(rows, ColElevation, true);
    EXPECT_EQ(Indexes(rows), (std::vector<int32_t>{1, 3, 0, 2}));
}

// The count goes into fixed text with no thousands separator, and "airports" stays plural even for
// zero.
TEST(AirportSearchSort, ResultCaptionCountsTheRows) {
    EXPECT_EQ(ResultCaption(0), "&Result (0 airports found)");
    EXPECT_EQ(ResultCaption(25000), "&Result (25000 airports found)");
}

}  // namespace
