/*
 * Drives the real flight edit dialog against a fixture plan. Each test installs the plan, opens
 * one entry of gFlights through frmFlightEdit::EditFlight, and lets a lambda act on the shown
 * widgets. Edit installs a modal runner that stands in for the dialog's own loop and returns its
 * result. The member ui is told beforehand which messages and print jobs the test expects and what
 * each answers. Results are checked in gFlights, the check flags and the returned result, and
 * TearDown undoes every hook so no test sees another's state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "../../core/flightedit/FlightEditFixture.h"
#include "ui/PdfFiles.h"
#include "ui/SpontaneousEvent.h"
#include "TempFolder.h"
#include "core/flightedit/FlightEditFields.h"
#include "core/util/Text.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/shell/QtUserInterface.h"

namespace {

using modFlightEdit::FlightEditSession;

// Fixture for every test below. Tests change gFlights and the global check flags directly, so they
// rely on SetUp reinstalling the plan each time.
class FlightEditDialog : public ::testing::Test {
protected:
    // Reinstalls the plan before each test, so earlier edits saved by OK never leak into the next
    // test.
    void SetUp() override { FlightEditFixture::InstallPlan(); }
    // Clears the runner and the script before the plan. The runner's lambda holds references to
    // locals of an Edit call that has already returned, so a later EditFlight would call through
    // dangling references if it were left set.
    void TearDown() override {
        SetModalRunner(nullptr);
        frmFlightEdit::SetScript(nullptr);
        FlightEditFixture::ClearPlan();
    }

    // Opens entry `position` of gFlights in the real dialog, shown offscreen,
    // and lets `drive` act on it.
    modFlightEdit::tEditFlightResult Edit(int32_t position, const std::function<void(frmFlightEdit&)>& drive,
                                          int32_t leg = -1) {
        // Counts runner calls. The check after EditFlight fails both when no dialog was shown and
        // when it was shown twice.
        int runs = 0;
        // Shows and activates the dialog and processes events so the first focus and selection
        // settle before drive acts. The second processEvents lets queued work from drive finish,
        // such as a click that closes the dialog. result() then reports whether the dialog was
        // accepted.
        SetModalRunner([&](QDialog* d) {
            ++runs;
            auto& dialog = *static_cast<frmFlightEdit*>(d);
            dialog.show();
            dialog.activateWindow();
            QApplication::processEvents();
            drive(dialog);
            QApplication::processEvents();
            return d->result();
        });
        // With the default leg of -1 the tests see the first row current; with 2 they see the
        // third.
        auto result = frmFlightEdit::EditFlight(position, false, leg);
        EXPECT_EQ(runs, 1);
        return result;
    }

    static void Leave(QLineEdit* field, QWidget* next) {
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Holds the expected messages and print jobs, in order, with the answer each returns. A
    // message a test did not script is unexpected.
    ScriptedUserInterface ui;
};

// Opens flight 1 on leg 2 and checks the first view. The name loop looks controls up by
// objectName, so renaming any of these object names fails the test.
TEST_F(FlightEditDialog, ShowsTheFlightWithEveryControlNamed) {
    Edit(1, [](frmFlightEdit& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Flight");
        EXPECT_EQ(d.cmAircraft->currentText(), "Prop Two (AC#2)");
        EXPECT_EQ(d.txtReg->text(), "D-EQLM");
        EXPECT_EQ(d.txtPercent->text(), "20");
        EXPECT_EQ(d.cmPeriod->currentText(), "WEEK");
        EXPECT_EQ(d.cmZone->currentText(), "GMT");
        EXPECT_EQ(d.cmZone->count(), 38);
        EXPECT_TRUE(d.opIFR->isChecked());
        ASSERT_EQ(d.lvLegs->topLevelItemCount(), 3);
        EXPECT_EQ(d.lvLegs->headerItem()->text(4), "Flight Number");
        EXPECT_EQ(d.lvLegs->topLevelItem(2)->text(3), "0/00:45:00");
        EXPECT_EQ(d.lvLegs->currentItem(), d.lvLegs->topLevelItem(2));
        EXPECT_EQ(d.cmDay->currentText(), "Saturday");
        EXPECT_EQ(d.txtTime->text(), "23:30:00");
        EXPECT_TRUE(d.frLeg->title().startsWith("Edit Le&g properties - Distance 120nm"));
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        for (const char* name : {"frFlight", "cmAircraft", "txtReg", "cmPeriod", "txtPercent", "cmZone", "opIFR",
                                 "opVFR", "lvLegs", "cmdAdd", "cmdDelete", "cmdUndo", "cmdPrint", "frLeg",
                                 "cmDeparture", "cmArrival", "cmDay", "txtTime", "txtLevel", "txtNumber",
                                 "ckUseNumber", "ckFixedETA", "ckTNG", "txtETA", "ckAircraftRange", "ckFlightLevel",
                                 "ckFlightTimes", "cmdOK", "cmdCancel"})
            EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
        // Cancel closes the dialog, so the runner returns and nothing is saved.
        d.cmdCancel->click();
    }, 2);
}

// The stored period is lower case, yet item 7, "WEEK", is selected, and OK writes back "week"
// rather than the item's text.
TEST_F(FlightEditDialog, APeriodStoredInOtherLettersSelectsItsItemAndKeepsItsSpelling) {
    // With every check off, OK raises no warning, and no messages need scripting.
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    gFlights[1].Period = "week";
    const auto r = Edit(1, [](frmFlightEdit& d) {
        EXPECT_EQ(d.cmPeriod->currentIndex(), 7);
        EXPECT_EQ(d.cmPeriod->currentText(), "WEEK");
        EXPECT_TRUE(d.cmDay->isEnabled());
        d.cmdOK->click();
    });
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(gFlights[1].Period, "week");
}

// Legs read as "@TNG10:40:00" and "@TNGTNG12:40:00": each shows both boxes
// ticked, the first on open, the second when its row is clicked, and OK with
// no change saves the flight as it was read. Unticking one box keeps the other
// and the typed arrival.
TEST_F(FlightEditDialog, LegsWithFixedArrivalAndTouchAndGoKeepBothUntilABoxIsChanged) {
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    // Every leg of flight 0 gets both a fixed arrival and touch-and-go.
    for (tLeg& leg : gFlights[0].Legs) leg.FixedEta = leg.TouchAndGo = true;
    gFlights[0].Legs[0].ArrivalTime = "10:40:00";
    gFlights[0].Legs[1].ArrivalTime = "TNG12:40:00";
    // A copy of the flight as read, so the test can compare it with what OK saves.
    const tFlight read = gFlights[0];
    const auto shows = [](frmFlightEdit& d, const char* eta) {
        EXPECT_TRUE(d.ckFixedETA->isChecked());
        EXPECT_TRUE(d.ckTNG->isChecked());
        EXPECT_TRUE(d.txtETA->isEnabled());
        EXPECT_EQ(d.txtETA->text().toStdString(), eta);
    };
    // First open: nothing changed, so OK must save a flight equal to the copy.
    auto r = Edit(0, [&](frmFlightEdit& d) {
        shows(d, "10:40:00");
        d.lvLegs->setCurrentItem(d.lvLegs->topLevelItem(1));
        QApplication::processEvents();
        shows(d, "TNG12:40:00");
        d.cmdOK->click();
    });
    EXPECT_TRUE(r.Accepted);
    EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[0], read));

    // Second open: unticking touch-and-go on the current row, leg 0, keeps its fixed arrival and
    // its typed time.
    r = Edit(0, [&](frmFlightEdit& d) {
        d.ckTNG->click();
        EXPECT_TRUE(d.ckFixedETA->isChecked());
        EXPECT_FALSE(d.ckTNG->isChecked());
        EXPECT_TRUE(d.txtETA->isEnabled());
        d.cmdOK->click();
    });
    EXPECT_TRUE(r.Accepted);
    EXPECT_TRUE(gFlights[0].Legs[0].FixedEta);
    EXPECT_FALSE(gFlights[0].Legs[0].TouchAndGo);
    EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime, "10:40:00");
    // Leg 1 was not touched and keeps both flags.
    EXPECT_TRUE(gFlights[0].Legs[1].FixedEta && gFlights[0].Legs[1].TouchAndGo);
}

// Worked case: leg 0 moved to 13:10 lasts 30 minutes, so it arrives at 13:40. Leg 2 departs at
// 14:00, which leaves 20 minutes of stand time, under 30, and brings one warning. It is answered
// Yes, so OK saves.
TEST_F(FlightEditDialog, AnEditedTimeIsStoredWhenTheFieldIsLeftAndOkSavesAfterTheWarnings) {
    gFlights[0].Legs[1].DepartureTime = "14:00:00";
    // The new departure leaves 20 minutes on the ground before leg 2.
    ui.ExpectMessageStyle("Warning! Stand time is less than 30 minutes for leg number 2.\r\nContinue?",
                          modFlightEdit::WarningStyle, MsgResult::vbYes);
    const auto r = Edit(0, [](frmFlightEdit& d) {
        d.txtTime->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Typed without seconds; leaving the field writes it out in full as "13:10:00".
        d.txtTime->setText("13:10");
        // Typing computes the arrival at once; the list's departure follows on leaving.
        EXPECT_EQ(d.txtETA->text(), "13:40:00");
        EXPECT_EQ(d.lvLegs->topLevelItem(0)->text(2), "10:00:00");
        d.txtLevel->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(d.txtTime->text(), "13:10:00");
        EXPECT_EQ(d.lvLegs->topLevelItem(0)->text(2), "13:10:00");
        // Enter (the default button) keeps the focus in the field: it is stored before OK.
        d.txtNumber->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        d.txtNumber->setText("77");
        d.cmdOK->click();
    });
    // r.Text carries "Jet One", the aircraft name that also begins the printed sheet.
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Text, "Jet One");
    EXPECT_EQ(gFlights[0].Legs[0].DepartureTime, "13:10:00");
    EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime, "13:40:00");
    EXPECT_EQ(gFlights[0].Legs[0].FlightNumber, "77");
}

// Two messages are scripted: one for leaving the refused field, and one when OK checks it again.
TEST_F(FlightEditDialog, ARefusedFieldKeepsTheFocusAndStopsOk) {
    ui.ExpectMessageStyle(modFlightEdit::InvalidLevelText, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(modFlightEdit::InvalidLevelText, MsgStyle::vbExclamation, MsgResult::vbOK);
    const tFlight before = gFlights[0];
    const auto r = Edit(0, [&](frmFlightEdit& d) {
        d.txtLevel->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // "5" is refused as a level. The focus stays in the field and the working leg keeps "120".
        d.txtLevel->setText("5");
        d.txtNumber->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(d.txtLevel->hasFocus());
        // OK checks the field again and does nothing else.
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Session().Working().Legs[0].FlightLevel, "120");
        // Cancel then returns with the plan as it was before.
        d.cmdCancel->click();
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[0], before));
}

// The free texts of a flight refuse a letter the plan file cannot hold (as "?"
// it would be written as another text): the one message, the box shows the
// stored text again, OK does nothing else, and the next OK keeps the old text.
TEST_F(FlightEditDialog, ATypedTextThePlanFileCannotHoldIsRefusedAndTheBoxGoesBack) {
    // A pointer to a member lets one body check both text fields.
    struct Case {
        const char* what;
        QLineEdit* frmFlightEdit::*field;
    };
    const Case cases[] = {{"registration", &frmFlightEdit::txtReg}, {"flight number", &frmFlightEdit::txtNumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly one message per field: the first OK refuses and restores the box, and the second
        // OK passes silently. VerifyAllMet confirms the single message was used.
        ui.ExpectMessageStyle(TextNotStorableMessage(c.what, "the flight plan file"), MsgStyle::vbExclamation,
                              MsgResult::vbOK);
        const tFlight before = gFlights[0];
        const auto r = Edit(0, [&](frmFlightEdit& d) {
            QLineEdit* field = d.*c.field;
            const QString old = field->text();
            field->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            field->setText(QString::fromUtf8("\xD0\xA2\xD1\x83-154"));  // Cyrillic "Tu-154"
            // OK is clicked while the field still has focus, so OK itself runs the field check.
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(field->text(), old);
            EXPECT_TRUE(field->hasFocus());
            d.cmdOK->click();
        });
        ui.VerifyAllMet();
        EXPECT_TRUE(r.Accepted);
        // OK worked out the arrivals again; the free texts are as they were.
        EXPECT_EQ(gFlights[0].Registration, before.Registration);
        ASSERT_EQ(gFlights[0].Legs.size(), before.Legs.size());
        for (size_t k = 0; k < before.Legs.size(); ++k) EXPECT_EQ(gFlights[0].Legs[k].FlightNumber, before.Legs[k].FlightNumber);
    }
}

// The boxes show what OK saves: blanks typed around a registration or a flight
// number, which the flight plans file does not keep, go when the field is left.
TEST_F(FlightEditDialog, BlanksAroundARegistrationOrFlightNumberGoWhenTheFieldIsLeft) {
    // Checks off so OK raises no warnings.
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    const auto r = Edit(0, [](frmFlightEdit& d) {
        d.txtReg->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Leaving the field trims the outer blanks and keeps the inner one, which gives "N 2".
        d.txtReg->setText(" N 2 ");
        d.txtNumber->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(d.txtReg->text(), "N 2");
        d.txtNumber->setText(" 7 ");
        d.txtLevel->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(d.txtNumber->text(), "7");
        // Column 4 of the leg list is the flight number, and it follows the trimmed text.
        EXPECT_EQ(d.lvLegs->topLevelItem(0)->text(4), "7");
        d.cmdOK->click();
    });
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(gFlights[0].Registration, "N 2");
    EXPECT_EQ(gFlights[0].Legs[0].FlightNumber, "7");
}

// A flight whose line the next open would read otherwise (here a time that an
// older build put on Sunday as "0//10:00:00", which starts a comment) is not
// accepted: the message names the value and its leg, the dialog shows that leg.
TEST_F(FlightEditDialog, OkRefusesAFlightTheFileWouldNotReadBackAndShowsTheLeg) {
    // Checks off, so the only message is the refusal to save.
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    gFlights[1].Legs[1].DepartureTime = "0//10:00:00";
    const tFlight before = gFlights[1];
    ui.ExpectMessageStyle("The flight cannot be saved: the flight plans file would not read back the departure time "
                          "of leg 2 ('0//10:00:00') as it is. Please correct it first.",
                          MsgStyle::vbExclamation, MsgResult::vbOK);
    const auto r = Edit(1, [](frmFlightEdit& d) {
        // The dialog opens on row 0. After the refusal, row 1, the leg named in the message, is
        // current.
        EXPECT_EQ(d.lvLegs->indexOfTopLevelItem(d.lvLegs->currentItem()), 0);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.lvLegs->indexOfTopLevelItem(d.lvLegs->currentItem()), 1);
        d.cmdCancel->click();
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[1], before));
}

// Only one message is scripted: the one for the first click on Add.
TEST_F(FlightEditDialog, AClickElsewhereOnARefusedFieldIsNotActedOn) {
    ui.ExpectMessageStyle(modFlightEdit::InvalidLevelText, MsgStyle::vbExclamation, MsgResult::vbOK);
    Edit(0, [](frmFlightEdit& d) {
        d.txtLevel->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // "5000" is refused as a level.
        d.txtLevel->setText("5000");
        const QPointF centre(d.cmdAdd->width() / 2.0, d.cmdAdd->height() / 2.0);
        // Raw press and release events reach the button as a real click would, without first
        // moving the focus out of the field.
        QMouseEvent press(QEvent::MouseButtonPress, centre, d.cmdAdd->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, d.cmdAdd->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.cmdAdd, &press);
        QApplication::sendEvent(d.cmdAdd, &release);
        QApplication::processEvents();
        EXPECT_TRUE(d.txtLevel->hasFocus());
        EXPECT_FALSE(d.cmdAdd->isDown());
        // The refused field blocked the click: the button is not left down and no leg was added.
        EXPECT_EQ(d.lvLegs->topLevelItemCount(), 2);
        // Corrected, the next click acts.
        d.txtLevel->setText("200");
        QApplication::sendEvent(d.cmdAdd, &press);
        QApplication::sendEvent(d.cmdAdd, &release);
        EXPECT_EQ(d.lvLegs->topLevelItemCount(), 3);
        // The corrected level was stored on leg 0 before Add acted, so the second click added a
        // third row.
        EXPECT_EQ(d.Session().Working().Legs[0].FlightLevel, "200");
        // Leaving a refused field for Cancel asks nothing.
        d.txtLevel->setFocus(Qt::OtherFocusReason);
        d.txtLevel->setText("1");
        // Moving the focus to Cancel with a refused "1" raises no message; otherwise ui would see
        // one it did not expect.
        d.cmdCancel->setFocus(Qt::MouseFocusReason);
        d.cmdCancel->click();
    });
}

// Three ways out, none of which saves the flight. Cancel and Escape store the check options; the
// close box does not.
TEST_F(FlightEditDialog, CancelEscapeAndTheCloseBoxLeaveThePlanUntouched) {
    const tFlight before = gFlights[0];
    // Cancel: the check options are stored.
    auto r = Edit(0, [](frmFlightEdit& d) {
        d.txtReg->setText("CHANGED");
        d.ckFlightLevel->setChecked(false);
        d.cmdCancel->click();
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.Text, "");
    EXPECT_FALSE(gCheckFlightLevels);
    // The close box: nothing stored.
    r = Edit(0, [](frmFlightEdit& d) {
        d.txtReg->setText("CHANGED");
        d.ckFlightTimes->setChecked(false);
        QCloseEvent close;
        // Marked spontaneous so the dialog handles it as the user's own close.
        MarkSpontaneous(&close);
        QCoreApplication::instance()->notify(&d, &close);  // keeps the mark sendEvent() clears
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(gCheckFlightTimes);
    // Escape acts as Cancel.
    r = Edit(0, [](frmFlightEdit& d) {
        d.txtReg->setText("CHANGED");
        d.ckFlightTimes->setChecked(false);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_FALSE(gCheckFlightTimes);
    // The typed registration was never saved on any of the three paths.
    EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[0], before));
}

TEST_F(FlightEditDialog, InsertAndDeleteOnTheLegListAddAndDeleteLegs) {
    ui.ExpectMessage(modFlightEdit::DeleteLegText, MsgResult::vbYes);
    Edit(0, [](frmFlightEdit& d) {
        // Sent as key releases, which is what these checks use.
        QKeyEvent insert(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
        // Only the leg list takes the two keys.
        QApplication::sendEvent(d.txtReg, &insert);
        EXPECT_EQ(d.lvLegs->topLevelItemCount(), 2);
        d.lvLegs->setFocus(Qt::OtherFocusReason);
        // Insert on the list adds a leg after the current row 0. The new row becomes row 1 with
        // flight number "0000".
        QApplication::sendEvent(d.lvLegs, &insert);
        ASSERT_EQ(d.lvLegs->topLevelItemCount(), 3);
        EXPECT_EQ(d.lvLegs->currentItem(), d.lvLegs->topLevelItem(1));
        EXPECT_EQ(d.lvLegs->topLevelItem(1)->text(4), "0000");
        QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        // Delete asks DeleteLegText. The scripted Yes removes the new leg, which leaves two rows.
        QApplication::sendEvent(d.lvLegs, &del);
        EXPECT_EQ(d.lvLegs->topLevelItemCount(), 2);
        // Selecting a row shows its leg.
        d.lvLegs->setCurrentItem(d.lvLegs->topLevelItem(1));
        EXPECT_EQ(d.cmDeparture->currentText(), "BBBB");
        EXPECT_EQ(d.txtTime->text(), "12:00:00");
        d.cmdCancel->click();
    });
}

// Worked case: leg 2 departs Saturday 23:30 GMT. Shown at GMT +02:00 it becomes 01:30 the next
// day, written "0/01:30:00", with Sunday in the day box.
TEST_F(FlightEditDialog, TheZoneBoxShowsTheLegsInTheChosenZone) {
    Edit(1, [](frmFlightEdit& d) {
        d.cmZone->setCurrentIndex(d.cmZone->findText("GMT +02:00"));
        // setCurrentIndex alone does not emit activated, which is the signal the dialog acts on,
        // so the test emits it.
        emit d.cmZone->activated(d.cmZone->currentIndex());
        EXPECT_EQ(d.lvLegs->topLevelItem(2)->text(2), "0/01:30:00");
        EXPECT_EQ(d.cmDay->currentText(), "Sunday");
        d.cmdCancel->click();
    }, 2);
    // The chosen zone is kept in gFEditZone even though the dialog was cancelled.
    EXPECT_EQ(gFEditZone, "GMT +02:00");
}

// With a script set, EditFlight drives the session directly and shows no dialog, so no modal
// runner is needed.
TEST_F(FlightEditDialog, ScriptsReplaceTheDialogForCallersTests) {
    // Flight times unchecked so Ok raises no warning that ui would have to expect.
    gCheckFlightTimes = false;
    frmFlightEdit::SetScript([](FlightEditSession& s) {
        s.SetRegistrationText("SCRIPTED");
        s.CommitRegistration();
        s.Ok();
    });
    const auto r = frmFlightEdit::EditFlight(0, false, -1);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(gFlights[0].Registration, "SCRIPTED");
}

// Builds the dialog straight from a session and shrinks it to its minimum size hint. Every visible
// named child, apart from Qt's internal "qt_" ones, must lie wholly inside the dialog. Buttons,
// check boxes and labels must also be at least as wide as their own hint, so their text is not
// cut.
TEST_F(FlightEditDialog, NothingIsClippedAtTheSmallestSize) {
    FlightEditSession session;
    session.Open(gFlights[1], 2);
    frmFlightEdit d(session);
    d.show();
    QApplication::processEvents();
    d.resize(d.minimumSizeHint());
    QApplication::processEvents();
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        const QRect inDialog(w->mapTo(&d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d.rect().contains(inDialog)) << w->objectName().toStdString();
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w)) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
    }
}

// Copies leg 0 in at index 1 until the flight has 120 legs. The original last leg, BBBB to AAAA
// from 12:00 to 12:30, stays last.
TEST_F(FlightEditDialog, ThePrintSheetGoesOntoAsManyPagesAsItNeeds) {
    // 120 legs do not fit on one page.
    tFlight& f = gFlights[0];
    while (f.Legs.size() < 120) f.Legs.insert(f.Legs.begin() + 1, f.Legs[0]);
    FlightEditSession session;
    session.Open(f, -1);
    TempFolder tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((tmp / "sheet.pdf").string()));
    // The page count the printer reports must be at least two and must match the pages found in
    // the PDF.
    const int32_t pages = PrintToPrinter(session.PrintDocumentOf(), printer);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(PdfPageCount(tmp / "sheet.pdf"), pages);
    const std::optional<std::string> text = PdfText(tmp / "sheet.pdf");
    // The text checks need a PDF-to-text tool and are skipped without one; the page counts above
    // are still checked.
    if (!text) GTEST_SKIP() << NoPdfToTextReason;
    EXPECT_NE(text->find("Jet One (AC#1) - N1QM/50%/24Hr/IFR"), std::string::npos);
    EXPECT_NE(text->find("BBBB - AAAA No. 102 FL140 60nm 12:00:00 12:30:00"), std::string::npos);
    EXPECT_TRUE(PdfReadsLineByLine(session.PrintDocumentOf(), tmp / "sheet.pdf"));
}

// The sheet has four lines. The first joins the full long title to the registration, percentage,
// period and rule. The legs are indented by two tabs. PrintsLineByLine checks that each line
// prints whole.
TEST_F(FlightEditDialog, ThePrintButtonPrintsEveryLineWholeALongTitleToo) {
    gPlanAircraft[0].Title =
        "Quellmar Heritage Collection Jet One Regional Jet Special Anniversary Livery With Winglets And A Long Name";
    TempFolder tmp;
    ui.ExpectPrint(1, [&](const PrintDocument& d) {
        ASSERT_EQ(d.Lines.size(), 4u);
        EXPECT_EQ(d.Lines[0].Text, gPlanAircraft[0].Title + " (AC#1) - N1QM/50%/24Hr/IFR");
        EXPECT_EQ(d.Lines[2].Text, "\t\tBBBB - AAAA No. 102 FL140 60nm 12:00:00 12:30:00");
        EXPECT_TRUE(PrintsLineByLine(d, tmp / "sheet.pdf"));
    });
    // The Print button hands the sheet to ui's scripted print. Cancel then closes the dialog
    // without saving.
    Edit(0, [](frmFlightEdit& d) {
        d.cmdPrint->click();
        d.cmdCancel->click();
    });
}

}  // namespace
