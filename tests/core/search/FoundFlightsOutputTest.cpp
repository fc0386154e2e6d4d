#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Files.h"

using namespace modFoundOutput;

namespace {

class FoundFlightsOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        ClearFoundFlights();
        gFSAircraft.clear();
        gPlanAirports = PlanFixtures::SmallAirports();
        RebuildPlanAirportIndex();
        gPlanAircraft = PlanFixtures::SmallAircraft();
        gFlights = PlanFixtures::SmallFlights();
        gPlanLoaded = true;
    }
    void TearDown() override {
        ResetPlanSet();
        ClearFoundFlights();
        gFSAircraft.clear();
    }
    static void Find(int32_t position) {
        gFoundFlights.push_back(gFlights[static_cast<size_t>(position)]);
        gFoundFlightIndex.push_back(position);
        gFoundFlightNotes.emplace_back();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
};

TEST_F(FoundFlightsOutputTest, FoundAndRemainingTogetherHoldEveryFlightOnce) {
    TempFolder dir;
    // Found out of plan order (an added flight comes last), one deleted from the list.
    Find(2);
    Find(0);
    gFoundFlights[1].Removed = true;
    gFlights[0].Removed = true;
    ScriptedUserInterface ui;
    const auto found = ExportFoundFlights(dir / "Export FlightPlans.txt");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(Lines(dir.Read("Export FlightPlans.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[2])});
    EXPECT_EQ(Lines(dir.Read("Removed Flights.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[0])});

    // The one flight left is removed in the plan: it goes beside the file, and
    // the count says what the file itself holds.
    gFlights[1].Removed = true;
    const auto rest = ExportRemainingFlights(dir / "Remaining FlightPlans.txt");
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(*rest, 0);
    EXPECT_EQ(dir.Read("Remaining FlightPlans.txt"), "");
    EXPECT_EQ(Lines(dir.Read("Removed Flights.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[1])});
    gFlights[1].Removed = false;
    ASSERT_EQ(RemainingFlights().size(), 1u);
    EXPECT_EQ(RemainingFlights()[0].Registration, gFlights[1].Registration);
    EXPECT_EQ(ExportedMessage(1), "Successfully exported 1 flights.");

    // Every flight found: nothing remains.
    ClearFoundFlights();
    for (int32_t p = 0; p < 3; ++p) Find(p);
    EXPECT_TRUE(RemainingFlights().empty());
}

TEST_F(FoundFlightsOutputTest, AFailedWriteIsNoExportAndLeavesTheOldFile) {
    TempFolder dir;
    const auto path = dir.Write("Export FlightPlans.txt", "old\r\n");
    Find(1);
    ScriptedUserInterface ui;
    ui.ExpectMessage("*");
    auto deny = FileFaults::DenyWritesUnder(dir.Path());
    EXPECT_FALSE(ExportFoundFlights(path).has_value());
    EXPECT_EQ(dir.Read("Export FlightPlans.txt"), "old\r\n");
}

TEST_F(FoundFlightsOutputTest, PrintTextOfTheListedFlights) {
    tFSAircraft boeing;
    boeing.Title = "boeing 737-800 paint1";
    boeing.AtcAirline = "Quell Air";
    tFSAircraft airbus;
    airbus.Title = "Airbus A320 Paint2";
    gFSAircraft = {boeing, airbus};
    Find(0);
    Find(1);
    Find(2);
    const auto lines = Lines(ComposeFoundFlightsPrint({1, 0}));
    const std::vector<std::string> expected = {
        "AC#2 Airbus A320 Paint2 - G-QLMA/50%/24Hr/IFR",
        "\t\tKLAX - EGLL No. 201 FL370 4727nm 10:00:00 18:00:00",
        "\t\tEGLL - KLAX No. 202 FL360 4727nm 20:00:00 06:00:00",
        "",
        "AC#1 boeing 737-800 paint1 (Quell Air) - N101QA/75%/WEEK/IFR",
        "\t\tKLAX - KSFO No. 101 FL310 293nm 1/07:00:00 1/08:30:00",
        "\t\tKSFO - KSEA No. 102 FL350 589nm 1/09:30:00 1/11:30:00",
        "\t\tKSEA - KLAX No. 103 FL330 829nm 1/13:00:00 1/16:00:00",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Lines(ComposeFoundFlightsPrint({2})).front().substr(0, 19), "AC#7 # NOT FOUND # ");
}

}  // namespace
