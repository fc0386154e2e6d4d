/*
 * Tests for locating and patching fixed-width values inside aircraft binary files. Fixtures build
 * each input, and the expected result is either an offset or a copy of the input with only the
 * written bytes changed. Patches on unusable input must leave the bytes untouched and return
 * Skipped or Failed.
 */
#include "core/aircraftedit/AircraftFilePatches.h"

#include <gtest/gtest.h>

#include "AircraftFixtures.h"

using namespace AircraftFixtures;
using namespace AircraftEdit;

namespace {

struct AirCase {
    const char* Name;
    std::string Bytes;
    // The offset AirTypeOffset must return; -1 where no usable type record can be reached.
    int64_t Offset;
};

// The -1 cases cover a negative length, a length past the end, a type record under four bytes or
// cut off, a header alone and an empty string; each must end the walk without reading outside the
// bytes.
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

TEST(PatchAirType, WritesFourBytesAndNothingElse) {
    const std::string original = AirFile({Record(1, "ab"), TypeRecord(0), Record(9, "tail")});
    std::string bytes = original;
    ASSERT_EQ(PatchAirType(bytes, 2), PatchResult::Written);
    std::string expected = original;
    // The old value 0 and the new 2 differ only in byte 18, so the expected copy changes just that
    // byte; the second patch to 1 must reuse the same place.
    expected[18] = 2;
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(PatchAirType(bytes, 1), PatchResult::Written);
    EXPECT_EQ(bytes[18], 1);
}

TEST(PatchAirType, SkipsTypesOutsideTheListAndDamagedFiles) {
    const std::string sound = AirFile({TypeRecord(0)});
    std::string bytes = sound;
    // Types 3 and -1 are refused as Skipped rather than Failed, and the damaged chain below is
    // treated the same way.
    EXPECT_EQ(PatchAirType(bytes, 3), PatchResult::Skipped);
    EXPECT_EQ(PatchAirType(bytes, -1), PatchResult::Skipped);
    EXPECT_EQ(bytes, sound);
    const std::string damaged = AirFile({AirRecord{1, -100, "abcd"}, TypeRecord(0)});
    bytes = damaged;
    EXPECT_EQ(PatchAirType(bytes, 1), PatchResult::Skipped);
    EXPECT_EQ(bytes, damaged);
}

TEST(PatchModelRadius, WritesAtTheOffsetOfEachLayout) {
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
        std::string bytes = c.Bytes;
        std::string error;
        ASSERT_EQ(PatchModelRadius(bytes, c.Format, 0x01020304, error), PatchResult::Written) << error;
        std::string expected = c.Bytes;
        // Only the four bytes at the layout's offset may differ, holding the value as Le32 writes
        // it.
        expected.replace(c.Offset, 4, Le32(0x01020304));
        EXPECT_EQ(bytes, expected) << c.Format;
    }
}

TEST(PatchModelRadius, AModelThatChangedLayoutSinceTheScanIsNotWritten) {
    // Read as a RIFF model, since replaced by a plain file.
    const std::string plain(200, 'x');
    std::string bytes = plain;
    std::string error;
    EXPECT_EQ(PatchModelRadius(bytes, 1, 30, error), PatchResult::Failed);
    EXPECT_NE(error.find("layout"), std::string::npos);
    EXPECT_EQ(bytes, plain);
    // A format-2 model cut before its radius.
    std::string cut = MarkedModel(2, 11, 4300).substr(0, 4266);
    EXPECT_EQ(PatchModelRadius(cut, 2, 30, error), PatchResult::Failed);
    // Unknown format: nothing to do.
    EXPECT_EQ(PatchModelRadius(bytes, 0, 30, error), PatchResult::Skipped);
    EXPECT_EQ(bytes, plain);
}

}  // namespace
