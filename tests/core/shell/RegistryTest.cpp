/*
 * Checks the layer that reads and writes program switches through a replaceable settings store. It
 * covers how key paths are joined from vendor, product, version and section, how user values are
 * kept apart from machine values, and how stored text becomes booleans and integers, with the
 * previous value kept when conversion fails. Most tests use a fixture that installs an in-memory
 * store and resets the global switches. They then drive ReadAppSettings and SaveAppSettings to
 * check defaults, the mode-dependent master-file section and the turn-around limits. Reads are
 * checked never to create values, and saves must report a store that refuses writes.
 */
#include <gtest/gtest.h>

#include "core/shell/AppSettings.h"
#include "core/util/Numbers.h"
#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "core/shell/SettingsStore.h"

namespace {

// Installs a fresh memory store and default switches for one test.
class RegistryFixture : public ::testing::Test {
protected:
    // The memory store is installed before the switches are reset, so anything the reset reads or
    // writes goes to this test's store.
    void SetUp() override {
        SetSettingsStore(&store);
        ResetAppState();
    }
    // The global pointer is cleared because `store` is destroyed with the fixture, and a later
    // test must not reach it.
    void TearDown() override {
        SetSettingsStore(nullptr);
        ResetAppState();
    }
    // Writes a user value under the same prefix that KeyPath builds for the vendor, product and
    // version these tests pass, so the module reads it back by section and name alone.
    void Put(const std::string& section, const std::string& name, const std::string& value) {
        store.SetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\" + section, name, value);
    }
    // Gives "<missing>" for an absent value, so a test can tell a value that was never written
    // from one saved as empty text.
    std::string Stored(const std::string& section, const std::string& name) {
        return store.GetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\" + section, name).value_or("<missing>");
    }
    MemorySettingsStore store;
};

TEST(RegistryKeyPath, JoinsVendorProductVersionAndSection) {
    struct Case { const char* vendor; const char* product; const char* version; const char* section; const char* path; };
    const Case cases[] = {
        {"Orvantek", "Quellmar", "2.0", "Settings", "SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings"},
        {"Orvantek", "Quellmar", "2.0", "Settings\\Flight Editor", "SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings\\Flight Editor"},
        // An empty vendor is left out together with its separator.
        {"", "Quellmar", "2.0", "Settings", "SOFTWARE\\Quellmar\\2.0\\Settings"},
        // The section is always joined: an empty one leaves a trailing separator.
        {"Microsoft", "Microsoft Games\\Flight Simulator", "9.0", "",
         "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\"},
    };
    // The path itself is streamed as the failure message, so a failing row names its own expected
    // path.
    for (const auto& c : cases)
        EXPECT_EQ(modRegistry::KeyPath(c.vendor, c.product, c.version, c.section), c.path) << c.path;
}

// An absent value yields the default, but a stored empty string is a real value and wins over the
// default.
TEST_F(RegistryFixture, MissingValueGivesTheDefaultAndEmptyTextStaysEmpty) {
    EXPECT_EQ(modRegistry::GetUserSetting("Orvantek", "Quellmar", "2.0", "Settings", "TTZone", "GMT"), "GMT");
    Put("Settings", "TTZone", "");
    EXPECT_EQ(modRegistry::GetUserSetting("Orvantek", "Quellmar", "2.0", "Settings", "TTZone", "GMT"), "");
    // GetSetting takes only a section and name and still finds this value, so it reads under the
    // same prefix that the fixture writes to.
    Put("Settings", "TTZone", "  CET ");
    // Nothing is trimmed.
    EXPECT_EQ(modRegistry::GetSetting("Settings", "TTZone", "GMT"), "  CET ");
}

// Every read entry point is called once against an empty store, including a machine read and the
// full ReadAppSettings pass, and afterwards the user side must still hold no values at all.
TEST_F(RegistryFixture, ReadsNeverCreateKeysOrValues) {
    modRegistry::GetUserSetting("Orvantek", "Quellmar", "2.0", "Nowhere", "X", "d");
    modRegistry::GetMachineSetting("Microsoft", "Microsoft Games\\Flight Simulator", "8.0", "", "EXE Path", "");
    bool b = false;
    int32_t i = 0;
    modRegistry::ReadBoolSetting("Settings", "Undo", true, b);
    modRegistry::ReadIntSetting("Settings", "TATime", 30, i);
    modRegistry::ReadAppSettings();
    EXPECT_TRUE(store.UserValues().empty());
}

// SaveUserSetting reports success as a bool; the read-only store makes it return false and leaves
// the earlier value in place.
TEST_F(RegistryFixture, SaveStoresUnderTheKeyPathAndReportsFailure) {
    EXPECT_TRUE(modRegistry::SaveUserSetting("Orvantek", "Quellmar", "2.0", "Recent Flightplans", "1", "/a/b.txt"));
    EXPECT_EQ(Stored("Recent Flightplans", "1"), "/a/b.txt");
    store.SetReadOnly(true);
    EXPECT_FALSE(modRegistry::SaveUserSetting("Orvantek", "Quellmar", "2.0", "Recent Flightplans", "1", "/c.txt"));
    EXPECT_EQ(Stored("Recent Flightplans", "1"), "/a/b.txt");
}

// Machine reads use the machine root only; the 8.0 key is absent there, so the caller's default,
// here empty, comes back.
TEST_F(RegistryFixture, MachineValueComesFromTheMachineRoot) {
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\", "EXE Path", "/opt/fs9");
    EXPECT_EQ(modRegistry::GetMachineSetting("Microsoft", "Microsoft Games\\Flight Simulator", "9.0", "", "EXE Path", ""),
              "/opt/fs9");
    EXPECT_EQ(modRegistry::GetMachineSetting("Microsoft", "Microsoft Games\\Flight Simulator", "8.0", "", "EXE Path", ""),
              "");
    // A user value of the same path is not a machine value.
    store.SetUser("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0\\", "EXE Path", "/home/x");
    // Even with a user value at the identical path, the machine read finds nothing and returns the
    // default "-".
    EXPECT_EQ(modRegistry::GetMachineSetting("Microsoft", "Microsoft Games\\Flight Simulator", "8.0", "", "EXE Path", "-"),
              "-");
}

// Mode 1 reads the executable path from the 8.0 key and mode 2 from the 9.0 key. With no key
// present the result is empty.
TEST_F(RegistryFixture, SimulatorPathFollowsTheMode) {
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0\\", "EXE Path", "/opt/fs8");
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\", "EXE Path", "/opt/fs9");
    EXPECT_EQ(modRegistry::SimulatorExePath(1), "/opt/fs8");
    EXPECT_EQ(modRegistry::SimulatorExePath(2), "/opt/fs9");
    MemorySettingsStore empty;
    SetSettingsStore(&empty);
    EXPECT_EQ(modRegistry::SimulatorExePath(2), "");
    // The fixture's store is put back before `empty`, a local, goes out of scope at the end of the
    // test.
    SetSettingsStore(&store);
}

// Any number converts, nonzero to true (2.5 and -1 included), and the words true and false convert
// in any letter case. Other text, including an empty string, is not converted: the call returns
// false and `value` keeps what it held. The default is not used here because a value is present.
TEST_F(RegistryFixture, BooleansReadFromNumbersAndWordsAndKeepTheOldValueOtherwise) {
    struct Case { const char* stored; bool before; bool after; bool converted; };
    const Case cases[] = {
        {"-1", false, true, true}, {"0", true, false, true},  {"1", false, true, true},
        {"2.5", false, true, true}, {"True", false, true, true}, {"false", true, false, true},
        {"yes", true, true, false}, {"yes", false, false, false}, {"", true, true, false},
    };
    for (const auto& c : cases) {
        Put("Settings", "Undo", c.stored);
        bool value = c.before;
        EXPECT_EQ(modRegistry::ReadBoolSetting("Settings", "Undo", false, value), c.converted) << c.stored;
        EXPECT_EQ(value, c.after) << c.stored;
    }
}

// With no stored value, the default is taken and the read still counts as converted. True is saved
// as "-1" and false as "0", both of which the boolean reader accepts.
TEST_F(RegistryFixture, BooleansAreWrittenAsMinusOneAndZeroAndDefaultsApply) {
    bool value = false;
    EXPECT_TRUE(modRegistry::ReadBoolSetting("Settings", "Undo", true, value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(modRegistry::ReadBoolSetting("Settings", "DebugOn", false, value));
    EXPECT_FALSE(value);
    modRegistry::SaveBoolSetting("Settings", "Undo", true);
    modRegistry::SaveBoolSetting("Settings", "DebugOn", false);
    EXPECT_EQ(Stored("Settings", "Undo"), "-1");
    EXPECT_EQ(Stored("Settings", "DebugOn"), "0");
}

// Numbers are rounded half to even, so 2.5 gives 2 and 3.5 gives 4. Spaces around the digits are
// accepted. "99999999999" exceeds the int32 maximum of 2147483647, so, like text and empty input,
// it is refused and leaves 99 in place.
TEST_F(RegistryFixture, IntegersRoundHalfToEvenAndKeepTheOldValueWhenNotNumbers) {
    struct Case { const char* stored; int32_t after; bool converted; };
    const Case cases[] = {
        {"45", 45, true},   {"-7", -7, true},        {"2.5", 2, true},     {"3.5", 4, true},
        {" 12 ", 12, true}, {"abc", 99, false},      {"", 99, false},      {"99999999999", 99, false},
    };
    for (const auto& c : cases) {
        Put("Settings", "StartNumber", c.stored);
        int32_t value = 99;
        EXPECT_EQ(modRegistry::ReadIntSetting("Settings", "StartNumber", 1, value), c.converted) << c.stored;
        EXPECT_EQ(value, c.after) << c.stored;
    }
    modRegistry::SaveIntSetting("Settings", "StartNumber", -12);
    EXPECT_EQ(Stored("Settings", "StartNumber"), "-12");
}

// Mode 2 maps to the FS2004 section, and every other mode, 3 included, falls back to FS2002.
TEST(RegistryMasterFiles, SectionFollowsTheMode) {
    EXPECT_EQ(modRegistry::MasterFilesSection(2), "Master Files\\FS2004");
    EXPECT_EQ(modRegistry::MasterFilesSection(1), "Master Files\\FS2002");
    EXPECT_EQ(modRegistry::MasterFilesSection(3), "Master Files\\FS2002");
}

// Runs ReadAppSettings on an empty store and checks each switch against its built-in default: mode
// 1, every check switch on, debug and minus removal off, turn-around 30 and 24, start number 1,
// all zones "GMT", and both master files empty and off.
TEST_F(RegistryFixture, FirstRunGivesTheDefaults) {
    // Spoil every switch first, so that the defaults must come from the reads.
    gBackupPlan = gBackupAircraft = gUndoOn = gACCheck = false;
    gDebugOn = gRemoveMinus = true;
    gTATime = 5;
    gMaxTATime = 1;
    gTTZone = gEXZone = gFEditZone = "x";
    gCheckAircraftRange = gCheckFlightLevels = gCheckFlightTimes = false;
    gMasterAircraftFile = "m";
    gMasterAircraftOn = true;
    modRegistry::ReadAppSettings();
    EXPECT_EQ(gFSVersion, 1);
    EXPECT_TRUE(gBackupPlan && gBackupAircraft && gUndoOn && gACCheck);
    EXPECT_TRUE(gGenerateTailNumber && gCheckFL && gChangeIFRVFR && gCheckVisitedAirports);
    EXPECT_FALSE(gDebugOn);
    EXPECT_FALSE(gRemoveMinus);
    EXPECT_EQ(gTATime, 30);
    EXPECT_EQ(gMaxTATime, 24);
    EXPECT_EQ(gStartNumber, 1);
    EXPECT_EQ(gTTZone, "GMT");
    EXPECT_EQ(gEXZone, "GMT");
    EXPECT_EQ(gFEditZone, "GMT");
    EXPECT_TRUE(gCheckAircraftRange && gCheckFlightLevels && gCheckFlightTimes);
    EXPECT_EQ(gMasterAircraftFile, "");
    EXPECT_FALSE(gMasterAircraftOn);
    EXPECT_EQ(gMasterAirportsFile, "");
    EXPECT_FALSE(gMasterAirportsOn);
}

// The two master-file sections hold opposite values, so the result shows which section the mode
// picked.
TEST_F(RegistryFixture, ModeSelectsTheMasterFileSection) {
    Put("Master Files\\FS2002", "Airports", "/fs8/airports.txt");
    Put("Master Files\\FS2002", "AirportsOn", "-1");
    Put("Master Files\\FS2004", "Airports", "/fs9/airports.txt");
    Put("Master Files\\FS2004", "AirportsOn", "0");
    Put("Settings", "FSVersion", "2");
    modRegistry::ReadAppSettings();
    EXPECT_EQ(gFSVersion, 2);
    EXPECT_EQ(gMasterAirportsFile, "/fs9/airports.txt");
    EXPECT_FALSE(gMasterAirportsOn);
    // Unlike the other switches, an unusable mode does not keep its previous value. "3", "0" and
    // "text" all reset gFSVersion from 2 to 1 and switch to the FS2002 section.
    for (const char* other : {"3", "0", "text"}) {
        Put("Settings", "FSVersion", other);
        gFSVersion = 2;
        modRegistry::ReadAppSettings();
        EXPECT_EQ(gFSVersion, 1) << other;
        EXPECT_EQ(gMasterAirportsFile, "/fs8/airports.txt") << other;
        EXPECT_TRUE(gMasterAirportsOn) << other;
    }
}

// A minimum of 25 is not among the values the menus offer, so the read turns the rule off while
// the maximum of 144 is kept. Saving the off state writes "999999", and reading that back stays
// off, so the state survives a round trip.
TEST_F(RegistryFixture, TurnAroundTimesOutsideTheMenusSwitchTheRuleOff) {
    Put("Settings", "TATime", "25");
    Put("Settings", "MaxTATime", "144");
    modRegistry::ReadAppSettings();
    EXPECT_EQ(gTATime, modRegistry::TurnAroundOff);
    EXPECT_EQ(gMaxTATime, 144);
    EXPECT_TRUE(modRegistry::SaveAppSettings());
    EXPECT_EQ(Stored("Settings", "TATime"), "999999");
    modRegistry::ReadAppSettings();
    EXPECT_EQ(gTATime, modRegistry::TurnAroundOff);
}

// A stored minimum that is not shorter than the stored maximum (a settings file
// edited by hand) switches the minimum off, as a value outside the menus does.
TEST_F(RegistryFixture, StoredTurnAroundLimitsThatContradictSwitchTheMinimumOff) {
    struct Case {
        const char* minimum;
        const char* maximum;
        int32_t readMinimum;
    };
    // The cases fit the maximum counting as sixty times its stored number. 60 against 1 and 120
    // against 2 are equal, so the minimum is switched off. 45 against 1 and 120 against 4 are
    // shorter and kept. A maximum of 999999 never contradicts.
    const Case cases[] = {
        {"120", "1", modRegistry::TurnAroundOff}, {"90", "1", modRegistry::TurnAroundOff},
        {"60", "1", modRegistry::TurnAroundOff},  {"45", "1", 45},
        {"120", "2", modRegistry::TurnAroundOff}, {"120", "4", 120},
        {"120", "999999", 120},
    };
    for (const Case& c : cases) {
        Put("Settings", "TATime", c.minimum);
        Put("Settings", "MaxTATime", c.maximum);
        modRegistry::ReadAppSettings();
        EXPECT_EQ(gTATime, c.readMinimum) << c.minimum << " " << c.maximum;
        // TurnAroundLimitsAgree must give the same verdict as the read, which keeps the minimum
        // exactly when the two limits agree.
        EXPECT_EQ(modRegistry::TurnAroundLimitsAgree(*TryParseInt32(c.minimum), *TryParseInt32(c.maximum)),
                  c.readMinimum != modRegistry::TurnAroundOff)
            << c.minimum << " " << c.maximum;
    }
    // A minimum that is already off agrees with any maximum, even the smallest.
    EXPECT_TRUE(modRegistry::TurnAroundLimitsAgree(modRegistry::TurnAroundOff, 1));
}

// Saves in mode 2 and then reads back after a reset; every switch set here must come back as it
// was.
TEST_F(RegistryFixture, SavedSwitchesReadBackUnchanged) {
    gFSVersion = 2;
    gBackupPlan = false;
    gDebugOn = true;
    gRemoveMinus = true;
    gCheckFlightTimes = false;
    gTATime = 45;
    gMaxTATime = 8;
    gStartNumber = 700;
    gTTZone = "CET";
    gMasterAirportsFile = "/fs9/a.txt";
    gMasterAirportsOn = true;
    EXPECT_TRUE(modRegistry::SaveAppSettings());
    // Master-file switches go to the section of the current mode only: FS2004 gets them, and
    // FS2002 receives nothing.
    EXPECT_EQ(Stored("Master Files\\FS2004", "AircraftOn"), "0");
    EXPECT_EQ(Stored("Master Files\\FS2004", "AirportsOn"), "-1");
    EXPECT_EQ(Stored("Master Files\\FS2002", "Airports"), "<missing>");
    // The mode is written only by the mode switch.
    EXPECT_EQ(Stored("Settings", "FSVersion"), "<missing>");
    // The mode is not saved, so it is stored by hand to make the read-back use the FS2004 section
    // again.
    Put("Settings", "FSVersion", "2");
    ResetAppState();
    modRegistry::ReadAppSettings();
    EXPECT_FALSE(gBackupPlan);
    EXPECT_TRUE(gDebugOn);
    EXPECT_TRUE(gRemoveMinus);
    EXPECT_FALSE(gCheckFlightTimes);
    EXPECT_EQ(gTATime, 45);
    EXPECT_EQ(gMaxTATime, 8);
    EXPECT_EQ(gStartNumber, 700);
    EXPECT_EQ(gTTZone, "CET");
    EXPECT_EQ(gMasterAirportsFile, "/fs9/a.txt");
    EXPECT_TRUE(gMasterAirportsOn);
}

// Both stored values fail to convert, so the switches keep 17 and false instead of taking their
// defaults, 1 and on.
TEST_F(RegistryFixture, AnUnconvertibleValueKeepsThePreviousSwitch) {
    Put("Settings", "StartNumber", "many");
    Put("Settings", "Undo", "maybe");
    gStartNumber = 17;
    gUndoOn = false;
    modRegistry::ReadAppSettings();
    EXPECT_EQ(gStartNumber, 17);
    EXPECT_FALSE(gUndoOn);
}

// One refused write is enough for SaveAppSettings as a whole to return false.
TEST_F(RegistryFixture, SaveReportsAStoreThatCannotBeWritten) {
    store.SetReadOnly(true);
    EXPECT_FALSE(modRegistry::SaveAppSettings());
}

}  // namespace
