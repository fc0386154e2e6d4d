/*
 * Checks the aircraft scan in modFlightSim. DetectFSAircraft takes the install path for the
 * current gFSVersion and walks its Aircraft folders in caseless order. ReadAircraftCfg adds one
 * tFSAircraft to gFSAircraft per titled fltsim section, and CheckFSAircraftFiles then writes each
 * ErrorText and gFSAircraftProblems. Values are cut at a ';' comment unless quoted, CfgValueText
 * and CfgValueOf convert between a value and the text after '=', and GetAircraftClass matches
 * model or type text against gClassTable ids, with gClassDefaults as fallback. The
 * InstalledAircraft fixture saves and restores the class globals and version and routes settings
 * to a memory store.
 */
#include "core/simulator/FSAircraft.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

#include "AircraftFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/simulator/PlanOpen.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;
using namespace AircraftFixtures;

namespace {

// Given flight levels, ranges and cruise speed, plus fixed runway, parking and IFR values that the
// lookup tests expect back unchanged: 1500, "HARD", 18, "GATE_MEDIUM|RAMP_GA" and 90.
tClassEntry Entry(const std::string& id, int32_t minFL, int32_t maxFL, int32_t minRange, int32_t maxRange,
                  int32_t cruise = 300) {
    tClassEntry e;
    e.Id = id;
    e.MinFlightLevel = minFL;
    e.MaxFlightLevel = maxFL;
    e.MinRange = minRange;
    e.MaxRange = maxRange;
    e.CruiseSpeed = cruise;
    e.RunwayLength = 1500;
    e.RunwayTypes = "HARD";
    e.MinParkingRadius = 18;
    e.ParkingTypes = "GATE_MEDIUM|RAMP_GA";
    e.IfrPercent = 90;
    return e;
}

// Every number is -1; such an entry in class 4 takes its class defaults in the class-values test,
// while in class 1 it gives -1 limits.
tClassEntry IdOnly(const std::string& id) {
    tClassEntry e;
    e.Id = id;
    e.MaxRange = e.MinRange = e.MaxFlightLevel = e.MinFlightLevel = e.CruiseSpeed = -1;
    e.RunwayLength = e.MinParkingRadius = e.IfrPercent = -1;
    return e;
}

// Keeps the globals a scan reads and writes, and points the simulator at a folder.
class InstalledAircraft : public ::testing::Test {
protected:
    // Saves the globals before replacing them so TearDown can restore them; each test starts with
    // an empty class table, built-in defaults and version 2, the version whose key PointAt writes.
    void SetUp() override {
        savedTable_ = gClassTable;
        savedDefaults_ = gClassDefaults;
        savedVersion_ = gFSVersion;
        gClassTable = tClassTable{};
        gClassDefaults = modConfig::BuiltInClassDefaults();
        SetSettingsStore(&store_);
        gFSVersion = 2;
    }
    // Detaches the memory store before the fixture destroys it, restores the saved globals and
    // empties the scan results and problem flag.
    void TearDown() override {
        SetSettingsStore(nullptr);
        gClassTable = savedTable_;
        gClassDefaults = savedDefaults_;
        gFSVersion = savedVersion_;
        gFSAircraft.clear();
        gFSAircraftProblems = false;
    }
    // Writes the path under the key of the current gFSVersion, so set the version before calling.
    void PointAt(const fs::path& install) { PointSimulatorAt(store_, gFSVersion, install.string()); }
    // Scans one aircraft folder holding the given aircraft.cfg text.
    std::vector<tFSAircraft> ScanCfg(const std::string& cfg, bool full = false) {
        WriteFile(dir_ / "Jet" / "aircraft.cfg", cfg);
        // The same file is overwritten and the table cleared on each call, so the records returned
        // come from this text alone.
        gFSAircraft.clear();
        modFlightSim::ReadAircraftCfg(dir_ / "Jet", full);
        return gFSAircraft;
    }

    MemorySettingsStore store_;
    TempFolder dir_;
    tClassTable savedTable_;
    tClassDefaultsSet savedDefaults_;
    int32_t savedVersion_ = 1;
};

// Each version reads its own key, with leading and trailing spaces and tabs trimmed; a store
// without the key gives an empty path.
TEST_F(InstalledAircraft, InstallPathComesFromTheKeyOfTheCurrentModeTrimmed) {
    PointSimulatorAt(store_, 1, "  /sims/FS2002  ");
    PointSimulatorAt(store_, 2, "\t/sims/FS2004 ");
    gFSVersion = 1;
    EXPECT_EQ(modFlightSim::GetFSPath(), "/sims/FS2002");
    gFSVersion = 2;
    EXPECT_EQ(modFlightSim::GetFSPath(), "/sims/FS2004");
    MemorySettingsStore empty;
    SetSettingsStore(&empty);
    EXPECT_EQ(modFlightSim::GetFSPath(), "");
}

TEST_F(InstalledAircraft, EmptyInstallPathMeansNoAircraftNotAScanOfTheCurrentFolder) {
    // Sets up Aircraft/Jet in the working folder, so a scan that fell back to the current folder
    // would find "Here".
    WriteFile(dir_ / "Aircraft" / "Jet" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Here\r\n");
    const fs::path before = fs::current_path();
    fs::current_path(dir_.Path());
    // Stale records and a set problem flag must both be cleared by the scan of an empty or blank
    // path.
    gFSAircraft.resize(3);
    gFSAircraftProblems = true;
    for (const char* value : {"", "   "}) {
        PointSimulatorAt(store_, gFSVersion, value);
        modFlightSim::DetectFSAircraft(false);
        EXPECT_TRUE(gFSAircraft.empty()) << "'" << value << "'";
        EXPECT_FALSE(gFSAircraftProblems);
    }
    // Restores the working folder before the next scan, so the temporary folder is not left as the
    // process's current folder.
    fs::current_path(before);
    // The same folder named as the install path is scanned.
    PointAt(dir_.Path());
    modFlightSim::DetectFSAircraft(false);
    ASSERT_EQ(gFSAircraft.size(), 1u);
    EXPECT_EQ(gFSAircraft[0].Title, "Here");
}

// An install with no Aircraft folder below it clears the two stale records instead of keeping
// them.
TEST_F(InstalledAircraft, MissingAircraftFolderGivesAnEmptyTable) {
    PointAt(dir_ / "nowhere");
    gFSAircraft.resize(2);
    modFlightSim::DetectFSAircraft(true);
    EXPECT_TRUE(gFSAircraft.empty());
}

TEST_F(InstalledAircraft, EveryFltsimSectionWithATitleIsOneRecordInFileOrder) {
    const auto records = ScanCfg(
        "[fltsim.0]\r\ntitle=A\r\n[General]\r\natc_type=X\r\n[FLTSIM.1]\r\ntitle=B\r\n[FLTSIM.2]\r\nsim=x\r\n"
        "[FltSim.7]\r\ntitle=C\r\n[FLTSIM.3]\r\ntitle=\r\n[FLTSIMX]\r\ntitle=D\r\n[XFLTSIM.4]\r\ntitle=E\r\n"
        "[fltsi]\r\ntitle=F\r\n[FLTSIM.8]\r\ntitle= ; only comment\r\n[fltsim.0]\r\ntitle=duplicate\r\n");
    std::vector<std::string> got;
    for (const auto& r : records) got.push_back(r.Section + "=" + r.Title);
    EXPECT_EQ(got, (std::vector<std::string>{"fltsim.0=A", "FLTSIM.1=B", "FltSim.7=C", "FLTSIMX=D"}));
    for (const auto& r : records) EXPECT_EQ(r.CfgPath, dir_ / "Jet" / "aircraft.cfg");
}

TEST_F(InstalledAircraft, MissingOrEmptyAircraftCfgYieldsNothing) {
    // An empty file, or keys before any section header, give no record.
    EXPECT_TRUE(ScanCfg("").empty());
    EXPECT_TRUE(ScanCfg("title=no section\r\n").empty());
    gFSAircraft.clear();
    // A folder without aircraft.cfg, and a plain file passed as the folder, add nothing.
    modFlightSim::ReadAircraftCfg(dir_ / "Nothing", true);
    WriteFile(dir_ / "AFile", "x");
    modFlightSim::ReadAircraftCfg(dir_ / "AFile", true);
    EXPECT_TRUE(gFSAircraft.empty());
}

// One line placed in a fltsim.0 section and the title expected from it; an empty title means the
// section yields no record.
struct CutCase {
    const char* line;
    const char* title;
};

class ValueCutting : public InstalledAircraft, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ValueCutting, ValuesAreCutAtTheFirstSemicolonAndStripped) {
    const auto records = ScanCfg(std::string("[fltsim.0]\r\n") + GetParam().line + "\r\n");
    // An empty expected title means the value reads as empty, which drops the whole section.
    if (std::string(GetParam().title).empty()) {
        EXPECT_TRUE(records.empty()) << GetParam().line;
        return;
    }
    ASSERT_EQ(records.size(), 1u) << GetParam().line;
    EXPECT_EQ(records[0].Title, GetParam().title) << GetParam().line;
}

// Key names ignore case and the blanks around '='; a tab before ';' is stripped like a space.
INSTANTIATE_TEST_SUITE_P(Cases, ValueCutting,
                         ::testing::Values(CutCase{"title=Sample Jet 200 ; comment", "Sample Jet 200"},
                                           CutCase{"title=  Padded  ", "Padded"},
                                           CutCase{"title=\"Quoted Jet\" ; c", "Quoted Jet"},
                                           CutCase{"title=\"Quoted Jet\"", "Quoted Jet"},
                                           CutCase{"title=A;B;C", "A"}, CutCase{"title=;all comment", ""},
                                           CutCase{"TITLE = Upper Key", "Upper Key"},
                                           CutCase{"title=Tab\t;x", "Tab"}));

// Values as the profile functions return them: one pair of matching quotes
// around the whole value goes before the comment cut; a quoted title then
// matches the plan aircraft of the same title.
TEST_F(InstalledAircraft, EnclosingQuotesAreDroppedAsTheProfileFunctionsDo) {
    struct QuoteCase {
        const char* value;
        const char* title;
    };
    const QuoteCase cases[] = {
        {"\"Quoted Jet\"", "Quoted Jet"},
        {"'Quoted Jet'", "Quoted Jet"},
        {"  \"Quoted Jet\"  ", "Quoted Jet"},
        {"\"Quoted Jet ; inside\"", "Quoted Jet ; inside"},  // between quotes a ";" is text
        {"'Quoted; Jet'", "Quoted; Jet"},
        {"\"Quoted \"Jet\" ; x\"", "Quoted \"Jet\""},       // quotes inside: unquoted, then cut
        {"\"Quoted Jet\" ; c", "Quoted Jet"},               // a comment after the closing quote
        {"\"Quoted Jet'", "\"Quoted Jet'"},                 // quotes that do not match
        {"\"\"Quoted Jet\"\"", "\"Quoted Jet\""},           // one pair only
        {"\"", "\""},                                      // a lone quote
        {"Quoted \"Jet\"", "Quoted \"Jet\""},               // not enclosing
    };
    // With one plan aircraft titled "Quoted Jet", FirstMissingAircraft must give -1 when the
    // scanned title equals it and 0, the plan aircraft's position, otherwise.
    gPlanAircraft = {tPlanAircraft{"AC#1", "Quoted Jet", "450", 0}};
    for (const QuoteCase& c : cases) {
        // ui_manufacturer, ui_type and atc_model carry double or single quotes, which must come
        // off whatever form the title takes.
        const auto records = ScanCfg(std::string("[General]\r\natc_model=\"B738\"\r\n[fltsim.0]\r\ntitle=") + c.value +
                                     "\r\nui_manufacturer=\"Boeing\"\r\nui_type='737-800'\r\n");
        ASSERT_EQ(records.size(), 1u) << c.value;
        EXPECT_EQ(records[0].Title, c.title) << c.value;
        EXPECT_EQ(records[0].UiManufacturer, "Boeing");
        EXPECT_EQ(records[0].UiType, "737-800");
        EXPECT_EQ(records[0].AtcModel, "B738");
        EXPECT_EQ(modPlanOpen::FirstMissingAircraft(), std::string(c.title) == "Quoted Jet" ? -1 : 0) << c.value;
    }
    // The fixture does not restore gPlanAircraft, so it is cleared here.
    gPlanAircraft.clear();
}

// The model and the model file are names: taken without the comment cut, but
// a quoted name is the text between its quotes, also with a comment after them.
TEST_F(InstalledAircraft, QuotedModelNamesItsModelFolder) {
    struct Case {
        const char* model;   // in aircraft.cfg
        const char* normal;  // in model.cfg
        bool found;
    };
    // The model value picks folder "model.<name>", and the normal value in that folder's model.cfg
    // picks the .mdl file; quotes come off both, and a comment after the closing quote is ignored.
    // For the plain value the record's Model still reads "heavy", yet the folder is looked up with
    // the raw text, so Radius stays -1 and ModelPath stays empty.
    const Case cases[] = {
        {"\"heavy\"", "\"heavy\"", true},
        {"\"heavy\" ; the heavy one", "\"heavy\" ; main", true},
        {"'heavy';x", "'heavy'\t; main", true},
        {"heavy ; c", "heavy", false},  // a plain name is not cut: no folder "model.heavy ; c"
    };
    // One folder model.heavy holding heavy.mdl, whose radius reads as 27; each case rewrites only
    // the model.cfg.
    WriteModel(dir_ / "Jet", "model.heavy", "heavy", RiffModel(27));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        WriteFile(dir_ / "Jet" / "model.heavy" / "model.cfg", std::string("[models]\r\nnormal=") + c.normal + "\r\n");
        const auto records = ScanCfg(std::string("[fltsim.0]\r\ntitle=A\r\nmodel=") + c.model + "\r\n", true);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Radius, c.found ? 27 : -1);
        EXPECT_EQ(records[0].ModelPath.filename(), c.found ? "heavy.mdl" : "");
        EXPECT_EQ(records[0].Model, "heavy");
    }
}

// aircraft.cfg and model.cfg hold their file names in Windows-1252; the folders
// and files they name are spelled as the file system spells names (UTF-8 here).
// Every name is found: texture folder, model folder, model file, .air file.
TEST_F(InstalledAircraft, NamesHeldInWindows1252FindTheFoldersAndFilesTheyName) {
    struct Case {
        const char* name;
        std::string held;           // as aircraft.cfg and model.cfg hold it
        std::u8string onDisk;       // as the file system spells it
    };
    const Case cases[] = {
        {"ascii", "Blue", u8"Blue"},
        {"acute accent", "Aerom\xE9xico", u8"Aeroméxico"},
        {"umlaut", "Z\xFCrich", u8"Zürich"},
    };
    // Each case creates a texture folder, a model folder with model.cfg and .mdl, and an .air
    // file, all spelled in UTF-8, while the cfg texts hold the Windows-1252 bytes; a full read
    // followed by the file check must find every one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        // Forms a path from a prefix, the on-disk name and a suffix, as "model." and "Blue" give
        // "model.Blue".
        const auto named = [&c](const char* prefix, const char* suffix) {
            fs::path p(prefix);
            p += fs::path(c.onDisk);
            p += suffix;
            return p;
        };
        fs::create_directories(folder / named("texture.", ""));
        const fs::path modelFolder = folder / named("model.", "");
        WriteFile(modelFolder / "model.cfg", "[models]\r\nnormal=" + c.held + "\r\n");
        WriteFile(modelFolder / named("", ".mdl"), RiffModel(31));
        WriteFile(folder / named("", ".air"), AirFile({TypeRecord(1)}));
        WriteFile(folder / "aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=" + c.held + "\r\nmodel=" + c.held +
                                               "\r\nsim=" + c.held + "\r\n");
        gFSAircraft.clear();
        modFlightSim::ReadAircraftCfg(folder, true);
        // ErrorText comes from the file check, so it must run after the read.
        modFlightSim::CheckFSAircraftFiles();
        ASSERT_EQ(gFSAircraft.size(), 1u);
        const tFSAircraft& r = gFSAircraft[0];
        // Texture keeps the bytes as the cfg holds them; only the lookups on disk convert the
        // name.
        EXPECT_EQ(r.Texture, c.held);
        EXPECT_EQ(r.ErrorText, "");
        EXPECT_EQ(r.Radius, 31);
        EXPECT_EQ(r.ModelPath, modelFolder / named("", ".mdl"));
        EXPECT_EQ(r.AirType, 1);
        EXPECT_EQ(r.AirPath, folder / named("", ".air"));
    }
}

struct SpeedCase {
    const char* value;
    int32_t speed;
};

class CruiseSpeeds : public InstalledAircraft, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CruiseSpeeds, CruiseSpeedIsTheWholeNumberBeforeTheFirstDot) {
    const auto records =
        ScanCfg(std::string("[fltsim.0]\r\ntitle=A\r\n[Reference Speeds]\r\ncruise_speed=") + GetParam().value + "\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].CfgCruiseSpeed, GetParam().speed) << GetParam().value;
    // No class matched: the record's cruise speed is the file's.
    EXPECT_EQ(records[0].CruiseSpeed, GetParam().speed) << GetParam().value;
}

// Only the digits before the first dot count, so "1.2.3" gives 1 and ".5" gives 0. Words, empty
// text and a number too large for 32 bits give 0, a minus sign is kept, and quotes and comments
// come off first.
INSTANTIATE_TEST_SUITE_P(Cases, CruiseSpeeds,
                         ::testing::Values(SpeedCase{"452.5 ;kts", 452}, SpeedCase{"452", 452},
                                           SpeedCase{" 310 ; knots", 310}, SpeedCase{"fast", 0},
                                           SpeedCase{"", 0}, SpeedCase{".5", 0}, SpeedCase{"1.2.3", 1},
                                           SpeedCase{"99999999999", 0}, SpeedCase{"-20", -20},
                                           SpeedCase{"\"452.5\" ; kts", 452}, SpeedCase{"'310';knots", 310},
                                           SpeedCase{"\"452.5\"", 452}));

// The first atc_model met, in fltsim.0, stays for every later variation, even one that sets its
// own. atc_type keeps the General value, and performance is cut at its comment. B737 is found
// inside "B737-800", so all three records land in LargeJet.
TEST_F(InstalledAircraft, AtcModelOfAVariationStaysInForceForTheLaterOnes) {
    gClassTable.List(AircraftClass::LargeJet).push_back(Entry("B737", 250, 410, 100, 2500, 450));
    const auto records = ScanCfg(
        "[General]\r\natc_type=BOEING\r\nperformance=Fast ; really\r\n"
        "[fltsim.0]\r\ntitle=A\r\natc_model=B737-800\r\n[fltsim.1]\r\ntitle=B\r\natc_model=A320\r\n"
        "[fltsim.2]\r\ntitle=C\r\natc_type=AIRBUS\r\n");
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        EXPECT_EQ(r.AtcModel, "B737-800") << r.Title;
        EXPECT_EQ(r.AtcType, "BOEING") << r.Title;
        EXPECT_EQ(r.ClassIndex, AircraftClass::LargeJet) << r.Title;
        EXPECT_EQ(r.ClassEntryId, "B737") << r.Title;
        EXPECT_EQ(r.Performance, "Fast") << r.Title;
    }
}

TEST_F(InstalledAircraft, ClassLookupUsesTheTypeWhenNoModelIsKnownAndRetriesPerVariation) {
    gClassTable.List(AircraftClass::MidProp).push_back(Entry("DASH", 50, 200, 50, 900));
    gClassTable.List(AircraftClass::SmallJet).push_back(Entry("CRJ", 100, 370, 100, 1500));
    // With no model anywhere, the atc_type text is matched, and "Dash" finds DASH with case
    // ignored.
    auto records = ScanCfg("[General]\r\natc_type=Dash\r\n[fltsim.0]\r\ntitle=A\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ClassIndex, AircraftClass::MidProp);
    // Nothing matched at file level: the first variation's model is looked up.
    records = ScanCfg("[General]\r\natc_type=Unknown\r\n[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\natc_model=crj-700\r\n");
    ASSERT_EQ(records.size(), 2u);
    // The first variation has no model, and the file-level type matched nothing, so it gets class
    // 0 and an empty id; the lookup is retried with the second variation's model, where "crj-700"
    // finds CRJ.
    EXPECT_EQ(records[0].ClassIndex, 0);
    EXPECT_EQ(records[0].ClassEntryId, "");
    EXPECT_EQ(records[1].ClassIndex, AircraftClass::SmallJet);
    EXPECT_EQ(records[1].ClassEntryId, "CRJ");
}

struct LookupCase {
    const char* text;
    int32_t classNumber;
    const char* entryId;
};

class ClassLookupOrder : public InstalledAircraft, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Entries are placed so each case shows one rule: class 1 holds id-only entries, class 3 holds
    // an empty id that must match nothing, and LargeJet lists B737 before the shorter B73.
    void SetUp() override {
        InstalledAircraft::SetUp();
        gClassTable.List(AircraftClass::NotUsed).push_back(IdOnly("B7"));
        gClassTable.List(AircraftClass::NotUsed).push_back(IdOnly("GLIDER"));
        gClassTable.List(AircraftClass::MidProp).push_back(Entry("XJ7", 10, 150, 0, 900));
        gClassTable.List(AircraftClass::MidProp).push_back(Entry("", 1, 1, 1, 1));
        gClassTable.List(AircraftClass::SmallJet).push_back(Entry("200", 100, 370, 100, 2100));
        gClassTable.List(AircraftClass::LargeJet).push_back(Entry("B737", 250, 410, 100, 3000));
        gClassTable.List(AircraftClass::LargeJet).push_back(Entry("B73", 1, 2, 3, 4));
        gClassTable.List(AircraftClass::HugeJet).push_back(Entry("B747", 300, 430, 2000, 7000));
    }
};

TEST_P(ClassLookupOrder, FirstEntryFoundInsideTheTextWinsClassesTwoToEightBeforeOne) {
    // The reference parameters start with marker values, so a miss can be seen to set every number
    // to -1 and both type strings to empty, while entryId keeps "kept".
    int32_t minFL = 0, maxFL = 0, minRange = 0, maxRange = 0, cruise = 0, runway = 0, radius = 0, ifr = 0;
    std::string runwayTypes = "old", parkingTypes = "old", entryId = "kept";
    const int32_t got = modFlightSim::GetAircraftClass(GetParam().text, minFL, maxFL, minRange, maxRange, cruise,
                                                       runway, runwayTypes, radius, parkingTypes, ifr, entryId);
    EXPECT_EQ(got, GetParam().classNumber) << GetParam().text;
    EXPECT_EQ(entryId, GetParam().entryId) << GetParam().text;
    if (got == 0) {
        for (int32_t v : {minFL, maxFL, minRange, maxRange, cruise, runway, radius, ifr}) EXPECT_EQ(v, -1);
        EXPECT_EQ(runwayTypes, "");
        EXPECT_EQ(parkingTypes, "");
    }
}

// Classes 2 to 8 are searched in order, each in list order, and an id counts when it appears
// anywhere in the text, case ignored; class 1 is tried only after all of them miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassLookupOrder,
    ::testing::Values(LookupCase{"xj7-200", AircraftClass::MidProp, "XJ7"},      // class 3 before class 6
                      LookupCase{"SJ-200", AircraftClass::SmallJet, "200"},
                      LookupCase{"b737-800", AircraftClass::LargeJet, "B737"},   // list order inside a class
                      LookupCase{"B747-400", AircraftClass::HugeJet, "B747"},    // class 8 before class 1's "B7"
                      LookupCase{"B767", AircraftClass::NotUsed, "B7"},          // class 1 only when nothing else
                      LookupCase{"a glider", AircraftClass::NotUsed, "GLIDER"},
                      LookupCase{"Cessna", 0, "kept"},                            // the empty id matches nothing
                      LookupCase{"", 0, "kept"}));

// On a match every value comes from the entry, so Entry's fixed 1500, 18 and 90 appear as runway
// length, parking radius and IFR percent.
TEST_F(InstalledAircraft, LookupCopiesTheMatchingEntrysValues) {
    gClassTable.List(AircraftClass::LargeProp).push_back(Entry("ATR", 80, 250, 100, 900, 270));
    int32_t minFL, maxFL, minRange, maxRange, cruise, runway, radius, ifr;
    std::string runwayTypes, parkingTypes, entryId;
    EXPECT_EQ(modFlightSim::GetAircraftClass("ATR72", minFL, maxFL, minRange, maxRange, cruise, runway, runwayTypes,
                                             radius, parkingTypes, ifr, entryId),
              AircraftClass::LargeProp);
    EXPECT_EQ(std::vector<int32_t>({minFL, maxFL, minRange, maxRange, cruise, runway, radius, ifr}),
              std::vector<int32_t>({80, 250, 100, 900, 270, 1500, 18, 90}));
    EXPECT_EQ(runwayTypes, "HARD");
    EXPECT_EQ(parkingTypes, "GATE_MEDIUM|RAMP_GA");
    EXPECT_EQ(entryId, "ATR");
}

// Groups the ten class-derived values of a record so one comparison covers them; the defaulted
// operator== compares member by member.
struct Limits {
    int32_t MaxFL, MinFL, MaxRange, MinRange, Cruise, Runway;
    std::string RunwayTypes;
    int32_t Radius;
    std::string ParkingTypes;
    int32_t Ifr;
    bool operator==(const Limits&) const = default;
};

// Prints the fields in declaration order so gtest can show a failed comparison.
void PrintTo(const Limits& l, std::ostream* os) {
    *os << l.MaxFL << "," << l.MinFL << "," << l.MaxRange << "," << l.MinRange << "," << l.Cruise << "," << l.Runway
        << "," << l.RunwayTypes << "," << l.Radius << "," << l.ParkingTypes << "," << l.Ifr;
}

// Fields follow the order of Limits: maximum before minimum.
Limits LimitsOf(const tFSAircraft& r) {
    return {r.MaxFlightLevel, r.MinFlightLevel, r.MaxRange, r.MinRange, r.CruiseSpeed,
            r.RunwayLength,   r.RunwayTypes,    r.MinParkingRadius, r.ParkingTypes, r.IfrPercent};
}

TEST_F(InstalledAircraft, ClassValuesComeFromTheEntryTheClassDefaultsOrTheFile) {
    gClassDefaults.LargeProp.RunwayLength = 1200;
    gClassDefaults.LargeProp.RunwayTypes = "HARD SOFT";
    gClassDefaults.LargeProp.MinParkingRadius = 15;
    gClassDefaults.LargeProp.ParkingTypes = "RAMP_GA";
    gClassDefaults.LargeProp.IFRPercent = 70;
    gClassTable.List(AircraftClass::LargeProp).push_back(Entry("FULL", 80, 250, 100, 900, 270));
    gClassTable.List(AircraftClass::LargeProp).push_back(IdOnly("IDONLY"));
    tClassEntry partly = IdOnly("PARTLY");
    partly.MaxRange = 800;  // one of the four given: the entry's values are taken as they are
    gClassTable.List(AircraftClass::LargeProp).push_back(partly);
    gClassTable.List(AircraftClass::NotUsed).push_back(IdOnly("UNUSED"));
    tClassEntry readerNotUsed;  // class-1 entries as the reader makes them: numbers 0
    readerNotUsed.Id = "ZEROS";
    gClassTable.List(AircraftClass::NotUsed).push_back(readerNotUsed);
    // An entry with limits moved to "Not Used" in the editor keeps its numbers
    // in memory; they are no limits of a class either.
    gClassTable.List(AircraftClass::NotUsed).push_back(Entry("MOVED", 80, 250, 100, 900, 270));

    struct Case {
        const char* model;
        int32_t classNumber;
        Limits limits;
    };
    // A full entry is copied. An id-only entry in class 4 takes the class 4 defaults: the five
    // values set above, and flight levels, ranges and cruise from the built-in defaults. An entry
    // with only some of the four flight-level and range values is copied as it is, -1 cruise
    // included. Class 1 entries, whatever numbers they hold, and no match give -1 limits and the
    // file's cruise speed 333.
    const Case cases[] = {
        {"FULL", 4, {250, 80, 900, 100, 270, 1500, "HARD", 18, "GATE_MEDIUM|RAMP_GA", 90}},
        {"IDONLY", 4, {150, 80, 1000, 100, 250, 1200, "HARD SOFT", 15, "RAMP_GA", 70}},
        {"PARTLY", 4, {-1, -1, 800, -1, -1, -1, "", -1, "", -1}},
        {"UNUSED", 1, {-1, -1, -1, -1, 333, -1, "", -1, "", -1}},
        {"ZEROS", 1, {-1, -1, -1, -1, 333, -1, "", -1, "", -1}},
        {"MOVED", 1, {-1, -1, -1, -1, 333, -1, "", -1, "", -1}},
        {"NOTHING", 0, {-1, -1, -1, -1, 333, -1, "", -1, "", -1}},
    };
    for (const Case& c : cases) {
        // Each case names one entry through atc_model, with cruise_speed 333.9, which reads as
        // 333.
        const auto records = ScanCfg(std::string("[General]\r\natc_model=") + c.model +
                                     "\r\n[Reference Speeds]\r\ncruise_speed=333.9\r\n[fltsim.0]\r\ntitle=T\r\n");
        ASSERT_EQ(records.size(), 1u) << c.model;
        EXPECT_EQ(records[0].ClassIndex, c.classNumber) << c.model;
        EXPECT_EQ(LimitsOf(records[0]), c.limits) << c.model;
    }
}

struct BoolCase {
    const char* text;
    bool value;
};

class Booleans : public InstalledAircraft, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(Booleans, AtcHeavyAndVisualDamageConvertNumbersAndWords) {
    const std::string t = GetParam().text;
    const auto records =
        ScanCfg("[fltsim.0]\r\ntitle=A\r\natc_heavy=" + t + "\r\nvisual_damage=" + t + "\r\n", true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].AtcHeavy, GetParam().value) << t;
    EXPECT_EQ(records[0].VisualDamage, GetParam().value) << t;
}

// Any nonzero integer, or "true" in any case, reads true; "0", empty text, "False", "yes" and
// "0.0" read false, and a comment is cut first. Both keys are read only by the full scan, hence
// full is true.
INSTANTIATE_TEST_SUITE_P(Cases, Booleans,
                         ::testing::Values(BoolCase{"1", true}, BoolCase{"0", false}, BoolCase{"", false},
                                           BoolCase{"-1", true}, BoolCase{"2", true}, BoolCase{"TRUE", true},
                                           BoolCase{"true ; heavy", true}, BoolCase{"False", false},
                                           BoolCase{"yes", false}, BoolCase{"0.0", false}));

// The text keys the scan reads through its one value reader, each scanned
// with a table of spellings of its value.
class ValueSpellings : public InstalledAircraft {
protected:
    struct ValueCase {
        const char* written;
        const char* read;
    };
    // Runs every spelling through each of the 16 keys. The key line goes into its own section,
    // fltsim.0 gets a filler title unless the key is title, and the accessor reads the field back
    // from the one record. The full scan is used so keys only it reads are covered.
    void ExpectEveryKeyReads(const std::vector<ValueCase>& values) {
        struct KeyCase {
            const char* section;
            const char* key;
            std::function<std::string(const tFSAircraft&)> field;
        };
        const KeyCase keys[] = {
            {"fltsim.0", "title", [](const tFSAircraft& r) { return r.Title; }},
            {"fltsim.0", "ui_manufacturer", [](const tFSAircraft& r) { return r.UiManufacturer; }},
            {"fltsim.0", "ui_type", [](const tFSAircraft& r) { return r.UiType; }},
            {"fltsim.0", "ui_variation", [](const tFSAircraft& r) { return r.UiVariation; }},
            {"fltsim.0", "atc_airline", [](const tFSAircraft& r) { return r.AtcAirline; }},
            {"fltsim.0", "atc_id", [](const tFSAircraft& r) { return r.AtcId; }},
            {"fltsim.0", "atc_flight_number", [](const tFSAircraft& r) { return r.AtcFlightNumber; }},
            {"fltsim.0", "atc_parking_types", [](const tFSAircraft& r) { return r.AtcParkingTypes; }},
            {"fltsim.0", "atc_parking_codes", [](const tFSAircraft& r) { return r.AtcParkingCodes; }},
            {"fltsim.0", "description", [](const tFSAircraft& r) { return r.Description; }},
            {"fltsim.0", "texture", [](const tFSAircraft& r) { return r.Texture; }},
            {"fltsim.0", "sim", [](const tFSAircraft& r) { return r.Sim; }},
            {"fltsim.0", "panel", [](const tFSAircraft& r) { return r.Panel; }},
            {"General", "atc_model", [](const tFSAircraft& r) { return r.AtcModel; }},
            {"General", "atc_type", [](const tFSAircraft& r) { return r.AtcType; }},
            {"General", "performance", [](const tFSAircraft& r) { return r.Performance; }},
        };
        for (const KeyCase& k : keys) {
            for (const ValueCase& v : values) {
                SCOPED_TRACE(std::string(k.key) + "=" + v.written);
                std::string cfg = "[fltsim.0]\r\n";
                if (std::string(k.key) != "title") cfg += "title=T\r\n";
                // [General] is appended after the fltsim.0 section; the conditional picks which
                // text receives the key line.
                std::string general = "[General]\r\n";
                (std::string(k.section) == "General" ? general : cfg) +=
                    std::string(k.key) + "=" + v.written + "\r\n";
                const auto records = ScanCfg(cfg + general, true);
                ASSERT_EQ(records.size(), 1u);
                EXPECT_EQ(k.field(records[0]), v.read);
            }
        }
    }
};

// A ";" between the quotes of a value is part of it, in every key the scan
// reads: the whole sentence reaches the record, while an unquoted value is
// still cut at its comment.
TEST_F(ValueSpellings, ASemicolonBetweenQuotesIsPartOfTheValueInEveryKey) {
    // The fourth and fifth cases show that with no quotes, or quotes not enclosing the whole
    // value, the cut stays at the first ';'; the third shows that blanks inside the quotes are
    // stripped too.
    ExpectEveryKeyReads({
        {"\"AI model; not flyable. For AI traffic only.\"", "AI model; not flyable. For AI traffic only."},
        {"'Air France F-GGRD; AI'", "Air France F-GGRD; AI"},
        {"  \" Cruise 447 kts; range varies \"  ", "Cruise 447 kts; range varies"},
        {"Cruise 447 kts; range varies", "Cruise 447 kts"},
        {"\"Cruise\" 447; kts", "\"Cruise\" 447"},
    });
}

// A value that opens with a quote and has its matching closing quote,
// followed only by blanks and a ";" comment, is the text between the quotes,
// ";" included, in every key; text after the closing quote that is no comment
// makes it a plain value again, cut at its first ";".
TEST_F(ValueSpellings, AQuotedValueFollowedByACommentIsTheTextBetweenItsQuotesInEveryKey) {
    // In "'It''s'" the second quote closes the value, and the text after it is no comment, so the
    // value is plain and is kept whole up to its ';'.
    ExpectEveryKeyReads({
        {"\"AI model; not flyable.\" ; by J. Doe", "AI model; not flyable."},
        {"'Air France F-GGRD; AI' ; livery 2", "Air France F-GGRD; AI"},
        {"\"Cruise 447 kts; range varies\";", "Cruise 447 kts; range varies"},
        {"  \"Quoted\"   ;  a comment  ", "Quoted"},
        {"'Quoted'\t;c", "Quoted"},
        {"\" Spaced; inside \" ; c", "Spaced; inside"},
        {"\"Quoted\" ; c; \"d\"", "Quoted"},  // the comment holds ";" and quotes
        {"\"Quoted\" ; c 'd'", "Quoted"},
        {"\"No semicolon\" ; c", "No semicolon"},
        {"\"A\" B ; c", "\"A\" B"},  // text after the quote: a plain value
        {"\"A ; c", "\"A"},          // no closing quote
        {"\"A' ; c", "\"A'"},        // quotes of two kinds
        {"'It''s' ; c", "'It''s'"},
        {"Plain ; \"c\"", "Plain"},
    });
}

// The text a save writes after "=" reads back as the value: the line keeps
// its quotes, a plain value stays plain, a ";" goes between quotes of a kind
// the value does not hold; a value no spelling gives back is refused.
TEST(CfgValueText, KeepsTheQuotesOfTheLineAndQuotesASemicolon) {
    // oldRaw is the text after '=' now in the file, or nullopt for a new key; text is the expected
    // new text, or nullopt when the value must be refused.
    struct Case {
        std::optional<std::string_view> oldRaw;
        std::string value;
        std::optional<std::string> text;
    };
    // A ';' in the value forces quotes of a kind the value lacks, and a comment after a quoted old
    // value is kept after the new quotes. A comment after a plain old value is dropped, and a
    // value holding both kinds of quote and a ';' is refused.
    const Case cases[] = {
        {"\"AI model; old\"", "AI model; new", "\"AI model; new\""},
        {"'Delta; 1990s'", "Delta 1990s", "'Delta 1990s'"},
        {"\"Boeing\"", "Bo'eing", "\"Bo'eing\""},
        {"\"Boeing\"", "Bo\"eing; x", "'Bo\"eing; x'"},
        {"Alpha ; the main one", "Beta", "Beta"},
        {"Alpha ; the main one", "Beta; Gamma", "\"Beta; Gamma\""},
        {std::nullopt, "Beta \"G\"; x", "'Beta \"G\"; x'"},
        {std::nullopt, "", ""},
        {"\"A\" ; note", "B", "\"B\" ; note"},
        {std::nullopt, "A \"B\" 'C'; D", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<std::string> text = modFlightSim::CfgValueText(c.oldRaw, c.value);
        EXPECT_EQ(text, c.text);
        // Each accepted text must read back through CfgValueOf as the value given, so what is
        // written reads back as what was typed.
        if (text) {
            EXPECT_EQ(modFlightSim::CfgValueOf(*text), c.value);
        }
    }
}

// A comment after a quoted value survives an edit whatever quotes the new
// value and the comment hold: the line's own quotes, else the other kind,
// else none. Every typed value reads back as typed; the comment is dropped
// only where no spelling at all reads back with it after the value (a value
// that opens with a quote and holds both kinds, before a comment that ends
// with that quote), and a value no spelling gives back is refused. After a
// plain value the comment goes with it, as before.
TEST(CfgValueText, KeepsTheCommentAfterAQuotedValueWhereAnySpellingCan) {
    // 0 stands for an old value without quotes.
    const char lineQuotes[] = {'"', '\'', 0};
    // The comments hold no quotes, double quotes, single quotes, or both kinds, the last one after
    // a tab.
    const std::string comments[] = {" ; by J. Doe", " ; by \"J. Doe\"", " ; by 'J. Doe'", "\t;\"x\" 'y'"};
    struct Value {
        std::string text;
        bool spellable;  // some spelling reads back as the text
    };
    // Only the last value, which opens with a quote and holds both kinds and a ';', has no
    // spelling; the others cover the mixes of quotes and ';'.
    const Value values[] = {
        {"Classic livery", true},        {"\"Classic\" livery", true}, {"'Classic' livery", true},
        {"Classic \"J\" it's", true},    {"\"Classic\" it's", true},   {"'Classic' \"J\"", true},
        {"Classic; \"J\"", true},        {"Classic; 'J'", true},        {"", true},
        {"\"Classic\" it's; x", false},
    };
    for (const char quote : lineQuotes) {
        for (const std::string& comment : comments) {
            // The old line is "AI model" in the given quotes, or bare, followed by the comment.
            const std::string old = quote ? std::string(1, quote) + "AI model" + quote + comment : "AI model" + comment;
            for (const Value& v : values) {
                SCOPED_TRACE(old + " -> " + v.text);
                const std::optional<std::string> text = modFlightSim::CfgValueText(old, v.text);
                ASSERT_EQ(text.has_value(), v.spellable);
                if (!text) continue;
                EXPECT_EQ(modFlightSim::CfgValueOf(*text), v.text);
                const std::string kept = TrimRight(comment);
                // The comment counts as kept when the new text ends with it, trailing blanks
                // removed, and holds something before it.
                const bool keepsComment = text->ends_with(kept) && text->size() > kept.size();
                // After a bare old value the comment is never carried over.
                if (!quote) {
                    EXPECT_FALSE(keepsComment) << *text;
                    continue;
                }
                // Can any spelling keep it? Between either kind of quotes or none.
                bool keepable = false;
                // Tries all three spellings of value and comment; CfgValueText must keep the
                // comment exactly when one of them reads back as the value.
                for (const std::string& q : {std::string("\""), std::string("'"), std::string()})
                    keepable = keepable || modFlightSim::CfgValueOf(q + v.text + q + kept) == v.text;
                EXPECT_EQ(keepsComment, keepable) << *text;
                // Dropped only for a value that opens with a quote and holds
                // both kinds, before a comment that ends with that quote.
                const bool bothKinds = v.text.find('"') != std::string::npos && v.text.find('\'') != std::string::npos;
                const bool opensWithQuote = v.text.starts_with('"') || v.text.starts_with('\'');
                EXPECT_EQ(keepable, !(bothKinds && opensWithQuote && kept.back() == v.text.front())) << *text;
                // The line's own quotes while they can hold the value.
                if (keepsComment && v.text.find(quote) == std::string::npos) {
                    EXPECT_EQ(*text, std::string(1, quote) + v.text + quote + kept);
                }
            }
        }
    }
    // The edit of the report: the comment stays after the other kind of quotes.
    EXPECT_EQ(modFlightSim::CfgValueText("\"AI model\" ; by \"J. Doe\"", "\"Classic\" livery"),
              "'\"Classic\" livery' ; by \"J. Doe\"");
    // The mirror of the case above: single quotes in both the line and the comment.
    EXPECT_EQ(modFlightSim::CfgValueText("'AI model' ; by 'J. Doe'", "'Classic' livery"),
              "\"'Classic' livery\" ; by 'J. Doe'");
    // Both kinds in the value: plain before the comment.
    EXPECT_EQ(modFlightSim::CfgValueText("\"AI model\" ; by \"J. Doe\"", "Classic \"J\" it's"),
              "Classic \"J\" it's ; by \"J. Doe\"");
}

// The quick scan fills only title, atc_airline, ui_manufacturer, ui_type, ui_variation and
// texture. All other keys stay empty, the two booleans false, AirType -1 and AirPath empty. The
// full scan reads them all, cuts the comments of model and description, and sets AirPath to the
// sim name plus ".air" in the aircraft folder.
TEST_F(InstalledAircraft, QuickScanReadsOnlyTheMatchingKeysFullScanReadsAll) {
    const std::string cfg =
        "[fltsim.0]\r\ntitle=A\r\nsim=s\r\nmodel=m ; c\r\npanel=p\r\nsound=snd\r\ntexture=t\r\n"
        "kb_checklists=kc\r\nkb_reference=kr\r\natc_id=N123\r\natc_flight_number=42\r\natc_heavy=1\r\n"
        "atc_airline=AIR\r\nui_manufacturer=UM\r\nui_type=UT\r\nui_variation=UV\r\nvisual_damage=1\r\n"
        "description=D ; d\r\natc_parking_types=GATE,RAMP\r\natc_parking_codes=ABC\r\n";
    auto quick = ScanCfg(cfg, false);
    ASSERT_EQ(quick.size(), 1u);
    const tFSAircraft& q = quick[0];
    EXPECT_EQ(std::vector<std::string>({q.Title, q.AtcAirline, q.UiManufacturer, q.UiType, q.UiVariation, q.Texture}),
              std::vector<std::string>({"A", "AIR", "UM", "UT", "UV", "t"}));
    EXPECT_EQ(q.Sim + q.Model + q.Panel + q.Sound + q.KbChecklists + q.KbReference + q.AtcId + q.AtcFlightNumber +
                  q.Description + q.AtcParkingTypes + q.AtcParkingCodes,
              "");
    EXPECT_FALSE(q.AtcHeavy || q.VisualDamage);
    EXPECT_EQ(q.AirType, -1);
    EXPECT_TRUE(q.AirPath.empty());
    auto full = ScanCfg(cfg, true);
    ASSERT_EQ(full.size(), 1u);
    const tFSAircraft& f = full[0];
    EXPECT_EQ(std::vector<std::string>({f.Sim, f.Model, f.Panel, f.Sound, f.KbChecklists, f.KbReference, f.AtcId,
                                        f.AtcFlightNumber, f.Description, f.AtcParkingTypes, f.AtcParkingCodes}),
              std::vector<std::string>({"s", "m", "p", "snd", "kc", "kr", "N123", "42", "D", "GATE,RAMP", "ABC"}));
    EXPECT_TRUE(f.AtcHeavy && f.VisualDamage);
    EXPECT_EQ(f.AirPath, dir_ / "Jet" / "s.air");
}

// name also becomes the gtest parameter name through the lambda that ends the instantiation.
struct CheckCase {
    const char* name;
    bool texture;   // a texture entry exists
    bool model;     // ModelPath set
    bool modelFile; // and the file exists
    const char* sim;
    const char* airFile;  // file written in the aircraft folder, or nullptr
    const char* expected;
};

class FileCheck : public InstalledAircraft, public ::testing::WithParamInterface<CheckCase> {};

// Builds one record by hand pointing at the case's files, plus a copy carrying a stale ErrorText,
// then checks the first record's text and the problem flag.
TEST_P(FileCheck, ProblemsAreJoinedWithBars) {
    const CheckCase& c = GetParam();
    const fs::path folder = dir_ / "Jet";
    WriteFile(folder / "Aircraft.cfg", "");
    if (c.texture) fs::create_directories(folder / "texture.Blue");
    if (c.modelFile) WriteFile(folder / "model" / "jet.mdl", "x");
    if (c.airFile) WriteFile(folder / c.airFile, "x");
    gFSAircraft.clear();
    tFSAircraft& r = gFSAircraft.emplace_back();
    r.CfgPath = folder / "Aircraft.cfg";
    // "BLUE" against the folder texture.Blue, and sim "jet" against "JET.air", show that these
    // names match without regard to case.
    r.Texture = "BLUE";
    if (c.model) r.ModelPath = folder / "model" / "jet.mdl";
    r.Sim = c.sim;
    tFSAircraft& clean = gFSAircraft.emplace_back(r);
    clean.ErrorText = "stale";
    gFSAircraftProblems = false;
    modFlightSim::CheckFSAircraftFiles();
    EXPECT_EQ(gFSAircraft[0].ErrorText, c.expected);
    EXPECT_EQ(gFSAircraftProblems, std::string(c.expected) != "");
}

// Problems appear in the order texture, model, AIR, joined by " | ". A sim name that already has
// an extension is used as it is, and a ModelPath whose file is gone reports the model folder as
// not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCheck,
    ::testing::Values(
        CheckCase{"allMissing", false, false, false, "", nullptr,
                  "Texture folder not found | No model defined | No AIR file defined"},
        CheckCase{"allThere", true, true, true, "jet", "JET.air", ""},
        CheckCase{"simWithoutExtension", true, true, true, "jet.dat", "jet.dat", ""},
        CheckCase{"modelFileGone", true, true, false, "jet", "jet.air", "Model folder not found"},
        CheckCase{"airMissing", true, true, true, "jet", nullptr, "AIR file not found"},
        CheckCase{"airOutside", true, true, true, "..\\Jet\\..\\..\\jet", nullptr, "AIR file not found"},
        CheckCase{"textureAndAir", false, true, true, "other", "jet.air",
                  "Texture folder not found | AIR file not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledAircraft, PlainTextureFolderIsCheckedWhenTheTextureKeyIsEmpty) {
    WriteFile(dir_ / "Jet" / "aircraft.cfg", "");
    // With an empty Texture the plain texture folder is looked for, found here as TEXTURE, so only
    // the model and AIR problems remain.
    fs::create_directories(dir_ / "Jet" / "TEXTURE");
    gFSAircraft.assign(1, tFSAircraft{});
    gFSAircraft[0].CfgPath = dir_ / "Jet" / "aircraft.cfg";
    modFlightSim::CheckFSAircraftFiles();
    EXPECT_EQ(gFSAircraft[0].ErrorText, "No model defined | No AIR file defined");
}

TEST_F(InstalledAircraft, TextureNamesLeavingTheAircraftFolderAreNotFound) {
    // Each of these would reach an existing folder if it were followed.
    fs::create_directories(dir_ / "Other" / "TEXTURE");
    fs::create_directories(dir_ / "Jet" / "Texture.");
    fs::create_directories(dir_ / "Jet" / "Texture.x");
    WriteFile(dir_ / "Jet" / "aircraft.cfg", "");
    for (const char* texture : {"\\..\\..\\Other\\TEXTURE", "x\\..\\..\\Other\\TEXTURE", "/../../Other/TEXTURE"}) {
        // Builds the path each name would give as "Texture.<name>" with forward slashes and
        // asserts it exists, so "not found" can only come from refusing to leave the aircraft
        // folder.
        const std::string joined = ReplaceAll("Texture." + std::string(texture), "\\", "/");
        ASSERT_TRUE(fs::is_directory(dir_ / "Jet" / joined)) << joined;
        gFSAircraft.assign(1, tFSAircraft{});
        gFSAircraft[0].CfgPath = dir_ / "Jet" / "aircraft.cfg";
        gFSAircraft[0].Texture = texture;
        modFlightSim::CheckFSAircraftFiles();
        EXPECT_EQ(gFSAircraft[0].ErrorText, "Texture folder not found | No model defined | No AIR file defined")
            << texture;
    }
}

TEST_F(InstalledAircraft, AwkwardInstallScansWithoutCrashOrHang) {
    gClassTable.List(AircraftClass::MidProp).push_back(Entry("XJ7", 10, 150, 0, 900, 210));
    gClassTable.List(AircraftClass::LargeProp).push_back(IdOnly("PROPTWO"));
    // The class entries are added before the scan because classes are looked up while the cfg
    // files are read.
    PointAt(BuildAwkwardInstall(dir_ / "FS9"));
    modFlightSim::DetectFSAircraft(true);

    struct Expect {
        const char* title;
        const char* section;
        int32_t classIndex;
        int32_t format;
        int32_t radius;
        const char* model;  // model file below the aircraft folder, "" = none
        int32_t airType;
        const char* air;  // flight-dynamics file below the aircraft folder, "" = none
        const char* error;
    };
    // Rows follow scan order; model and AIR paths are relative to each record's aircraft folder,
    // and "" means the path stays empty.
    const Expect expected[] = {
        {"Odd Model", "fltsim.0", 0, 0, -1, "model/odd.mdl", -1, "", "Texture folder not found | No AIR file defined"},
        {"Odd Model Cut", "fltsim.1", 0, 0, -1, "model.cut/cut.mdl", -1, "",
         "Texture folder not found | No AIR file defined"},
        {"Prop Three", "fltsim.0", 0, 3, 23, "model/three.mdl", -1, "three.air", "Texture folder not found"},
        {"Prop Two", "fltsim.0", 4, 2, 11, "model/two.mdl", -1, "two.air", "Texture folder not found"},
        {"Sample Jet 200", "fltsim.0", 3, 1, 19, "MODEL/SampleJet.MDL", 2, "samplejet.AIR", ""},
        {"Quoted Jet", "FLTSIM.1", 3, 0, -1, "", 2, "samplejet.AIR", "No model defined"},
        {"Sample Jet Seven", "FltSim.7", 3, 0, -1, "", -1, "",
         "Texture folder not found | No model defined | AIR file not found"},
    };
    ASSERT_EQ(gFSAircraft.size(), std::size(expected));
    for (size_t i = 0; i < gFSAircraft.size(); ++i) {
        const tFSAircraft& r = gFSAircraft[i];
        const Expect& e = expected[i];
        const fs::path folder = r.CfgPath.parent_path();
        EXPECT_EQ(r.Title, e.title) << i;
        EXPECT_EQ(r.Section, e.section) << e.title;
        EXPECT_EQ(r.ClassIndex, e.classIndex) << e.title;
        EXPECT_EQ(r.ModelFormat, e.format) << e.title;
        EXPECT_EQ(r.Radius, e.radius) << e.title;
        // The folder comes from the record's own CfgPath, so variations of different aircraft are
        // compared against their own folders.
        EXPECT_EQ(r.ModelPath, std::string(e.model).empty() ? fs::path() : folder / e.model) << e.title;
        EXPECT_EQ(r.AirType, e.airType) << e.title;
        EXPECT_EQ(r.AirPath, std::string(e.air).empty() ? fs::path() : folder / e.air) << e.title;
        EXPECT_EQ(r.ErrorText, e.error) << e.title;
        // A scan leaves every change flag false.
        EXPECT_FALSE(r.RadiusChanged || r.AirTypeChanged || r.CfgChanged) << e.title;
    }
    EXPECT_TRUE(gFSAircraftProblems);
    // The fifth record is read from a cfg spelled "Aircraft.CFG"; its cruise speed 210 comes from
    // the XJ7 entry, while CfgCruiseSpeed keeps the file's 452.
    const tFSAircraft& jet = gFSAircraft[4];
    EXPECT_EQ(jet.CfgPath.filename(), "Aircraft.CFG");
    EXPECT_EQ(jet.AtcModel, "XJ7-200");
    EXPECT_EQ(jet.AtcType, "SAMPLE");
    EXPECT_EQ(jet.AtcAirline, "Quellmar Air");
    // Enclosing quotes go, as the profile functions drop them.
    EXPECT_EQ(jet.UiManufacturer, "Sample Works");
    EXPECT_EQ(jet.UiType, "SJ 200");
    EXPECT_EQ(jet.Description, "Long");
    EXPECT_EQ(jet.Performance, "Mach 0.8");
    EXPECT_EQ(jet.CfgCruiseSpeed, 452);
    EXPECT_EQ(jet.CruiseSpeed, 210);
    EXPECT_EQ(jet.ClassEntryId, "XJ7");
    EXPECT_FALSE(jet.AtcHeavy);
    EXPECT_TRUE(jet.VisualDamage);
    EXPECT_TRUE(gFSAircraft[5].AtcHeavy);
    EXPECT_EQ(gFSAircraft[5].Texture, "red");
    EXPECT_EQ(gFSAircraft[6].AtcModel, "XJ7-200");
    EXPECT_EQ(gFSAircraft[6].Sim, "..\\..\\outside");
    // Class defaults of class 4 stand in for the id-only entry.
    EXPECT_EQ(gFSAircraft[3].MaxRange, gClassDefaults.LargeProp.MaxRange);
    // Prop Two's file yields a cruise speed of 0.
    EXPECT_EQ(gFSAircraft[3].CfgCruiseSpeed, 0);

    // A quick scan of the same install: no file check, no flight-dynamics files.
    modFlightSim::DetectFSAircraft(false);
    ASSERT_EQ(gFSAircraft.size(), std::size(expected));
    // The quick scan clears the problem flag and error texts and leaves AirType -1, yet still
    // reads the model radius, 19 for the jet.
    EXPECT_FALSE(gFSAircraftProblems);
    for (const auto& r : gFSAircraft) {
        EXPECT_EQ(r.ErrorText, "") << r.Title;
        EXPECT_EQ(r.AirType, -1) << r.Title;
    }
    EXPECT_EQ(gFSAircraft[4].Radius, 19);
}

// Each of three aircraft folders has a default model folder and a model.x folder. The first two
// variations take their radius from "model", and the third, which names x, takes radius and format
// 2 from "model.x". Radii that differ per folder, 10+i and 20+i, show that one folder's result is
// not reused for another.
TEST_F(InstalledAircraft, ModelResultsAreKeptPerModelFolder) {
    const fs::path aircraft = dir_ / "FS9" / "aircraft";
    for (int i = 0; i < 3; ++i) {
        const fs::path folder = aircraft / ("Jet" + std::to_string(i));
        WriteFile(folder / "aircraft.cfg", "[fltsim.0]\r\ntitle=A" + std::to_string(i) +
                                               "\r\n[fltsim.1]\r\ntitle=B" + std::to_string(i) +
                                               "\r\n[fltsim.2]\r\ntitle=C" + std::to_string(i) + "\r\nmodel=x\r\n");
        WriteModel(folder, "model", "jet", RiffModel(10 + i));
        WriteModel(folder, "model.x", "jet", MarkedModel(2, 20 + i, 4300));
    }
    PointAt(dir_ / "FS9");
    modFlightSim::DetectFSAircraft(false);
    ASSERT_EQ(gFSAircraft.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(3 * i)].Radius, 10 + i);
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(3 * i + 1)].Radius, 10 + i);
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(3 * i + 2)].Radius, 20 + i);
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(3 * i + 2)].ModelFormat, 2);
    }
}

// Folders are scanned in caseless name order, so "Alpha" and "ALPHA2" come before "bravo" and
// "zulu".
TEST_F(InstalledAircraft, ScanOrderIsTheCaselessOrderOfTheFolders) {
    for (const char* name : {"zulu", "Alpha", "bravo", "ALPHA2"})
        WriteFile(dir_ / "Aircraft" / name / "aircraft.cfg", std::string("[fltsim.0]\r\ntitle=") + name + "\r\n");
    PointAt(dir_.Path());
    modFlightSim::DetectFSAircraft(false);
    std::vector<std::string> titles;
    for (const auto& r : gFSAircraft) titles.push_back(r.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "ALPHA2", "bravo", "zulu"}));
}

// With 300 folders the scan must have called DoEvents at least once, and folders without
// aircraft.cfg add no records.
TEST_F(InstalledAircraft, LongScansLetEventsThrough) {
    for (int i = 0; i < 300; ++i) {
        std::string name = std::to_string(i);
        name += ".folder";
        fs::create_directories(dir_ / "Aircraft" / name);
    }
    PointAt(dir_.Path());
    ScriptedUserInterface ui;
    modFlightSim::DetectFSAircraft(false);
    EXPECT_GT(ui.DoEventsCount(), 0);
    EXPECT_TRUE(gFSAircraft.empty());
}

}  // namespace
