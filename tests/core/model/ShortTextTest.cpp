/*
 * Tests a text type that keeps short texts inline and longer ones on the heap, checking that it
 * behaves like std::string across that boundary. The tests cover copy, move and assignment,
 * embedded zero bytes, and assignment from a view into the object's own text. They also check the
 * packed key that Pack builds for short texts: two keys must be equal exactly when their texts
 * are, however each object got its value. Pack must refuse texts longer than 11 bytes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/model/ShortText.h"

namespace {

// The lengths straddle the inline limit: 11 is the longest text Pack accepts, and 12, 40 and 5000
// go past it.
TEST(ShortText, KeepsTextsOfEveryLengthAroundTheInlineLimit) {
    for (size_t n : {0u, 1u, 10u, 11u, 12u, 40u, 5000u}) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
        ShortText t(s);
        EXPECT_EQ(t.size(), n);
        EXPECT_EQ(t, s);
        EXPECT_EQ(std::string(t.c_str()), s);
        ShortText copy = t;
        ShortText moved = std::move(copy);
        EXPECT_EQ(moved, s);
        // A moved-from ShortText is required to be empty, not merely valid.
        EXPECT_TRUE(copy.empty());
        ShortText assigned;
        assigned = moved;
        // Assigning through a const reference makes source and target the same object, so the text
        // must survive being assigned over itself.
        const ShortText& self = assigned;  // a self-assignment, through a reference
        assigned = self;
        EXPECT_EQ(assigned.str(), s);
    }
}

TEST(ShortText, HoldsZeroBytesAndSelfSubstrings) {
    const std::string withZero("a\0b", 3);
    ShortText t(withZero);
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t, withZero);
    ShortText s("1/07:30:00");
    // The source view points into s's own storage, so assignment must read the substring before
    // overwriting.
    s = s.view().substr(2);
    EXPECT_EQ(s, "07:30:00");
    ShortText longText(std::string(30, 'x') + "tail");
    // The same overlap for a long text: 30 'x' plus "tail" is 34 bytes, and substr(26) leaves four
    // 'x' and "tail", eight bytes.
    longText = longText.view().substr(26);
    EXPECT_EQ(longText, "xxxxtail");
}

TEST(ShortText, ReadsLikeAString) {
    ShortText t = "KLAX";
    EXPECT_TRUE(t == "KLAX");
    EXPECT_TRUE("KLAX" == t);
    EXPECT_TRUE(t != std::string("KSFO"));
    EXPECT_TRUE(t < ShortText("KSFO"));
    EXPECT_EQ("#" + t, "#KLAX");
    EXPECT_EQ(t + std::string("-1"), "KLAX-1");
    EXPECT_EQ(t + ',', "KLAX,");
    std::string s = t;
    s += t;
    EXPECT_EQ(s, "KLAXKLAX");
    t += "X";
    EXPECT_EQ(t, "KLAXX");
    EXPECT_EQ(t.substr(1, 2), "LA");
    EXPECT_EQ(t.find('X'), 3u);
    EXPECT_EQ(t.front(), 'K');
    EXPECT_EQ(t.back(), 'X');
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "KLAXX");
    std::unordered_set<ShortText> set{ShortText("a"), ShortText("a"), ShortText("b")};
    EXPECT_EQ(set.size(), 2u);
    t.clear();
    EXPECT_TRUE(t.empty());
}

}  // namespace

namespace {

// Texts of every inline length, with zero bytes, reached through every way a
// ShortText gets its value: two keys are equal exactly when the texts are.
TEST(ShortTextPack, KeysAreEqualExactlyWhenTheTextsAre) {
    using namespace std::string_literals;
    // The texts cover every length from 0 to 11, case, a trailing space and trailing zero bytes.
    // "A", "A\0" and "A\0\0" differ only in zeros, so a key that only padded the bytes with zeros
    // would make them equal.
    const std::vector<std::string> texts = {"",          "A",           "a",           "AB",         "ABC",
                                            "ABCD",      "ABCDE",       "ABCDEFG",     "ABCDEFGH",   "ABCDEFGHI",
                                            "ABCDEFGHIJ", "ABCDEFGHIJK", "A\0"s,       "A\0\0"s,     "\0"s,
                                            "KSEA",      "KSEa",        "KSEA "};
    // Each key is taken from the object itself: a copy would be made afresh.
    struct Seen {
        std::string Text;
        ShortText::Packed Key;
    };
    std::vector<Seen> seen;
    // Each object is packed both through the member and through the static overload on its view,
    // and the two keys must agree.
    const auto note = [&](const ShortText& t) {
        Seen s{std::string(t.view()), {}};
        ASSERT_TRUE(t.Pack(s.Key)) << t;
        ShortText::Packed fromView;
        ASSERT_TRUE(ShortText::Pack(t.view(), fromView)) << t;
        EXPECT_TRUE(s.Key == fromView) << t;
        seen.push_back(s);
    };
    for (const std::string& t : texts) {
        note(ShortText(t));  // constructed
        ShortText assigned("a text far too long to be held inline");
        assigned = t;  // from the heap back inline
        note(assigned);
        ShortText shrunk("ABCDEFGHIJK");
        shrunk = t;  // over a longer inline text
        note(shrunk);
        ShortText moved("XYZW");
        ShortText taken(std::move(moved));
        // A moved-from object must pack like the empty text.
        note(moved);  // emptied by a move
        moved = t;    // then given a value
        note(moved);
        ShortText cleared("QRSTUVWXYZ");
        cleared.clear();
        note(cleared);
        cleared += t;  // emptied, then appended to
        note(cleared);
        ShortText over("MNOPQRS");
        over = ShortText(t);  // moved over
        note(over);
    }
    // Each text is noted 8 times, giving 144 entries that are all compared pairwise, so keys of
    // equal texts reached by different routes must match.
    for (const Seen& a : seen)
        for (const Seen& b : seen)
            EXPECT_EQ(a.Key == b.Key, a.Text == b.Text) << "'" << a.Text << "' and '" << b.Text << "'";
    // A 12-character text is past what Pack holds, so both forms return false.
    ShortText::Packed none;
    EXPECT_FALSE(ShortText("ABCDEFGHIJKL").Pack(none));
    EXPECT_FALSE(ShortText::Pack("ABCDEFGHIJKL", none));
}

}  // namespace
