#pragma once
// Everything a main-window test needs around frmMain: a program folder with the
// shipped configuration files, settings in memory, a simulator install with a
// few aircraft, a scripted user interface, and the globals back at their start.
//
//   MainWindowEnv env;                       // fresh program folder and settings
//   env.InstallAircraft({"Boeing 737-800 Paint1"});
//   auto plan = env.WritePlan();            // the small plan set of PlanFixtures
//   frmMain w;  ASSERT_TRUE(w.Form_Load());

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/SettingsStore.h"
#include "ui/shell/frmMain.h"

class MainWindowEnv {
public:
    MainWindowEnv();
    ~MainWindowEnv();
    MainWindowEnv(const MainWindowEnv&) = delete;
    MainWindowEnv& operator=(const MainWindowEnv&) = delete;

    ProgramFolder Program;
    MemorySettingsStore Store;
    TempFolder Work;
    ScriptedUserInterface UI;

    // The simulator folder of both modes: <work>/FS; each title becomes one
    // aircraft folder with one variation (replacing the aircraft of an earlier call).
    std::filesystem::path InstallAircraft(const std::vector<std::string>& titles);
    // The three titles of the small plan's aircraft.
    static std::vector<std::string> SmallPlanTitles();
    // Writes the small plan set into <work>/<folder> and returns its flight plans file.
    std::filesystem::path WritePlan(const std::string& folder = "Plans", const std::string& suffix = "_Test");
    // A user setting as the program stores it ("" when missing).
    std::string Setting(const std::string& section, const std::string& name) const;
    void SetSetting(const std::string& section, const std::string& name, const std::string& value);
};

// Puts every program-wide table and switch back to the start-up state.
void ResetProgramState();

// A test with a main window whose small plan set was opened through the open
// dialog (its three aircraft installed): what most window tests start from.
class SmallPlanWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    MainWindowEnv env;
    std::filesystem::path plan;
    frmMain w;
};
