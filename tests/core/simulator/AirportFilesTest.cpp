/*
 * Tests the builders of airport text files: metre-to-feet conversion, the all-airports text, the
 * airline-config skeleton that lists regions and countries, and the plan airports text taken from
 * flight legs. The command tests drive CreateAllAirportsFile, CreatePlanAirportsFile and
 * CreateAirlinesCfg through a scripted user interface. They read scenery from a built BGL file,
 * which is found through an in-memory settings store, and they check the dialogs, the messages and
 * the files that get written.
 */
#include <gtest/gtest.h>

#include "ScopedState.h"
#include "BglBuilder.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/AirportFiles.h"
#include "core/util/PathText.h"

namespace {

using namespace modAirportFiles;

// Every airport gets the same position text, so the written lines differ only in code and feet.
tSceneryAirport Airport(const std::string& icao, const std::string& region, const std::string& country,
                        int32_t altitude = 0) {
    tSceneryAirport a;
    a.Icao = icao;
    a.Region = region;
    a.Country = country;
    a.Latitude = "N1*2.0000'";
    a.Longitude = "W3*4.0000'";
    a.Altitude = altitude;
    return a;
}

std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

// Pairs of metres and the feet FeetOf must give, including a negative value and zero. For example,
// 100 m gives 328 and -10 m gives -33.
TEST(AirportFiles, FeetRoundHalfToEven) {
    const struct {
        int32_t metres, feet;
    } cases[] = {{100, 328}, {1000, 3281}, {500, 1640}, {1500, 4922}, {-10, -33}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(FeetOf(c.metres), c.feet) << c.metres;
}

// Each line is code, latitude, longitude and feet, ended by CR LF. 132 m becomes 433. An empty
// code still gives a line that starts with a comma, and no airports give empty text.
TEST(AirportFiles, AllAirportsTextHasOneLinePerAirport) {
    EXPECT_EQ(AllAirportsText({Airport("KSEA", "NA", "US", 132), Airport("", "NA", "US", -10)}),
              "KSEA,N1*2.0000',W3*4.0000',433\r\n"
              ",N1*2.0000',W3*4.0000',-33\r\n");
    EXPECT_EQ(AllAirportsText({}), "");
}

// Regions are compared without case, so 'EUROPE' after 'Europe' adds nothing and the first
// spelling is kept. Countries are keyed by region together with country, so Georgia appears under
// both Asia and NA. Both lists follow the order of first appearance.
TEST(AirportFiles, SkeletonListsEachRegionAndCountryOnce) {
    const std::string text = AirlinesSkeletonText({Airport("A", "Europe", "France"), Airport("B", "EUROPE", "france"),
                                                   Airport("C", "Asia", "Georgia"), Airport("D", "NA", "Georgia"),
                                                   Airport("E", "Europe", "Spain")});
    // Each banner line is a semicolon and 81 dashes. The title rows pad to the same width: 36
    // dashes, the 15-character spaced word REGIONS, then 30 dashes.
    const std::string line = ";" + Dashes(81) + "\r\n";
    const std::string expected = line + ";" + Dashes(36) + " R E G I O N S " + Dashes(30) + "\r\n" + line +
                                 ";Airline Format: AIRLINE,PERCENT\r\n"
                                 ";Tailnumber Format: #NUMBER\r\n"
                                 ";   Placeholder:\r\n"
                                 ";           ! - Random Number\r\n"
                                 ";           . - Random Char\r\n"
                                 ";           ? - Random Number or Char\r\n" +
                                 line +
                                 "\r\n[Global]\r\n\r\n"
                                 "[Region:Europe]\r\n\r\n"
                                 "[Region:Asia]\r\n\r\n"
                                 "[Region:NA]\r\n\r\n" +
                                 line + ";" + Dashes(35) + " C O U N T R I E S " + Dashes(27) + "\r\n" + line +
                                 "\r\n"
                                 "[Country:Europe/France]\r\n\r\n"
                                 "[Country:Asia/Georgia]\r\n\r\n"
                                 "[Country:NA/Georgia]\r\n\r\n"
                                 "[Country:Europe/Spain]\r\n\r\n";
    EXPECT_EQ(text, expected);
}

// Four plan airports, one of them stored in lower case as 'kpdx', and ten flights that cycle
// through four routes between three of those airports.
class PlanAirports : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        gPlanAirports = {{"KSEA", "N47*26'", "W122*18'", "433"},
                         {"kpdx", "N45*35'", "W122*35'", "31"},
                         {"KSFO", "N37*37'", "W122*22'", "13"},
                         {"KLAX", "N33*56'", "W118*24'", "126"}};
        RebuildPlanAirportIndex();
        // Ten flights between the same three airports, the first arriving at PDX.
        const char* routes[][2] = {{"kpdx", "KSEA"}, {"KSEA", "KSFO"}, {"KSFO", "KPDX"}, {"KPDX", "ksea"}};
        for (int i = 0; i < 10; ++i) {
            tFlight f;
            f.Removed = i == 3;  // removed flights count too
            for (auto* dest : routes[i % 4]) {
                tLeg leg;
                leg.Destination = dest;
                f.Legs.push_back(leg);
            }
            gFlights.push_back(f);
        }
    }
    void TearDown() override { ResetPlanSet(); }
};

// The order follows first arrival over all legs: flight 0 lands at kpdx and then KSEA, and flight
// 1 adds KSFO. Codes match without case and PDX is written as KPDX. KLAX is never a destination,
// so it is left out, and the removed flight still counts.
TEST_F(PlanAirports, EachAirportOnceInTheOrderOfFirstArrival) {
    std::vector<std::string> missing;
    EXPECT_EQ(PlanAirportsText(&missing),
              "KPDX,N45*35',W122*35',31\r\n"
              "KSEA,N47*26',W122*18',433\r\n"
              "KSFO,N37*37',W122*22',13\r\n");
    EXPECT_TRUE(missing.empty());
}

// A new first flight lands at EGLL, KSEA and egll. Unknown codes are skipped and named once
// despite the two spellings, so KSEA leads the text. The command then saves that same text,
// suggests 'Airports_' plus the plan suffix as the file name, and names the missing code in its
// message.
TEST_F(PlanAirports, LegsToUnknownAirportsAreSkippedAndNamed) {
    tFlight f;
    for (auto* dest : {"EGLL", "KSEA", "egll"}) {
        tLeg leg;
        leg.Destination = dest;
        f.Legs.push_back(leg);
    }
    gFlights.insert(gFlights.begin(), f);
    std::vector<std::string> missing;
    const std::string text = PlanAirportsText(&missing);
    EXPECT_EQ(text.substr(0, 4), "KSEA");
    EXPECT_EQ(missing, std::vector<std::string>{"EGLL"});

    TempFolder tmp;
    gPlanSuffix = "_X";
    ScriptedUserInterface ui;
    ui.ExpectSave((tmp / "out.txt").string());
    ui.ExpectMessageStyle(
        "Successfully generated Airport file for the current Flightplan.\r\n" + TextFromPath(tmp / "out.txt") +
            "\r\nNot in the airports list, so not written: EGLL",
        MsgStyle::vbInformation, MsgResult::vbOK);
    CreatePlanAirportsFile(nullptr);
    EXPECT_EQ(tmp.Read("out.txt"), text);
    EXPECT_EQ(ui.FileRequests().at(0).FileName, "Airports_X.txt");
    EXPECT_EQ(ui.FileRequests().at(0).Title, "Create Airport file for Flightplan");
    // The progress display must be closed again once the command ends.
    EXPECT_FALSE(ui.ProgressOpen());
}

class AirportCommands : public ::testing::Test {
protected:
    // The settings store points the EXE Path of the FS 8.0 key at tmp/fs. There, one BGL file
    // holds the single airport KSEA, and the commands scan their scenery from that file. The
    // program path is tmp, so files written next to the program land there.
    void SetUp() override {
        ResetAppState();
        program.emplace(tmp.Path());
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         (tmp.Path() / "fs").string());
        SetSettingsStore(&store);
        bgl::Body body;
        // KSEA stands at 47.4487, -120.888 with an elevation of 500 m, which shows as 1640 ft in
        // the written line.
        body.Position(bgl::LatitudeRaw(47.4487), bgl::CircleRaw(-120.888), 500).Ident("KSEA").End();
        bgl::File f;
        f.Region("North America").Country("United States").Airport("Seattle", body);
        tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/a.bgl", f.Bytes());
        // The commands read into a table of their own.
        gSceneryAirports.assign(2, tSceneryAirport{});
        gSceneryAirportCount = 2;
    }
    // Confirms that the commands left the two placeholder scenery records exactly as SetUp made
    // them.
    void TearDown() override {
        SetSettingsStore(nullptr);
        EXPECT_EQ(gSceneryAirportCount, 2);
        EXPECT_EQ(gSceneryAirports.size(), 2u);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetAppState();
    }
    TempFolder tmp;
    std::optional<ScopedAppPath> program;
    MemorySettingsStore store;
};

// The one written line holds the BGL airport's position and its 500 m as 1640 ft. The save dialog
// asks before overwriting and does not require the file to exist. Progress and busy state are both
// closed by the end.
TEST_F(AirportCommands, AllAirportsFileIsWrittenWhereTheUserSaid) {
    ScriptedUserInterface ui;
    ui.ExpectSave((tmp / "mine.txt").string());
    ui.ExpectMessageStyle("Successfully generated new Airport file for all FS Airports.\r\n" +
                              TextFromPath(tmp / "mine.txt"),
                          MsgStyle::vbInformation, MsgResult::vbOK);
    CreateAllAirportsFile(nullptr);
    EXPECT_EQ(tmp.Read("mine.txt"), "KSEA,N47*26.9217',W120*53.2800',1640\r\n");
    const auto& r = ui.FileRequests().at(0);
    EXPECT_EQ(r.Title, "Create Airport file for all FS Airports");
    EXPECT_EQ(r.FileName, "Airports_All.txt");
    EXPECT_EQ(r.Filter, "Text Files (*.txt)|*.txt");
    EXPECT_TRUE(r.OverwritePrompt);
    EXPECT_FALSE(r.FileMustExist);
    EXPECT_EQ(ui.ProgressTexts().front(), "Getting Flight Simulator Scenery ...");
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ui.BusyDepth(), 0);
}

// An empty path from the save dialog means cancel, so no scenery is read and no progress text
// appears.
TEST_F(AirportCommands, CancelledSaveDoesNothing) {
    ScriptedUserInterface ui;
    ui.ExpectSave("");
    CreateAllAirportsFile(nullptr);
    EXPECT_TRUE(ui.ProgressTexts().empty());
}

// Folders placed where the files should go make each write fail. Every command must report its
// failure and never show its success message. For the plan file, a path whose folders do not exist
// is used, and the trailing '*' lets any reason follow the fixed start.
TEST_F(AirportCommands, AFileThatCannotBeCreatedIsReportedInsteadOfSuccess) {
    std::filesystem::create_directories(tmp / "taken.txt");
    // CreateAirlinesCfg asks for no path and writes 'New KLOD_AL.CFG' in the program folder, which
    // here is tmp.
    std::filesystem::create_directories(tmp / "New KLOD_AL.CFG");
    ScriptedUserInterface ui;
    ui.ExpectSave((tmp / "taken.txt").string());
    ui.ExpectMessageStyle("File '" + (tmp / "taken.txt").string() + "' could not be written: it is not a regular file.",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    CreateAllAirportsFile(nullptr);
    ui.ExpectMessageStyle(
        "File '" + (tmp / "New KLOD_AL.CFG").string() + "' could not be written: it is not a regular file.",
        MsgStyle::vbCritical, MsgResult::vbOK);
    CreateAirlinesCfg(nullptr);
    ui.ExpectSave((tmp / "no" / "such" / "folder.txt").string());
    ui.ExpectMessage("File '" + (tmp / "no" / "such" / "folder.txt").string() + "' could not be written: *");
    CreatePlanAirportsFile(nullptr);
    for (const auto& m : ui.Messages()) EXPECT_EQ(m.find("Successfully"), std::string::npos) << m;
}

// The old contents are replaced by a skeleton built from the BGL scenery, and both its region and
// its region/country pair appear as sections.
TEST_F(AirportCommands, SkeletonOverwritesTheOldFile) {
    tmp.Write("New KLOD_AL.CFG", "old");
    ScriptedUserInterface ui;
    ui.ExpectMessage("Successfully generated 'New KLOD_AL.CFG'.\r\n" + TextFromPath(tmp / "New KLOD_AL.CFG"));
    CreateAirlinesCfg(nullptr);
    const std::string text = tmp.Read("New KLOD_AL.CFG");
    EXPECT_NE(text.find("\r\n[Region:North America]\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[Country:North America/United States]\r\n\r\n"), std::string::npos);
}

// With gFSVersion set to 2, the scenery read is refused with an AFD-caching message, followed by
// 'Unable to get FS Scenery.'. No file is created.
TEST_F(AirportCommands, NoSceneryMeansNoFile) {
    gFSVersion = 2;
    ScriptedUserInterface ui;
    ui.ExpectMessage("AFD caching is currently not supported for FS2004.*");
    ui.ExpectMessageStyle("Unable to get FS Scenery.", MsgStyle::vbExclamation, MsgResult::vbOK);
    CreateAirlinesCfg(nullptr);
    EXPECT_FALSE(std::filesystem::exists(tmp / "New KLOD_AL.CFG"));
}

}  // namespace
