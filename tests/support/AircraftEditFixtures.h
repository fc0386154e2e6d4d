#pragma once
// A small simulator install for the installed-aircraft editor, generated in
// code: aircraft.cfg files with several FLTSIM sections and comments, RIFF and
// format-2 models, .air files (sound and damaged), a class table, name lists
// and parking rules.
//
//   Aircraft/Jet     aircraft.cfg: fltsim.0 "Jet One", fltsim.1 "Jet Two",
//                    fltsim.2 "~Jet Hidden"; [General] atc_model B737; model
//                    folder "model" with a RIFF model (radius 20) shared by all three;
//                    jet.air with the type record third (type 0); texture.Red, texture.Blue
//   Aircraft/Prop    one variation "Prop Alpha", atc_model DHC8, format-2 model
//                    (radius 11), prop.air (type 1)
//   Aircraft/Broken  one variation "Broken Kite", atc_type KITE (no class), an .air whose
//                    second record has a negative length, then a short type record

#include <filesystem>
#include <string>

#include "ConfigFixture.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/shell/SettingsStore.h"

namespace AircraftEditFixtures {

// The exact text of Aircraft/Jet/aircraft.cfg as written.
std::string JetCfgText();
std::string PropCfgText();

// Writes the install below `install` and returns its Aircraft folder.
std::filesystem::path BuildEditInstall(const std::filesystem::path& install);

// The class table of the install: "DHC8" in Mid Prop, "B737" in Large Jet,
// "A320" in Huge Jet; class headers with parking types for Mid Prop and Large Jet.
tClassTable EditClassTable();

// Puts the tables the editor reads into their test state: the class table
// and defaults, the three name lists, two parking rules for "Alpha" (the first
// wins) and one for "Beta", FS2004 mode, backups on.
void SetEditTables();

}  // namespace AircraftEditFixtures

// Everything an editor test needs: program folder, settings pointing at the
// generated install, the editor's tables, and the globals restored afterwards.
class AircraftEditEnv {
public:
    AircraftEditEnv();
    ~AircraftEditEnv();
    AircraftEditEnv(const AircraftEditEnv&) = delete;
    AircraftEditEnv& operator=(const AircraftEditEnv&) = delete;

    std::filesystem::path Aircraft(const std::string& rel) const { return aircraft_ / rel; }
    const std::filesystem::path& AircraftFolder() const { return aircraft_; }

    ProgramFolder Program;
    MemorySettingsStore Store;
    TempFolder Work;

private:
    std::filesystem::path aircraft_;
};
