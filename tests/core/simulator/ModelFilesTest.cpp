/*
 * Checks the flight-sim file readers against files built in memory or written to a temporary
 * folder. It covers the model header parser's format and radius, and the .air record walk that
 * finds the type. It also covers the two folder-level readers, which find aircraft.cfg sections,
 * model.cfg entries and .mdl and .air files before calling those parsers. Parameterised suites
 * pass byte strings straight to ParseModelHeader and ParseAirType. The plain tests lay out folders
 * with the fixture helpers and check the outputs, including what is left when a piece is missing,
 * unreadable or points outside the aircraft folder, where the expected values are format 0, radius
 * -1 and type -1.
 */
#include "core/simulator/ModelFiles.h"

#include <gtest/gtest.h>

#include "AircraftFixtures.h"
#include "TempFolder.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/FileFaults.h"

namespace fs = std::filesystem;
using namespace AircraftFixtures;

namespace {

// One header case: name labels the generated test, bytes are the whole file, and format and radius
// are what the parser must leave, 0 and -1 when no layout matches.
struct ModelCase {
    const char* name;
    std::string bytes;
    int32_t format;
    int32_t radius;
};

class ModelHeaders : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelHeaders, FormatAndRadiusFollowTheLayoutTests) {
    // Both outputs start at 99, so cases that expect 0 and -1 prove the parser writes those values
    // on failure rather than leaving its arguments untouched.
    int32_t format = 99, radius = 99;
    modFlightSim::ParseModelHeader(GetParam().bytes, format, radius);
    EXPECT_EQ(format, GetParam().format);
    EXPECT_EQ(radius, GetParam().radius);
}

std::string BothMarkers() {
    // A file carrying both markers is format 2: the first test that matches wins.
    std::string b = MarkedModel(3, 33, 5000);
    // 4264 plus 10 is 4274, the length at which format2Exact still parses and one byte less fails,
    // so these ten bytes are the end of format 2's marker span.
    const std::string two = MarkedModel(2, 22, 4300);
    // Only these ten bytes differ from a format-3 file with radius 33, so the expected radius of
    // 22 shows that format 2's radius is also read from inside this span.
    b.replace(4264, 10, two.substr(4264, 10));
    return b;
}

// Each Exact and CutInMarker pair pins a layout's minimum length: format 2 needs 4274 bytes and
// format 3 needs 4618, and one byte short gives 0 and -1. The RIFF tag matches without regard to
// case, a radius may be negative, and a RIFF file of 31 bytes is too short to hold its radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelHeaders,
    ::testing::Values(ModelCase{"riff", RiffModel(19), 1, 19}, ModelCase{"lower", RiffModel(-5, 40, "riff"), 1, -5},
                      ModelCase{"mixed", RiffModel(7, 32, "RiFf"), 1, 7},
                      ModelCase{"riffCutBeforeRadius", RiffModel(7, 31), 0, -1},
                      ModelCase{"format2", MarkedModel(2, 11, 4300), 2, 11},
                      ModelCase{"format2Exact", MarkedModel(2, 12, 4274), 2, 12},
                      ModelCase{"format2CutInMarker", MarkedModel(2, 12, 4273), 0, -1},
                      ModelCase{"format3", MarkedModel(3, 23, 5000), 3, 23},
                      ModelCase{"format3Exact", MarkedModel(3, 24, 4618), 3, 24},
                      ModelCase{"format3CutInMarker", MarkedModel(3, 24, 4617), 0, -1},
                      ModelCase{"both", BothMarkers(), 2, 22}, ModelCase{"none", std::string(5000, 'x'), 0, -1},
                      ModelCase{"empty", std::string(), 0, -1}, ModelCase{"three", std::string("RIF"), 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One .air case: the whole file as bytes and the type ParseAirType must return, -1 when none is
// found.
struct AirCase {
    const char* name;
    std::string bytes;
    int32_t type;
};

class AirChains : public ::testing::TestWithParam<AirCase> {};

TEST_P(AirChains, TypeIsTheFirstValueOfRecord261OrMinusOne) {
    EXPECT_EQ(modFlightSim::ParseAirType(GetParam().bytes), GetParam().type);
}

// Record 261 carries the type. A 261 record with no payload, a type cut to two bytes, or a header
// cut after its id all give -1. Sizes of -8 and -7 would leave the walk in place or move it one
// byte, and a huge size runs past the end. All three end at -1 even though a type record follows.
// A size of 0 moves on to the next record, and a declared size of 16 carries the walk over
// TypeRecord(5), so 6 is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirChains,
    ::testing::Values(
        AirCase{"third", AirFile({Record(1, "abc"), Record(2, ""), TypeRecord(2)}), 2},
        AirCase{"first", AirFile({TypeRecord(1), Record(5, "x")}), 1},
        AirCase{"none", AirFile({Record(1, "abc"), Record(2, "defg")}), -1},
        AirCase{"eightBytes", AirFile({Record(261, "")}), -1},
        AirCase{"typeCut", AirFile({Record(1, "a")}) + Le32(261) + Le32(4) + "\x01\x00", -1},
        AirCase{"headerCut", AirFile({Record(1, "a")}) + Le32(261), -1},
        AirCase{"sizeMinus8Loops", AirFile({Record(1, "a"), AirRecord{7, -8, ""}, TypeRecord(1)}), -1},
        AirCase{"sizeMinus100", AirFile({Record(1, "abcdefgh"), AirRecord{7, -100, ""}, TypeRecord(1)}), -1},
        AirCase{"sizeZero", AirFile({AirRecord{7, 0, ""}, TypeRecord(3)}), 3},
        AirCase{"sizeMinus7StepsOneByte", AirFile({AirRecord{7, -7, ""}}) + std::string(7, '\0'), -1},
        AirCase{"oversized", AirFile({AirRecord{7, 0x7FFFFFFF, "abc"}, TypeRecord(1)}), -1},
        AirCase{"sizeSkipsARecord", AirFile({AirRecord{7, 16, ""}, TypeRecord(5), TypeRecord(6)}), 6},
        AirCase{"negativeType", AirFile({TypeRecord(-3)}), -3}, AirCase{"empty", std::string(), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadModelInfo, EmptyModelKeyUsesTheModelFolder) {
    TempFolder dir;
    const fs::path ac = dir / "Jet";
    // Section names match without regard to case, so FLTSIM.0 finds [fltsim.0]. An empty model=
    // selects the plain model folder, while model=heavy finds the folder written as Model.Heavy.
    WriteFile(ac / "aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\nmodel=\r\n[fltsim.1]\r\ntitle=B\r\nmodel=heavy\r\n");
    WriteModel(ac, "model", "jet", RiffModel(19));
    WriteModel(ac, "Model.Heavy", "jetheavy", MarkedModel(2, 44, 4300));
    int32_t format = 0, radius = 0;
    fs::path path;
    modFlightSim::ReadModelInfo(ac, "FLTSIM.0", format, radius, path, {});
    EXPECT_EQ(format, 1);
    EXPECT_EQ(radius, 19);
    EXPECT_EQ(path, ac / "model" / "jet.mdl");
    // The same format and radius variables are reused, so this call must overwrite the 1 and 19
    // left by the first.
    modFlightSim::ReadModelInfo(ac, "fltsim.1", format, radius, path, {});
    EXPECT_EQ(format, 2);
    EXPECT_EQ(radius, 44);
    EXPECT_EQ(path, ac / "Model.Heavy" / "jetheavy.mdl");
}

TEST(ReadModelInfo, AGivenModelFolderIsReadDirectly) {
    TempFolder dir;
    WriteModel(dir / "Jet", "model.other", "other", MarkedModel(3, 31, 4700));
    int32_t format = 0, radius = 0;
    fs::path path;
    // With a model folder given, the empty aircraft folder and section are not used, and that
    // folder's model.cfg picks other.mdl.
    modFlightSim::ReadModelInfo({}, {}, format, radius, path, dir / "Jet" / "model.other");
    EXPECT_EQ(format, 3);
    EXPECT_EQ(radius, 31);
    EXPECT_EQ(path, dir / "Jet" / "model.other" / "other.mdl");
}

TEST(ReadModelInfo, AModelFileThatCannotBeReadKeepsItsPathAndTheNotReadValues) {
    TempFolder dir;
    WriteModel(dir / "Jet", "model.other", "other", MarkedModel(3, 31, 4700));
    const auto deny = FileFaults::DenyReadsOf(dir / "Jet" / "model.other" / "other.mdl");
    int32_t format = 9, radius = 9;
    fs::path path;
    modFlightSim::ReadModelInfo({}, {}, format, radius, path, dir / "Jet" / "model.other");
    // Starting values of 9 show that a failed read writes 0 and -1, while path still names the
    // file that was found.
    EXPECT_EQ(format, 0);
    EXPECT_EQ(radius, -1);
    EXPECT_EQ(path, dir / "Jet" / "model.other" / "other.mdl");
}

TEST(ReadModelInfo, MissingPiecesLeaveTheNotReadValues) {
    TempFolder dir;
    const fs::path ac = dir / "Jet";
    // Each section points at one broken setup: no model.cfg, a model.cfg without [models], an
    // entry with no .mdl, an empty .mdl, no folder at all, a 100-byte file with no known layout, a
    // name climbing out with ..\\, and a value with a trailing "; comment" that must not resolve
    // to model.x even though model.x holds a valid model.
    WriteFile(ac / "aircraft.cfg",
              "[fltsim.0]\r\nmodel=nocfg\r\n[fltsim.1]\r\nmodel=nosection\r\n[fltsim.2]\r\nmodel=nomdl\r\n"
              "[fltsim.3]\r\nmodel=emptymdl\r\n[fltsim.4]\r\nmodel=missing\r\n[fltsim.5]\r\nmodel=odd\r\n"
              "[fltsim.6]\r\nmodel=escape\r\n[fltsim.7]\r\nmodel=x ; comment\r\n");
    fs::create_directories(ac / "model.nocfg");
    WriteFile(ac / "model.nosection" / "model.cfg", "normal=jet\r\n");
    WriteFile(ac / "model.nomdl" / "model.cfg", "[models]\r\nnormal=jet\r\n");
    WriteModel(ac, "model.emptymdl", "jet", "");
    WriteModel(ac, "model.odd", "jet", std::string(100, 'x'));
    WriteFile(ac / "model.escape" / "model.cfg", "[models]\r\nnormal=..\\..\\model\\jet\r\n");
    WriteModel(ac, "model", "jet", RiffModel(19));
    WriteModel(ac, "model.x", "jet", RiffModel(19));
    struct Expect {
        const char* section;
        bool pathSet;
    };
    // Only the unparseable model.odd and the absent section keep a non-empty path. For nosuch,
    // format and radius are not checked, so any values left there pass.
    for (const Expect e : {Expect{"fltsim.0", false}, Expect{"fltsim.1", false}, Expect{"fltsim.2", false},
                           Expect{"fltsim.3", false}, Expect{"fltsim.4", false}, Expect{"fltsim.5", true},
                           Expect{"fltsim.6", false}, Expect{"fltsim.7", false}, Expect{"nosuch", true}}) {
        int32_t format = 9, radius = 9;
        // Non-empty and non-default starting values show that each failure clears path and writes
        // the not-read values.
        fs::path path = "stale";
        modFlightSim::ReadModelInfo(ac, e.section, format, radius, path, {});
        EXPECT_EQ(path.empty(), !e.pathSet) << e.section;
        if (std::string(e.section) != "nosuch") {
            EXPECT_EQ(format, 0) << e.section;
            EXPECT_EQ(radius, -1) << e.section;
        }
    }
}

TEST(ReadModelInfo, ModelNamesLeavingTheAircraftFolderAreNotFound) {
    TempFolder dir;
    const fs::path ac = dir / "Aircraft" / "Jet";
    WriteModel(dir / "Aircraft", "model", "jet", RiffModel(19));
    WriteModel(dir / "Aircraft", "x", "jet", RiffModel(19));
    // With this folder in place the names below would really reach those models.
    fs::create_directories(ac / "model.");
    ASSERT_TRUE(fs::exists(ac / "model./../../model/jet.mdl"));
    for (const char* value : {"/../../model", "\\..\\..\\x", "/..\\..\\..\\x"}) {
        WriteFile(ac / "aircraft.cfg", std::string("[fltsim.0]\r\nmodel=") + value + "\r\n");
        int32_t format = 0, radius = 0;
        fs::path path;
        modFlightSim::ReadModelInfo(ac, "fltsim.0", format, radius, path, {});
        EXPECT_TRUE(path.empty()) << value << " reached " << path;
        EXPECT_EQ(radius, -1) << value;
    }
}

TEST(ReadAirFileInfo, ReadsTheTypeOfTheSimFileFoundWithoutRegardToCase) {
    TempFolder dir;
    WriteFile(dir / "Jet" / "Jet.AIR", AirFile({Record(1, "abc"), TypeRecord(2)}));
    tFSAircraft r;
    // Sim is lower case while the file is Jet.AIR, so the lookup ignores case in both stem and
    // extension, and AirPath keeps the on-disk spelling.
    r.Sim = "jet";
    modFlightSim::ReadAirFileInfo(dir / "Jet", r);
    EXPECT_EQ(r.AirType, 2);
    EXPECT_EQ(r.AirPath, dir / "Jet" / "Jet.AIR");
}

TEST(ReadAirFileInfo, MissingShortEmptyAndOutsideFilesLeaveMinusOne) {
    TempFolder dir;
    const fs::path ac = dir / "Aircraft" / "Jet";
    WriteFile(ac / "short.air", AirFile({Record(261, "")}));
    WriteFile(ac / "empty.air", "");
    WriteFile(dir / "Aircraft" / "outside.air", AirFile({TypeRecord(1)}));
    struct Expect {
        const char* sim;
        fs::path airPath;
    };
    // A missing or too-short file still yields its path with type -1. An empty file, an empty Sim
    // and names that leave the folder all clear AirPath. Every case must reset AirType from 5 to
    // -1.
    for (const Expect& e : {Expect{"missing", ac / "missing.air"}, Expect{"short", ac / "short.air"},
                            Expect{"empty", {}}, Expect{"", {}}, Expect{"..\\outside", {}},
                            Expect{"/abs/outside", {}}}) {
        tFSAircraft r;
        r.Sim = e.sim;
        r.AirPath = "stale";
        r.AirType = 5;
        modFlightSim::ReadAirFileInfo(ac, r);
        EXPECT_EQ(r.AirType, -1) << e.sim;
        EXPECT_EQ(r.AirPath, e.airPath) << e.sim;
    }
}

}  // namespace
