#include "core/aircraftedit/AircraftFilePatches.h"

#include <gtest/gtest.h>

#include "AircraftFixtures.h"
#include "TempFolder.h"
#include "core/util/Files.h"

using namespace AircraftFixtures;
using namespace AircraftEdit;

namespace {

struct AirCase {
    const char* Name;
    std::string Bytes;
    int64_t Offset;
};

TEST(AirTypeOffset, WalksTheRecordChainAndStaysInsideTheFile) {
    const std::vector<AirCase> cases = {
        {"first record", AirFile({TypeRecord(2)}), 8},
        {"third record", AirFile({Record(1, "ab"), Record(2, ""), TypeRecord(0)}), 26},
        {"no type record", AirFile({Record(1, "abcd"), Record(2, "efgh")}), -1},
        {"negative length before it", AirFile({AirRecord{1, -16, "abcdefgh"}, TypeRecord(1)}), -1},
        {"length beyond the end", AirFile({AirRecord{1, 400, "abcd"}, TypeRecord(1)}), -1},
        {"type record shorter than 4 bytes", AirFile({Record(1, "ab"), AirRecord{261, 3, "abc"}}), -1},
        {"type record cut by the end", AirFile({AirRecord{261, 8, "ab"}}), -1},
        {"only a header", std::string("\x05\x01\x00\x00", 4) + std::string(4, '\0'), -1},
        {"empty", "", -1},
    };
    for (const AirCase& c : cases) EXPECT_EQ(AirTypeOffset(c.Bytes), c.Offset) << c.Name;
}

TEST(PatchAirType, WritesFourBytesAndNothingElseAfterOneBackup) {
    TempFolder dir;
    const std::string original = AirFile({Record(1, "ab"), TypeRecord(0), Record(9, "tail")});
    const auto path = dir.Write("a.air", original);
    std::string error;
    ASSERT_EQ(PatchAirType(path, 2, true, error), PatchResult::Written) << error;
    std::string expected = original;
    expected[18] = 2;
    EXPECT_EQ(ReadFileText(path), expected);
    EXPECT_EQ(ReadFileText(BackupPathOf(path)), original);
    // A second patch keeps the first backup.
    ASSERT_EQ(PatchAirType(path, 1, true, error), PatchResult::Written);
    EXPECT_EQ(ReadFileText(BackupPathOf(path)), original);
    EXPECT_EQ(ReadFileText(path)[18], 1);
}

TEST(PatchAirType, SkipsTypesOutsideTheListAndDamagedFilesAndFailsOnAMissingFile) {
    TempFolder dir;
    const std::string sound = AirFile({TypeRecord(0)});
    const auto path = dir.Write("a.air", sound);
    std::string error;
    EXPECT_EQ(PatchAirType(path, 3, false, error), PatchResult::Skipped);
    EXPECT_EQ(PatchAirType(path, -1, false, error), PatchResult::Skipped);
    EXPECT_EQ(ReadFileText(path), sound);
    const std::string damaged = AirFile({AirRecord{1, -100, "abcd"}, TypeRecord(0)});
    const auto broken = dir.Write("b.air", damaged);
    EXPECT_EQ(PatchAirType(broken, 1, true, error), PatchResult::Skipped);
    EXPECT_EQ(ReadFileText(broken), damaged);
    EXPECT_FALSE(FileExists(BackupPathOf(broken)));
    EXPECT_EQ(PatchAirType(dir / "missing.air", 1, false, error), PatchResult::Failed);
    EXPECT_FALSE(error.empty());
}

TEST(PatchAirType, AFileThatCannotBeWrittenFailsAndStaysAsItWas) {
    TempFolder dir;
    const std::string sound = AirFile({TypeRecord(0)});
    const auto path = dir.Write("a.air", sound);
    auto deny = FileFaults::DenyWritesUnder(dir.Path());
    std::string error;
    EXPECT_EQ(PatchAirType(path, 1, false, error), PatchResult::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileText(path), sound);
}

TEST(PatchModelRadius, WritesAtTheOffsetOfEachLayout) {
    TempFolder dir;
    struct Case {
        int32_t Format;
        std::string Bytes;
        size_t Offset;
    };
    const std::vector<Case> cases = {{1, RiffModel(20, 64), 28},
                                     {1, RiffModel(20, 64, "riff"), 28},
                                     {2, MarkedModel(2, 11, 4300), 4264},
                                     {3, MarkedModel(3, 23, 5000), 4608}};
    for (const Case& c : cases) {
        const std::string name = std::string(1, static_cast<char>('0' + c.Format)) + ".mdl";
        const auto path = dir.Write(name, c.Bytes);
        std::string error;
        ASSERT_EQ(PatchModelRadius(path, c.Format, 0x01020304, false, error), PatchResult::Written) << error;
        std::string expected = c.Bytes;
        expected.replace(c.Offset, 4, Le32(0x01020304));
        EXPECT_EQ(ReadFileText(path), expected) << c.Format;
    }
}

TEST(PatchModelRadius, AModelThatChangedLayoutSinceTheScanIsNotWritten) {
    TempFolder dir;
    // Read as a RIFF model, since replaced by a plain file.
    const std::string plain(200, 'x');
    const auto path = dir.Write("m.mdl", plain);
    std::string error;
    EXPECT_EQ(PatchModelRadius(path, 1, 30, true, error), PatchResult::Failed);
    EXPECT_NE(error.find("layout"), std::string::npos);
    EXPECT_EQ(ReadFileText(path), plain);
    EXPECT_FALSE(FileExists(BackupPathOf(path)));
    // A format-2 model cut before its radius.
    const auto cut = dir.Write("c.mdl", MarkedModel(2, 11, 4300).substr(0, 4266));
    EXPECT_EQ(PatchModelRadius(cut, 2, 30, false, error), PatchResult::Failed);
    // Unknown format or missing file: nothing to do.
    EXPECT_EQ(PatchModelRadius(path, 0, 30, false, error), PatchResult::Skipped);
    EXPECT_EQ(PatchModelRadius(dir / "none.mdl", 1, 30, false, error), PatchResult::Skipped);
}

}  // namespace
