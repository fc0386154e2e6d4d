// The shipped KLOD_AC.CFG against the ATC codes real aircraft carry: ICAO type
// designators and the model numbers of the simulators' own aircraft. The class
// lookup finds an entry's id inside atc_model (else atc_type), first class 2 to
// 8 and then "Not Used", so every id must sit in a class whose limits fit the
// aircraft and must not hide inside the code of a bigger one.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AircraftFixtures.h"
#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/simulator/FSAircraft.h"

namespace {

struct RealAircraft {
    const char* atcModel;
    const char* atcType;
    int32_t expectedClass;
    int32_t typicalStage;  // nautical miles of a flight the type typically flies
};

void PrintTo(const RealAircraft& c, std::ostream* os) {
    *os << "atc_model '" << c.atcModel << "', atc_type '" << c.atcType << "'";
}

class ShippedClassTable : public ::testing::TestWithParam<RealAircraft> {
protected:
    void SetUp() override {
        ResetConfigTables();
        program.CopyShipped();
        gFSAircraft.clear();
    }
    void TearDown() override {
        gFSAircraft.clear();
        ResetConfigTables();
    }
    ProgramFolder program;
    TempFolder install;
};

TEST_P(ShippedClassTable, RealCodesGetTheClassWhoseLimitsFit) {
    const RealAircraft& c = GetParam();
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    // Read through the installed-aircraft scan, as the program does.
    std::string cfg = "[General]\r\n";
    if (*c.atcModel) cfg += std::string("atc_model=") + c.atcModel + "\r\n";
    if (*c.atcType) cfg += std::string("atc_type=") + c.atcType + "\r\n";
    cfg += "[fltsim.0]\r\ntitle=Test Aircraft\r\n[Reference Speeds]\r\ncruise_speed=300\r\n";
    AircraftFixtures::WriteFile(install.Path() / "Test" / "aircraft.cfg", cfg);
    modFlightSim::ReadAircraftCfg(install.Path() / "Test", false);
    ASSERT_EQ(gFSAircraft.size(), 1u);
    const tFSAircraft& a = gFSAircraft[0];
    EXPECT_EQ(a.ClassIndex, c.expectedClass) << "matched by '" << a.ClassEntryId << "'";
    if (c.expectedClass == AircraftClass::NotUsed) return;
    EXPECT_LE(a.MinRange, c.typicalStage);
    EXPECT_GE(a.MaxRange, c.typicalStage);
    EXPECT_LT(a.MinFlightLevel, a.MaxFlightLevel);
    EXPECT_GT(a.CruiseSpeed, 0);
}

using namespace AircraftClass;

INSTANTIATE_TEST_SUITE_P(
    Codes, ShippedClassTable,
    ::testing::Values(
        // Light aircraft.
        RealAircraft{"C172", "CESSNA", MicroProp, 200}, RealAircraft{"C152", "", MicroProp, 150},
        RealAircraft{"C182", "", MicroProp, 300}, RealAircraft{"PA28", "PIPER", MicroProp, 200},
        RealAircraft{"BE36", "BEECH", MicroProp, 300}, RealAircraft{"SR22", "", MicroProp, 400},
        RealAircraft{"M20P", "MOONEY", MicroProp, 400},
        // Twins and turboprop commuters.
        RealAircraft{"BE58", "BEECH", MidProp, 300}, RealAircraft{"PA34", "PIPER", MidProp, 300},
        RealAircraft{"C208", "CESSNA", MidProp, 200}, RealAircraft{"DHC6", "", MidProp, 150},
        RealAircraft{"B190", "BEECH", MidProp, 300}, RealAircraft{"BE20", "", MidProp, 600},
        RealAircraft{"King Air 350", "BEECH", MidProp, 600}, RealAircraft{"JS31", "", MidProp, 300},
        RealAircraft{"DC3", "DOUGLAS", MidProp, 400},
        // Regional turboprops.
        RealAircraft{"DH8A", "DEHAVILLAND", LargeProp, 300}, RealAircraft{"DH8D", "", LargeProp, 500},
        RealAircraft{"Dash 8-100", "", LargeProp, 300}, RealAircraft{"AT72", "ATR", LargeProp, 300},
        RealAircraft{"AT45", "", LargeProp, 300}, RealAircraft{"SF34", "SAAB", LargeProp, 300},
        RealAircraft{"SB20", "SAAB", LargeProp, 600}, RealAircraft{"E120", "EMBRAER", LargeProp, 300},
        RealAircraft{"F50", "FOKKER", LargeProp, 400}, RealAircraft{"JS41", "", LargeProp, 300},
        RealAircraft{"D328", "DORNIER", LargeProp, 400},
        // Business jets; FA50 holds no "F50", C560 no light Cessna's code.
        RealAircraft{"LJ45", "LEARJET", MicroJet, 1000}, RealAircraft{"Learjet 45", "", MicroJet, 1000},
        RealAircraft{"C560", "CESSNA", MicroJet, 800}, RealAircraft{"C25A", "", MicroJet, 800},
        RealAircraft{"FA50", "DASSAULT", MicroJet, 1500}, RealAircraft{"H25B", "", MicroJet, 1200},
        RealAircraft{"GLF4", "GULFSTREAM", MicroJet, 3500}, RealAircraft{"F900", "", MicroJet, 3000},
        // Regional jets; J328 holds no light aircraft's code.
        RealAircraft{"CRJ2", "CANADAIR", SmallJet, 700}, RealAircraft{"CRJ7", "", SmallJet, 900},
        RealAircraft{"CRJ700", "BOMBARDIER", SmallJet, 900}, RealAircraft{"E145", "EMBRAER", SmallJet, 700},
        RealAircraft{"E135", "", SmallJet, 700}, RealAircraft{"E170", "", SmallJet, 1000},
        RealAircraft{"E190", "EMBRAER", SmallJet, 2000}, RealAircraft{"F100", "FOKKER", SmallJet, 800},
        RealAircraft{"B462", "BAE", SmallJet, 700}, RealAircraft{"RJ85", "AVRO", SmallJet, 700},
        RealAircraft{"B712", "BOEING", SmallJet, 1000}, RealAircraft{"DC93", "DOUGLAS", SmallJet, 800},
        RealAircraft{"J328", "DORNIER", SmallJet, 700},
        // Narrow-body airliners, by designator and by model number.
        RealAircraft{"B738", "BOEING", LargeJet, 1200}, RealAircraft{"B733", "", LargeJet, 900},
        RealAircraft{"737-400", "BOEING", LargeJet, 900}, RealAircraft{"B722", "", LargeJet, 1200},
        RealAircraft{"727-200", "BOEING", LargeJet, 1200}, RealAircraft{"A320", "AIRBUS", LargeJet, 1200},
        RealAircraft{"A319", "", LargeJet, 1200}, RealAircraft{"A321", "AIRBUS", LargeJet, 1500},
        RealAircraft{"A20N", "AIRBUS", LargeJet, 1500}, RealAircraft{"MD82", "MCDONNELL DOUGLAS", LargeJet, 1000},
        RealAircraft{"MD-83", "", LargeJet, 1000}, RealAircraft{"MD90", "", LargeJet, 1200},
        RealAircraft{"B752", "BOEING", LargeJet, 3500}, RealAircraft{"757-200", "", LargeJet, 3500},
        // Wide bodies; A310 holds no narrow-body code, B744 none either.
        RealAircraft{"B744", "BOEING", HugeJet, 6000}, RealAircraft{"747-400", "BOEING", HugeJet, 6000},
        RealAircraft{"B772", "BOEING", HugeJet, 5000}, RealAircraft{"777-300", "", HugeJet, 5000},
        RealAircraft{"B77W", "", HugeJet, 6500}, RealAircraft{"B763", "BOEING", HugeJet, 4000},
        RealAircraft{"767-300", "", HugeJet, 4000}, RealAircraft{"B788", "", HugeJet, 6000},
        RealAircraft{"A306", "AIRBUS", HugeJet, 2500}, RealAircraft{"A310", "", HugeJet, 3500},
        RealAircraft{"A332", "AIRBUS", HugeJet, 5000}, RealAircraft{"A343", "", HugeJet, 6000},
        RealAircraft{"A388", "AIRBUS", HugeJet, 7000}, RealAircraft{"MD11", "", HugeJet, 5000},
        RealAircraft{"DC-10-30", "DOUGLAS", HugeJet, 4500}, RealAircraft{"L101", "LOCKHEED", HugeJet, 3500},
        // Not for AI traffic.
        RealAircraft{"CONC", "AEROSPATIALE", NotUsed, 0}, RealAircraft{"R22", "ROBINSON", NotUsed, 0},
        // Without atc_model the lookup reads atc_type.
        RealAircraft{"", "C172", MicroProp, 200}, RealAircraft{"", "B738", LargeJet, 1200}));

// What the shipped table leaves without a class: a maker's name alone names no type.
TEST(ShippedClassTableNames, AMakerAloneNamesNoClass) {
    ResetConfigTables();
    ProgramFolder program;
    program.CopyShipped();
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    for (const char* maker : {"BOEING", "AIRBUS", "CESSNA", "PIPER", "EMBRAER", "BOMBARDIER"}) {
        int32_t n[8];
        std::string runwayTypes, parkingTypes, id;
        EXPECT_EQ(modFlightSim::GetAircraftClass(maker, n[0], n[1], n[2], n[3], n[4], n[5], runwayTypes, n[6],
                                                 parkingTypes, n[7], id),
                  0)
            << maker << " matched by '" << id << "'";
    }
    ResetConfigTables();
}

}  // namespace
