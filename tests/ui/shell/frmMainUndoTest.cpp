#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/shell/MsgBox.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/frmMain.h"

namespace {

// The small plan set opened through the open dialog.
class frmMainUndo : public SmallPlanWindowTest {
protected:
    // Opens the set again, as written anew.
    void Reopen() {
        env.WritePlan();
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }
};

// A plan tool, a save, then Undo: the window holds the plan as it was before
// the tool, which its file no longer is. Save is enabled again, Open and Exit
// ask, and saving writes the restored plan back.
TEST_F(frmMainUndo, AnUndoAfterASaveLeavesThePlanModified) {
    struct Tool {
        const char* Item;
        std::string Done;
    };
    const Tool tools[] = {{"mnuToolsRemoveMinus", modBatchTools::kMinusRemoved},
                          {"mnuToolsCheckFT", "Successfully checked Flight Timings for all flights.*"}};
    const char* const question = "Save the modified Flightplan?";
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.Item);
        Reopen();
        const std::string original = ReadFileText(plan);
        QAction* item = w.findChild<QAction*>(tool.Item);
        ASSERT_NE(item, nullptr);
        env.UI.ExpectMessage(tool.Done);
        item->trigger();
        env.UI.ExpectMessage("Successfully saved modified Flightplan.");
        w.mnuFileSave->trigger();
        EXPECT_FALSE(w.mnuFileSave->isEnabled());
        const std::string changed = ReadFileText(plan);
        env.UI.ExpectMessage("Successfully completed undo.");
        w.mnuToolsUndo->trigger();
        EXPECT_TRUE(gPlanModified);
        EXPECT_TRUE(w.mnuFileSave->isEnabled());
        // Exit and Open ask; Cancel keeps everything as it is.
        env.UI.ExpectMessageStyle(question, MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, MsgResult::vbCancel);
        EXPECT_FALSE(w.close());
        EXPECT_FALSE(w.IsUnloaded());
        env.UI.ExpectMessage(question, MsgResult::vbCancel);
        w.mnuFileLoad->trigger();
        EXPECT_TRUE(gPlanLoaded);
        EXPECT_EQ(ReadFileText(plan), changed);
        // Saving now writes the plan as it was before the tool.
        env.UI.ExpectMessage("Successfully saved modified Flightplan.");
        w.mnuFileSave->trigger();
        EXPECT_EQ(ReadFileText(plan), original);
        EXPECT_FALSE(gPlanModified);
        env.UI.VerifyAllMet();
    }
}

// Without a save in between, the undo leaves the plan modified as the change
// made it; right after an open there is nothing to undo.
TEST_F(frmMainUndo, AnUndoWithoutASaveKeepsTheFlagAndAnOpenHasNothingToUndo) {
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
    w.PerformUndo();  // no message, no change
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    env.UI.ExpectMessage(modBatchTools::kMinusRemoved);
    w.mnuToolsRemoveMinus->trigger();
    env.UI.ExpectMessage("Successfully completed undo.");
    w.mnuToolsUndo->trigger();
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(gFlights[1].Registration, "G-QLMA");
    env.UI.VerifyAllMet();
    gPlanModified = false;
}

// Ctrl+Z, the keys of Tools > Undo, undoes the typing while the cursor is in
// a text box, as in any text box, and leaves the plan alone; elsewhere in the
// window the same keys undo the plan. The Help tells the user so.
TEST_F(frmMainUndo, CtrlZInATextBoxUndoesTheTypingAndElsewhereThePlan) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    env.UI.ExpectMessage(modBatchTools::kMinusRemoved);
    w.mnuToolsRemoveMinus->trigger();
    ASSERT_TRUE(w.mnuToolsUndo->isEnabled());
    w.SelectTab("EXPORT");
    QLineEdit* box = w.picExport->txtExDeparture;
    box->setFocus();
    QTest::keyClicks(box, "KLAX");
    ASSERT_EQ(box->text(), "KLAX");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(gFlights[1].Registration, "GQLMA");  // as the tool left it: no undo (and no message)
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());

    QTableView* list = w.picExport->lvExPreview;
    list->setFocus();
    env.UI.ExpectMessage("Successfully completed undo.");
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(gFlights[1].Registration, "G-QLMA");
    env.UI.VerifyAllMet();
    gPlanModified = false;
    w.hide();
}

}  // namespace
