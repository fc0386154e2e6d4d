/*
 * Converts between text and numbers for readers of settings and data files. NumericPrefix finds
 * the longest decimal number at the start of a trimmed text; the strict parsers need it to cover
 * the whole text, while Val takes whatever prefix there is. The integer parsers first try an exact
 * digit reading, then parse a double and round it half to even. The formatters turn Booleans,
 * counts and doubles back into text.
 */
#include "core/util/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/util/Text.h"

double RoundHalfEvenDouble(double value) {
    if (!std::isfinite(value)) return value;
    return std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
}

int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEvenDouble(value);
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined; +infinity lands here and gives the maximum.
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int64_t RoundHalfEven64(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEvenDouble(value);
    // 9.2233720368547758e18 is 2^63, one past the int64 maximum, so any r that reaches it
    // saturates.
    if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

namespace {

// Length of the numeric prefix of s (sign, digits, fraction, exponent); 0 when none.
size_t NumericPrefix(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
        // An exponent counts only with a digit: for "2e+x" the prefix stops before the "e", giving
        // length 1.
        if (expDigits > 0) i = j;
    }
    return i;
}

double ParsePrefix(std::string_view s, size_t len) {
    std::string_view p = s.substr(0, len);
    // from_chars takes a leading "-" but not a "+", so "+2.5" is read as "2.5".
    if (!p.empty() && p[0] == '+') p.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(p.data(), p.data() + p.size(), v);
    if (res.ec != std::errc()) {
        // from_chars refuses "-.5"-like forms on some libraries; fall back.
        return std::strtod(std::string(p).c_str(), nullptr);
    }
    return v;
}

}  // namespace

bool IsNumeric(std::string_view text) {
    const std::string_view t = TrimView(text);
    const size_t n = NumericPrefix(t);
    // Only the form is checked: "1e999" is numeric although TryParseDouble gives nothing for it.
    return n > 0 && n == t.size();
}

std::optional<double> TryParseDouble(std::string_view text) {
    const std::string_view t = TrimView(text);
    const size_t n = NumericPrefix(t);
    if (n == 0 || n != t.size()) return std::nullopt;
    const double v = ParsePrefix(t, n);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int32_t> TryParseInt32(std::string_view text) {
    // Up to nine plain digits (a level, a time, a count) read as they stand;
    // anything else goes the whole way.
    if (!text.empty() && text.size() <= 9) {
        // At most nine digits (999999999) always fit in int32, so v cannot overflow; blanks, a
        // sign or a fraction end the loop early and the text takes the double route, which trims.
        int32_t v = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
        if (i == text.size()) return v;
    }
    auto d = TryParseDouble(text);
    if (!d) return std::nullopt;
    const double r = RoundHalfEvenDouble(*d);
    // This refuses rather than saturates: "2147483647.4" rounds to the maximum and passes,
    // "2147483647.5" rounds to 2147483648 and gives nothing.
    if (r > 2147483647.0 || r < -2147483648.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    const std::string_view t = TrimView(text);
    // Whole integers convert exactly, without a round trip through double.
    {
        std::string_view p = t;
        // A "+" is skipped only before a digit: "+-3" is no number.
        if (p.size() > 1 && p[0] == '+' && p[1] >= '0' && p[1] <= '9') p.remove_prefix(1);
        int64_t v = 0;
        auto res = std::from_chars(p.data(), p.data() + p.size(), v);
        // The whole text must be consumed; "12.5" or "1e3" stops early and goes on to the double
        // route.
        if (res.ec == std::errc() && res.ptr == p.data() + p.size() && !p.empty()) return v;
    }
    auto d = TryParseDouble(text);
    if (!d) return std::nullopt;
    const double r = RoundHalfEvenDouble(*d);
    if (r >= 9.2233720368547758e18 || r < -9.2233720368547758e18) return std::nullopt;
    return static_cast<int64_t>(r);
}

double Val(std::string_view text) {
    const std::string_view t = TrimView(text);
    const size_t n = NumericPrefix(t);
    if (n == 0) return 0;
    const double v = ParsePrefix(t, n);
    // "1e999 feet" overflows to infinity and gives 0, as a text with no number does.
    return std::isfinite(v) ? v : 0;
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string_view t = TrimView(text);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    auto d = TryParseDouble(t);
    if (!d) return std::nullopt;
    // Any nonzero number is true: "2" and "-1" give true, "0.0" false.
    return *d != 0.0;
}

std::string BoolText(bool value) { return value ? "-1" : "0"; }

std::string IntText(int64_t value) { return std::to_string(value); }

std::string CountText(int64_t count, std::string_view one, std::string_view many) {
    std::string text = IntText(count);
    text.push_back(' ');
    text.append(count == 1 ? one : many);
    return text;
}

std::string DoubleText(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative value, such as -0.0000001 at six places, prints "-0.000000" and strips to
    // "-0".
    if (s == "-0") s = "0";
    return s;
}
