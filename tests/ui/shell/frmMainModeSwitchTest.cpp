// A switch of the simulator mode rebuilds the main window's pages: what hangs
// on the pages (field checks) must hang on the new ones, and what holds the old
// scenery table (the airport tools) must go.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/MainWindowFixture.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/simulator/frmAirportSearch.h"
#include "ui/simulator/frmDistance.h"
#include "ui/timetable/TimetablePage.h"

namespace {

void LeaveField(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void DeletePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(frmMainModeSwitch, FieldChecksHangOnTheNewPages) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    w.mnuFS2004->trigger();
    ASSERT_EQ(gFSVersion, 2);
    // The old pages still exist until the event loop deletes them; the checks
    // must be those of the pages now shown.
    QLineEdit* start = w.picShuffle->txtStartNumber;
    start->setText("7");
    LeaveField(start);
    EXPECT_EQ(gStartNumber, 7);
    env.UI.ExpectMessage(FieldValidation::NumberTooLarge);
    start->setText("4294967296");
    LeaveField(start);
    EXPECT_EQ(gStartNumber, 7);
    env.UI.ExpectMessage(FieldValidation::InvalidTime);
    w.picTimetable->txtTTStart->setText("25:99");
    LeaveField(w.picTimetable->txtTTStart);
    env.UI.ExpectMessage(FieldValidation::InvalidTime);
    w.picTimetable->txtTTEnd->setText("x");
    LeaveField(w.picTimetable->txtTTEnd);
    env.UI.ExpectMessage(FieldValidation::PercentNotNumeric);
    w.picTimetable->txtTTPercent->setText("ten");
    LeaveField(w.picTimetable->txtTTPercent);
    env.UI.VerifyAllMet();
}

TEST(frmMainModeSwitch, AirportToolsCloseWithTheSceneryTable) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    tSceneryAirport a;
    a.Icao = "KSEA";
    a.Name = "Seattle";
    a.Latitude = "N47*26.9217'";
    a.Longitude = "W122*18.5000'";
    gSceneryAirports = {a};
    gSceneryAirportCount = 1;
    ASSERT_NE(frmAirportSearch::ShowTool(&w), nullptr);
    ASSERT_NE(frmDistance::ShowTool(&w), nullptr);
    w.mnuFS2004->trigger();
    ASSERT_EQ(gFSVersion, 2);
    EXPECT_EQ(gSceneryAirportCount, 0);
    DeletePending();
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
    EXPECT_EQ(frmDistance::Instance(), nullptr);
}

}  // namespace
