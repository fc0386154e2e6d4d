#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "ui/aircraftedit/frmFSAircraftEdit.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"

namespace {

// The editor opened from the Tools menu: the trees are rebuilt from the edited
// table only after a save, and only while a plan is open.
class AircraftEditorMenu : public ::testing::Test {
protected:
    void SetUp() override {
        env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
        plan = env.WritePlan();
        ASSERT_TRUE(w.Form_Load());
        // The real tree builder, watched.
        w.RefreshAircraftTrees = [this] {
            ++rebuilds;
            progressDuringRebuild = env.UI.ProgressOpen();
            disabledDuringRebuild = !env.UI.DisabledWindows().empty();
            w.Shuffle()->FillAircraftTrees();
        };
    }
    void Open() {
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }
    // Opens the editor from the menu; `save` ticks "Heavy" of the first row and saves.
    void RunEditor(bool save) {
        SetModalRunner([save](QDialog* d) {
            auto* e = qobject_cast<frmFSAircraftEdit*>(d);
            if (e && save) {
                e->ckHeavy->click();
                e->cmdSave->click();
                EXPECT_FALSE(e->cmdSave->isEnabled());
            }
            if (e) e->cmdCancel->click();
            return d->result();
        });
        w.mnuToolsAircraftEditor->trigger();
        SetModalRunner(nullptr);
    }

    MainWindowEnv env;
    std::filesystem::path plan;
    frmMain w;
    int rebuilds = 0;
    bool progressDuringRebuild = false;
    bool disabledDuringRebuild = false;
};

TEST_F(AircraftEditorMenu, ASaveRebuildsTheTreesFromTheEditedTable) {
    Open();
    ASSERT_EQ(rebuilds, 1);
    const int nodes = w.Shuffle()->ShuffleTree().Size();
    ASSERT_GT(nodes, 0);
    progressDuringRebuild = disabledDuringRebuild = false;
    RunEditor(true);
    EXPECT_EQ(rebuilds, 2);
    // The rebuild ran behind the progress window with the main window disabled.
    EXPECT_TRUE(progressDuringRebuild);
    EXPECT_TRUE(disabledDuringRebuild);
    EXPECT_EQ(env.UI.ProgressTexts().back(), "Refreshing ...");
    EXPECT_TRUE(env.UI.DisabledWindows().empty());
    EXPECT_EQ(env.UI.BusyDepth(), 0);
    // The old nodes went before the rebuild.
    EXPECT_EQ(w.Shuffle()->ShuffleTree().Size(), nodes);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_EQ(std::count_if(gFSAircraft.begin(), gFSAircraft.end(), [](const tFSAircraft& a) { return a.AtcHeavy; }), 1);
}

TEST_F(AircraftEditorMenu, ClosingWithoutASaveOrWithoutAPlanLeavesTheWindowAlone) {
    Open();
    RunEditor(false);
    EXPECT_EQ(rebuilds, 1);
    w.Shuffle()->ClearAircraftTrees();
    RunEditor(true);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(AircraftEditorMenu, NoInstalledAircraftShowsNothing) {
    env.InstallAircraft({});
    bool shown = false;
    SetModalRunner([&shown](QDialog* d) {
        shown = true;
        return d->result();
    });
    w.mnuToolsAircraftEditor->trigger();
    SetModalRunner(nullptr);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(env.UI.Messages().empty());
}

}  // namespace
