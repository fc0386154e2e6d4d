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
