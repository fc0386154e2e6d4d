#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "AirlineCallSigns.h"
#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/ConfigFiles.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/util/FileStatus.h"
#include "core/util/Text.h"

namespace {

class ShippedConfig : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigTables();
        folder.CopyShipped();
    }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

TEST_F(ShippedConfig, AllSevenFilesLoadInStartUpOrderWithoutAMessage) {
    ScriptedUserInterface ui;  // any message fails the test
    EXPECT_TRUE(modConfig::LoadConfigurationFiles());
    EXPECT_TRUE(ui.Interactions().empty());
    EXPECT_GT(gClassTable.Count(AircraftClass::LargeJet), 0);
    EXPECT_FALSE(gAirlineGlobal.Airlines.empty());
    EXPECT_FALSE(gAirlineNames.empty());
    EXPECT_FALSE(gATCModelNames.empty());
    EXPECT_FALSE(gATCTypeNames.empty());
    EXPECT_FALSE(gFLRules.empty());
    EXPECT_FALSE(gParkingSpecs.empty());
}

TEST_F(ShippedConfig, LoadingStopsAtTheFirstFileThatFails) {
    std::filesystem::remove(folder.Path() / "KLOD_NMD.CFG");
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("File 'KLOD_NMD.CFG' not found.", MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modConfig::LoadConfigurationFiles());
    EXPECT_FALSE(gAirlineNames.empty());  // loaded before the missing file
    EXPECT_TRUE(gATCTypeNames.empty());   // never reached
    EXPECT_TRUE(gFLRules.empty());
}

TEST_F(ShippedConfig, MissingParkingFileOnlyWarns) {
    std::filesystem::remove(folder.Path() / "KLOD_PS.cfg");
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Warning: The config file 'KLOD_PS.cfg' is missing.", MsgStyle::vbExclamation,
                          MsgResult::vbOK);
    EXPECT_TRUE(modConfig::LoadConfigurationFiles());
    EXPECT_FALSE(gFLRules.empty());
    EXPECT_TRUE(gParkingSpecs.empty());
}

TEST_F(ShippedConfig, FilesUseWindowsLineEnds) {
    for (const std::string& name : kConfigFileNames) {
        SCOPED_TRACE(name);
        const std::string text = folder.Read(name);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(Crlf(text), text);
    }
}

TEST_F(ShippedConfig, EveryClassHasAHeaderAndEntriesWithSaneLimits) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    int32_t previousRange = 0;
    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c) {
        SCOPED_TRACE(AircraftClass::Name(c));
        const tClassDefaults& d = *gClassDefaults.Of(c);
        EXPECT_GT(gClassTable.Count(c), 0);
        EXPECT_LT(d.MinFL, d.MaxFL);
        EXPECT_LT(d.MinRange, d.MaxRange);
        EXPECT_GT(d.CruiseSpeed, 0);
        EXPECT_GT(d.RunwayLength, 0);
        EXPECT_NE(FindNoCase(d.RunwayTypes, "HARD"), std::string::npos);
        EXPECT_GT(d.MinParkingRadius, 0);
        EXPECT_FALSE(d.ParkingTypes.empty());
        EXPECT_GE(d.IFRPercent, 0);
        EXPECT_LE(d.IFRPercent, 100);
        if (c != AircraftClass::MicroJet) {
            EXPECT_GE(d.MaxRange, previousRange);  // the jets reach further than the props
            previousRange = d.MaxRange;
        }
        for (const tClassEntry& e : gClassTable.List(c)) {
            EXPECT_FALSE(Trim(e.Id).empty());
            if (!e.IdOnly()) {
                EXPECT_LT(e.MinFlightLevel, e.MaxFlightLevel) << e.Id;
                EXPECT_LT(e.MinRange, e.MaxRange) << e.Id;
            }
        }
    }
    EXPECT_GT(gClassTable.Count(AircraftClass::NotUsed), 0);
    // The shipped file is in the writer's own layout: writing it back changes nothing.
    const std::string shipped = folder.Read("KLOD_AC.CFG");
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    EXPECT_EQ(folder.Read("KLOD_AC.CFG"), shipped);
}

// Each airline stands in its sections once per form installs write in
// atc_airline (call sign and name), each with the airline's whole share, so a
// section's shares add up to 100 over the lines one install matches: the
// shuffle test over installs of both forms checks that sum.
TEST_F(ShippedConfig, EverySectionGivesItsAirlinesSharesAndKnownNames) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    ASSERT_TRUE(modConfig::LoadNalCfg());
    EXPECT_EQ(gAirlineGlobal.Name, "Global");
    EXPECT_FALSE(gAirlineRegions.empty());
    EXPECT_FALSE(gAirlineCountries.empty());
    EXPECT_FALSE(gAirlineStates.empty());
    EXPECT_FALSE(gAirlineCities.empty());
    EXPECT_FALSE(gAirlineAirports.empty());
    std::vector<const tAirlineLocation*> all = {&gAirlineGlobal};
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                              &gAirlineAirports})
        for (const auto& l : *table) all.push_back(&l);
    bool anyPattern = false;
    for (const tAirlineLocation* l : all) {
        SCOPED_TRACE(l->Name);
        EXPECT_FALSE(l->Airlines.empty());
        for (const tAirlineEntry& a : l->Airlines) {
            EXPECT_GT(a.Percent, 0) << a.Airline;
            // Every configured airline is a known airline name, so the
            // installed-aircraft editor does not mark it as unknown.
            EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, a.Airline)) << a.Airline;
        }
        anyPattern = anyPattern || !l->RegistrationPatterns.empty();
    }
    EXPECT_TRUE(anyPattern);
}

TEST_F(ShippedConfig, FlightLevelRulesCoverEveryCourseAndDistanceWithOddEastAndEvenWest) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadFlightLevelCfg());
    auto firstMatch = [](int32_t distance, int32_t course) -> const tFLRule* {
        for (const tFLRule& r : gFLRules)
            if (r.MinDistance <= distance && distance <= r.MaxDistance && r.MinCourse <= course &&
                course <= r.MaxCourse)
                return &r;
        return nullptr;
    };
    for (int32_t distance : {-1, 0, 1, 50, 100, 101, 250, 251, 500, 501, 3000, 9000}) {
        for (int32_t course = 0; course < 360; course += 7) {
            SCOPED_TRACE(std::to_string(distance) + " nm, course " + std::to_string(course));
            const tFLRule* r = firstMatch(distance, course);
            ASSERT_NE(r, nullptr);
            EXPECT_GT(r->LevelStep, 0);
            EXPECT_LE(r->MinLevel, r->MaxLevel);
            // Each level of the band: odd thousands eastbound, even westbound
            // (VFR adds 500 feet).
            const bool east = course < 180;
            for (int32_t level = r->MinLevel; level <= r->MaxLevel; level += r->LevelStep) {
                const int32_t thousands = (distance == -1 ? level - 5 : level) / 10;
                EXPECT_EQ(level % 10, distance == -1 ? 5 : 0) << level;
                EXPECT_EQ(thousands % 2 == 1, east) << level;
            }
        }
    }
}

TEST_F(ShippedConfig, NameListsAndParkingSetsAreFilled) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadNalCfg());
    ASSERT_TRUE(modConfig::LoadNmdCfg());
    ASSERT_TRUE(modConfig::LoadNtpCfg());
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    EXPECT_GT(gAirlineNames.size(), 20u);
    EXPECT_GT(gATCModelNames.size(), 20u);
    EXPECT_GT(gATCTypeNames.size(), 10u);
    EXPECT_TRUE(modConfig::IsKnownName(gKnownATCModels, "B738"));
    EXPECT_TRUE(modConfig::IsKnownName(gKnownATCTypes, "BOEING"));
    for (const auto* list : {&gAirlineNames, &gATCModelNames, &gATCTypeNames}) {
        std::set<std::string> unique(list->begin(), list->end());
        EXPECT_EQ(unique.size(), list->size());
    }
    ASSERT_FALSE(gParkingSpecs.empty());
    for (const tParkingSpec& p : gParkingSpecs) {
        SCOPED_TRACE(p.Name);
        EXPECT_FALSE(p.Name.empty());
        EXPECT_FALSE(p.ParkingCodes.empty());
        EXPECT_EQ(p.ParkingCodes.find(' '), std::string::npos);
        EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, p.Airline)) << p.Airline;
    }
}

// The entry of the call-sign table for a text that is an airline's name or
// its call sign (case aside); null when the table lacks it.
const AirlineCallSign* CallSignEntry(const std::string& text) {
    for (const AirlineCallSign& a : ShippedAirlineCallSigns())
        if (EqualsNoCase(a.Name, text) || EqualsNoCase(a.CallSign, text)) return &a;
    return nullptr;
}

// An install writes atc_airline either as the airline's call sign or as its
// name, so every airline a shipped file names must be a known name in both
// forms: else the installed-aircraft editor marks its aircraft unknown.
TEST_F(ShippedConfig, EveryAirlineTheFilesNameIsKnownByNameAndByCallSign) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadNalCfg());
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    std::vector<std::pair<std::string, std::string>> named;  // file, airline
    for (const std::string& n : gAirlineNames) named.emplace_back("KLOD_NAL.CFG", n);
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                              &gAirlineAirports})
        for (const tAirlineLocation& l : *table)
            for (const tAirlineEntry& a : l.Airlines) named.emplace_back("KLOD_AL.CFG", a.Airline);
    for (const tAirlineEntry& a : gAirlineGlobal.Airlines) named.emplace_back("KLOD_AL.CFG", a.Airline);
    for (const tParkingSpec& p : gParkingSpecs) named.emplace_back("KLOD_PS.cfg", p.Airline);
    ASSERT_GT(named.size(), 100u);
    for (const auto& [file, airline] : named) {
        SCOPED_TRACE(file + ": " + airline);
        const AirlineCallSign* a = CallSignEntry(airline);
        ASSERT_NE(a, nullptr) << "add the airline with its real call sign to the table";
        EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, a->Name)) << a->Name;
        EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, a->CallSign)) << a->CallSign;
    }
}

// "Assign Parking Codes/Types" takes the first set whose airline equals an
// aircraft's atc_airline: each set stands once per form of its airline, with
// the same codes, so an install of either form gets the same gates.
TEST_F(ShippedConfig, EveryParkingSetServesItsAirlineByNameAndByCallSign) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    auto firstCodes = [](const std::string& airline) -> const std::string* {
        for (const tParkingSpec& p : gParkingSpecs)
            if (EqualsNoCase(p.Airline, airline)) return &p.ParkingCodes;
        return nullptr;
    };
    for (const tParkingSpec& p : gParkingSpecs) {
        SCOPED_TRACE(p.Name + " / " + p.Airline);
        const AirlineCallSign* a = CallSignEntry(p.Airline);
        ASSERT_NE(a, nullptr) << "add the airline with its real call sign to the table";
        const std::string* byName = firstCodes(a->Name);
        const std::string* byCallSign = firstCodes(a->CallSign);
        ASSERT_NE(byName, nullptr);
        ASSERT_NE(byCallSign, nullptr);
        EXPECT_EQ(*byName, *byCallSign);
        EXPECT_EQ(*firstCodes(p.Airline), p.ParkingCodes);  // no second set for an airline
    }
}

// The location of a table whose name is the given one; null when none.
const tAirlineLocation* Section(const std::vector<tAirlineLocation>& table, const std::string& name) {
    for (const tAirlineLocation& l : table)
        if (EqualsNoCase(l.Name, name)) return &l;
    return nullptr;
}

bool NamesAirline(const tAirlineLocation& l, const std::string& airline) {
    for (const tAirlineEntry& e : l.Airlines)
        if (EqualsNoCase(e.Airline, airline)) return true;
    return false;
}

// The shuffle pools an aircraft only under the rule lines that name its
// airline: an airline the name lists know but no rule names never flies. Each
// stands in the section of every home country and, where it flies abroad, of
// its region, by call sign and by name.
TEST_F(ShippedConfig, EveryKnownAirlineHasAHomeRuleInBothForms) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadNalCfg());
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    for (const std::string& known : gAirlineNames) {
        SCOPED_TRACE(known);
        const AirlineCallSign* a = CallSignEntry(known);
        ASSERT_NE(a, nullptr) << "add the airline with its real call sign to the table";
        std::vector<const tAirlineLocation*> home;
        for (const std::string& country : a->Countries) {
            home.push_back(Section(gAirlineCountries, a->Region + "/" + country));
            EXPECT_NE(home.back(), nullptr) << "no section for " << a->Region << "/" << country;
        }
        if (a->FliesAbroad) {
            home.push_back(Section(gAirlineRegions, a->Region));
            EXPECT_NE(home.back(), nullptr) << "no section for " << a->Region;
        }
        for (const tAirlineLocation* l : home) {
            if (!l) continue;
            EXPECT_TRUE(NamesAirline(*l, a->Name)) << "[" << l->Name << "] lacks " << a->Name;
            EXPECT_TRUE(NamesAirline(*l, a->CallSign)) << "[" << l->Name << "] lacks " << a->CallSign;
        }
    }
}

// The name lists know the world's common airlines, passenger and cargo, in
// both forms, so with the test above the rules name them all.
TEST_F(ShippedConfig, TheNameListsKnowTheCommonAirlinesByNameAndByCallSign) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadNalCfg());
    ASSERT_GE(ShippedAirlineCallSigns().size(), 150u);
    for (const AirlineCallSign& a : ShippedAirlineCallSigns()) {
        EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, a.Name)) << a.Name;
        EXPECT_TRUE(modConfig::IsKnownName(gKnownAirlines, a.CallSign)) << a.CallSign;
    }
}

// "Assign Parking Codes/Types" gives an aircraft the codes of the first set
// of its airline: every airline a rule names has one, led by its ICAO code
// and holding its IATA code.
TEST_F(ShippedConfig, EveryAirlineTheRulesNameHasAParkingSetWithItsRealCodes) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    ASSERT_TRUE(modConfig::LoadParkingCfg());
    std::set<std::string> named;
    std::vector<const tAirlineLocation*> all = {&gAirlineGlobal};
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                              &gAirlineAirports})
        for (const tAirlineLocation& l : *table) all.push_back(&l);
    for (const tAirlineLocation* l : all)
        for (const tAirlineEntry& e : l->Airlines) named.insert(e.Airline);
    for (const std::string& airline : named) {
        SCOPED_TRACE(airline);
        const AirlineCallSign* a = CallSignEntry(airline);
        ASSERT_NE(a, nullptr) << "add the airline with its real call sign to the table";
        const tParkingSpec* set = nullptr;
        for (const tParkingSpec& p : gParkingSpecs)
            if (!set && EqualsNoCase(p.Airline, airline)) set = &p;
        ASSERT_NE(set, nullptr) << "no set in KLOD_PS.cfg";
        const std::vector<std::string> codes = SplitFieldsCopy(set->ParkingCodes, ',');
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), a->Icao);
        EXPECT_NE(std::find(codes.begin(), codes.end(), a->Iata), codes.end()) << set->ParkingCodes;
    }
}

// The model list offers ICAO type designators: no fragment that names no
// aircraft, and the designators AI and military packages carry.
TEST_F(ShippedConfig, TheModelAndTypeListsHoldRealDesignatorsAndMakers) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(modConfig::LoadNmdCfg());
    ASSERT_TRUE(modConfig::LoadNtpCfg());
    for (const std::string& m : gATCModelNames) {
        EXPECT_TRUE(m.size() >= 2 && m.size() <= 4) << m;
        const auto designatorCharacter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
        EXPECT_TRUE(std::all_of(m.begin(), m.end(), designatorCharacter)) << m;
    }
    for (const char* fragment : {"ATR7", "SH7", "EMB1", "ATR4"})
        EXPECT_FALSE(modConfig::IsKnownName(gKnownATCModels, fragment)) << fragment;
    for (const char* designator : {"DC3T", "DH3T", "TAMP", "TOBA", "COL4", "LNC4", "C27J", "G222", "P3", "P8", "NH90",
                                   "PC21", "PC7", "PC9", "AT72", "AT76", "SH36", "E110"})
        EXPECT_TRUE(modConfig::IsKnownName(gKnownATCModels, designator)) << designator;
    for (const char* maker : {"DAHER", "LEONARDO", "PZL", "HARBIN", "SHORT", "ALENIA", "AERMACCHI", "ATR", "BOEING"})
        EXPECT_TRUE(modConfig::IsKnownName(gKnownATCTypes, maker)) << maker;
}

TEST_F(ShippedConfig, TheBuildPlacesTheFilesBesideTheProgram) {
    for (const std::string& name : kConfigFileNames) {
        SCOPED_TRACE(name);
        const std::filesystem::path beside = std::filesystem::path(QUELLMAR_BIN_DIR) / name;
        ASSERT_TRUE(FileExists(beside));
        EXPECT_EQ(ReadFileText(beside), folder.Read(name));
    }
}

}  // namespace
