/*
 * Tests how a plan's aircraft and airports files are read into gPlanAircraft and gPlanAirports and
 * written back, how the highest aircraft number is found, how the file names follow the flight
 * plans path, and how master files, backups and failed writes behave. Each fixture test starts
 * from a reset app state and plan set, with backups off and the plan path at FlightPlans_T.txt in
 * a fresh temporary folder. The aircraft and airports files are therefore looked for as
 * Aircraft_T.txt and Airports_T.txt beside it. Messages from the code under test go to a scripted
 * user interface, primed with the messages a test expects. The last test checks the free aircraft
 * number search outside the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/FileCopy.h"
#include "core/util/FileStatus.h"

namespace fs = std::filesystem;

namespace {

class TrafficFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ResetPlanSet();
        gBackupPlan = false;
        // Tests that set no other path read and write beside this one. The text after FlightPlans,
        // here _T, gives the names Aircraft_T.txt and Airports_T.txt.
        PlanFixtures::UsePlanPath(temp / "FlightPlans_T.txt");
    }
    // Only the plan set is reset here. The app state, including any master file settings a test
    // turned on, is reset by the next SetUp.
    void TearDown() override { ResetPlanSet(); }

    TempFolder temp;
    ScriptedUserInterface ui;
};

TEST_F(TrafficFiles, AircraftLinesAndHighestNumber) {
    // The file holds a comment line, a quoted title, a padded unquoted line with a // comment and
    // an LF end, a two-field line, a four-field line ended by a lone CR, a commented-out entry,
    // and a quoted title followed by a ; comment.
    temp.Write("Aircraft_T.txt",
               "; comment\r\n"
               "AC#12,450,\"Boeing 737-800 Paint1\"\r\n"
               "  AC#3 , 300 ,  Dash 8 unquoted  // cut\n"
               "AC#40,500\r\n"
               "AC#41,500,\"A\",\"B\"\r"
               "// AC#99,1,\"commented\"\r\n"
               "AC#2,447,\"Airbus A320\" ;note\r\n");
    modConfig::ReadAircraftTxt();
    // Only AC#12, AC#3 and AC#2 are kept. The two-field AC#40 and four-field AC#41 lines are left
    // out, so their numbers do not count: the highest is 12, not 41.
    ASSERT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#12");
    EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "450");
    EXPECT_EQ(gPlanAircraft[0].Title, "Boeing 737-800 Paint1");
    EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#3");
    EXPECT_EQ(gPlanAircraft[1].CruiseSpeed, "300");
    EXPECT_EQ(gPlanAircraft[1].Title, "Dash 8 unquoted");
    // The blank before the comment comes off before the quotes do.
    EXPECT_EQ(gPlanAircraft[2].Title, "Airbus A320");
    // A freshly read aircraft is counted against no flight.
    for (const auto& a : gPlanAircraft) EXPECT_EQ(a.UseCount, 0);
    EXPECT_EQ(gMaxAircraftNumber, 12);
}

// A title is trimmed before one pair of quotes comes off, so blanks around the
// quotes or before a comment leave no quote in it; the highest number is taken
// from the trimmed id.
TEST_F(TrafficFiles, TitlesAreTrimmedBeforeTheirQuotesComeOff) {
    struct Case {
        const char* line;
        const char* id;
        const char* title;
        int32_t highest;
    };
    // Each case is a one-line file, and highest is the expected gMaxAircraftNumber. Only the outer
    // pair of quotes comes off, so the inner quotes of "Jet "B"" stay. The id " AC#7 " is trimmed
    // before its number counts. 2147483647 is taken as the highest number. 2147483648, one past
    // the 32-bit top, is still kept as an entry with its id as written, but the highest number
    // stays at 0.
    const Case cases[] = {
        {"AC#1,250,\"Jet B\"", "AC#1", "Jet B", 1},
        {"AC#1, 250, \"Jet B\"", "AC#1", "Jet B", 1},
        {"AC#1,250,\"Jet B\" ; x", "AC#1", "Jet B", 1},
        {"AC#1,250,\t\"Jet B\"\t// x", "AC#1", "Jet B", 1},
        {"AC#1,250,\" Jet B \"", "AC#1", "Jet B", 1},
        {"AC#1,250,Jet B", "AC#1", "Jet B", 1},
        {"AC#1,250,\"Jet \"B\"\"", "AC#1", "Jet \"B\"", 1},
        {" AC#7 ,250,\"Jet B\"", "AC#7", "Jet B", 7},
        {"AC#2147483647,250,\"Jet B\"", "AC#2147483647", "Jet B", 2147483647},
        {"AC#2147483648,250,\"Jet B\"", "AC#2147483648", "Jet B", 0},
    };
    // The file is written over for each case, so every read sees only that case's line and
    // replaces the list.
    for (const Case& c : cases) {
        temp.Write("Aircraft_T.txt", std::string(c.line) + "\r\n");
        ASSERT_TRUE(modConfig::ReadAircraftTxt()) << c.line;
        ASSERT_EQ(gPlanAircraft.size(), 1u) << c.line;
        EXPECT_EQ(gPlanAircraft[0].AircraftId, c.id) << c.line;
        EXPECT_EQ(gPlanAircraft[0].Title, c.title) << c.line;
        EXPECT_EQ(gMaxAircraftNumber, c.highest) << c.line;
    }
}

// Sets copied from Windows mix cases: the plan's files are found in any case,
// an exact spelling first, and a save writes over the file that was read.
TEST_F(TrafficFiles, PlanFilesAreFoundInAnyCaseExactSpellingFirst) {
    // The names of this plan differ only in case from the files written next.
    PlanFixtures::UsePlanPath(temp / "FlightPlans_Case.txt");
    temp.Write("airports_case.txt", "KLAX,N33* 56.55',W118* 24.48',126\r\n");
    temp.Write("AIRCRAFT_CASE.TXT", "AC#1,450,\"Jet\"\r\n");
    modConfig::ReadAirportsTxt();
    modConfig::ReadAircraftTxt();
    ASSERT_EQ(gPlanAirports.size(), 1u);
    EXPECT_EQ(gPlanAirports[0].Icao, "KLAX");
    ASSERT_EQ(gPlanAircraft.size(), 1u);
    EXPECT_EQ(modConfig::AirportsTxtPath(), temp / "airports_case.txt");
    // The write goes over the upper-case file that was read, and no file in the exact spelling is
    // made beside it.
    ASSERT_TRUE(modConfig::WriteAircraftTxt());
    EXPECT_FALSE(FileExists(temp / "Aircraft_Case.txt"));
    EXPECT_EQ(temp.Read("AIRCRAFT_CASE.TXT"), "AC#1,450,\"Jet\"\r\n");
    // The exact spelling wins over another case.
    temp.Write("Airports_Case.txt", "EGLL,N51* 28.65',W0* 27.69',83\r\n");
    modConfig::ReadAirportsTxt();
    ASSERT_EQ(gPlanAirports.size(), 1u);
    EXPECT_EQ(gPlanAirports[0].Icao, "EGLL");
    // The flight plans file itself, named in another case.
    temp.Write("FLIGHTPLANS_CASE.TXT", "x");
    EXPECT_EQ(modConfig::FindPlanFile(temp / "flightplans_case.txt"), temp / "FLIGHTPLANS_CASE.TXT");
    // A name with no file in any case is returned as given.
    EXPECT_EQ(modConfig::FindPlanFile(temp / "none.txt"), temp / "none.txt");
}

// The readers' and writers' messages belong to the main window, so that they
// are centred on it rather than on the screen.
TEST_F(TrafficFiles, MessagesOfTheReadersAndWritersAreOwnedByTheMainWindow) {
    // Each recorded interaction keeps its owner, which is compared with this address below.
    int mainWindow = 0;
    modMsgBox::SetMainWindow(&mainWindow);
    // One message for each of the three reads below, since the folder holds none of the files.
    ui.ExpectMessage("File '*");
    ui.ExpectMessage("File '*");
    ui.ExpectMessage("Flightplan file not found or access denied.");
    modConfig::ReadAircraftTxt();
    modConfig::ReadAirportsTxt();
    modConfig::ReadFlightPlansTxt();
    // The folder does not exist, so both writes fail and each shows a message.
    PlanFixtures::UsePlanPath(temp / "missing folder" / "FlightPlans_T.txt");
    ui.ExpectMessage("File '*");
    ui.ExpectMessage("File '*");
    EXPECT_FALSE(modConfig::WriteAircraftTxt());
    EXPECT_FALSE(modConfig::WriteFlightPlansTxt(gPlanPath, {}));
    modMsgBox::SetMainWindow(nullptr);
    // Five in all: three from the reads and two from the failed writes.
    ASSERT_EQ(ui.Interactions().size(), 5u);
    for (const auto& i : ui.Interactions()) {
        EXPECT_EQ(i.owner, &mainWindow) << i.prompt;
        EXPECT_EQ(i.title, modMsgBox::AppTitle) << i.prompt;
    }
}

TEST_F(TrafficFiles, IdsWithoutANumberLeaveTheHighestNumberAtZero) {
    // Neither AC#x nor AC has digits after the prefix. Both lines are still kept as entries, and
    // only the highest number stays at 0.
    temp.Write("Aircraft_T.txt", "AC#x,450,\"A\"\r\nAC,1,\"B\"\r\n");
    modConfig::ReadAircraftTxt();
    EXPECT_EQ(gPlanAircraft.size(), 2u);
    EXPECT_EQ(gMaxAircraftNumber, 0);
}

TEST_F(TrafficFiles, AirportsKeepDuplicatesAndTheIndexFindsTheFirst) {
    // KLAX has blanks around its fields. KSFO has three fields and KSEA five, and neither is kept.
    // klax differs from KLAX only in case and is kept as its own entry. EGLL has no line end.
    temp.Write("Airports_T.txt",
               "KLAX, N33* 56.55' ,W118* 24.48',126\r\n"
               "KSFO,N37,W122\r\n"
               "KSEA,N47,W122,433,extra\r\n"
               "klax,N0,W0,1\n"
               "EGLL,N51,W0,83");
    modConfig::ReadAirportsTxt();
    ASSERT_EQ(gPlanAirports.size(), 3u);
    // Fields are held trimmed: " N33* 56.55' " loses its blanks.
    EXPECT_EQ(gPlanAirports[0].Latitude, "N33* 56.55'");
    EXPECT_EQ(gPlanAirports[1].Icao, "klax");
    // The lookup ignores case and returns the first match, so klax gives index 0 rather than 1.
    // KSFO was never taken, so its lookup gives -1.
    EXPECT_EQ(PlanAirportIndexOf("KLAX"), 0);
    EXPECT_EQ(PlanAirportIndexOf("klax"), 0);
    EXPECT_EQ(PlanAirportIndexOf("EGLL"), 2);
    EXPECT_EQ(PlanAirportIndexOf("KSFO"), -1);
}

TEST_F(TrafficFiles, MissingFilesAreNamedWithTheirOwnMessage) {
    // Each missing file is named in a critical-style message, which the script answers with OK.
    ui.ExpectMessageStyle("File '" + (temp / "Aircraft_T.txt").string() + "' not found..", MsgStyle::vbCritical,
                          MsgResult::vbOK)
        .ExpectMessageStyle("File '" + (temp / "Airports_T.txt").string() + "' not found.", MsgStyle::vbCritical,
                            MsgResult::vbOK);
    // Data left from before, which the failed reads are expected to clear along with the highest
    // number.
    gPlanAircraft = PlanFixtures::SmallAircraft();
    gMaxAircraftNumber = 7;
    modConfig::ReadAircraftTxt();
    modConfig::ReadAirportsTxt();
    EXPECT_TRUE(gPlanAircraft.empty());
    EXPECT_EQ(gMaxAircraftNumber, 0);
    EXPECT_TRUE(gPlanAirports.empty());
}

TEST_F(TrafficFiles, WritersWriteValuesAsHeld) {
    // Values are written as held. The title keeps its comma and trailing blank inside its quotes,
    // and the longitude keeps its blanks. The fields go out in the order id, speed, quoted title,
    // and the fourth value, 3, is not written.
    gPlanAircraft = {{"AC#1", "Title, with comma ", "450", 3}};
    gPlanAirports = {{"KLAX", "N33* 56.55'", " W118 ", "126"}};
    ASSERT_TRUE(modConfig::WriteAircraftTxt());
    ASSERT_TRUE(modConfig::WriteAirportsTxt());
    EXPECT_EQ(temp.Read("Aircraft_T.txt"), "AC#1,450,\"Title, with comma \"\r\n");
    EXPECT_EQ(temp.Read("Airports_T.txt"), "KLAX,N33* 56.55', W118 ,126\r\n");
}

TEST_F(TrafficFiles, SmallPlanRoundTrips) {
    PlanFixtures::WriteSmallPlan(temp.Path(), "_T");
    modConfig::ReadAircraftTxt();
    modConfig::ReadAirportsTxt();
    const auto aircraft = gPlanAircraft;
    const auto airports = gPlanAirports;
    const std::string aircraftText = temp.Read("Aircraft_T.txt");
    const std::string airportsText = temp.Read("Airports_T.txt");
    // Writing what was read gives the fixture's text byte for byte. Reading it again gives the
    // same ids, titles, speeds and longitudes.
    ASSERT_TRUE(modConfig::WriteAircraftTxt());
    ASSERT_TRUE(modConfig::WriteAirportsTxt());
    EXPECT_EQ(temp.Read("Aircraft_T.txt"), aircraftText);
    EXPECT_EQ(temp.Read("Airports_T.txt"), airportsText);
    modConfig::ReadAircraftTxt();
    modConfig::ReadAirportsTxt();
    ASSERT_EQ(gPlanAircraft.size(), aircraft.size());
    for (size_t i = 0; i < aircraft.size(); ++i) {
        EXPECT_EQ(gPlanAircraft[i].AircraftId, aircraft[i].AircraftId);
        EXPECT_EQ(gPlanAircraft[i].Title, aircraft[i].Title);
        EXPECT_EQ(gPlanAircraft[i].CruiseSpeed, aircraft[i].CruiseSpeed);
    }
    ASSERT_EQ(gPlanAirports.size(), airports.size());
    for (size_t i = 0; i < airports.size(); ++i) EXPECT_EQ(gPlanAirports[i].Longitude, airports[i].Longitude);
}

TEST_F(TrafficFiles, MasterFilesReplaceThePlansOwnFiles) {
    const fs::path masterAircraft = temp.Write("master/AllAircraft.txt", "AC#5,400,\"Master\"\r\n");
    const fs::path masterAirports = temp.Write("master/AllAirports.txt", "ZZZZ,N1,W1,1\r\n");
    temp.Write("Aircraft_T.txt", "AC#1,450,\"Own\"\r\n");
    temp.Write("Airports_T.txt", "KLAX,N1,W1,1\r\n");
    // With both master files on, reads and writes use them and leave the plan's own files alone.
    gMasterAircraftOn = true;
    gMasterAircraftFile = masterAircraft.string();
    gMasterAirportsOn = true;
    gMasterAirportsFile = masterAirports.string();
    modConfig::ReadAircraftTxt();
    modConfig::ReadAirportsTxt();
    ASSERT_EQ(gPlanAircraft.size(), 1u);
    EXPECT_EQ(gPlanAircraft[0].Title, "Master");
    ASSERT_EQ(gPlanAirports.size(), 1u);
    EXPECT_EQ(gPlanAirports[0].Icao, "ZZZZ");

    // With backups on, the aircraft master gets a backup holding its old text. The airports master
    // keeps its text and gets no backup, and the plan's own files get none.
    gBackupPlan = true;
    gPlanAircraft[0].Title = "Changed";
    gPlanAirports[0].Icao = "YYYY";
    ASSERT_TRUE(modConfig::WriteAircraftTxt());
    ASSERT_TRUE(modConfig::WriteAirportsTxt());
    EXPECT_EQ(ReadFileText(masterAircraft), "AC#5,400,\"Changed\"\r\n");
    EXPECT_EQ(ReadFileText(BackupPathOf(masterAircraft)), "AC#5,400,\"Master\"\r\n");
    EXPECT_EQ(ReadFileText(masterAirports), "ZZZZ,N1,W1,1\r\n");
    EXPECT_FALSE(fs::exists(BackupPathOf(masterAirports)));
    EXPECT_EQ(temp.Read("Aircraft_T.txt"), "AC#1,450,\"Own\"\r\n");
    EXPECT_EQ(temp.Read("Airports_T.txt"), "KLAX,N1,W1,1\r\n");
    EXPECT_FALSE(fs::exists(temp / "Aircraft_T.txt.klod.bak"));
    EXPECT_FALSE(fs::exists(temp / "Airports_T.txt.klod.bak"));
}

TEST_F(TrafficFiles, FileNamesFollowTheSuffixAndAnEmptyOne) {
    // The text after FlightPlans in the plan file name is the suffix. In Export FlightPlans.txt
    // nothing follows it, so the names are Aircraft.txt and Airports.txt, and the text before
    // FlightPlans does not count.
    EXPECT_EQ(modConfig::AircraftTxtPath(), temp / "Aircraft_T.txt");
    PlanFixtures::UsePlanPath(temp / "Export FlightPlans.txt");
    EXPECT_EQ(modConfig::AircraftTxtPath(), temp / "Aircraft.txt");
    EXPECT_EQ(modConfig::AirportsTxtPath(), temp / "Airports.txt");
}

TEST_F(TrafficFiles, FailedWriteIsReportedAndLeavesTheOldFile) {
    // A suffix so long that no temporary file fits beside the aircraft file.
    PlanFixtures::UsePlanPath(temp / ("FlightPlans" + std::string(235, 's') + ".txt"));
    const fs::path file = modConfig::AircraftTxtPath();
    // The old text that the failed write must leave in place.
    temp.Write(file.filename().string(), "old\r\n");
    gPlanAircraft = PlanFixtures::SmallAircraft();
    ui.ExpectMessage("File '" + file.string() + "' could not be written: no file can be made in its folder (*");
    EXPECT_FALSE(modConfig::WriteAircraftTxt());
    EXPECT_EQ(ReadFileText(file), "old\r\n");
    // The folder holds only the old file, so no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

}  // namespace

// Numbers for new aircraft ids once an id stands at the 32-bit top: each is
// searched from where the search before ended, so many new ids cost one pass
// over the numbers (counted here by the questions asked).
TEST(FreeAircraftNumbers, UnderTheTopTheSearchGoesOnWhereItEnded) {
    // INT32_MAX is taken, so there is no number above the highest and the search must look below
    // it. 1 and 3 are taken among the low numbers.
    std::set<int32_t> taken = {INT32_MAX, 1, 3};
    int64_t asked = 0;
    const auto isTaken = [&](int32_t n) {
        ++asked;
        return taken.count(n) > 0;
    };
    // Keeps where the last search ended, from one call to the next.
    int32_t below = 0;
    std::vector<int32_t> handedOut;
    for (int i = 0; i < 2000; ++i) {
        const std::optional<int32_t> n = modConfig::NextFreeAircraftNumber(INT32_MAX, isTaken, &below);
        ASSERT_TRUE(n);
        handedOut.push_back(*n);
        taken.insert(*n);
    }
    // Worked: 1 is taken, so the first is 2; 3 is taken, so then 4, 5, 6 and so on. The 2000
    // numbers are 2 to 2002 without 3, ending at 2002.
    EXPECT_EQ(std::vector<int32_t>(handedOut.begin(), handedOut.begin() + 4), (std::vector<int32_t>{2, 4, 5, 6}));
    EXPECT_EQ(handedOut.back(), 2002);
    // Searched from 1 each time, the 2000 numbers would have taken about two million questions.
    EXPECT_LT(asked, 2 * 2000 + 10);

    // Without a place kept, the lowest free number, as before.
    taken.erase(2);
    // With no place kept, the search starts from 1 again and finds 2, which was freed just before.
    EXPECT_EQ(modConfig::NextFreeAircraftNumber(INT32_MAX, [&](int32_t n) { return taken.count(n) > 0; }), 2);
}
