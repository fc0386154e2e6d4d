#include "core/search/BatchTools.h"

#include <string>
#include <vector>

#include "core/simulator/FlightLevels.h"
#include "core/model/GeoMath.h"
#include "core/simulator/AirportPlaces.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/InstalledAircraftIndex.h"
#include "core/util/Cpu.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modBatchTools {

namespace {

// The answer of an input box as a whole number; nothing when cancelled or not one.
std::optional<int32_t> AskNumber(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    const auto answer = UI().InputBox(prompt, title, defaultText);
    if (!answer) return std::nullopt;
    return TryParseInt32(*answer);
}

void Refuse(const std::string& text, WindowRef owner) {
    modMsgBox::MsgBoxEx(text, MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
}

// At least four digits: "0042", "12345".
std::string FlightNumberText(int32_t number) {
    std::string digits = IntText(number);
    if (number >= 0 && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

}  // namespace

int32_t DrawWhole(int32_t start, int32_t end) {
    return RoundHalfEven((static_cast<double>(end) - start) * Random::Rnd() + start);
}

std::string CorrectFlightLevels() {
    modFlightSim::LevelStore levels;
    const InstalledAircraftIndex installedOf(gPlanAircraft, gFSAircraft);
    // Numeric work from here on: see Cpu::ClearUpperVectorState.
    Cpu::ClearUpperVectorState();
    // Every plan airport placed once; a leg then costs two look-ups.
    modMath::AirportPlaces places;
    const auto place = [&](std::string_view code) { return places.PositionOf(places.Find(code)); };
    for (tFlight& f : gFlights) {
        const int32_t installed = installedOf.InstalledIndexOf(f.AircraftId.view());
        if (installed < 0 || f.Legs.empty()) continue;
        const tFSAircraft& aircraft = gFSAircraft[static_cast<size_t>(installed)];
        const size_t n = f.Legs.size();
        // Legs 1 .. n-1, then leg 0 (which departs from the home airport).
        for (size_t k = 1; k <= n; ++k) {
            const size_t l = k % n;
            const std::string_view from = DepartureOf(f, l).view();
            const std::string_view to = f.Legs[l].Destination.view();
            int32_t distance = 0, course = 0;
            if (from != to) {
                const modMath::tGeoPosition* a = place(from);
                const modMath::tGeoPosition* b = place(to);
                // An airport that cannot be placed gives no band to choose
                // from: the leg keeps the level it has rather than a default.
                if (!a || !b) continue;
                modMath::GetDistanceAndCourse(*a, *b, distance, course);
            }
            levels.Store(f.Legs[l].FlightLevel,
                         modFlightSim::GetFlightLevel(f.FlightRules.view(), distance, course, aircraft, installed, false));
        }
    }
    return levels.KeptText();
}

std::optional<FlightNumberRange> AskFlightNumberRange(WindowRef owner) {
    const std::string title = "Random Flight Number";
    FlightNumberRange range;
    for (;;) {
        // The plan file keeps four characters of a flight number, so a number
        // above 9999 would come back cut: refused as the flight editor refuses it.
        const auto ask = [&](const char* prompt, const char* defaultText) -> std::optional<int32_t> {
            for (;;) {
                const auto value = AskNumber(prompt, title, defaultText);
                if (!value) return std::nullopt;
                if (*value < 0)
                    Refuse("Invalid value entered.", owner);
                else if (*value > kMaxFlightNumber)
                    Refuse(kFlightNumberTooLong, owner);
                else
                    return value;
            }
        };
        const std::optional<int32_t> start = ask("Please enter the start number:", "1");
        if (!start) return std::nullopt;
        const std::optional<int32_t> end = ask("Please enter the end number:", "999");
        if (!end) return std::nullopt;
        if (*end > *start) {
            range.Start = *start;
            range.End = *end;
            break;
        }
        Refuse("The start number has to be less than the end number.", owner);
    }
    range.Pairs = modMsgBox::MsgBoxEx("Do you want to use odd and even Flight Numbers?",
                                      MsgStyle::vbYesNo | MsgStyle::vbQuestion, modMsgBox::AppTitle,
                                      owner) == MsgResult::vbYes;
    return range;
}

void RandomizeFlightNumbers(const FlightNumberRange& range) {
    for (tFlight& f : gFlights) {
        bool partner = false;
        int32_t previous = 0;
        for (tLeg& leg : f.Legs) {
            int32_t number;
            if (!range.Pairs) {
                number = DrawWhole(range.Start, range.End);
            } else if (!partner) {
                // start < end, so the range holds an even number.
                do number = DrawWhole(range.Start, range.End);
                while (number % 2 != 0);
                partner = true;
            } else {
                number = previous + 1;
                partner = false;
            }
            previous = number;
            leg.FlightNumber = FlightNumberText(number);
        }
    }
}

std::optional<PercentRange> AskPercentRange(WindowRef owner) {
    const std::string title = "Random AI percentage";
    const auto ask = [&](const char* prompt, const char* defaultText) -> std::optional<int32_t> {
        for (;;) {
            const auto value = AskNumber(prompt, title, defaultText);
            if (!value) return std::nullopt;
            if (*value >= 1 && *value <= 99) return value;
            Refuse("Invalid value entered (1-99 allowed).", owner);
        }
    };
    for (;;) {
        const auto start = ask("Please enter the start percentage:", "1");
        if (!start) return std::nullopt;
        const auto end = ask("Please enter the end percentage:", "99");
        if (!end) return std::nullopt;
        if (*end > *start) return PercentRange{*start, *end};
        Refuse("The start percentage has to be less than the end value.", owner);
    }
}

void RandomizePercent(const PercentRange& range) {
    for (tFlight& f : gFlights) f.Percent = IntText(DrawWhole(range.Start, range.End)) + "%";
}

void RandomizePlanOrder() {
    const size_t n = gFlights.size();
    if (n < 2) return;
    // Each position takes a drawn index not taken before: a permutation.
    std::vector<bool> used(n, false);
    std::vector<tFlight> shuffled;
    shuffled.reserve(n);
    const int32_t last = static_cast<int32_t>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        int32_t k;
        do k = DrawWhole(0, last);
        while (used[static_cast<size_t>(k)]);
        used[static_cast<size_t>(k)] = true;
        shuffled.push_back(std::move(gFlights[static_cast<size_t>(k)]));
    }
    gFlights = std::move(shuffled);
}

std::string RemoveFixedEta() {
    int32_t kept = 0;
    std::string firstKept;
    for (tFlight& f : gFlights) {
        for (tLeg& leg : f.Legs) {
            if (!leg.FixedEta) continue;
            // An arrival that starts with "@" or "TNG" itself would be read as
            // fixed (or as a touch and go) again without its own "@".
            if (!modConfig::ArrivalReadsBack(leg.ArrivalTime, false, leg.TouchAndGo)) {
                if (kept++ == 0) firstKept = leg.ArrivalTime.str();
                continue;
            }
            leg.FixedEta = false;
        }
    }
    if (kept == 0) return {};
    return CountText(kept, "leg kept its fixed ETA", "legs kept their fixed ETA") +
           ": without it the flight plans file would read the arrival time '" + firstKept + "' back as another one.";
}

std::string RemoveMinus() {
    int32_t kept = 0;
    std::string firstKept;
    for (tFlight& f : gFlights) {
        if (f.Registration.find("-") == std::string_view::npos) continue;
        // Blanks the removal leaves at an end ("A -") are no part of the
        // registration the flight plans file keeps.
        const std::string without = Trim(ReplaceAll(f.Registration.view(), "-", ""));
        // "N/-/1" would become "N//1", and the reader would take the rest of
        // the line for a comment: such a registration keeps its "-" chars.
        if (!modConfig::FieldReadsBack(without)) {
            if (kept++ == 0) firstKept = f.Registration.str();
            continue;
        }
        f.Registration = without;
    }
    if (kept == 0) return {};
    return CountText(kept, "flight kept its registration", "flights kept their registration") +
           ": without its '-' chars the flight plans file would not read the registration '" + firstKept +
           "' back as it is.";
}

}  // namespace modBatchTools
