/*
 * Checks main-window start-up and shutdown. Form_Load reads the configuration files from the
 * environment's program folder and the settings from its store, then shows the window; a missing
 * optional file only warns, while a failing loader ends start-up before the loaders after it run.
 * Settings are written to the store when the window closes and read back by the next window. Each
 * test builds its own MainWindowEnv, writes settings with SetSetting before the window is created,
 * and reads them with Setting after it closes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "ui/MainWindowFixture.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace {

using modRegistry::SectionSettings;

TEST(frmMainStartup, FirstRunWithTheShippedConfiguration) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    // A clean start with the shipped files shows no dialog and no message.
    EXPECT_TRUE(env.UI.Interactions().empty());
    EXPECT_EQ(w.windowTitle(), "Quellmar v2.0 - Alpha Version [FS2002 Mode]");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.minimumSize(), QSize(550, 400));
    EXPECT_EQ(w.maximumSize(), QSize(10000, 10000));
    // Every configuration table is in memory.
    EXPECT_FALSE(gFLRules.empty());
    EXPECT_FALSE(gAirlineNames.empty());
    EXPECT_FALSE(gParkingSpecs.empty());
    // Defaults of a first run.
    EXPECT_TRUE(w.mnuFS2002->isChecked());
    EXPECT_FALSE(w.mnuFS2004->isChecked());
    EXPECT_TRUE(w.mnuToolsResizeGates->isEnabled());
    EXPECT_TRUE(w.mnuToolsDeleteCache->isEnabled());
    EXPECT_TRUE(w.mnuToolsBackupPlan->isChecked());
    EXPECT_TRUE(w.mnuToolsBackupAircraft->isChecked());
    EXPECT_TRUE(w.mnuToolsUndoOn->isChecked());
    EXPECT_TRUE(w.mnuToolsACCheck->isChecked());
    EXPECT_FALSE(w.mnuToolsDebug->isChecked());
    EXPECT_FALSE(w.mnuToolsShowCompiler->isChecked());
    // The first-run turnaround items are 30 and, for the maximum, 24.
    EXPECT_TRUE(w.TurnAroundItem(30)->isChecked());
    EXPECT_TRUE(w.MaxTurnAroundItem(24)->isChecked());
    EXPECT_EQ(w.picShuffle->txtStartNumber->text(), "1");
    EXPECT_TRUE(w.picShuffle->ckOverwriteTailNumber->isChecked());
    EXPECT_FALSE(w.picShuffle->ckRemoveMinus->isChecked());
    EXPECT_EQ(w.picTimetable->cmTTZone->currentText(), "GMT");
    EXPECT_EQ(w.picExport->cmExZone->currentText(), "GMT");
    EXPECT_EQ(w.picTimetable->cmTTZone->count(), 38);
    EXPECT_EQ(w.picTimetable->cmTTDay->currentText(), "#Week#");
    EXPECT_EQ(w.picTimetable->txtTTStart->text(), "00:00:00");
    EXPECT_EQ(w.picTimetable->txtTTEnd->text(), "23:59:59");
    // The move view's Tag property holds the same index as text.
    EXPECT_EQ(w.picMove->cmMoveView->currentIndex(), 1);
    EXPECT_EQ(w.picMove->cmMoveView->property("Tag").toString(), "1");
    EXPECT_EQ(w.picShuffle->cmShufflerView->currentIndex(), 2);
    // The aircraft master file is off for the run: its items are hidden and disabled.
    EXPECT_FALSE(w.mnuMFAircraft->isVisible());
    EXPECT_FALSE(w.mnuMFAircraftOpen->isEnabled());
    EXPECT_TRUE(w.mnuMFAirports->isVisible());
    // No recent plan is stored on a first run, so the recent submenu is disabled.
    EXPECT_FALSE(w.mnuRecentFlightPlan->menuAction()->isEnabled());
    EXPECT_FALSE(w.isMaximized());
}

TEST(frmMainStartup, TheSplashWaitEndsByItself) {
    MainWindowEnv env;
    // The splash wait is a static setting, so it is set back to 0 afterwards for any window built
    // later in the same process.
    frmMain::SetSplashWait(300);
    frmMain w;
    EXPECT_TRUE(w.Form_Load());
    frmMain::SetSplashWait(0);
    // The splash is gone once the window is up.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == "frmSplash" && top->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
}

TEST(frmMainStartup, MissingParkingFileOnlyWarns) {
    MainWindowEnv env;
    // Removing the parking file only warns: Form_Load still succeeds, the window shows, and the
    // parking table stays empty.
    std::filesystem::remove(env.Program.Path() / "KLOD_PS.cfg");
    env.UI.ExpectMessage("Warning: The config file 'KLOD_PS.cfg' is missing.");
    frmMain w;
    EXPECT_TRUE(w.Form_Load());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(gParkingSpecs.empty());
}

TEST(frmMainStartup, AFailingLoaderEndsStartUpAndTheLoadersAfterItDoNotRun) {
    struct Case {
        const char* file;
        bool classesLoaded;  // KLOD_AC.CFG comes first
        bool namesLoaded;    // KLOD_NAL.CFG comes third
        bool rulesLoaded;    // KLOD_FL.CFG comes sixth
    };
    // Each case removes one file. The loaders before it have filled their tables and the ones
    // after it have not run; e.g. without KLOD_NAL.CFG the class table is loaded but the name and
    // rule tables stay empty.
    const Case cases[] = {
        {"KLOD_AC.CFG", false, false, false},
        {"KLOD_NAL.CFG", true, false, false},
        {"KLOD_FL.CFG", true, true, false},
    };
    for (const auto& c : cases) {
        MainWindowEnv env;
        std::filesystem::remove(env.Program.Path() / c.file);
        env.UI.ExpectMessage(std::string("File '") + c.file + "' not found*");
        frmMain w;
        // A failed loader makes Form_Load return false and leaves the window hidden.
        EXPECT_FALSE(w.Form_Load()) << c.file;
        EXPECT_FALSE(w.isVisible()) << c.file;
        EXPECT_EQ((gClassTable.Count(2) > 0), c.classesLoaded) << c.file;
        EXPECT_EQ(!gAirlineNames.empty(), c.namesLoaded) << c.file;
        EXPECT_EQ(!gFLRules.empty(), c.rulesLoaded) << c.file;
        EXPECT_TRUE(gParkingSpecs.empty()) << c.file;
        // The busy state is unwound to depth 0 even when start-up stops part way.
        EXPECT_EQ(env.UI.BusyDepth(), 0) << c.file;
    }
}

TEST(frmMainStartup, StoredSettingsAreShown) {
    MainWindowEnv env;
    env.SetSetting(SectionSettings, "FSVersion", "2");
    env.SetSetting(SectionSettings, "TATime", "25");
    env.SetSetting(SectionSettings, "MaxTATime", "48");
    env.SetSetting(SectionSettings, "Undo", "0");
    env.SetSetting(SectionSettings, "ShowCompiler", "-1");
    env.SetSetting(SectionSettings, "GenerateTailNumber", "False");
    env.SetSetting(SectionSettings, "StartNumber", "40");
    env.SetSetting(SectionSettings, "TTZone", "GMT +01:00");
    env.SetSetting(SectionSettings, "MainState", "1");
    env.SetSetting(SectionSettings, "MainLeft", "10");
    env.SetSetting(SectionSettings, "MainTop", "20");
    env.SetSetting(SectionSettings, "MainWidth", "700");
    env.SetSetting(SectionSettings, "MainHeight", "500");
    env.SetSetting("Master Files\\FS2004", "Airports", "/master/Airports_All.txt");
    env.SetSetting("Master Files\\FS2004", "AirportsOn", "-1");
    // A recent entry stored under key "2" fills the second recent slot and leaves the first one
    // hidden.
    env.SetSetting(modRegistry::SectionRecentFlightplans, "2", "/plans/FlightPlans_B.txt");
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), "Quellmar v2.0 - Alpha Version [FS2004 Mode]");
    EXPECT_EQ(gFSVersion, 2);
    EXPECT_TRUE(w.mnuFS2004->isChecked());
    EXPECT_FALSE(w.mnuFS2002->isChecked());
    // In FS2004 mode the resize-gates and delete-cache items are disabled.
    EXPECT_FALSE(w.mnuToolsResizeGates->isEnabled());
    EXPECT_FALSE(w.mnuToolsDeleteCache->isEnabled());
    // A stored 25 is not kept as is: the test expects gTATime to be 999999 with that item checked.
    EXPECT_EQ(gTATime, 999999);
    EXPECT_TRUE(w.TurnAroundItem(999999)->isChecked());
    EXPECT_TRUE(w.MaxTurnAroundItem(48)->isChecked());
    EXPECT_FALSE(w.mnuToolsUndoOn->isChecked());
    EXPECT_TRUE(w.mnuToolsShowCompiler->isChecked());
    EXPECT_FALSE(w.picShuffle->ckOverwriteTailNumber->isChecked());
    EXPECT_EQ(w.picShuffle->txtStartNumber->text(), "40");
    EXPECT_EQ(w.picTimetable->cmTTZone->currentText(), "GMT +01:00");
    EXPECT_TRUE(w.mnuMFAirports->isChecked());
    EXPECT_TRUE(w.mnuRecentFlightPlan->menuAction()->isEnabled());
    EXPECT_FALSE(w.mnuRecentFlightPlanN[0]->isVisible());
    EXPECT_TRUE(w.mnuRecentFlightPlanN[1]->isVisible());
    EXPECT_EQ(w.mnuRecentFlightPlanN[1]->text(), "/plans/FlightPlans_B.txt");
    // A window that ended minimized opens normal, at its stored place.
    EXPECT_FALSE(w.isMinimized());
    // Only the stored size is checked here, not the place.
    EXPECT_EQ(w.geometry().size(), QSize(700, 500));
}

TEST(frmMainStartup, SettingsAreWrittenAtExit) {
    MainWindowEnv env;
    {
        frmMain w;
        ASSERT_TRUE(w.Form_Load());
        w.mnuToolsDebug->trigger();
        w.mnuToolsBackupPlan->trigger();
        w.TurnAroundItem(45)->trigger();
        w.MaxTurnAroundItem(999999)->trigger();
        w.mnuToolsShowCompiler->trigger();
        w.picShuffle->ckRemoveMinus->setChecked(true);
        // The zone is set on the global directly, and the written setting is read back from it on
        // the next start.
        gTTZone = "GMT -12:00";
        w.AddRecentFlightplan("/plans/FlightPlans_A.txt");
        w.AddRecentProject("/projects/One.aip");
        w.setGeometry(40, 50, 720, 520);
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(w.IsUnloaded());
    }
    EXPECT_EQ(env.Setting(SectionSettings, "DebugOn"), "-1");
    EXPECT_EQ(env.Setting(SectionSettings, "BackupPlan"), "0");
    EXPECT_EQ(env.Setting(SectionSettings, "TATime"), "45");
    EXPECT_EQ(env.Setting(SectionSettings, "MaxTATime"), "999999");
    EXPECT_EQ(env.Setting(SectionSettings, "ShowCompiler"), "-1");
    EXPECT_EQ(env.Setting(SectionSettings, "RemoveMinus"), "-1");
    // Undo was never changed, so its first-run value is written.
    EXPECT_EQ(env.Setting(SectionSettings, "Undo"), "-1");
    // The window was not maximized at close, so the state written is 0.
    EXPECT_EQ(env.Setting(SectionSettings, "MainState"), "0");
    EXPECT_EQ(env.Setting(SectionSettings, "MainWidth"), "720");
    EXPECT_EQ(env.Setting(SectionSettings, "MainHeight"), "520");
    EXPECT_EQ(env.Setting(modRegistry::SectionRecentFlightplans, "1"), "/plans/FlightPlans_A.txt");
    EXPECT_EQ(env.Setting(modRegistry::SectionRecentProjects, "1"), "/projects/One.aip");
    // Settings of another section are written at exit as well.
    EXPECT_EQ(env.Setting("Settings\\Flight Editor", "CheckFlightTimes"), "-1");
    // The mode is written only by a switch.
    EXPECT_EQ(env.Setting(SectionSettings, "FSVersion"), "");

    // The next start reads them back.
    ResetProgramState();
    frmMain again;
    ASSERT_TRUE(again.Form_Load());
    EXPECT_TRUE(again.mnuToolsDebug->isChecked());
    EXPECT_FALSE(again.mnuToolsBackupPlan->isChecked());
    EXPECT_TRUE(again.TurnAroundItem(45)->isChecked());
    EXPECT_TRUE(again.picShuffle->ckRemoveMinus->isChecked());
    EXPECT_EQ(again.picTimetable->cmTTZone->currentText(), "GMT -12:00");
    EXPECT_EQ(again.mnuRecentFlightPlanN[0]->text(), "/plans/FlightPlans_A.txt");
    EXPECT_EQ(again.geometry().size(), QSize(720, 520));
}

}  // namespace
