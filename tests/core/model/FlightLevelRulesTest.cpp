/*
 * Tests how modConfig::LoadFlightLevelCfg reads KLOD_FL.CFG from the program folder into the
 * global gFLRules. Each test writes the file through the fixture's ProgramFolder and runs the
 * loader under a ScriptedUserInterface that holds the messages it expects. Comments and blank
 * lines are skipped, and fields are trimmed and converted. A row without seven fields shows a
 * critical message quoting that line and makes the loader return false.
 */
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/FlightLevelRules.h"

// Lets gtest print a tFLRule when a comparison of rule vectors fails, in the order the brace
// initialisers below use.
void PrintTo(const tFLRule& r, std::ostream* os) {
    *os << "{" << r.MinDistance << "," << r.MaxDistance << "," << r.MinCourse << "," << r.MaxCourse << ","
        << r.MinLevel << "," << r.MaxLevel << "," << r.LevelStep << "}";
}

namespace {

const std::string kLineError = "Error in file 'KLOD_FL.CFG' in line:\r\n";

class FlightLevelFile : public ::testing::Test {
protected:
    // Resetting on both sides keeps rules from one test out of the next.
    void SetUp() override { ResetConfigTables(); }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

TEST_F(FlightLevelFile, OnlyCommentsAndBlankLinesGiveNoRows) {
    // A row left over from before must be gone after loading, not appended to.
    gFLRules.push_back(tFLRule{1, 2, 3, 4, 5, 6, 7});
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_FL.CFG", "; rules\n\n   \n   ; indented comment\n");
    EXPECT_TRUE(modConfig::LoadFlightLevelCfg());
    EXPECT_TRUE(gFLRules.empty());
}

TEST_F(FlightLevelFile, RowsAreTrimmedConvertedAndKeptInFileOrder) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_FL.CFG",
                       "; VFR\n"
                       "-1,-1,0,179,35,115,20\n"
                       "  0 , 100 , 180 , 359 , 60 , 120 , 20  \n"
                       "101,250,0,179,110.5,230.5,20 ; step lost to the comment\n"
                       "251,500,x,179,190,350,20\n"
                       "501,99999,0,179,290,410,99999999999\n");
    ASSERT_TRUE(modConfig::LoadFlightLevelCfg());
    // The last row's step is out of int range and also reads as 0. The first row shows that -1
    // stays as written.
    const std::vector<tFLRule> expected = {
        {-1, -1, 0, 179, 35, 115, 20},
        {0, 100, 180, 359, 60, 120, 20},
        {101, 250, 0, 179, 110, 230, 0},  // halves to even; a non-number gives 0
        {251, 500, 0, 179, 190, 350, 20},
        {501, 99999, 0, 179, 290, 410, 0},
    };
    EXPECT_EQ(gFLRules, expected);
}

TEST_F(FlightLevelFile, RowWithoutSevenFieldsShowsTheLineAsReadAndKeepsEarlierRows) {
    // The lines have too few fields, too many, no commas, and a trailing comma that makes an empty
    // eighth field.
    const char* bad[] = {"  0,100,0,359,100,250", "0,100,0,359,100,250,20,5", "just text", "0,100,0,359,100,250,20,"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        folder.WriteConfig("KLOD_FL.CFG", std::string("0,200,0,359,100,250,20\n") + line + "\n1,2,3,4,5,6,7\n");
        ScriptedUserInterface ui;
        // The message quotes the line untrimmed, leading blanks included.
        ui.ExpectMessageStyle(kLineError + line, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modConfig::LoadFlightLevelCfg());
        // The row after the bad line is never added, so loading stops at the first bad row.
        EXPECT_EQ(gFLRules, (std::vector<tFLRule>{{0, 200, 0, 359, 100, 250, 20}}));
    }
}

TEST_F(FlightLevelFile, LfOnlyLineEndsAreAccepted) {
    ScriptedUserInterface ui;
    // The last row has no line end at all and still counts, giving 2 rows.
    folder.WriteRaw("KLOD_FL.CFG", "0,200,0,359,100,250,20\n201,999,0,359,200,400,20");
    ASSERT_TRUE(modConfig::LoadFlightLevelCfg());
    EXPECT_EQ(gFLRules.size(), 2u);
}

}  // namespace
