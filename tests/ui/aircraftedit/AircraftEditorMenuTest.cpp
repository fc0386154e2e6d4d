#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/shuffle/AircraftTree.h"
#include "core/shuffle/ShuffleCommand.h"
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

TEST_F(AircraftEditorMenu, NoInstalledAircraftShowsOnlyWhy) {
    env.InstallAircraft({});
    bool shown = false;
    SetModalRunner([&shown](QDialog* d) {
        shown = true;
        return d->result();
    });
    env.UI.ExpectMessage(AircraftEdit::kNoAircraftFound);
    w.mnuToolsAircraftEditor->trigger();
    SetModalRunner(nullptr);
    EXPECT_FALSE(shown);
    env.UI.VerifyAllMet();
}

// The editor scans the aircraft again when it opens. Closed without a save,
// the trees must still stand over the table as it is then: every ticked node
// names the aircraft it was ticked for, the ticks are kept by title, and an
// empty scan keeps the table (and says why). A shuffle then takes exactly the
// ticked aircraft.
TEST_F(AircraftEditorMenu, ClosedWithoutASaveTheTreesStandOverTheRescannedTable) {
    struct Case {
        const char* Name;
        std::vector<std::string> Install;  // the install while the editor opens
        bool Empty;
    };
    const std::vector<std::string> small = MainWindowEnv::SmallPlanTitles();
    std::vector<std::string> changed = {"Brand New Jet"};
    changed.insert(changed.end(), small.rbegin(), small.rend());
    changed.push_back("Another New Jet");
    const Case cases[] = {
        {"install changed", changed, false},
        {"install emptied", {}, true},
        {"install unchanged", small, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        env.InstallAircraft(small);
        Open();
        auto& tree = w.Shuffle()->ShuffleTree();
        std::vector<std::string> ticked = tree.RememberTicks();
        std::sort(ticked.begin(), ticked.end());
        ASSERT_FALSE(ticked.empty());
        env.InstallAircraft(c.Install);
        if (c.Empty) env.UI.ExpectMessage(AircraftEdit::kNoAircraftFound);
        RunEditor(false);
        env.UI.VerifyAllMet();
        ASSERT_FALSE(gFSAircraft.empty());
        std::vector<std::string> after = tree.RememberTicks();
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, ticked);
        for (const auto& n : tree.Nodes()) {
            if (n.Mark != modAircraftTrees::NodeMark::Aircraft) continue;
            ASSERT_GE(n.Index, 0);
            ASSERT_LT(static_cast<size_t>(n.Index), gFSAircraft.size());
            EXPECT_EQ(modAircraftTrees::AircraftKey(gFSAircraft[static_cast<size_t>(n.Index)].Title), n.Key);
        }
        const modShuffle::ShuffleRequest request = w.Shuffle()->CollectShuffleRequest();
        std::vector<std::string> titles;
        for (const int32_t i : request.TickedAircraft) titles.push_back(gFSAircraft[static_cast<size_t>(i)].Title);
        std::sort(titles.begin(), titles.end());
        std::vector<std::string> expected = small;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(titles, expected);
        w.Shuffle()->ClearAircraftTrees();
    }
}

}  // namespace
