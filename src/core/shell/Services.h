#pragma once
// Small program-wide services with fakes for tests: the program folder, the
// random generator and the clock.

#include <chrono>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace App {
// The program's own folder: configuration files, TTools, Help and caches.
const std::filesystem::path& Path();
void SetPath(const std::filesystem::path& folder);
}  // namespace App

// One program-wide generator of uniform values in [0, 1).
namespace Random {
double Rnd();
// Seeds the generator (tests pass a fixed seed; the program seeds from the clock).
void Seed(uint64_t seed);
void SeedFromClock();
}  // namespace Random

// The clock: local wall time, replaceable by tests.
namespace Clock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
// Installs a fixed or scripted time source; an empty function restores the real clock.
void SetSource(std::function<TimePoint()> source);
// The clock's time broken down in the local time zone.
std::tm LocalNow();
// The clock's local date and time in the general form of the user's regional
// settings (the date and time forms of the process's locale, which the program
// takes from the user's environment at start), for the heads of printed and
// saved reports. Characters that Windows-1252 cannot hold become "?".
std::string GeneralDateTimeText();
}  // namespace Clock
