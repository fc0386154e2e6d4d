// The shipped KLOD_AL.CFG against a scenery read from facility files and an
// install of AI aircraft read from its aircraft.cfg, holding the world's common
// airlines. Its sections must be named as the shuffle looks them up
// (region/country, region/country/state, region/country/city, with the names
// the scenery reader gives), and its airline lines must equal the atc_airline
// texts that installs carry, or the sections never serve a flight and the
// aircraft of an airline no line names never fly. AI aircraft packages write
// atc_airline either as the airline's ATC call sign or as its name, so the file
// is tried against an install of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <ostream>

#include "AirlineCallSigns.h"
#include "AircraftFixtures.h"
#include "BglBuilder.h"
#include "ShuffleWorld.h"
#include "core/util/Numbers.h"

using namespace ShuffleWorld;

namespace {

struct PlaceCase {
    const char* icao;
    const char* region;
    const char* country;
    const char* state;
    const char* city;
};

const PlaceCase kPlaces[] = {
    {"KSEA", "North America", "United States", "Washington", "Seattle"},
    {"KJFK", "North America", "United States", "New York", "New York"},
    {"KATL", "North America", "United States", "Georgia", "Atlanta"},
    {"KDFW", "North America", "United States", "Texas", "Dallas-Fort Worth"},
    {"PANC", "North America", "United States", "Alaska", "Anchorage"},
    {"PAFA", "North America", "United States", "Alaska", "Fairbanks"},
    {"PHNL", "North America", "United States", "Hawaii", "Honolulu"},
    {"PHIK", "North America", "United States", "Hawaii", "Honolulu"},
    {"CYYZ", "North America", "Canada", "Ontario", "Toronto"},
    {"CYVR", "North America", "Canada", "British Columbia", "Vancouver"},
    {"EDDF", "Europe", "Germany", "Hessen", "Frankfurt"},
    {"EDDM", "Europe", "Germany", "Bavaria", "Munich"},
    {"EGCC", "Europe", "United Kingdom", "England", "Manchester"},
    {"EGPH", "Europe", "United Kingdom", "Scotland", "Edinburgh"},
    {"EGLL", "Europe", "United Kingdom", "England", "London"},
    {"EIDW", "Europe", "Ireland", "Dublin", "Dublin"},
    {"EICK", "Europe", "Ireland", "Cork", "Cork"},
    {"EINN", "Europe", "Ireland", "Clare", "Shannon"},
    {"EIKY", "Europe", "Ireland", "Kerry", "Farranfore"},
    {"LFPG", "Europe", "France", "Ile-de-France", "Paris"},
    {"LFML", "Europe", "France", "Provence", "Marseille"},
    {"RJTT", "Asia", "Japan", "Tokyo", "Tokyo"},
    {"RJBB", "Asia", "Japan", "Osaka", "Osaka"},
    {"YSSY", "Oceania", "Australia", "New South Wales", "Sydney"},
    {"YMML", "Oceania", "Australia", "Victoria", "Melbourne"},
};

// The flights, each from its home airport (the airport the rules try first) to
// another of its country: every state, city and airport section of the file is
// some flight's first rule, and so is every country section, with the places
// the fixture adds for the countries these lack.
const std::pair<const char*, const char*> kRoutes[] = {
    {"KSEA", "KJFK"}, {"KATL", "KJFK"}, {"KDFW", "KJFK"}, {"PANC", "PAFA"}, {"PHNL", "PHIK"},
    {"CYYZ", "CYVR"}, {"EDDF", "EDDM"}, {"EGCC", "EGPH"}, {"EGLL", "EGCC"}, {"EIDW", "EICK"}, {"LFPG", "LFML"},
    {"RJTT", "RJBB"}, {"YSSY", "YMML"},
};

enum class InstallForm { CallSign, Name };

void PrintTo(InstallForm form, std::ostream* os) {
    *os << (form == InstallForm::CallSign ? "atc_airline is the call sign" : "atc_airline is the name");
}

std::vector<const tAirlineLocation*> AllSections() {
    std::vector<const tAirlineLocation*> all = {&gAirlineGlobal};
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                              &gAirlineAirports})
        for (const tAirlineLocation& l : *table) all.push_back(&l);
    return all;
}

struct Place {
    std::string Icao, Region, Country, State, City;
};

// The places of the scenery: those above, and two airports for every other
// home country of the airline table, so that every country section of the file
// can be some flight's first rule.
std::vector<Place> ScenePlaces(std::vector<std::pair<std::string, std::string>>& routes) {
    std::vector<Place> places;
    for (const PlaceCase& p : kPlaces) places.push_back({p.icao, p.region, p.country, p.state, p.city});
    for (const auto& [home, away] : kRoutes) routes.emplace_back(home, away);
    int32_t next = 0;
    for (const AirlineCallSign& a : ShippedAirlineCallSigns()) {
        for (const std::string& country : a.Countries) {
            bool known = false;
            for (const Place& p : places) known = known || (p.Region == a.Region && p.Country == country);
            if (known) continue;
            const std::string code = "Q" + std::string(next < 10 ? "0" : "") + std::to_string(next);
            ++next;
            places.push_back({code + "A", a.Region, country, country + " State", country + " City"});
            places.push_back({code + "B", a.Region, country, country + " State", country + " Town"});
            routes.emplace_back(code + "A", code + "B");
        }
    }
    return places;
}

class ShippedAirlineRules : public Fixture, public ::testing::WithParamInterface<InstallForm> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        program.CopyShipped();
        ASSERT_TRUE(modConfig::LoadAirlineCfg());
        places = ScenePlaces(routes);
        // The scenery, one facility file with the record nesting of the real
        // ones, read by the scenery reader.
        bgl::File file;
        for (const Place& p : places) {
            file.Region(p.Region).Country(p.Country).State(p.State).City(p.City);
            bgl::Body body;
            body.Position(bgl::LatitudeRaw(45.0), bgl::CircleRaw(0.0), 100)
                .Ident(p.Icao)
                .AddRunway(bgl::Runway{})
                .Parkings({bgl::Parking{}})
                .End();
            file.Airport(p.Icao + " Airport", body);
        }
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        modAFDBGL::ReadAFDBytes(file.Bytes(), "test.bgl", gSceneryAirports, gSceneryAirportCount);
        ASSERT_EQ(gSceneryAirports.size(), places.size());
        modAFDBGL::BuildSceneryAirportIndex();
        // The plan's airports, a little apart on a few meridians.
        gPlanAirports.clear();
        for (size_t i = 0; i < places.size(); ++i)
            gPlanAirports.push_back({places[i].Icao, "N" + std::to_string(i % 80) + "*00.0000'",
                                     "W" + std::to_string(i / 80) + "*00.0000'", "0"});
        RebuildPlanAirportIndex();
        // The install: one AI package, as such packages come, with a [fltsim.N]
        // per airline, read by the installed-aircraft scan.
        const std::vector<AirlineCallSign>& airlines = ShippedAirlineCallSigns();
        std::string cfg = "[General]\r\natc_type=BOEING\r\natc_model=B738\r\n";
        for (size_t i = 0; i < airlines.size(); ++i) {
            const AirlineCallSign& a = airlines[i];
            cfg += "[fltsim." + std::to_string(i) + "]\r\ntitle=AI Boeing 737-800 " + a.Name + "\r\natc_airline=" +
                   (GetParam() == InstallForm::CallSign ? a.CallSign : a.Name) + "\r\n";
        }
        cfg += "[Reference Speeds]\r\ncruise_speed=450\r\n";
        AircraftFixtures::WriteFile(install.Path() / "AI Boeing 737-800" / "aircraft.cfg", cfg);
        gFSAircraft.clear();
        modFlightSim::ReadAircraftCfg(install.Path() / "AI Boeing 737-800", false);
        ASSERT_EQ(gFSAircraft.size(), airlines.size());
        // Only the airlines are tried here (the class table has its own tests):
        // every aircraft gets limits that fit every flight.
        for (tFSAircraft& a : gFSAircraft) a = Aircraft(a.Title, a.AtcAirline);
        // Flights of every route, several each.
        gFlights.clear();
        for (int round = 0; round < 4; ++round)
            for (const auto& [home, away] : routes)
                gFlights.push_back(RoundTrip("N" + std::to_string(gFlights.size()), home, away));
    }

    // The airline table's entry of the installed aircraft that flies a flight.
    static const AirlineCallSign* AirlineOf(const tFlight& flight) {
        for (const tPlanAircraft& p : gPlanAircraft) {
            if (p.AircraftId != flight.AircraftId.str()) continue;
            for (const tFSAircraft& a : gFSAircraft) {
                if (a.Title != p.Title) continue;
                for (const AirlineCallSign& e : ShippedAirlineCallSigns())
                    if (EqualsNoCase(e.Name, a.AtcAirline) || EqualsNoCase(e.CallSign, a.AtcAirline)) return &e;
            }
        }
        return nullptr;
    }

    // The country of a flight's home airport.
    std::string HomeCountry(const tFlight& flight) const {
        for (const Place& p : places)
            if (p.Icao == flight.Legs.back().Destination.str()) return p.Country;
        return {};
    }

    // Every flight flies for an airline of its home country.
    void ExpectHomeAirlines() const {
        for (const tFlight& f : gFlights) {
            const std::string country = HomeCountry(f);
            const AirlineCallSign* a = AirlineOf(f);
            ASSERT_NE(a, nullptr) << f.Registration.str();
            EXPECT_NE(std::find(a->Countries.begin(), a->Countries.end(), country), a->Countries.end())
                << f.Registration.str() << " from " << f.Legs.back().Destination.str() << " (" << country
                << ") flies for " << a->Name;
        }
    }

    std::vector<std::pair<std::string, std::string>> routes;
    std::vector<Place> places;
    TempFolder install;
};

TEST_P(ShippedAirlineRules, EverySectionServesFlightsWithSharesThatAddUpToOneHundred) {
    ScriptedUserInterface ui;
    // The counts the message may add (airlines no shipped rule names) have
    // their own tests; here every flight is served.
    ui.ExpectMessage("0 flights removed from Flightplan. " + IntText(static_cast<int64_t>(gFlights.size())) +
                     " flights remaining.*");
    modShuffle::ShuffleRequest request = AllTicked();
    request.GenerateTailNumber = true;
    modShuffle::RunShuffleCommand(request);

    ASSERT_FALSE(gAirlineRegions.empty());
    ASSERT_FALSE(gAirlineCountries.empty());
    ASSERT_FALSE(gAirlineStates.empty());
    ASSERT_FALSE(gAirlineCities.empty());
    ASSERT_FALSE(gAirlineAirports.empty());
    // Every place's own rule served its flights.
    for (const auto* table : {&gAirlineCountries, &gAirlineStates, &gAirlineCities, &gAirlineAirports})
        for (const tAirlineLocation& l : *table) EXPECT_GT(l.TotalFlights, 0) << "[" << l.Name << "] served nothing";
    // In every section the airlines that have aircraft plan the whole 100 %:
    // the lines of the other form take no share, and none is missing.
    for (const tAirlineLocation* l : AllSections()) {
        int32_t planned = 0;
        for (const tAirlineEntry& e : l->Airlines) planned += e.PlannedPercent;
        EXPECT_EQ(planned, 100) << "[" << l->Name << "]";
    }
    // Each country's flights fly for its own airlines; US flights with US
    // tail numbers.
    ExpectHomeAirlines();
    int32_t seattle = 0;
    for (const tFlight& f : gFlights) {
        if (f.Legs.back().Destination.str() != "KSEA") continue;
        ++seattle;
        EXPECT_EQ(f.Registration.str().substr(0, 1), "N");
    }
    EXPECT_GT(seattle, 0);
}

// No ticked aircraft stays out of every pool: the rules name every airline of
// the install, in the section of each of its home countries.
TEST_P(ShippedAirlineRules, EveryTickedAircraftIsPooledInItsHomeCountry) {
    std::vector<tPlanAircraft> ticked;
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        ticked.push_back({"AC#" + std::to_string(i + 1), gFSAircraft[i].Title, "450", 0});
    modTraffic::tShuffleRun run = modTraffic::StartShuffleRun(ticked);
    modTraffic::MatchAircraft(run);
    for (size_t i = 0; i < gFSAircraft.size(); ++i) {
        SCOPED_TRACE(gFSAircraft[i].AtcAirline);
        const AirlineCallSign* e = nullptr;
        for (const AirlineCallSign& c : ShippedAirlineCallSigns())
            if (EqualsNoCase(c.Name, gFSAircraft[i].AtcAirline) || EqualsNoCase(c.CallSign, gFSAircraft[i].AtcAirline))
                e = &c;
        ASSERT_NE(e, nullptr);
        for (const std::string& country : e->Countries) {
            bool pooled = false;
            for (const modTraffic::tShuffleLocation& l : run.Countries) {
                if (!EqualsNoCase(l.Name, e->Region + "/" + country)) continue;
                for (const modTraffic::tShuffleAirline& entry : l.Airlines)
                    for (const modTraffic::tPoolAircraft& p : entry.Aircraft)
                        pooled = pooled || p.FSAircraft == static_cast<int32_t>(i);
            }
            EXPECT_TRUE(pooled) << "not in the pool of " << e->Region << "/" << country;
        }
    }
}

// Irish domestic flights go to the Irish aircraft of an install that also
// holds the other airlines, not to the region's airlines.
TEST_P(ShippedAirlineRules, IrishDomesticFlightsGoToIrishAirlines) {
    const std::pair<const char*, const char*> irish[] = {
        {"EIDW", "EICK"}, {"EIDW", "EINN"}, {"EIDW", "EIKY"}, {"EICK", "EIDW"}, {"EINN", "EIDW"}, {"EIKY", "EIDW"}};
    gFlights.clear();
    for (int round = 0; round < 4; ++round)
        for (const auto& [home, away] : irish)
            gFlights.push_back(RoundTrip("EI-" + std::to_string(gFlights.size()), home, away));
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. " + IntText(static_cast<int64_t>(gFlights.size())) +
                     " flights remaining.");
    modShuffle::RunShuffleCommand(AllTicked());
    ExpectHomeAirlines();
    std::set<std::string> flown;
    for (const tFlight& f : gFlights)
        if (const AirlineCallSign* a = AirlineOf(f)) flown.insert(a->Name);
    EXPECT_TRUE(flown.count("Aer Lingus")) << "the largest Irish airline flew nothing";
}

INSTANTIATE_TEST_SUITE_P(Installs, ShippedAirlineRules, ::testing::Values(InstallForm::CallSign, InstallForm::Name));

}  // namespace
