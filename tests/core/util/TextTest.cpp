/*
 * Checks the text helpers one by one, mostly as tables of cases. Each case gives an input and the
 * exact result expected, so a change to the line splitting, trimming, case folding, replacing or
 * padding rules shows up as the first case that disagrees.
 */
#include <gtest/gtest.h>

#include "core/util/Text.h"

namespace {

// Copies each line that SplitLines yields into a std::string, so a whole result compares as one
// vector and is printed in full when it differs.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    for (auto l : SplitLines(text)) out.emplace_back(l);
    return out;
}

TEST(SplitLines, EveryLineEndKindEndsALine) {
    struct Case { std::string text; std::vector<std::string> lines; };
    // A CR LF pair is one line end, and a final line end adds no empty line: "a\r\nb\r\n" gives
    // two lines, while "\r\n" alone gives one empty line. CountLines must agree with the number of
    // lines in every case.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR is two line ends
        {"\r\n", {""}},
        {"x\r\ny\nz\rw", {"x", "y", "z", "w"}},
        // Kinds mixed over longer lines, so that a line end found ahead is used later.
        {"first line\rsecond\r\nthird one\n\nfourth\rfifth\n\r",
         {"first line", "second", "third one", "", "fourth", "fifth", ""}},
        {"a\r\r\nb\n\n\rc", {"a", "", "b", "", "", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text), c.lines) << "text: " << c.text;
        EXPECT_EQ(CountLines(c.text), c.lines.size()) << "text: " << c.text;
    }
}

TEST(Trim, RemovesSpacesAndTabsOnly) {
    EXPECT_EQ(Trim("  \tabc \t "), "abc");
    // The \x01 control byte stays, because only spaces and tabs count as blanks.
    EXPECT_EQ(Trim(" \x01x"), "\x01x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
}

TEST(SplitFields, KeepsEmptyFields) {
    auto f = SplitFieldsCopy("a,,b,", ',');
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[3], "");
    // An empty text still gives one empty field, just as a text without a separator gives one
    // field.
    EXPECT_EQ(SplitFieldsCopy("", ',').size(), 1u);
}

TEST(CaseFolding, FoldsAsciiAndWindows1252Letters) {
    EXPECT_TRUE(EqualsNoCase("KLOD_PS.cfg", "klod_ps.CFG"));
    EXPECT_TRUE(EqualsNoCase("\xC4\xD6\xDC", "\xE4\xF6\xFC"));  // ÄÖÜ / äöü
    // Ÿ is at 0x9F, not at 0xFF - 0x20 = 0xDF (ß), so case folding cannot be a plain 0x20 offset
    // over the upper half. The next two checks keep 0xD7/0xF7 and 0xDF/0xFF apart even though each
    // pair differs by 0x20.
    EXPECT_TRUE(EqualsNoCase("\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"));  // Š Œ Ž Ÿ
    EXPECT_FALSE(EqualsNoCase("\xD7", "\xF7"));  // × and ÷ are not a case pair
    EXPECT_FALSE(EqualsNoCase("\xDF", "\xFF"));  // ß has no capital here
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_EQ(UCase("gate a\xE9"), "GATE A\xC9");
    EXPECT_TRUE(StartsWithNoCase("FLTSIM.0", "fltsim"));
    EXPECT_TRUE(EndsWithNoCase("Aircraft.CFG", ".cfg"));
    EXPECT_EQ(FindNoCase("Air Canada", "CANADA"), 4u);
    EXPECT_EQ(FindNoCase("abc", "d"), std::string_view::npos);
    EXPECT_TRUE(LessNoCase("apple", "Banana"));
    EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    EXPECT_EQ(ReplaceAll("a/b/c", "/", "\\/"), "a\\/b\\/c");
    // In "aaa" the match at 0 is replaced and the scan goes on at 2, where only "a" is left, so
    // the result is "ba" and not "b". An empty pattern leaves the text as it is.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(PadRight, PadsToTheColumnAndNeverCuts) {
    struct Case {
        const char* text;
        int32_t width;
        const char* padded;
    };
    // Any width at or below the text length, negative widths included, returns the text unchanged.
    const Case cases[] = {{"ab", 5, "ab   "}, {"abcdef", 3, "abcdef"}, {"abc", 3, "abc"},
                          {"", 2, "  "},      {"ab", -1, "ab"},        {"x", -4, "x"}};
    for (const auto& c : cases) EXPECT_EQ(PadRight(c.text, c.width), c.padded) << c.text << " " << c.width;
}

}  // namespace
