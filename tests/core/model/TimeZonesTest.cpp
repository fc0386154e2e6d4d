/*
 * Tests reading and writing clock times and shifting them by zone offsets given as text such as
 * "GMT +05:30". ToGmt false adds the offset and true subtracts it, both modulo 24 hours. The
 * day-prefix form "d/" and the day-name form " (Name)" step the day when the shift crosses
 * midnight. RetimeText takes a shown text from one zone to another by way of GMT.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/TimeZones.h"

using namespace modFlightSim;

namespace {

// On unreadable text the helper records a failure and returns 0, so the calling test carries on.
TimeValue T(const char* text) {
    auto v = ParseTime(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(0);
}

// A single-digit hour, surrounding spaces and a missing seconds field are accepted. Hours from 24,
// minutes or seconds from 60, a day prefix and extra fields are refused.
TEST(ParseTime, ReadsClockTextsAndRefusesOthers) {
    EXPECT_EQ(ParseTime("00:00:00"), 0);
    EXPECT_EQ(ParseTime("23:59:59"), 86399);
    EXPECT_EQ(ParseTime("7:05:03"), 7 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(ParseTime(" 10:30 "), 10 * 3600 + 30 * 60);
    for (const char* bad : {"", "10", "24:00:00", "12:60:00", "12:00:60", "3/10:00:00", "10:00:00:00", "ab:cd:ef",
                            "10::00", "100:00:00", "10:00:0x", "-1:00:00"})
        EXPECT_FALSE(ParseTime(bad).has_value()) << bad;
}

// The value is taken modulo a day, so -60 wraps back to 23:59:00.
TEST(FormatTime, WritesTheTimeOfDayWithTwoDigitsEach) {
    EXPECT_EQ(FormatTime(7 * 3600 + 5 * 60 + 3), "07:05:03");
    EXPECT_EQ(FormatTime(0), "00:00:00");
    EXPECT_EQ(FormatTime(kSecondsPerDay + 3600), "01:00:00");  // the day part is ignored
    EXPECT_EQ(FormatTime(-60), "23:59:00");
}

// ToGmt true means Time is in Zone and is moved to GMT, so the offset is subtracted.
struct ShiftCase {
    const char* Time;
    const char* Zone;
    bool ToGmt;
    const char* Expected;
};

// For example, 23:30:00 plus two hours is 25:30, which wraps to 01:30:00, and 00:15:00 minus 3:30
// is -3:15, which wraps to 20:45:00.
TEST(ShiftTime, MovesByTheZoneOffsetModulo24Hours) {
    const ShiftCase cases[] = {
        {"23:30:00", "GMT +02:00", false, "01:30:00"},
        {"00:15:00", "GMT -03:30", false, "20:45:00"},
        {"20:45:00", "GMT -03:30", true, "00:15:00"},
        {"10:00:00", "GMT +05:30", false, "15:30:00"},
        {"15:30:00", "GMT +05:30", true, "10:00:00"},
        {"23:59:59", "GMT +00:01", false, "00:00:59"},
        {"12:00:00", "GMT +05:40", false, "17:40:00"},
        {"12:00:00", "GMT -12:00", false, "00:00:00"},
        {"12:00:00", "GMT +14:00", false, "02:00:00"},
        {"12:00:00", "+02:00", false, "14:00:00"},     // "GMT" is not needed
        {"12:00:00", "GMT x02:00", false, "14:00:00"},  // any first character but "-" is positive
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftTime(T(c.Time), c.Zone, c.ToGmt), c.Expected) << c.Time << " " << c.Zone << " " << c.ToGmt;
}

TEST(ShiftTime, ZoneTextsThatMustNotShift) {
    // No offset, no ":" in the offset, or "GMT" in lower case (the hour part is then unreadable
    // and only the minutes "+00" apply).
    for (const char* zone : {"GMT", "", "  ", "GMT +5", "gmt +02:00", "GMTGMT", "GMT +ab:cd"}) {
        // A zone that does not shift must hold in both directions.
        EXPECT_EQ(ShiftTime(T("12:00:00"), zone, false), "12:00:00") << zone;
        EXPECT_EQ(ShiftTime(T("12:00:00"), zone, true), "12:00:00") << zone;
    }
    // An unreadable part is passed over while the other still applies.
    EXPECT_EQ(ShiftTime(T("12:00:00"), "GMT +xx:30", false), "12:30:00");
    // Here the minutes are unreadable and only the two hours apply.
    EXPECT_EQ(ShiftTime(T("12:00:00"), "GMT +02:yy", false), "14:00:00");
}

// Index 14 is GMT with offset 0; index 0 is -720 minutes, twelve hours west.
TEST(ShiftTime, EveryListedZoneShiftsThereAndBack) {
    // The offsets of the 38 zones in minutes, west to east.
    const int32_t offsets[38] = {-720, -660, -600, -540, -480, -420, -360, -300, -240, -210, -180, -150, -120,
                                 -60,  0,    60,   120,  180,  210,  240,  270,  300,  330,  340,  360,  390,
                                 405,  420,  450,  480,  540,  570,  600,  630,  660,  720,  780,  840};
    ASSERT_EQ(TimeZones.size(), 38u);
    EXPECT_EQ(TimeZones[14], "GMT");
    for (size_t i = 0; i < TimeZones.size(); ++i) {
        const auto zone = TimeZones[i];
        for (const char* time : {"00:00:00", "12:00:00", "23:59:59"}) {
            const std::string there = ShiftTime(T(time), zone, false);
            // The expected text relies on FormatTime wrapping, so 23:59:59 in a zone to the east
            // comes out on the next day's clock.
            EXPECT_EQ(there, FormatTime(T(time) + offsets[i] * 60)) << zone << " " << time;
            // Shifting back to GMT must restore the starting time exactly.
            EXPECT_EQ(ShiftTime(T(there.c_str()), zone, true), time) << zone;
        }
    }
}

// The day text is passed by reference; DayAfter is what the call must leave in it.
struct DayCase {
    const char* Time;
    const char* Zone;
    bool ToGmt;
    const char* DayBefore;
    const char* ExpectedTime;
    const char* DayAfter;
};

// Prefix days run 0 to 6 and wrap, with 0 before 6 on the way back. An empty text or "7/" is left
// alone while the time still shifts.
TEST(ShiftTimeDayPrefix, CarriesTheWeekDayAcrossMidnightBothWays) {
    const DayCase cases[] = {
        {"00:15:00", "GMT -03:30", false, "0/", "20:45:00", "6/"},  // back across Sunday midnight
        {"20:45:00", "GMT -03:30", true, "6/", "00:15:00", "0/"},   // forward across Saturday midnight
        {"23:30:00", "GMT +02:00", false, "6/", "01:30:00", "0/"},
        {"23:30:00", "GMT +02:00", false, "3/", "01:30:00", "4/"},
        {"01:30:00", "GMT +02:00", true, "4/", "23:30:00", "3/"},
        {"01:30:00", "GMT +02:00", true, "1/", "23:30:00", "0/"},
        {"23:59:59", "GMT +00:01", false, "2/", "00:00:59", "3/"},
        {"10:00:00", "GMT +05:30", false, "5/", "15:30:00", "5/"},  // same day
        {"10:30:00", "GMT +00:20", false, "5/", "10:50:00", "5/"},  // equal hours never move the day
        {"00:15:00", "GMT -03:30", false, "", "20:45:00", ""},      // unknown day text: time still shifts
        {"00:15:00", "GMT -03:30", false, "7/", "20:45:00", "7/"},
        {"00:15:00", "GMT +5", false, "0/", "00:15:00", "0/"},  // no shift, no day change
    };
    for (const auto& c : cases) {
        std::string day = c.DayBefore;
        EXPECT_EQ(ShiftTimeDayPrefix(T(c.Time), c.Zone, day, c.ToGmt), c.ExpectedTime) << c.Time << " " << c.Zone;
        EXPECT_EQ(day, c.DayAfter) << c.Time << " " << c.Zone << " " << c.DayBefore;
    }
}

// A forward shift from " (Saturday)" wraps to " (Sunday)", and a back shift from " (Sunday)" gives
// " (Saturday)".
TEST(ShiftTimeDayName, CarriesTheDayNameAcrossMidnightBothWays) {
    const DayCase cases[] = {
        {"23:30:00", "GMT +02:00", false, " (Friday)", "01:30:00", " (Saturday)"},
        {"23:30:00", "GMT +02:00", false, " (Saturday)", "01:30:00", " (Sunday)"},
        {"00:15:00", "GMT -03:30", false, " (Sunday)", "20:45:00", " (Saturday)"},
        {"00:15:00", "GMT -03:30", false, " (Monday)", "20:45:00", " (Sunday)"},
        {"20:45:00", "GMT -03:30", true, " (Saturday)", "00:15:00", " (Sunday)"},
        {"10:00:00", "GMT +05:30", false, " (Friday)", "15:30:00", " (Friday)"},
        // The text is compared exactly: a bare name or other case is never replaced.
        {"23:30:00", "GMT +02:00", false, "Friday", "01:30:00", "Friday"},
        {"23:30:00", "GMT +02:00", false, " (friday)", "01:30:00", " (friday)"},
    };
    for (const auto& c : cases) {
        std::string day = c.DayBefore;
        EXPECT_EQ(ShiftTimeDayName(T(c.Time), c.Zone, day, c.ToGmt), c.ExpectedTime) << c.Time << " " << c.Zone;
        EXPECT_EQ(day, c.DayAfter) << c.Time << " " << c.Zone << " '" << c.DayBefore << "'";
    }
}

TEST(ShiftTimeDayPrefix, ZoneChangeThroughGmtKeepsTheWeekConsistent) {
    // Shown in GMT -03:30, moved to GMT +05:30 through GMT with the same day text.
    std::string day = "0/";
    // 22:00:00 in GMT -03:30 is 01:30:00 GMT, which crosses midnight, so the day moves from 0 to
    // 1.
    const std::string gmt = ShiftTimeDayPrefix(T("22:00:00"), "GMT -03:30", day, true);
    EXPECT_EQ(gmt, "01:30:00");
    EXPECT_EQ(day, "1/");
    // 01:30:00 plus 5:30 is 07:00:00 with no midnight crossed, so the day stays 1.
    const std::string shown = ShiftTimeDayPrefix(T(gmt.c_str()), "GMT +05:30", day, false);
    EXPECT_EQ(shown, "07:00:00");
    EXPECT_EQ(day, "1/");
}

// For example, "3/05:00:00" in GMT +05:30 is 23:30 GMT on day 2, and that minus 3:30 gives
// "2/20:00:00". An empty old zone adds no offset.
TEST(RetimeText, MovesShownTimesBetweenZonesThroughGmt) {
    struct Case {
        const char* Text;
        const char* OldZone;
        const char* NewZone;
        DayForm Form;
        const char* Expected;
    };
    const Case cases[] = {
        {"23:00:00", "GMT", "GMT +02:00", DayForm::DayPrefix, "01:00:00"},
        {"6/23:00:00", "GMT", "GMT +02:00", DayForm::DayPrefix, "0/01:00:00"},
        {"0/01:00:00", "GMT +02:00", "GMT", DayForm::DayPrefix, "6/23:00:00"},
        // Nine hours back between the two half-hour zones.
        {"3/10:00:00", "GMT +05:30", "GMT -03:30", DayForm::DayPrefix, "3/01:00:00"},
        {"3/05:00:00", "GMT +05:30", "GMT -03:30", DayForm::DayPrefix, "2/20:00:00"},
        {"23:30:00 (Saturday)", "GMT", "GMT +01:00", DayForm::DayName, "00:30:00 (Sunday)"},
        {"00:30:00 (Sunday)", "GMT +01:00", "GMT -01:00", DayForm::DayName, "22:30:00 (Saturday)"},
        {"12:00:00", "", "GMT +01:00", DayForm::DayName, "13:00:00"},
        // Not a time: the text stays as it is.
        {"", "GMT", "GMT +01:00", DayForm::DayPrefix, ""},
        {"6/", "GMT", "GMT +01:00", DayForm::DayPrefix, "6/"},
        {"25:00:00 (Monday)", "GMT", "GMT +01:00", DayForm::DayName, "25:00:00 (Monday)"},
    };
    // Texts that are not times, including an hour of 25, come back unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(RetimeText(c.Text, c.OldZone, c.NewZone, c.Form), c.Expected)
            << c.Text << " " << c.OldZone << " -> " << c.NewZone;
    }
}

// Starting from Saturday 23:45:00, the way there and back must restore both the day prefix and the
// time for each listed zone.
TEST(RetimeText, EveryZoneThereAndBackRestoresTheText) {
    for (std::string_view zone : TimeZones) {
        const std::string there = RetimeText("6/23:45:00", "GMT", zone, DayForm::DayPrefix);
        EXPECT_EQ(RetimeText(there, zone, "GMT", DayForm::DayPrefix), "6/23:45:00") << zone;
    }
}

}  // namespace
