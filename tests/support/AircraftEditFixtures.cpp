/*
 * Generates the install and the global tables that the aircraft editor tests work on.
 * AircraftEditEnv's constructor resets app state, attaches its MemorySettingsStore and fills the
 * tables. It then writes the install under Work/FS, points both simulator modes at that one
 * folder, and calls modConfig::SaveAircraftClassCfg once all of that is in place. The destructor
 * detaches the store, empties the tables and the scan results, and resets app state again, so
 * globals do not carry over from one test to the next.
 */
#include "AircraftEditFixtures.h"

#include "AircraftFixtures.h"
#include "core/model/NameLists.h"
#include "core/shell/AppState.h"
#include "core/simulator/FSAircraft.h"

namespace fs = std::filesystem;
using namespace AircraftFixtures;

namespace AircraftEditFixtures {

std::string JetCfgText() {
    // Every line ends in CRLF, and the backslash-n in description and performance is two
    // characters, not a line break. All three variations leave model= empty and share sim=jet.
    // fltsim.1 lacks the flight number, description and parking keys of fltsim.0, and fltsim.2's
    // title starts with '~'.
    return "; Jet family, three variations\r\n"
           "[fltsim.0]\r\n"
           "title=Jet One\r\n"
           "sim=jet\r\n"
           "model=\r\n"
           "texture=Red\r\n"
           "atc_id=N100\r\n"
           "atc_airline=Alpha\r\n"
           "atc_flight_number=10\r\n"
           "ui_manufacturer=Maker\r\n"
           "ui_type=J1\r\n"
           "ui_variation=Red\r\n"
           "visual_damage=0\r\n"
           "atc_heavy=0\r\n"
           "description=First line\\nSecond\r\n"
           "atc_parking_types=GATE\r\n"
           "atc_parking_codes=AAA\r\n"
           "\r\n"
           "; the blue one\r\n"
           "[fltsim.1]\r\n"
           "title=Jet Two\r\n"
           "sim=jet\r\n"
           "model=\r\n"
           "texture=Blue\r\n"
           "atc_id=N200\r\n"
           "atc_airline=Beta\r\n"
           "ui_manufacturer=Maker\r\n"
           "ui_type=J1\r\n"
           "ui_variation=Blue\r\n"
           "visual_damage=1\r\n"
           "atc_heavy=1\r\n"
           "\r\n"
           "[fltsim.2]\r\n"
           "title=~Jet Hidden\r\n"
           "sim=jet\r\n"
           "model=\r\n"
           "texture=Red\r\n"
           "\r\n"
           "[General]\r\n"
           "atc_type=BOEING\r\n"
           "atc_model=B737\r\n"
           "performance=Fast\\nplane\r\n"
           "Category=airplane\r\n"
           "\r\n"
           "[Reference Speeds]\r\n"
           "cruise_speed=450 ; knots\r\n"
           "max_indicated_speed=350\r\n"
           "\r\n"
           "[contact_points]\r\n"
           "point.0=1, 2, 3\r\n";
}

std::string PropCfgText() {
    return "[fltsim.0]\r\n"
           "title=Prop Alpha\r\n"
           "sim=prop\r\n"
           "model=\r\n"
           "texture=\r\n"
           "atc_airline=Gamma\r\n"
           "\r\n"
           "[General]\r\n"
           "atc_type=DEHAVILLAND\r\n"
           "atc_model=DHC8\r\n"
           "\r\n"
           "[Reference Speeds]\r\n"
           "cruise_speed=270\r\n";
}

fs::path BuildEditInstall(const fs::path& install) {
    const fs::path aircraft = install / "Aircraft";
    WriteFile(aircraft / "Jet" / "aircraft.cfg", JetCfgText());
    // A RIFF model in folder "model", with radius 20 at offset 28 of its 64 bytes; its model.cfg
    // names it jet, matching sim=jet.
    WriteModel(aircraft / "Jet", "model", "jet", RiffModel(20, 64));
    // The declared sizes 4 and 8 match the data, and the type record (type 0) comes last.
    WriteFile(aircraft / "Jet" / "jet.air", AirFile({Record(100, "abcd"), Record(200, "xyzw1234"), TypeRecord(0)}));
    WriteFile(aircraft / "Jet" / "texture.Red" / "a.bmp", "red");
    WriteFile(aircraft / "Jet" / "texture.Blue" / "a.bmp", "blue");

    WriteFile(aircraft / "Prop" / "aircraft.cfg", PropCfgText());
    // Format 2 layout: radius 11 sits at bytes 4264 to 4267 and the marker at 4268 to 4273, all
    // inside the 4300 bytes.
    WriteModel(aircraft / "Prop", "model", "prop", MarkedModel(2, 11, 4300));
    WriteFile(aircraft / "Prop" / "prop.air", AirFile({TypeRecord(1), Record(5, "zz")}));
    WriteFile(aircraft / "Prop" / "texture" / "t.bmp", "t");

    // There is no model= line and no model folder, and KITE is in neither the class table nor
    // gATCTypeNames.
    WriteFile(aircraft / "Broken" / "aircraft.cfg",
              "[fltsim.0]\r\ntitle=Broken Kite\r\nsim=kite\r\ntexture=\r\n\r\n[General]\r\natc_type=KITE\r\n");
    WriteFile(aircraft / "Broken" / "texture" / "t.bmp", "t");
    // This header declares -20 bytes, yet 8 follow. The next record carries the type id 261 but
    // declares only 2 bytes, not the 16 that TypeRecord writes.
    AirRecord negative{7, -20, "12345678"};
    AirRecord shortType{261, 2, "\x01\x00"};
    WriteFile(aircraft / "Broken" / "kite.air", AirFile({Record(3, "ab"), negative, shortType}));
    return aircraft;
}

// A320 is listed although no aircraft of the install names it.
tClassTable EditClassTable() {
    tClassTable t;
    t.List(AircraftClass::MidProp).push_back(tClassEntry::IdLine("DHC8"));
    t.List(AircraftClass::LargeJet).push_back(tClassEntry::IdLine("B737"));
    t.List(AircraftClass::HugeJet).push_back(tClassEntry::IdLine("A320"));
    return t;
}

void SetEditTables() {
    gClassTable = EditClassTable();
    gClassDefaults = modConfig::BuiltInClassDefaults();
    // The built-in defaults come first, then two overrides; '|' joins several parking types in one
    // value.
    gClassDefaults.MidProp.ParkingTypes = "RAMP_GA_LARGE|GATE_SMALL";
    gClassDefaults.LargeJet.ParkingTypes = "GATE_HEAVY";
    gAirlineNames = {"Alpha", "Beta", "Gamma"};
    gATCModelNames = {"B737", "DHC8"};
    gATCTypeNames = {"BOEING", "DEHAVILLAND"};
    gKnownAirlines = "*Alpha**Beta**Gamma*";
    gKnownATCModels = "*B737**DHC8*";
    gKnownATCTypes = "*BOEING**DEHAVILLAND*";
    // Two rules name the airline, as "alpha" and as "Alpha", while Gamma has no rule at all.
    gParkingSpecs = {{"AlphaMain", 0, 0, 0, "AAA,BBB", "alpha"},
                     {"AlphaSecond", 0, 0, 0, "ZZZ", "Alpha"},
                     {"BetaMain", 0, 0, 0, "BET", "Beta"}};
    gFSVersion = 2;
    gBackupAircraft = true;
}

}  // namespace AircraftEditFixtures

AircraftEditEnv::AircraftEditEnv() {
    ResetAppState();
    SetSettingsStore(&Store);
    AircraftEditFixtures::SetEditTables();
    // Work is a member built before this body runs, so its folder exists here; both modes below
    // point at the same FS folder.
    aircraft_ = AircraftEditFixtures::BuildEditInstall(Work.Path() / "FS");
    PointSimulatorAt(Store, 1, (Work.Path() / "FS").string());
    PointSimulatorAt(Store, 2, (Work.Path() / "FS").string());
    modConfig::SaveAircraftClassCfg();
}

AircraftEditEnv::~AircraftEditEnv() {
    // Detaches the store before the Store member is destroyed, which happens after this body.
    SetSettingsStore(nullptr);
    // The constructor does not fill the scan results, but the tests' own scans do, so they are
    // cleared here too.
    gFSAircraft.clear();
    gFSAircraftProblems = false;
    gClassTable = tClassTable{};
    gAirlineNames.clear();
    gATCModelNames.clear();
    gATCTypeNames.clear();
    gKnownAirlines.clear();
    gKnownATCModels.clear();
    gKnownATCTypes.clear();
    gParkingSpecs.clear();
    ResetAppState();
}
