#include "core/simulator/WineRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "AircraftFixtures.h"
#include "TempFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"

namespace fs = std::filesystem;

namespace {

// A prefix as Wine lays it out: system.reg, drive_c, and dosdevices links.
const char* const kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000000\n"
    "#time=1d9c2b0e3a0c1f2\n"
    "\"EXE Path\"=\"D:\\\\Games\\\\FS2002\\\\\"\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1700000000\n"
    "\"Other\"=dword:00000001\n"
    "\"EXE Path\"=\"C:\\\\Program Files\\\\Microsoft Games\\\\Flight Simulator 9\\\\\"\n";

class WinePrefix : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("WINEPREFIX");
        hadPrefix_ = old != nullptr;
        if (old) oldPrefix_ = old;
        setenv("WINEPREFIX", prefix_.Path().c_str(), 1);
        SetSettingsStore(&store_);
        savedVersion_ = gFSVersion;
    }
    void TearDown() override {
        if (hadPrefix_)
            setenv("WINEPREFIX", oldPrefix_.c_str(), 1);
        else
            unsetenv("WINEPREFIX");
        SetSettingsStore(nullptr);
        gFSVersion = savedVersion_;
    }
    // The simulators' folders: FS2004 in drive_c (spelled in another case), FS2002
    // on a D: drive that dosdevices links elsewhere.
    void LayOut() {
        prefix_.Write("system.reg", kSystemReg);
        fs::create_directories(prefix_ / "drive_c" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9");
        fs::create_directories(prefix_ / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
        fs::create_directories(other_ / "Games" / "FS2002");
        fs::create_directory_symlink(other_.Path(), prefix_ / "dosdevices" / "d:");
    }

    TempFolder prefix_;
    TempFolder other_;
    MemorySettingsStore store_;
    bool hadPrefix_ = false;
    std::string oldPrefix_;
    int32_t savedVersion_ = 1;
};

TEST(WineRegistryValues, ReadsStringValuesOfAKeyWithEscapes) {
    const std::string reg =
        "[Software\\\\A] 1\n\"Name\"=\"x\"\n"
        "[software\\\\b\\\\C] 2\n"
        "\"Plain\"=\"C:\\\\a \\\"q\\\" \\x0041\"\n"
        "\"Expand\"=str(2):\"%ProgramFiles%\\\\FS\"\n"
        "\"Number\"=dword:00000010\n"
        "\"Cut\"=\"no end\n"
        "[Other] 3\n\"Plain\"=\"wrong key\"\n";
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\B\\c", "plain"), "C:\\a \"q\" A");
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\B\\c", "Expand"), "%ProgramFiles%\\FS");
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\A", "Name"), "x");
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Number"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Cut"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Missing"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\Nothing", "Plain"));
    EXPECT_FALSE(WineRegistry::ReadValue("", "Software\\A", "Name"));
}

TEST_F(WinePrefix, WindowsPathsMapIntoThePrefix) {
    LayOut();
    const fs::path p = prefix_.Path();
    EXPECT_EQ(WineRegistry::UnixPath(p, "C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\"),
              p / "dosdevices" / "c:" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9");
    EXPECT_EQ(WineRegistry::UnixPath(p, "d:\\Games\\FS2002"), p / "dosdevices" / "d:" / "Games" / "FS2002");
    EXPECT_EQ(WineRegistry::UnixPath(p, "C:\\"), p / "dosdevices" / "c:");
    // A drive the prefix does not know, and texts that are no Windows path.
    EXPECT_EQ(WineRegistry::UnixPath(p, "E:\\FS9"), fs::path());
    EXPECT_EQ(WineRegistry::UnixPath(p, "/home/me/FS9"), fs::path());
    EXPECT_EQ(WineRegistry::UnixPath(p, ""), fs::path());
    // Without dosdevices, C: is drive_c.
    fs::remove(p / "dosdevices" / "c:");
    EXPECT_EQ(WineRegistry::UnixPath(p, "C:\\Program Files"), p / "drive_c" / "Program Files");
}

// With nothing in our settings, the install is found through the prefix, in
// both modes; a value in our settings wins.
TEST_F(WinePrefix, InstallIsFoundInThePrefixWhenTheSettingsHaveNoValue) {
    LayOut();
    gFSVersion = 2;
    EXPECT_EQ(modFlightSim::GetFSPath(), (prefix_.Path() / "dosdevices" / "c:" / "Program Files" /
                                          "Microsoft Games" / "FLIGHT SIMULATOR 9")
                                             .string());
    gFSVersion = 1;
    EXPECT_EQ(modFlightSim::GetFSPath(), (prefix_.Path() / "dosdevices" / "d:" / "Games" / "FS2002").string());
    AircraftFixtures::PointSimulatorAt(store_, 1, "/sims/FS2002");
    EXPECT_EQ(modFlightSim::GetFSPath(), "/sims/FS2002");

    // The aircraft below the prefix's install are scanned.
    gFSVersion = 2;
    AircraftFixtures::WriteFile(prefix_ / "drive_c" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9" /
                                    "Aircraft" / "Jet" / "aircraft.cfg",
                                "[fltsim.0]\r\ntitle=Wine Jet\r\n");
    modFlightSim::DetectFSAircraft(false);
    ASSERT_EQ(gFSAircraft.size(), 1u);
    EXPECT_EQ(gFSAircraft[0].Title, "Wine Jet");
    gFSAircraft.clear();
}

TEST_F(WinePrefix, NoPrefixOrNoKeyGivesNoFolder) {
    gFSVersion = 2;
    EXPECT_EQ(modFlightSim::GetFSPath(), "");  // no system.reg
    prefix_.Write("system.reg", "[Software\\\\Microsoft\\\\Other] 1\n\"EXE Path\"=\"C:\\\\x\"\n");
    EXPECT_EQ(modFlightSim::GetFSPath(), "");
    // ~/.wine when WINEPREFIX is not set.
    unsetenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(WineRegistry::PrefixFolder(), fs::path(home) / ".wine");
    }
}

}  // namespace
