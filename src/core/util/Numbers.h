#pragma once
// Number conversions shared by every reader: locale-independent, halves round
// to even, integer division truncates toward zero, and a conversion that cannot
// be made says so instead of guessing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEvenDouble(double value);
// The same, saturated into the 32- and 64-bit ranges.
int32_t RoundHalfEven(double value);
int64_t RoundHalfEven64(double value);

// True when the whole text (blanks around it allowed) is a decimal number:
// optional sign, digits with an optional "." fraction, optional exponent.
bool IsNumeric(std::string_view text);

// Converts a whole numeric text; nothing when it is not one.
std::optional<double> TryParseDouble(std::string_view text);
// Converts a whole numeric text to a 32-bit integer, rounding a fraction half to
// even; nothing when the text is not a number or lies outside the range.
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);

// The numeric value at the start of a text (leading blanks skipped), 0 when
// there is none: "452.5 knots" gives 452.5, "abc" gives 0.
double Val(std::string_view text);

// A Boolean from settings text: a number (0 false, any other true) or the words
// True and False in any case; nothing for any other text.
std::optional<bool> TryParseBool(std::string_view text);
// The settings text of a Boolean: "-1" for true, "0" for false.
std::string BoolText(bool value);

// Decimal text of an integer, "-" before a negative one.
std::string IntText(int64_t value);
// A count and the words that follow it, in the singular for a count of 1 and
// in the plural for any other: CountText(1, "flight", "flights") is "1 flight",
// CountText(0, "flight", "flights") "0 flights". The words may go on past the
// noun to the verb that agrees with it ("flight was", "flights were").
std::string CountText(int64_t count, std::string_view one, std::string_view many);

// Integer division truncating toward zero; a zero divisor gives 0.
inline int64_t DivTrunc(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

// Decimal text of a double with up to `decimals` places, trailing zeros dropped
// ("452.5", "3", "-0.25"), "." as the separator.
std::string DoubleText(double value, int decimals = 6);
