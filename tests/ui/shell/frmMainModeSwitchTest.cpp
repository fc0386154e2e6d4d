// A switch of the simulator mode rebuilds the main window's pages: what hangs
// on the pages (field checks) must hang on the new ones, and what holds the old
// scenery table (the airport tools) must go.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"
#include "core/shell/Registry.h"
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

// Counts the changes of state, size and place a window goes through.
class FrameChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange || e->type() == QEvent::Resize || e->type() == QEvent::Move)
            ++count;
        return false;
    }
};

// Message boxes and the progress window centre themselves on the main
// window's frame. A window system moves a window taken out of its maximized
// state and back, and Qt's record of the frame is then left at the old normal
// place: a switch must rebuild the window where and as it stands.
TEST(frmMainModeSwitch, TheWindowKeepsItsPlaceAndState) {
    struct Case {
        const char* what;
        bool maximized;
    };
    for (const Case c : {Case{"maximized", true}, Case{"normal", false}}) {
        MainWindowEnv env;
        env.SetSetting(modRegistry::SectionSettings, "MainState", "0");
        env.SetSetting(modRegistry::SectionSettings, "MainLeft", "60");
        env.SetSetting(modRegistry::SectionSettings, "MainTop", "40");
        env.SetSetting(modRegistry::SectionSettings, "MainWidth", "700");
        env.SetSetting(modRegistry::SectionSettings, "MainHeight", "500");
        frmMain w;
        ASSERT_TRUE(w.Form_Load());
        w.show();
        if (c.maximized) w.setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        const QRect before = w.frameGeometry();
        ASSERT_EQ(w.isMaximized(), c.maximized) << c.what;
        FrameChanges changes;
        w.installEventFilter(&changes);
        for (QAction* mode : {w.mnuFS2004, w.mnuFS2002}) {
            mode->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(w.isMaximized(), c.maximized) << c.what;
            EXPECT_EQ(w.frameGeometry(), before) << c.what;
        }
        EXPECT_EQ(gFSVersion, 1) << c.what;
        EXPECT_EQ(changes.count, 0) << c.what;
        w.removeEventFilter(&changes);
        w.hide();
    }
}

}  // namespace
