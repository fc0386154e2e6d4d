#include <gtest/gtest.h>

#include <QAction>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/search/FoundFlights.h"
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
        env.UI.ExpectMessage(c.Done);
        c.Run(main);
        EXPECT_EQ(main.ExportResets, c.Resets ? 1 : 0) << c.Done;
        EXPECT_EQ(FoundFlightCount(), c.Resets ? 0 : 1) << c.Done;
        EXPECT_EQ(main.UndoSnapshots, 1) << c.Done;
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
