#pragma once
// The turn-around rules (gTATime, gMaxTATime) applied to a flight's times: the
// check that names what is wrong with one flight, and the correction that
// moves departures and arrivals of every flight so that the ground times keep
// the rules and picks a new period for flights that are not weekly.
//
// Times are the stored GMT texts: "HH:MM:SS", and in weekly flights "d/HH:MM:SS"
// with the day d from 0 (Sunday) to 6 (Saturday). A moment is a time of day
// placed on a day counted from a base day; differences are whole seconds.
// A weekly flight runs within one week, so each of its times is placed at the
// first moment at or after the one before.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/model/TimeZones.h"
#include "core/model/WeekTime.h"

namespace modTurnAround {

using modFlightSim::TimeValue;

constexpr int32_t kOff = 999999;
constexpr TimeValue kWeekSeconds = 7 * 24 * 3600;

// The problem names, in the order in which they are reported.
enum Problem : uint32_t {
    ProblemTotalFlightTime = 1,
    ProblemDepartEarlier = 2,
    ProblemMinTurnAround = 4,
    ProblemMaxTurnAround = 8,
};
// The names of the problems of a mask in their fixed order, joined by " | ".
std::string ProblemText(uint32_t problems);

// The period and weekly-time readers every part of the program shares.
using modFlightSim::IsWeekly;
using modFlightSim::ReadPeriodHours;
using modFlightSim::ReadWeekTime;
using modFlightSim::tWeekTime;
// "HH:MM:SS" (the reader of modFlightSim::ParseTime).
std::optional<TimeValue> ReadDayTime(std::string_view text);

// The two times of each leg of a weekly flight, read once (nothing where a
// text cannot be read), and their moments on the flight's time line: every
// time at the first moment at or after the one before (modFlightSim), in the
// check, the correction and the flight editor's checks alike.
using modFlightSim::tLegWeekTimes;
using modFlightSim::tLegMoments;
std::vector<tLegWeekTimes> ReadLegWeekTimes(const std::vector<tLeg>& legs);

// The limits a check or correction works with (minutes and hours, kOff = off).
struct tTurnAroundLimits {
    int32_t MinMinutes = kOff;
    int32_t MaxHours = kOff;
};
// gTATime and gMaxTATime as they are now.
tTurnAroundLimits CurrentLimits();

// Checks one flight's times against its period and the limits: true when no
// problem was found; `problems` gets the names found (ProblemText). A time that
// cannot be read skips the step that needed it (the values of the step before
// stay in use); it never stops the check.
bool CheckFlightTimes(const tFlight& flight, std::string& problems);
uint32_t CheckFlightTimes(const tFlight& flight, const tTurnAroundLimits& limits);

// True when the flight's times cannot be flown under any turn-around rule: a
// leg departs before the one before it arrives, or its legs take longer than
// its period, so that it departs again before it has arrived. It is the check
// above with both rules off, so each such flight is also listed by the report
// of incorrect flight times.
bool DepartsBeforeArriving(const tFlight& flight);

// Corrects one flight in place (weekly or periodic correction). False, with the
// flight left as it was, when one of its times cannot be read.
bool CorrectFlightTimes(tFlight& flight, const tTurnAroundLimits& limits);
// What a correction of every flight did.
struct tCorrectionCounts {
    int32_t Unreadable = 0;      // flights whose times could not be read, left as they were
    int32_t PeriodsChanged = 0;  // flights that got a period of another length
};
// Corrects every flight of the list (removed ones included).
tCorrectionCounts CorrectAllFlightTimes(std::vector<tFlight>& flights, const tTurnAroundLimits& limits);

// The message of the correction command: the flights it left, then how many
// got a new period (nothing said of a count of 0).
std::string CorrectionMessage(const tCorrectionCounts& counts);

}  // namespace modTurnAround
