/*
 * Builds the surroundings of a main-window test. The constructor copies the shipped files into the
 * program folder, installs the in-memory settings store and resets the program's globals; the
 * destructor undoes this in reverse. SmallPlanWindowTest loads the small plan through the File
 * menu, answering the open dialog from the scripted interface.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <fstream>

#include "AircraftFixtures.h"
#include "PlanFixtures.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/project/ProjectFile.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Registry.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

// Clears the application state, plan set, configuration tables, undo history, project, simulator
// aircraft and scenery airports, so that state from one test never reaches the next.
void ResetProgramState() {
    ResetAppState();
    ResetPlanSet();
    ResetConfigTables();
    modUndo::ClearUndoState();
    modProject::ResetProject();
    gFSAircraft.clear();
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
}

MainWindowEnv::MainWindowEnv() {
    Program.CopyShipped();
    SetSettingsStore(&Store);
    ResetProgramState();
    frmMain::SetSplashWait(0);
}

MainWindowEnv::~MainWindowEnv() {
    modMsgBox::SetMainWindow(nullptr);
    ResetProgramState();
    SetSettingsStore(nullptr);
}

fs::path MainWindowEnv::InstallAircraft(const std::vector<std::string>& titles) {
    const fs::path install = Work.Path() / "FS";
    // Removing the old aircraft folder makes a second call replace the first call's aircraft
    // rather than add to them.
    fs::remove_all(install / "Aircraft");
    fs::create_directories(install / "Aircraft");
    int n = 0;
    // A model code that no class of the shipped class table names: the window
    // tests' aircraft carry no class limits that their short legs would break.
    for (const auto& title : titles) {
        // The folders are Plane1, Plane2, and so on, because n is incremented before use; the same
        // number gives each aircraft a distinct ui_type.
        const fs::path folder = install / "Aircraft" / ("Plane" + std::to_string(++n));
        AircraftFixtures::WriteFile(folder / "aircraft.cfg",
                                    "[fltsim.0]\r\ntitle=" + title + "\r\natc_airline=Quell Air\r\n"
                                    "ui_manufacturer=Maker\r\nui_type=Type " + std::to_string(n) +
                                        "\r\n\r\n[General]\r\natc_type=Quell\r\natc_model=QX1\r\n");
    }
    // Modes 1 and 2 both point at the same install.
    AircraftFixtures::PointSimulatorAt(Store, 1, install.string());
    AircraftFixtures::PointSimulatorAt(Store, 2, install.string());
    return install;
}

std::vector<std::string> MainWindowEnv::SmallPlanTitles() {
    std::vector<std::string> titles;
    for (const auto& a : PlanFixtures::SmallAircraft()) titles.push_back(a.Title);
    return titles;
}

fs::path MainWindowEnv::WritePlan(const std::string& folder, const std::string& suffix) {
    return PlanFixtures::WriteSmallPlan(Work.Path() / folder, suffix);
}

std::string MainWindowEnv::Setting(const std::string& section, const std::string& name) const {
    return modRegistry::GetSetting(section, name, "");
}

void MainWindowEnv::SetSetting(const std::string& section, const std::string& name, const std::string& value) {
    modRegistry::SaveSetting(section, name, value);
}

void SmallPlanWindowTest::SetUp() {
    // Aircraft and plan must exist before the window loads. The open expectation is queued before
    // the menu fires so the scripted dialog answers with the plan path. An ASSERT failure ends
    // SetUp there.
    env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
    plan = env.WritePlan();
    ASSERT_TRUE(w.Form_Load());
    env.UI.ExpectOpen({plan.string()});
    w.mnuFileLoad->trigger();
    ASSERT_TRUE(gPlanLoaded);
}
