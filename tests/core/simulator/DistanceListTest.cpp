/*
 * Checks DistanceList against a five-airport scenery table held in gSceneryAirports. ListPositions
 * chooses the table positions the airport lists offer, EntryText labels an entry, and DistanceLine
 * and ResultLine form the text for the distance between two positions. Without a loaded plan the
 * lists hold every airport and distances use scenery coordinates. Once LoadPlan fills
 * gPlanAirports, rebuilds its index and sets gPlanLoaded, the lists hold only plan airports the
 * scenery knows, in plan order, and distances use the plan's coordinates.
 */
#include <gtest/gtest.h>

#include "core/model/PlanSet.h"
#include "core/simulator/DistanceList.h"
#include "core/simulator/SceneryAirports.h"

namespace {

using namespace DistanceList;

// City is derived from the name and the country is fixed, so EntryText output is predictable:
// "Charlie" yields "City of Charlie/Land".
tSceneryAirport Airport(std::string icao, std::string name, std::string lat, std::string lon) {
    tSceneryAirport a;
    a.Icao = std::move(icao);
    a.Name = std::move(name);
    a.City = "City of " + a.Name;
    a.Country = "Land";
    a.Latitude = std::move(lat);
    a.Longitude = std::move(lon);
    return a;
}

class DistanceListTables : public ::testing::Test {
protected:
    DistanceListTables() {
        // Positions 0 to 4: KAAA appears twice and kccc is lowercase; one degree apart at the
        // equator comes out as 60nm in the distance lines.
        gSceneryAirports = {
            Airport("KAAA", "Alpha", "N00*00.0000'", "W000*00.0000'"),
            Airport("KBBB", "Bravo", "N01*00.0000'", "W000*00.0000'"),
            Airport("kccc", "Charlie", "N00*00.0000'", "E001*00.0000'"),
            Airport("KAAA", "Alpha Two", "N10*00.0000'", "W010*00.0000'"),
            Airport("KDDD", "Delta", "N00*30.0000'", "W000*00.0000'"),
        };
        // The count is set to the vector size before the index is built; a test lowers it to 0 to
        // stand for an unloaded table.
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
        modAFDBGL::BuildSceneryAirportIndex();
    }
    // Clears the scenery globals and the plan so that no test sees another's tables.
    ~DistanceListTables() override {
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetPlanSet();
    }
    void LoadPlan() {
        // Plan order is KBBB, XXXX, KCCC, KAAA, with coordinates that differ from the scenery's,
        // for example KBBB at 2 degrees north instead of 1.
        gPlanAirports = {
            {"KBBB", "N02*00.00'", "W000*00.00'", "10"},
            {"XXXX", "N05*00.00'", "W000*00.00'", "10"},  // unknown to the scenery
            {"KCCC", "N00*00.00'", "W000*00.00'", "10"},  // the scenery spells it "kccc"
            {"KAAA", "N00*00.00'", "W000*00.00'", "10"},
        };
        // The index is rebuilt from the new vector before the plan is marked as loaded.
        RebuildPlanAirportIndex();
        gPlanLoaded = true;
    }
};

TEST_F(DistanceListTables, WithoutAPlanTheListsHoldEveryAirportInTableOrder) {
    EXPECT_EQ(ListPositions(false, gPlanAirports), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(DistanceListTables, WithAPlanTheListsHoldThePlanAirportsTheSceneryKnowsInPlanOrder) {
    LoadPlan();
    // KCCC is found as kccc (case ignored), KAAA as the first airport of that code.
    EXPECT_EQ(ListPositions(true, gPlanAirports), (std::vector<int32_t>{1, 2, 0}));
    // The label uses the scenery's spelling of the code, not the plan's KCCC.
    EXPECT_EQ(EntryText(gSceneryAirports[2]), "kccc - Charlie (City of Charlie/Land)");
}

TEST_F(DistanceListTables, AnEmptySceneryTableGivesEmptyLists) {
    // Setting only the count to 0 empties both lists, though the vector still holds five airports.
    gSceneryAirportCount = 0;
    EXPECT_TRUE(ListPositions(false, gPlanAirports).empty());
    LoadPlan();
    EXPECT_TRUE(ListPositions(true, gPlanAirports).empty());
}

TEST_F(DistanceListTables, ResultLinesUseTheSceneryWithoutAPlan) {
    // Positions index the scenery table; a position past the end or below zero gives an empty
    // string instead of a line.
    EXPECT_EQ(DistanceLine(0, 1), "KAAA - > KBBB = 60nm\r\n");
    EXPECT_EQ(DistanceLine(2, 0), "kccc - > KAAA = 60nm\r\n");
    EXPECT_EQ(DistanceLine(1, 1), "KBBB - > KBBB = 0nm\r\n");
    EXPECT_EQ(DistanceLine(0, 99), "");
    EXPECT_EQ(DistanceLine(-1, 0), "");
}

TEST_F(DistanceListTables, ResultLinesUseThePlanPositionsWhileAPlanIsLoaded) {
    LoadPlan();
    // kccc is found in the plan as KCCC (the index ignores case); the plan places it at 0,0.
    EXPECT_EQ(DistanceLine(2, 1), "kccc - > KBBB = 120nm\r\n");
    // An airport the plan lacks cannot be placed.
    EXPECT_EQ(DistanceLine(4, 1), "KDDD - > KBBB = -1nm\r\n");
}

// ResultLine only formats, so a distance of -1 appears as "-1nm".
TEST(DistanceListLine, FormsTheResultLine) {
    EXPECT_EQ(ResultLine("EDDF", "LOWW", 336), "EDDF - > LOWW = 336nm\r\n");
    EXPECT_EQ(ResultLine("A", "B", -1), "A - > B = -1nm\r\n");
}

}  // namespace
