/*
 * Checks the gate-resize dialog: its controls and captions, the ten-entry type list, the size
 * label that follows the size text, the refusal of a non-numeric size, and a full resize of a
 * scenery file. The resize test builds a temporary program folder whose simulator path lives in a
 * memory settings store, and writes a BGL file with two parkings through the builder. It drives
 * the modal dialog from the modal runner. It then reads the radii back as raw floats at the
 * offsets the builder reports, and compares the backup with the original bytes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "ScopedState.h"
#include "BglBuilder.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/simulator/frmResizeGates.h"

namespace {

TEST(frmResizeGates, ControlsCaptionsAndTypeList) {
    frmResizeGates dlg;
    EXPECT_EQ(dlg.windowTitle(), "Gate Resize");
    // Every named control must exist, and the name is printed on failure.
    for (const char* name : {"txtICAO", "lblICAO", "txtSearch", "lblSearch", "ckBackup", "txtSize", "lblSize",
                             "cmdOK", "cmdCancel", "cmType", "lblType"})
        EXPECT_NE(dlg.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(dlg.findChild<QPushButton*>("cmdOK")->text(), "&Resize");
    EXPECT_EQ(dlg.findChild<QPushButton*>("cmdCancel")->text(), "&Close");
    EXPECT_EQ(dlg.findChild<QCheckBox*>("ckBackup")->text(), "&Backup AFD Files");
    auto* type = dlg.findChild<QComboBox*>("cmType");
    ASSERT_EQ(type->count(), 10);
    EXPECT_EQ(type->currentText(), "Dock GA");
    EXPECT_EQ(type->itemText(9), "Ramp Mil Combat");
    EXPECT_EQ(dlg.lblSize->text(), "New &Size (m)");
    // The label gains a feet figure only while the text parses as a number, and drops it again for
    // "x".
    dlg.txtSize->setText("12.5");
    EXPECT_EQ(dlg.lblSize->text(), "New &Size (m) - 39.37 ft");
    dlg.txtSize->setText("x");
    EXPECT_EQ(dlg.lblSize->text(), "New &Size (m)");
}

TEST(frmResizeGates, ANonNumericSizeIsRefusedAndNothingRuns) {
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Size has to be a numeric value.", MsgStyle::vbExclamation, MsgResult::vbOK);
    frmResizeGates dlg;
    dlg.txtSize->setText("big");
    dlg.cmdOK->click();
    // ChosenType stays 0, showing that the run stopped at the size check.
    EXPECT_EQ(dlg.ChosenType(), 0);
}

TEST(frmResizeGates, ResizeRunsThroughTheModalDialog) {
    // The app state is reset and the program path points at the temporary folder, so the resize
    // works only on the file written here.
    ResetAppState();
    TempFolder tmp;
    ScopedAppPath program(tmp.Path());
    MemorySettingsStore store;
    // The simulator's executable path is stored as a machine setting, which places the scenery
    // under tmp/fs.
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                     (tmp.Path() / "fs").string());
    SetSettingsStore(&store);
    bgl::Body body;
    body.Position(0, 0, 0)
        .Ident("KSEA")
        .Parkings({{1, 2, 20.0f, 0, bgl::ParkingFlags(12, 1, 10)}, {1, 2, 20.0f, 0, bgl::ParkingFlags(12, 2, 11)}})
        .End();
    bgl::File file;
    file.Region("North America").Airport("Seattle", body);
    const std::string before = file.Bytes();
    tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/a.bgl", before);

    ScriptedUserInterface ui;
    // Each of the two runs reports one gate, so two identical messages are queued.
    ui.ExpectMessage("Successfully resized 1 Gates matching the given type.");
    ui.ExpectMessage("Successfully resized 1 Gates matching the given type.");
    int32_t chosen = -1, changed = -1;
    SetModalRunner([&](QDialog* d) {
        auto* dlg = static_cast<frmResizeGates*>(d);
        dlg->findChild<QComboBox*>("cmType")->setCurrentText("Gate Heavy");
        dlg->findChild<QLineEdit*>("txtSize")->setText("33");
        // The partial code "sea" is enough to reach KSEA.
        dlg->findChild<QLineEdit*>("txtICAO")->setText("sea");
        dlg->findChild<QCheckBox*>("ckBackup")->setChecked(true);
        dlg->findChild<QPushButton*>("cmdOK")->click();
        dlg->findChild<QPushButton*>("cmdOK")->click();  // a second run counts only its own
        chosen = dlg->ChosenType();
        changed = dlg->ChangedCount();
        EXPECT_TRUE(dlg->isEnabled());
        dlg->findChild<QPushButton*>("cmdCancel")->click();
        // The runner returns the result the dialog set when Close shut it.
        return dlg->result();
    });
    frmResizeGates::ShowDialog(nullptr);
    SetModalRunner(nullptr);
    SetSettingsStore(nullptr);
    EXPECT_EQ(chosen, 10);
    EXPECT_EQ(changed, 1);
    const std::string after = tmp.Read("fs/SCENEDB/AFDFILES/SCENERY/a.bgl");
    float r0, r1;
    // The radii are copied out byte for byte at the offsets the builder recorded: 33 for the
    // matching parking, while the other stays at 20.
    std::memcpy(&r0, after.data() + file.RadiusOffsets()[0], 4);
    std::memcpy(&r1, after.data() + file.RadiusOffsets()[1], 4);
    EXPECT_FLOAT_EQ(r0, 33.0f);
    EXPECT_FLOAT_EQ(r1, 20.0f);
    // The backup holds the bytes from before either run, not the file as changed by the first run.
    EXPECT_EQ(tmp.Read("fs/SCENEDB/AFDFILES/SCENERY/a.bgl.klod.bak"), before);
    EXPECT_EQ(ui.BusyDepth(), 0);
}

}  // namespace
