// Editors that save UTF-8 may put a byte-order mark before the first line of a
// text file. Every reader of a text file skips it, so it never becomes part of
// the first field. A file the user also edits by hand and the program saves
// line for line (aircraft.cfg, the class table) keeps its mark; the plan set,
// rewritten whole from the plan, is written without one.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/shuffle/Mover.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/IniFile.h"
#include "core/util/LineMarks.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

struct World {
    ProgramFolder program;
    TempFolder files;
    // Writes a file whose text starts with the byte-order mark.
    fs::path WithMark(const std::string& name, const std::string& text) const {
        return files.Write(name, kBom + Crlf(text));
    }
    void ConfigWithMark(const std::string& name, const std::string& text) const {
        program.WriteRaw(name, kBom + Crlf(text));
    }
};

struct ReaderCase {
    const char* name;
    // Writes the file with a mark, reads it and returns what the reader made of
    // the first field.
    std::function<std::string(World&)> read;
    const char* expected;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class EveryTextReader : public ::testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override {
        ResetAppState();
        ResetConfigTables();
        ResetPlanSet();
    }
    void TearDown() override {
        ResetPlanSet();
        ResetConfigTables();
        gFSAircraft.clear();
        ResetAppState();
    }
};

TEST_P(EveryTextReader, SkipsALeadingByteOrderMark) {
    World world;
    ScriptedUserInterface ui;  // a reader that chokes on the mark shows a message: the test fails
    EXPECT_EQ(GetParam().read(world), GetParam().expected);
}

std::string FirstPlanFlight(World& w) {
    gPlanPath = w.WithMark("FlightPlans_B.txt",
                           "AC#8,N123,50%,24Hr,IFR,08:00:00,09:00:00,200,F,11,EDDM,10:00:00,11:00:00,200,F,12,EDDF\n");
    if (!modConfig::ReadFlightPlansTxt() || gFlights.empty()) return "<nothing read>";
    return gFlights[0].AircraftId.str();
}

INSTANTIATE_TEST_SUITE_P(
    Readers, EveryTextReader,
    ::testing::Values(
        ReaderCase{"FlightPlans", FirstPlanFlight, "AC#8"},
        ReaderCase{"Aircraft",
                   [](World& w) -> std::string {
                       gPlanPath = w.files.Path() / "FlightPlans_B.txt";
                       gPlanSuffix = "_B";
                       w.WithMark("Aircraft_B.txt", "AC#8,300,Sample Jet\n");
                       if (!modConfig::ReadAircraftTxt() || gPlanAircraft.empty()) return "<nothing read>";
                       return gPlanAircraft[0].AircraftId;
                   },
                   "AC#8"},
        ReaderCase{"Airports",
                   [](World& w) -> std::string {
                       gPlanPath = w.files.Path() / "FlightPlans_B.txt";
                       gPlanSuffix = "_B";
                       w.WithMark("Airports_B.txt", "EDDF,N50*01.9999',E8*32.6000',364\n");
                       if (!modConfig::ReadAirportsTxt() || gPlanAirports.empty()) return "<nothing read>";
                       return gPlanAirports[0].Icao;
                   },
                   "EDDF"},
        ReaderCase{"KLOD_AC",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_AC.CFG", "[Micro Prop,120,30,120,20,500,1800,HARD,8,RAMP,20]\nC172\n");
                       if (!modConfig::LoadAircraftClassCfg() || gClassTable.Count(AircraftClass::MicroProp) == 0)
                           return "<nothing read>";
                       return gClassTable.List(AircraftClass::MicroProp)[0].Id;
                   },
                   "C172"},
        ReaderCase{"KLOD_AL",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_AL.CFG", "[Global]\nExAir,100\n");
                       if (!modConfig::LoadAirlineCfg() || gAirlineGlobal.Airlines.empty()) return "<nothing read>";
                       return gAirlineGlobal.Airlines[0].Airline;
                   },
                   "ExAir"},
        ReaderCase{"KLOD_NAL",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_NAL.CFG", "ExAir\nOther Air\n");
                       if (!modConfig::LoadNalCfg() || gAirlineNames.empty()) return "<nothing read>";
                       return gAirlineNames[0];
                   },
                   "ExAir"},
        ReaderCase{"KLOD_NMD",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_NMD.CFG", "B738\nA320\n");
                       if (!modConfig::LoadNmdCfg() || gATCModelNames.empty()) return "<nothing read>";
                       return gATCModelNames[0];
                   },
                   "B738"},
        ReaderCase{"KLOD_NTP",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_NTP.CFG", "BOEING\nAIRBUS\n");
                       if (!modConfig::LoadNtpCfg() || gATCTypeNames.empty()) return "<nothing read>";
                       return gATCTypeNames[0];
                   },
                   "BOEING"},
        ReaderCase{"KLOD_FL",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_FL.CFG", "12,100,0,359,100,240,20\n");
                       if (!modConfig::LoadFlightLevelCfg() || gFLRules.empty()) return "<nothing read>";
                       return std::to_string(gFLRules[0].MinDistance);
                   },
                   "12"},
        ReaderCase{"KLOD_PS",
                   [](World& w) -> std::string {
                       w.ConfigWithMark("KLOD_PS.cfg", "Gates, 0, 0, 0, ExAir, EXA\n");
                       if (!modConfig::LoadParkingCfg() || gParkingSpecs.empty()) return "<nothing read>";
                       return gParkingSpecs[0].Name;
                   },
                   "Gates"},
        ReaderCase{"AircraftCfg",
                   [](World& w) -> std::string {
                       w.WithMark("Jet/aircraft.cfg", "[fltsim.0]\ntitle=Sample Jet\n[General]\natc_model=B738\n");
                       modFlightSim::ReadAircraftCfg(w.files.Path() / "Jet", false);
                       if (gFSAircraft.empty()) return "<nothing read>";
                       return gFSAircraft[0].Title;
                   },
                   "Sample Jet"},
        ReaderCase{"ProfileFile",
                   [](World& w) -> std::string {
                       IniFile ini;
                       if (!ini.Load(w.WithMark("model.cfg", "[models]\nnormal=jet\n"))) return "<nothing read>";
                       return ini.Text().substr(0, 8);
                   },
                   "[models]"},
        ReaderCase{"MoverAction",
                   [](World& w) -> std::string {
                       modMover::MoverAction action;
                       const fs::path file = w.WithMark(
                           "a.kloda", "[GENERAL]\nTYPE=1\n[OPTIONS]\nSOURCE=EDDF\nDESTINATION=EDDM\nPERCENT=-1\n"
                                      "[SELECTION]\nSample Jet=1\n");
                       if (!modMover::LoadMoverAction(file, action, nullptr)) return "<nothing read>";
                       return action.Source;
                   },
                   "EDDF"},
        ReaderCase{"ProjectMerge",
                   [](World& w) -> std::string {
                       const fs::path plans = w.WithMark("In/FlightPlans_A.txt", "AC#1,N1,50%,24Hr,IFR\n");
                       const fs::path aircraft = w.WithMark("In/Aircraft_A.txt", "AC#1,300,Sample Jet\n");
                       std::filesystem::create_directories(w.files.Path() / "Out");
                       const auto result = modProject::MergeEntries(
                           {{TextFromPath(plans), TextFromPath(aircraft), "", 0}}, w.files.Path() / "Out", "_M");
                       if (result.Result != modProject::MergeResult::Status::Ok) return "<nothing merged> " + result.Error;
                       return w.files.Read("Out/Aircraft_M.txt").substr(0, 4) + " " +
                              w.files.Read("Out/FlightPlans_M.txt").substr(0, 4);
                   },
                   "AC#1 AC#1"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

struct WriterCase {
    const char* name;
    std::function<std::string(World&)> readAndWrite;  // returns the written file's text
    bool keepsMark;
};

class EveryWriter : public EveryTextReader {};

TEST_F(EveryWriter, KeepsTheMarkOfAFileEditedByHandAndWritesNoneIntoThePlanSet) {
    const WriterCase cases[] = {
        {"PlanSet",
         [](World& w) -> std::string {
             FirstPlanFlight(w);
             gPlanSuffix = "_B";
             w.WithMark("Aircraft_B.txt", "AC#8,300,Sample Jet\n");
             w.WithMark("Airports_B.txt", "EDDF,N50*01.9999',E8*32.6000',364\n");
             if (!modConfig::ReadAircraftTxt() || !modConfig::ReadAirportsTxt()) return "<nothing read>";
             if (!modConfig::SavePlanFiles()) return "<nothing written>";
             return w.files.Read("FlightPlans_B.txt") + w.files.Read("Aircraft_B.txt") +
                    w.files.Read("Airports_B.txt");
         },
         false},
        {"ProfileFile",
         [](World& w) -> std::string {
             const fs::path file = w.WithMark("Jet/aircraft.cfg", "[fltsim.0]\ntitle=Sample Jet\n");
             IniFile ini;
             if (!ini.Load(file) || !ini.Set("fltsim.0", "atc_airline", "ExAir") || !ini.Save(file))
                 return "<nothing written>";
             return w.files.Read("Jet/aircraft.cfg");
         },
         true},
        {"ProfileValue",
         [](World& w) -> std::string {
             const fs::path file = w.WithMark("Jet/aircraft.cfg", "[fltsim.0]\ntitle=Sample Jet\n");
             if (!WriteProfileValue(file, "fltsim.0", "atc_airline", "ExAir")) return "<nothing written>";
             return w.files.Read("Jet/aircraft.cfg");
         },
         true},
        {"KLOD_AC",
         [](World& w) -> std::string {
             w.ConfigWithMark("KLOD_AC.CFG", "[Micro Prop,120,30,120,20,500,1800,HARD,8,RAMP,20]\nC172\n");
             if (!modConfig::LoadAircraftClassCfg() || !modConfig::SaveAircraftClassCfg()) return "<nothing written>";
             return w.program.Read("KLOD_AC.CFG");
         },
         true},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ScriptedUserInterface ui;
        const std::string written = c.readAndWrite(world);
        EXPECT_FALSE(written.starts_with("<nothing")) << written;
        // One mark at the start where the file had one; none anywhere else.
        EXPECT_EQ(written.starts_with(kBom), c.keepsMark) << written;
        EXPECT_EQ(written.find(kBom, c.keepsMark ? kBom.size() : 0), std::string::npos) << written;
    }
}

// Files joined end to end ("copy /b A+B") leave a mark at the start of the
// line where each began. Such a mark is no part of that line either, in every
// reader of the plan set and in the project merge: the entry's id is read
// without it, a comment line stays a comment line, and the set saves and
// reads back as the same plan (a mark written at the start of the saved file
// would otherwise be dropped by the next read, changing that entry's id).
TEST_F(EveryWriter, AMarkWhereJoinedFilesBeganIsNoPartOfItsLine) {
    const std::string flight2 = "N2,50%,24Hr,IFR,08:00:00,09:00:00,200,F,11,EDDM,10:00:00,11:00:00,200,F,12,EDDF";
    struct Case {
        const char* name;
        std::string flights, aircraft, airports;
        const char* ids;     // of the flights, the aircraft and the airports, as read
        bool secondComment;  // the second file starts with a comment line
    };
    // The second file of each pair starts with a comment line, or with its first entry.
    const Case cases[] = {
        {"joined after a complete file",
         kBom + "AC#8," + flight2 + "\n" + kBom + "; second file\n" + "AC#9," + flight2 + "\n",
         kBom + "AC#8,300,Sample Jet\n" + kBom + "; second file\nAC#9,300,Other Jet\n",
         kBom + "EDDF,N50*01.9999',E8*32.6000',364\n" + kBom + "; second file\nEDDM,N48*21.2000',E11*47.1000',1487\n",
         "AC#8 AC#9 AC#8 AC#9 EDDF EDDM ", true},
        {"the first entry after a line that is none",
         "x\n" + kBom + "AC#9," + flight2 + "\n" + kBom + "AC#8," + flight2 + "\n",
         "x\n" + kBom + "AC#9,300,Other Jet\n" + kBom + "AC#8,300,Sample Jet\n",
         "x\n" + kBom + "EDDM,N48*21.2000',E11*47.1000',1487\n" + kBom + "EDDF,N50*01.9999',E8*32.6000',364\n",
         "AC#9 AC#8 AC#9 AC#8 EDDM EDDF ", false},
    };
    const auto ids = [] {
        std::string text;
        for (const tFlight& f : gFlights) text += f.AircraftId.str() + " ";
        for (const tPlanAircraft& a : gPlanAircraft) text += a.AircraftId + " ";
        for (const tPlanAirport& a : gPlanAirports) text += a.Icao + " ";
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        ScriptedUserInterface ui;
        gPlanPath = w.files.Write("FlightPlans_B.txt", Crlf(c.flights));
        gPlanSuffix = "_B";
        w.files.Write("Aircraft_B.txt", Crlf(c.aircraft));
        w.files.Write("Airports_B.txt", Crlf(c.airports));
        const auto readSet = [] {
            return modConfig::ReadFlightPlansTxt() && modConfig::ReadAircraftTxt() && modConfig::ReadAirportsTxt();
        };
        ASSERT_TRUE(readSet());
        const std::string first = ids();
        EXPECT_EQ(first.find(kBom), std::string::npos) << first;
        EXPECT_EQ(first, c.ids);
        ASSERT_TRUE(modConfig::SavePlanFiles());
        const std::string saved =
            w.files.Read("FlightPlans_B.txt") + w.files.Read("Aircraft_B.txt") + w.files.Read("Airports_B.txt");
        EXPECT_EQ(saved.find(kBom), std::string::npos) << saved;
        if (c.secondComment) {
            EXPECT_NE(w.files.Read("FlightPlans_B.txt").find("; second file\r\nAC#9,"), std::string::npos);
            EXPECT_NE(w.files.Read("Aircraft_B.txt").find("; second file\r\nAC#9,"), std::string::npos);
            EXPECT_NE(w.files.Read("Airports_B.txt").find("; second file\r\nEDDM,"), std::string::npos);
        }
        // Read again: the same plan, and the same files when saved again.
        ResetPlanSet();
        gPlanPath = w.files.Path() / "FlightPlans_B.txt";
        gPlanSuffix = "_B";
        ASSERT_TRUE(readSet());
        EXPECT_EQ(ids(), first);
        ASSERT_TRUE(modConfig::SavePlanFiles());
        EXPECT_EQ(w.files.Read("FlightPlans_B.txt") + w.files.Read("Aircraft_B.txt") + w.files.Read("Airports_B.txt"),
                  saved);

        // The project merge takes the joined files the same way: the flights
        // of the second file keep their aircraft.
        std::filesystem::create_directories(w.files.Path() / "Out");
        const fs::path plans = w.files.Write("In/FlightPlans_A.txt", Crlf(c.flights));
        const fs::path aircraft = w.files.Write("In/Aircraft_A.txt", Crlf(c.aircraft));
        const auto merged = modProject::MergeEntries({{TextFromPath(plans), TextFromPath(aircraft), "", 0}},
                                                     w.files.Path() / "Out", "_M");
        ASSERT_EQ(merged.Result, modProject::MergeResult::Status::Ok) << merged.Error;
        const std::string mergedText = w.files.Read("Out/FlightPlans_M.txt") + w.files.Read("Out/Aircraft_M.txt");
        EXPECT_EQ(mergedText.find(kBom), std::string::npos) << mergedText;
        EXPECT_NE(w.files.Read("Out/Aircraft_M.txt").find("AC#9,300,Other Jet"), std::string::npos);
        EXPECT_NE(w.files.Read("Out/FlightPlans_M.txt").find("AC#9,N2,"), std::string::npos);
    }
}

// The plan set as read, entry by entry with its comment lines, for comparing
// one read with the next.
std::vector<std::string> PlanSetAsRead() {
    std::vector<std::string> rows;
    rows.push_back("flights head: " + gFlightPlansComments.Head);
    for (const tFlight& f : gFlights) {
        const std::string* above = gFlightPlansComments.Above(f);
        rows.push_back(modConfig::FlightLine(f) + " | above: " + (above ? *above : std::string()));
    }
    rows.push_back("flights tail: " + gFlightPlansComments.Tail);
    rows.push_back("aircraft head: " + gPlanAircraftComments.Head);
    for (const tPlanAircraft& a : gPlanAircraft)
        rows.push_back(a.AircraftId + "|" + a.CruiseSpeed + "|" + a.Title + " | above: " + a.Comments);
    rows.push_back("aircraft tail: " + gPlanAircraftComments.Tail);
    rows.push_back("airports head: " + gPlanAirportsComments.Head);
    for (const tPlanAirport& a : gPlanAirports)
        rows.push_back(a.Icao + "|" + a.Latitude + "|" + a.Longitude + "|" + a.Altitude + " | above: " + a.Comments);
    rows.push_back("airports tail: " + gPlanAirportsComments.Tail);
    return rows;
}

// The ids of the set as read: flights, aircraft, airports.
std::string PlanSetIds() {
    std::string text;
    for (const tFlight& f : gFlights) text += f.AircraftId.str() + " ";
    for (const tPlanAircraft& a : gPlanAircraft) text += a.AircraftId + " ";
    for (const tPlanAirport& a : gPlanAirports) text += a.Icao + " ";
    return text;
}

bool ReadPlanSet() {
    return modConfig::ReadAirportsTxt() && modConfig::ReadAircraftTxt() && modConfig::ReadFlightPlansTxt();
}

// Joined files leave their marks in every form: several in a row (files that
// held nothing but their mark joined in between), after the blanks of a last
// line left without a line end, before blanks, and after the last line end
// (such a file joined last). Every run of them at the start of a line is no
// part of it, in each of the three plan files and in the project merge, and
// marks with nothing after them are no line. Each file holds an entry, a comment
// line and an entry, the run before the comment line and before the second
// entry, or after the last line end: read, saved and read again, each gives
// the same entries and lines, and the saved files are the text without the marks.
TEST_F(EveryWriter, EveryRunOfMarksAtALineStartIsNoPartOfTheLineInEveryReader) {
    struct Run {
        const char* name;
        std::string before;  // before the comment line and the second entry
        std::string kept;    // what the save keeps of `before`: the blanks after its last mark
        std::string after;   // after the last line end
        std::string tail;    // what the save keeps of `after`
    };
    const Run runs[] = {
        {"one mark", kBom, "", "", ""},
        {"two marks", kBom + kBom, "", "", ""},
        {"three marks", kBom + kBom + kBom, "", "", ""},
        {"blanks then a mark", "  " + kBom, "", "", ""},
        {"blanks and marks in turn", " " + kBom + "\t" + kBom, "", "", ""},
        {"a mark then blanks", kBom + "  ", "  ", "", ""},
        // The line end after it is the file's: a blank line, as it stood.
        {"a mark alone on the last line", "", "", kBom + "\r\n", "\r\n"},
        {"a mark after the last line end", "", "", kBom, ""},
        {"two marks after the last line end", "", "", kBom + kBom, ""},
        {"blanks and a mark after the last line end", "", "", " " + kBom, ""},
    };
    const std::string legs = ",N2,50%,24Hr,IFR,08:00:00,09:00:00,200,F,11,EDDM,10:00:00,11:00:00,200,F,12,EDDF";
    const auto flight = [&](const std::string& id) { return id + legs; };
    const std::string sampleJet = "AC#8,300,\"Sample Jet\"", otherJet = "AC#9,300,\"Other Jet\"";
    const std::string eddf = "EDDF,N50*01.9999',E8*32.6000',364", eddm = "EDDM,N48*21.2000',E11*47.1000',1487";
    // A file of two entries with the run in its places, and the file the save writes of it.
    const auto joined = [](const Run& r, const std::string& first, const std::string& second) {
        return first + "\r\n" + r.before + "; joined\r\n" + r.before + second + "\r\n" + r.after;
    };
    const auto saved = [](const Run& r, const std::string& first, const std::string& second) {
        return first + "\r\n" + r.kept + "; joined\r\n" + second + "\r\n" + r.tail;
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        World w;
        ScriptedUserInterface ui;
        // The plan set's own readers and its save.
        {
            SCOPED_TRACE("plan set");
            gPlanPath = w.files.Write("FlightPlans_B.txt", joined(r, flight("AC#8"), flight("AC#9")));
            gPlanSuffix = "_B";
            w.files.Write("Aircraft_B.txt", joined(r, sampleJet, otherJet));
            w.files.Write("Airports_B.txt", joined(r, eddf, eddm));
            ASSERT_TRUE(ReadPlanSet());
            EXPECT_EQ(PlanSetIds(), "AC#8 AC#9 AC#8 AC#9 EDDF EDDM ");
            const std::vector<std::string> first = PlanSetAsRead();
            ASSERT_TRUE(modConfig::SavePlanFiles());
            EXPECT_EQ(w.files.Read("FlightPlans_B.txt"), saved(r, flight("AC#8"), flight("AC#9")));
            EXPECT_EQ(w.files.Read("Aircraft_B.txt"), saved(r, sampleJet, otherJet));
            EXPECT_EQ(w.files.Read("Airports_B.txt"), saved(r, eddf, eddm));
            ResetPlanSet();
            gPlanPath = w.files.Path() / "FlightPlans_B.txt";
            gPlanSuffix = "_B";
            ASSERT_TRUE(ReadPlanSet());
            EXPECT_EQ(PlanSetAsRead(), first);
        }
        // The project merge: the second entry's aircraft AC#9 is another title
        // than the first entry's, so its aircraft line and its flights take a
        // new id, found behind the run as the readers find it.
        {
            SCOPED_TRACE("project merge");
            const fs::path plans1 = w.files.Write("In/FlightPlans_1.txt", flight("AC#9") + "\r\n");
            const fs::path aircraft1 = w.files.Write("In/Aircraft_1.txt", "AC#9,300,\"First Jet\"\r\n");
            const fs::path plans2 = w.files.Write("In/FlightPlans_2.txt", joined(r, flight("AC#8"), flight("AC#9")));
            const fs::path aircraft2 = w.files.Write("In/Aircraft_2.txt", joined(r, sampleJet, otherJet));
            std::filesystem::create_directories(w.files.Path() / "Out");
            const auto merged = modProject::MergeEntries(
                {{TextFromPath(plans1), TextFromPath(aircraft1), "", 0}, {TextFromPath(plans2), TextFromPath(aircraft2), "", 0}},
                w.files.Path() / "Out", "_M");
            ASSERT_EQ(merged.Result, modProject::MergeResult::Status::Ok) << merged.Error;
            // Blanks after the last mark stay where the merge copies a line as it stands.
            EXPECT_EQ(w.files.Read("Out/FlightPlans_M.txt"),
                      flight("AC#9") + "\r\n" + saved(r, flight("AC#8"), r.kept + flight("AC#10")));
            EXPECT_EQ(w.files.Read("Out/Aircraft_M.txt"),
                      "AC#9,300,\"First Jet\"\r\n" + saved(r, sampleJet, r.kept + "AC#10,300,\"Other Jet\""));
            // Read as a plan set, the merged flights fly the merged aircraft.
            ResetPlanSet();
            gPlanPath = w.files.Path() / "Out" / "FlightPlans_M.txt";
            gPlanSuffix = "_M";
            w.files.Write("Out/Airports_M.txt", eddf + "\r\n" + eddm + "\r\n");
            ASSERT_TRUE(ReadPlanSet());
            EXPECT_EQ(PlanSetIds(), "AC#9 AC#8 AC#10 AC#9 AC#8 AC#10 EDDF EDDM ");
        }
    }
}

// The marks a line starts with, as every plan file reader leaves them out.
TEST(ByteOrderMark, ALineStartsAfterTheLastMarkOfTheBlanksAndMarksItStartsWith) {
    struct Case {
        std::string line, rest;
        bool marksAlone;
    };
    const Case cases[] = {
        {"AC#8", "AC#8", false},
        {"  AC#8", "  AC#8", false},
        {kBom + "AC#8", "AC#8", false},
        {kBom + kBom + kBom + "AC#8", "AC#8", false},
        {" \t" + kBom + "AC#8", "AC#8", false},
        {kBom + " " + kBom + "\tAC#8", "\tAC#8", false},
        {"AC#8" + kBom, "AC#8" + kBom, false},
        {"\xEF\xBB" "AC#8", "\xEF\xBB" "AC#8", false},
        {kBom + "\xEF\xBB", "\xEF\xBB", false},
        {"", "", false},
        {"  ", "  ", false},
        {kBom, "", true},
        {"  " + kBom + kBom, "", true},
        {kBom + " ", " ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SkipLineStartMarks(c.line), c.rest);
        EXPECT_EQ(IsMarksAlone(c.line), c.marksAlone);
    }
}

// A file without a mark gets none, and a file the program makes new gets none.
TEST(ByteOrderMark, ATextSaveAddsNoMarkOfItsOwn) {
    TempFolder tmp;
    const fs::path plain = tmp.Write("plain.cfg", "[a]\r\nk=1\r\n");
    ASSERT_TRUE(WriteProfileValue(plain, "a", "k", "2"));
    EXPECT_EQ(tmp.Read("plain.cfg"), "[a]\r\nk=2\r\n");
    ASSERT_TRUE(WriteProfileValue(tmp / "new.cfg", "a", "k", "1"));
    EXPECT_EQ(tmp.Read("new.cfg"), "[a]\r\nk=1\r\n");
    ASSERT_TRUE(WriteTextFileAtomic(tmp / "new.txt", "text"));
    EXPECT_EQ(tmp.Read("new.txt"), "text");
}

TEST(ByteOrderMark, OnlyALeadingMarkIsSkipped) {
    EXPECT_EQ(SkipByteOrderMark(kBom + "AC#8"), "AC#8");
    EXPECT_EQ(SkipByteOrderMark("AC#8"), "AC#8");
    EXPECT_EQ(SkipByteOrderMark("A" + kBom), "A" + kBom);
    EXPECT_EQ(SkipByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
