/*
 * Tests modConfig::LoadAirlineCfg, which reads KLOD_AL.CFG into the global location tables,
 * together with the name cut done by ParseAirlineCfgLine and AirlineKey. The fixture resets every
 * table before and after each test and writes the file into a ProgramFolder, so cases never see
 * each other's results. PlantSentinel and ExpectSentinel put known values into the tables first,
 * so a test can tell a load that replaced them from one that failed and left them as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/AirlineConfig.h"

// Lets gtest print a tAirlineEntry in failure messages; it is declared at global scope alongside
// the type, so the printer can find it.
void PrintTo(const tAirlineEntry& a, std::ostream* os) {
    *os << "{" << a.Airline << "|" << a.Percent << "|" << a.PlannedPercent << "|" << a.FlightCount << "}";
}

namespace {

// Start of the critical message shown for an unreadable line; the tests append the line's own text
// to it.
const std::string kLineError = "Error in file 'KLOD_AL.CFG' in line:\r\n";

// Only the name and the share are set; whole-entry comparisons need the remaining fields to match
// what the loader stores, which is 0 for PlannedPercent and FlightCount.
tAirlineEntry Airline(const std::string& name, int32_t percent) {
    tAirlineEntry e;
    e.Airline = name;
    e.Percent = percent;
    return e;
}

// Resetting first makes the sentinel the only content, so ExpectSentinel's check for exactly one
// country holds.
void PlantSentinel() {
    ResetConfigTables();
    gAirlineGlobal.Name = "Sentinel";
    gAirlineCountries.push_back(tAirlineLocation{"Sentinel land", 0, "", {}});
}

void ExpectSentinel() {
    EXPECT_EQ(gAirlineGlobal.Name, "Sentinel");
    ASSERT_EQ(gAirlineCountries.size(), 1u);
    EXPECT_EQ(gAirlineCountries[0].Name, "Sentinel land");
}

class AirlineConfigFile : public ::testing::Test {
protected:
    void SetUp() override { ResetConfigTables(); }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

// The whole global record is compared with a default one, so the sentinel's name must be cleared
// as well.
TEST_F(AirlineConfigFile, EmptyFileEmptiesEveryTable) {
    ScriptedUserInterface ui;
    PlantSentinel();
    folder.WriteConfig("KLOD_AL.CFG", "");
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    EXPECT_EQ(gAirlineGlobal, tAirlineLocation{});
    EXPECT_TRUE(gAirlineCountries.empty());
}

TEST_F(AirlineConfigFile, ReadsEveryLocationLevelInFileOrder) {
    ScriptedUserInterface ui;
    // Lines before the first header are dropped. Header keywords match in any case, names are
    // trimmed, and text after the bracket is ignored. Lines starting with # add registration
    // patterns, which are joined with commas once the # is removed, and a missing or unreadable
    // share gives -1.
    folder.WriteConfig("KLOD_AL.CFG",
                       "; header comment\n"
                       "Ignored before the first header,50\n"
                       "[Global]\n"
                       "American Airlines,60\n"
                       "Lufthansa,40\n"
                       "[Region:Europe]\n"
                       "Lufthansa, 30 \n"
                       "[Country: United States]\n"
                       "#N!!!..\n"
                       "#n!!!!.\n"
                       "# X\n"
                       "United Airlines\n"
                       "[country: Germany] anything after the bracket\n"
                       "Condor,abc\n"
                       "[STATE:  Alaska  ]\n"
                       "Alaska Airlines,100\n"
                       "[City: Honolulu]\n"
                       "[Airport: KATL]\n"
                       "Delta Air Lines,80\n"
                       "[Country: United States]\n"
                       "Delta Air Lines,20\n"
                       "[global extra]\n"
                       "KLM,5\n"
                       "#PH-...\n");
    // [global extra] counts as the global header, so KLM and PH-... are added to the record that
    // [Global] started.
    ASSERT_TRUE(modConfig::LoadAirlineCfg());

    EXPECT_EQ(gAirlineGlobal.Name, "Global");
    EXPECT_EQ(gAirlineGlobal.Airlines,
              (std::vector<tAirlineEntry>{Airline("American Airlines", 60), Airline("Lufthansa", 40),
                                          Airline("KLM", 5)}));
    EXPECT_EQ(gAirlineGlobal.RegistrationPatterns, "PH-...");

    ASSERT_EQ(gAirlineRegions.size(), 1u);
    EXPECT_EQ(gAirlineRegions[0].Name, "Europe");
    EXPECT_EQ(gAirlineRegions[0].Airlines, std::vector<tAirlineEntry>{Airline("Lufthansa", 30)});

    ASSERT_EQ(gAirlineCountries.size(), 3u);
    EXPECT_EQ(gAirlineCountries[0].Name, "United States");
    // The blank after the # in "# X" is kept, giving " X".
    EXPECT_EQ(gAirlineCountries[0].RegistrationPatterns, "N!!!..,N!!!!., X");
    EXPECT_EQ(gAirlineCountries[0].Airlines, std::vector<tAirlineEntry>{Airline("United Airlines", -1)});
    EXPECT_EQ(gAirlineCountries[1].Name, "Germany");
    EXPECT_EQ(gAirlineCountries[1].Airlines, std::vector<tAirlineEntry>{Airline("Condor", -1)});
    EXPECT_EQ(gAirlineCountries[2].Name, "United States");  // a second section makes its own record
    EXPECT_EQ(gAirlineCountries[2].Airlines, std::vector<tAirlineEntry>{Airline("Delta Air Lines", 20)});

    ASSERT_EQ(gAirlineStates.size(), 1u);
    EXPECT_EQ(gAirlineStates[0].Name, "Alaska");
    ASSERT_EQ(gAirlineCities.size(), 1u);
    EXPECT_EQ(gAirlineCities[0].Name, "Honolulu");
    EXPECT_TRUE(gAirlineCities[0].Airlines.empty());  // next header right after it
    ASSERT_EQ(gAirlineAirports.size(), 1u);
    EXPECT_EQ(gAirlineAirports[0].Airlines, std::vector<tAirlineEntry>{Airline("Delta Air Lines", 80)});
    for (const auto& l : gAirlineCountries) EXPECT_EQ(l.TotalFlights, 0);
}

TEST_F(AirlineConfigFile, SharesAreCappedRoundedAndOptional) {
    struct Case {
        const char* line;
        const char* airline;
        int32_t percent;
    };
    // A share above 100 is capped, but a negative one is kept. Halves round to even, so 12.5 gives
    // 12 and 13.5 gives 14. Exponent notation is read, and fields past the second are ignored. A
    // line of blanks still makes an entry, with an empty name.
    const Case cases[] = {
        {"Example Air,30", "Example Air", 30},
        {"Example Air", "Example Air", -1},
        {"Example Air,many", "Example Air", -1},
        {"Example Air,", "Example Air", -1},
        {"Example Air,150", "Example Air", 100},
        {"Example Air,-5", "Example Air", -5},
        {"Example Air,0", "Example Air", 0},
        {"Example Air,12.5", "Example Air", 12},
        {"Example Air,13.5", "Example Air", 14},
        {"Example Air,30,ignored,fields", "Example Air", 30},
        {"Example Air (EXA), 30", "Example Air ", 30},
        {"Example Air;EXA, 30", "Example Air", 30},
        {"  Example Air  ,1e1", "Example Air", 10},
        {" ; not a comment", "; not a comment", -1},  // the cut would leave nothing: read whole
        {"   ", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedUserInterface ui;
        folder.WriteConfig("KLOD_AL.CFG", std::string("[Global]\n") + c.line + "\n");
        ASSERT_TRUE(modConfig::LoadAirlineCfg());
        ASSERT_EQ(gAirlineGlobal.Airlines.size(), 1u);
        EXPECT_EQ(gAirlineGlobal.Airlines[0].Airline, c.airline);
        EXPECT_EQ(gAirlineGlobal.Airlines[0].Percent, c.percent);
        EXPECT_EQ(gAirlineGlobal.Airlines[0].PlannedPercent, 0);
        EXPECT_EQ(gAirlineGlobal.Airlines[0].FlightCount, 0);
    }
}

TEST_F(AirlineConfigFile, HeadersThatMatchNoKeywordAreIgnoredWithTheirLines) {
    ScriptedUserInterface ui;
    // A header counts only when its keyword is followed directly by a colon, its trimmed name is
    // not empty and a bracket closes it. A broken header still ends the section before it, as the
    // lone "[" after EDDF shows, and the lines under it are dropped.
    folder.WriteConfig("KLOD_AL.CFG",
                       " [Global]\n"
                       "Not in a section,10\n"
                       "[Region :Europe]\n"
                       "Ignored,10\n"
                       "[Region:   ]\n"
                       "Ignored too,10\n"
                       "[Country]\n"
                       "Ignored as well,10\n"
                       "[Global\n"
                       "After a broken header,10\n"
                       "[Airport:EDDF]\n"
                       "Lufthansa,90\n"
                       "[\n"
                       "After a lone bracket,10\n");
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    EXPECT_EQ(gAirlineGlobal, tAirlineLocation{});  // no global section: empty name
    EXPECT_TRUE(gAirlineRegions.empty());
    EXPECT_TRUE(gAirlineCountries.empty());
    ASSERT_EQ(gAirlineAirports.size(), 1u);
    EXPECT_EQ(gAirlineAirports[0].Name, "EDDF");
    EXPECT_EQ(gAirlineAirports[0].Airlines, std::vector<tAirlineEntry>{Airline("Lufthansa", 90)});
}

TEST_F(AirlineConfigFile, LfOnlyLineEndsAreAcceptedAndALoneCrStaysInTheLine) {
    ScriptedUserInterface ui;
    // LF alone ends a line, and a last line with no ending is still read. A lone CR stays in the
    // text, so "Iberia\r30" has no comma and no share.
    folder.WriteRaw("KLOD_AL.CFG", "[Global]\nKLM,40\nIberia\r30\r\nAlitalia,20");
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    EXPECT_EQ(gAirlineGlobal.Airlines, (std::vector<tAirlineEntry>{Airline("KLM", 40), Airline("Iberia\r30", -1),
                                                                   Airline("Alitalia", 20)}));
}

TEST_F(AirlineConfigFile, ShareOutside32BitsShowsTheLineAndKeepsTheTables) {
    // Both values fall outside int32_t, so the load shows the critical message and returns false.
    // The KLM line and the Japan section read before it are not kept either, as the sentinel
    // shows.
    for (const char* line : {"Example Air,99999999999", "Example Air,-3e10"}) {
        SCOPED_TRACE(line);
        folder.WriteConfig("KLOD_AL.CFG", std::string("[Global]\nKLM,10\n[Country: Japan]\n") + line + "\n");
        PlantSentinel();
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle(kLineError + line, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modConfig::LoadAirlineCfg());
        ExpectSentinel();
    }
}

TEST(ParseAirlineCfgLine, CutsAtParenthesisThenSemicolon) {
    // Trimming happens before the cut, so a blank before "(" stays. The cut is made at "(" and
    // then at ";", and a cut that would leave nothing keeps the whole trimmed text.
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("  Example Air  "), "Example Air");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("Example Air (EXA)"), "Example Air ");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("Example Air;EXA"), "Example Air");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("Example ; Air (EXA)"), "Example ");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("(EXA) Example Air"), "(EXA) Example Air");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine(" ;EXA "), ";EXA");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine("   "), "");
    EXPECT_EQ(modConfig::ParseAirlineCfgLine(""), "");
}

// A rule's airline and an aircraft's atc_airline are read alike: a note from
// "(" or ";" on is no part of either, blanks at the ends and letter case count
// for nothing.
TEST(AirlineKey, ReadsBothSidesWithTheSameCut) {
    struct Case {
        const char* name;
        const char* key;
    };
    // Unlike ParseAirlineCfgLine, the key is trimmed again after the cut and lower-cased, so
    // "Example Air " and "Example Air(Cargo)" give the same key.
    const Case cases[] = {
        {"Example Air", "example air"},
        {" example air ", "example air"},
        {"Example Air (Cargo)", "example air"},
        {"Example Air(Cargo)", "example air"},
        {"Example Air ", "example air"},  // a rule name as the cut leaves it
        {"Air;Line", "air"},
        {"Example ; Air (EXA)", "example"},
        {"(Cargo) Express", "(cargo) express"},
        {";Line", ";line"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modConfig::AirlineKey(c.name), c.key);
    }
}

}  // namespace
