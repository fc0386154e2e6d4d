/*
 * Tests the numeric helpers: half-to-even rounding that saturates at the int32 limits, parsers
 * that return an empty optional on bad input instead of a guess, a check for decimal number text,
 * leading-number extraction, and text forms of doubles and bools. Parsed text is rounded by the
 * same half-to-even rule as RoundHalfEven.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/util/Numbers.h"

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even neighbour: 2.5 gives 2 but 2.5001 gives 3, and -2.5 gives
    // -2, so negatives mirror positives.
    const std::pair<double, int32_t> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
                                                {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {361.5, 362}, {0, 0}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
    // Out-of-range values clamp to the int32 limits, and NaN gives 0.
    EXPECT_EQ(RoundHalfEven(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundHalfEven(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    // 5e9 + 0.5 is held exactly in a double, so it is a true tie and goes to the even 5000000000.
    EXPECT_EQ(RoundHalfEven64(5e9 + 0.5), 5000000000LL);
}

TEST(TryParseInt32, ReportsFailureInsteadOfGuessing) {
    EXPECT_EQ(TryParseInt32("42"), 42);
    EXPECT_EQ(TryParseInt32(" -7 "), -7);
    EXPECT_EQ(TryParseInt32("+3"), 3);
    // Fractions are accepted and rounded half to even, so 2.5 and 3.5 give 2 and 4.
    EXPECT_EQ(TryParseInt32("2.5"), 2);
    EXPECT_EQ(TryParseInt32("3.5"), 4);
    EXPECT_EQ(TryParseInt32("1e3"), 1000);
    EXPECT_EQ(TryParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(TryParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    // Plain digits of every length around the quick path's nine.
    EXPECT_EQ(TryParseInt32("095"), 95);
    EXPECT_EQ(TryParseInt32("0"), 0);
    EXPECT_EQ(TryParseInt32("000000000"), 0);
    EXPECT_EQ(TryParseInt32("999999999"), 999999999);
    // Ten-digit inputs leave the quick path; "0000000350" shows leading zeros do not count as
    // overflow.
    EXPECT_EQ(TryParseInt32("1234567890"), 1234567890);
    EXPECT_EQ(TryParseInt32("0000000350"), 350);
    // One past each int32 limit fails, as do hex, inner spaces, a trailing sign and a comma.
    for (const char* bad : {"", " ", "abc", "12a", "1,5", "2147483648", "-2147483649", ".", "-", "1e", "0x10", "35 0",
                            "350-", "9999999999"})
        EXPECT_FALSE(TryParseInt32(bad).has_value()) << bad;
}

TEST(TryParseInt64, ConvertsLargeWholeNumbersExactly) {
    // 2^53 + 1 cannot be held in a double, so whole numbers must not pass through one.
    EXPECT_EQ(TryParseInt64("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(TryParseInt64("12.5"), 12);
    EXPECT_FALSE(TryParseInt64("x").has_value());
    // A "+" belongs to the digits after it only.
    EXPECT_FALSE(TryParseInt64("+-3").has_value());
    EXPECT_FALSE(TryParseInt64("+").has_value());
    EXPECT_FALSE(TryParseInt64("++3").has_value());
    EXPECT_EQ(TryParseInt64("+3"), 3);
    EXPECT_EQ(TryParseInt64(" +42 "), 42);
}

TEST(IsNumeric, AcceptsDecimalFormsOnly) {
    for (const char* ok : {"0", "-1", "452.5", ".5", "5.", " 7 ", "1E5", "-2.5e-3"}) EXPECT_TRUE(IsNumeric(ok)) << ok;
    // Exponents need a leading digit, and inf and nan are refused.
    for (const char* bad : {"", "a", "1.2.3", "--1", "1 2", "e5", "inf", "nan"}) EXPECT_FALSE(IsNumeric(bad)) << bad;
}

TEST(Val, TakesTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(Val("452.5 knots"), 452.5);
    EXPECT_DOUBLE_EQ(Val("  -12abc"), -12);
    EXPECT_DOUBLE_EQ(Val("abc"), 0);
    EXPECT_DOUBLE_EQ(Val(""), 0);
}

TEST(TryParseBool, AcceptsNumbersAndWords) {
    // Any nonzero number is true, and words match without regard to case.
    EXPECT_EQ(TryParseBool("-1"), true);
    EXPECT_EQ(TryParseBool("0"), false);
    EXPECT_EQ(TryParseBool("1"), true);
    EXPECT_EQ(TryParseBool("2.5"), true);
    EXPECT_EQ(TryParseBool("True"), true);
    EXPECT_EQ(TryParseBool("FALSE"), false);
    EXPECT_FALSE(TryParseBool("yes").has_value());
    EXPECT_FALSE(TryParseBool("").has_value());
    EXPECT_EQ(BoolText(true), "-1");
    EXPECT_EQ(BoolText(false), "0");
}

TEST(DoubleText, DropsTrailingZeros) {
    EXPECT_EQ(DoubleText(452.5), "452.5");
    EXPECT_EQ(DoubleText(3.0), "3");
    EXPECT_EQ(DoubleText(-0.25), "-0.25");
    EXPECT_EQ(DoubleText(-0.0), "0");
    // Division truncates toward zero (-3.5 gives -3), and a zero divisor gives 0.
    EXPECT_EQ(DivTrunc(-7, 2), -3);
    EXPECT_EQ(DivTrunc(7, 0), 0);
}

}  // namespace
