// The shipped KLOD_AC.CFG against the ATC codes real aircraft carry: ICAO type
// designators and the model numbers of the simulators' own aircraft. The class
// lookup finds an entry's id inside atc_model (else atc_type), first class 2 to
// 8 and then "Not Used", so every id must sit in a class whose limits fit the
// aircraft and must not lie inside the code of an aircraft whose own class the
// look-up tries later.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "AircraftFixtures.h"
#include "ConfigFixture.h"
#include "RealAircraftCodes.h"
#include "RealAircraftFamilies.h"
#include "RealAircraftTexts.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/model/NameLists.h"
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
        RealAircraft{"", "C172", MicroProp, 200}, RealAircraft{"", "B738", LargeJet, 1200},
        // Short legs of real schedules: wide bodies on domestic and Gulf hops,
        // narrow bodies on island hops, commuters on the shortest sectors.
        RealAircraft{"747-481D", "BOEING", HugeJet, 280}, RealAircraft{"B77W", "BOEING", HugeJet, 280},
        RealAircraft{"777-246", "BOEING", HugeJet, 280}, RealAircraft{"A333", "AIRBUS", HugeJet, 200},
        RealAircraft{"A306", "AIRBUS", HugeJet, 150}, RealAircraft{"767-381", "BOEING", HugeJet, 150},
        RealAircraft{"B738", "BOEING", LargeJet, 90}, RealAircraft{"A320", "AIRBUS", LargeJet, 85},
        RealAircraft{"717-2BD", "BOEING", SmallJet, 90}, RealAircraft{"CRJ7", "BOMBARDIER", SmallJet, 70},
        RealAircraft{"C56X", "CESSNA", MicroJet, 70}, RealAircraft{"GLF5", "GULFSTREAM", MicroJet, 100},
        RealAircraft{"AT76", "ATR", LargeProp, 50}, RealAircraft{"SB20", "SAAB", LargeProp, 70},
        RealAircraft{"DHC6", "DE HAVILLAND", MidProp, 20}, RealAircraft{"BE20", "BEECH", MidProp, 40},
        // Texts the table once classed by an id found inside them.
        RealAircraft{"BE1900D", "BEECH", MidProp, 300},
        RealAircraft{"Douglas C-54 Skymaster", "DOUGLAS", LargeProp, 800},
        RealAircraft{"AN124", "ANTONOV", HugeJet, 3000}, RealAircraft{"747-146", "BOEING", HugeJet, 3000},
        RealAircraft{"GA8C", "GULFSTREAM", MicroJet, 5000},
        RealAircraft{"F-16 Fighting Falcon", "LOCKHEED", NotUsed, 0},
        RealAircraft{"Beech Twin Bonanza", "BEECH", MidProp, 300},
        RealAircraft{"DC-9-83", "MCDONNELL DOUGLAS", LargeJet, 900},
        // Model letters, hyphen forms, type certificates and the business versions
        // of airliners, with the range their flights need.
        RealAircraft{"BE-20", "BEECH", MidProp, 1000}, RealAircraft{"Beech B300", "BEECH", MidProp, 1000},
        RealAircraft{"King Air C90GTi", "BEECH", MidProp, 1000}, RealAircraft{"Beech F33A", "BEECH", MicroProp, 400},
        RealAircraft{"Jetstream Super 31", "BAE", MidProp, 400}, RealAircraft{"Commander 1000", "GULFSTREAM", MidProp, 800},
        RealAircraft{"Gulfstream G-1159A", "GULFSTREAM", MicroJet, 3000},
        RealAircraft{"Gulfstream G-V", "GULFSTREAM", MicroJet, 5500},
        RealAircraft{"BD-700-1A10", "BOMBARDIER", MicroJet, 5000},
        RealAircraft{"Embraer Lineage 1000", "EMBRAER", MicroJet, 3500},
        RealAircraft{"Boeing 737-8BG BBJ2", "BOEING", LargeJet, 4500}, RealAircraft{"ACJ319", "AIRBUS", LargeJet, 4500},
        RealAircraft{"C-40A", "BOEING", LargeJet, 2500}, RealAircraft{"C-32A", "BOEING", LargeJet, 3500},
        RealAircraft{"CL600-2B19", "BOMBARDIER", SmallJet, 700}, RealAircraft{"KC-46A", "BOEING", HugeJet, 4000}));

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

// Both code lists, written by family.
std::vector<RealCodes::Code> AllCodes() {
    std::vector<RealCodes::Code> all(std::begin(RealCodes::kCodes), std::end(RealCodes::kCodes));
    all.insert(all.end(), std::begin(RealCodes::kFamilyCodes), std::end(RealCodes::kFamilyCodes));
    return all;
}

// Where a class stands in the order the look-up tries the classes.
size_t LookupRank(int32_t classNumber) {
    const auto& order = AircraftClass::LookupOrder;
    return static_cast<size_t>(std::find(order.begin(), order.end(), classNumber) - order.begin());
}

// The list itself reaches every class with many makers' codes, each text once.
TEST_F(ShippedClassTableCodes, TheListCoversEveryClassOnce) {
    std::set<std::string> seen;
    int32_t perClass[AircraftClass::Last + 1] = {};
    std::vector<RealCodes::Code> all = AllCodes();
    all.insert(all.end(), std::begin(RealCodes::kLookalikes), std::end(RealCodes::kLookalikes));
    for (const auto* group : {&RealCodes::kWritten, &RealCodes::kHeldOut})
        for (const RealCodes::Family& family : *group) all.insert(all.end(), family.Texts.begin(), family.Texts.end());
    for (const RealCodes::Code& c : all) {
        EXPECT_TRUE(seen.insert(UCase(c.Text)).second) << c.Text << " twice";
        ASSERT_GE(c.Class, AircraftClass::First);
        ASSERT_LE(c.Class, AircraftClass::Last);
        ++perClass[c.Class];
    }
    EXPECT_GE(seen.size(), 2000u);
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
        EXPECT_GE(perClass[c], 200) << AircraftClass::Name(c);
}

// How many of a list's texts get their class; the misses, the texts that get
// another class, and of those the ones the look-up forces (kForced).
struct Score {
    size_t Right = 0;
    std::string Misses;
    std::string Wrong;
    std::string Forced;
};

bool IsForced(const std::string& text) {
    return std::any_of(std::begin(RealCodes::kForced), std::end(RealCodes::kForced),
                       [&](const RealCodes::Forced& f) { return text == f.Text; });
}

Score ScoreOf(std::span<const RealCodes::Code> texts) {
    Score score;
    for (const RealCodes::Code& c : texts) {
        std::string id;
        const int32_t got = ClassOf(c.Text, id);
        if (got == c.Class) {
            ++score.Right;
            continue;
        }
        std::string& list = got == AircraftClass::None ? score.Misses : IsForced(c.Text) ? score.Forced : score.Wrong;
        list += std::string("\n  '") + c.Text + "': " + ClassText(got) +
                (id.empty() ? std::string() : " (by '" + id + "')") + ", fits " + ClassText(c.Class);
    }
    return score;
}

// At least 95 % of the real codes get the class whose limits fit them, and
// none gets another class: a code the table cannot class stays without one.
TEST_F(ShippedClassTableCodes, AtLeast95PercentOfRealCodesGetTheirClassAndNoneAWrongOne) {
    const std::vector<RealCodes::Code> all = AllCodes();
    const Score score = ScoreOf(all);
    EXPECT_GE(score.Right * 100, all.size() * 95)
        << score.Right << " of " << all.size() << " classed right; without a class:" << score.Misses;
    EXPECT_TRUE(score.Wrong.empty() && score.Forced.empty()) << "codes with a wrong class:" << score.Wrong
                                                             << score.Forced;
}

// The look-up tries the classes in a fixed order and takes the first id found
// inside the text, so only an id of a class tried before a code's own class can
// take that code: an id of a later class inside it is harmless (R22 in SR22).
TEST_F(ShippedClassTableCodes, NoIdOfAClassTriedEarlierLiesInsideARealCode) {
    std::string clashes;
    for (const RealCodes::Code& c : AllCodes()) {
        for (const int32_t classNumber : AircraftClass::LookupOrder) {
            if (classNumber == c.Class) break;
            for (const tClassEntry& e : gClassTable.List(classNumber)) {
                if (e.Id.empty() || FindNoCase(c.Text, e.Id) == std::string::npos) continue;
                clashes += "\n  '" + e.Id + "' (" + ClassText(classNumber) + ") inside '" + c.Text + "' (" +
                           ClassText(c.Class) + ")";
            }
        }
    }
    EXPECT_TRUE(clashes.empty()) << "ids that take a code before its own class:" << clashes;
}

// Each id, read as a code, gets its own class through the real look-up: an id
// that an earlier class or entry catches first is dead or names the wrong class.
TEST_F(ShippedClassTableCodes, EveryIdGetsItsOwnClassThroughTheLookup) {
    std::string shadowed;
    for (const int32_t classNumber : AircraftClass::LookupOrder) {
        for (const tClassEntry& e : gClassTable.List(classNumber)) {
            if (e.Id.empty()) continue;
            std::string id;
            const int32_t got = ClassOf(e.Id, id);
            if (got != classNumber)
                shadowed += "\n  '" + e.Id + "' (" + ClassText(classNumber) + "): " + ClassText(got) + " by '" +
                            id + "'";
        }
    }
    EXPECT_TRUE(shadowed.empty()) << "ids another class takes first:" << shadowed;
}

// The texts kept apart from the share are there for a reason: each holds a
// real code of a class the look-up tries first, and that code gets its class.
TEST_F(ShippedClassTableCodes, EachLookalikeHoldsARealCodeOfAClassTriedEarlier) {
    const std::vector<RealCodes::Code> all = AllCodes();
    for (const RealCodes::Code& l : RealCodes::kLookalikes) {
        bool held = false;
        for (const RealCodes::Code& c : all) {
            if (LookupRank(c.Class) >= LookupRank(l.Class) || FindNoCase(l.Text, c.Text) == std::string::npos) continue;
            std::string id;
            if (ClassOf(c.Text, id) == c.Class) held = true;
        }
        EXPECT_TRUE(held) << "'" << l.Text << "' holds no classed code of an earlier class";
    }
}

// --- Real type texts by family ------------------------------------------------

// Every family of the group has at least this share of texts that get their class.
void ExpectEveryFamilyAtLeast(std::span<const RealCodes::Family> group, size_t percent) {
    for (const RealCodes::Family& family : group) {
        const Score score = ScoreOf(family.Texts);
        EXPECT_GE(score.Right * 100, family.Texts.size() * percent)
            << family.Name << ": " << score.Right << " of " << family.Texts.size() << score.Misses << score.Wrong
            << score.Forced;
    }
}

// On texts the table was not written from, at least 97 % of every family get
// the class whose limits fit them.
TEST_F(ShippedClassTableCodes, AtLeast97PercentOfEveryHeldOutFamilyGetTheirClass) {
    ExpectEveryFamilyAtLeast(RealCodes::kHeldOut, 97);
}

// The texts the table was written from: each family nearly whole, the rest
// being texts the look-up cannot class (named in RealAircraftTexts.h).
TEST_F(ShippedClassTableCodes, AtLeast95PercentOfEveryFamilyTheTableWasWrittenFromGetTheirClass) {
    ExpectEveryFamilyAtLeast(RealCodes::kWritten, 95);
}

// A text gets another class than its own only where the look-up forces it.
TEST_F(ShippedClassTableCodes, AFamilyTextGetsAWrongClassOnlyWhereTheLookupForcesIt) {
    for (const auto* group : {&RealCodes::kWritten, &RealCodes::kHeldOut})
        for (const RealCodes::Family& family : *group) {
            const Score score = ScoreOf(family.Texts);
            EXPECT_TRUE(score.Wrong.empty()) << family.Name << ": a wrong class the table could avoid:" << score.Wrong;
        }
}

// Each forced text holds a real code of a class the look-up tries before the
// text's own; that code gets its class, so the text gets it too.
TEST_F(ShippedClassTableCodes, EachForcedTextHoldsARealCodeOfAClassTriedEarlier) {
    const std::vector<RealCodes::Code> all = AllCodes();
    for (const RealCodes::Forced& f : RealCodes::kForced) {
        SCOPED_TRACE(f.Text);
        const auto code = std::find_if(all.begin(), all.end(), [&](const RealCodes::Code& c) {
            return std::string(c.Text) == f.Code;
        });
        ASSERT_NE(code, all.end()) << f.Code << " is no listed real code";
        EXPECT_NE(FindNoCase(f.Text, f.Code), std::string::npos);
        EXPECT_LT(LookupRank(code->Class), LookupRank(f.Class));
        std::string id;
        EXPECT_EQ(ClassOf(f.Code, id), code->Class);
        EXPECT_EQ(ClassOf(f.Text, id), code->Class);
    }
}

// Texts that an id of an earlier class once took, each a short id inside a
// longer real text; the table classes them by their own family now.
TEST_F(ShippedClassTableCodes, ShortIdsOfEarlierClassesNoLongerTakeLongerRealTexts) {
    struct Case {
        const char* text;
        int32_t expected;
        const char* formerId;
    };
    using namespace AircraftClass;
    const Case cases[] = {
        {"KC-46A", HugeJet, "C-46A"},
        {"KC-46A Pegasus", HugeJet, "C-46A"},
        {"CC-177", HugeJet, "C-177"},
        {"CC-177 Globemaster III", HugeJet, "C-177"},
        {"C-9B Skytrain II", SmallJet, "Skytrain"},
        {"BD-700-1A10", MicroJet, "A10"},
        {"BD-100-1A10", MicroJet, "A10"},
        {"Mohawk 298", LargeProp, "Hawk 2"},
        {"Boeing-Vertol CH-46 Sea Knight", NotUsed, "G-V"},
        {"Iljuschin Il-76TD", HugeJet, "LJ"},
        {"Iljuschin Il-62M", HugeJet, "LJ"},
        {"CL600-2B19", SmallJet, "CL60"},
        {"CL600-2C10", SmallJet, "CL60"},
        {"CL600-2D24", SmallJet, "CL60"},
        {"Enstrom F-28F", NotUsed, "F-28"},
        {"Douglas A-4 Skyhawk", NotUsed, "Skyhawk"},
        {"Grumman TBM Avenger", NotUsed, "TBM"},
        {"GippsAero GA10 Airvan 10", MidProp, "Airvan"},
        {"Eurofighter EF2000", NotUsed, "F2000"},
        {"CC-150 Polaris", HugeJet, "C-150"},
        {"A300-600ST Super Transporter", HugeJet, "Porter"},
        {"Douglas C-53 Skytrooper", MidProp, "C-5"},
        {"Airbus A380-800 Superjumbo", HugeJet, "ERJ"},
        {"CAP 232 Aerobatic", NotUsed, "Aerobat"},
        {"Space Shuttle Challenger", NotUsed, "Challenger"},
        {"Dassault Mystere IV", NotUsed, "Mystere"},
        {"T-50 Golden Eagle", NotUsed, "Golden Eagle"},
        {"Fokker Dr.I Red Baron", NotUsed, "Baron"},
        {"Lockheed L-10 Electra", MidProp, "Electra"},
        {"Lockheed AH-56 Cheyenne", NotUsed, "Cheyenne"},
        {"Vought F7U Cutlass", NotUsed, "Cutlass"},
        {"Cessna 350", MicroProp, "Cessna 3"},
    };
    for (const Case& c : cases) {
        std::string id;
        EXPECT_EQ(ClassOf(c.text, id), c.expected)
            << "'" << c.text << "' taken by '" << id << "' (once by '" << c.formerId << "')";
    }
}

// A text written as an ICAO type designator: two to four capitals and digits,
// beginning with a letter.
bool DesignatorShaped(const std::string& text) {
    if (text.size() < 2 || text.size() > 4 || text[0] < 'A' || text[0] > 'Z') return false;
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); });
}

// The aircraft editor marks an ATC model that KLOD_NMD.CFG does not list: every
// real designator, and every four-character designator the class table holds,
// is listed. (Shorter capitals in the class table are family prefixes such as
// B73 for B731 to B739, which no aircraft carries as its model; so are the
// family fragments below, which the class table matches in longer texts but
// which name no aircraft, so the model list leaves them out.)
TEST_F(ShippedClassTableCodes, EveryDesignatorIsAKnownATCModel) {
    ASSERT_TRUE(modConfig::LoadNmdCfg());
    const std::set<std::string> fragments = {"ATR4", "ATR7", "EMB1", "SH7"};
    std::string unknown;
    std::vector<RealCodes::Code> all = AllCodes();
    all.insert(all.end(), std::begin(RealCodes::kLookalikes), std::end(RealCodes::kLookalikes));
    for (const RealCodes::Code& c : all)
        if (DesignatorShaped(c.Text) && !fragments.count(c.Text) && !modConfig::IsKnownName(gKnownATCModels, c.Text))
            unknown += std::string(" ") + c.Text;
    for (int32_t classNumber = AircraftClass::First; classNumber <= AircraftClass::Last; ++classNumber)
        for (const tClassEntry& e : gClassTable.List(classNumber))
            if (e.Id.size() == 4 && DesignatorShaped(e.Id) && !fragments.count(e.Id) &&
                !modConfig::IsKnownName(gKnownATCModels, e.Id))
                unknown += " " + e.Id;
    EXPECT_TRUE(unknown.empty()) << "not in KLOD_NMD.CFG:" << unknown;
}

// The makers real packages write in atc_type are known ATC types.
TEST_F(ShippedClassTableCodes, TheMakersPackagesCarryAreKnownATCTypes) {
    ASSERT_TRUE(modConfig::LoadNtpCfg());
    std::string unknown;
    for (const char* maker : RealCodes::kMakers)
        if (!modConfig::IsKnownName(gKnownATCTypes, maker)) unknown += std::string("\n  ") + maker;
    EXPECT_TRUE(unknown.empty()) << "not in KLOD_NTP.CFG:" << unknown;
}

// What the shipped table leaves without a class: a maker's name alone names no type.
TEST(ShippedClassTableNames, AMakerAloneNamesNoClass) {
    ResetConfigTables();
    ProgramFolder program;
    program.CopyShipped();
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    for (const char* maker : {"BOEING", "AIRBUS", "CESSNA", "PIPER", "EMBRAER", "BOMBARDIER", "HAWKER", "SWEARINGEN",
                              "GULFSTREAM", "DASSAULT", "LOCKHEED", "DOUGLAS"}) {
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
