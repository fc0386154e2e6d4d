#include "ui/aircraftedit/frmFSAircraftEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include "AircraftEditFixtures.h"
#include "AircraftFixtures.h"
#include "AirlineCallSigns.h"
#include "ScriptedUserInterface.h"
#include "core/model/NameLists.h"
#include "core/shell/AppState.h"
#include "core/util/FileFaults.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"
#include "ui/aircraftedit/AircraftListModel.h"
#include "ui/aircraftedit/frmSelectATCParkingMode.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmTextEdit.h"

namespace fs = std::filesystem;

namespace {

// The texts of one column of the list as it is sorted now.
QStringList Column(frmFSAircraftEdit* w, int column) {
    QStringList out;
    auto* m = w->lvAircrafts->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
    return out;
}

int RowOf(frmFSAircraftEdit* w, const QString& title) { return Column(w, 0).indexOf(title); }

void SelectRow(frmFSAircraftEdit* w, const QString& title) {
    const int row = RowOf(w, title);
    ASSERT_GE(row, 0) << title.toStdString();
    w->lvAircrafts->setCurrentIndex(w->lvAircrafts->model()->index(row, 0));
}

QColor CellColour(frmFSAircraftEdit* w, const QString& title, int column) {
    const QVariant v = w->lvAircrafts->model()->index(RowOf(w, title), column).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

// The installed-aircraft record of a title (the editor edits the table in place).
const tFSAircraft& Record(const std::string& title) {
    for (const tFSAircraft& r : gFSAircraft)
        if (r.Title == title) return r;
    ADD_FAILURE() << "no record " << title;
    static const tFSAircraft none;
    return none;
}

// Runs the editor with the given steps inside its modal loop; returns ShowDialog's result.
int32_t RunEditor(const std::function<void(frmFSAircraftEdit*)>& steps) {
    SetModalRunner([&](QDialog* d) {
        auto* w = qobject_cast<frmFSAircraftEdit*>(d);
        EXPECT_NE(w, nullptr);
        if (w) steps(w);
        return d->result();
    });
    const int32_t result = frmFSAircraftEdit::ShowDialog(nullptr);
    SetModalRunner(nullptr);
    return result;
}

class frmFSAircraftEditTest : public ::testing::Test {
protected:
    AircraftEditEnv env;
    ScriptedUserInterface ui;
};

TEST_F(frmFSAircraftEditTest, OpensWithTheListSortedByTitleAndTheFirstRowLoaded) {
    const int32_t result = RunEditor([](frmFSAircraftEdit* w) {
        EXPECT_EQ(w->windowTitle(), "Flight Simulator - Aircraft Editor");
        EXPECT_EQ(Column(w, 0), (QStringList{"Broken Kite", "Jet One", "Jet Two", "Prop Alpha"}));
        // The broken aircraft has no model: the Errors column is there.
        ASSERT_EQ(w->lvAircrafts->model()->columnCount(), 6);
        EXPECT_EQ(w->lvAircrafts->model()->headerData(5, Qt::Horizontal).toString(), "Errors");
        EXPECT_EQ(Column(w, 4), (QStringList{"Unknown", "Large Jet", "Large Jet", "Mid Prop"}));
        EXPECT_EQ(CellColour(w, "Broken Kite", 4), QColor(255, 0, 0));
        EXPECT_EQ(CellColour(w, "Broken Kite", 1), QColor(255, 0, 0));  // KITE is unknown
        EXPECT_EQ(CellColour(w, "Jet Two", 3), QColor(255, 112, 0));    // no parking values
        EXPECT_FALSE(CellColour(w, "Jet One", 3).isValid());
        EXPECT_EQ(w->txtTitle->text(), "Broken Kite");
        EXPECT_EQ(w->SelectedKey(), "#0");
        EXPECT_FALSE(w->txtRadius->isEnabled());
        EXPECT_FALSE(w->cmAIRType->isEnabled());
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_FALSE(w->cmdUndo->isEnabled());
        EXPECT_TRUE(w->cmdATCParking->isEnabled());
        EXPECT_TRUE(w->cmdSave->isDefault());

        SelectRow(w, "Jet One");
        EXPECT_EQ(w->txtTitle->text(), "Jet One");
        EXPECT_EQ(w->cmClass->currentText(), "Large Jet");
        EXPECT_EQ(w->cmATCModel->currentText(), "B737");
        EXPECT_EQ(w->txtSpeed->text(), "450");
        EXPECT_EQ(w->txtRadius->text(), "20");
        EXPECT_EQ(w->txtRadius->toolTip(), "66ft");
        EXPECT_EQ(w->cmAIRType->currentText(), "Flyable");
        EXPECT_EQ(w->cmATCParkingTypes->currentText(), "GATE");
        EXPECT_EQ(w->cmATCParkingCodes->currentText(), "AAA");
        // Sorting: the same column flips, another sorts ascending.
        w->lvAircrafts_ColumnClick(0);
        EXPECT_EQ(Column(w, 0).front(), "Prop Alpha");
        w->lvAircrafts_ColumnClick(4);
        EXPECT_EQ(Column(w, 4).front(), "Large Jet");
        EXPECT_EQ(w->txtTitle->text(), "Jet One");  // the shown record does not change
        w->lvAircrafts_ColumnClick(0);              // back to titles, ascending
        EXPECT_EQ(Column(w, 0).front(), "Broken Kite");
        w->cmdCancel->click();
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ui.ProgressOpen());
}

TEST_F(frmFSAircraftEditTest, AnEditLandsOnTheRowThatWasShownWhenTheFocusLeaves) {
    RunEditor([](frmFSAircraftEdit* w) {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        SelectRow(w, "Jet One");
        w->txtATCID->setFocus();
        QApplication::processEvents();
        w->txtATCID->setText("N999");
        w->lvAircrafts->setFocus();  // the click on another row takes the focus first
        QApplication::processEvents();
        SelectRow(w, "Prop Alpha");
        EXPECT_EQ(w->txtATCID->text(), "");
        EXPECT_TRUE(w->cmdSave->isEnabled());
        // The edit landed on the record that was shown, and on no other.
        EXPECT_EQ(Record("Jet One").AtcId, "N999");
        EXPECT_NE(Record("Prop Alpha").AtcId, "N999");
        w->hide();
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    for (const auto& r : gFSAircraft) EXPECT_NE(r.AtcId, "N999");
}

TEST_F(frmFSAircraftEditTest, SharedValuesReachTheSiblingsAndUndoTakesThemBack) {
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtSpeed->setText("300");
        EXPECT_TRUE(w->txtSpeed_Validate());
        w->txtSpeed_LostFocus();
        w->cmATCModel->setEditText("A320");
        w->cmATCModel_Click();
        EXPECT_EQ(Column(w, 2), (QStringList{"", "A320", "A320", "DHC8"}));
        EXPECT_EQ(Column(w, 4), (QStringList{"Unknown", "Huge Jet", "Huge Jet", "Mid Prop"}));
        EXPECT_EQ(w->cmClass->currentText(), "Huge Jet");
        SelectRow(w, "Jet Two");
        EXPECT_EQ(w->txtSpeed->text(), "300");
        EXPECT_TRUE(w->cmdUndo->isEnabled());
        w->cmdUndo->click();
        EXPECT_FALSE(w->cmdSave->isEnabled());
        // Undo keeps the row the user was on, showing its old values.
        EXPECT_EQ(w->txtTitle->text(), "Jet Two");
        EXPECT_EQ(w->lvAircrafts->currentIndex().row(), RowOf(w, "Jet Two"));
        EXPECT_EQ(w->txtSpeed->text(), "450");
        EXPECT_EQ(Column(w, 2), (QStringList{"", "B737", "B737", "DHC8"}));
        w->cmdCancel->click();
    });
}

TEST_F(frmFSAircraftEditTest, ARefusedSpeedShowsItsMessageAndIsNotTaken) {
    ui.ExpectMessage("Speed should be a numeric value.");
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtSpeed->setText("fast");
        EXPECT_FALSE(w->txtSpeed_Validate());
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->txtSpeed->setText("450");
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

// A text aircraft.cfg would give back otherwise is refused with its message,
// and the box shows the stored value again instead of the text that was not
// taken; a ";" alone is taken (it is kept between quotes).
TEST_F(frmFSAircraftEditTest, ARefusedTextGoesBackToTheStoredValueInItsBox) {
    for (int i = 0; i < 4; ++i) ui.ExpectMessage(AircraftEdit::kCfgValueRefused);
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet Two");
        w->txtTitle->setText("'Jet 2'");
        w->txtTitle_LostFocus();
        EXPECT_EQ(w->txtTitle->text(), "Jet Two");
        w->txtType->setText("\"J1\"");
        w->txtType_LostFocus();
        EXPECT_EQ(w->txtType->text(), "J1");
        w->cmATCModel->setEditText("B737 \"x\" 'y' ; old");
        w->cmATCModel_Click();
        EXPECT_EQ(w->cmATCModel->currentText(), "B737");
        w->cmAirline->setEditText("'Beta'");
        w->cmAirline_Click();
        EXPECT_EQ(w->cmAirline->currentText(), "Beta");
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_EQ(Column(w, 0), (QStringList{"Broken Kite", "Jet One", "Jet Two", "Prop Alpha"}));
        w->txtType->setText("J1; AI");
        w->txtType_LostFocus();
        EXPECT_EQ(w->txtType->text(), "J1; AI");
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

TEST_F(frmFSAircraftEditTest, ClassChoiceOfUnknownGoesBackAndAMoveUpdatesTheRows) {
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet Two");
        w->cmClass->setCurrentIndex(0);
        w->cmClass_Click();
        EXPECT_EQ(w->cmClass->currentText(), "Large Jet");
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->cmClass->setCurrentIndex(6);
        w->cmClass_Click();
        EXPECT_EQ(Column(w, 4), (QStringList{"Unknown", "Small Jet", "Small Jet", "Mid Prop"}));
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
}

// The Broken Kite, given the ATC type DHC6 (no class), gets the entry "DHC" in
// Micro Prop, which would also take Prop Alpha (DHC8, Mid Prop): asked first.
// No leaves both rows as they were; Yes shows both in Micro Prop.
TEST_F(frmFSAircraftEditTest, ANewEntryThatTakesOverAnotherAircraftIsAskedAboutFirst) {
    const std::string question =
        "The new class entry 'DHC' in Micro Prop is also found in these aircraft of another class, which would "
        "become Micro Prop too:\r\nProp Alpha (Mid Prop)\r\n\r\nAdd the entry all the same? With No nothing is "
        "changed.";
    ui.ExpectInput(std::string("DHC"));
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
    ui.ExpectInput(std::string("DHC"));
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    ui.ExpectMessage("Do you want to save your changes?", MsgResult::vbNo);
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Broken Kite");
        w->cmATCType->setEditText("DHC6");
        w->cmATCType_Click();
        w->cmClass->setCurrentIndex(AircraftClass::MicroProp);
        w->cmClass_Click();
        EXPECT_EQ(w->cmClass->currentText(), "Unknown");
        EXPECT_EQ(Column(w, 4), (QStringList{"Unknown", "Large Jet", "Large Jet", "Mid Prop"}));
        w->cmClass->setCurrentIndex(AircraftClass::MicroProp);
        w->cmClass_Click();
        EXPECT_EQ(w->cmClass->currentText(), "Micro Prop");
        EXPECT_EQ(Column(w, 4), (QStringList{"Micro Prop", "Large Jet", "Large Jet", "Micro Prop"}));
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

// Jet Two's entry B737 also classes "Other 737" (B737-800) of another file:
// choosing Small Jet names it and asks; No puts the combo back and leaves
// every row and the commands as they were; Yes moves both.
TEST_F(frmFSAircraftEditTest, AMoveThatTakesAircraftOfAnotherFileAlongIsAskedAboutFirst) {
    AircraftFixtures::WriteFile(env.Aircraft("Other/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Other 737\r\n[General]\r\natc_model=B737-800\r\n");
    const std::string question =
        "The class entry 'B737' of Large Jet, which gives 'Jet Two' its class, is also found in these aircraft, "
        "which it would move too:\r\nOther 737 (Large Jet to Small Jet)\r\n\r\nTo give 'Jet Two' alone another "
        "class, answer No and give it an ATC model of its own (its ICAO type designator).\r\n\r\nMove the entry "
        "to Small Jet all the same? With No nothing is changed.";
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    RunEditor([](frmFSAircraftEdit* w) {
        const QStringList before = Column(w, 4);
        ASSERT_EQ(Column(w, 0), (QStringList{"Broken Kite", "Jet One", "Jet Two", "Other 737", "Prop Alpha"}));
        EXPECT_EQ(before, (QStringList{"Unknown", "Large Jet", "Large Jet", "Large Jet", "Mid Prop"}));
        SelectRow(w, "Jet Two");
        w->cmClass->setCurrentIndex(AircraftClass::SmallJet);
        w->cmClass_Click();
        EXPECT_EQ(w->cmClass->currentText(), "Large Jet");
        EXPECT_EQ(Column(w, 4), before);
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->cmClass->setCurrentIndex(AircraftClass::SmallJet);
        w->cmClass_Click();
        EXPECT_EQ(w->cmClass->currentText(), "Small Jet");
        EXPECT_EQ(Column(w, 4), (QStringList{"Unknown", "Small Jet", "Small Jet", "Small Jet", "Mid Prop"}));
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

// A description between quotes followed by a comment shows whole in the
// Description dialog, and an edit saved through the window keeps its quotes
// and the comment; no other line of the file changes.
TEST_F(frmFSAircraftEditTest, AQuotedDescriptionWithACommentShowsWholeAndKeepsQuotesAndCommentThroughAnEdit) {
    const std::string text =
        "[fltsim.0]\r\ntitle=AI Jet\r\ndescription=\"AI model; not flyable.\" ; by J. Doe\r\n\r\n"
        "[General]\r\natc_model=B737\r\n";
    const fs::path cfg = env.Aircraft("AI/aircraft.cfg");
    AircraftFixtures::WriteFile(cfg, text);
    QString shown;
    SetModalRunner([&](QDialog* d) {
        if (auto* box = qobject_cast<frmTextEdit*>(d)) {
            shown = box->txtText->toPlainText();
            box->txtText->setPlainText(shown + " Edited.");
            box->cmdOK->click();
            return d->result();
        }
        auto* w = qobject_cast<frmFSAircraftEdit*>(d);
        EXPECT_NE(w, nullptr);
        if (!w) return d->result();
        SelectRow(w, "AI Jet");
        w->cmdEditDescription->click();
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdSave->click();
        w->cmdCancel->click();
        return d->result();
    });
    const int32_t result = frmFSAircraftEdit::ShowDialog(nullptr);
    SetModalRunner(nullptr);
    ui.VerifyAllMet();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, "AI model; not flyable.");
    std::string expected = text;
    const std::string line = "description=\"AI model; not flyable.\" ; by J. Doe";
    expected.replace(expected.find(line), line.size(), "description=\"AI model; not flyable. Edited.\" ; by J. Doe");
    EXPECT_EQ(ReadFileText(cfg), expected);
}

TEST_F(frmFSAircraftEditTest, CloseAsksFirstAndNoDiscardsTheEdits) {
    ui.ExpectMessageStyle("Do you want to save your changes?", 35, MsgResult::vbCancel);
    ui.ExpectMessageStyle("Do you want to save your changes?", 35, MsgResult::vbNo);
    bool stayed = false;
    const int32_t result = RunEditor([&](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtTitle->setText("Jet Changed");
        w->txtTitle_LostFocus();
        EXPECT_EQ(Column(w, 0)[RowOf(w, "Jet Changed")], "Jet Changed");
        w->cmdCancel->click();  // Cancel: the window stays with the edit
        stayed = w->result() == 0 && w->cmdSave->isEnabled() && gFSAircraft[1].Title == "Jet Changed";
        w->cmdCancel->click();  // No
    });
    ui.VerifyAllMet();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, 0);
    // Nothing unsaved is left in memory, and nothing reached the file.
    for (const auto& r : gFSAircraft) EXPECT_NE(r.Title, "Jet Changed");
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg")), AircraftEditFixtures::JetCfgText());
}

TEST_F(frmFSAircraftEditTest, YesSavesAndTheDialogReportsTheSave) {
    ui.ExpectMessage("Do you want to save your changes?", MsgResult::vbYes);
    const int32_t result = RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Prop Alpha");
        w->ckHeavy->click();
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdCancel->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_NE(ReadFileText(env.Aircraft("Prop/aircraft.cfg")).find("atc_heavy=1\r\n"), std::string::npos);
    // The next opening starts unsaved: closing without changes reports no save.
    EXPECT_EQ(RunEditor([](frmFSAircraftEdit* w) { w->cmdCancel->click(); }), 0);
}

TEST_F(frmFSAircraftEditTest, AFailedSaveKeepsTheWindowOpenWithItsChanges) {
    auto deny = FileFaults::DenyWritesUnder(env.Aircraft("Jet"));
    ui.ExpectMessage("Do you want to save your changes?", MsgResult::vbYes);
    ui.ExpectMessage(std::string(AircraftEdit::kSaveErrorText) + "*");
    ui.ExpectMessage("Do you want to save your changes?", MsgResult::vbNo);
    bool openAfterFailure = false;
    const int32_t result = RunEditor([&](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtVariation->setText("Green");
        w->txtVariation_LostFocus();
        w->cmdCancel->click();
        openAfterFailure = w->cmdSave->isEnabled() && w->cmdUndo->isEnabled();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(result, 0);
}

// A save that could write some aircraft and not others keeps Save and Undo
// for those left, and the dialog reports the files it wrote.
TEST_F(frmFSAircraftEditTest, ASaveThatLeavesOneAircraftUnsavedKeepsSaveForIt) {
    const fs::path jet = env.Aircraft("Jet/aircraft.cfg");
    fs::permissions(jet, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    ui.ExpectMessage(std::string(AircraftEdit::kSaveErrorText) + "\n\n" + AircraftEdit::kNotSavedText + "\nFile '" +
                     MessagePath(jet) + "' could not be written: it is marked read-only.");
    ui.ExpectMessage("Do you want to save your changes?", MsgResult::vbNo);
    bool saveLeft = false;
    const int32_t result = RunEditor([&](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtVariation->setText("Green");
        w->txtVariation_LostFocus();
        SelectRow(w, "Prop Alpha");
        w->ckHeavy->click();
        w->cmdSave->click();
        saveLeft = w->cmdSave->isEnabled() && w->cmdUndo->isEnabled();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
    EXPECT_TRUE(saveLeft);
    EXPECT_EQ(result, 1);
    EXPECT_NE(ReadFileText(env.Aircraft("Prop/aircraft.cfg")).find("atc_heavy=1\r\n"), std::string::npos);
    EXPECT_EQ(ReadFileText(jet), AircraftEditFixtures::JetCfgText());
}

TEST_F(frmFSAircraftEditTest, Fs2002ModeDisablesTheParkingControls) {
    gFSVersion = 1;
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        for (QWidget* c : std::initializer_list<QWidget*>{w->lblATCParkingTypes, w->cmATCParkingTypes,
                                                          w->lblATCParkingCodes, w->cmATCParkingCodes,
                                                          w->cmdATCParking})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_FALSE(CellColour(w, "Jet Two", 3).isValid());
        EXPECT_TRUE(w->txtTitle->isEnabled());
        w->cmdCancel->click();
    });
}

TEST_F(frmFSAircraftEditTest, AssignParkingAsksForTheModeAndRebuildsTheList) {
    ui.ExpectMessage("Assigned ATC parking codes to *");
    RunEditor([](frmFSAircraftEdit* w) {
        SetModalRunner([](QDialog* d) {
            auto* m = qobject_cast<frmSelectATCParkingMode*>(d);
            EXPECT_NE(m, nullptr);
            if (!m) return 0;
            EXPECT_EQ(m->windowTitle(), "ATC Parking Codes and Types Assignment");
            EXPECT_EQ(m->cmMode->currentText(), "Parking Codes and Types");
            EXPECT_TRUE(m->ckAll->isChecked());
            m->cmMode->setCurrentIndex(1);
            m->cmdOK->click();
            return m->result();
        });
        w->cmdATCParking->click();
        EXPECT_TRUE(w->cmdSave->isEnabled());
        // Codes only: the codes are assigned, and the rebuilt row is marked
        // orange exactly while the record still lacks parking types.
        EXPECT_EQ(Record("Jet Two").AtcParkingCodes, "BET");
        EXPECT_EQ(CellColour(w, "Jet Two", 3) == QColor(255, 112, 0), Record("Jet Two").AtcParkingTypes.empty());
        SelectRow(w, "Jet Two");
        EXPECT_EQ(w->cmATCParkingCodes->currentText(), "BetaMain - BET");
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

TEST(frmSelectATCParkingMode, OkHandsOutTheChoiceCancelAndTheCloseBoxDoNot) {
    int32_t mode = 7;
    bool only = true;
    SetModalRunner([](QDialog* d) {
        auto* m = static_cast<frmSelectATCParkingMode*>(d);
        EXPECT_FALSE(m->close());  // the close box is refused
        m->cmMode->setCurrentIndex(2);
        m->ckAll->setChecked(false);
        m->cmdOK->click();
        return m->result();
    });
    EXPECT_TRUE(frmSelectATCParkingMode::GetMode(mode, only, nullptr));
    EXPECT_EQ(mode, 2);
    EXPECT_FALSE(only);
    SetModalRunner([](QDialog* d) {
        auto* m = static_cast<frmSelectATCParkingMode*>(d);
        m->cmMode->setCurrentIndex(1);
        m->reject();  // Esc
        return m->result();
    });
    mode = 7;
    only = true;
    EXPECT_FALSE(frmSelectATCParkingMode::GetMode(mode, only, nullptr));
    EXPECT_EQ(mode, 7);
    EXPECT_TRUE(only);
    SetModalRunner(nullptr);
}

}  // namespace

namespace {

TEST_F(frmFSAircraftEditTest, LeavingTheSpeedBoxForAButtonTakesTheValue) {
    RunEditor([](frmFSAircraftEdit* w) {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        SelectRow(w, "Jet One");
        w->txtSpeed->setFocus();
        QApplication::processEvents();
        const int32_t before = Record("Jet One").CfgCruiseSpeed;
        const fs::path cfg = Record("Jet One").CfgPath;
        w->txtSpeed->setText("350");
        w->cmdACTypeDat->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(w->cmdSave->isEnabled());
        // The speed is stored for every listed record of the same aircraft.cfg.
        int siblings = 0;
        for (const tFSAircraft& r : gFSAircraft) {
            if (r.CfgPath != cfg || RowOf(w, QString::fromStdString(r.Title)) < 0) continue;
            ++siblings;
            EXPECT_EQ(r.CfgCruiseSpeed, 350) << r.Title;
        }
        EXPECT_GE(siblings, 2);
        w->hide();
        w->cmdUndo->click();
        for (const tFSAircraft& r : gFSAircraft) {
            if (r.CfgPath == cfg) {
                EXPECT_EQ(r.CfgCruiseSpeed, before) << r.Title;
            }
        }
        w->cmdCancel->click();
    });
}

}  // namespace

namespace {

// Every box whose text goes into aircraft.cfg refuses a letter the file cannot
// hold with the one message and goes back to the stored value: as "?" it would
// be written as another text, and a model, texture or AIR file name would name
// another folder or file. A name with Western letters is taken and makes its
// folder under that name.
TEST_F(frmFSAircraftEditTest, ATypedTextAircraftCfgCannotHoldIsRefusedAndTheBoxGoesBack) {
    struct Case {
        const char* what;  // the name the message gives the value
        QLineEdit* frmFSAircraftEdit::*line;
        QComboBox* frmFSAircraftEdit::*combo;
        void (frmFSAircraftEdit::*leave)();
    };
    using F = frmFSAircraftEdit;
    const Case cases[] = {
        {"title", &F::txtTitle, nullptr, &F::txtTitle_LostFocus},
        {"ATC id", &F::txtATCID, nullptr, &F::txtATCID_LostFocus},
        {"flight number", &F::txtFlightNumber, nullptr, &F::txtFlightNumber_LostFocus},
        {"manufacturer", &F::txtManufacturer, nullptr, &F::txtManufacturer_LostFocus},
        {"type", &F::txtType, nullptr, &F::txtType_LostFocus},
        {"variation", &F::txtVariation, nullptr, &F::txtVariation_LostFocus},
        {"model name", &F::txtModelFile, nullptr, &F::txtModelFile_LostFocus},
        {"texture name", &F::txtTexture, nullptr, &F::txtTexture_LostFocus},
        {"AIR file name", &F::txtSim, nullptr, &F::txtSim_LostFocus},
        {"ATC model", nullptr, &F::cmATCModel, &F::cmATCModel_Click},
        {"ATC type", nullptr, &F::cmATCType, &F::cmATCType_Click},
        {"airline", nullptr, &F::cmAirline, &F::cmAirline_Click},
        {"parking codes", nullptr, &F::cmATCParkingCodes, &F::cmATCParkingCodes_Click},
        {"parking types", nullptr, &F::cmATCParkingTypes, &F::cmATCParkingTypes_Click},
    };
    const std::string cfgBefore = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
    RunEditor([&](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        const tFSAircraft before = Record("Jet One");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ui.ExpectMessage(TextNotStorableMessage(c.what, "aircraft.cfg"));
            const auto shown = [&] { return c.line ? (w->*c.line)->text() : (w->*c.combo)->currentText(); };
            const QString old = shown();
            const QString typed = QString::fromUtf8("\xD0\xA2\xD1\x83-154");  // Cyrillic "Tu-154"
            if (c.line)
                (w->*c.line)->setText(typed);
            else
                (w->*c.combo)->setEditText(typed);
            (w->*c.leave)();
            ui.VerifyAllMet();
            EXPECT_EQ(shown(), old);
            EXPECT_FALSE(w->cmdSave->isEnabled());
        }
        const tFSAircraft& after = Record("Jet One");
        for (auto field : {&tFSAircraft::Title, &tFSAircraft::AtcId, &tFSAircraft::AtcFlightNumber,
                           &tFSAircraft::UiManufacturer, &tFSAircraft::UiType, &tFSAircraft::UiVariation,
                           &tFSAircraft::Model, &tFSAircraft::Texture, &tFSAircraft::Sim, &tFSAircraft::AtcModel,
                           &tFSAircraft::AtcType, &tFSAircraft::AtcAirline, &tFSAircraft::AtcParkingCodes,
                           &tFSAircraft::AtcParkingTypes})
            EXPECT_EQ(after.*field, before.*field);
        ui.ExpectMessage("New texture folder does not exist.*", MsgResult::vbYes);
        w->txtTexture->setText(QString::fromUtf8("L\xC3\xB6we"));
        w->txtTexture_LostFocus();
        EXPECT_EQ(w->txtTexture->text(), QString::fromUtf8("L\xC3\xB6we"));
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg")), cfgBefore);
    EXPECT_TRUE(fs::is_directory(env.Aircraft("Jet") / fs::path(u8"texture.Löwe")));
    EXPECT_FALSE(fs::exists(env.Aircraft("Jet/texture.???")));
    EXPECT_FALSE(fs::exists(env.Aircraft("Jet/model.???")));
}

// As a user meets it: a Cyrillic title is refused, another edit is saved, and
// the file keeps its old title.
TEST_F(frmFSAircraftEditTest, ASaveAfterARefusedTitleKeepsTheOldTitleInTheFile) {
    ui.ExpectMessage(TextNotStorableMessage("title", "aircraft.cfg"));
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet One");
        w->txtTitle->setText(QString::fromUtf8("\xD0\xA2\xD1\x83-154"));
        w->txtTitle_LostFocus();
        EXPECT_EQ(w->txtTitle->text(), "Jet One");
        w->txtManufacturer->setText("Maker Two");
        w->txtManufacturer_LostFocus();
        w->cmdSave->click();
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
    const std::string cfg = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
    EXPECT_NE(cfg.find("[fltsim.0]\r\ntitle=Jet One\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("ui_manufacturer=Maker Two\r\n"), std::string::npos);
    EXPECT_EQ(cfg.find("?"), std::string::npos);
}

TEST_F(frmFSAircraftEditTest, ARefusedTextKeepsItsRowAndItsBox) {
    ui.ExpectMessage("Speed should be a numeric value.");
    RunEditor([](frmFSAircraftEdit* w) {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        SelectRow(w, "Jet One");
        w->txtSpeed->setFocus();
        QApplication::processEvents();
        w->txtSpeed->setText("fast");
        // A click on another row: the focus leaves first, then the row would change.
        w->lvAircrafts->setFocus(Qt::MouseFocusReason);
        SelectRow(w, "Prop Alpha");
        QApplication::processEvents();
        EXPECT_EQ(w->txtTitle->text(), "Jet One");
        EXPECT_EQ(w->lvAircrafts->currentIndex().data().toString(), "Jet One");
        EXPECT_EQ(w->txtSpeed->text(), "fast");
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->txtSpeed->setText("450");
        w->hide();
        w->cmdCancel->click();
    });
    ui.VerifyAllMet();
}

// Undo stays on the row the user was on, though the list is sorted other than
// by table order; a typed title with a comma is taken and said once.
TEST_F(frmFSAircraftEditTest, UndoKeepsTheSelectedRowAndACommaTitleIsSaidOnce) {
    RunEditor([this](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet Two");
        w->txtVariation->setText("Teal");
        w->txtVariation_LostFocus();
        w->lvAircrafts_ColumnClick(0);  // titles descending: Jet Two is not on the first row
        ASSERT_NE(RowOf(w, "Jet Two"), 0);
        w->cmdUndo->click();
        EXPECT_EQ(w->txtTitle->text(), "Jet Two");
        EXPECT_EQ(w->txtVariation->text(), "Blue");
        EXPECT_EQ(w->lvAircrafts->currentIndex().row(), RowOf(w, "Jet Two"));
        EXPECT_EQ(Column(w, 0), (QStringList{"Prop Alpha", "Jet Two", "Jet One", "Broken Kite"}));
        w->lvAircrafts_ColumnClick(0);  // the window keeps its order for the next opening: back to ascending
        EXPECT_EQ(w->txtTitle->text(), "Jet Two");

        ui.ExpectMessageStyle(AircraftEdit::kTitleNotForPlans, MsgStyle::vbInformation, MsgResult::vbOK);
        SelectRow(w, "Prop Alpha");
        w->txtTitle->setText("Prop Alpha, Blue");
        w->txtTitle_LostFocus();
        ui.VerifyAllMet();
        EXPECT_EQ(Record("Prop Alpha, Blue").AtcAirline, "Gamma");
        // Leaving the box again, or Save taking every box, says nothing more.
        const size_t told = ui.Messages().size();
        w->txtTitle_LostFocus();
        w->cmdSave->click();
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_EQ(ui.Messages().size(), told);
        w->cmdCancel->click();
    });
    EXPECT_NE(ReadFileText(env.Aircraft("Prop/aircraft.cfg")).find("title=Prop Alpha, Blue\r\n"), std::string::npos);
}

TEST_F(frmFSAircraftEditTest, ATypedTextReachesItsRecordAlsoWithoutAFocusChange) {
    RunEditor([](frmFSAircraftEdit* w) {
        SelectRow(w, "Jet Two");
        w->txtVariation->setText("Teal");
        w->cmATCType->setEditText("BOEING NEW");
        SelectRow(w, "Prop Alpha");
        EXPECT_TRUE(w->cmdSave->isEnabled());
        for (const auto& r : gFSAircraft) {
            if (r.Title == "Jet Two") {
                EXPECT_EQ(r.UiVariation, "Teal");
            }
            if (r.Title == "Jet One" || r.Title == "Jet Two") {
                EXPECT_EQ(r.AtcType, "BOEING NEW");
            }
            if (r.Title == "Prop Alpha") {
                EXPECT_EQ(r.UiVariation, "");
            }
        }
        w->cmdUndo->click();
        w->cmdCancel->click();
    });
    // Undo took the values back; they had reached Jet Two (and its file's siblings) before.
    for (const auto& r : gFSAircraft) EXPECT_NE(r.UiVariation, "Teal");
}

// The codes of the first shipped parking set whose airline is the text, case
// aside; empty when no set names it.
std::string FirstSetCodes(const std::string& airline) {
    for (const tParkingSpec& p : gParkingSpecs)
        if (EqualsNoCase(p.Airline, airline)) return p.ParkingCodes;
    return {};
}

// With the shipped name lists and parking sets, an install whose aircraft name
// their airlines by call sign and one that names them by name are both shown
// as known airlines, and "Assign Parking Codes/Types" gives every aircraft the
// codes of its airline's set; the code list shows each set once.
TEST_F(frmFSAircraftEditTest, ShippedSetsGiveCallSignAndNameInstallsTheCodesOfTheirAirline) {
    for (const char* file : {"KLOD_NAL.CFG", "KLOD_PS.cfg"})
        fs::copy_file(ShippedConfigFolder() / file, env.Program.Path() / file, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(modConfig::LoadNalCfg());
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    const std::vector<AirlineCallSign>& airlines = ShippedAirlineCallSigns();
    struct Form {
        const char* Name;
        std::string AirlineCallSign::*Field;
    };
    for (const Form form : {Form{"call sign", &AirlineCallSign::CallSign}, Form{"name", &AirlineCallSign::Name}}) {
        SCOPED_TRACE(form.Name);
        // One aircraft.cfg with a variation for each airline, written in this form.
        std::string cfg;
        for (size_t k = 0; k < airlines.size(); ++k)
            cfg += "[fltsim." + std::to_string(k) + "]\r\ntitle=Livery " + airlines[k].Name +
                   "\r\nsim=jet\r\ntexture=\r\natc_airline=" + airlines[k].*form.Field + "\r\n\r\n";
        cfg += "[General]\r\natc_type=BOEING\r\natc_model=B737\r\n";
        AircraftFixtures::WriteFile(env.Aircraft("Liveries/aircraft.cfg"), cfg);
        AircraftFixtures::WriteFile(env.Aircraft("Liveries/texture/t.bmp"), "t");
        // Every airline of the table has a set (the editor's own test aircraft
        // of airlines Beta and Gamma have none).
        ui.ExpectMessage("Assigned ATC parking codes to " + std::to_string(airlines.size()) + " and *");
        RunEditor([&](frmFSAircraftEdit* w) {
            for (const AirlineCallSign& a : airlines)
                EXPECT_NE(CellColour(w, QString::fromStdString("Livery " + a.Name), 3), QColor(255, 0, 0))
                    << a.*form.Field << " is shown as an unknown airline";
            QStringList codeChoices;
            for (int k = 0; k < w->cmATCParkingCodes->count(); ++k) codeChoices << w->cmATCParkingCodes->itemText(k);
            EXPECT_EQ(codeChoices.removeDuplicates(), 0);
            EXPECT_TRUE(codeChoices.contains("British Airways gates - BAW,BA"));

            SetModalRunner([](QDialog* d) {
                auto* m = qobject_cast<frmSelectATCParkingMode*>(d);
                EXPECT_NE(m, nullptr);
                if (!m) return 0;
                m->cmdOK->click();  // codes and types, aircraft without them only
                return m->result();
            });
            w->cmdATCParking->click();
            int32_t withCodes = 0;
            for (const AirlineCallSign& a : airlines) {
                SCOPED_TRACE(a.*form.Field);
                const std::string expected = FirstSetCodes(a.Name);
                EXPECT_EQ(Record("Livery " + a.Name).AtcParkingCodes, expected);
                withCodes += expected.empty() ? 0 : 1;
            }
            EXPECT_GT(withCodes, 0);
            w->cmdUndo->click();
            w->cmdCancel->click();
        });
        ui.VerifyAllMet();
    }
}

}  // namespace

namespace {

TEST(frmFSAircraftEditLayout, TheWindowCannotShrinkBelowItsControls) {
    frmFSAircraftEdit w;
    w.show();
    QApplication::processEvents();
    const QSize minimum = w.minimumSize();
    EXPECT_GE(minimum.height(), w.frAircraft->minimumSizeHint().height() + w.lvAircrafts->minimumHeight());
    w.resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(w.width(), minimum.width());
    EXPECT_GE(w.height(), minimum.height());
    for (QLineEdit* box : w.frAircraft->findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith("txt")) {
            EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->objectName().toStdString();
        }
    }
    w.hide();
}

}  // namespace

// The class box applies each arrow key and each wheel notch: two steps up
// (Micro Prop, Not Used) and two down take Prop Alpha back to Mid Prop, its
// entry with its values at its place, and Save leaves KLOD_AC.CFG byte for
// byte as it was.
TEST_F(frmFSAircraftEditTest, TwoClassStepsUpAndTwoDownLeaveTheClassFileAsItWas) {
    const std::string file = "[Micro Prop,140,0,100,0,600,0,,0,,0]\r\n\r\n"
                             "[Mid Prop,200,0,150,0,1100,0,,0,RAMP,0]\r\n"
                             "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80\r\n"
                             "Dash\r\n"
                             "\r\n[Large Jet,480,250,420,1000,5500,0,,0,GATE_HEAVY,0]\r\nB737\r\n"
                             "\r\n[Not Used]\r\nZeppelin\r\n";
    enum class Step { Keys, Wheel };
    for (const Step how : {Step::Keys, Step::Wheel}) {
        SCOPED_TRACE(how == Step::Keys ? "arrow keys" : "wheel");
        env.Program.WriteRaw("KLOD_AC.CFG", file);
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        RunEditor([how](frmFSAircraftEdit* w) {
            SelectRow(w, "Prop Alpha");
            auto step = [&](bool up) {
                if (how == Step::Keys) {
                    QTest::keyClick(w->cmClass, up ? Qt::Key_Up : Qt::Key_Down);
                } else {
                    const QPointF at(5, 5);
                    QWheelEvent wheel(at, w->cmClass->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(w->cmClass, &wheel);
                }
            };
            const QStringList shown = {"Micro Prop", "Not Used", "Micro Prop", "Mid Prop"};
            for (int k = 0; k < 4; ++k) {
                step(k < 2);
                EXPECT_EQ(w->cmClass->currentText(), shown[k]) << k;
                EXPECT_EQ(Column(w, 4).at(RowOf(w, "Prop Alpha")), shown[k]) << k;
            }
            EXPECT_EQ(Record("Prop Alpha").CruiseSpeed, 260);
            w->cmdSave->click();
            w->cmdCancel->click();
        });
        ui.VerifyAllMet();
        EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);
    }
}
