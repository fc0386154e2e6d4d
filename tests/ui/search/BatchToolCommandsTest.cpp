#include <gtest/gtest.h>

#include <QAction>
#include <fstream>

#include "PlanFixtures.h"
#include "TempFolder.h"
#include "ui/MainWindowFixture.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/search/BatchTools.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/FSAircraft.h"
#include "ui/StandInMainWindow.h"
#include "ui/search/BatchToolCommands.h"
#include "ui/shell/frmMain.h"

namespace {

using BatchToolCommandsTest = SmallPlanWindowTest;

TEST_F(BatchToolCommandsTest, EachToolRunsInItsFrameAndMarksThePlanModified) {
    struct Case {
        QAction* Item;
        const char* Done;
    };
    const Case cases[] = {
        {w.mnuToolsRemoveMinus, modBatchTools::kMinusRemoved},
        {w.mnuToolsRemoveFixedETA, modBatchTools::kFixedEtaRemoved},
        {w.mnuToolsRandPlan, modBatchTools::kOrderRandomized},
        {w.mnuToolsCheckFL, modBatchTools::kLevelsChecked},
    };
    for (const Case& c : cases) {
        gPlanModified = false;
        w.mnuFileSave->setEnabled(false);
        env.UI.ExpectMessageStyle(c.Done, MsgStyle::vbInformation, MsgResult::vbOK);
        c.Item->trigger();
        EXPECT_TRUE(gPlanModified) << c.Done;
        EXPECT_TRUE(w.mnuFileSave->isEnabled()) << c.Done;
        EXPECT_TRUE(w.isEnabled()) << c.Done;
        EXPECT_TRUE(w.mnuToolsUndo->isEnabled()) << c.Done;
    }
    EXPECT_EQ(gFlights.size(), 3u);
    for (const tFlight& f : gFlights) EXPECT_EQ(f.Registration.find("-"), std::string_view::npos);
}

TEST_F(BatchToolCommandsTest, ACancelledPromptChangesNothingAndTakesNoUndoCopy) {
    env.UI.ExpectInput("10").ExpectInput(std::nullopt);
    w.mnuToolsRandFlightNumbers->trigger();
    env.UI.ExpectInput(std::nullopt);
    w.mnuToolsRandPerc->trigger();
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());

    env.UI.ExpectInput("20").ExpectInput("30").ExpectMessage(modBatchTools::kPercentRandomized);
    w.mnuToolsRandPerc->trigger();
    for (const tFlight& f : gFlights) {
        const int percent = std::stoi(f.Percent.str());
        EXPECT_GE(percent, 20);
        EXPECT_LE(percent, 30);
    }
}

// The passes that reset the EXPORT list drop the search result with it (its
// entries may name flights that moved); Remove fixed ETA leaves both lists.
// Driven through the stand-in of the main window, whose reset does what the
// seam promises.
TEST_F(BatchToolCommandsTest, APassThatResetsTheExportListDropsTheSearchResult) {
    struct Case {
        void (*Run)(MainWindowSeam&);
        const char* Done;
        bool Resets;
    };
    const Case cases[] = {
        {BatchToolCommands::mnuToolsRandPlan_Click, modBatchTools::kOrderRandomized, true},
        {BatchToolCommands::mnuToolsCheckFL_Click, modBatchTools::kLevelsChecked, true},
        {BatchToolCommands::mnuToolsRemoveMinus_Click, modBatchTools::kMinusRemoved, true},
        {BatchToolCommands::mnuToolsRemoveFixedETA_Click, modBatchTools::kFixedEtaRemoved, false},
    };
    for (const Case& c : cases) {
        StandInMainWindow main;
        ClearFoundFlights();
        AppendFoundFlight(gFlights[0]);
        modUndo::ClearUndoState();
        env.UI.ExpectMessage(c.Done);
        c.Run(main);
        EXPECT_EQ(main.ExportResets, c.Resets ? 1 : 0) << c.Done;
        EXPECT_EQ(FoundFlightCount(), c.Resets ? 0 : 1) << c.Done;
        // The pass took the undo copy of the plan.
        EXPECT_TRUE(modUndo::HasUndoCopy()) << c.Done;
    }
}

// A value the flight plans file could not hold was left as it was: the
// message of the pass says so after its own words.
TEST_F(BatchToolCommandsTest, APassThatLeftValuesAsTheyWereSaysSo) {
    // An arrival that itself starts with "@" (read from "@@07:00:00").
    gFlights[1].Legs[0].FixedEta = true;
    gFlights[1].Legs[0].ArrivalTime = "@07:00:00";
    env.UI.ExpectMessageStyle(std::string(modBatchTools::kFixedEtaRemoved) +
                                  " 1 leg kept its fixed ETA: without it the flight plans file would read the arrival "
                                  "time '@07:00:00' back as another one.",
                              MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuToolsRemoveFixedETA->trigger();
    EXPECT_TRUE(gFlights[1].Legs[0].FixedEta);

    // Levels above 999, which the file would read as others.
    for (tFSAircraft& a : gFSAircraft) a.MinFlightLevel = a.MaxFlightLevel = -1;
    gFLRules = {{0, 99999, 0, 359, 1000, 1000, 0}, {-1, -1, 0, 359, 1000, 1000, 0}};
    const std::vector<tFlight> before = gFlights;
    env.UI.ExpectMessage(std::string(modBatchTools::kLevelsChecked) + " *");
    w.mnuToolsCheckFL->trigger();
    const std::string said = env.UI.Messages().back();
    EXPECT_NE(said.find("kept their flight level: the level '1000'"), std::string::npos) << said;
    for (size_t i = 0; i < gFlights.size(); ++i)
        for (size_t j = 0; j < gFlights[i].Legs.size(); ++j)
            EXPECT_EQ(gFlights[i].Legs[j].FlightLevel, before[i].Legs[j].FlightLevel);
}

// A plan set holding the registration "N/-/1": Remove '-' leaves it as it was
// ("N//1" would start a comment, and the flight would be lost) and says so;
// the saved set opens again with every flight, each changed only in the
// registration the tool meant to change.
TEST_F(BatchToolCommandsTest, RemoveMinusKeepsARegistrationThatWouldTurnIntoACommentAndThePlanOpensWhole) {
    std::string text = ReadFileText(plan);
    const size_t at = text.find("N101QA");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "N/-/1");
    {
        std::ofstream out(plan, std::ios::binary | std::ios::trunc);
        out << text;
    }
    w.OpenFlightplan(plan.string());
    ASSERT_EQ(gFlights.size(), 3u);
    ASSERT_EQ(gFlights[0].Registration, "N/-/1");
    const std::vector<tFlight> before = gFlights;

    env.UI.ExpectMessageStyle(std::string(modBatchTools::kMinusRemoved) +
                                  " 1 flight kept its registration: without its '-' chars the flight plans file "
                                  "would not read the registration 'N/-/1' back as it is.",
                              MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuToolsRemoveMinus->trigger();
    env.UI.ExpectMessage("Successfully saved modified Flightplan.");
    w.mnuFileSave->trigger();
    env.UI.VerifyAllMet();

    w.OpenFlightplan(plan.string());
    ASSERT_EQ(gFlights.size(), before.size());
    const char* registrations[] = {"N/-/1", "GQLMA", "CGQLM"};
    for (size_t i = 0; i < before.size(); ++i) {
        tFlight expected = before[i];
        expected.Registration = registrations[i];
        EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], expected)) << modConfig::FlightLine(gFlights[i]);
    }
}

TEST(BatchToolCommands, WithoutAPlanNothingRunsAndNothingIsSaid) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    for (QAction* item : {w.mnuToolsRemoveMinus, w.mnuToolsRemoveFixedETA, w.mnuToolsRandPlan, w.mnuToolsCheckFL,
                          w.mnuToolsRandPerc, w.mnuToolsRandFlightNumbers}) {
        EXPECT_FALSE(item->isEnabled());
        // Even when reached past the disabled item (a shortcut, a stale state).
        item->setEnabled(true);
        item->trigger();
    }
    EXPECT_FALSE(gPlanModified);
}

}  // namespace
