#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FileAttributes.h"
#include "PlanFixtures.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/util/FileCopy.h"
#include "core/util/FileFaults.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// What a refused save of the set says after the file and why.
const std::string kUnchangedModified =
    "\r\n\r\nNo file of the plan set was changed; the plan stays modified for the next Save.";
const std::string kUnchanged = "\r\n\r\nNo file of the plan set was changed.";

class PlanSave : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ResetPlanSet();
    }
    void TearDown() override { ResetPlanSet(); }

    // Opens the small plan from disk the way the open does: airports, aircraft, flights.
    void ReadSet(const fs::path& plans) {
        ClearPlanSet();
        PlanFixtures::UsePlanPath(plans);
        modConfig::ReadAirportsTxt();
        modConfig::ReadAircraftTxt();
        modConfig::ReadFlightPlansTxt();
    }

    TempFolder temp;
    ScriptedUserInterface ui;
};

TEST_F(PlanSave, WritesTheThreeFilesAndClearsTheModifiedFlag) {
    PlanFixtures::InstallSmallPlan(temp.Path(), "_S");
    gPlanModified = true;
    gBackupPlan = false;
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_FALSE(gPlanModified);
    const auto flights = PlanFixtures::SmallFlights();
    ReadSet(temp / "FlightPlans_S.txt");
    ASSERT_EQ(gFlights.size(), flights.size());
    for (size_t i = 0; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], flights[i]));
    EXPECT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gMaxAircraftNumber, 7);
    EXPECT_EQ(gPlanAirports.size(), 4u);
    EXPECT_EQ(gLegCount, 7);
    EXPECT_EQ(PlanAirportIndexOf("egll"), 3);
}

TEST_F(PlanSave, FirstSaveWithBackupsOnBacksUpEachFileOnce) {
    const fs::path plans = PlanFixtures::WriteSmallPlan(temp.Path(), "_B");
    const std::string originalPlans = ReadFileText(plans);
    const std::string originalAircraft = temp.Read("Aircraft_B.txt");
    const std::string originalAirports = temp.Read("Airports_B.txt");
    ReadSet(plans);
    gBackupPlan = true;
    gFlights.pop_back();
    gPlanAircraft.pop_back();
    gPlanAirports.pop_back();
    ASSERT_TRUE(modConfig::SavePlanFiles());
    gFlights.pop_back();
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_EQ(temp.Read("FlightPlans_B.txt.klod.bak"), originalPlans);
    EXPECT_EQ(temp.Read("Aircraft_B.txt.klod.bak"), originalAircraft);
    EXPECT_EQ(temp.Read("Airports_B.txt.klod.bak"), originalAirports);
    EXPECT_EQ(temp.Read("FlightPlans_B.txt"), modConfig::FlightLine(gFlights[0]) + "\r\n");
}

TEST_F(PlanSave, MasterAirportsAreNeitherWrittenNorBackedUp) {
    const fs::path master = temp.Write("master/Airports.txt", "KLAX,N1,W1,1\r\n");
    PlanFixtures::InstallSmallPlan(temp.Path(), "_M");
    gMasterAirportsOn = true;
    gMasterAirportsFile = master.string();
    gBackupPlan = true;
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_EQ(ReadFileText(master), "KLAX,N1,W1,1\r\n");
    EXPECT_FALSE(fs::exists(BackupPathOf(master)));
    EXPECT_FALSE(fs::exists(temp / "Airports_M.txt"));
    EXPECT_TRUE(fs::exists(temp / "Aircraft_M.txt"));
}

TEST_F(PlanSave, FailedSaveKeepsTheSetModifiedAndTheOldFiles) {
    const std::string suffix = "_" + std::string(228, 'f');
    const fs::path plans = PlanFixtures::WriteSmallPlan(temp.Path(), suffix);
    temp.Write("Removed Flights.txt", "kept\r\n");
    ReadSet(plans);
    const std::string before = ReadFileText(plans);
    gFlights[0].Removed = true;
    gPlanModified = true;
    gBackupPlan = false;
    ui.ExpectMessage("File '" + plans.string() + "' could not be written: no file can be made in its folder (*");
    EXPECT_FALSE(modConfig::SavePlanFiles());
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(ReadFileText(plans), before);
    EXPECT_EQ(temp.Read("Removed Flights.txt"), "kept\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 4);
}

// A plan whose files are symbolic links into another folder (a traffic folder
// linked into the simulator's tree): the save writes the files the links name,
// the links stay, the permission bits stay, and the set reads back as saved.
// The first backup of each file holds its old text and keeps its bits. A
// file that is a FIFO is refused with the message naming it, and stops the save.
TEST_F(PlanSave, FilesReachedThroughLinksAreWrittenWhereTheLinksPoint) {
    const fs::path real = PlanFixtures::WriteSmallPlan(temp / "real", "_L");
    fs::create_directories(temp / "sim");
    const fs::perms bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    std::map<std::string, std::string> before;
    for (const char* name : {"FlightPlans_L.txt", "Aircraft_L.txt", "Airports_L.txt"}) {
        fs::permissions(temp / "real" / name, bits, fs::perm_options::replace);
        fs::create_symlink(fs::path("..") / "real" / name, temp / "sim" / name);
        before[name] = temp.Read(std::string("real/") + name);
    }
    ReadSet(temp / "sim" / "FlightPlans_L.txt");
    gBackupPlan = true;
    gFlights.pop_back();
    gPlanAircraft[0].CruiseSpeed = "455";
    gPlanModified = true;
    ASSERT_TRUE(modConfig::SavePlanFiles());
    for (const char* name : {"FlightPlans_L.txt", "Aircraft_L.txt", "Airports_L.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp / "sim" / name)));
        EXPECT_EQ(fs::status(temp / "real" / name).permissions() & fs::perms::mask, bits);
        const fs::path backup = BackupPathOf(temp / "sim" / name);
        EXPECT_EQ(ReadFileText(backup), before[name]);
        EXPECT_EQ(fs::status(backup).permissions() & fs::perms::mask, bits);
    }
    const size_t saved = gFlights.size();
    ReadSet(real);
    EXPECT_EQ(gFlights.size(), saved);
    EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "455");
#ifndef _WIN32
    // A FIFO where the aircraft file should be: refused, left alone, no success.
    fs::remove(temp / "sim" / "Aircraft_L.txt");
    ASSERT_EQ(mkfifo((temp / "sim" / "Aircraft_L.txt").c_str(), 0600), 0);
    ReadSet(real);
    PlanFixtures::UsePlanPath(temp / "sim" / "FlightPlans_L.txt");
    gPlanModified = true;
    ui.ExpectMessage("File '" + (temp / "sim" / "Aircraft_L.txt").string() +
                     "' could not be written: it is not a regular file." + kUnchangedModified);
    EXPECT_FALSE(modConfig::SavePlanFiles());
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(fs::is_fifo(temp / "sim" / "Aircraft_L.txt"));
#endif
}

// A renumbered aircraft and a deleted flight touch every file of the set.
// Each file refused in turn, each way: the save names that file and why, and
// no file of the set changes (no backup made, no temp file left), so the
// flights never name an aircraft the aircraft file lacks; the set stays
// modified. Save As is the same save under another name.
TEST_F(PlanSave, EveryFileOfTheSetRefusedInTurnLeavesTheWholeSetAsItWas) {
    for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
        for (const char* name : {"FlightPlans_R.txt", "Aircraft_R.txt", "Airports_R.txt", "Removed Flights.txt"}) {
            SCOPED_TRACE(std::string(refusal.name) + ": " + name);
            TempFolder folder;
            const fs::path plans = PlanFixtures::WriteSmallPlan(folder.Path(), "_R");
            folder.Write("Removed Flights.txt", "kept\r\n");
            ReadSet(plans);
            const std::string oldId = gPlanAircraft[0].AircraftId;
            gPlanAircraft[0].AircraftId = "AC#9";
            for (tFlight& f : gFlights)
                if (f.AircraftId.view() == oldId) f.AircraftId = "AC#9";
            gFlights.back().Removed = true;
            gPlanModified = true;
            gBackupPlan = true;
            const fs::path file = folder / name;
            SaveRefusals::Apply(file, refusal.kind);
            const auto before = SaveRefusals::Snapshot(folder.Path());
            ui.ExpectMessage("File '" + file.string() + "' could not be written: " + refusal.reason + "." +
                             kUnchangedModified);
            EXPECT_FALSE(modConfig::SavePlanFiles());
            ui.VerifyAllMet();
            EXPECT_TRUE(gPlanModified);
            EXPECT_EQ(SaveRefusals::Snapshot(folder.Path()), before);
        }
    }
    // With no flight removed, a read-only list of removed flights is left as
    // it is instead of being deleted; the set itself is saved.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    TempFolder folder;
    const fs::path plans = PlanFixtures::WriteSmallPlan(folder.Path(), "_R");
    const fs::path removed = folder.Write("Removed Flights.txt", "kept\r\n");
    fs::permissions(removed, readOnly, fs::perm_options::replace);
    ReadSet(plans);
    gPlanModified = true;
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_FALSE(gPlanModified);
    EXPECT_EQ(ReadFileText(removed), "kept\r\n");
}

// A refusal met while the set is written (a full disk for any file or for
// a backup, a backup that cannot be made, a rename refused) names the file and
// why, then says that no file of the set was changed and, for a modified plan,
// that it stays modified for the next Save: a refused backup is not the only
// file left unsaved. Each way the files stay byte for byte as they were and
// the flag as it was. Where a file could not be put back the set is not as it
// was, and the message says what was left instead.
TEST_F(PlanSave, ARefusalWhileWritingSaysThatNoFileOfTheSetWasChanged) {
    using Rules = std::vector<FileFaults::Guard>;
    struct Case {
        const char* what;
        std::function<Rules(const fs::path& folder)> arrange;
        const char* file;  // the file the message names
        std::string reason;
        bool unchanged;  // no file of the set changed
    };
    const auto fullDisk = [](const char* name) {
        return [name](const fs::path& folder) {
            Rules rules;
            rules.push_back(FileFaults::FillDiskFor(folder / name));
            return rules;
        };
    };
    const std::string noSpace = "No space left on device";
    const std::vector<Case> cases = {
        {"full disk: flight plans", fullDisk("FlightPlans_T.txt"), "FlightPlans_T.txt", noSpace, true},
        {"full disk: removed flights", fullDisk("Removed Flights.txt"), "Removed Flights.txt", noSpace, true},
        {"full disk: aircraft", fullDisk("Aircraft_T.txt"), "Aircraft_T.txt", noSpace, true},
        {"full disk: airports", fullDisk("Airports_T.txt"), "Airports_T.txt", noSpace, true},
        {"full disk: backup of the flight plans", fullDisk("FlightPlans_T.txt.klod.bak"),
         "FlightPlans_T.txt.klod.bak", noSpace, true},
        {"full disk: backup of the aircraft", fullDisk("Aircraft_T.txt.klod.bak"), "Aircraft_T.txt.klod.bak",
         noSpace, true},
        {"full disk: backup of the airports", fullDisk("Airports_T.txt.klod.bak"), "Airports_T.txt.klod.bak",
         noSpace, true},
        {"a backup that cannot be made: a folder holds its name",
         [](const fs::path& folder) {
             fs::create_directories(folder / "Aircraft_T.txt.klod.bak" / "inside");
             return Rules();
         },
         "Aircraft_T.txt.klod.bak", "it is not a regular file", true},
        {"a replacement refused: the files replaced before it are put back",
         [](const fs::path& folder) {
             Rules rules;
             rules.push_back(FileFaults::DenyRenamesOnto(folder / "Airports_T.txt"));
             return rules;
         },
         "Airports_T.txt", "Permission denied", true},
        {"a replacement refused and a file that cannot be put back",
         [](const fs::path& folder) {
             Rules rules;
             rules.push_back(FileFaults::DenyRenamesOnto(folder / "Airports_T.txt"));
             rules.push_back(FileFaults::DenyRenamesOnto(folder / "Aircraft_T.txt", 1));
             return rules;
         },
         "Airports_T.txt", "Permission denied", false},
    };
    for (const bool modified : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (modified ? ", modified" : ", not modified (Save As)"));
            TempFolder folder;
            const fs::path plans = PlanFixtures::WriteSmallPlan(folder.Path(), "_T");
            folder.Write("Removed Flights.txt", "kept\r\n");
            ReadSet(plans);
            gFlights.back().Removed = true;
            gPlanAircraft[0].CruiseSpeed = "455";
            gPlanModified = modified;
            gBackupPlan = true;
            const Rules rules = c.arrange(folder.Path());
            const auto before = SaveRefusals::Snapshot(folder.Path());
            const std::string named = "File '" + (folder / c.file).string() + "' could not be written: " + c.reason + ".";
            ui.ExpectMessage(c.unchanged ? named + (modified ? kUnchangedModified : kUnchanged) : named + "\r\n\r\nFile '*");
            EXPECT_FALSE(modConfig::SavePlanFiles());
            ui.VerifyAllMet();
            EXPECT_EQ(gPlanModified, modified);
            if (c.unchanged) {
                EXPECT_EQ(SaveRefusals::Snapshot(folder.Path()), before);
            } else {
                const std::string shown = ui.Messages().back();
                EXPECT_EQ(shown.find("No file of the plan set was changed"), std::string::npos) << shown;
                EXPECT_NE(shown.find("was left replaced"), std::string::npos) << shown;
            }
        }
    }
}

// "Removed Flights.txt" holds flights of the plan: it takes the plan file's
// bits (and group), whether it is new or replaces an older list.
TEST_F(PlanSave, RemovedFlightsTakeThePlanFilesBits) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "replacing an older list" : "a new list");
        TempFolder folder;
        const fs::path plans = PlanFixtures::WriteSmallPlan(folder.Path(), "_P");
        fs::permissions(plans, ownerOnly, fs::perm_options::replace);
        if (older) {
            folder.Write("Removed Flights.txt", "old\r\n");
            fs::permissions(folder / "Removed Flights.txt", static_cast<fs::perms>(0644), fs::perm_options::replace);
        }
        ReadSet(plans);
        gFlights[0].Removed = true;
        gBackupPlan = false;
        ASSERT_TRUE(modConfig::SavePlanFiles());
        ASSERT_NE(folder.Read("Removed Flights.txt"), "");
        EXPECT_EQ(FileAttributes::BitsOf(folder / "Removed Flights.txt"), ownerOnly);
        EXPECT_EQ(FileAttributes::BitsOf(plans), ownerOnly);
    }
}

TEST_F(PlanSave, UnwritableFolderStopsAtTheFirstFile) {
    PlanFixtures::InstallSmallPlan(temp / "missing", "_U");
    gPlanModified = true;
    gBackupPlan = true;
    ui.ExpectMessage("File '" + (temp / "missing" / "FlightPlans_U.txt").string() +
                     "' could not be written: no file can be made in its folder (*");
    EXPECT_FALSE(modConfig::SavePlanFiles());
    EXPECT_TRUE(gPlanModified);
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

TEST(PlanSet, DepartureOfALegIsTheDestinationBeforeIt) {
    const auto flights = PlanFixtures::SmallFlights();
    EXPECT_EQ(DepartureOf(flights[0], 0), "KLAX");
    EXPECT_EQ(DepartureOf(flights[0], 1), "KSFO");
    EXPECT_EQ(DepartureOf(flights[0], 2), "KSEA");
    tFlight one = PlanFixtures::Flight("AC#1", "N1", "50%", "1Hr", "IFR",
                                       {PlanFixtures::Leg("01:00:00", "02:00:00", "100", "1", "KSFO")});
    EXPECT_EQ(DepartureOf(one, 0), "KSFO");
    EXPECT_EQ(DepartureOf(tFlight{}, 0), "");
}

}  // namespace
