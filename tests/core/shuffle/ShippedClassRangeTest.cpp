// The shipped class table against the shortest legs real operators fly: the
// shuffle compares a flight's shortest leg with the class minimum, so one short
// hop would refuse the whole flight to every aircraft of the class.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "AircraftFixtures.h"
#include "ShuffleWorld.h"
#include "core/model/ClassTable.h"
#include "core/simulator/AirportDistance.h"

using namespace ShuffleWorld;

namespace {

struct ShortLeg {
    const char* route;     // operator, aircraft and airports of a real schedule
    const char* atcModel;  // as the installed aircraft's aircraft.cfg carries it
    int32_t expectedClass;
    int32_t nm;  // the leg's length
};

void PrintTo(const ShortLeg& c, std::ostream* os) { *os << c.route << " (" << c.nm << " nm)"; }

// A plan airport on the meridian of EDDF, so many minutes of latitude north.
std::string LatitudeNorthOfEddf(int32_t minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "N%d*%02d.0000'", 50 + minutes / 60, minutes % 60);
    return text;
}

class ShippedClassShortLegs : public Fixture, public ::testing::WithParamInterface<ShortLeg> {};

TEST_P(ShippedClassShortLegs, TheClassOfTheTypeFliesTheFlight) {
    const ShortLeg& c = GetParam();
    program.CopyShipped();
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    AirlineConfig("[GLOBAL]\nShort Hop Air\n");
    // The aircraft as the scan reads it, with the limits of its shipped class.
    TempFolder install;
    AircraftFixtures::WriteFile(install.Path() / "Hopper" / "aircraft.cfg",
                                std::string("[General]\r\natc_model=") + c.atcModel +
                                    "\r\n[fltsim.0]\r\ntitle=Short Hopper\r\natc_airline=Short Hop Air\r\n"
                                    "[Reference Speeds]\r\ncruise_speed=200\r\n");
    gFSAircraft.clear();
    modFlightSim::ReadAircraftCfg(install.Path() / "Hopper", false);
    ASSERT_EQ(gFSAircraft.size(), 1u);
    ASSERT_EQ(gFSAircraft[0].ClassIndex, c.expectedClass) << "matched by '" << gFSAircraft[0].ClassEntryId << "'";
    gPlanAirports.push_back({"HOPS", LatitudeNorthOfEddf(c.nm), "W0*00.0000'", "10"});
    RebuildPlanAirportIndex();
    gSceneryAirports.push_back(Scenery("HOPS", "Germany", "Hessen", "Frankfurt"));
    gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
    ASSERT_EQ(modMath::GetAirportDistance("EDDF", "HOPS"), c.nm);
    gFlights = {RoundTrip("N1", "EDDF", "HOPS")};
    ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining.");
    modShuffle::RunShuffleCommand(AllTicked());
    ASSERT_EQ(gFlights.size(), 1u);
    EXPECT_EQ(gFlights[0].AircraftId, gPlanAircraft.at(0).AircraftId);
}

using namespace AircraftClass;

INSTANTIATE_TEST_SUITE_P(
    RealSchedules, ShippedClassShortLegs,
    ::testing::Values(ShortLeg{"Loganair Islander Westray - Papa Westray", "BN2P", MicroProp, 2},
                      ShortLeg{"Winair Twin Otter St Maarten - St Barthelemy", "DHC6", MidProp, 17},
                      ShortLeg{"Cape Air Cessna 402 Hyannis - Nantucket", "C402", MidProp, 26},
                      ShortLeg{"Wideroe Dash 8-100 between Lofoten airports", "DH8A", LargeProp, 24},
                      ShortLeg{"Wideroe Dash 8-300 along the Helgeland coast", "DH8C", LargeProp, 30},
                      ShortLeg{"business jet positioning Teterboro - White Plains", "C56X", MicroJet, 22},
                      ShortLeg{"Alaska 737-800 multi-stop Petersburg - Wrangell", "B738", LargeJet, 27},
                      ShortLeg{"Hawaiian A330 Honolulu - Kahului", "A332", HugeJet, 87},
                      ShortLeg{"Hawaiian 767-300 Honolulu - Kahului", "B763", HugeJet, 87},
                      ShortLeg{"wide body on the Gulf hop Doha - Bahrain", "B788", HugeJet, 76}));

}  // namespace
