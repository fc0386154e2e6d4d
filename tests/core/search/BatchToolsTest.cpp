/*
 * Tests the batch passes that draw random flight numbers, percentages and plan order, clear fixed
 * ETAs, strip '-' from registrations and reset flight levels. Each pass works on shared global
 * plan state (gFlights and the aircraft, airport and level-rule tables). Each test fills those
 * globals directly, runs a pass and reads the globals back. The fixture clears the globals around
 * every test and seeds Random with 7, so the statistical checks see the same draws on every run.
 * The prompt tests queue expected inputs and messages on a ScriptedUserInterface, then call an Ask
 * function with a null parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"

using namespace modBatchTools;
using PlanFixtures::Flight;
using PlanFixtures::Leg;

namespace {

// Builds a flight with `legs` legs whose fourth Leg argument alternates KSFO, KLAX, KSFO... (legs
// = 3 gives KSFO, KLAX, KSFO). Every leg starts at level "050", which the level tests use as the
// unchanged value, and the flight's percent is "50%".
tFlight TwoLegs(const std::string& id, const std::string& registration, int legs = 2) {
    std::vector<tLeg> l;
    const char* codes[] = {"KSFO", "KLAX"};
    for (int i = 0; i < legs; ++i) l.push_back(Leg("10:00:00", "11:00:00", "050", "1", codes[i % 2], "F", true));
    return Flight(id, registration, "50%", "24Hr", "IFR", l);
}

class BatchToolsTest : public ::testing::Test {
protected:
    // The globals outlive a test, so each one starts from an empty plan; the fixed seed keeps the
    // counts and "not N0 first" checks from varying between runs.
    void SetUp() override {
        ResetPlanSet();
        gFSAircraft.clear();
        gFLRules.clear();
        Random::Seed(7);
    }
    void TearDown() override {
        ResetPlanSet();
        gFSAircraft.clear();
        gFLRules.clear();
    }
};

// Ends half as likely: weights 0.5, 1, 1, 1, 0.5 sum to 4, so 40000 draws give about 10000 for
// each inner value and 5000 for 0 and for 4.
TEST_F(BatchToolsTest, DrawsHitTheEndsHalfAsOftenAsTheValuesBetween) {
    std::map<int32_t, int> seen;
    for (int i = 0; i < 40000; ++i) ++seen[DrawWhole(0, 4)];
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 5000, 600);
    EXPECT_NEAR(seen[2], 10000, 800);
    EXPECT_NEAR(seen[4], 5000, 600);
}

TEST_F(BatchToolsTest, FlightNumbersWithAndWithoutPairs) {
    gFlights = {TwoLegs("AC#1", "N1", 3), TwoLegs("AC#1", "N2", 4)};
    RandomizeFlightNumbers({1, 2, true});
    // start 1, end 2: every pair is 2 and 3; an odd last leg a lone 2.
    for (const tFlight& f : gFlights) {
        for (size_t l = 0; l < f.Legs.size(); ++l) EXPECT_EQ(f.Legs[l].FlightNumber, l % 2 == 0 ? "0002" : "0003");
    }

    // Every number lies in the range and is written with at least four
    // digits (leading zeros); with pairs, each pair is an even number and the
    // next one, an odd last leg alone.
    struct Case {
        FlightNumberRange range;
    };
    // 0-9 forces many repeats, and 95-120 with pairs lets an even draw of 120 take 121 as its
    // partner.
    const Case cases[] = {{{0, 99999, false}}, {{0, 9, false}}, {{95, 120, true}}, {{100, 20000, true}}};
    gFlights.clear();
    // Leg counts 1 to 7 mix even and odd leg counts, so lone last legs are checked too.
    for (int i = 0; i < 40; ++i) gFlights.push_back(TwoLegs("AC#1", "N" + std::to_string(i), 1 + i % 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.Start) + "-" + std::to_string(c.range.End) + (c.range.Pairs ? " pairs" : ""));
        RandomizeFlightNumbers(c.range);
        std::set<int32_t> seen;
        for (const tFlight& f : gFlights) {
            for (size_t l = 0; l < f.Legs.size(); ++l) {
                const std::string& text = f.Legs[l].FlightNumber;
                ASSERT_GE(text.size(), 4u) << text;
                ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
                const int32_t n = std::stoi(text);
                // Below 1000 the number is padded to four digits (7 becomes "0007"); from 1000 on
                // it is written as is (12345 stays "12345").
                EXPECT_EQ(text, n < 1000 ? std::string(4 - std::to_string(n).size(), '0') + std::to_string(n)
                                         : std::to_string(n));
                EXPECT_GE(n, c.range.Start) << text;
                // With pairs the odd partner can pass End by one, for example 120 followed by 121.
                EXPECT_LE(n, c.range.End + (c.range.Pairs ? 1 : 0)) << text;
                seen.insert(n);
                if (!c.range.Pairs) continue;
                if (l % 2 == 0) {
                    EXPECT_EQ(n % 2, 0) << text;
                } else {
                    // l is odd here, so l - 1 is the even leg that opened the pair.
                    EXPECT_EQ(n, std::stoi(f.Legs[l - 1].FlightNumber) + 1) << text;
                }
            }
        }
        // The numbers are drawn, not one number written everywhere.
        EXPECT_GT(seen.size(), 5u);
    }
}

TEST_F(BatchToolsTest, FlightNumberPrompts) {
    struct Case {
        std::vector<std::optional<std::string>> Answers;  // start, end, start, end ...
        std::vector<std::string> Refusals;                 // in order
        int32_t Pairs;                                      // answer to the pair question; 0 = not asked
        std::optional<FlightNumberRange> Expected;
    };
    // A refused start asks for the start again, and a refused end asks for the end again ("5",
    // "-3", "9" gives 5-9). An end equal to the start restarts from the start ("5", "5", "1", "2"
    // gives 1-2). Cancelling, a non-number, or a value too large for 32 bits ends with no range
    // and no message.
    const Case cases[] = {
        {{"10", "20"}, {}, MsgResult::vbYes, FlightNumberRange{10, 20, true}},
        {{"-1", "5", "9"}, {"Invalid value entered."}, MsgResult::vbNo, FlightNumberRange{5, 9, false}},
        {{"5", "-3", "9"}, {"Invalid value entered."}, MsgResult::vbNo, FlightNumberRange{5, 9, false}},
        {{"5", "5", "1", "2"}, {"The start number has to be less than the end number."}, MsgResult::vbNo,
         FlightNumberRange{1, 2, false}},
        {{std::nullopt}, {}, 0, std::nullopt},
        {{"1", "many"}, {}, 0, std::nullopt},
        {{"1", "4294967296"}, {}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedUserInterface ui;
        size_t refusal = 0;
        // A negative answer, or an end equal to the start before it, is followed in the script by
        // the next refusal text.
        for (size_t i = 0; i < c.Answers.size(); ++i) {
            ui.ExpectInput(c.Answers[i]);
            const bool negative = c.Answers[i] && c.Answers[i]->starts_with("-");
            const bool equalPair = i % 2 == 1 && c.Answers[i] && c.Answers[i - 1] && *c.Answers[i] == *c.Answers[i - 1];
            if ((negative || equalPair) && refusal < c.Refusals.size()) ui.ExpectMessage(c.Refusals[refusal++]);
        }
        // The pair question comes only after a valid range; vbYes sets Pairs and vbNo clears it.
        if (c.Pairs) ui.ExpectMessage("Do you want to use odd and even Flight Numbers?", c.Pairs);
        const auto range = AskFlightNumberRange(nullptr);
        ASSERT_EQ(range.has_value(), c.Expected.has_value());
        if (range) {
            EXPECT_EQ(range->Start, c.Expected->Start);
            EXPECT_EQ(range->End, c.Expected->End);
            EXPECT_EQ(range->Pairs, c.Expected->Pairs);
        }
    }
}

// The plan file keeps four characters of a flight number: a start or end above
// 9999 is refused and asked again, so no drawn number (pairs included) is longer.
TEST_F(BatchToolsTest, FlightNumbersAboveFourDigitsAreRefused) {
    struct Case {
        std::vector<std::string> Answers;  // with a refusal after each answer marked "!"
        FlightNumberRange Expected;
    };
    // The start and the end are checked separately: 10000 as a start and 10001 as an end are each
    // refused and asked again. INT32_MAX is refused for its length, not treated as bad input.
    const Case cases[] = {
        {{"1", "10001!", "9999"}, FlightNumberRange{1, 9999, true}},
        {{"10000!", "9000", "10001!", "9999"}, FlightNumberRange{9000, 9999, true}},
        {{"9998", "2147483647!", "9999"}, FlightNumberRange{9998, 9999, true}},
    };
    for (const Case& c : cases) {
        gFlights = {TwoLegs("AC#1", "N1", 3), TwoLegs("AC#1", "N2", 4)};
        ScriptedUserInterface ui;
        for (const std::string& a : c.Answers) {
            const bool refused = a.ends_with("!");
            ui.ExpectInput(refused ? a.substr(0, a.size() - 1) : a);
            if (refused) ui.ExpectMessage("The flight number can have at most 4 characters.");
        }
        ui.ExpectMessage("Do you want to use odd and even Flight Numbers?", MsgResult::vbYes);
        const auto range = AskFlightNumberRange(nullptr);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->Start, c.Expected.Start);
        EXPECT_EQ(range->End, c.Expected.End);
        EXPECT_TRUE(range->Pairs);
        RandomizeFlightNumbers(*range);
        for (const tFlight& f : gFlights)
            for (const tLeg& leg : f.Legs) {
                // In 9998-9999 the only pair is 9998 and 9999, so even a partner stays at four
                // characters.
                EXPECT_EQ(leg.FlightNumber.size(), 4u) << leg.FlightNumber.str();
                EXPECT_GE(std::stoi(leg.FlightNumber.str()), c.Expected.Start) << leg.FlightNumber.str();
            }
    }
}

TEST_F(BatchToolsTest, PercentPromptsAndDraws) {
    {
        ScriptedUserInterface ui;
        // 0 and 100 are refused by the bounds check, and each is followed by a retry of 1. Start 1
        // and end 1 are then refused for not being increasing, so 10 and 30 are asked for next.
        ui.ExpectInput("0").ExpectMessage("Invalid value entered (1-99 allowed).").ExpectInput("1");
        ui.ExpectInput("100").ExpectMessage("Invalid value entered (1-99 allowed).").ExpectInput("1");
        ui.ExpectMessage("The start percentage has to be less than the end value.");
        ui.ExpectInput("10").ExpectInput("30");
        const auto range = AskPercentRange(nullptr);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->Start, 10);
        EXPECT_EQ(range->End, 30);
    }
    {
        ScriptedUserInterface ui;
        ui.ExpectInput(std::nullopt);
        EXPECT_FALSE(AskPercentRange(nullptr).has_value());
    }
    // 200 flights over 99 values; more than 30 distinct results shows the values are drawn rather
    // than copied.
    for (int i = 0; i < 200; ++i) gFlights.push_back(TwoLegs("AC#1", "N1"));
    RandomizePercent({1, 99});
    std::set<std::string> seen;
    for (const tFlight& f : gFlights) {
        const int value = std::stoi(f.Percent.str());
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 99);
        // Percent is stored as the bare number plus '%', with no padding.
        EXPECT_EQ(f.Percent, std::to_string(value) + "%");
        seen.insert(f.Percent.str());
    }
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(BatchToolsTest, PlanOrderIsAPermutation) {
    // After the shuffle, sort plus unique proves that all 500 registrations survive with none
    // duplicated.
    for (int i = 0; i < 500; ++i) gFlights.push_back(TwoLegs("AC#1", std::string("N").append(std::to_string(i))));
    RandomizePlanOrder();
    std::vector<std::string> registrations;
    for (const tFlight& f : gFlights) registrations.push_back(f.Registration.str());
    EXPECT_NE(registrations.front(), "N0");
    std::sort(registrations.begin(), registrations.end());
    EXPECT_EQ(std::unique(registrations.begin(), registrations.end()), registrations.end());
    EXPECT_EQ(registrations.size(), 500u);

    // A single flight is the edge case: the shuffle must leave it in place.
    ResetPlanSet();
    gFlights = {TwoLegs("AC#1", "ONLY")};
    RandomizePlanOrder();
    EXPECT_EQ(gFlights[0].Registration, "ONLY");
}

TEST_F(BatchToolsTest, FixedEtaAndMinusAreRemovedFromEveryFlight) {
    // Flight 1 is marked Removed, yet both passes still change it. "N-1-2" shows that every '-' is
    // dropped, not just the first.
    gFlights = {TwoLegs("AC#1", "D-ABCD"), TwoLegs("AC#2", "N-1-2")};
    gFlights[1].Removed = true;
    gFlights[0].Legs[1].TouchAndGo = true;
    RemoveFixedEta();
    RemoveMinus();
    EXPECT_EQ(gFlights[0].Registration, "DABCD");
    EXPECT_EQ(gFlights[1].Registration, "N12");
    for (const tFlight& f : gFlights)
        for (const tLeg& l : f.Legs) EXPECT_FALSE(l.FixedEta);
    // RemoveFixedEta clears only FixedEta; the touch-and-go flag set above survives it.
    EXPECT_TRUE(gFlights[0].Legs[1].TouchAndGo);
}

// Remove '-' stores only registrations that the flight plans file reads back:
// one that would hold "//" without its "-" chars (the reader would take the rest
// of the line for a comment, and the flight would be lost) keeps them all, and
// the sentence the pass returns counts those and names the first.
TEST_F(BatchToolsTest, RemoveMinusKeepsARegistrationThatWouldNotReadBackAndSaysSo) {
    struct Case {
        const char* Registration;
        const char* After;
    };
    // The four kept entries are those that would read "N//1", "D//ABC", "//" and "N//1" once
    // stripped. Spaces left at the ends are trimmed ("- N1 -" becomes "N1"), "-" becomes empty,
    // and "/-" gives a single "/", which is stored.
    const Case cases[] = {
        {"D-ABCD", "DABCD"}, {"N/-/1", "N/-/1"}, {"- N1 -", "N1"},     {"D-/-/ABC", "D-/-/ABC"},
        {"N-/1", "N/1"},     {"/-/", "/-/"},     {"N/--/1", "N/--/1"}, {"-", ""},
        {"/-", "/"},         {"N1", "N1"},
    };
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed flights" : "flights of the plan");
        gFlights.clear();
        for (const Case& c : cases) gFlights.push_back(TwoLegs("AC#1", c.Registration));
        for (tFlight& f : gFlights) f.Removed = removed;
        const std::vector<tFlight> before = gFlights;
        // The count covers all four kept registrations, but only the first in plan order is named.
        EXPECT_EQ(RemoveMinus(),
                  "4 flights kept their registration: without its '-' chars the flight plans file would not read the "
                  "registration 'N/-/1' back as it is.");
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].Registration);
            EXPECT_EQ(gFlights[i].Registration, cases[i].After);
            // Nothing else of the flight changed.
            tFlight expected = before[i];
            expected.Registration = cases[i].After;
            EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], expected));
        }
    }
    gFlights = {TwoLegs("AC#1", "D-/-/ABC"), TwoLegs("AC#1", "D-ABC")};
    // With one kept registration the sentence switches to the singular; when nothing is kept, the
    // pass returns an empty string.
    EXPECT_EQ(RemoveMinus(),
              "1 flight kept its registration: without its '-' chars the flight plans file would not read the "
              "registration 'D-/-/ABC' back as it is.");
    EXPECT_EQ(gFlights[1].Registration, "DABC");
    gFlights = {TwoLegs("AC#1", "D-ABC")};
    EXPECT_EQ(RemoveMinus(), "");
}

TEST_F(BatchToolsTest, CorrectFlightLevelsChangesInstalledAircraftsLegsWithKnownAirports) {
    // The airport index is rebuilt after the table is replaced so that the pass can find KLAX and
    // KSFO by code.
    gPlanAirports = {{"KLAX", "N33* 56.55'", "W118* 24.48'", "126"}, {"KSFO", "N37* 37.17'", "W122* 22.49'", "13"}};
    RebuildPlanAirportIndex();
    gPlanLoaded = true;
    // One row for every distance and course: level 120 exactly.
    gFLRules = {{0, 99999, 0, 360, 120, 120, 0}, {-1, -1, 0, 360, 45, 45, 0}};
    // AC#2 names an aircraft with no installed title, so its legs keep "050". Jet matches the
    // installed title "JET" regardless of case.
    gPlanAircraft = {{"AC#1", "Jet", "450", 0}, {"AC#2", "Not Installed", "300", 0}};
    tFSAircraft jet;
    jet.Title = "JET";
    gFSAircraft = {jet};
    // The fourth flight names its plan aircraft in other letters: the same one.
    gFlights = {TwoLegs("AC#1", "N1"), TwoLegs("AC#2", "N2"), TwoLegs("AC#1", "N3"), TwoLegs("ac#1", "N4")};
    // Flight 2 uses the installed jet but touches the unknown airport ZZZZ, so neither of its legs
    // gets a new level. Its Removed flag does not exclude it from the check.
    gFlights[2].Removed = true;
    gFlights[2].Legs[1].Destination = "ZZZZ";  // unknown: both legs touch it
    RemoveFixedEta();
    CorrectFlightLevels();
    EXPECT_EQ(gFlights[0].Legs[0].FlightLevel, "120");
    EXPECT_EQ(gFlights[0].Legs[1].FlightLevel, "120");
    EXPECT_EQ(gFlights[1].Legs[0].FlightLevel, "050");
    EXPECT_EQ(gFlights[2].Legs[0].FlightLevel, "050");
    EXPECT_EQ(gFlights[2].Legs[1].FlightLevel, "050");
    EXPECT_EQ(gFlights[3].Legs[0].FlightLevel, "120");
    EXPECT_EQ(gFlights[3].Legs[1].FlightLevel, "120");
}

// A hand-edited file with ids that differ only in case, of two aircraft with
// different levels: each flight gets the levels of the aircraft its id names as
// written, whichever of the two comes first in the file.
TEST_F(BatchToolsTest, CorrectFlightLevelsTellsIdsThatDifferOnlyInCaseApart) {
    gPlanAirports = {{"KLAX", "N33* 56.55'", "W118* 24.48'", "126"}, {"KSFO", "N37* 37.17'", "W122* 22.49'", "13"}};
    RebuildPlanAirportIndex();
    gPlanLoaded = true;
    // Level 080 for aircraft that cannot climb higher, 120 for the others.
    gFLRules = {{0, 99999, 0, 360, 80, 80, 0}, {0, 99999, 0, 360, 120, 120, 0}};
    tFSAircraft jet, prop;
    jet.Title = "Jet";
    jet.MinFlightLevel = 100;
    jet.MaxFlightLevel = 400;
    prop.Title = "Prop";
    prop.MinFlightLevel = 50;
    prop.MaxFlightLevel = 90;
    gFSAircraft = {jet, prop};
    for (const bool jetFirst : {true, false}) {
        SCOPED_TRACE(jetFirst ? "AC#1 first" : "ac#1 first");
        // The exact-case id is matched first; only a spelling that equals neither id falls back to
        // the first case-insensitive match in gPlanAircraft order.
        gPlanAircraft = {{"AC#1", "Jet", "450", 0}, {"ac#1", "Prop", "200", 0}};
        if (!jetFirst) std::swap(gPlanAircraft[0], gPlanAircraft[1]);
        gFlights = {TwoLegs("AC#1", "N1"), TwoLegs("ac#1", "N2"), TwoLegs("Ac#1", "N3")};
        RemoveFixedEta();
        CorrectFlightLevels();
        EXPECT_EQ(gFlights[0].Legs[0].FlightLevel, "120");
        EXPECT_EQ(gFlights[1].Legs[0].FlightLevel, "080");
        // Another spelling gets the first aircraft of the id without regard to case.
        EXPECT_EQ(gFlights[2].Legs[0].FlightLevel, jetFirst ? "120" : "080");
    }
}

}  // namespace
