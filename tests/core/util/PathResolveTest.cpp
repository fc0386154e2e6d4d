#include "core/util/PathResolve.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct RelativeCase {
    const char* name;
    const char* expected;  // nullptr = refused
};

class InsideRelativeCases : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(InsideRelativeCases, NamesStayInsideTheirFolderOrAreRefused) {
    const auto got = PathResolve::InsideRelative(GetParam().name);
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(got.has_value()) << GetParam().name << " gave " << got->string();
    } else {
        ASSERT_TRUE(got.has_value()) << GetParam().name;
        EXPECT_EQ(got->generic_string(), GetParam().expected) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsideRelativeCases,
    ::testing::Values(RelativeCase{"", ""}, RelativeCase{"model", "model"}, RelativeCase{"model.heavy", "model.heavy"},
                      RelativeCase{"sub\\file.air", "sub/file.air"}, RelativeCase{"sub/file.air", "sub/file.air"},
                      RelativeCase{".\\a\\.\\b", "a/b"}, RelativeCase{"a\\..\\b", "b"},
                      RelativeCase{"model...", "model..."}, RelativeCase{"..", nullptr},
                      RelativeCase{"..\\outside", nullptr}, RelativeCase{"a\\..\\..\\b", nullptr},
                      RelativeCase{"model./../../x", nullptr}, RelativeCase{"\\abs", nullptr},
                      RelativeCase{"/etc/passwd", nullptr}, RelativeCase{"C:\\Windows", nullptr},
                      RelativeCase{"C:rel", nullptr}, RelativeCase{"file.air:stream", nullptr},
                      RelativeCase{"\\\\server\\share", nullptr}));

TEST(PathResolve, FindsEveryPartWithoutRegardToCase) {
    TempFolder dir;
    dir.Write("Aircraft/Sample/MODEL/Model.CFG", "x");
    const auto found = PathResolve::FindNoCase(dir.Path(), "aircraft/sample/model/model.cfg");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, dir.Path() / "Aircraft/Sample/MODEL/Model.CFG");
    EXPECT_FALSE(PathResolve::FindNoCase(dir.Path(), "aircraft/sample/texture").has_value());
    EXPECT_FALSE(PathResolve::FindNoCase(dir.Path() / "missing", "").has_value());
}

TEST(PathResolve, ExactSpellingWinsOverOtherCases) {
    TempFolder dir;
    dir.Write("Model/a", "x");
    dir.Write("model/a", "y");
    dir.Write("MODEL/a", "z");
    EXPECT_EQ(*PathResolve::FindNoCase(dir.Path(), "model"), dir.Path() / "model");
    // Of the caseless matches the first in caseless order (then byte order) is taken.
    EXPECT_EQ(*PathResolve::FindNoCase(dir.Path(), "mODEL"), dir.Path() / "MODEL");
}

// Cyrillic, Greek and Latin letters in UTF-8, and Latin letters in Windows-1252 bytes.
#define KOT_UPPER "\xD0\x9A\xD0\x9E\xD0\xA2"    // КОТ
#define KOT_LOWER "\xD0\xBA\xD0\xBE\xD1\x82"    // кот
#define NJ_U_TE "\xD0\x8A\xD0\x8E\xD0\xA2"      // ЊЎТ: one continuation byte from КОТ, a Windows-1252 letter pair
#define U_UML_UTF8 "\xC3\x9C"                   // Ü
#define u_UML_UTF8 "\xC3\xBC"                   // ü
#define I_GRAVE_UTF8 "\xC3\x8C"                 // Ì: one continuation byte from Ü
#define u_UML_1252 "\xFC"
#define U_UML_1252 "\xDC"

struct NameCase {
    const char* a;
    const char* b;
    bool same;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.a << "\" / \"" << c.b << '"'; }

class SameNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(SameNameCases, FoldOnlyTheLettersOfTheNamesEncoding) {
    EXPECT_EQ(PathResolve::SameNameNoCase(GetParam().a, GetParam().b), GetParam().same)
        << GetParam().a << " / " << GetParam().b;
    EXPECT_EQ(PathResolve::SameNameNoCase(GetParam().b, GetParam().a), GetParam().same)
        << GetParam().b << " / " << GetParam().a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameNameCases,
    ::testing::Values(
        NameCase{"Aircraft_S.txt", "AIRCRAFT_s.TXT", true}, NameCase{"Aircraft_S.txt", "Aircraft_T.txt", false},
        NameCase{"Aircraft_" KOT_UPPER ".txt", "aircraft_" KOT_LOWER ".txt", true},
        NameCase{"Aircraft_" KOT_UPPER ".txt", "Aircraft_" NJ_U_TE ".txt", false},
        NameCase{"M" U_UML_UTF8 "NCHEN", "m" u_UML_UTF8 "nchen", true},
        NameCase{"M" U_UML_UTF8 "NCHEN", "M" I_GRAVE_UTF8 "NCHEN", false},
        // Greek with its final sigma; Latin Extended-A and -B; Armenian.
        NameCase{"\xCE\xA0\xCE\xA4\xCE\x97\xCE\xA3\xCE\x95\xCE\x99\xCE\xA3", "\xCF\x80\xCF\x84\xCE\xB7\xCF\x83\xCE\xB5\xCE\xB9\xCF\x82", true},
        NameCase{"\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA", true},      // ŁÓDŹ / łódź
        NameCase{"\xC7\x8D", "\xC7\x8E", true},                                        // Ǎ / ǎ
        NameCase{"\xD4\xB1", "\xD5\xA1", true},                                        // Ա / ա
        NameCase{"\xC5\x81", "\xC5\x83", false},                                       // Ł / Ń
        // Every letter Unicode's simple case folding folds, in every script.
        NameCase{"\xE1\xBC\x88\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", "\xE1\xBC\x80\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", true},  // ἈΘΉΝΑ / ἀθήνα
        NameCase{"\xE1\xBE\x88", "\xE1\xBE\x80", true},                              // ᾈ / ᾀ (prosgegrammeni)
        NameCase{"\xE2\xB1\xA2\xE2\xB1\xA4", "\xC9\xAB\xC9\xBD", true},              // ⱢⱤ / ɫɽ (Latin Extended-C)
        NameCase{"\xEA\x9C\xB2\xEA\x9D\xB9", "\xEA\x9C\xB3\xEA\x9D\xBA", true},      // ꜲꝹ / ꜳꝺ (Latin Extended-D)
        NameCase{"\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", true},  // ＡＢＣ / ａｂｃ
        NameCase{"\xEA\x99\x80\xEA\x9A\x98", "\xEA\x99\x81\xEA\x9A\x99", true},      // ꙀꚘ / ꙁꚙ (Cyrillic Extended-B)
        NameCase{"\xE1\xB2\x80", "\xD0\xB2", true},                                  // ᲀ / в (Cyrillic Extended-C)
        NameCase{"\xE1\xB2\x90\xE1\xB2\x91", "\xE1\x83\x90\xE1\x83\x91", true},      // ᲐᲑ / აბ (Georgian)
        NameCase{"\xEA\xAD\xB0", "\xE1\x8E\xA0", true},                              // ꭰ / Ꭰ (Cherokee folds to capitals)
        NameCase{"\xF0\x90\x90\x80\xF0\x90\x90\x81", "\xF0\x90\x90\xA8\xF0\x90\x90\xA9", true},  // 𐐀𐐁 / 𐐨𐐩 (beyond the BMP)
        NameCase{"\xE1\xBA\x9E", "\xC3\x9F", true},                                  // ẞ / ß
        // Simple folding only: one character never becomes two, nor a fullwidth letter ASCII.
        NameCase{"\xC3\x9F", "ss", false}, NameCase{"\xC4\xB0", "i", false}, NameCase{"\xEF\xBC\xA1", "A", false},
        // Names that are not UTF-8 are Windows-1252: their letter pairs fold.
        NameCase{"m" u_UML_1252 "nchen", "M" U_UML_1252 "NCHEN", true},
        NameCase{"\x8A" "koda", "\x9A" "KODA", true},
        // A name of each kind matches only where the bytes beyond ASCII are the same.
        NameCase{"M" U_UML_UTF8 "NCHEN", "m" u_UML_1252 "nchen", false},
        NameCase{"a\xC3\x9C" "x", "A\xE3\x9C" "x", false},
        // Overlong forms and surrogates are no UTF-8: byte by byte as Windows-1252.
        NameCase{"\xC0\xAF", "\xE0\xAF", true}, NameCase{"\xED\xA0\x80x", "\xED\xA0\x80X", true},
        // ... but a valid sequence beside them is a character, never two bytes:
        // "\xCD\xA0" is U+0360, not the Windows-1252 pair of "\xED\xA0".
        NameCase{"\xED\xA0\x80", "\xCD\xA0\x80", false},
        // A name that is UTF-8 but for a stray byte: its UTF-8 letters fold as
        // letters (never byte by byte into another letter), the stray bytes as
        // Windows-1252, and a stray byte never equals a character.
        NameCase{"Aircraft_" KOT_UPPER "\xE9.txt", "Aircraft_" NJ_U_TE "\xE9.txt", false},
        NameCase{"Aircraft_" KOT_UPPER "\xC9.txt", "aircraft_" KOT_LOWER "\xE9.txt", true},
        NameCase{"M" U_UML_UTF8 "NCHEN\xE9", "M" I_GRAVE_UTF8 "NCHEN\xE9", false},
        NameCase{"M" U_UML_UTF8 "NCHEN\xC9", "m" u_UML_UTF8 "nchen\xE9", true},
        NameCase{"\xC3\xA9\xFF", "\xE9\xFF", false},
        NameCase{"x" U_UML_1252 "\xE9", "X" u_UML_1252 "\xC9", true},
        // The Windows-1252 byte of a sign is not its UTF-8 character (\xB0 and U+00B0).
        NameCase{KOT_UPPER "\xB0", KOT_LOWER "\xC2\xB0", false}));

// One case of the look-up: what the folder holds, the name asked for, the kind
// wanted and the entry found (nullptr: nothing).
enum class Made { File, Folder, DeadLink };

struct LookupCase {
    const char* label;
    std::vector<std::pair<std::string, Made>> entries;
    std::string asked;
    PathResolve::Entry wanted;
    const char* found;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class FindNoCaseCases : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindNoCaseCases, FindsTheEntryOfThatNameAndKindOnly) {
    const LookupCase& c = GetParam();
    TempFolder dir;
    for (const auto& [name, made] : c.entries) {
        switch (made) {
            case Made::File: dir.Write(name, "x"); break;
            case Made::Folder: fs::create_directories(dir / name); break;
            case Made::DeadLink:
                fs::create_directories((dir / name).parent_path());
                fs::create_symlink(dir / "nowhere", dir / name);
                break;
        }
    }
    const auto got = PathResolve::FindNoCase(dir.Path(), fs::path(c.asked), c.wanted);
    if (c.found == nullptr) {
        EXPECT_FALSE(got.has_value()) << c.label << ": found " << got->string();
    } else {
        ASSERT_TRUE(got.has_value()) << c.label;
        EXPECT_EQ(*got, dir / c.found) << c.label;
    }
    // A file the program names itself is taken only when it is that file.
    if (c.wanted == PathResolve::Entry::File) {
        const fs::path asked = dir / c.asked;
        EXPECT_EQ(PathResolve::FileAsItLies(asked), c.found ? dir / c.found : asked) << c.label;
    }
}

using PathResolve::Entry;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindNoCaseCases,
    ::testing::Values(
        LookupCase{"another Cyrillic name", {{"Aircraft_" NJ_U_TE ".txt", Made::File}},
                   "Aircraft_" KOT_UPPER ".txt", Entry::File, nullptr},
        LookupCase{"Cyrillic in other case", {{"aircraft_" KOT_LOWER ".txt", Made::File}},
                   "Aircraft_" KOT_UPPER ".txt", Entry::File, "aircraft_" KOT_LOWER ".txt"},
        LookupCase{"another Latin name", {{"Airports_M" I_GRAVE_UTF8 "NCHEN.txt", Made::File}},
                   "Airports_M" U_UML_UTF8 "NCHEN.txt", Entry::File, nullptr},
        LookupCase{"Latin in other case", {{"airports_m" u_UML_UTF8 "nchen.txt", Made::File}},
                   "Airports_M" U_UML_UTF8 "NCHEN.txt", Entry::File, "airports_m" u_UML_UTF8 "nchen.txt"},
        LookupCase{"Windows-1252 bytes in other case", {{"airports_m" u_UML_1252 "nchen.txt", Made::File}},
                   "Airports_M" U_UML_1252 "NCHEN.txt", Entry::File, "airports_m" u_UML_1252 "nchen.txt"},
        LookupCase{"Windows-1252 bytes against UTF-8", {{"airports_m" u_UML_1252 "nchen.txt", Made::File}},
                   "Airports_M" U_UML_UTF8 "NCHEN.txt", Entry::File, nullptr},
        LookupCase{"a folder of that name in other case",
                   {{"AIRCRAFT_S.TXT", Made::Folder}, {"aircraft_S.txt", Made::File}}, "Aircraft_S.txt", Entry::File,
                   "aircraft_S.txt"},
        LookupCase{"a folder of that name, any entry",
                   {{"AIRCRAFT_S.TXT", Made::Folder}, {"aircraft_S.txt", Made::File}}, "Aircraft_S.txt", Entry::Any,
                   "aircraft_S.txt"},
        LookupCase{"a folder wanted beside a file",
                   {{"AIRCRAFT_S.TXT", Made::File}, {"aircraft_S.txt", Made::Folder}}, "Aircraft_S.txt",
                   Entry::Folder, "aircraft_S.txt"},
        LookupCase{"a dead link of that name in other case",
                   {{"AIRCRAFT_S.TXT", Made::DeadLink}, {"aircraft_S.txt", Made::File}}, "Aircraft_S.txt",
                   Entry::File, "aircraft_S.txt"},
        LookupCase{"only a dead link", {{"AIRCRAFT_S.TXT", Made::DeadLink}}, "Aircraft_S.txt", Entry::Any, nullptr},
        LookupCase{"only a folder", {{"AIRCRAFT_S.TXT", Made::Folder}}, "Aircraft_S.txt", Entry::File, nullptr},
        LookupCase{"the exact spelling first",
                   {{"AIRCRAFT_S.TXT", Made::File}, {"Aircraft_S.txt", Made::File}}, "Aircraft_S.txt", Entry::File,
                   "Aircraft_S.txt"},
        LookupCase{"the exact spelling of another kind",
                   {{"AIRCRAFT_S.TXT", Made::File}, {"Aircraft_S.txt", Made::Folder}}, "Aircraft_S.txt",
                   Entry::File, "AIRCRAFT_S.TXT"},
        LookupCase{"a file named like a folder on the way",
                   {{"SCENEDB", Made::File}, {"SceneDB/Scenery/x.bgl", Made::File}}, "scenedb/scenery",
                   Entry::Folder, "SceneDB/Scenery"}));

TEST(PathResolve, ResolveInsideGivesTheWrittenNameForAMissingFileAndRefusesEscapes) {
    TempFolder dir;
    dir.Write("Sample/Existing.AIR", "x");
    EXPECT_EQ(*PathResolve::ResolveInside(dir / "Sample", "existing.air"), dir.Path() / "Sample/Existing.AIR");
    EXPECT_EQ(*PathResolve::ResolveInside(dir / "Sample", "sub\\new.air"), dir.Path() / "Sample/sub/new.air");
    dir.Write("outside.air", "x");
    EXPECT_FALSE(PathResolve::ResolveInside(dir / "Sample", "..\\outside.air").has_value());
    EXPECT_FALSE(PathResolve::FindInside(dir / "Sample", "..\\outside.air").has_value());
    EXPECT_FALSE(PathResolve::FindInside(dir / "Sample", "new.air").has_value());
}

TEST(PathResolve, FolderListingIsSortedByCaselessName) {
    TempFolder dir;
    for (const char* name : {"beta", "Alpha", "gamma", "BETA2", "alpha1"}) dir.Write(name, "x");
    fs::create_directories(dir / "Delta");
    std::vector<std::string> names;
    for (const auto& p : PathResolve::ListFolderSorted(dir.Path())) names.push_back(p.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha1", "beta", "BETA2", "Delta", "gamma"}));
    EXPECT_TRUE(PathResolve::ListFolderSorted(dir / "missing").empty());
    EXPECT_TRUE(PathResolve::ListFolderSorted(dir / "beta").empty());
}

TEST(PathResolve, PlatformPathReadsBackslashesAsSeparators) {
#ifndef _WIN32
    EXPECT_EQ(PathResolve::PlatformPath("/fs\\FS9\\").generic_string(), "/fs/FS9/");
#endif
    EXPECT_EQ(PathResolve::PlatformPath("/fs/FS9").generic_string(), "/fs/FS9");
}

}  // namespace
