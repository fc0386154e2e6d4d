#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <fstream>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/shuffle/Mover.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/AircraftTreeModel.h"
#include "ui/shuffle/MoveController.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"

namespace fs = std::filesystem;
using modAircraftTrees::AircraftTree;

namespace {

// The small plan opened with its three aircraft installed. Its Boeing (AC#1)
// flies KLAX -> KSFO -> KSEA -> KLAX; its Airbus (AC#2) KLAX -> EGLL -> KLAX.
class MoveTabTest : public SmallPlanWindowTest {
protected:
    void SetUp() override {
        SmallPlanWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = w.picMove;
        // Nothing ticked to begin with.
        Tree().DeselectAll();
    }

    AircraftTree& Tree() { return w.Shuffle()->MoveTree(); }
    void Tick(const std::string& title) {
        const int32_t node = Tree().Find(modAircraftTrees::AircraftKey(title));
        ASSERT_GE(node, 0) << title;
        Tree().SetChecked(node, true);
        w.Shuffle()->tvMoveAircrafts_NodeCheck(node);
    }
    void Choose(const char* source, const char* destination) {
        page->cmSource->setCurrentText(source);
        page->cmDest->setCurrentText(destination);
    }
    std::vector<std::string> Destinations(size_t flight) const {
        std::vector<std::string> out;
        for (const tLeg& l : gFlights[flight].Legs) out.push_back(l.Destination.str());
        return out;
    }

    MovePage* page = nullptr;
};

TEST_F(MoveTabTest, ListsAndButtonsAfterTheOpen) {
    EXPECT_EQ(page->cmSource->count(), 4);
    EXPECT_EQ(page->cmSource->itemText(0), "EGLL");
    for (QPushButton* b : {page->cmdMove, page->cmdMovePercent, page->cmdMoveLoad}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {page->cmdMoveSave, page->cmdMoveExecute}) EXPECT_FALSE(b->isEnabled());
}

TEST_F(MoveTabTest, MoveRedirectsTheTickedAircraftsLegsAndMarksThePlanModified) {
    Tick("Boeing 737-800 Paint1");
    Choose("KLAX", "EGLL");
    env.UI.ExpectMessageStyle("Successfully moved 1 flight from KLAX to EGLL.", MsgStyle::vbQuestion, MsgResult::vbOK);
    page->cmdMove->click();
    EXPECT_EQ(Destinations(0), (std::vector<std::string>{"KSFO", "KSEA", "EGLL"}));
    EXPECT_EQ(Destinations(1)[1], "KLAX");  // the Airbus was not ticked
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(page->cmdMoveSave->isEnabled());
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.Move()->mMovePercent, -1);
}

TEST_F(MoveTabTest, TheSameCodeInBothListsIsRefusedWhateverItsPosition) {
    Tick("Boeing 737-800 Paint1");
    Choose("KSEA", "KSEA");
    env.UI.ExpectMessageStyle(modMover::kSameAirports, MsgStyle::vbExclamation, MsgResult::vbOK);
    page->cmdMove->click();
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
}

TEST_F(MoveTabTest, PercentCancelledChangesNothingAndAnAnswerIsRemembered) {
    Tick("Airbus A320 Paint2");
    Choose("KLAX", "KSFO");
    env.UI.ExpectInput(std::nullopt);
    page->cmdMovePercent->click();
    EXPECT_FALSE(gPlanModified);

    env.UI.ExpectInput("30").ExpectMessage("Successfully moved 1 of 1 flight from KLAX to KSFO.");
    page->cmdMovePercent->click();
    EXPECT_EQ(w.Move()->mMovePercent, 30);
    EXPECT_EQ(Destinations(1)[1], "KSFO");
}

TEST_F(MoveTabTest, ASavedActionReplaysTheSameMoveOnAFreshPlan) {
    const fs::path action = env.Work.Path() / "Plans" / "Move.kloda";
    Tick("Boeing 737-800 Paint1");
    Tick("Airbus A320 Paint2");
    Choose("KLAX", "KSFO");
    env.UI.ExpectInput("50").ExpectMessage("Successfully moved 1 of 2 flights from KLAX to KSFO.");
    page->cmdMovePercent->click();
    const std::vector<tFlight> moved = gFlights;
    env.UI.ExpectSave(action.string()).ExpectMessage(modMover::kSaved);
    page->cmdMoveSave->click();
    ASSERT_TRUE(fs::exists(action));

    // The plan opened again, nothing ticked, other airports chosen: the action
    // brings back the percentage, the airports and the ticks.
    env.UI.ExpectMessage("Save the modified Flightplan?", MsgResult::vbNo).ExpectOpen({plan.string()});
    w.mnuFileLoad->trigger();
    Tree().DeselectAll();
    Choose("EGLL", "KSEA");
    EXPECT_FALSE(page->cmdMoveExecute->isEnabled());
    env.UI.ExpectOpen({action.string()}).ExpectMessage(modMover::kLoaded);
    page->cmdMoveLoad->click();
    EXPECT_TRUE(page->cmdMoveExecute->isEnabled());
    EXPECT_EQ(page->cmSource->currentText(), "KLAX");
    EXPECT_EQ(page->cmDest->currentText(), "KSFO");
    EXPECT_EQ(w.Move()->mMovePercent, 50);
    env.UI.ExpectMessage("Successfully moved 1 of 2 flights from KLAX to KSFO.");
    page->cmdMoveExecute->click();  // no question
    ASSERT_EQ(gFlights.size(), moved.size());
    for (size_t f = 0; f < moved.size(); ++f) {
        for (size_t l = 0; l < moved[f].Legs.size(); ++l)
            EXPECT_EQ(gFlights[f].Legs[l].Destination, moved[f].Legs[l].Destination) << f << "/" << l;
    }

    // A file that is no action file: the message, and Execute Action is off.
    const fs::path other = env.Work.Path() / "Plans" / "Other.kloda";
    std::ofstream(other) << "[GENERAL]\nTYPE=2\n";
    env.UI.ExpectOpen({other.string()}).ExpectMessage(modMover::kNotAnActionFile);
    page->cmdMoveLoad->click();
    EXPECT_FALSE(page->cmdMoveExecute->isEnabled());
    EXPECT_TRUE(w.isEnabled());
}

}  // namespace
