// The shipped KLOD_AC.CFG against the ATC codes real aircraft carry: ICAO type
// designators and the model numbers of the simulators' own aircraft. The class
// lookup finds an entry's id inside atc_model (else atc_type), first class 2 to
// 8 and then "Not Used", so every id must sit in a class whose limits fit the
// aircraft and must not hide inside the code of a bigger one.

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include "AircraftFixtures.h"
#include "ConfigFixture.h"
#include "RealAircraftCodes.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Text.h"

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
        RealAircraft{"Fokker 50", "FOKKER", LargeProp, 400}, RealAircraft{"JS41", "", LargeProp, 300},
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
        RealAircraft{"CONC", "AEROSPATIALE", NotUsed, 0},
        RealAircraft{"Robinson R22", "ROBINSON", NotUsed, 0}, RealAircraft{"B06", "BELL", NotUsed, 0},
        // Types whose codes hold another class's id in the old table, and written forms.
        RealAircraft{"BE350", "BEECH", MidProp, 600}, RealAircraft{"SF50", "CIRRUS", MicroJet, 800},
        RealAircraft{"Dornier 328JET", "", SmallJet, 700}, RealAircraft{"E35L", "EMBRAER", MicroJet, 3000},
        RealAircraft{"Hawker Siddeley 748", "", LargeProp, 400}, RealAircraft{"PC-12", "PILATUS", MidProp, 500},
        RealAircraft{"Q-400", "", LargeProp, 400}, RealAircraft{"Jetstream 31", "", MidProp, 300},
        RealAircraft{"Embraer 190", "", SmallJet, 1500}, RealAircraft{"DHC7", "", LargeProp, 300},
        RealAircraft{"B38M", "BOEING", LargeJet, 1500}, RealAircraft{"BCS3", "AIRBUS", LargeJet, 1500},
        RealAircraft{"E295", "EMBRAER", SmallJet, 1500}, RealAircraft{"GL7T", "BOMBARDIER", MicroJet, 6000},
        RealAircraft{"IL76", "ILYUSHIN", HugeJet, 2500},
        // Without atc_model the lookup reads atc_type.
        RealAircraft{"", "C172", MicroProp, 200}, RealAircraft{"", "B738", LargeJet, 1200}));

// The class the lookup gives a text, and the id that gave it.
int32_t ClassOf(const std::string& text, std::string& id) {
    int32_t n[8];
    std::string runwayTypes, parkingTypes;
    id.clear();
    return modFlightSim::GetAircraftClass(text, n[0], n[1], n[2], n[3], n[4], n[5], runwayTypes, n[6], parkingTypes,
                                          n[7], id);
}

std::string ClassText(int32_t classNumber) {
    return classNumber == AircraftClass::None ? std::string("no class")
                                              : std::string(AircraftClass::Name(classNumber));
}

class ShippedClassTableCodes : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigTables();
        program.CopyShipped();
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder program;
    ScriptedUserInterface ui;
};

// The list itself reaches every class with many makers' codes, each text once.
TEST_F(ShippedClassTableCodes, TheListCoversEveryClassOnce) {
    std::set<std::string> seen;
    int32_t perClass[AircraftClass::Last + 1] = {};
    for (const RealCodes::Code& c : RealCodes::kCodes) {
        EXPECT_TRUE(seen.insert(UCase(c.Text)).second) << c.Text << " twice";
        ASSERT_GE(c.Class, AircraftClass::First);
        ASSERT_LE(c.Class, AircraftClass::Last);
        ++perClass[c.Class];
    }
    EXPECT_GE(seen.size(), 500u);
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
        EXPECT_GE(perClass[c], 50) << AircraftClass::Name(c);
}

// At least 95 % of the real codes get the class whose limits fit them.
TEST_F(ShippedClassTableCodes, AtLeast95PercentOfRealCodesGetTheirClass) {
    size_t right = 0;
    std::string misses;
    for (const RealCodes::Code& c : RealCodes::kCodes) {
        std::string id;
        const int32_t got = ClassOf(c.Text, id);
        if (got == c.Class) {
            ++right;
            continue;
        }
        misses += std::string("\n  '") + c.Text + "': " + ClassText(got) +
                  (id.empty() ? std::string() : " (by '" + id + "')") + ", fits " + ClassText(c.Class);
    }
    const size_t total = std::size(RealCodes::kCodes);
    EXPECT_GE(right * 100, total * 95) << right << " of " << total << " classed right; the others:" << misses;
}

// An id of one class found inside the code of an aircraft of another class
// would class that aircraft by the first match, whatever the order of the
// classes: no shipped id may lie inside such a code.
TEST_F(ShippedClassTableCodes, NoIdLiesInsideARealCodeOfAnotherClass) {
    std::string clashes;
    for (int32_t classNumber = AircraftClass::First; classNumber <= AircraftClass::Last; ++classNumber) {
        for (const tClassEntry& e : gClassTable.List(classNumber)) {
            if (e.Id.empty()) continue;
            for (const RealCodes::Code& c : RealCodes::kCodes) {
                if (c.Class == classNumber || FindNoCase(c.Text, e.Id) == std::string::npos) continue;
                clashes += "\n  '" + e.Id + "' (" + ClassText(classNumber) + ") inside '" + c.Text + "' (" +
                           ClassText(c.Class) + ")";
            }
        }
    }
    EXPECT_TRUE(clashes.empty()) << "ids inside codes of another class:" << clashes;
}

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
