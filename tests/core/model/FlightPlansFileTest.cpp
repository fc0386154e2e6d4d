#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/util/FileFaults.h"

namespace fs = std::filesystem;
using PlanFixtures::Flight;
using PlanFixtures::Leg;

namespace {

class FlightPlansFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ResetPlanSet();
        gBackupPlan = false;
    }
    void TearDown() override { ResetPlanSet(); }

    // Writes the text as the set's flight plans file and reads it.
    void Read(const std::string& text) {
        PlanFixtures::UsePlanPath(temp.Write("FlightPlans_T.txt", text));
        modConfig::ReadFlightPlansTxt();
    }

    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp;
    ScriptedUserInterface ui;
};

// A file that uses every rule of the line grammar once.
const char* const kGrammarLines[] = {
    "; a comment line",
    "// another comment line",
    "",
    "AC#1,N101, 100% ,WEEK,IFR,1/07:00:00,@1/08:30:00,9500,F,12345,KSFO,1/09:00:00,TNG1/10:00:00,35000,R,77,KLAX ; cut",
    "AC#2,N102,100.4%,24Hr,VFR, 10:00:00 ,@tng11:00:00,abcdef,F,1,KSEA,12:00:00,tng13:00:00,95,F,2,KLAX // cut too",
    "   ;AC#3,N103,50%,1Hr,IFR,01:00:00,02:00:00,100,F,3,KSFO,03:00:00,04:00:00,100,F,4,KLAX",
    "AC#4,N104,50%,1Hr,IFR,01:00:00,02:00:00,100,F,3,KSFO",
    "AC#5,N105,60%,2Hr,IFR,01:00:00,02:00:00,100,F,5,KSFO,03:00:00,04:00:00,110,R,6,KLAX,05:00:00,06:00:00,120",
    "AC#6,N106,100,8Hr,IFR,01:00:00,02:00:00,100,F,7,KSFO,03:00:00,04:00:00,110,R,8,KLAX",
};

std::string GrammarText(const std::string& lineEnd) {
    std::string text;
    for (const char* line : kGrammarLines) text += std::string(line) + lineEnd;
    return text;
}

void ExpectGrammarFlights() {
    ASSERT_EQ(gFlights.size(), 4u);
    EXPECT_EQ(gLegCount, 8);
    const tFlight& a = gFlights[0];
    EXPECT_TRUE(PlanFixtures::SameFlight(
        a, Flight("AC#1", "N101", "99%", "WEEK", "IFR",
                  {Leg("1/07:00:00", "1/08:30:00", "095", "1234", "KSFO", "F", true, false),
                   Leg("1/09:00:00", "1/10:00:00", "350", "77", "KLAX", "R", false, true)})));
    const tFlight& b = gFlights[1];
    EXPECT_TRUE(PlanFixtures::SameFlight(
        b, Flight("AC#2", "N102", "99%", "24Hr", "VFR",
                  {Leg("10:00:00", "11:00:00", "abc", "1", "KSEA", "F", true, true),
                   Leg("12:00:00", "13:00:00", "95", "2", "KLAX", "F", false, true)})));
    // A last group of fewer than six fields is ignored.
    EXPECT_EQ(gFlights[2].AircraftId, "AC#5");
    EXPECT_EQ(gFlights[2].LegCount(), 2);
    EXPECT_EQ(gFlights[2].Percent, "60%");
    // "100" without a "%": the text before its last character is "10", kept as it is.
    EXPECT_EQ(gFlights[3].AircraftId, "AC#6");
    EXPECT_EQ(gFlights[3].Percent, "100");
    for (const auto& f : gFlights) EXPECT_FALSE(f.Removed);
}

TEST_F(FlightPlansFile, ReadsEveryGrammarRuleWithAnyLineEnd) {
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(lineEnd));
        Read(GrammarText(lineEnd));
        ExpectGrammarFlights();
    }
}

TEST_F(FlightPlansFile, LastLineWithoutLineEndIsRead) {
    Read(std::string(kGrammarLines[3]));
    ASSERT_EQ(gFlights.size(), 1u);
    EXPECT_EQ(gFlights[0].LegCount(), 2);
}

TEST_F(FlightPlansFile, RoundTripGivesTheSameSet) {
    Read(GrammarText("\r\n"));
    const std::vector<tFlight> first = gFlights;
    const int32_t firstLegs = gLegCount;
    const fs::path copy = temp / "out" / "FlightPlans_T.txt";
    fs::create_directories(copy.parent_path());
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(copy, first));
    PlanFixtures::UsePlanPath(copy);
    modConfig::ReadFlightPlansTxt();
    // Every value comes back as it was, a leg with both flags ("@TNG") included.
    ASSERT_EQ(gFlights.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], first[i])) << i;
    EXPECT_EQ(gLegCount, firstLegs);
    // A second cycle changes nothing at all.
    const std::vector<tFlight> second = gFlights;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(copy, second));
    const std::string written = ReadFileText(copy);
    modConfig::ReadFlightPlansTxt();
    ASSERT_EQ(gFlights.size(), second.size());
    for (size_t i = 0; i < second.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], second[i])) << i;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(copy, gFlights));
    EXPECT_EQ(ReadFileText(copy), written);
}

TEST_F(FlightPlansFile, SeventeenFieldsMakeAFlightElevenDoNot) {
    Read("AC#1,N1,100%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,03:00:00,04:00:00,100,F,2,KLAX\r\n"
         "AC#1,N1,100%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO\r\n");
    ASSERT_EQ(gFlights.size(), 1u);
    EXPECT_EQ(gFlights[0].LegCount(), 2);
    EXPECT_EQ(gFlights[0].Percent, "99%");
}

TEST_F(FlightPlansFile, FieldCutsOfLevelAndNumber) {
    struct Case {
        const char* level;
        const char* number;
        const char* wantLevel;
        const char* wantNumber;
    };
    const Case cases[] = {
        {"9500", "12345", "095", "1234"}, {"35000", "1234", "350", "1234"}, {"abcdef", "12", "abc", "12"},
        {"95", "1", "95", "1"},           {" 350 ", " 9876 ", "350", "9876"},
        // A cut that ends in a blank loses it, as the next read would: a value
        // read once reads back as itself.
        {"1 00", "123 4", "01", "123"},   {"35 00", "1 2345", "35", "1 23"}, {"1  0", "12  3", "01", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Read(std::string("AC#1,N1,50%,1Hr,IFR,01:00:00,02:00:00,") + c.level + ",F," + c.number +
             ",KSFO,03:00:00,04:00:00,100,F,2,KLAX\r\n");
        ASSERT_EQ(gFlights.size(), 1u);
        EXPECT_EQ(gFlights[0].Legs[0].FlightLevel, c.wantLevel);
        EXPECT_EQ(gFlights[0].Legs[0].FlightNumber, c.wantNumber);
    }
}

TEST_F(FlightPlansFile, PercentRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"100%", "99%"}, {"100.4%", "99%"}, {"99.5%", "99%"}, {"100.5%", "99%"}, {"98.5%", "98.5%"}, {"100.6%", "100.6%"}, {"75%", "75%"},
        {"abc%", "abc%"}, {"", ""},
    };
    for (const auto& [given, want] : cases) {
        SCOPED_TRACE(given);
        Read(std::string("AC#1,N1,") + given + ",1Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,03:00:00,04:00:00,100,F,2,KLAX");
        ASSERT_EQ(gFlights.size(), 1u);
        EXPECT_EQ(gFlights[0].Percent, want);
    }
}

TEST_F(FlightPlansFile, MissingFileIsReported) {
    ui.ExpectMessageStyle("Flightplan file not found or access denied.", MsgStyle::vbCritical, MsgResult::vbOK);
    gFlights.push_back(PlanFixtures::SmallFlights()[0]);
    PlanFixtures::UsePlanPath(temp / "FlightPlans_None.txt");
    modConfig::ReadFlightPlansTxt();
    EXPECT_TRUE(gFlights.empty());
    EXPECT_EQ(gLegCount, 0);
}

TEST_F(FlightPlansFile, AFileThatCannotBeOpenedIsReportedAndGivesNoFlights) {
    const auto file = temp.Write("FlightPlans_T.txt", GrammarText("\r\n"));
    const auto deny = FileFaults::DenyReadsOf(file);
    ui.ExpectMessageStyle("Flightplan file not found or access denied.", MsgStyle::vbCritical, MsgResult::vbOK);
    gFlights.push_back(PlanFixtures::SmallFlights()[0]);
    PlanFixtures::UsePlanPath(file);
    modConfig::ReadFlightPlansTxt();
    EXPECT_TRUE(gFlights.empty());
    EXPECT_EQ(gLegCount, 0);
}

TEST_F(FlightPlansFile, EmptyAndBinaryFilesGiveNoFlights) {
    Read("");
    EXPECT_TRUE(gFlights.empty());
    std::string binary;
    for (int i = 0; i < 64 * 1024; ++i) binary.push_back(static_cast<char>(i % 256));
    Read(binary);
    EXPECT_TRUE(gFlights.empty());
    EXPECT_EQ(gLegCount, 0);
}

// No leg of a long line is dropped: every leg is read, and the next save
// writes the line back whole.
TEST_F(FlightPlansFile, EveryLegOfALongLineIsReadAndWrittenBack) {
    std::string line = "AC#1,N1,50%,1Hr,IFR";
    for (int leg = 0; leg < 900; ++leg) line += ",01:00:00,02:00:00,100,F," + std::to_string(leg) + ",KSFO";
    Read(line + "\r\nAC#2,N2,10%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KLAX,03:00:00,04:00:00,100,F,2,KSFO\r\n");
    ASSERT_EQ(gFlights.size(), 2u);
    EXPECT_EQ(gFlights[0].LegCount(), 900);
    EXPECT_EQ(gFlights[0].Legs[666].FlightNumber, "666");
    EXPECT_EQ(gFlights[0].Legs.back().FlightNumber, "899");
    EXPECT_EQ(gLegCount, 902);
    EXPECT_EQ(modConfig::FlightLine(gFlights[0]), line);
}

// The reader looks for commas and comment starts several bytes at a time: a
// marker must be found at any position of a line, also a "//" whose two
// slashes are split between two such steps, and a single "/" is no comment.
TEST_F(FlightPlansFile, CommentStartsAreFoundAtEveryPositionOfALine) {
    const std::string flight = "AC#1,N1,50%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,03:00:00,04:00:00,100,F,2,KLAX";
    const std::string more = ",05:00:00,06:00:00,100,F,3,KJFK";
    struct Case {
        const char* marker;
        bool comment;
    };
    const Case cases[] = {{";", true}, {"//", true}, {"/ /", false}, {"/", false}, {"", false}};
    for (const Case& c : cases) {
        for (size_t pad = 0; pad < 17; ++pad) {
            for (const char* end : {"\r\n", "\n", "\r"}) {
                SCOPED_TRACE(std::string(c.marker) + " after " + std::to_string(pad) + " blanks");
                const std::string first = std::string(pad, ' ') + flight + c.marker + more;
                Read(first + end + flight + c.marker + end + std::string(pad, ' ') + flight);
                ASSERT_EQ(gFlights.size(), 3u);
                const auto& legs = gFlights[0].Legs;
                ASSERT_EQ(legs.size(), c.comment ? 2u : 3u);
                EXPECT_EQ(legs[1].Destination, std::string("KLAX") + (c.comment ? "" : c.marker));
                if (!c.comment) {
                    EXPECT_EQ(legs[2].Destination, "KJFK");
                }
                EXPECT_EQ(gFlights[1].Legs.back().Destination, std::string("KLAX") + (c.comment ? "" : c.marker));
                EXPECT_EQ(gFlights[2].AircraftId, "AC#1");
                EXPECT_EQ(gFlights[2].Legs.back().Destination, "KLAX");
            }
        }
    }
}

// Records every value the progress bar is given.
class ProgressRecorder : public ScriptedUserInterface {
public:
    void ProgressStep(const std::string& text, int32_t maximum, int32_t value) override {
        ScriptedUserInterface::ProgressStep(text, maximum, value);
        values.push_back(value);
        maxima.push_back(maximum);
    }
    std::vector<int32_t> values, maxima;
};

TEST(FlightPlansFileProgress, BarStaysWithinZeroToHundredOnFilesAbove21MB) {
    ResetAppState();
    ResetPlanSet();
    TempFolder temp;
    const fs::path file = temp / "FlightPlans_Big.txt";
    {
        std::ofstream out(file, std::ios::binary);
        const std::string line =
            "AC#1,N1,50%,WEEK,IFR,1/01:00:00,1/02:00:00,100,F,1,KSFO,1/03:00:00,1/04:00:00,100,F,2,KLAX,"
            "1/05:00:00,1/06:00:00,100,F,3,KSEA\r\n";
        for (size_t written = 0; written < 23u * 1024 * 1024; written += line.size()) out << line;
    }
    const size_t lines = (23u * 1024 * 1024 + 126) / 127;
    ProgressRecorder ui;
    PlanFixtures::UsePlanPath(file);
    modConfig::ReadFlightPlansTxt();
    EXPECT_GT(gFlights.size(), 180000u);
    ASSERT_GT(ui.values.size(), 100u);
    EXPECT_TRUE(std::is_sorted(ui.values.begin(), ui.values.end()));
    EXPECT_GE(*std::min_element(ui.values.begin(), ui.values.end()), 0);
    EXPECT_LE(ui.values.back(), 100);
    EXPECT_GE(ui.values.back(), 95);
    EXPECT_EQ(ui.maxima.front(), 100);
    // The bar starts at 0 and moves at every 202nd line.
    ASSERT_EQ(gFlights.size(), lines);
    EXPECT_EQ(ui.values.size(), 1 + lines / 202);
    EXPECT_EQ(ui.values.front(), 0);
    ResetPlanSet();
}

TEST_F(FlightPlansFile, CountFileLinesCountsNonBlankLines) {
    const fs::path file = temp.Write("lines.txt", "a\r\n  \r\n\nb\rc\n\t\nd");
    EXPECT_EQ(modConfig::CountFileLines(file), 4);
    EXPECT_EQ(modConfig::CountFileLines(temp / "none.txt"), 0);
}

// Byte-order marks at the start of a line (where joined files began) are no
// text: a line of them alone is blank, and so is a last line of them.
TEST_F(FlightPlansFile, CountFileLinesTakesNoMarkForText) {
    const std::string mark = "\xEF\xBB\xBF";
    const fs::path file =
        temp.Write("marks.txt", mark + "a\r\n" + mark + "\r\n" + mark + mark + " \r\n" + mark + "b\r\n" + mark);
    EXPECT_EQ(modConfig::CountFileLines(file), 2);
}

// The read-back rule and the reader agree on the first field of a line: the
// byte-order marks a line starts with are no part of it, so an aircraft id
// that starts with one does not read back; a mark anywhere else in the id, or
// at the start of another field, stays where it is.
TEST_F(FlightPlansFile, AnAircraftIdThatStartsWithAMarkDoesNotReadBack) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string id, registration;
        bool readsBack;
    };
    const Case cases[] = {
        {"AC#1", "N1", true},
        {mark + "AC#1", "N1", false},
        {mark + mark + "AC#1", "N1", false},
        {mark + " AC#1", "N1", false},
        {mark, "N1", false},
        {"AC#1" + mark, "N1", true},
        {"AC#" + mark + "1", "N1", true},
        {"AC#1", mark + "N1", true},
    };
    const std::string first = "AC#2,N2,50%,24Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,03:00:00,04:00:00,110,F,2,KLAX";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " " + c.registration);
        const tFlight flight = Flight(c.id, c.registration, "50%", "24Hr", "IFR",
                                      {Leg("01:00:00", "02:00:00", "100", "1", "KSFO"),
                                       Leg("03:00:00", "04:00:00", "110", "2", "KLAX")});
        EXPECT_EQ(modConfig::FieldReadsBack(c.id, modConfig::tFlightField::LineStart), c.readsBack);
        EXPECT_EQ(modConfig::FlightReadsBack(flight), c.readsBack);
        // Against the reader itself, on a line of its own below another flight.
        Read(first + "\r\n" + modConfig::FlightLine(flight) + "\r\n");
        ASSERT_EQ(gFlights.size(), 2u);
        EXPECT_EQ(PlanFixtures::SameFlight(gFlights[1], flight), c.readsBack) << gFlights[1].AircraftId.str();
    }
}

TEST_F(FlightPlansFile, WriterWritesValuesAsHeldWithThePrefixesOfTheirFlags) {
    std::vector<tFlight> flights = {
        Flight("AC#9", " N9 ", "100%", "WEEK", "IFR",
               {Leg("1/01:00:00", "1/02:00:00", "12345", "F", "ZZZZ9", "x", true, true),
                Leg("1/03:00:00", "1/04:00:00", "9", "77777", "KLAX", "R", false, true)}),
    };
    const fs::path file = temp / "FlightPlans_W.txt";
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(file), "AC#9, N9 ,100%,WEEK,IFR,1/01:00:00,@TNG1/02:00:00,12345,x,F,ZZZZ9,"
                                  "1/03:00:00,TNG1/04:00:00,9,R,77777,KLAX\r\n");
}

TEST_F(FlightPlansFile, OneLegFlightIsWrittenButNotReadBack) {
    std::vector<tFlight> flights = {Flight("AC#1", "N1", "50%", "1Hr", "IFR", {Leg("01:00:00", "02:00:00", "100", "1", "KSFO")}),
                                    PlanFixtures::SmallFlights()[1]};
    const fs::path file = temp / "FlightPlans_One.txt";
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(file).substr(0, 48), "AC#1,N1,50%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KS");
    PlanFixtures::UsePlanPath(file);
    modConfig::ReadFlightPlansTxt();
    ASSERT_EQ(gFlights.size(), 1u);
    EXPECT_EQ(gFlights[0].AircraftId, "AC#2");
}

// Comment lines of a plan file, as the save keeps them: what the file held,
// what a command did to the plan, and the file after the save. A, B and C are
// flight lines; the save writes CR LF.
std::string PlanLine(char which) {
    const std::string id(1, which);
    return "AC#" + std::to_string(which - 'A' + 1) + ",N" + id + ",50%,24Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,"
           "03:00:00,04:00:00,110,R,2,KLAX";
}

// The text of lines given as one letter each: A, B, C a flight line, anything
// else the line as it stands; each line ended with lineEnd.
std::string PlanText(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += (line.size() == 1 && line[0] >= 'A' && line[0] <= 'C' ? PlanLine(line[0]) : line) + lineEnd;
    return text;
}

TEST_F(FlightPlansFile, TheSaveKeepsCommentLinesWhereTheyStoodAmongTheFlights) {
    enum class Change { None, Reverse, RemoveFirst, RemoveLast };
    struct Case {
        const char* Label;
        std::vector<std::string> File;
        std::string LineEnd;
        Change Done;
        std::vector<std::string> Saved;
        std::vector<std::string> Removed;  // "Removed Flights.txt"
    };
    const std::vector<std::string> sample = {"; AI traffic world sample", "; made by hand", "", "A",
                                             "// the second one", "B", "C", "; end of file"};
    const Case cases[] = {
        {"as read", sample, "\r\n", Change::None, sample, {}},
        {"LF line ends", sample, "\n", Change::None, sample, {}},
        {"blanks before the mark, and blank lines", {"A", "   ; indented", "\t", "B", "", ""}, "\r\n", Change::None,
         {"A", "   ; indented", "\t", "B", "", ""}, {}},
        // A reordered plan: the head stays at the top, the tail at the end, a
        // flight's comment lines travel with it.
        {"reordered", sample, "\r\n", Change::Reverse,
         {"; AI traffic world sample", "; made by hand", "", "C", "// the second one", "B", "A", "; end of file"}, {}},
        // A removed flight leaves its comment lines where it stood.
        {"middle flight removed", sample, "\r\n", Change::RemoveFirst,
         {"; AI traffic world sample", "; made by hand", "", "// the second one", "B", "C", "; end of file"}, {"A"}},
        {"flight with comments removed", sample, "\r\n", Change::RemoveLast,
         {"; AI traffic world sample", "; made by hand", "", "A", "// the second one", "B", "; end of file"}, {"C"}},
        // A line with too few fields is no comment line: as before, it does
        // not come back. A comment after the fields stays on its flight's line.
        {"broken line and a comment after the fields", {"; head", "AC#9,N9,50%,1Hr,IFR", "A ; note"}, "\r\n",
         Change::None, {"; head", "A ; note"}, {}},
    };
    // "A ; note": a flight line with a comment after it.
    const auto noted = [](std::string text, const std::string& lineEnd) {
        const std::string line = "A ; note" + lineEnd;
        if (const size_t at = text.find(line); at != std::string::npos)
            text.replace(at, line.size(), PlanLine('A') + " ; note" + lineEnd);
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Read(noted(PlanText(c.File, c.LineEnd), c.LineEnd));
        switch (c.Done) {
            case Change::None: break;
            case Change::Reverse: std::reverse(gFlights.begin(), gFlights.end()); break;
            case Change::RemoveFirst: gFlights.front().Removed = true; break;
            case Change::RemoveLast: gFlights.back().Removed = true; break;
        }
        ASSERT_TRUE(modConfig::WriteFlightPlansTxt(gPlanPath, gFlights, nullptr, &gFlightPlansComments));
        EXPECT_EQ(ReadFileText(gPlanPath), noted(PlanText(c.Saved), "\r\n"));
        if (c.Removed.empty())
            EXPECT_FALSE(fs::exists(temp / "Removed Flights.txt"));
        else
            EXPECT_EQ(temp.Read("Removed Flights.txt"), PlanText(c.Removed));
        // Read again and saved again, the file stays as it is.
        const std::string saved = ReadFileText(gPlanPath);
        modConfig::ReadFlightPlansTxt();
        ASSERT_TRUE(modConfig::WriteFlightPlansTxt(gPlanPath, gFlights, nullptr, &gFlightPlansComments));
        EXPECT_EQ(ReadFileText(gPlanPath), saved);
    }
}

// The save of the set writes them back.
TEST_F(FlightPlansFile, SavingTheSetKeepsItsCommentLines) {
    const std::string file = PlanText({"; AI traffic world sample", "A", "; of B", "B", "; tail"});
    Read(file);
    gFlights[0].Registration = "NZZ";
    ASSERT_TRUE(modConfig::SavePlanFiles());
    std::string expected = file;
    expected.replace(expected.find(",NA,"), 4, ",NZZ,");
    EXPECT_EQ(ReadFileText(gPlanPath), expected);
}

// Exports write flights only: the comment lines belong to the set's own file.
TEST_F(FlightPlansFile, AnExportWritesNoCommentLines) {
    Read(PlanText({"; head", "A", "; of B", "B", "; tail"}));
    const fs::path out = temp / "FlightPlans_Export.txt";
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(out, gFlights));
    EXPECT_EQ(ReadFileText(out), PlanText({"A", "B"}));
    const std::vector<tFlight> some = {gFlights[1]};
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(out, some));
    EXPECT_EQ(ReadFileText(out), PlanText({"B"}));
}

// Comment lines only, or none at all: nothing is lost and nothing is made up.
TEST_F(FlightPlansFile, AFileOfCommentsAloneKeepsThemAndAPlainFileGainsNone) {
    Read(PlanText({"; nothing here yet", ""}));
    EXPECT_TRUE(gFlights.empty());
    EXPECT_EQ(gFlightPlansComments.Head, "");
    EXPECT_EQ(gFlightPlansComments.Tail, PlanText({"; nothing here yet", ""}));
    Read(PlanText({"A", "B"}));
    EXPECT_TRUE(gFlightPlansComments.Head.empty());
    EXPECT_TRUE(gFlightPlansComments.Tail.empty());
    EXPECT_TRUE(gFlightPlansComments.OfFlights.empty());
    for (const tFlight& f : gFlights) EXPECT_EQ(f.CommentsEntry, 0u);
}

TEST_F(FlightPlansFile, RemovedFlightsGoToTheirOwnFileWhichIsDeletedWhenNoneAreLeft) {
    auto flights = PlanFixtures::SmallFlights();
    flights[1].Removed = true;
    const fs::path file = temp / "FlightPlans_R.txt";
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(file),
              modConfig::FlightLine(flights[0]) + "\r\n" + modConfig::FlightLine(flights[2]) + "\r\n");
    EXPECT_EQ(temp.Read("Removed Flights.txt"), modConfig::FlightLine(flights[1]) + "\r\n");

    flights[1].Removed = false;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_FALSE(fs::exists(temp / "Removed Flights.txt"));
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"FlightPlans_R.txt"});
}

// "Removed Flights.txt" linked into another folder is written and removed as
// every save treats a link: the file it names changes, the link stays. A link
// that names the plan file itself never removes or overwrites the plan.
TEST_F(FlightPlansFile, ALinkedRemovedFlightsFileIsFollowedWhenWrittenAndWhenRemoved) {
    auto flights = PlanFixtures::SmallFlights();
    const fs::path file = temp / "sim" / "FlightPlans_R.txt";
    const fs::path real = temp / "real" / "Removed Flights.txt";
    const fs::path link = temp / "sim" / "Removed Flights.txt";
    temp.Write("real/Removed Flights.txt", "old removed\r\n");
    fs::create_directories(temp / "sim");
    fs::create_symlink(fs::path("..") / "real" / "Removed Flights.txt", link);
    flights[1].Removed = true;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(real), modConfig::FlightLine(flights[1]) + "\r\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));

    flights[1].Removed = false;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_FALSE(fs::exists(real));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    // The next removed flight makes the file again where the link points.
    flights[2].Removed = true;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(real), modConfig::FlightLine(flights[2]) + "\r\n");

    // A link to the plan file itself.
    fs::remove(link);
    fs::create_symlink("FlightPlans_R.txt", link);
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        flights[2].Removed = removed;
        ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(ReadFileText(file).substr(0, modConfig::FlightLine(flights[0]).size()),
                  modConfig::FlightLine(flights[0]));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    }
}

TEST_F(FlightPlansFile, BackupIsMadeOnceAndOnlyWithTheOptionOn) {
    const fs::path file = temp.Write("FlightPlans_B.txt", "original\r\n");
    gBackupPlan = false;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, PlanFixtures::SmallFlights()));
    EXPECT_FALSE(fs::exists(temp / "FlightPlans_B.txt.klod.bak"));

    temp.Write("FlightPlans_B.txt", "before first backup\r\n");
    gBackupPlan = true;
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, PlanFixtures::SmallFlights()));
    ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, {}));
    EXPECT_EQ(temp.Read("FlightPlans_B.txt.klod.bak"), "before first backup\r\n");
    EXPECT_EQ(temp.Read("FlightPlans_B.txt"), "");
}

TEST_F(FlightPlansFile, FailedWriteIsReportedAndLeavesOldFilesUntouched) {
    // A name so long that no temporary file can be made beside it.
    const std::string name = "FlightPlans_" + std::string(229, 'x') + ".txt";
    const fs::path file = temp.Write(name, "old plan\r\n");
    temp.Write("Removed Flights.txt", "old removed\r\n");
    auto flights = PlanFixtures::SmallFlights();
    flights[0].Removed = true;
    ui.ExpectMessageStyle("File '" + file.string() + "' could not be written: no file can be made in its folder (*",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modConfig::WriteFlightPlansTxt(file, flights));
    EXPECT_EQ(ReadFileText(file), "old plan\r\n");
    EXPECT_EQ(temp.Read("Removed Flights.txt"), "old removed\r\n");
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::string>{name, "Removed Flights.txt"}));
}

TEST_F(FlightPlansFile, WriteIntoAMissingFolderIsReported) {
    const fs::path file = temp / "gone" / "FlightPlans_G.txt";
    ui.ExpectMessage("File '" + file.string() + "' could not be written: no file can be made in its folder (*");
    EXPECT_FALSE(modConfig::WriteFlightPlansTxt(file, PlanFixtures::SmallFlights()));
    EXPECT_FALSE(fs::exists(temp / "gone"));
}

TEST(PlanSuffix, IsTakenFromTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/FlightPlans_Europe.txt", "_Europe"},
        {"/data/flightplans2.txt", "2"},
        {"/data/FlightPlans.txt", ""},
        {"/data/FlightPlans_v1.2.txt", "_v1"},
        {"/data/Export FlightPlans.txt", ""},
        {"/data/Other.txt", ""},
        {"/data/FlightPlans_NoDot", ""},
        {"/my.folder/FlightPlans_X.txt", "_X"},
        {"/FlightPlans_dir/plans.txt", ""},
        {"FlightPlans_Local.txt", "_Local"},
    };
    for (const auto& [path, want] : cases) EXPECT_EQ(GetFlightplanSuffix(path), want) << path;
    EXPECT_EQ(GetTrafficSuffix("/out/traffic_abc.bgl"), "_abc");
    EXPECT_EQ(GetTrafficSuffix("/out/Traffic.bgl"), "");
}

}  // namespace

namespace {

class FlightPlansFileBlocks : public FlightPlansFile {};

// The reader takes the file in blocks of 1 MiB: lines that straddle a block, and
// a CR LF pair split between two blocks, read like any other.
TEST_F(FlightPlansFileBlocks, LinesAcrossBlockBoundariesAreReadWhole) {
    constexpr size_t kBlock = 1 << 20;
    const std::string flight =
        "AC#1,N1,50%,WEEK,IFR,1/01:00:00,1/02:00:00,100,F,1,KSFO,1/03:00:00,1/04:00:00,100,F,2,KLAX";
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(lineEnd));
        const size_t lineLength = flight.size() + lineEnd.size();
        // A comment line first, as long as it takes to put the end of a flight
        // line's text on the last byte of the first block.
        size_t prefix = (kBlock - 1 - flight.size()) % lineLength;
        if (prefix < 8) prefix += lineLength;
        std::string text(prefix - lineEnd.size(), 'c');
        text[0] = ';';
        text.append(lineEnd);
        size_t count = 0;
        while (text.size() < 3 * kBlock) {
            text += flight + lineEnd;
            ++count;
        }
        ASSERT_EQ(text.substr(kBlock - 1, lineEnd.size()), lineEnd);
        Read(text);
        ASSERT_EQ(gFlights.size(), count);
        for (const tFlight& f : gFlights) ASSERT_EQ(modConfig::FlightLine(f), flight);
        EXPECT_EQ(gLegCount, static_cast<int32_t>(2 * count));
        EXPECT_EQ(modConfig::CountFileLines(gPlanPath), static_cast<int32_t>(count + 1));
    }
}

// A file below 1 MiB is read in a block of its own size: a last line without
// its line end that is longer than half the file, or a file that is one such
// line, grows the block and reads whole like any other.
TEST_F(FlightPlansFileBlocks, SmallFilesWithALongUnendedLastLineReadWhole) {
    const std::string flight =
        "AC#1,N1,50%,WEEK,IFR,1/01:00:00,1/02:00:00,100,F,1,KSFO,1/03:00:00,1/04:00:00,100,F,2,KLAX";
    const auto withRegistration = [&](size_t length) {
        return "AC#2,N" + std::string(length, 'R') + flight.substr(flight.find(",50%"));
    };
    const std::string comment = "; " + std::string(9000, 'c');
    struct Case {
        std::string Text;
        std::vector<std::string> Flights;
        int32_t Lines;
    };
    const Case cases[] = {
        {flight + "\r\n" + withRegistration(3000), {flight, withRegistration(3000)}, 2},
        {flight + "\n" + withRegistration(9000), {flight, withRegistration(9000)}, 2},
        {flight + "\r" + withRegistration(700000), {flight, withRegistration(700000)}, 2},
        {withRegistration(5000), {withRegistration(5000)}, 1},
        {comment, {}, 1},
        {comment + "\r\n" + flight, {flight}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.size());
        Read(c.Text);
        ASSERT_EQ(gFlights.size(), c.Flights.size());
        for (size_t i = 0; i < gFlights.size(); ++i) EXPECT_EQ(modConfig::FlightLine(gFlights[i]), c.Flights[i]);
        EXPECT_EQ(modConfig::CountFileLines(gPlanPath), c.Lines);
    }
}

TEST_F(FlightPlansFile, BackupThatCannotBeMadeStopsTheWrite) {
    // A folder stands where the backup would go.
    const std::string name = "FlightPlans_B.txt";
    const fs::path file = temp.Write(name, "old plan\r\n");
    temp.Write(name + ".klod.bak/inside.txt", "inside");
    gBackupPlan = true;
    ui.ExpectMessage("File '" + file.string() + ".klod.bak' could not be written: *");
    EXPECT_FALSE(modConfig::WriteFlightPlansTxt(file, PlanFixtures::SmallFlights()));
    EXPECT_EQ(ReadFileText(file), "old plan\r\n");
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::string>{name, name + ".klod.bak"}));
}

}  // namespace

namespace {

TEST_F(FlightPlansFileBlocks, TableIsCutToTheFlightsTakenWhenTheFirstBlockMisleads) {
    // A first block full of flights followed by comment lines: the table sized
    // from the first block is cut back to the flights taken at the end.
    const std::string flight =
        "AC#1,N1,50%,1Hr,IFR,01:00:00,02:00:00,100,F,1,KSFO,03:00:00,04:00:00,100,F,2,KLAX\r\n";
    std::string text;
    while (text.size() < (1u << 20)) text += flight;
    const size_t count = text.size() / flight.size();
    const std::string comment = "; " + std::string(78, 'c') + "\r\n";
    while (text.size() < (6u << 20)) text += comment;
    Read(text);
    ASSERT_EQ(gFlights.size(), count);
    EXPECT_LE(gFlights.capacity(), count + count / 8);
}

}  // namespace

namespace {

// A flight plans file that is itself the folder's "Removed Flights.txt" (an
// export or a save under that name, in any case, or the file a linked
// "Removed Flights.txt" names): its removed flights go into it after the
// others, and the writer counts every flight it wrote there. Through the writer
// and through the save of a set opened from such a file.
TEST_F(FlightPlansFile, AFileNamedLikeTheRemovedFlightsFileKeepsItsRemovedFlightsAfterTheOthers) {
    enum class Via { Writer, Save };
    const struct {
        const char* label;
        const char* target;   // the file written
        const char* existing; // a file there before ("" none)
        const char* link;     // a link named "Removed Flights.txt" to the target ("" none)
    } cases[] = {
        {"new file", "Removed Flights.txt", "", ""},
        {"replaced file", "Removed Flights.txt", "Removed Flights.txt", ""},
        {"other case", "removed flights.txt", "removed flights.txt", ""},
        {"linked name", "FlightPlans_L.txt", "FlightPlans_L.txt", "Removed Flights.txt"},
    };
    for (const Via via : {Via::Writer, Via::Save}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (via == Via::Writer ? " / writer" : " / save"));
            TempFolder dir;
            if (*c.existing) dir.Write(c.existing, "old\r\n");
            if (*c.link) fs::create_symlink(c.target, dir / c.link);
            const fs::path file = dir / c.target;
            auto flights = PlanFixtures::SmallFlights();
            flights[0].Removed = true;
            flights[2].Removed = true;
            const std::string expected = modConfig::FlightLine(flights[1]) + "\r\n" +
                                         modConfig::FlightLine(flights[0]) + "\r\n" +
                                         modConfig::FlightLine(flights[2]) + "\r\n";
            if (via == Via::Writer) {
                int32_t written = -1;
                ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights, &written));
                EXPECT_EQ(written, 3);
            } else {
                ResetPlanSet();
                PlanFixtures::UsePlanPath(file);
                gFlights = flights;
                ASSERT_TRUE(modConfig::SavePlanFiles());
            }
            EXPECT_EQ(ReadFileText(file), expected);
            if (*c.link) {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / c.link)));
            }
            // Nothing else of the flights anywhere: no second removed-flights file.
            for (const std::string& name : FilesIn(dir.Path())) {
                if (name == c.target || name == c.link) continue;
                EXPECT_EQ(ReadFileText(dir / name).find(modConfig::FlightLine(flights[0])), std::string::npos) << name;
            }
            // With no removed flight left the file is written, never deleted.
            flights[0].Removed = flights[2].Removed = false;
            ASSERT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
            EXPECT_EQ(ReadFileText(file), modConfig::FlightLine(flights[0]) + "\r\n" + modConfig::FlightLine(flights[1]) +
                                              "\r\n" + modConfig::FlightLine(flights[2]) + "\r\n");
        }
    }
    ResetPlanSet();
}

}  // namespace
