#include <gtest/gtest.h>

#include <ctime>

#include "core/shell/Services.h"

namespace {

// The date and time that heads the printed and saved reports is the clock's,
// in the date and time forms of the process's locale ("C" in the tests).
TEST(Clock, GeneralDateTimeTextIsTheClocksLocalTime) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const Clock::TimePoint when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    Clock::SetSource([when] { return when; });
    const std::string text = Clock::GeneralDateTimeText();
    Clock::SetSource({});
    EXPECT_EQ(text, "03/07/26 14:05:09");
}

}  // namespace
