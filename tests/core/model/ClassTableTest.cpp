#include <gtest/gtest.h>

#include <filesystem>

#include "ClassTableSentinel.h"
#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/ClassTable.h"
#include "core/shell/Services.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

void PrintTo(const tClassEntry& e, std::ostream* os) {
    *os << "{" << e.Id << "|" << e.CruiseSpeed << "|" << e.MinFlightLevel << "|" << e.MaxFlightLevel << "|"
        << e.MinRange << "|" << e.MaxRange << "|" << e.RunwayLength << "|" << e.RunwayTypes << "|"
        << e.MinParkingRadius << "|" << e.ParkingTypes << "|" << e.IfrPercent << "}";
}

namespace {

const std::string kLineError = "Error in file 'KLOD_AC.CFG' in line:\r\n";
// Said after a malformed line that is no header.
const std::string kEntryLineHint =
    "\r\n\r\nAn entry line holds an id alone or an id and its ten values, each after a ','. A comment line starts "
    "with ';' in the first column.";

tClassEntry Full(const std::string& id, int32_t cruise, int32_t minFL, int32_t maxFL, int32_t minRange,
                 int32_t maxRange, int32_t runway, const std::string& runwayTypes, int32_t radius,
                 const std::string& parkingTypes, int32_t ifr) {
    tClassEntry e;
    e.Id = id;
    e.CruiseSpeed = cruise;
    e.MinFlightLevel = minFL;
    e.MaxFlightLevel = maxFL;
    e.MinRange = minRange;
    e.MaxRange = maxRange;
    e.RunwayLength = runway;
    e.RunwayTypes = runwayTypes;
    e.MinParkingRadius = radius;
    e.ParkingTypes = parkingTypes;
    e.IfrPercent = ifr;
    return e;
}

tClassEntry NotUsed(const std::string& id) {
    tClassEntry e;
    e.Id = id;
    return e;
}


class ClassTableFile : public ::testing::Test {
protected:
    void SetUp() override { ResetConfigTables(); }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

TEST_F(ClassTableFile, FileWithoutHeadersLoadsEmptyListsAndBuiltInDefaults) {
    for (const char* text : {"", "\n\n", "; only a comment\nCessna 172\n", "   \n"}) {
        SCOPED_TRACE(text);
        ScriptedUserInterface ui;
        PlantClassSentinel();
        folder.WriteConfig("KLOD_AC.CFG", text);
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        EXPECT_EQ(gClassTable, tClassTable{});
        EXPECT_EQ(gClassDefaults, modConfig::BuiltInClassDefaults());
    }
    const tClassDefaults& micro = gClassDefaults.MicroProp;
    EXPECT_EQ(micro.CruiseSpeed, 140);
    EXPECT_EQ(micro.MaxRange, 600);
    EXPECT_EQ(gClassDefaults.LargeProp.MinFL, 80);
    EXPECT_EQ(gClassDefaults.HugeJet.MinRange, 2000);
    EXPECT_EQ(gClassDefaults.HugeJet.MaxRange, 7000);
    EXPECT_EQ(gClassDefaults.LargeJet.MaxFL, 420);
}

TEST_F(ClassTableFile, ReadsHeadersEntriesAndNotUsedIds) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG",
                       "; a comment before the first header\n"
                       "[Micro Prop,120,30,120,20,500,1800,Hard|Soft,8,Ramp,20]\n"
                       "Cessna 172\n"
                       "\n"
                       "Beech Baron,190,50,200,40,800,2500,HARD,10,RAMP,70\n"
                       "[large jet,450,250,390,150,3000,6000,hard,20,gate,100] trailing text\n"
                       "Boeing 737\n"
                       "[Not Used]\n"
                       "  Tiger Moth  \n"
                       "Wright, Flyer\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());

    const tClassDefaults& micro = gClassDefaults.MicroProp;
    EXPECT_EQ(micro.CruiseSpeed, 120);
    EXPECT_EQ(micro.MinFL, 30);
    EXPECT_EQ(micro.MaxFL, 120);
    EXPECT_EQ(micro.MinRange, 20);
    EXPECT_EQ(micro.MaxRange, 500);
    EXPECT_EQ(micro.RunwayLength, 1800);
    EXPECT_EQ(micro.RunwayTypes, "HARD|SOFT");  // header texts are upper-cased
    EXPECT_EQ(micro.MinParkingRadius, 8);
    EXPECT_EQ(micro.ParkingTypes, "RAMP");
    EXPECT_EQ(micro.IFRPercent, 20);
    EXPECT_EQ(gClassDefaults.LargeJet.ParkingTypes, "GATE");
    EXPECT_EQ(gClassDefaults.LargeJet.CruiseSpeed, 450);
    // Classes without a header keep the built-in values.
    EXPECT_EQ(gClassDefaults.SmallJet, modConfig::BuiltInClassDefaults().SmallJet);

    ASSERT_EQ(gClassTable.Count(AircraftClass::MicroProp), 2);
    EXPECT_EQ(gClassTable.List(AircraftClass::MicroProp)[0], IdOnly("Cessna 172"));
    EXPECT_EQ(gClassTable.List(AircraftClass::MicroProp)[1],
              Full("Beech Baron", 190, 50, 200, 40, 800, 2500, "HARD", 10, "RAMP", 70));
    ASSERT_EQ(gClassTable.Count(AircraftClass::LargeJet), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeJet)[0], IdOnly("Boeing 737"));
    ASSERT_EQ(gClassTable.Count(AircraftClass::NotUsed), 2);
    EXPECT_EQ(gClassTable.List(AircraftClass::NotUsed)[0], NotUsed("Tiger Moth"));
    EXPECT_EQ(gClassTable.List(AircraftClass::NotUsed)[1], NotUsed("Wright, Flyer"));
    EXPECT_EQ(gClassTable.Count(AircraftClass::MidProp), 0);
    EXPECT_TRUE(gClassTable.Entries[0].empty());
}

TEST_F(ClassTableFile, LinesEndAtCrLfOrLfButNotAtALoneCr) {
    ScriptedUserInterface ui;
    folder.WriteRaw("KLOD_AC.CFG",
                    "[Small Jet,440,200,370,100,1600,5000,HARD,17,GATE,100]\n"
                    "CRJ\r\n"
                    "ERJ\rFokker 100\n"
                    "Avro RJ");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_EQ(gClassTable.Count(AircraftClass::SmallJet), 3);
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[0].Id, "CRJ");
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[1].Id, "ERJ\rFokker 100");
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[2].Id, "Avro RJ");  // last line without a line end
}

TEST_F(ClassTableFile, SectionRulesFollowTheFirstColumn) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG",
                       " [Micro Prop,1,2,3,4,5,6,X,7,Y,8]\n"           // blank before "[": no header
                       "[Micro Prop ,1,2,3,4,5,6,X,7,Y,8]\n"           // blank before ",": unknown keyword
                       "Ignored with its section\n"
                       "[Mid Prop,200,60,250,50,900,3200,HARD,12,RAMP,60]\n"
                       "; a comment, no entry, also with a , in it\n"
                       "   \n"
                       "[no closing bracket\n"
                       "Ignored after the broken header\n"
                       "[Large Prop,270,100,250,80,1100,4000,HARD,15,GATE,100]\n"
                       "[Micro Jet,420,200,450,100,2000,4500,HARD,12,RAMP,100]\n"
                       "Learjet\n"
                       "[Not Used]\n"
                       "   \n"
                       "[ ]\n"
                       "Ignored under an empty header\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassTable.Count(AircraftClass::MicroProp), 0);
    EXPECT_EQ(gClassDefaults.MicroProp, modConfig::BuiltInClassDefaults().MicroProp);
    ASSERT_EQ(gClassTable.Count(AircraftClass::MidProp), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::MidProp)[0], IdOnly("   "));
    EXPECT_EQ(gClassTable.Count(AircraftClass::LargeProp), 0);  // next header right after it
    EXPECT_EQ(gClassDefaults.LargeProp.CruiseSpeed, 270);
    ASSERT_EQ(gClassTable.Count(AircraftClass::MicroJet), 1);
    ASSERT_EQ(gClassTable.Count(AircraftClass::NotUsed), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::NotUsed)[0], NotUsed(""));
}

TEST_F(ClassTableFile, HugeJetHeaderMayCarryExtraFields) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG", "[Huge Jet,480,290,430,800,7500,8000,HARD,30,GATE,100,extra]\nBoeing 747\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassDefaults.HugeJet.IFRPercent, 100);
    EXPECT_EQ(gClassDefaults.HugeJet.MaxRange, 7500);
    EXPECT_EQ(gClassTable.Count(AircraftClass::HugeJet), 1);
}

TEST_F(ClassTableFile, RepeatedSectionsTakeTheLastHeaderAndKeepAllEntries) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG",
                       "[Small Jet,400,200,370,100,1600,5000,HARD,17,GATE,100]\n"
                       "CRJ\n"
                       "[Huge Jet,480,290,430,800,7500,8000,HARD,30,GATE,100]\n"
                       "Boeing 747\n"
                       "[SMALL JET,444,210,350,90,1500,4800,HARD,16,GATE|RAMP,90]\n"
                       "ERJ\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassDefaults.SmallJet.CruiseSpeed, 444);
    EXPECT_EQ(gClassDefaults.SmallJet.ParkingTypes, "GATE|RAMP");
    ASSERT_EQ(gClassTable.Count(AircraftClass::SmallJet), 2);
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[0].Id, "CRJ");
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[1].Id, "ERJ");
}

TEST_F(ClassTableFile, EntryNumberThatDoesNotConvertLeavesZero) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG",
                       "[Large Jet,450,250,390,150,3000,6000,HARD,20,GATE,100]\n"
                       "Boeing 757,fast,250,410, 150 ,3900,6500.5,hard,22,GATE|RAMP,99999999999\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_EQ(gClassTable.Count(AircraftClass::LargeJet), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeJet)[0],
              Full("Boeing 757", 0, 250, 410, 150, 3900, 6500, "hard", 22, "GATE|RAMP", 0));
}

TEST_F(ClassTableFile, MidPropMinimumLevelKeepsItsTextForTheWriter) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG", "[Mid Prop, 200, 60,250,50,900,3200,HARD,12,RAMP,60]\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassDefaults.MidProp.MinFL, 60);
    EXPECT_EQ(gClassDefaults.MidProp.MinFLText, " 60");
    EXPECT_EQ(gClassDefaults.MidProp.CruiseSpeed, 200);
    // A save keeps the header as it stands; one that writes it anew (another
    // value changed) writes the level as it was read.
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"), "[Mid Prop, 200, 60,250,50,900,3200,HARD,12,RAMP,60]\r\n");
    gClassDefaults.MidProp.IFRPercent = 61;
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"), "[Mid Prop,200, 60,250,50,900,3200,HARD,12,RAMP,61]\r\n");
}

// The Mid Prop minimum level is not converted while reading: a text that is no
// number loads, stands for 0 where a number is needed, and is written back.
TEST_F(ClassTableFile, MidPropMinimumLevelThatIsNoNumberLoadsAndIsWrittenBack) {
    ScriptedUserInterface ui;
    folder.WriteConfig("KLOD_AC.CFG", "[Mid Prop,200,abc,250,50,900,3200,HARD,12,RAMP,60]\nKing Air\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassDefaults.MidProp.MinFLText, "ABC");
    EXPECT_EQ(gClassDefaults.MidProp.MinFL, 0);
    EXPECT_EQ(gClassDefaults.MidProp.MaxFL, 250);
    EXPECT_EQ(gClassDefaults.MidProp.IFRPercent, 60);
    ASSERT_EQ(gClassTable.Count(AircraftClass::MidProp), 1);
    fs::remove(folder.Path() / "KLOD_AC.CFG");  // written whole
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_NE(folder.Read("KLOD_AC.CFG").find("\r\n[Mid Prop,200,ABC,250,50,900,3200,HARD,12,RAMP,60]\r\n"),
              std::string::npos);
    // Only Mid Prop is exempt: the same text in another class stays an error.
    folder.WriteConfig("KLOD_AC.CFG", "[Micro Prop,200,abc,250,50,900,3200,HARD,12,RAMP,60]\n");
    ui.ExpectMessageStyle(kLineError + std::string("[Micro Prop,200,abc,250,50,900,3200,HARD,12,RAMP,60]"),
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modConfig::LoadAircraftClassCfg());
}

// Every malformed file: the line error naming the offending line, a false
// result, and the tables as they were before the load.
TEST_F(ClassTableFile, MalformedLinesShowTheLineAndFailWithoutChangingTheTables) {
    struct Case {
        const char* name;
        std::string file;
        std::string line;
    };
    const std::string good = "[Micro Prop,120,30,120,20,500,1800,HARD,8,RAMP,20]\nCessna 172\n";
    const Case cases[] = {
        {"header with twelve fields", "[Micro Prop,1,2,3,4,5,6,X,7,Y,8,9]\n",
         "[Micro Prop,1,2,3,4,5,6,X,7,Y,8,9]"},
        {"header with ten fields", good + "[Large Jet,450,250,390,150,3000,6000,HARD,20,GATE]\n",
         "[Large Jet,450,250,390,150,3000,6000,HARD,20,GATE]"},
        {"huge jet header with four fields", "[Huge Jet,1,2,3]\n", "[Huge Jet,1,2,3]"},
        {"entry with six fields", good + "Boeing 737,1,2,3,4,5\nnever read,1\n",
         "Boeing 737,1,2,3,4,5" + kEntryLineHint},
        {"entry with two fields", good + "Cessna,172\n", "Cessna,172" + kEntryLineHint},
        // Like a header, a comment starts in the first column: the message says so.
        {"indented comment holding a ','", good + "  ; joined, with a comma\n",
         "  ; joined, with a comma" + kEntryLineHint},
        {"comment holding a ',' after a mark and a blank", good + "\xEF\xBB\xBF ; joined, with a comma\n",
         " ; joined, with a comma" + kEntryLineHint},
        {"header number that is not a number", "[Small Jet,fast,200,370,100,1600,5000,HARD,17,GATE,100]\n",
         "[Small Jet,fast,200,370,100,1600,5000,HARD,17,GATE,100]"},
        {"header number outside 32 bits", "[Micro Jet,420,200,450,100,2000,4500,HARD,12,RAMP,99999999999]\n",
         "[Micro Jet,420,200,450,100,2000,4500,HARD,12,RAMP,99999999999]"},
        {"empty header number", "[Large Prop,270,,250,80,1100,4000,HARD,15,GATE,100]\n",
         "[Large Prop,270,,250,80,1100,4000,HARD,15,GATE,100]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteConfig("KLOD_AC.CFG", c.file);
        PlantClassSentinel();
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle(kLineError + c.line, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modConfig::LoadAircraftClassCfg());
        ExpectClassTablesKept();
        // A save over the file refuses it in the same words.
        std::string refusal;
        EXPECT_FALSE(modConfig::AircraftClassCfgText(refusal).has_value());
        EXPECT_EQ(refusal, kLineError + c.line + "\r\nThe file 'KLOD_AC.CFG' was not written, so that nothing in it is lost.");
    }
}

// Files joined end to end leave a byte-order mark where each began: marks at
// the start of a line (blanks before or between them too) are no part of it,
// so a header after one is a header, a comment a comment, an entry its id. A
// save of the table as read gives the file back byte for byte; one that
// writes a header anew keeps the marks before it.
TEST_F(ClassTableFile, ByteOrderMarksAtALineStartAreNoPartOfIt) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string large = "[Large Jet,480,250,420,1000,5500,5000,HARD,20,GATE,100]\r\n";
    const std::string huge = "[Huge Jet,495,250,420,2000,7000,8000,HARD,30,GATE,100]\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> largeJets, hugeJets, notUsed;
        int32_t hugeCruise;  // the Huge Jet header read, else the built-in 490
    };
    const Case cases[] = {
        {"a mark at the start of the file", mark + huge + "B747\r\n", {}, {"B747"}, {}, 495},
        {"a mark before a header inside the file", large + "B737\r\n" + mark + huge + "B747\r\n", {"B737"},
         {"B747"}, {}, 495},
        {"marks in a row with blanks before a header", large + "B737\r\n \t" + mark + " " + mark + huge + "B747\n",
         {"B737"}, {"B747"}, {}, 495},
        {"a mark before a comment holding a ','", large + "B737\r\n" + mark + "; joined, with a comma\r\nB757\r\n",
         {"B737", "B757"}, {}, {}, 490},
        {"marks before entries", large + mark + "B737\r\n[Not Used]\r\n" + mark + " Tiger Moth \r\n", {"B737"},
         {}, {"Tiger Moth"}, 490},
        {"marks alone on a line and at the end", large + "B737\r\n" + mark + "\r\n" + mark, {"B737"}, {}, {}, 490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserInterface ui;
        folder.WriteRaw("KLOD_AC.CFG", c.text);
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        tClassTable expected;
        for (const std::string& id : c.largeJets) expected.List(AircraftClass::LargeJet).push_back(IdOnly(id));
        for (const std::string& id : c.hugeJets) expected.List(AircraftClass::HugeJet).push_back(IdOnly(id));
        for (const std::string& id : c.notUsed) expected.List(AircraftClass::NotUsed).push_back(NotUsed(id));
        EXPECT_EQ(gClassTable, expected);
        EXPECT_EQ(gClassDefaults.HugeJet.CruiseSpeed, c.hugeCruise);

        // Saved as read: the file as it was.
        ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
        EXPECT_EQ(folder.Read("KLOD_AC.CFG"), c.text);
        if (c.hugeCruise != 495) continue;
        // A header written anew keeps the marks before it; nothing else changes.
        gClassDefaults.HugeJet.CruiseSpeed = 500;
        ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
        std::string after = c.text;
        const size_t at = after.find("[Huge Jet,495,");
        ASSERT_NE(at, std::string::npos);
        after.replace(at + 10, 3, "500");
        EXPECT_EQ(folder.Read("KLOD_AC.CFG"), after);
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        EXPECT_EQ(gClassTable, expected);
        EXPECT_EQ(gClassDefaults.HugeJet.CruiseSpeed, 500);
    }
}

TEST_F(ClassTableFile, BinaryJunkInsideASectionBecomesOneIdOnlyEntry) {
    std::string junk = SeededBytes(7, 300);
    for (char& c : junk)
        if (c == ',' || c == '[' || c == '\n') c = 'x';
    ScriptedUserInterface ui;
    folder.WriteRaw("KLOD_AC.CFG", "[Huge Jet,480,290,430,800,7500,8000,HARD,30,GATE,100]\r\n" + junk + "\r\n");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_EQ(gClassTable.Count(AircraftClass::HugeJet), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::HugeJet)[0], IdOnly(junk));
}

// ---- writer -------------------------------------------------------------

TEST_F(ClassTableFile, WriterLayoutWithBuiltInDefaults) {
    gClassDefaults = modConfig::BuiltInClassDefaults();
    gClassTable = {};
    gClassTable.List(AircraftClass::MicroProp).push_back(IdOnly("Cessna 172"));
    gClassTable.List(AircraftClass::MicroProp).push_back(
        Full("Beech Baron", 190, 50, 200, 40, 800, -25, "HARD", 10, "RAMP", 70));
    gClassTable.List(AircraftClass::NotUsed).push_back(NotUsed("Tiger Moth"));
    gClassTable.List(AircraftClass::NotUsed).push_back(NotUsed(""));
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    const std::string rule = ";" + std::string(81, '-') + "\r\n";
    const std::string expected =
        rule + ";------------------------------- A I C R A F T S ---------------------------------\r\n" + rule +
        ";Format:\r\n"
        ";  ID , Cruise speed , Min. Flight Level , Max. Flight Level ,\r\n"
        ";     Min. Range , Max. Range , Runway Length , Runway Types ,\r\n"
        ";     Min. Parking Radius ,Parking Types , IFR%\r\n"
        ";\r\n" +
        rule +
        "\r\n"
        "[Micro Prop,140,0,100,0,600,0,,0,,0]\r\n"
        "Cessna 172\r\n"
        "Beech Baron,190,50,200,40,800,-25,HARD,10,RAMP,70\r\n"
        "\r\n"
        "[Mid Prop,200,0,150,0,1100,0,,0,,0]\r\n\r\n"
        "[Large Prop,250,80,150,100,1000,0,,0,,0]\r\n\r\n"
        "[Micro Jet,400,100,370,100,1000,0,,0,,0]\r\n\r\n"
        "[Small Jet,430,100,370,100,2100,0,,0,,0]\r\n\r\n"
        "[Large Jet,480,250,420,1000,5500,0,,0,,0]\r\n\r\n"
        "[Huge Jet,490,250,420,2000,7000,0,,0,,0]\r\n\r\n"
        "[Not Used]\r\n"
        "Tiger Moth\r\n";
    const std::string written = folder.Read("KLOD_AC.CFG");
    EXPECT_EQ(written, expected);
    // The heading's rules and title line are one width: 82 characters.
    const std::vector<std::string> lines = SplitFieldsCopy(written, '\n');
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 82u + 1u) << lines[i];  // and its CR
    EXPECT_EQ(lines[0], ";" + std::string(81, '-') + "\r");
}

TEST_F(ClassTableFile, WrittenTableReadsBackWithOnlyTheStatedDifferences) {
    tClassDefaultsSet defaults = modConfig::BuiltInClassDefaults();
    defaults.SmallJet.RunwayTypes = "hard|soft";
    defaults.SmallJet.ParkingTypes = "Gate";
    defaults.HugeJet.IFRPercent = -5;
    defaults.MidProp.MinFL = 60;
    tClassTable table;
    table.List(AircraftClass::MicroProp).push_back(IdOnly("Cessna 172"));
    table.List(AircraftClass::MicroProp).push_back(
        Full("Beech Baron", 190, 50, 200, 40, 800, 2500, "Hard", 10, "RAMP|GATE", 70));
    table.List(AircraftClass::MicroProp).push_back(Full("", 1, 2, 3, 4, 5, 6, "X", 7, "Y", 8));  // dropped
    // -1 in one of the five tested numbers: written with its other values and
    // texts, and read back the same.
    table.List(AircraftClass::SmallJet).push_back(Full("CRJ", -1, 200, 370, 100, 1600, 5000, "HARD", 17, "G", 1));
    table.List(AircraftClass::SmallJet).push_back(Full(" ERJ ", 440, 0, 0, 0, 0, 0, "", 0, "", 0));
    table.List(AircraftClass::HugeJet).push_back(IdOnly("Boeing 747 ;"));
    table.List(AircraftClass::NotUsed).push_back(NotUsed("Tiger Moth"));
    table.List(AircraftClass::NotUsed).push_back(NotUsed("Wright, Flyer"));

    gClassTable = table;
    gClassDefaults = defaults;
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    ResetConfigTables();
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());

    tClassTable expected = table;
    auto& micro = expected.List(AircraftClass::MicroProp);
    micro.erase(micro.begin() + 2);
    EXPECT_EQ(gClassTable, expected);

    tClassDefaultsSet expectedDefaults = defaults;
    expectedDefaults.SmallJet.RunwayTypes = "HARD|SOFT";
    expectedDefaults.SmallJet.ParkingTypes = "GATE";
    expectedDefaults.MidProp.MinFLText = "60";
    EXPECT_EQ(gClassDefaults, expectedDefaults);

    // From then on a round changes nothing at all.
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    const std::string second = folder.Read("KLOD_AC.CFG");
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassTable, expected);
    EXPECT_EQ(gClassDefaults, expectedDefaults);
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"), second);
}

TEST_F(ClassTableFile, WriterRefusesIdsThatWouldBreakTheFile) {
    struct Case {
        int32_t cls;
        tClassEntry entry;
    };
    const Case cases[] = {
        {AircraftClass::SmallJet, IdOnly("Fokker,100")},
        {AircraftClass::LargeJet, IdOnly("[Boeing 737]")},
        {AircraftClass::MicroProp, IdOnly("Cessna\r\n172")},
        {AircraftClass::MicroProp, IdOnly("Cessna\n172")},
        {AircraftClass::MicroProp, IdOnly("; Cessna 172")},
        {AircraftClass::NotUsed, NotUsed("[Tiger Moth")},
        {AircraftClass::NotUsed, NotUsed(" Tiger Moth")},
        {AircraftClass::NotUsed, NotUsed("  ;Tiger Moth")},
        {AircraftClass::NotUsed, NotUsed("  [Tiger Moth")},
        {AircraftClass::NotUsed, NotUsed("Tiger\nMoth")},
        {AircraftClass::MidProp, Full("King Air", 260, 100, 270, 50, 1200, 3500, "HARD,SOFT", 12, "RAMP", 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.Id);
        folder.WriteRaw("KLOD_AC.CFG", "old contents");
        gClassDefaults = modConfig::BuiltInClassDefaults();
        gClassTable = {};
        gClassTable.List(AircraftClass::MicroProp).push_back(IdOnly("Cessna 152"));
        gClassTable.List(c.cls).push_back(c.entry);
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle("The entry '*", MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modConfig::SaveAircraftClassCfg());
        EXPECT_EQ(folder.Read("KLOD_AC.CFG"), "old contents");
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_NE(ui.Messages()[0].find("'KLOD_AC.CFG' was not written"), std::string::npos);
    }
}

// The one rule for entry ids agrees with the reader: an id without a fault,
// written into its class and read again, comes back as the same entry, the
// entries after it too; an id with a fault does not (the line splits, is read
// as a comment, starts a header and the entries after it leave the class, or
// loses its blanks). Both ways of writing are held to it: the whole table
// into a new file, and a new entry into a file that exists (with LF line
// ends, so that the writer's own CR LF is what keeps a CR at the end).
TEST_F(ClassTableFile, AnEntryIdHasAFaultExactlyWhenItWouldNotReadBack) {
    using modConfig::ClassEntryIdFault;
    using F = ClassEntryIdFault;
    struct Case {
        std::string id;
        F inClass;    // in Small Jet (every class 2..8 reads its lines alike)
        F inNotUsed;  // in "Not Used"
    };
    const Case cases[] = {
        {"Cessna 172", F::None, F::None},
        {"ERJ\r145", F::None, F::None},        // a lone CR
        {"CRJ\r", F::None, F::None},           // a CR at the end: the line ends "\r\r\n"
        {"CRJ\r\r", F::None, F::None},
        {"\rCRJ", F::None, F::None},
        {"Cessna\r\n172", F::LineBreak, F::LineBreak},
        {"Cessna\n172", F::LineBreak, F::LineBreak},
        {"Cessna 172\n", F::LineBreak, F::LineBreak},
        {"Fokker,100", F::Comma, F::None},
        {",", F::Comma, F::None},
        {"; CRJ", F::OpensWithSemicolon, F::OpensWithSemicolon},
        {";", F::OpensWithSemicolon, F::OpensWithSemicolon},
        {"CRJ ;", F::None, F::None},
        {"  ; CRJ", F::None, F::OpensWithSemicolon},
        {"[KITE", F::OpensWithBracket, F::OpensWithBracket},
        {"[Kite]", F::OpensWithBracket, F::OpensWithBracket},
        {"[Large Jet]", F::OpensWithBracket, F::OpensWithBracket},
        {"  [Fokker", F::None, F::OpensWithBracket},
        {"Fokker [100]", F::None, F::None},
        {" ERJ", F::None, F::BlanksAround},
        {"ERJ ", F::None, F::BlanksAround},
        {"\tERJ", F::None, F::BlanksAround},
        {"   ", F::None, F::BlanksAround},
        {"", F::None, F::None},  // not written, nothing to refuse
        // A byte-order mark at the start of a line is no part of it.
        {"\xEF\xBB\xBF" "CRJ", F::OpensWithMark, F::OpensWithMark},
        {"  \xEF\xBB\xBF" "CRJ", F::OpensWithMark, F::OpensWithMark},
        {"\xEF\xBB\xBF", F::OpensWithMark, F::OpensWithMark},
        {"CRJ \xEF\xBB\xBF", F::None, F::None},
    };
    const std::string base = "; kept\n[Small Jet,440,200,370,100,1600,5000,HARD,17,GATE,100]\nFirst\n[Not Used]\nFirst\n";
    for (const Case& c : cases) {
        for (const auto& [cls, fault] : {std::pair{AircraftClass::SmallJet, c.inClass},
                                         std::pair{AircraftClass::NotUsed, c.inNotUsed}}) {
            SCOPED_TRACE(std::string(AircraftClass::Name(cls)) + " '" + c.id + "'");
            EXPECT_EQ(modConfig::ClassEntryIdFaultOf(c.id, cls), fault);
            auto entry = [cls](const std::string& id) { return cls == AircraftClass::NotUsed ? NotUsed(id) : IdOnly(id); };
            AnyMessageUserInterface ui;  // a line that does not read back may stop the load
            // The whole table into a new file.
            tClassTable table;
            table.List(cls) = {entry(c.id), entry("After")};
            const std::string check = modConfig::CheckAircraftClassTable(table, modConfig::BuiltInClassDefaults());
            EXPECT_EQ(check.empty(), fault == F::None) << check;
            if (fault != F::None) {
                EXPECT_NE(check.find(std::string(modConfig::ClassEntryIdFaultText(fault))), std::string::npos) << check;
            }
            folder.WriteRaw("KLOD_AC.CFG", modConfig::FormatAircraftClassCfg(table, modConfig::BuiltInClassDefaults()));
            tClassTable expected = table;
            if (c.id.empty()) expected.List(cls).erase(expected.List(cls).begin());  // left out
            EXPECT_EQ(modConfig::LoadAircraftClassCfg() && gClassTable == expected, fault == F::None) << "whole";

            // A new entry before one more, in a file that exists.
            folder.WriteRaw("KLOD_AC.CFG", base);
            ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
            const tClassTable loaded = gClassTable;
            tClassTable now = loaded;
            now.List(cls).push_back(entry(c.id));
            now.List(cls).push_back(entry("After"));
            std::string problem;
            const std::optional<std::string> text = modConfig::RewriteAircraftClassCfg(base, now, gClassDefaults, problem);
            EXPECT_EQ(text.has_value(), fault == F::None) << problem;
            if (fault != F::None) {
                EXPECT_NE(problem.find(std::string(modConfig::ClassEntryIdFaultText(fault))), std::string::npos)
                    << problem;
            }
            // The same line written without the rule's say, and read back.
            tClassTable stand = loaded;
            stand.List(cls).push_back(entry("\x01"));
            stand.List(cls).push_back(entry("After"));
            std::optional<std::string> written = modConfig::RewriteAircraftClassCfg(base, stand, gClassDefaults, problem);
            ASSERT_TRUE(written.has_value()) << problem;
            const size_t at = written->find("\x01\r\n");
            ASSERT_NE(at, std::string::npos);
            written->replace(at, 1, c.id);
            if (text && !c.id.empty()) {
                EXPECT_EQ(*text, *written);
            }
            expected = now;
            if (c.id.empty()) expected.List(cls).erase(expected.List(cls).end() - 2);
            folder.WriteRaw("KLOD_AC.CFG", *written);
            EXPECT_EQ(modConfig::LoadAircraftClassCfg() && gClassTable == expected, fault == F::None)
                << "into a file: " << *written;
        }
    }
}

// A hand-edited entry line that ends "\r\r\n" holds an id ending in a CR,
// which reads back as it is: the file loads, a save refuses nothing and gives
// the file back byte for byte, and a save after a move changes only the
// moved entry's line.
TEST_F(ClassTableFile, AnEntryLineEndingInCrCrLfLoadsAndEverySaveKeepsWhatItDidNotChange) {
    const std::string file =
        "; hand-edited\r\n"
        "[Small Jet,440,200,370,100,1600,5000,HARD,17,GATE,100]\r\n"
        "CRJ\r\r\n"
        "ERJ\r145\r\n"
        "Fokker 100\n"
        "\r\n"
        "[Not Used]\r\n"
        "Glider";
    folder.WriteRaw("KLOD_AC.CFG", file);
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_EQ(gClassTable.List(AircraftClass::SmallJet),
              (std::vector{IdOnly("CRJ\r"), IdOnly("ERJ\r145"), IdOnly("Fokker 100")}));
    std::string refusal;
    const std::optional<std::string> text = modConfig::AircraftClassCfgText(refusal);
    ASSERT_TRUE(text.has_value()) << refusal;
    EXPECT_EQ(*text, file);
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"), file);

    // The Fokker moves to "Not Used" as the editor moves it: out of its list,
    // onto the end of the other.
    auto& jets = gClassTable.List(AircraftClass::SmallJet);
    tClassEntry moved = jets.back();
    jets.pop_back();
    gClassTable.List(AircraftClass::NotUsed).push_back(moved);
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    ui.VerifyAllMet();
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"),
              "; hand-edited\r\n"
              "[Small Jet,440,200,370,100,1600,5000,HARD,17,GATE,100]\r\n"
              "CRJ\r\r\n"
              "ERJ\r145\r\n"
              "\r\n"
              "[Not Used]\r\n"
              "Glider\r\n"
              "Fokker 100\r\n");
    const tClassTable saved = gClassTable;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet), saved.List(AircraftClass::SmallJet));
    EXPECT_EQ(gClassTable.List(AircraftClass::NotUsed), (std::vector{NotUsed("Glider"), NotUsed("Fokker 100")}));
}

// A line starting with ";" is a comment wherever it stands: above the first
// section, between the entries of a class (also with a "," in it, as the
// shipped file's format lines have), right below a header, in "Not Used".
// The file loads without a message and with the entries it lists; a save
// after one entry moved keeps every comment where it stood and every other
// byte as it was.
TEST_F(ClassTableFile, CommentLinesStandAnywhereAndASaveKeepsThemWhereTheyStood) {
    struct Case {
        const char* name;
        std::string before;  // LF line ends, written as CR LF
        std::string after;   // once "B737" moved from Large Jet to Huge Jet
    };
    const std::string large = "[Large Jet,450,250,390,20,3000,6000,HARD,20,GATE,100]\n";
    const std::string huge = "[Huge Jet,480,290,430,50,7500,8000,HARD,30,GATE,100]\n";
    const Case cases[] = {
        {"above the first section",
         ";Format:\n;  ID , Cruise speed\n\n" + large + "A320\nB737\n\n" + huge + "B747\n",
         ";Format:\n;  ID , Cruise speed\n\n" + large + "A320\n\n" + huge + "B747\nB737\n"},
        {"inside a section without a ','",
         large + "A320\n; the Boeings\nB737\n" + huge + "B747\n; the end\n",
         large + "A320\n; the Boeings\n" + huge + "B747\nB737\n; the end\n"},
        {"inside a section with a ','",
         large + "; ID , Cruise speed , Min. Flight Level\nA320\nB737\n" + huge + ";B748,490,290,430,50,7500,8000,HARD,30,GATE,100\nB747\n",
         large + "; ID , Cruise speed , Min. Flight Level\nA320\n" + huge + ";B748,490,290,430,50,7500,8000,HARD,30,GATE,100\nB747\nB737\n"},
        {"between entries and in Not Used",
         large + "A320\n;,\nB737\n;\nA321\n" + huge + "B747\n\n[Not Used]\n; gliders\nASK21\n",
         large + "A320\n;,\n;\nA321\n" + huge + "B747\nB737\n\n[Not Used]\n; gliders\nASK21\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteConfig("KLOD_AC.CFG", c.before);
        ScriptedUserInterface ui;  // no message
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        std::vector<tClassEntry> large2 = {IdOnly("A320"), IdOnly("B737")};
        if (c.before.find("A321") != std::string::npos) large2.push_back(IdOnly("A321"));
        EXPECT_EQ(gClassTable.List(AircraftClass::LargeJet), large2);
        EXPECT_EQ(gClassTable.List(AircraftClass::HugeJet), std::vector{IdOnly("B747")});
        EXPECT_EQ(gClassTable.Count(AircraftClass::NotUsed), c.before.find("ASK21") != std::string::npos ? 1 : 0);
        for (int32_t cls = AircraftClass::First; cls <= AircraftClass::Last; ++cls)
            for (const tClassEntry& e : gClassTable.List(cls)) EXPECT_NE(e.Id[0], ';') << e.Id;

        auto& from = gClassTable.List(AircraftClass::LargeJet);
        from.erase(from.begin() + 1);
        gClassTable.List(AircraftClass::HugeJet).push_back(IdOnly("B737"));
        ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
        EXPECT_EQ(folder.Read("KLOD_AC.CFG"), Crlf(c.after));
        ui.VerifyAllMet();
    }
}

TEST_F(ClassTableFile, WriterAcceptsWhatReadsBackUnchanged) {
    // A comma in a Not Used id, a "[" or ";" further in, a lone CR or blanks are harmless.
    gClassDefaults = modConfig::BuiltInClassDefaults();
    gClassTable = {};
    gClassTable.List(AircraftClass::NotUsed).push_back(NotUsed("Wright, Flyer"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("Fokker [100]"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("CRJ ;"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("CRJ\r"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("  "));
    const tClassTable written = gClassTable;
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    EXPECT_EQ(gClassTable, written);
}

TEST_F(ClassTableFile, FailedWriteIsReportedAndLeavesNoFile) {
    gClassDefaults = modConfig::BuiltInClassDefaults();
    gClassTable = {};
    App::SetPath(folder.Path() / "no such folder");
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("File '" + MessagePath(folder.Path() / "no such folder" / "KLOD_AC.CFG") +
                              "' could not be written: *",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modConfig::SaveAircraftClassCfg());
    EXPECT_FALSE(fs::exists(folder.Path() / "no such folder"));
    App::SetPath(folder.Path());
}

TEST(AircraftClassNames, NamesAndKeywordsMatchTheClassNumbers) {
    EXPECT_EQ(AircraftClass::Name(AircraftClass::NotUsed), "Not Used");
    EXPECT_EQ(AircraftClass::Name(AircraftClass::HugeJet), "Huge Jet");
    EXPECT_EQ(AircraftClass::Name(0), "");
    EXPECT_EQ(AircraftClass::Name(9), "");
    EXPECT_EQ(AircraftClass::FromName("MICRO PROP"), AircraftClass::MicroProp);
    EXPECT_EQ(AircraftClass::FromName("large jet"), AircraftClass::LargeJet);
    EXPECT_EQ(AircraftClass::FromName("LARGE JET "), AircraftClass::None);
    EXPECT_EQ(AircraftClass::LookupOrder.back(), AircraftClass::NotUsed);
    tClassDefaultsSet d;
    EXPECT_EQ(d.Of(AircraftClass::MicroProp), &d.MicroProp);
    EXPECT_EQ(d.Of(AircraftClass::HugeJet), &d.HugeJet);
    EXPECT_EQ(d.Of(AircraftClass::NotUsed), nullptr);
    EXPECT_EQ(d.Of(AircraftClass::None), nullptr);
}

}  // namespace
