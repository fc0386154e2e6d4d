#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/simulator/AirportPlaces.h"
#include "core/util/Text.h"

namespace {

class AirportPlacesFind : public ::testing::Test {
protected:
    void TearDown() override {
        gPlanAirports.clear();
        RebuildPlanAirportIndex();
    }
};

// Many codes alike in their first eight bytes (and so in half their key),
// short codes, codes too long to pack, and each in another case: every
// spelling, asked once and again, finds the plan airport the plan's own
// caseless look-up gives it.
TEST_F(AirportPlacesFind, EachSpellingFindsThePlanAirportOfItsCode) {
    gPlanAirports.clear();
    std::vector<std::string> codes;
    for (int i = 0; i < 300; ++i) codes.push_back("QEIGHTBY" + std::to_string(i));
    for (int i = 0; i < 100; ++i)
        codes.push_back(std::string("K") + static_cast<char>('A' + i / 26 % 26) + static_cast<char>('A' + i % 26) +
                        "X");
    for (int i = 0; i < 40; ++i) codes.push_back("QLONGER-THAN-ELEVEN-" + std::to_string(i));
    for (size_t i = 0; i < codes.size(); ++i) {
        const int32_t minutes = static_cast<int32_t>(i);
        char latitude[32];
        std::snprintf(latitude, sizeof latitude, "N%d* %d.00'", minutes / 60, minutes % 60);
        gPlanAirports.push_back({codes[i], latitude, "W010* 00.00'", "0"});
    }
    RebuildPlanAirportIndex();
    std::vector<std::string> asked = codes;
    for (const std::string& c : codes) asked.push_back(LCase(c));
    for (const char* c : {"QEIGHTBY", "QEIGHTBY300", "QEIGHTBY-1", "KZZX", "", "QLONGER-THAN-ELEVEN-40"})
        asked.push_back(c);

    modMath::AirportPlaces places;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& code : asked) {
            const int32_t want = PlanAirportIndexOf(code);
            ASSERT_EQ(places.Find(code), want) << code << ", round " << round;
            if (want >= 0) {
                ASSERT_NE(places.PositionOf(want), nullptr) << code;
            }
        }
    }
    EXPECT_EQ(places.Find("qeightby17"), 17);
    EXPECT_EQ(places.Find("NOWHERE"), -1);
}

// Boeing Field to Seattle-Tacoma lies 5 nm due south on one meridian (whole
// minutes): every measure of the leg, one by one and a flight's at once, gives
// course 180, and the way back 0.
TEST_F(AirportPlacesFind, ALegDueSouthWithinOneDegreeHasCourse180) {
    gPlanAirports = {{"KBFI", "N47* 31.78'", "W122* 18.12'", "21"},
                     {"KSEA", "N47* 26.99'", "W122* 18.71'", "433"},
                     {"YSSY", "S33* 56.95'", "E151* 10.63'", "21"},
                     {"YSBK", "S33* 57.10'", "E151* 10.90'", "29"}};
    RebuildPlanAirportIndex();
    const bool loaded = gPlanLoaded;
    gPlanLoaded = true;
    struct Case {
        const char* From;
        const char* To;
        int32_t Course;
    };
    const Case cases[] = {{"KBFI", "KSEA", 180}, {"KSEA", "KBFI", 0}, {"YSSY", "YSBK", 180}, {"YSBK", "YSSY", 0}};
    modMath::AirportPlaces places;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " to " + c.To);
        EXPECT_EQ(modMath::GetAirportCourse(c.From, c.To), c.Course);
        int32_t distance = -7, course = -7;
        places.Measure({c.From, places.Find(c.From)}, {c.To, places.Find(c.To)}, distance, &course);
        EXPECT_EQ(course, c.Course);
        // A flight out and back: leg 0 from the home airport (the last destination).
        tFlight flight;
        flight.Legs.resize(2);
        flight.Legs[0].Destination = c.To;
        flight.Legs[1].Destination = c.From;
        std::vector<int32_t> distances, courses;
        places.MeasureFlight(flight, distances, &courses);
        EXPECT_EQ(courses.size(), 2u);
        if (courses.size() != 2) continue;
        EXPECT_EQ(courses[0], c.Course);
        EXPECT_EQ(courses[1], 180 - c.Course);
        EXPECT_EQ(distances[0], distance);
    }
    gPlanLoaded = loaded;
}

}  // namespace
