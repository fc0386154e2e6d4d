/*
 * Checks that SplitConfigLines ends a line only at LF or CRLF, adds no empty line after a final
 * break, and keeps a lone CR inside its line.
 */
#include <gtest/gtest.h>

#include "core/model/ConfigFileLines.h"

namespace {

TEST(SplitConfigLines, EndsLinesAtCrLfAndLfOnly) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(modConfig::SplitConfigLines(""), V{});
    EXPECT_EQ(modConfig::SplitConfigLines("a"), V{"a"});
    EXPECT_EQ(modConfig::SplitConfigLines("a\r\n"), V{"a"});
    EXPECT_EQ(modConfig::SplitConfigLines("a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(modConfig::SplitConfigLines("a\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(modConfig::SplitConfigLines("\r\n\r\n"), (V{"", ""}));
    // A CR with no LF after it stays in the line, so "a\rb" is one line and the last line keeps
    // its "\r".
    EXPECT_EQ(modConfig::SplitConfigLines("a\rb\r\nc\r"), (V{"a\rb", "c\r"}));
    EXPECT_EQ(modConfig::SplitConfigLines("\n"), V{""});
}

}  // namespace
