#include <gtest/gtest.h>

#include "core/shell/TextEscape.h"

namespace {

TEST(TextEscape, UnescapesAndEscapesByTheTable) {
    struct Case { const char* value; const char* text; };
    // value (escaped one-line form) <-> text (real characters); both directions hold.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"line1\\nline2", "line1\r\nline2"},
        {"a\\tb", "a\tb"},
        {"Boeing 737\\/800", "Boeing 737/800"},
        {"\\n\\n", "\r\n\r\n"},
        {"x\\n\\ty\\/z", "x\r\n\ty/z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnescapeText(c.value), c.text) << c.value;
        EXPECT_EQ(EscapeText(c.text), c.value) << c.value;
    }
}

TEST(TextEscape, OneWayCases) {
    // A bare slash is escaped on the way back.
    EXPECT_EQ(UnescapeText("a/b"), "a/b");
    EXPECT_EQ(EscapeText("a/b"), "a\\/b");
    // A lone CR or LF stays as it is.
    EXPECT_EQ(EscapeText("a\rb\nc"), "a\rb\nc");
    // Replacements run one after the other over the whole text: "\\n" reads as
    // a backslash before "\n".
    EXPECT_EQ(UnescapeText("\\\\n"), "\\\r\n");
}

TEST(EditorText, ShowsLinesWithLineFeedsAndTurnsTypedLinesBackIntoEscapes) {
    EXPECT_EQ(EditorTextFromValue("one\\ntwo\\/three"), "one\ntwo/three");
    EXPECT_EQ(ValueFromEditorText("one\ntwo/three"), "one\\ntwo\\/three");
    EXPECT_EQ(ValueFromEditorText("a\r\nb"), "a\\nb");
    EXPECT_EQ(ValueFromEditorText("\n"), "\\n");
    EXPECT_EQ(ValueFromEditorText("tab\there"), "tab\\there");
    EXPECT_EQ(ValueFromEditorText(""), "");
}

}  // namespace
