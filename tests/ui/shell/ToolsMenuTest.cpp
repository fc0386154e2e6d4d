/*
 * Tests the Tools menu's check marks and the checks run on the start-number, start-time and
 * percent fields when they lose the focus. A small window builds one action per switch and the
 * three fields under the object names used in the main window; ShowSwitchChecks and
 * InstallFieldValidation then work on that window. The tests that change the global app state
 * reset it at their start and their end. ScriptedUserInterface expects the messages a refusal
 * shows. A field left by Tab or the mouse is checked, while a change of focus to another window or
 * to a popup is not.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include "ScriptedUserInterface.h"
#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"
#include "core/shell/OptionSwitches.h"
#include "ui/shell/ToolsMenu.h"

namespace {

// A window with the Tools menu's switch items and two fields, named as in the
// main window.
class ToolsWindow : public QMainWindow {
public:
    ToolsWindow() {
        QMenu* tools = menuBar()->addMenu("&Tools");
        // One action per switch, named by its MenuItem so that Item can find it.
        for (const auto& option : OptionSwitches::Switches()) {
            QAction* item = tools->addAction(QString::fromStdString(option.Caption));
            item->setObjectName(QString::fromStdString(option.MenuItem));
        }
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        txtStartNumber = new QLineEdit("1", page);
        txtStartNumber->setObjectName("txtStartNumber");
        txtTTStart = new QLineEdit("00:00:00", page);
        txtTTStart->setObjectName("txtTTStart");
        txtTTPercent = new QLineEdit("100", page);
        txtTTPercent->setObjectName("txtTTPercent");
        layout->addWidget(txtStartNumber);
        layout->addWidget(txtTTStart);
        layout->addWidget(txtTTPercent);
        setCentralWidget(page);
    }
    QAction* Item(const char* name) { return findChild<QAction*>(name); }
    // The third field slot is left empty because this window has no such field.
    ValidatedFields Fields() { return {txtStartNumber, txtTTStart, nullptr, txtTTPercent}; }
    QLineEdit* txtStartNumber;
    QLineEdit* txtTTStart;
    QLineEdit* txtTTPercent;
};

// Sends a focus-out event straight to the field, so validation runs with the given reason without
// the real focus moving.
void LeaveField(QLineEdit* field, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(field, &out);
}

TEST(ToolsMenuSwitches, CheckMarksFollowValuesReadFromTheSettings) {
    ResetAppState();
    // The switches are set after the reset, so the check marks must follow these values; undo is
    // checked from the value the reset left.
    gDebugOn = true;
    gBackupPlan = false;
    ToolsWindow window;
    ShowSwitchChecks(&window);
    EXPECT_TRUE(window.Item("mnuToolsDebug")->isChecked());
    EXPECT_FALSE(window.Item("mnuToolsBackupPlan")->isChecked());
    EXPECT_TRUE(window.Item("mnuToolsUndoOn")->isChecked());
    ResetAppState();
}

TEST(FieldValidationHook, RefusedStartNumberShowsItsMessageAndKeepsTheOldValue) {
    ResetAppState();
    ScriptedUserInterface ui;
    ToolsWindow window;
    InstallFieldValidation(&window, window.Fields());

    // 1.5 passes without a message: the start number becomes 2 and the field keeps the typed text.
    window.txtStartNumber->setText("1.5");
    LeaveField(window.txtStartNumber, Qt::TabFocusReason);
    EXPECT_EQ(gStartNumber, 2);
    EXPECT_EQ(window.txtStartNumber->text(), "1.5");

    ui.ExpectMessageStyle(FieldValidation::NumberTooLarge, MsgStyle::vbExclamation, MsgResult::vbOK);
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value; it is refused with the
    // exclamation-style message and the start number stays 2.
    window.txtStartNumber->setText("4294967296");
    LeaveField(window.txtStartNumber, Qt::MouseFocusReason);
    EXPECT_EQ(gStartNumber, 2);
    EXPECT_EQ(window.txtStartNumber->text(), "4294967296");

    // Another window or a menu taking the focus runs no check.
    LeaveField(window.txtStartNumber, Qt::ActiveWindowFocusReason);
    LeaveField(window.txtStartNumber, Qt::PopupFocusReason);
    ResetAppState();
}

TEST(FieldValidationHook, FocusGoesBackToARefusedField) {
    ScriptedUserInterface ui;
    ToolsWindow window;
    InstallFieldValidation(&window, window.Fields());
    window.show();
    // The window must be active and hold the real focus so that a refused field can take the focus
    // back.
    window.activateWindow();
    QApplication::processEvents();
    window.txtTTPercent->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(window.txtTTPercent->hasFocus());
    ui.ExpectMessage(FieldValidation::PercentNotNumeric);
    window.txtTTPercent->setText("ten");
    window.txtTTStart->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Validation has pulled the focus back to the refused percent field.
    EXPECT_TRUE(window.txtTTPercent->hasFocus());
    // Corrected, the focus may leave.
    window.txtTTPercent->setText("10");
    window.txtTTStart->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(window.txtTTStart->hasFocus());
}

TEST(FieldValidationHook, TimeAndPercentFieldsRefuseWithTheirMessages) {
    ScriptedUserInterface ui;
    ToolsWindow window;
    InstallFieldValidation(&window, window.Fields());
    window.txtTTStart->setText("7:30");
    LeaveField(window.txtTTStart, Qt::TabFocusReason);
    // The two messages are expected in this order: the invalid time first, then the percent above
    // 100.
    ui.ExpectMessage(FieldValidation::InvalidTime).ExpectMessage(FieldValidation::PercentAbove100);
    window.txtTTStart->setText("1/2/2024");
    LeaveField(window.txtTTStart, Qt::TabFocusReason);
    window.txtTTPercent->setText("100.6");
    LeaveField(window.txtTTPercent, Qt::BacktabFocusReason);
    // The refused percent stays in the field as it was typed.
    EXPECT_EQ(window.txtTTPercent->text(), "100.6");
}

}  // namespace
