#include "core/model/TurnAround.h"

#include <array>
#include <cstdlib>
#include <span>

#include "core/shell/AppState.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modTurnAround {

namespace {

constexpr TimeValue kDay = modFlightSim::kSecondsPerDay;

TimeValue Abs(TimeValue v) { return v < 0 ? -v : v; }

// Whole days from the base day to a moment (moments before it count negative).
TimeValue DayOf(TimeValue moment) { return moment >= 0 ? moment / kDay : -((-moment + kDay - 1) / kDay); }

bool MinOn(const tTurnAroundLimits& l) { return l.MinMinutes != kOff; }
bool MaxOn(const tTurnAroundLimits& l) { return l.MaxHours != kOff; }

// Judges one ground time: earlier than the arrival (when `order` is asked
// for), shorter than the minimum, or longer than the maximum; the first that
// holds counts.
uint32_t JudgeGroundTime(TimeValue g, const tTurnAroundLimits& l, bool order) {
    if (order && g < 0) return ProblemDepartEarlier;
    if (MinOn(l) && g <= TimeValue{l.MinMinutes} * 60 - 1) return ProblemMinTurnAround;
    if (MaxOn(l) && g > TimeValue{l.MaxHours} * 3600) return ProblemMaxTurnAround;
    return 0;
}

uint32_t CheckWeekly(const std::vector<tLeg>& legs, const tTurnAroundLimits& limits) {
    const std::vector<tLegMoments> moments = modFlightSim::PlaceWeeklyLegs(ReadLegWeekTimes(legs));
    uint32_t found = 0;
    TimeValue total = 0;
    // A time that cannot be read leaves out the ground and flight times it bounds.
    for (size_t i = 0; i < moments.size(); ++i) {
        if (i > 0 && moments[i - 1].Arrival && moments[i].Departure) {
            const TimeValue g = *moments[i].Departure - *moments[i - 1].Arrival;
            total += Abs(g);
            found |= JudgeGroundTime(g, limits, true);
        }
        if (moments[i].Departure && moments[i].Arrival) total += Abs(*moments[i].Arrival - *moments[i].Departure);
    }
    if (total >= kWeekSeconds) found |= ProblemTotalFlightTime;
    // A negative closing time (the flight is longer than a week) names nothing further.
    const TimeValue closing = kWeekSeconds - total;
    if (MinOn(limits) && closing >= 0 && closing <= TimeValue{limits.MinMinutes} * 60 - 1)
        found |= ProblemMinTurnAround;
    else if (MaxOn(limits) && closing > TimeValue{limits.MaxHours} * 3600)
        found |= ProblemMaxTurnAround;
    return found;
}

uint32_t CheckPeriodic(const tFlight& flight, const tTurnAroundLimits& limits) {
    const std::vector<tLeg>& legs = flight.Legs;
    std::vector<std::optional<TimeValue>> deps(legs.size()), arrs(legs.size());
    for (size_t i = 0; i < legs.size(); ++i) {
        deps[i] = ReadDayTime(legs[i].DepartureTime);
        arrs[i] = ReadDayTime(legs[i].ArrivalTime);
    }
    uint32_t found = 0;
    TimeValue total = 0;
    TimeValue arrival = 0, departure = 0;
    for (size_t i = 0; i < legs.size(); ++i) {
        if (i > 0) {
            if (arrs[i - 1]) arrival = *arrs[i - 1];
            if (deps[i]) departure = *deps[i];
            if (departure < arrival) departure += kDay;
            const TimeValue g = departure - arrival;
            total += g;
            found |= JudgeGroundTime(g, limits, false);
        }
        if (deps[i]) departure = *deps[i];
        if (arrs[i]) arrival = *arrs[i];
        if (arrival < departure) arrival += kDay;
        total += arrival - departure;
    }
    // Without a readable period there is nothing to measure the cycle against.
    const std::optional<int32_t> hours = ReadPeriodHours(flight.Period);
    if (!hours) return found;
    const TimeValue period = TimeValue{*hours} * 3600;
    if (total >= period) found |= ProblemTotalFlightTime;
    // The closing ground time: from the last arrival (as placed above) to the
    // next repetition's first departure.
    if (legs.empty() || !deps[0]) return found;
    const TimeValue lastArrival = arrival + kDay;
    TimeValue next = *deps[0] + period;
    if (next < lastArrival) next += kDay;
    found |= JudgeGroundTime(Abs(next - lastArrival), limits, false);
    return found;
}

// The new departure moment after an arrival moment A with the ground time g,
// when the pair needs one: a ground time that is negative, within a minute of
// the minimum, or within a minute of the maximum moves the departure to the
// minimum plus two minutes, or to the maximum less two minutes.
std::optional<TimeValue> NewDeparture(TimeValue arrival, TimeValue g, const tTurnAroundLimits& l) {
    if (g < 0) return arrival + (MinOn(l) ? TimeValue{l.MinMinutes} * 60 + 120 : 2820);
    if (MinOn(l) && g <= TimeValue{l.MinMinutes} * 60 + 59) return arrival + TimeValue{l.MinMinutes} * 60 + 120;
    if (MaxOn(l) && g > TimeValue{l.MaxHours} * 3600 - 60) return arrival + TimeValue{l.MaxHours} * 3600 - 120;
    return std::nullopt;
}

bool AllTimesReadable(const tFlight& flight, bool weekly) {
    for (const tLeg& leg : flight.Legs) {
        for (const ShortText* t : {&leg.DepartureTime, &leg.ArrivalTime}) {
            const bool ok = weekly ? ReadWeekTime(*t).has_value() : ReadDayTime(*t).has_value();
            if (!ok) return false;
        }
    }
    return true;
}


// Weekly flights keep their period; each departure after the first moves to
// keep the rules against the arrival before it (as already corrected), and its
// arrival moves with it, so the leg keeps its flight time. The closing ground
// time of the week is left alone.
void CorrectWeekly(std::vector<tLeg>& legs, const tTurnAroundLimits& limits) {
    const std::vector<tLegWeekTimes> times = ReadLegWeekTimes(legs);
    TimeValue arrival = modFlightSim::PlaceWeeklyLegs(std::span(times).first(1))[0].Arrival.value();
    for (size_t i = 1; i < legs.size(); ++i) {
        const TimeValue departure = modFlightSim::DepartureMomentAfter(arrival, *times[i].Departure);
        const TimeValue flown = modFlightSim::WeekMomentAtOrAfter(departure, *times[i].Arrival) - departure;
        const std::optional<TimeValue> moved = NewDeparture(arrival, departure - arrival, limits);
        if (moved) {
            legs[i].DepartureTime = modFlightSim::WeekTimeText(DayOf(*moved), *moved);
            legs[i].ArrivalTime = modFlightSim::WeekTimeText(DayOf(*moved + flown), *moved + flown);
        }
        arrival = moved.value_or(departure) + flown;
    }
}

void MoveLeg(tLeg& leg, TimeValue newDeparture) {
    const TimeValue shift = newDeparture - *ReadDayTime(leg.DepartureTime);
    leg.DepartureTime = modFlightSim::FormatTime(newDeparture);
    leg.ArrivalTime = modFlightSim::FormatTime(*ReadDayTime(leg.ArrivalTime) + shift);
}

// Flights that repeat within a day: the ground times are corrected and the
// shortest period that holds the cycle and the minimum is chosen; when not even
// a day does, the legs are packed as tightly as the minimum allows and the
// choice is made once more.
void CorrectPeriodic(tFlight& flight, const tTurnAroundLimits& limits) {
    static constexpr std::array<int32_t, 7> kHours = {1, 2, 4, 6, 8, 12, 24};
    std::vector<tLeg>& legs = flight.Legs;
    const TimeValue minimum = MinOn(limits) ? limits.MinMinutes : 0;
    for (int pass = 0; pass < 2; ++pass) {
        TimeValue total = 0;
        for (size_t i = 0; i < legs.size(); ++i) {
            if (i > 0) {
                const TimeValue arrival = *ReadDayTime(legs[i - 1].ArrivalTime);
                TimeValue departure = *ReadDayTime(legs[i].DepartureTime);
                if (departure < arrival) departure += kDay;
                const TimeValue g = departure - arrival;
                if (const auto moved = NewDeparture(arrival, g, limits)) {
                    MoveLeg(legs[i], *moved);
                    total += Abs(*moved - arrival);
                } else {
                    total += g;
                }
            }
            const TimeValue dep = *ReadDayTime(legs[i].DepartureTime);
            TimeValue arr = *ReadDayTime(legs[i].ArrivalTime);
            if (arr < dep) arr += kDay;
            total += arr - dep;
        }
        for (int32_t h : kHours) {
            if (total >= 0 && total <= (TimeValue{h} * 60 - minimum) * 60 - 1) {
                flight.Period = std::to_string(h) + "Hr";
                return;
            }
        }
        flight.Period = "24Hr";
        if (pass == 1) return;
        for (size_t i = 1; i < legs.size(); ++i)
            MoveLeg(legs[i], *ReadDayTime(legs[i - 1].ArrivalTime) + minimum * 60 + 120);
    }
}

}  // namespace

std::string ProblemText(uint32_t problems) {
    static constexpr std::array<std::pair<uint32_t, std::string_view>, 4> kNames = {{
        {ProblemTotalFlightTime, "Total flight time"},
        {ProblemDepartEarlier, "Depart earlier than arrival"},
        {ProblemMinTurnAround, "min. Turn-Around"},
        {ProblemMaxTurnAround, "max. Turn-Around"},
    }};
    std::string out;
    for (const auto& [bit, name] : kNames) {
        if (!(problems & bit)) continue;
        if (!out.empty()) out += " | ";
        out += name;
    }
    return out;
}

std::optional<TimeValue> ReadDayTime(std::string_view text) { return modFlightSim::ParseTime(text); }

std::vector<tLegWeekTimes> ReadLegWeekTimes(const std::vector<tLeg>& legs) {
    std::vector<tLegWeekTimes> times(legs.size());
    for (size_t i = 0; i < legs.size(); ++i) {
        times[i].Departure = ReadWeekTime(legs[i].DepartureTime);
        times[i].Arrival = ReadWeekTime(legs[i].ArrivalTime);
    }
    return times;
}

tTurnAroundLimits CurrentLimits() { return {gTATime, gMaxTATime}; }

uint32_t CheckFlightTimes(const tFlight& flight, const tTurnAroundLimits& limits) {
    return IsWeekly(flight.Period) ? CheckWeekly(flight.Legs, limits) : CheckPeriodic(flight, limits);
}

bool CheckFlightTimes(const tFlight& flight, std::string& problems) {
    const uint32_t found = CheckFlightTimes(flight, CurrentLimits());
    problems = ProblemText(found);
    return found == 0;
}

bool DepartsBeforeArriving(const tFlight& flight) { return CheckFlightTimes(flight, tTurnAroundLimits{}) != 0; }

bool CorrectFlightTimes(tFlight& flight, const tTurnAroundLimits& limits) {
    const bool weekly = IsWeekly(flight.Period);
    if (!AllTimesReadable(flight, weekly)) return false;
    if (weekly) {
        if (!flight.Legs.empty()) CorrectWeekly(flight.Legs, limits);
    } else {
        CorrectPeriodic(flight, limits);
    }
    return true;
}

tCorrectionCounts CorrectAllFlightTimes(std::vector<tFlight>& flights, const tTurnAroundLimits& limits) {
    tCorrectionCounts counts;
    for (tFlight& f : flights) {
        // A daily flight that becomes 4-hourly flies six times as often: the
        // user is told how many periods changed. The same length written
        // otherwise ("24hr" for "24Hr") is no change.
        const std::optional<int32_t> hours = ReadPeriodHours(f.Period);
        if (!CorrectFlightTimes(f, limits))
            ++counts.Unreadable;
        else if (!IsWeekly(f.Period) && ReadPeriodHours(f.Period) != hours)
            ++counts.PeriodsChanged;
    }
    return counts;
}

std::string CorrectionMessage(const tCorrectionCounts& counts) {
    const int32_t unreadable = counts.Unreadable;
    std::string text = unreadable == 0 ? std::string("Successfully checked Flight Timings for all flights.")
                                       : "Checked Flight Timings. " +
                                             CountText(unreadable, "flight was left unchanged because its times",
                                                       "flights were left unchanged because their times") +
                                             " could not be read.";
    if (counts.PeriodsChanged > 0)
        text.append(" ").append(CountText(counts.PeriodsChanged, "flight", "flights")).append(" got a new period.");
    return text;
}

}  // namespace modTurnAround
