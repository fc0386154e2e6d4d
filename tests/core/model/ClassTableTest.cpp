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
                       "; a comment is an entry here\n"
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
    ASSERT_EQ(gClassTable.Count(AircraftClass::MidProp), 2);
    EXPECT_EQ(gClassTable.List(AircraftClass::MidProp)[0], IdOnly("; a comment is an entry here"));
    EXPECT_EQ(gClassTable.List(AircraftClass::MidProp)[1], IdOnly("   "));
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
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_NE(folder.Read("KLOD_AC.CFG").find("\r\n[Mid Prop,200, 60,250,50,900,3200,HARD,12,RAMP,60]\r\n"),
              std::string::npos);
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
        {"entry with six fields", good + "Boeing 737,1,2,3,4,5\nnever read,1\n", "Boeing 737,1,2,3,4,5"},
        {"entry with two fields", good + "Cessna,172\n", "Cessna,172"},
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
    // -1 in one of the five tested numbers: written as the id alone.
    table.List(AircraftClass::SmallJet).push_back(Full("CRJ", -1, 200, 370, 100, 1600, 5000, "HARD", 17, "G", 1));
    table.List(AircraftClass::SmallJet).push_back(Full(" ERJ ", 440, 0, 0, 0, 0, 0, "", 0, "", 0));
    table.List(AircraftClass::HugeJet).push_back(IdOnly("; Boeing 747"));
    table.List(AircraftClass::NotUsed).push_back(NotUsed("  Tiger Moth "));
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
    expected.List(AircraftClass::SmallJet)[0] = IdOnly("CRJ");
    expected.List(AircraftClass::NotUsed)[0].Id = "Tiger Moth";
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
        {AircraftClass::MicroProp, IdOnly("Cessna\r172")},
        {AircraftClass::NotUsed, NotUsed("[Tiger Moth")},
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
// entries after it too; an id with a fault does not (the line splits, or
// starts a header and the entries after it leave the class).
TEST_F(ClassTableFile, AnEntryIdHasAFaultExactlyWhenItWouldNotReadBack) {
    using modConfig::ClassEntryIdFault;
    struct Case {
        std::string id;
        int32_t cls;
        ClassEntryIdFault fault;
        bool lineError = false;  // the reader refuses the file with its message
    };
    const Case cases[] = {
        {"Cessna 172", AircraftClass::MicroProp, ClassEntryIdFault::None},
        {"Fokker [100]", AircraftClass::SmallJet, ClassEntryIdFault::None},
        {"  [Fokker", AircraftClass::SmallJet, ClassEntryIdFault::None},
        {"; CRJ", AircraftClass::SmallJet, ClassEntryIdFault::None},
        {"Wright, Flyer", AircraftClass::NotUsed, ClassEntryIdFault::None},
        {"Wright [Flyer]", AircraftClass::NotUsed, ClassEntryIdFault::None},
        {"Fokker,100", AircraftClass::SmallJet, ClassEntryIdFault::Comma, true},
        {"[KITE", AircraftClass::MicroProp, ClassEntryIdFault::OpensWithBracket},
        {"[Kite]", AircraftClass::HugeJet, ClassEntryIdFault::OpensWithBracket},
        {"[Large Jet]", AircraftClass::MidProp, ClassEntryIdFault::OpensWithBracket, true},
        {"[Tiger Moth", AircraftClass::NotUsed, ClassEntryIdFault::OpensWithBracket},
        {"  [Tiger Moth", AircraftClass::NotUsed, ClassEntryIdFault::OpensWithBracket},
        {"Cessna\n172", AircraftClass::MicroProp, ClassEntryIdFault::LineBreak},
        {"Cessna\r\n172", AircraftClass::NotUsed, ClassEntryIdFault::LineBreak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(modConfig::ClassEntryIdFaultOf(c.id, c.cls), c.fault);
        tClassTable table;
        table.List(c.cls).push_back(c.cls == AircraftClass::NotUsed ? NotUsed(c.id) : IdOnly(c.id));
        table.List(c.cls).push_back(c.cls == AircraftClass::NotUsed ? NotUsed("After") : IdOnly("After"));
        folder.WriteRaw("KLOD_AC.CFG", modConfig::FormatAircraftClassCfg(table, modConfig::BuiltInClassDefaults()));
        ScriptedUserInterface ui;
        if (c.lineError) ui.ExpectMessage(kLineError + "*");
        const bool loaded = modConfig::LoadAircraftClassCfg();
        ui.VerifyAllMet();
        EXPECT_EQ(loaded && gClassTable == table, c.fault == ClassEntryIdFault::None);
        // The table check says the same, in the fault's words.
        const std::string check = modConfig::CheckAircraftClassTable(table, modConfig::BuiltInClassDefaults());
        EXPECT_EQ(check.empty(), c.fault == ClassEntryIdFault::None) << check;
        if (c.fault != ClassEntryIdFault::None) {
            EXPECT_NE(check.find(std::string(modConfig::ClassEntryIdFaultText(c.fault))), std::string::npos) << check;
        }
    }
}

TEST_F(ClassTableFile, WriterAcceptsWhatReadsBackUnchanged) {
    // A comma in a Not Used id, a "[" further in, a ";" or blanks are harmless.
    gClassDefaults = modConfig::BuiltInClassDefaults();
    gClassTable = {};
    gClassTable.List(AircraftClass::NotUsed).push_back(NotUsed("Wright, Flyer"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("Fokker [100]"));
    gClassTable.List(AircraftClass::SmallJet).push_back(IdOnly("; CRJ"));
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
