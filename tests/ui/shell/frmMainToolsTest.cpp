/*
 * Tests for the main window's Tools menu, driven through its actions, keys and fields: F3 and F2
 * open non-modal airport search and distance dialogs owned by the window, Resize Gates runs
 * through a replaceable modal runner, and the option switches, turn-around menus, undo switch,
 * start-number field, cache deletion and airport-file commands are checked against the global
 * settings they change. The fixture puts one scenery airport in place and indexes it, and
 * afterwards closes the dialogs and clears that global state. Messages and file dialogs are
 * answered by the fixture's scripted interface, which each test primes before the command that
 * should ask.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ScopedState.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/Services.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"
#include "core/shell/OptionSwitches.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/simulator/frmAirportSearch.h"
#include "ui/simulator/frmDistance.h"
#include "ui/simulator/frmResizeGates.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/ToolsMenu.h"

namespace {

// Shows and activates the window, then processes events so that it holds focus before keys are
// sent to it.
void Activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::processEvents();
}

void PressKey(QWidget* w, int key) {
    // Keys go to whichever widget has focus, falling back to the window when none has, so they
    // travel the same path as a real key press.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // Runs any work the key posted before the test looks for the dialog it should have opened.
    QApplication::processEvents();
}

class frmMainTools : public ::testing::Test {
protected:
    // One airport, KSEA, is loaded and indexed so that the airport tools have scenery to work
    // with.
    frmMainTools() {
        ResetAppState();
        ResetPlanSet();
        tSceneryAirport a;
        a.Icao = "KSEA";
        a.Name = "Seattle-Tacoma Intl";
        gSceneryAirports = {a};
        gSceneryAirportCount = 1;
        modAFDBGL::BuildSceneryAirportIndex();
    }
    ~frmMainTools() override {
        // The dialogs are closed first and their deferred deletes flushed, so that they are
        // destroyed before the scenery they may show is cleared.
        if (auto* d = frmAirportSearch::Instance()) d->close();
        if (auto* d = frmDistance::Instance()) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        modUndo::ClearUndoState();
        ResetAppState();
    }
    // Finds an action by object name; returns null when the window has no such action.
    QAction* Item(const frmMain& w, const char* name) { return w.findChild<QAction*>(name); }
    ScriptedUserInterface ui;
};

TEST_F(frmMainTools, F3OpensTheAirportSearchAndF2TheAirportDistanceOwnedByTheMainWindow) {
    frmMain w;
    Activate(&w);
    PressKey(&w, Qt::Key_F3);
    frmAirportSearch* search = frmAirportSearch::Instance();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->parentWidget(), &w);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(search->isModal());
    search->close();
    // Destroys the closed search before F2 is tested, so it cannot be mistaken for the distance
    // dialog's owner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Activate(&w);
    PressKey(&w, Qt::Key_F2);
    frmDistance* distance = frmDistance::Instance();
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->parentWidget(), &w);
    // A second F2 shows the same dialog.
    Activate(&w);
    PressKey(&w, Qt::Key_F2);
    EXPECT_EQ(frmDistance::Instance(), distance);
    // A second F2 must reuse the open dialog, not parent another one to the window.
    EXPECT_EQ(w.findChildren<frmDistance*>().size(), 1);
}

TEST_F(frmMainTools, ResizeGatesRunsModallyAndARewriteClosesTheAirportTools) {
    frmMain w;
    Item(w, "mnuToolsAirportSearch")->trigger();
    ASSERT_NE(frmAirportSearch::Instance(), nullptr);
    int shown = 0;
    bool rewrite = false;
    // Stands in for the modal run: it counts the runs, checks that the dialog is Resize Gates
    // owned by the window, and when `rewrite` is set empties the scenery as a rewrite would, with
    // result 0.
    SetModalRunner([&](QDialog* dialog) {
        ++shown;
        EXPECT_NE(qobject_cast<frmResizeGates*>(dialog), nullptr);
        EXPECT_EQ(dialog->parentWidget(), &w);
        if (rewrite) {
            gSceneryAirports.clear();
            gSceneryAirportCount = 0;
        }
        return 0;
    });
    // Closed without a rewrite: the search stays.
    Item(w, "mnuToolsResizeGates")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // First run leaves the scenery alone, so the search survives; the second empties it, and the
    // search is expected to be gone.
    EXPECT_NE(frmAirportSearch::Instance(), nullptr);
    rewrite = true;
    Item(w, "mnuToolsResizeGates")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removed before the captured locals go out of scope.
    SetModalRunner(nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
}

// Every Tools switch of the one switch table, through the main window's menu:
// the check mark shows the value, each click flips both, two clicks restore
// them, and only switching undo off drops the undo copy.
TEST_F(frmMainTools, EachSwitchClickFlipsItsValueAndCheckMarkAndTwoClicksRestoreThem) {
    ResetAppState();
    frmMain w;
    ShowSwitchChecks(&w);  // as the window's start does
    // The loop below must cover exactly five switches; a new switch fails here until it is
    // counted.
    ASSERT_EQ(OptionSwitches::Switches().size(), 5u);
    for (const auto& option : OptionSwitches::Switches()) {
        SCOPED_TRACE(option.MenuItem);
        QAction* item = Item(w, option.MenuItem.c_str());
        ASSERT_NE(item, nullptr);
        const bool before = *option.Value;
        EXPECT_EQ(item->isChecked(), before);
        // Each switch starts with undo on and a fresh copy, so `HasUndoCopy` reflects only this
        // switch's clicks.
        gUndoOn = true;
        w.SaveUndoState();
        ASSERT_TRUE(modUndo::HasUndoCopy());
        // The undo switch is recognised by the address of the value it flips.
        const bool undoSwitch = option.Value == &gUndoOn;
        item->trigger();
        EXPECT_EQ(*option.Value, !before);
        EXPECT_EQ(item->isChecked(), !before);
        // Only switching undo off drops the copy; switching it back on at the second click does
        // not bring it back.
        EXPECT_EQ(modUndo::HasUndoCopy(), !undoSwitch);
        item->trigger();
        EXPECT_EQ(*option.Value, before);
        EXPECT_EQ(item->isChecked(), before);
        EXPECT_EQ(modUndo::HasUndoCopy(), !undoSwitch);
    }
    ResetAppState();
}

// A minimum turn-around that is not shorter than the maximum is refused from
// either menu with a message; the setting and its check mark stay as they were.
TEST_F(frmMainTools, ContradictoryTurnAroundChoicesAreRefusedAndLeaveTheSettings) {
    gTATime = 30;
    gMaxTATime = 24;
    frmMain w;
    // The check marks are set by hand to match 30 minutes and 24 hours.
    w.TurnAroundItem(30)->setChecked(true);
    w.MaxTurnAroundItem(24)->setChecked(true);
    struct Step {
        bool minimum;     // the menu used
        int32_t value;    // the item chosen
        const char* refusal;  // the message, or nothing when the choice is taken
        int32_t minAfter, maxAfter;
    };
    // The minimum is in minutes and the maximum in hours. Maximum 1 hour is taken over minimum 30;
    // minimum 90, and 60 too, since equal is not shorter, are refused; 45 is taken. Maximum 2
    // hours is refused against minimum 120 minutes. The minimum of 999999 is shown as Off in the
    // last refusal and takes any maximum.
    const Step steps[] = {
        {false, 1, nullptr, 30, 1},
        {true, 90, "A minimum turn-around of 90 minutes is not shorter than the maximum turn-around of 1 hour. "
                   "The minimum stays at 30 minutes.", 30, 1},
        {true, 60, "A minimum turn-around of 60 minutes is not shorter than the maximum turn-around of 1 hour. "
                   "The minimum stays at 30 minutes.", 30, 1},
        {true, 45, nullptr, 45, 1},
        {false, 24, nullptr, 45, 24},
        {true, 120, nullptr, 120, 24},
        {false, 2, "A maximum turn-around of 2 hours is not longer than the minimum turn-around of 120 minutes. "
                   "The maximum stays at 24 hours.", 120, 24},
        {false, 4, nullptr, 120, 4},
        {true, 999999, nullptr, 999999, 4},
        {false, 1, nullptr, 999999, 1},
        {true, 120, "A minimum turn-around of 120 minutes is not shorter than the maximum turn-around of 1 hour. "
                    "The minimum stays at Off.", 999999, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.minimum ? "minimum " : "maximum ") + std::to_string(s.value));
        // A message is primed only for a refusal; `VerifyAllMet` then fails if the refusal never
        // came.
        if (s.refusal) ui.ExpectMessageStyle(s.refusal, MsgStyle::vbExclamation, MsgResult::vbOK);
        (s.minimum ? w.TurnAroundItem(s.value) : w.MaxTurnAroundItem(s.value))->trigger();
        ui.VerifyAllMet();
        EXPECT_EQ(gTATime, s.minAfter);
        EXPECT_EQ(gMaxTATime, s.maxAfter);
        // After a refusal the previously chosen items are still the checked ones.
        EXPECT_TRUE(w.TurnAroundItem(s.minAfter)->isChecked());
        EXPECT_TRUE(w.MaxTurnAroundItem(s.maxAfter)->isChecked());
    }
    ResetAppState();
}

TEST_F(frmMainTools, SwitchingUndoOffDisablesUndoAtOnceAndOnAgainTakesNoCopy) {
    frmMain w;
    QAction* undo = Item(w, "mnuToolsUndo");
    QAction* undoOn = Item(w, "mnuToolsUndoOn");
    // Syncs the check mark with the global; the test relies on undo starting on, so that
    // `SaveUndoState` enables Undo.
    undoOn->setChecked(gUndoOn);
    w.SaveUndoState();
    ASSERT_TRUE(undo->isEnabled());
    undoOn->trigger();
    EXPECT_FALSE(gUndoOn);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(modUndo::HasUndoCopy());
    // While undo is off, a change takes no copy.
    w.SaveUndoState();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(modUndo::HasUndoCopy());
    // Switching undo back on does not enable Undo; only the next `SaveUndoState` takes a copy and
    // enables it.
    undoOn->trigger();
    EXPECT_TRUE(gUndoOn);
    EXPECT_FALSE(undo->isEnabled());
    w.SaveUndoState();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(frmMainTools, StartNumberFieldRefusesAValueBeyondThirtyTwoBits) {
    frmMain w;
    QLineEdit* field = w.findChild<QLineEdit*>("txtStartNumber");
    ASSERT_NE(field, nullptr);
    gStartNumber = 7;
    // 3000000000 exceeds the largest 32-bit signed value, 2147483647, so validation must refuse
    // it.
    field->setText("3000000000");
    ui.ExpectMessageStyle(FieldValidation::NumberTooLarge, MsgStyle::vbExclamation, MsgResult::vbOK);
    // Validation runs on focus loss, so a focus-out event is sent straight to the field.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(gStartNumber, 7);
}

}  // namespace

namespace {

TEST_F(frmMainTools, DeleteCacheAsksFirstThenEmptiesTheTableRemovesTheFileAndClosesTheTools) {
    TempFolder program;
    // Kept in an optional so the program path can be ended before the checks while the folder
    // still exists.
    std::optional<ScopedAppPath> programPath(std::in_place, program.Path());
    program.Write("AFDCache.dat", "cache bytes");
    frmMain w;
    Item(w, "mnuToolsAirportSearch")->trigger();
    ASSERT_NE(frmAirportSearch::Instance(), nullptr);

    // Style 36 is the Visual Basic pair vbQuestion plus vbYesNo; answering No must leave table,
    // file and search untouched.
    ui.ExpectMessageStyle("Are your sure to delete all Cache files?", 36, MsgResult::vbNo);
    Item(w, "mnuToolsDeleteCache")->trigger();
    // The plain flush runs work the command queued; the second destroys dialogs it closed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gSceneryAirportCount, 1);
    EXPECT_TRUE(std::filesystem::exists(program / "AFDCache.dat"));
    EXPECT_NE(frmAirportSearch::Instance(), nullptr);

    ui.ExpectMessageStyle("Are your sure to delete all Cache files?", 36, MsgResult::vbYes);
    Item(w, "mnuToolsDeleteCache")->trigger();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programPath.reset();
    EXPECT_EQ(gSceneryAirportCount, 0);
    EXPECT_TRUE(gSceneryAirports.empty());
    EXPECT_FALSE(std::filesystem::exists(program / "AFDCache.dat"));
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
}

TEST_F(frmMainTools, TheAirportFileCommandsAskForTheirFile) {
    frmMain w;
    ui.ExpectSave("");  // cancelled: nothing is generated
    Item(w, "mnuToolsAirportsTXT")->trigger();
    gPlanSuffix = "_test";
    w.UpdateCommandStates();  // as after an open
    ui.ExpectSave("");
    Item(w, "mnuToolsFPAirportsTXT")->trigger();
    ASSERT_EQ(ui.FileRequests().size(), 2u);
    EXPECT_EQ(ui.FileRequests()[0].Title, "Create Airport file for all FS Airports");
    // With no plan open the default name covers all airports; after `gPlanSuffix` is set and the
    // commands updated, the plan's name becomes Airports_test.txt.
    EXPECT_EQ(ui.FileRequests()[0].FileName, "Airports_All.txt");
    EXPECT_EQ(ui.FileRequests()[1].Title, "Create Airport file for Flightplan");
    EXPECT_EQ(ui.FileRequests()[1].FileName, "Airports_test.txt");
}

}  // namespace
