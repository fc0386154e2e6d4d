/*
 * Table-driven checks of the flight editor's field validators, plus the day-prefix splitter. Each
 * case gives a raw text, whether the check accepts it, and either the normalized value it stores
 * or the refusal message it returns. Check runs one validator over such a table, so a new case
 * needs only a new row. The named tests cover times, flight levels, load percent, registration and
 * flight number, each against its own message constant.
 */
#include <gtest/gtest.h>

#include "core/flightedit/FlightEditFields.h"

namespace {

using namespace modFlightEdit;

// One row of a validator table. valueOrMessage is read as the stored value when ok is true and as
// the expected message otherwise, so one field serves both outcomes.
struct FieldCase {
    const char* text;
    bool ok;
    const char* valueOrMessage;
};

// Takes any validator of the form tFieldCheck(std::string_view). The trace names the input so that
// a failing row can be found among many.
void Check(tFieldCheck (*check)(std::string_view), const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        const tFieldCheck r = check(c.text);
        EXPECT_EQ(r.Ok, c.ok);
        // An accepted text must also come with an empty message, so a validator that fills Message
        // on success fails here.
        if (c.ok) {
            EXPECT_EQ(r.Value, c.valueOrMessage);
            EXPECT_EQ(r.Message, "");
        } else {
            // A refused row checks only the message and not Value, so whatever value is left after
            // a refusal is not tested.
            EXPECT_EQ(r.Message, c.valueOrMessage);
        }
    }
}

TEST(FlightEditFields, TimesAreHoursAndMinutesWithOrWithoutSeconds) {
    // Hours run 0 to 23 and minutes 0 to 59. Single digits are padded, blanks at either end are
    // trimmed, and missing seconds become :00, so '9:5' becomes '09:05:00'. More than three parts,
    // or a day prefix, is refused.
    Check(CheckTime, {{"9:5", true, "09:05:00"},
                      {"09:05", true, "09:05:00"},
                      {"23:59:59", true, "23:59:59"},
                      {" 7:30:15 ", true, "07:30:15"},
                      {"0:00", true, "00:00:00"},
                      {"24:00", false, InvalidTimeText},
                      {"12:60", false, InvalidTimeText},
                      {"12", false, InvalidTimeText},
                      {"", false, InvalidTimeText},
                      {"ab:cd", false, InvalidTimeText},
                      {"1:2:3:4", false, InvalidTimeText},
                      // A typed day part is no time: it is refused, not read past.
                      {"3/10:00", false, InvalidTimeText},
                      {"3/", false, InvalidTimeText}});
}

TEST(FlightEditFields, LevelsAreTenToNineNineNineStoredWithThreeDigits) {
    // A fraction is rounded with ties to even before the range check. So '9.5' and '10.5' both
    // become 10 and pass, while '999.5' rounds to 1000 and fails. The accepted level is stored
    // zero-padded to three digits.
    Check(CheckLevel, {{"35", true, "035"},
                       {"10", true, "010"},
                       {"999", true, "999"},
                       {"350", true, "350"},
                       {"9.5", true, "010"},   // halves to even: 10
                       {"10.5", true, "010"},
                       {"999.5", false, InvalidLevelText},  // 1000
                       {"5", false, InvalidLevelText},
                       {"1000", false, InvalidLevelText},
                       {"FL350", false, InvalidLevelText},
                       {"", false, InvalidLevelText}});
}

TEST(FlightEditFields, PercentIsAWholeNumberOneToNinetyNineWithItsSign) {
    // A trailing % is accepted and a fraction is cut to its whole number. So '50.4' stores '50%',
    // while '0.5' gives 0 and is refused. Accepted values are stored with a % sign.
    Check(CheckPercent, {{"50", true, "50%"},
                         {"50%", true, "50%"},
                         {"50.4", true, "50%"},  // the whole number that passed the check is stored
                         {"1", true, "1%"},
                         {"99", true, "99%"},
                         {"0.5", false, InvalidPercentText},  // 0
                         {"0", false, InvalidPercentText},
                         {"100", false, InvalidPercentText},
                         {"-5", false, InvalidPercentText},
                         {"half", false, InvalidPercentText},
                         {"", false, InvalidPercentText}});
}

TEST(FlightEditFields, RegistrationAndNumberMayNotBreakTheFlightLine) {
    // Commas, semicolons, a double slash and line breaks are refused. A single slash, inner blanks
    // and an empty text pass.
    Check(CheckRegistration, {{"D-EQLM", true, "D-EQLM"},
                              {"N1/QM", true, "N1/QM"},
                              {"", true, ""},
                              {"N1,QM", false, InvalidRegistrationText},
                              {"N1;QM", false, InvalidRegistrationText},
                              {"N1//QM", false, InvalidRegistrationText},
                              {"N1\r\nQM", false, InvalidRegistrationText},
                              {"N1\nQM", false, InvalidRegistrationText},
                              // The flight plans file keeps no blank at either end.
                              {" N1 QM ", true, "N1 QM"},
                              {"\tN1", true, "N1"}});
    // More than four characters gives its own length message, apart from the bad-character one.
    // Length is judged after trimming, so ' 1234 ' passes.
    Check(CheckFlightNumber, {{"0815", true, "0815"},
                              {"1", true, "1"},
                              {"", true, ""},
                              {"12345", false, NumberTooLongText},
                              {"1,2", false, InvalidNumberText},
                              {"1;2", false, InvalidNumberText},
                              {"1//", false, InvalidNumberText},
                              {"1\r", false, InvalidNumberText},
                              {" 12 ", true, "12"},
                              {" 1234 ", true, "1234"},
                              {"1 2", true, "1 2"}});
}

TEST(FlightEditFields, SplitDayPrefixSplitsAtTheFirstSlash) {
    // The prefix keeps its slash ('3/'), so it can be put back in front of a time as it is. With
    // no slash the prefix is empty and the whole text is the time.
    std::string prefix, time;
    SplitDayPrefix("3/22:15:00", prefix, time);
    EXPECT_EQ(prefix, "3/");
    EXPECT_EQ(time, "22:15:00");
    SplitDayPrefix("22:15:00", prefix, time);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(time, "22:15:00");
}

}  // namespace
