// Distance and course between airports by code, through the plan airports and
// the scenery airports, with tables built here.
#include <gtest/gtest.h>

#include "ScopedState.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/SceneryAirports.h"

using namespace modMath;

namespace {

tPlanAirport PlanAirport(const char* icao, const char* lat, const char* lon) { return {icao, lat, lon, "0"}; }

// Only the code and the coordinates are set; every other field keeps its default.
tSceneryAirport SceneryAirport(const char* icao, const char* lat, const char* lon) {
    tSceneryAirport a;
    a.Icao = icao;
    a.Latitude = lat;
    a.Longitude = lon;
    return a;
}

class AirportGeo : public ::testing::Test {
protected:
    // Clearing the scenery table and rebuilding its index keeps earlier tests' scenery out, and
    // gPlanLoaded makes distances come from the plan airports.
    void SetUp() override {
        ResetPlanSet();
        ResetAppState();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        modAFDBGL::BuildSceneryAirportIndex();
        // Coordinates are read as hemisphere, degrees, "*" and minutes with decimals. BAD1 lacks
        // the "*" and BAD2 the decimal minutes, so neither can be read.
        gPlanAirports = {
            PlanAirport("ORIG", "N00*00.0000'", "W000*00.0000'"),
            PlanAirport("NRTH", "N01*00.5000'", "W000*00.0000'"),
            PlanAirport("EAST", "N00*00.0000'", "E001*00.9999'"),
            PlanAirport("WEST", "N00*00.0000'", "W001*00.0000'"),
            PlanAirport("BAD1", "N00 00.0000'", "W000*00.0000'"),
            PlanAirport("BAD2", "N00*00.0000'", "W000*00'"),
            PlanAirport("orig", "N10*00.0000'", "W010*00.0000'"),  // same code again: the first keeps the key
        };
        // The index has to be rebuilt whenever gPlanAirports is replaced, as later tests do after
        // refilling it.
        RebuildPlanAirportIndex();
        gPlanLoaded = true;
    }
    void TearDown() override {
        ResetPlanSet();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        modAFDBGL::BuildSceneryAirportIndex();
    }
    // A nonzero count marks the scenery table as present; the cache tests leave it at 0 so that
    // the first look-up loads the table.
    void UseScenery(std::vector<tSceneryAirport> airports) {
        gPlanLoaded = false;
        gSceneryAirports = std::move(airports);
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
        modAFDBGL::BuildSceneryAirportIndex();
    }
};

struct CodeCase {
    const char* From;
    const char* To;
    int32_t Distance;
    int32_t Course;
};

TEST_F(AirportGeo, PlanAirportsGiveDistanceAndCourse) {
    // Distances are cut down to whole nautical miles. NRTH, at 1 degree 0.5 minutes, is 60.5 nm
    // and EAST, at 1 degree 0.9999 minutes, is 60.9999 nm; both give 60, and EAST to WEST gives
    // 120.
    const CodeCase cases[] = {
        {"ORIG", "NRTH", 60, 0},   {"NRTH", "ORIG", 60, 180}, {"ORIG", "EAST", 60, 90},
        {"ORIG", "WEST", 60, 270}, {"EAST", "WEST", 120, 270},
        {"ORIG", "ORIG", 0, 0},    // equal codes: no look-up at all
        {"ORIG", "orig", 0, 0},    // differ in case: both find the first ORIG
        {"ORIG", "NONE", -1, -1},  {"NONE", "ORIG", -1, -1},
        {"ORIG", "BAD1", -1, -1},  {"BAD2", "ORIG", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetAirportDistance(c.From, c.To), c.Distance) << c.From << "-" << c.To;
        EXPECT_EQ(GetAirportCourse(c.From, c.To), c.Course) << c.From << "-" << c.To;
    }
}

// Even with no airports loaded, equal codes still give 0 and different ones give -1.
TEST_F(AirportGeo, EqualCodesNeedNoAirportsAtAll) {
    ResetPlanSet();
    gPlanLoaded = true;
    EXPECT_EQ(GetAirportDistance("XXXX", "XXXX"), 0);
    EXPECT_EQ(GetAirportCourse("XXXX", "XXXX"), 0);
    EXPECT_EQ(GetAirportDistance("XXXX", "YYYY"), -1);
}

// Coordinates are read from the table on every call, so an edit takes effect without a rebuild;
// only replacing the entries needs one.
TEST_F(AirportGeo, ChangedCoordinatesAreReadAgain) {
    EXPECT_EQ(GetAirportDistance("ORIG", "NRTH"), 60);
    gPlanAirports[1].Latitude = "N02*00.0000'";
    EXPECT_EQ(GetAirportDistance("ORIG", "NRTH"), 120);
    gPlanAirports[1].Latitude = "garbage";
    EXPECT_EQ(GetAirportDistance("ORIG", "NRTH"), -1);
    // A refilled table of another size.
    gPlanAirports = {PlanAirport("NRTH", "N03*00.0000'", "W000*00.0000'"),
                     PlanAirport("ORIG", "N00*00.0000'", "W000*00.0000'")};
    RebuildPlanAirportIndex();
    EXPECT_EQ(GetAirportDistance("ORIG", "NRTH"), 180);
    EXPECT_EQ(GetAirportCourse("NRTH", "ORIG"), 180);
}

// Course still comes from the plan table, while distance comes from the scenery table, where NRTH
// at N05 is 300 nm away.
TEST_F(AirportGeo, CourseUsesPlanAirportsEvenWithoutALoadedSet) {
    UseScenery({SceneryAirport("ORIG", "N00*00.0000'", "W000*00.0000'"),
                SceneryAirport("NRTH", "N05*00.0000'", "W000*00.0000'")});
    EXPECT_EQ(GetAirportCourse("NRTH", "ORIG"), 180);
    EXPECT_EQ(GetAirportDistance("NRTH", "ORIG"), 300);  // from the scenery
}

TEST_F(AirportGeo, SceneryAirportsWithoutAPlanSet) {
    UseScenery({SceneryAirport("KAAA", "N01*00.0000'", "W000*00.0000'"),
                SceneryAirport("KBBB", "N02*00.0000'", "W000*00.0000'"),
                SceneryAirport("KAAA", "N50*00.0000'", "W000*00.0000'"),  // the first of a code counts
                SceneryAirport("KBAD", "N02 00.0000'", "W000*00.0000'")});
    // Course is -1 throughout because the plan table is emptied below. A code missing from the
    // scenery table counts as 0,0 rather than failing, so KAAA to NONE is 60, and "kaaa" is not
    // found because matching respects case.
    const CodeCase cases[] = {
        {"KAAA", "KBBB", 60, -1},
        {"KAAA", "NONE", 60, -1},   // a code not in the table stands at 0, 0
        {"NONE", "KBBB", 120, -1},
        {"kaaa", "KBBB", 120, -1},  // case counts in the scenery table
        {"NONE", "NTWO", 0, -1},
        {"KAAA", "KBAD", -1, -1},
    };
    gPlanAirports.clear();
    RebuildPlanAirportIndex();
    for (const auto& c : cases) {
        EXPECT_EQ(GetAirportDistance(c.From, c.To), c.Distance) << c.From << "-" << c.To;
        EXPECT_EQ(GetAirportCourse(c.From, c.To), c.Course) << c.From << "-" << c.To;
    }
}

// The scenery table is loaded from the cache file saved in the temporary program folder. The
// 124.25 nm is cut to 124, and the progress window and the busy state must be closed once the load
// is done.
TEST_F(AirportGeo, SceneryTableIsLoadedOnFirstUseFromTheCache) {
    TempFolder folder;
    ScopedAppPath program(folder.Path());
    std::vector<tSceneryAirport> airports = {SceneryAirport("LSZH", "N47*27.0000'", "E008*33.0000'"),
                                             SceneryAirport("LSGG", "N46*14.0000'", "E006*06.0000'")};
    tAFDCacheHeader header;
    ASSERT_TRUE(modAFDBGL::SaveAFDCache(modAFDBGL::AFDCachePath(), airports, header));
    gPlanLoaded = false;
    ScriptedUserInterface ui;
    const int32_t d = GetAirportDistance("LSZH", "LSGG");
    EXPECT_EQ(gSceneryAirportCount, 2);
    // The great circle from N47 27' E8 33' to N46 14' E6 06' is 124.25 nm.
    EXPECT_EQ(d, 124);
    ASSERT_FALSE(ui.ProgressTexts().empty());
    EXPECT_EQ(ui.ProgressTexts().front(), "Getting Flight Simulator Scenery ...");
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ui.BusyDepth(), 0);
}

TEST_F(AirportGeo, SceneryThatStaysEmptyGivesNoDistance) {
    TempFolder folder;
    ScopedAppPath program(folder.Path());
    gPlanLoaded = false;
    gFSVersion = 2;  // no scenery reading in this mode: the table stays empty
    ScriptedUserInterface ui;
    ui.ExpectMessage("AFD caching is currently not supported for FS2004.*", MsgResult::vbOK);
    EXPECT_EQ(GetAirportDistance("LSZH", "LSGG"), -1);
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ui.BusyDepth(), 0);
}

TEST_F(AirportGeo, ACallArrivingDuringTheSceneryLoadDoesNotStartASecondLoad) {
    TempFolder folder;
    ScopedAppPath program(folder.Path());
    std::vector<tSceneryAirport> airports = {SceneryAirport("LSZH", "N47*27.0000'", "E008*33.0000'"),
                                             SceneryAirport("LSGG", "N46*14.0000'", "E006*06.0000'")};
    tAFDCacheHeader header;
    ASSERT_TRUE(modAFDBGL::SaveAFDCache(modAFDBGL::AFDCachePath(), airports, header));
    gPlanLoaded = false;
    ScriptedUserInterface ui;
    std::vector<int32_t> nested;
    // The hook runs while the load is still under way and the count is still 0; any call made then
    // must return -1 rather than start a second load.
    ui.OnDoEvents = [&] {
        if (gSceneryAirportCount == 0) nested.push_back(GetAirportDistance("LSZH", "LSGG"));
    };
    EXPECT_GT(GetAirportDistance("LSZH", "LSGG"), 100);
    ASSERT_FALSE(nested.empty());
    for (int32_t n : nested) EXPECT_EQ(n, -1);
    EXPECT_EQ(gSceneryAirportCount, 2);
}

}  // namespace
