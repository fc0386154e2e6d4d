#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/FileFaults.h"

namespace fs = std::filesystem;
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
    static void Find(int32_t position) { AddFoundFlight(position); }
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
    gFoundFlights.MarkRemoved(1);
    gFlights[0].Removed = true;
    ScriptedUserInterface ui;
    const auto found = ExportFoundFlights(dir / "Export FlightPlans.txt");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(Lines(dir.Read("Export FlightPlans.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[2])});
    EXPECT_EQ(Lines(dir.Read("Removed Flights.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[0])});

    // The one flight left is removed in the plan: it goes beside the file, and
    // the count takes in every flight of the remaining list, that one too.
    gFlights[1].Removed = true;
    const auto rest = ExportRemainingFlights(dir / "Remaining FlightPlans.txt");
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(*rest, 1);
    EXPECT_EQ(dir.Read("Remaining FlightPlans.txt"), "");
    EXPECT_EQ(Lines(dir.Read("Removed Flights.txt")), std::vector<std::string>{modConfig::FlightLine(gFlights[1])});
    gFlights[1].Removed = false;
    ASSERT_EQ(RemainingFlights().size(), 1u);
    EXPECT_EQ(RemainingFlights()[0].Registration, gFlights[1].Registration);
    EXPECT_EQ(ExportedMessage(1), "Successfully exported 1 flight.");

    // Every flight found: nothing remains.
    ClearFoundFlights();
    for (int32_t p = 0; p < 3; ++p) Find(p);
    EXPECT_TRUE(RemainingFlights().empty());
}

// An export whose chosen file is itself "Removed Flights.txt": the flights
// deleted from the list (or removed in the plan) go into it after the others,
// and the message counts every flight the file holds.
TEST_F(FoundFlightsOutputTest, ExportNamedLikeTheRemovedFlightsFileLosesNothingAndCountsWhatItWrote) {
    const struct {
        const char* label;
        bool remaining;
        const char* name;
    } cases[] = {
        {"export", false, "Removed Flights.txt"},
        {"export, other case", false, "REMOVED FLIGHTS.TXT"},
        {"export remaining", true, "Removed Flights.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        gFlights = PlanFixtures::SmallFlights();
        ClearFoundFlights();
        std::vector<std::string> expected;
        if (c.remaining) {
            // Flight 1 found; of the two remaining, flight 0 is removed in the plan.
            Find(1);
            gFlights[0].Removed = true;
            expected = {modConfig::FlightLine(gFlights[2]), modConfig::FlightLine(gFlights[0])};
        } else {
            // Every flight found, the first deleted from the list.
            for (int32_t p = 0; p < 3; ++p) Find(p);
            gFoundFlights.MarkRemoved(0);
            gFlights[0].Removed = true;
            expected = {modConfig::FlightLine(gFlights[1]), modConfig::FlightLine(gFlights[2]),
                        modConfig::FlightLine(gFlights[0])};
        }
        TempFolder dir;
        // The file is there already, so its name is the one "Removed Flights.txt" resolves to.
        dir.Write(c.name, "old\r\n");
        ScriptedUserInterface ui;
        const auto count = c.remaining ? ExportRemainingFlights(dir / c.name) : ExportFoundFlights(dir / c.name);
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(Lines(dir.Read(c.name)), expected);
        EXPECT_EQ(*count, static_cast<int32_t>(expected.size()));
        // No other file of flights beside it (the backup of the old file aside).
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().extension() != ".bak") files.push_back(e.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{c.name});
    }
}

TEST_F(FoundFlightsOutputTest, ExportAndPrintWriteEachFoundFlightAsThePlanHoldsItNow) {
    // Changed in the plan since the search (the TIMETABLE list's editor, Remove
    // fixed ETA): the registration, and the fixed arrival of "@18:00:00".
    const struct {
        const char* name;
        std::vector<int32_t> found;
    } cases[] = {{"all found", {0, 1, 2}}, {"two found", {2, 1}}, {"one found", {1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gFlights = PlanFixtures::SmallFlights();
        ClearFoundFlights();
        for (int32_t p : c.found) Find(p);
        // Each entry holds a copy of its own (as an edit leaves one until it is
        // written to the plan), which the changes below make old.
        for (size_t e = 0; e < gFoundFlights.size(); ++e) gFoundFlights.SetOwnCopy(e, gFoundFlights.CopyOf(e));
        gFlights[1].Registration = "N999ED";
        ASSERT_TRUE(gFlights[1].Legs[0].FixedEta);
        gFlights[1].Legs[0].FixedEta = false;
        // The first entry deleted from the list (in the list and in the plan) and
        // then changed in the plan: it stays deleted, as the plan holds it now.
        gFoundFlights.MarkRemoved(0);
        gFlights[static_cast<size_t>(c.found[0])].Removed = true;
        gFlights[static_cast<size_t>(c.found[0])].Percent = "33%";

        TempFolder dir;
        ScriptedUserInterface ui;
        const auto found = ExportFoundFlights(dir / "Export FlightPlans.txt");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, static_cast<int32_t>(c.found.size()) - 1);
        std::vector<std::string> kept, removed;
        for (size_t k = 1; k < c.found.size(); ++k)
            kept.push_back(modConfig::FlightLine(gFlights[static_cast<size_t>(c.found[k])]));
        removed.push_back(modConfig::FlightLine(gFlights[static_cast<size_t>(c.found[0])]));
        EXPECT_EQ(Lines(dir.Read("Export FlightPlans.txt")), kept);
        EXPECT_EQ(Lines(dir.Read("Removed Flights.txt")), removed);

        // Export and Export remaining together hold every plan flight, as it is
        // now, once.
        TempFolder restDir;
        const auto rest = ExportRemainingFlights(restDir / "Remaining FlightPlans.txt");
        ASSERT_TRUE(rest.has_value());
        EXPECT_EQ(*rest, static_cast<int32_t>(gFlights.size() - c.found.size()));
        std::vector<std::string> both = Lines(dir.Read("Export FlightPlans.txt"));
        for (const auto& l : Lines(dir.Read("Removed Flights.txt"))) both.push_back(l);
        for (const auto& l : Lines(restDir.Read("Remaining FlightPlans.txt"))) both.push_back(l);
        std::vector<std::string> plan;
        for (const tFlight& f : gFlights) plan.push_back(modConfig::FlightLine(f));
        std::sort(both.begin(), both.end());
        std::sort(plan.begin(), plan.end());
        EXPECT_EQ(both, plan);
        const std::string exported = dir.Read("Export FlightPlans.txt") + dir.Read("Removed Flights.txt");
        EXPECT_NE(exported.find("N999ED"), std::string::npos);
        EXPECT_EQ(exported.find("@18:00:00"), std::string::npos);

        // The print shows the plan flight too.
        int32_t shown = -1;
        for (int32_t e = 0; e < FoundFlightCount(); ++e)
            if (gFoundFlightIndex[static_cast<size_t>(e)] == 1) shown = e;
        EXPECT_NE(ComposeFoundFlightsPrint({shown}).find(" - N999ED/"), std::string::npos);
    }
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

// Both exports write the chosen file and the removed flights beside it as one
// save: either file refused, each way, and neither changes; the message names
// the file and why.
TEST_F(FoundFlightsOutputTest, EitherFileOfAnExportRefusedLeavesBothAsTheyWere) {
    for (const bool remaining : {false, true}) {
        for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
            for (const char* name : {"Export FlightPlans.txt", "Removed Flights.txt"}) {
                SCOPED_TRACE(std::string(remaining ? "remaining, " : "found, ") + refusal.name + ": " + name);
                TempFolder dir;
                dir.Write("Export FlightPlans.txt", "old export\r\n");
                dir.Write("Removed Flights.txt", "old removed\r\n");
                ClearFoundFlights();
                Find(0);
                Find(2);
                gFlights[remaining ? 1 : 0].Removed = true;
                if (!remaining) gFoundFlights.MarkRemoved(0);
                SaveRefusals::Apply(dir / name, refusal.kind);
                const auto before = SaveRefusals::Snapshot(dir.Path());
                ScriptedUserInterface ui;
                ui.ExpectMessage("File '" + (dir / name).string() + "' could not be written: " + refusal.reason +
                                 ".\r\n\r\nNo file of the export was changed.");
                const fs::path target = dir / "Export FlightPlans.txt";
                EXPECT_FALSE((remaining ? ExportRemainingFlights(target) : ExportFoundFlights(target)).has_value());
                ui.VerifyAllMet();
                EXPECT_EQ(SaveRefusals::Snapshot(dir.Path()), before);
                gFlights[remaining ? 1 : 0].Removed = false;
            }
        }
    }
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
    // The flight's plan aircraft is found by its id without regard to case.
    gFlights[1].AircraftId = "ac#2";
    gFlights[0].AircraftId = "Ac#1";
    EXPECT_EQ(Lines(ComposeFoundFlightsPrint({1})).front(), "ac#2 Airbus A320 Paint2 - G-QLMA/50%/24Hr/IFR");
    EXPECT_EQ(Lines(ComposeFoundFlightsPrint({0})).front(),
              "Ac#1 boeing 737-800 paint1 (Quell Air) - N101QA/75%/WEEK/IFR");
    // A hand-edited file with two ids that differ only in case: a flight whose
    // id is written as one of them gets that aircraft, whichever comes first.
    gPlanAircraft.push_back({"ac#1", "Airbus A320 Paint2", "450", 0});
    for (const char* first : {"AC#1", "ac#1"}) {
        SCOPED_TRACE(first);
        if (gPlanAircraft.front().AircraftId != first) std::swap(gPlanAircraft.front(), gPlanAircraft.back());
        gFlights[0].AircraftId = "ac#1";
        EXPECT_EQ(Lines(ComposeFoundFlightsPrint({0})).front(), "ac#1 Airbus A320 Paint2 - N101QA/75%/WEEK/IFR");
        gFlights[0].AircraftId = "AC#1";
        EXPECT_EQ(Lines(ComposeFoundFlightsPrint({0})).front(),
                  "AC#1 boeing 737-800 paint1 (Quell Air) - N101QA/75%/WEEK/IFR");
    }
}

}  // namespace
