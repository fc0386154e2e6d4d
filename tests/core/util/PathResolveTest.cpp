#include "core/util/PathResolve.h"

#include <gtest/gtest.h>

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
