/*
 * Exercises IniFile, a line-based reader and editor of bracketed sections and key=value lines, and
 * the profile helpers built on it. Lookups of sections and keys ignore case, and the first of two
 * equal names wins. Set and Remove edit only the lines they must and keep every other byte of the
 * text, line ends included. The quoting helpers and GetProfile strip enclosing quotes and a
 * trailing comment. WriteProfileValue and GetProfileValue apply the same rules to a file on disk.
 */
#include "core/util/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "core/util/FileFaults.h"
#include "core/util/Text.h"

namespace {

TEST(IniFile, ListsSectionsInFileOrderOnceEachAsFirstSpelled) {
    const IniFile ini(
        "key=before any section\r\n"
        "[fltsim.0]\r\ntitle=a\r\n"
        "  [ FLTSIM.1 ]  \r\ntitle=b\r\n"
        "[General]\r\n"
        "[FltSim.0]\r\ntitle=duplicate\r\n"
        "[FltSim.7]\r\n"
        "[no close\r\n");
    // Header blanks inside and outside the brackets are trimmed, "[FltSim.0]" is dropped as a
    // case-insensitive repeat of "fltsim.0", and the key before any header and the unclosed "[no
    // close" make no section.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"fltsim.0", "FLTSIM.1", "General", "FltSim.7"}));
    // Same name as "[General]" in other case: HasSection ignores case.
    EXPECT_TRUE(ini.HasSection("GENERAL"));
    EXPECT_FALSE(ini.HasSection("no close"));
}

TEST(IniFile, ByteOrderMarkBeforeTheFirstHeaderIsSkipped) {
    // The three bytes are the UTF-8 byte-order mark; without skipping them the first header would
    // not start with '['.
    const IniFile ini("\xEF\xBB\xBF[fltsim.0]\r\ntitle=A\r\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"fltsim.0"}));
    EXPECT_EQ(ini.Get("fltsim.0", "title"), "A");
}

TEST(IniFile, EmptyTextHasNoSections) {
    EXPECT_TRUE(IniFile("").SectionNames().empty());
    // Keys and comments alone, with no header, still give no section.
    EXPECT_TRUE(IniFile("title=x\r\n; comment\r\n").SectionNames().empty());
}

TEST(IniFile, FirstOfTwoEqualSectionsOrKeysWins) {
    const IniFile ini("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\nother=4\r\n");
    // "K=2" is the same key as "k" in other case, so the earlier "1" is returned.
    EXPECT_EQ(ini.Get("A", "k"), "1");
    // Keys of the repeated section are not seen: the first section stands for both.
    EXPECT_FALSE(ini.Find("a", "other").has_value());
}

TEST(IniFile, KeyNamesOfASectionInFileOrderOnceEach) {
    const IniFile ini("[Sel]\r\n  Jet One =1\r\n; Commented=1\r\njet one=2\r\nProp=1\r\nno key line\r\n[sel]\r\nLater=1\r\n");
    // Names are trimmed of blanks, the ";" line and the line without '=' are skipped, "jet one"
    // repeats "Jet One", and "Later" sits in the repeated section "[sel]", whose keys are not
    // seen.
    EXPECT_EQ(ini.KeyNames("SEL"), (std::vector<std::string>{"Jet One", "Prop"}));
    EXPECT_TRUE(ini.KeyNames("missing").empty());
}

struct ValueCase {
    const char* line;
    const char* expected;
};

class IniFileValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IniFileValues, ValueIsTheTextAfterTheFirstEqualsWithBlanksRemoved) {
    // Each line sits alone in section "S" and is looked up as "s"/"KEY", so every case also checks
    // case-insensitive lookup.
    const IniFile ini(std::string("[S]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(ini.Get("s", "KEY"), GetParam().expected) << GetParam().line;
}

// Get keeps a ";" comment and quotes as part of the value; only the first '=' splits, so "a=b"
// stays whole, and an empty value is "".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileValues,
    ::testing::Values(ValueCase{"key=value", "value"}, ValueCase{"  key  =  value  ", "value"},
                      ValueCase{"key=\tvalue with blanks\t", "value with blanks"},
                      ValueCase{"key=value ; comment", "value ; comment"},
                      ValueCase{"key=\"quoted\"", "\"quoted\""}, ValueCase{"key=a=b", "a=b"},
                      ValueCase{"key=", ""}, ValueCase{"Key=Case kept", "Case kept"}));

TEST(IniFile, CommentLinesAndLinesWithoutEqualsAreNoKeys) {
    // Lone LF line ends here; ";key=commented" and the bare "key" make no key, so "key=real" is
    // the first and only one.
    const IniFile ini("[S]\n;key=commented\nkey\nkey=real\n");
    EXPECT_EQ(ini.Get("S", "key"), "real");
    EXPECT_FALSE(ini.Find("S", ";key").has_value());
    EXPECT_FALSE(ini.Find("Missing", "key").has_value());
}

TEST(IniFile, AllLineEndsSeparateLines) {
    // A lone CR, a lone LF and CR LF each end a line, and the last line counts without any line
    // end.
    const IniFile ini("[S]\rA=1\nB=2\r\nC=3");
    EXPECT_EQ(ini.Get("S", "A"), "1");
    EXPECT_EQ(ini.Get("S", "B"), "2");
    EXPECT_EQ(ini.Get("S", "C"), "3");
}

TEST(IniFile, SetReplacesOnlyTheValueLineKeepingTheKeysSpelling) {
    IniFile ini("; head\r\n[FLTSIM.0]\r\nTitle = Old ; c\r\nsim=x\r\n\r\n[General]\r\natc_type=A\r\n");
    ASSERT_TRUE(ini.Set("fltsim.0", "title", "New Name"));
    // The whole value line is rewritten as key=value: the blanks and the "; c" comment go, the key
    // keeps its "Title" spelling, and the header and other lines stay byte for byte.
    EXPECT_EQ(ini.Text(), "; head\r\n[FLTSIM.0]\r\nTitle=New Name\r\nsim=x\r\n\r\n[General]\r\natc_type=A\r\n");
    EXPECT_EQ(ini.Get("FLTSIM.0", "title"), "New Name");
}

TEST(IniFile, SetAddsAMissingKeyAfterTheSectionsLastKey) {
    IniFile ini("[FLTSIM.0]\nsim=x\n\n; note\n[General]\natc_type=A\n");
    ASSERT_TRUE(ini.Set("FLTSIM.0", "atc_heavy", "1"));
    // The new line goes right after "sim=x", before the empty and comment lines, and takes the
    // file's lone LF line end.
    EXPECT_EQ(ini.Text(), "[FLTSIM.0]\nsim=x\natc_heavy=1\n\n; note\n[General]\natc_type=A\n");
}

TEST(IniFile, SetAddsAKeyToASectionWithoutKeysAndToALastLineWithoutLineEnd) {
    IniFile empty("[A]\r\n[B]\r\nx=1");
    ASSERT_TRUE(empty.Set("A", "k", "v"));
    ASSERT_TRUE(empty.Set("B", "y", "2"));
    // In "[A]" the key follows the header directly; "x=1" first gets a CR LF so that "y=2" does
    // not join it.
    EXPECT_EQ(empty.Text(), "[A]\r\nk=v\r\n[B]\r\nx=1\r\ny=2\r\n");
}

// A lone CR line end beside a LF line end must not become one CR LF: every line
// the change did not mean to touch, empty ones too, stays a line of its own.
TEST(IniFile, ChangedLinesNeverJoinALoneCrWithTheNextLinesLf) {
    struct Case {
        const char* name;
        const char* text;
        // Selects Remove(section, "k") when true.
        bool remove;  // else Set(S, k, v)
        const char* section;
        const char* expected;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"key added before an empty LF line", "[S]\ra=1\n\n;end\n", false, "S", "[S]\ra=1\nk=v\r\n\n;end\n",
         {"[S]", "a=1", "k=v", "", ";end"}},
        {"section added after a last lone CR", "[S]\na=1\r", false, "T", "[S]\na=1\r\r\n[T]\nk=v\n",
         {"[S]", "a=1", "", "[T]", "k=v"}},
        {"key removed between a lone CR and an empty LF line", "[S]\rk=1\n\n;end", true, "S", "[S]\n\n;end",
         {"[S]", "", ";end"}},
        {"key added with CR line ends throughout", "[S]\ra=1\r\r;end\r", false, "S", "[S]\ra=1\rk=v\r\r;end\r",
         {"[S]", "a=1", "k=v", "", ";end"}},
    };
    for (const Case& c : cases) {
        IniFile ini(c.text);
        // Every case edits key "k"; only the section and the choice of Set or Remove differ.
        ASSERT_TRUE(c.remove ? ini.Remove(c.section, "k") : ini.Set(c.section, "k", "v")) << c.name;
        EXPECT_EQ(ini.Text(), c.expected) << c.name;
        // Splitting the result checks that no lone CR next to an LF was read as a single CR LF,
        // which would drop an empty line.
        EXPECT_EQ(SplitLines(ini.Text()), c.lines) << c.name;
    }
}

TEST(IniFile, SetAddsAMissingSectionAtTheEnd) {
    IniFile ini("[A]\r\nx=1");
    ASSERT_TRUE(ini.Set("Move", "Source", "EDDF"));
    // A missing section follows an empty line after the last line, and an empty file gets CR LF
    // line ends.
    EXPECT_EQ(ini.Text(), "[A]\r\nx=1\r\n\r\n[Move]\r\nSource=EDDF\r\n");
    IniFile fresh;
    ASSERT_TRUE(fresh.Set("Move", "Source", "EDDF"));
    EXPECT_EQ(fresh.Text(), "[Move]\r\nSource=EDDF\r\n");
}

TEST(IniFile, SetRefusesTextsThatWouldAddLinesOfTheirOwn) {
    IniFile ini("[A]\r\nx=1\r\n");
    const std::string before = ini.Text();
    // Each refused call names a line end, '=', a leading ';', brackets or an empty section, any of
    // which could make a new line, key or header.
    EXPECT_FALSE(ini.Set("A", "x", "1\r\n[FLTSIM.9]\r\ntitle=injected"));
    EXPECT_FALSE(ini.Set("A", "x\ny", "1"));
    EXPECT_FALSE(ini.Set("A", "x=y", "1"));
    EXPECT_FALSE(ini.Set("A", ";x", "1"));
    EXPECT_FALSE(ini.Set("A]\r\n[B", "x", "1"));
    EXPECT_FALSE(ini.Set("", "x", "1"));
    // Refused calls leave the text as it was.
    EXPECT_EQ(ini.Text(), before);
}

TEST(IniFile, RemoveDeletesTheKeyLineWithItsLineEnd) {
    IniFile ini("[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_TRUE(ini.Remove("a", "X"));
    EXPECT_EQ(ini.Text(), "[A]\r\ny=2\r\n");
    // The key is gone, so a second Remove finds nothing and reports false.
    EXPECT_FALSE(ini.Remove("a", "x"));
}

TEST(IniFile, CopiesKeepTheirOwnIndex) {
    IniFile a("[A]\r\nx=1\r\n");
    IniFile b = a;
    ASSERT_TRUE(a.Set("A", "x", "a much longer value than before"));
    // The copy has its own text and index, so an edit of a that moves offsets does not reach b.
    EXPECT_EQ(b.Get("A", "x"), "1");
    IniFile c = std::move(a);
    EXPECT_EQ(c.Get("A", "x"), "a much longer value than before");
}

// A quoted value is the text between its quotes, also with blanks and a ";"
// comment after the closing quote; other values lose only quotes enclosing
// all of them, and no comment is cut.
TEST(IniFile, AQuotedValueIsTheTextBetweenItsQuotesAlsoWithACommentAfterThem) {
    struct Case {
        std::string_view value;
        std::string_view unquoted;
        char quote;              // of the quoted value, 0 when the value is none
        std::string_view tail;   // after its closing quote
    };
    // A quote of 0 means FindQuotedProfileValue finds nothing; UnquoteProfileValue then returns
    // the value unchanged, except for "\"a\"b\"", whose enclosing quotes go.
    const Case cases[] = {
        {"\"Boeing\"", "Boeing", '"', ""},
        {"'Boeing'", "Boeing", '\'', ""},
        {"\"AI model; not flyable.\" ; by J. Doe", "AI model; not flyable.", '"', " ; by J. Doe"},
        {"'Air France F-GGRD; AI' ; livery 2", "Air France F-GGRD; AI", '\'', " ; livery 2"},
        {"\"Cruise 447 kts; range varies\";", "Cruise 447 kts; range varies", '"', ";"},
        {"\"A\"\t;x", "A", '"', "\t;x"},
        {"\"\" ; empty", "", '"', " ; empty"},
        {"\"a\"b\"", "a\"b", 0, ""},            // enclosing quotes around a quote of their kind
        {"\"A\" B ; c", "\"A\" B ; c", 0, ""},  // text after the closing quote
        {"\"A ; c", "\"A ; c", 0, ""},          // no closing quote
        {"\"A' ; c", "\"A' ; c", 0, ""},
        {"Plain ; c", "Plain ; c", 0, ""},
        {"\"", "\"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UnquoteProfileValue(c.value), c.unquoted);
        const auto quoted = FindQuotedProfileValue(c.value);
        // A value counts as quoted exactly when its row gives a quote character.
        ASSERT_EQ(quoted.has_value(), c.quote != 0);
        if (!quoted) continue;
        EXPECT_EQ(quoted->Quote, c.quote);
        EXPECT_EQ(quoted->Text, c.unquoted);
        EXPECT_EQ(quoted->Tail, c.tail);
    }
    // GetProfile combines case-insensitive lookup with unquoting, so the comment after the closing
    // quote is cut here, unlike with Get.
    const IniFile ini("[fltsim.0]\r\nmodel = \"heavy\" ; the heavy one\r\n");
    EXPECT_EQ(ini.GetProfile("FLTSIM.0", "MODEL"), "heavy");
}

TEST(ProfileFile, WriteValueRewritesTheFileKeepingOtherLines) {
    TempFolder dir;
    const auto file = dir.Write("aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n; keep me\r\nsim=s\r\n");
    std::string error;
    ASSERT_TRUE(WriteProfileValue(file, "FLTSIM.0", "sim", "t", &error)) << error;
    // Only the "sim" line changes; the header keeps its lower-case spelling and the comment line
    // stays.
    EXPECT_EQ(dir.Read("aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n; keep me\r\nsim=t\r\n");
    EXPECT_EQ(GetProfileValue(file, "fltsim.0", "SIM"), "t");
    // A file that is not there reads as an empty value, not as a failure.
    EXPECT_EQ(GetProfileValue(dir / "missing.cfg", "fltsim.0", "sim"), "");
}

TEST(ProfileFile, WriteValueCreatesAMissingFile) {
    TempFolder dir;
    ASSERT_TRUE(WriteProfileValue(dir / "action.kloda", "Move", "Percent", "50"));
    // A new file is written with CR LF line ends, like a fresh IniFile.
    EXPECT_EQ(dir.Read("action.kloda"), "[Move]\r\nPercent=50\r\n");
}

TEST(ProfileFile, FailedWriteLeavesTheOldFileAndSaysWhy) {
    TempFolder dir;
    const auto file = dir.Write("ro/aircraft.cfg", "[A]\r\nx=1\r\n");
    // Writes under "ro" fail only while this guard lives, to the test's end.
    const auto deny = FileFaults::DenyWritesUnder(dir / "ro");
    std::string error;
    EXPECT_FALSE(WriteProfileValue(file, "A", "x", "2", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("ro/aircraft.cfg"), "[A]\r\nx=1\r\n");
    // A value with a line end is refused as well.
    EXPECT_FALSE(WriteProfileValue(file, "A", "x", "2\r\n", &error));
}

}  // namespace
