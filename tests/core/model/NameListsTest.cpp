/*
 * Tests the loaders for three name-list config files and for the parking-set file. Each test
 * writes a file into the fixture's folder, calls the loader and checks the global tables it fills.
 * Name lists are expected to skip comment and blank lines, trim names, keep their order and
 * duplicates, and build a star-wrapped joined text that lookups search. Parking rows need six
 * comma fields, and a short row stops loading with a critical message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/NameLists.h"

namespace {

}  // namespace

// Lets gtest print a tParkingSpec, fields split by pipes, when a vector comparison fails.
void PrintTo(const tParkingSpec& p, std::ostream* os) {
    *os << "{" << p.Name << "|" << p.Value1 << "|" << p.Value2 << "|" << p.Value3 << "|" << p.ParkingCodes << "|"
        << p.Airline << "}";
}

namespace {

// Ties each file to its loader, the name vector it fills and its joined text, so one test body
// covers all three files.
struct NameList {
    const char* file;
    bool (*load)();
    std::vector<std::string>* names;
    std::string* known;
};

const NameList kLists[] = {
    {"KLOD_NAL.CFG", modConfig::LoadNalCfg, &gAirlineNames, &gKnownAirlines},
    {"KLOD_NMD.CFG", modConfig::LoadNmdCfg, &gATCModelNames, &gKnownATCModels},
    {"KLOD_NTP.CFG", modConfig::LoadNtpCfg, &gATCTypeNames, &gKnownATCTypes},
};

class NameListFiles : public ::testing::Test {
protected:
    // The loaders write globals, so resetting on both sides keeps one test's tables out of the
    // next.
    void SetUp() override { ResetConfigTables(); }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

TEST_F(NameListFiles, NamesAreTrimmedKeptInOrderWithDuplicatesAndJoined) {
    for (const NameList& l : kLists) {
        SCOPED_TRACE(l.file);
        *l.known = "*Old*";
        ScriptedUserInterface ui;
        folder.WriteConfig(l.file,
                           "; known names\n"
                           "  Example Air  \n"
                           "\n"
                           "Other, Inc.\n"
                           "   ; indented comment\n"
                           "Example Air\n"
                           "Last");
        ASSERT_TRUE(l.load());
        EXPECT_EQ(*l.names, (std::vector<std::string>{"Example Air", "Other, Inc.", "Example Air", "Last"}));
        // Each name is wrapped in stars and the old "*Old*" is gone, so the text is rebuilt, not
        // appended to.
        EXPECT_EQ(*l.known, "*Example Air**Other, Inc.**Example Air**Last*");
    }
    // Lookup ignores case, yet "Example" fails, so only whole names match.
    EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, "example air"));
    EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, "Other, Inc."));
    EXPECT_FALSE(modConfig::IsKnownName(gKnownAirlines, "Example"));
}

TEST_F(NameListFiles, OnlyCommentsGiveNoNamesAndAnEmptyJoinedText) {
    for (const NameList& l : kLists) {
        SCOPED_TRACE(l.file);
        *l.known = "*Old*";
        ScriptedUserInterface ui;
        folder.WriteConfig(l.file, "; nothing\n\n  \n");
        ASSERT_TRUE(l.load());
        EXPECT_TRUE(l.names->empty());
        // No names gives an empty text, not a pair of stars.
        EXPECT_EQ(*l.known, "");
    }
}

// ---- parking sets -------------------------------------------------------

const std::string kParkingLineError = "Error in file 'KLOD_PS.cfg' in line:\r\n";

TEST_F(NameListFiles, ParkingFileNameIsLowerCaseCfg) {
    folder.WriteConfig("KLOD_PS.CFG", "Heavy gates, 0, 0, 0, Example Air, XYZ\n");
    ScriptedUserInterface ui;
    ui.ExpectMessage("Warning: The config file 'KLOD_PS.cfg' is missing.");
    EXPECT_TRUE(modConfig::LoadParkingCfg());
    EXPECT_TRUE(gParkingSpecs.empty());
}

TEST_F(NameListFiles, ParkingRowsGiveNameNumbersAirlineAndJoinedCodes) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_PS.cfg",
                       "; Name, v1, v2, v3, Airline, codes\n"
                       "  Heavy gates, 0, 0, 0, Example Air, XYZ, ABC  \n"
                       "Single,1,2.5,3.5,Other Air,QQQ\n"
                       "Odd numbers, a, , 99999999999, Third Air , X1 , , X2\n"
                       ", 0, 0, 0, , Z\n");
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    // Bad, blank or too-large numbers become 0, and 2.5 becomes 2 while 3.5 becomes 4. Fields
    // after the airline are trimmed and joined with commas.
    const std::vector<tParkingSpec> expected = {
        {"Heavy gates", 0, 0, 0, "XYZ,ABC", "Example Air"},
        {"Single", 1, 2, 4, "QQQ", "Other Air"},
        {"Odd numbers", 0, 0, 0, "X1,,X2", "Third Air"},  // an empty code keeps its place
        {"", 0, 0, 0, "Z", ""},
    };
    EXPECT_EQ(gParkingSpecs, expected);
}

TEST_F(NameListFiles, ParkingRowOfFewerThanSixFieldsShowsTheLineAndKeepsEarlierRows) {
    for (const char* line : {"  Short, 0, 0, 0, Example Air", "no commas at all", "a,b,c,d,e"}) {
        SCOPED_TRACE(line);
        folder.WriteConfig("KLOD_PS.cfg", std::string("Good, 0, 0, 0, Example Air, XYZ\n") + line +
                                              "\nNever read, 0, 0, 0, Example Air, XYZ\n");
        ScriptedUserInterface ui;
        // The message ends with the raw line, leading spaces included.
        ui.ExpectMessageStyle(kParkingLineError + line, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modConfig::LoadParkingCfg());
        // Rows before the bad line stay, and the row after it is never read.
        ASSERT_EQ(gParkingSpecs.size(), 1u);
        EXPECT_EQ(gParkingSpecs[0].Name, "Good");
    }
}

}  // namespace
