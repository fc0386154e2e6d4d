#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/shuffle/Mover.h"
#include "core/util/PathText.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/AircraftTreeModel.h"
#include "ui/shuffle/MoveController.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "PlanFixtures.h"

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

// An action runs only on the airports it names. When the plan lacks one (or
// the file names none), Load says which, in which file, and Execute Action
// stays off, whatever way it is reached, until the user has chosen that list
// himself; the plan is untouched until then. Every case ends with the user's
// (or the file's) KLAX -> KSFO, which moves the last leg of both ticked aircraft.
TEST_F(MoveTabTest, AnActionRunsOnlyOnTheAirportsItNamesOrThatTheUserChose) {
    struct Case {
        const char* Name;
        const char* Source;       // as stored in the file
        const char* Destination;
        const char* Lacking;      // the message's first sentence after the file name; nullptr: both found
        const char* Choose;       // what the message asks the user to choose
        const char* SourceShown;  // the lists after the load
        const char* DestinationShown;
    };
    const Case cases[] = {
        {"Both", "KLAX", "KSFO", nullptr, nullptr, "KLAX", "KSFO"},
        {"NoSource", "ZZZZ", "KSFO", "The loaded Flightplan has no airport ZZZZ, the source airport of",
         "source airport", "EGLL", "KSFO"},
        {"NoDestination", "KLAX", "YYYY", "The loaded Flightplan has no airport YYYY, the destination airport of",
         "destination airport", "KLAX", "KSEA"},
        {"Neither", "ZZZZ", "YYYY",
         "The loaded Flightplan has no airports ZZZZ and YYYY, the source and destination airports of",
         "source and destination airports", "EGLL", "KSEA"},
        {"SourceEmpty", "", "KSFO", "", "source airport", "EGLL", "KSFO"},
    };
    const std::vector<tFlight> atOpen = gFlights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        gFlights = atOpen;
        gPlanModified = false;
        w.ClearUndoState();
        Tree().DeselectAll();
        Choose("EGLL", "KSEA");
        const fs::path action = env.Work.Path() / "Plans" / (std::string(c.Name) + ".kloda");
        std::ofstream(action) << "[GENERAL]\nTYPE=1\n[SELECTION]\nBoeing 737-800 Paint1=1\nAirbus A320 Paint2=1\n"
                              << "[OPTIONS]\nPERCENT=-1\nSOURCE=" << c.Source << "\nDESTINATION=" << c.Destination
                              << "\n";
        std::string file = "'";
        file += MessagePath(action);
        file += "'";
        if (!c.Lacking) {
            env.UI.ExpectOpen({action.string()}).ExpectMessage(modMover::kLoaded);
        } else {
            const std::string lacking = *c.Lacking ? std::string(c.Lacking) + " the Mover action file " + file + "."
                                                   : "The Mover action file " + file + " names no source airport.";
            env.UI.ExpectOpen({action.string()})
                .ExpectMessageStyle(lacking + "\r\n\r\nIts aircraft and percentage were loaded; nothing was moved. "
                                              "Choose the " + std::string(c.Choose) +
                                        " yourself: Execute Action is available once you have.",
                                    MsgStyle::vbExclamation, MsgResult::vbOK);
        }
        page->cmdMoveLoad->click();
        env.UI.VerifyAllMet();
        EXPECT_EQ(page->cmSource->currentText(), c.SourceShown);
        EXPECT_EQ(page->cmDest->currentText(), c.DestinationShown);
        EXPECT_EQ(page->cmdMoveExecute->isEnabled(), c.Lacking == nullptr);
        if (c.Lacking) {
            // Neither the button nor the frame's command runs it; nothing changes.
            page->cmdMoveExecute->click();
            w.cmdMoveExecute_Click();
            ASSERT_EQ(gFlights.size(), atOpen.size());
            for (size_t f = 0; f < atOpen.size(); ++f) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[f], atOpen[f])) << f;
            EXPECT_FALSE(gPlanModified);
            EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
            // The user chooses the lacking list(s) with the keyboard: one down
            // from EGLL is KLAX, from KSEA is KSFO. Execute waits for each.
            const bool source = c.SourceShown != std::string(c.Source);
            const bool destination = c.DestinationShown != std::string(c.Destination);
            if (source) {
                QTest::keyClick(page->cmSource, Qt::Key_Down);
                EXPECT_EQ(page->cmdMoveExecute->isEnabled(), !destination);
            }
            if (destination) QTest::keyClick(page->cmDest, Qt::Key_Down);
            EXPECT_EQ(page->cmSource->currentText(), "KLAX");
            EXPECT_EQ(page->cmDest->currentText(), "KSFO");
            EXPECT_TRUE(page->cmdMoveExecute->isEnabled());
        }
        env.UI.ExpectMessage("Successfully moved 2 flights from KLAX to KSFO.");
        page->cmdMoveExecute->click();
        env.UI.VerifyAllMet();
        EXPECT_EQ(Destinations(0), (std::vector<std::string>{"KSFO", "KSEA", "KSFO"}));
        EXPECT_EQ(Destinations(1), (std::vector<std::string>{"EGLL", "KSFO"}));
        EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    }
    gPlanModified = false;
}

}  // namespace
