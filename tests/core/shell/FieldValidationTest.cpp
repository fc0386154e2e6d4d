/*
 * Checks the field validation helpers. The pure checks (CheckStartNumber, CheckPercent, and
 * IsTimeOfDay with CheckTimeOfDay) turn text into a FieldCheck holding Ok, Value and Message, and
 * the Validate wrappers act on those checks. Each table is walked case by case with the text as a
 * scoped trace, so a failure names its input. A Validate function returns true when it refuses,
 * and the test names read that as keeping the focus on the field. A refusal shows its message
 * through the scripted user interface, and ResetAppState brackets the test that writes
 * gStartNumber.
 */
#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"

namespace {

using namespace FieldValidation;

// One row of a numeric table: message is compared only when ok is false, and value only when ok is
// true.
struct NumberCase {
    const char* text;
    bool ok;
    const char* message;  // when refused
    int32_t value;        // when accepted
};

TEST(CheckStartNumber, AcceptsWholeNumbersOfAtLeastOneAndRefusesTheRest) {
    // The table pins rounding half to even. "1.5" and "2.5" both give 2, and "0.5" rounds to 0, so
    // it is below one. "2147483647.5" rounds up past the int32_t range, while "2147483647.4" stays
    // inside it. Empty text and trailing letters are not numeric, but surrounding blanks are
    // accepted.
    const NumberCase cases[] = {
        {"1", true, "", 1},
        {" 250 ", true, "", 250},
        {"1.5", true, "", 2},
        {"2.5", true, "", 2},
        {"1e3", true, "", 1000},
        {"2147483647", true, "", 2147483647},
        {"2147483647.4", true, "", 2147483647},
        {"abc", false, NumberNotNumeric, 0},
        {"", false, NumberNotNumeric, 0},
        {"12a", false, NumberNotNumeric, 0},
        {"0", false, NumberBelowOne, 0},
        {"-3", false, NumberBelowOne, 0},
        {"0.4", false, NumberBelowOne, 0},
        {"0.5", false, NumberBelowOne, 0},
        {"-99999999999", false, NumberBelowOne, 0},
        {"2147483648", false, NumberTooLarge, 0},
        {"2147483647.5", false, NumberTooLarge, 0},
        {"1e20", false, NumberTooLarge, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldCheck check = CheckStartNumber(c.text);
        EXPECT_EQ(check.Ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(check.Value, c.value);
            EXPECT_EQ(check.Message, "");
        } else {
            EXPECT_EQ(check.Message, c.message);
        }
    }
}

TEST(CheckPercent, AcceptsOneToHundredAfterRoundingHalfToEven) {
    // The same rounding applies at the top of the range: "100.5" rounds to 100 and passes, while
    // "100.6" rounds to 101 and fails. "0.6" rounds to 1 and "0.5" to 0. Huge values of either
    // sign are out of range, not "not numeric".
    const NumberCase cases[] = {
        {"100", true, "", 100},     {"100.5", true, "", 100},  {"1", true, "", 1},
        {"0.6", true, "", 1},       {"55", true, "", 55},
        {"100.6", false, PercentAbove100, 0}, {"101", false, PercentAbove100, 0},
        {"1e30", false, PercentAbove100, 0},  {"0", false, PercentBelow1, 0},
        {"0.5", false, PercentBelow1, 0},     {"-1e30", false, PercentBelow1, 0},
        {"ten", false, PercentNotNumeric, 0}, {"", false, PercentNotNumeric, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldCheck check = CheckPercent(c.text);
        EXPECT_EQ(check.Ok, c.ok);
        if (c.ok)
            EXPECT_EQ(check.Value, c.value);
        else
            EXPECT_EQ(check.Message, c.message);
    }
}

TEST(IsTimeOfDay, AcceptsOnlyHoursMinutesAndOptionalSeconds) {
    // Hours take one or two digits, while minutes and seconds need exactly two. Hour 24, minute
    // 60, second 60, dates, AM/PM, a fourth part and a leading sign are refused. Surrounding
    // blanks are allowed.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"7:30", true},        {"07:30", true},      {"00:00:00", true},  {"23:59:59", true},
        {" 12:05:09 ", true},  {"0:00", true},       {"25:00:00", false}, {"24:00", false},
        {"12:60", false},      {"12:30:60", false},  {"12:5", false},     {"12:30:5", false},
        {"123:00", false},     {"12", false},        {"", false},         {"letters", false},
        {"2024-01-01", false}, {"1/2/2024", false},  {"12:30 PM", false}, {"12:30:00:00", false},
        {"12.30", false},      {"-1:30", false},     {":30", false},      {"12::30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsTimeOfDay(c.text), c.ok);
        // CheckTimeOfDay must agree with IsTimeOfDay: its message is empty exactly when the text
        // is a time.
        EXPECT_EQ(CheckTimeOfDay(c.text).Message, c.ok ? "" : InvalidTime);
    }
}

TEST(ValidateStartNumber, StoresAnAcceptedValueAndKeepsTheFocusOnARefusal) {
    ResetAppState();
    ScriptedUserInterface ui;
    // An accepted "1.5" returns false, so the field may be left, and stores the rounded 2 in
    // gStartNumber.
    EXPECT_FALSE(ValidateStartNumber("1.5", nullptr));
    EXPECT_EQ(gStartNumber, 2);

    // Each refusal is scripted before its call because the scripted interface fails on any
    // unexpected message. gStartNumber must keep the last accepted 2 through every refusal.
    ui.ExpectMessageStyle(NumberTooLarge, MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_TRUE(ValidateStartNumber("99999999999", nullptr));
    EXPECT_EQ(gStartNumber, 2);

    ui.ExpectMessageStyle(NumberNotNumeric, MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_TRUE(ValidateStartNumber("x", nullptr));
    ui.ExpectMessageStyle(NumberBelowOne, MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_TRUE(ValidateStartNumber("0", nullptr));
    EXPECT_EQ(gStartNumber, 2);
    ResetAppState();
}

TEST(ValidateTimeAndPercentFields, ShowTheirMessageOnlyOnARefusal) {
    ScriptedUserInterface ui;
    // With nothing scripted yet, these accepted values prove that no message appears. The two
    // refusals after them each consume one scripted message, in order.
    EXPECT_FALSE(ValidateTimeField("7:30", nullptr));
    EXPECT_FALSE(ValidatePercentField("100", nullptr));
    ui.ExpectMessageStyle(InvalidTime, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(PercentBelow1, MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_TRUE(ValidateTimeField("25:00:00", nullptr));
    EXPECT_TRUE(ValidatePercentField("0", nullptr));
}

}  // namespace
