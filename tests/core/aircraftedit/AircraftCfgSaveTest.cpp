// What a save of the installed-aircraft editor does to aircraft.cfg files as
// users keep them: only the lines of the values the user changed differ
// afterwards, a value of the whole file reaches every line that holds it, and
// a folder linked beside its target is one aircraft, not two.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "AircraftEditFixtures.h"
#include "AircraftFixtures.h"
#include "ScriptedUserInterface.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/shell/AppState.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/IniFile.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;
using namespace AircraftEdit;
using AircraftEditFixtures::JetCfgText;
using AircraftEditFixtures::PropCfgText;

namespace {

// Comments, quoted values holding ";", trailing comments, odd spacing, a
// fractional cruise speed, keys missing from one variation or the other.
const char* const kDeltaCfg =
    "; Delta family -- repaints by several authors\r\n"
    "[fltsim.0]\r\n"
    "title = Delta 737-800 \r\n"
    "sim=b738\r\n"
    "model=\r\n"
    "texture=Delta\r\n"
    "kb_checklists=B737_CHECK\r\n"
    "atc_airline=Alpha\r\n"
    "atc_flight_number= 1234\r\n"
    "ui_manufacturer=\"Boeing\"\r\n"
    "ui_type=737-800\r\n"
    "ui_variation=\"Delta; 1990s\"\r\n"
    "description=Panel by A; sound by B\\nRepaint by C\r\n"
    "atc_parking_codes=DAL,NWA ; Delta and Northwest\r\n"
    "atc_parking_types=GATE\r\n"
    "\r\n"
    "[fltsim.1]\r\n"
    "title=Delta 737-800 Widget\r\n"
    "sim=b738\r\n"
    "model=\r\n"
    "texture=Widget\r\n"
    "atc_id = N1DL\r\n"
    "atc_heavy=True\r\n"
    "atc_airline=Alpha ; the main one\r\n"
    "ui_variation='Widget'\r\n"
    "// visual_damage=1\r\n"
    "\r\n"
    "[General]\r\n"
    "atc_type=BOEING\r\n"
    "atc_model=B737-800 ;  the -800\r\n"
    "performance=\"Cruise 452 kts; ceiling FL410\"\r\n"
    "\r\n"
    "[Reference Speeds]\r\n"
    "cruise_speed=452.5 ;Knots True Airspeed\r\n"
    "max_indicated_speed\t=\t340\r\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The key of a line, trimmed; empty for a line without "=".
std::string KeyOf(const std::string& line) {
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : Trim(std::string_view(line).substr(0, eq));
}

// The lines of a text whose key is none of `keys`.
std::vector<std::string> LinesWithout(const std::string& text, const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (std::string& line : Lines(text)) {
        bool drop = false;
        for (const std::string& k : keys) drop = drop || EqualsNoCase(KeyOf(line), k);
        if (!drop) out.push_back(std::move(line));
    }
    return out;
}

class AircraftCfgSave : public ::testing::Test {
protected:
    void SetUp() override {
        AircraftFixtures::WriteFile(env.Aircraft("Delta/aircraft.cfg"), kDeltaCfg);
        ASSERT_TRUE(session.Open());
    }
    int32_t Rec(const std::string& title) const {
        for (size_t i = 0; i < gFSAircraft.size(); ++i)
            if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
        ADD_FAILURE() << "no record " << title;
        return 0;
    }
    std::string Cfg(const std::string& folder) const { return ReadFileText(env.Aircraft(folder + "/aircraft.cfg")); }

    AircraftEditEnv env;
    ScriptedUserInterface ui;
    FSAircraftEditSession session;
};

// One field changed, saved: the file differs from the original in that one
// line (or one added line), every other line byte for byte as it was.
TEST_F(AircraftCfgSave, OneChangedFieldChangesOnlyItsOwnLine) {
    struct Case {
        const char* Name;
        std::function<bool()> Edit;
        std::string From;
        std::string To;
    };
    const Case cases[] = {
        {"heavy ticked, key missing", [&] { return session.SetHeavy(Rec("Delta 737-800"), true); },
         "atc_parking_types=GATE\r\n", "atc_parking_types=GATE\r\natc_heavy=1\r\n"},
        {"heavy unticked", [&] { return session.SetHeavy(Rec("Delta 737-800 Widget"), false); },
         "atc_heavy=True\r\n", "atc_heavy=0\r\n"},
        {"rename", [&] { return session.SetText(Rec("Delta 737-800 Widget"), TextField::Title, "Delta Widget"); },
         "title=Delta 737-800 Widget\r\n", "title=Delta Widget\r\n"},
        {"variation", [&] { return session.SetText(Rec("Delta 737-800"), TextField::Variation, "Delta 1990s"); },
         "ui_variation=\"Delta; 1990s\"\r\n", "ui_variation=\"Delta 1990s\"\r\n"},
        {"airline with a ';'", [&] { return session.SetAirline(Rec("Delta 737-800 Widget"), "Beta; Gamma"); },
         "atc_airline=Alpha ; the main one\r\n", "atc_airline=\"Beta; Gamma\"\r\n"},
        {"atc id, key missing", [&] { return session.SetText(Rec("Delta 737-800"), TextField::AtcId, "N2DL"); },
         "atc_parking_types=GATE\r\n", "atc_parking_types=GATE\r\natc_id=N2DL\r\n"},
        {"cruise speed", [&] { return session.SetSpeed(Rec("Delta 737-800"), "470"); },
         "cruise_speed=452.5 ;Knots True Airspeed\r\n", "cruise_speed=470\r\n"},
        {"atc model", [&] { return session.SetAtcModel(Rec("Delta 737-800 Widget"), "B737-700"); },
         "atc_model=B737-800 ;  the -800\r\n", "atc_model=B737-700\r\n"},
        {"airline", [&] { return session.SetAirline(Rec("Delta 737-800 Widget"), "Beta"); },
         "atc_airline=Alpha ; the main one\r\n", "atc_airline=Beta\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AircraftFixtures::WriteFile(env.Aircraft("Delta/aircraft.cfg"), kDeltaCfg);
        ASSERT_TRUE(session.Open());
        ASSERT_TRUE(c.Edit());
        ASSERT_TRUE(session.Save());
        std::string expected = kDeltaCfg;
        const size_t at = expected.find(c.From);
        ASSERT_NE(at, std::string::npos);
        expected.replace(at, c.From.size(), c.To);
        EXPECT_EQ(Cfg("Delta"), expected);
        EXPECT_EQ(Cfg("Jet"), JetCfgText());
        EXPECT_EQ(Cfg("Prop"), PropCfgText());
    }
    ui.VerifyAllMet();
}

// A value between quotes that holds a ";" is shown whole, and an edit of it
// keeps the quotes and every character the user did not change: the file
// differs in the edited line alone, and the scan reads the whole new value.
TEST_F(AircraftCfgSave, AQuotedValueHoldingASemicolonSurvivesAnEditWhole) {
    const std::string text =
        "[fltsim.0]\r\n"
        "title=AI Jet\r\n"
        "ui_variation=\"Air France F-GGRD; AI\"\r\n"
        "description=\"AI model; not flyable. For AI traffic only.\"\r\n"
        "\r\n"
        "[General]\r\n"
        "atc_model=B737\r\n"
        "performance='Cruise 447 kts; range varies'\r\n";
    struct Case {
        const char* Key;
        std::string Line;  // the line as the file holds it
        std::function<std::string(const tFSAircraft&)> Value;
        std::function<bool(int32_t, const std::string&)> Set;
        std::string Shown;   // what the editor shows
        std::string Edited;  // the line after the edit and the save
    };
    const Case cases[] = {
        {"description", "description=\"AI model; not flyable. For AI traffic only.\"",
         [](const tFSAircraft& r) { return r.Description; },
         [&](int32_t i, const std::string& t) { return session.SetDescription(i, t); },
         "AI model; not flyable. For AI traffic only.",
         "description=\"AI model; not flyable. For AI traffic only. Repaint by C.\""},
        {"ui_variation", "ui_variation=\"Air France F-GGRD; AI\"",
         [](const tFSAircraft& r) { return r.UiVariation; },
         [&](int32_t i, const std::string& t) { return session.SetText(i, TextField::Variation, t); },
         "Air France F-GGRD; AI", "ui_variation=\"Air France F-GGRD; AI Repaint by C.\""},
        {"performance", "performance='Cruise 447 kts; range varies'",
         [](const tFSAircraft& r) { return r.Performance; },
         [&](int32_t i, const std::string& t) { return session.SetPerformance(i, t); },
         "Cruise 447 kts; range varies", "performance='Cruise 447 kts; range varies Repaint by C.'"},
    };
    const fs::path cfg = env.Aircraft("AI/aircraft.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        AircraftFixtures::WriteFile(cfg, text);
        ASSERT_TRUE(session.Open());
        const int32_t i = Rec("AI Jet");
        const std::string shown = c.Value(gFSAircraft[static_cast<size_t>(i)]);
        EXPECT_EQ(shown, c.Shown);
        ASSERT_TRUE(c.Set(i, shown + " Repaint by C."));
        ASSERT_TRUE(session.Save());
        std::string expected = text;
        expected.replace(expected.find(c.Line), c.Line.size(), c.Edited);
        EXPECT_EQ(ReadFileText(cfg), expected);
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(c.Value(gFSAircraft[static_cast<size_t>(Rec("AI Jet"))]), c.Shown + " Repaint by C.");
    }
    ui.VerifyAllMet();
}

// A value between quotes followed by a comment, in the spellings users write:
// the editor shows the text between the quotes, ";" included; an edit writes
// the new value between the same quotes and keeps the comment after them.
// The file differs in the edited line alone, and the scan reads the new value.
TEST_F(AircraftCfgSave, AQuotedValueFollowedByACommentKeepsItsQuotesAndCommentThroughAnEdit) {
    struct Case {
        const char* Key;
        std::string Written;  // the value as the file holds it after "="
        std::string Shown;    // what the editor shows
        std::string Typed;    // the new value
        std::string Saved;    // the value written after "=" by the save
    };
    const Case cases[] = {
        {"description", "\"AI model; not flyable.\" ; by J. Doe", "AI model; not flyable.",
         "AI model; not flyable. Edited.", "\"AI model; not flyable. Edited.\" ; by J. Doe"},
        {"ui_variation", "'Air France F-GGRD; AI' ; livery 2", "Air France F-GGRD; AI", "Air France F-GGRE; AI",
         "'Air France F-GGRE; AI' ; livery 2"},
        {"performance", "\"Cruise 447 kts; range varies\";", "Cruise 447 kts; range varies",
         "Cruise 450 kts; range varies", "\"Cruise 450 kts; range varies\";"},
        // Blanks around the value and the comment: inside the line they stay.
        {"ui_manufacturer", "  \"Boeing; Renton\"   ;  maker  ", "Boeing; Renton", "Boeing; Seattle",
         "\"Boeing; Seattle\"   ;  maker"},
        // No ";" between the quotes, one in the comment only.
        {"atc_airline", "'Alpha';main; first", "Alpha", "Beta", "'Beta';main; first"},
        // No comment: the quotes stay, as before.
        {"ui_type", "\"737; 800\"", "737; 800", "737; 900", "\"737; 900\""},
        // A value the line's quotes cannot hold takes the other kind; the comment stays.
        {"atc_parking_codes", "\"DAL,NWA\" ; Delta", "DAL,NWA", "D\"AL; NWA", "'D\"AL; NWA' ; Delta"},
        // A ";" typed into a quoted line without one.
        {"atc_id", "\"N1DL\" ; tail", "N1DL", "N1; DL", "\"N1; DL\" ; tail"},
        // A comment that holds the quotes of the line, before a value that
        // holds them too: the other kind of quotes keeps both.
        {"description", "\"AI model\" ; by \"J. Doe\"", "AI model", "\"Classic\" livery",
         "'\"Classic\" livery' ; by \"J. Doe\""},
        {"ui_variation", "'AI model' ; by 'J. Doe'", "AI model", "'Classic' livery",
         "\"'Classic' livery\" ; by 'J. Doe'"},
        // Both kinds in the value: plain, before the same comment.
        {"ui_type", "\"737\" ; by \"J. Doe\"", "737", "737 \"Classic\" it's", "737 \"Classic\" it's ; by \"J. Doe\""},
    };
    auto field = [](tFSAircraft& r, const std::string& key) -> std::string& {
        if (key == "description") return r.Description;
        if (key == "ui_variation") return r.UiVariation;
        if (key == "performance") return r.Performance;
        if (key == "ui_manufacturer") return r.UiManufacturer;
        if (key == "atc_airline") return r.AtcAirline;
        if (key == "ui_type") return r.UiType;
        if (key == "atc_parking_codes") return r.AtcParkingCodes;
        return r.AtcId;
    };
    auto edit = [&](int32_t i, const std::string& key, const std::string& text) {
        if (key == "description") return session.SetDescription(i, text);
        if (key == "ui_variation") return session.SetText(i, TextField::Variation, text);
        if (key == "performance") return session.SetPerformance(i, text);
        if (key == "ui_manufacturer") return session.SetText(i, TextField::Manufacturer, text);
        if (key == "atc_airline") return session.SetAirline(i, text);
        if (key == "ui_type") return session.SetText(i, TextField::UiType, text);
        if (key == "atc_parking_codes") return session.SetParkingCodes(i, text, std::nullopt);
        return session.SetText(i, TextField::AtcId, text);
    };
    const fs::path cfg = env.Aircraft("AI/aircraft.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Written);
        const std::string section = std::string(c.Key) == "performance" ? "[General]" : "[fltsim.0]";
        const std::string line = std::string(c.Key) + "=" + c.Written;
        const std::string text = "; AI traffic\r\n[fltsim.0]\r\ntitle=AI Jet ; by J. Doe\r\n" +
                                 (section == "[fltsim.0]" ? line + "\r\n" : "") +
                                 "texture=Red\r\n\r\n[General]\r\natc_model=B737\r\n" +
                                 (section == "[General]" ? line + "\r\n" : "") + "Category=airplane\r\n";
        AircraftFixtures::WriteFile(cfg, text);
        ASSERT_TRUE(session.Open());
        const int32_t i = Rec("AI Jet");
        EXPECT_EQ(field(gFSAircraft[static_cast<size_t>(i)], c.Key), c.Shown);
        ASSERT_TRUE(edit(i, c.Key, c.Typed));
        ASSERT_TRUE(session.Save());
        std::string expected = text;
        expected.replace(expected.find(line), line.size(), std::string(c.Key) + "=" + c.Saved);
        EXPECT_EQ(ReadFileText(cfg), expected);
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(field(gFSAircraft[static_cast<size_t>(Rec("AI Jet"))], c.Key), c.Typed);
    }
    ui.VerifyAllMet();
}

// "Assign parking to all" flags nearly every aircraft: the save changes the
// parking lines and nothing else, in every file, and the scan reads back the
// values the editor showed.
TEST_F(AircraftCfgSave, AssigningParkingToAllChangesOnlyTheParkingLines) {
    std::map<std::string, std::string> before;
    for (const char* folder : {"Delta", "Jet", "Prop", "Broken"}) before[folder] = Cfg(folder);
    ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbYes);
    ui.ExpectMessage("Assigned ATC parking codes to 4 and ATC parking types to 6 of 7 aircraft.*");
    ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
        m = ParkingMode::CodesAndTypes;
        only = false;
        return true;
    }));
    std::map<std::string, std::pair<std::string, std::string>> shown;
    for (const tFSAircraft& r : gFSAircraft) shown[r.Title] = {r.AtcParkingCodes, r.AtcParkingTypes};
    ASSERT_TRUE(session.Save());
    ui.VerifyAllMet();
    const std::vector<std::string> parking = {"atc_parking_codes", "atc_parking_types"};
    for (const auto& [folder, text] : before) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(LinesWithout(Cfg(folder), parking), LinesWithout(text, parking));
    }
    EXPECT_NE(Cfg("Delta").find("\r\natc_parking_codes=AAA,BBB\r\natc_parking_types=GATE_HEAVY\r\n\r\n[fltsim.1]"),
              std::string::npos);
    ASSERT_TRUE(session.Open());
    for (const tFSAircraft& r : gFSAircraft) {
        SCOPED_TRACE(r.Title);
        EXPECT_EQ(r.AtcParkingCodes, shown[r.Title].first);
        EXPECT_EQ(r.AtcParkingTypes, shown[r.Title].second);
    }
}

// A value of the whole file (atc_model, atc_type, performance) reaches every
// line that holds its key, wherever the file keeps it; the scan and a reader
// that takes a variation's own line before [General] both find the new value.
TEST_F(AircraftCfgSave, AFileWideValueReachesEveryLineThatHoldsItsKey) {
    struct Key {
        const char* Name;
        std::function<bool(int32_t)> Edit;
        std::function<std::string(const tFSAircraft&)> Value;
        std::string New;
    };
    const Key keys[] = {
        {"atc_model", [&](int32_t i) { return session.SetAtcModel(i, "A320"); },
         [](const tFSAircraft& r) { return r.AtcModel; }, "A320"},
        {"atc_type", [&](int32_t i) { return session.SetAtcType(i, "AIRBUS"); },
         [](const tFSAircraft& r) { return r.AtcType; }, "AIRBUS"},
        {"performance", [&](int32_t i) { return session.SetPerformance(i, "Slow"); },
         [](const tFSAircraft& r) { return r.Performance; }, "Slow"},
    };
    struct Placement {
        const char* Name;
        bool General;
        bool Variations;
    };
    const Placement placements[] = {{"General only", true, false},
                                    {"variations only", false, true},
                                    {"both", true, true}};
    const fs::path cfg = env.Aircraft("Wide/aircraft.cfg");
    for (const Key& k : keys) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(std::string(k.Name) + ", " + p.Name);
            const std::string key = k.Name;
            const std::string variationLine = p.Variations ? key + "=OLDV ; old\r\n" : "";
            const std::string text = "[fltsim.0]\r\ntitle=Wide One\r\n" + variationLine +
                                     "texture=One\r\n\r\n[fltsim.1]\r\ntitle=Wide Two\r\n" + variationLine +
                                     "\r\n[General]\r\n" + (p.General ? key + "=OLDG\r\n" : "") +
                                     "Category=airplane\r\n\r\n[Reference Speeds]\r\ncruise_speed=300\r\n";
            AircraftFixtures::WriteFile(cfg, text);
            ASSERT_TRUE(session.Open());
            ASSERT_TRUE(k.Edit(Rec("Wide Two")));
            ASSERT_TRUE(session.Save());
            const std::string saved = ReadFileText(cfg);
            // Every line of the key holds the new value; no other line changed.
            int32_t keyLines = 0;
            for (const std::string& line : Lines(saved))
                if (EqualsNoCase(KeyOf(line), key)) {
                    ++keyLines;
                    EXPECT_EQ(line.substr(line.find('=') + 1), k.New) << line;
                }
            EXPECT_GE(keyLines, (p.General ? 1 : 0) + (p.Variations ? 2 : 0));
            EXPECT_EQ(LinesWithout(saved, {key}), LinesWithout(text, {key}));
            // A reader that takes the variation's own line first.
            IniFile ini(saved);
            for (const char* section : {"fltsim.0", "fltsim.1"}) {
                const char* from = ini.Find(section, key) ? section : "General";
                EXPECT_EQ(modFlightSim::CfgValue(ini, from, key), k.New) << section;
            }
            // The scan.
            ASSERT_TRUE(session.Open());
            EXPECT_EQ(k.Value(gFSAircraft[static_cast<size_t>(Rec("Wide One"))]), k.New);
            EXPECT_EQ(k.Value(gFSAircraft[static_cast<size_t>(Rec("Wide Two"))]), k.New);
        }
    }
}

// A folder linked beside its target holds the same aircraft.cfg: the scan
// reads it once, so no second row can write its old values over an edit.
TEST_F(AircraftCfgSave, AFolderLinkedBesideItsTargetIsOneAircraftAndKeepsEveryEdit) {
    for (const char* link : {"JetLink", "AJet"}) {
        SCOPED_TRACE(link);
        AircraftFixtures::WriteFile(env.Aircraft("Jet/aircraft.cfg"), JetCfgText());
        std::error_code ec;
        fs::remove_all(env.Aircraft("JetLink"), ec);
        fs::remove_all(env.Aircraft("AJet"), ec);
        fs::create_directory_symlink(env.Aircraft("Jet"), env.Aircraft(link));
        for (const bool full : {false, true}) {
            modFlightSim::DetectFSAircraft(full);
            int32_t jetOne = 0;
            for (const tFSAircraft& r : gFSAircraft) jetOne += r.Title == "Jet One" ? 1 : 0;
            EXPECT_EQ(jetOne, 1) << "full " << full;
        }
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(gFSAircraft.size(), 7u);  // Broken, Delta (2), Jet (3), Prop
        ASSERT_TRUE(session.SetText(Rec("Jet One"), TextField::Title, "Jet Uno"));
        ASSERT_TRUE(session.SetHeavy(Rec("Jet Uno"), true));
        ASSERT_TRUE(session.SetHeavy(Rec("Jet Two"), false));
        ASSERT_TRUE(session.Save());
        ASSERT_TRUE(session.Open());
        EXPECT_TRUE(gFSAircraft[static_cast<size_t>(Rec("Jet Uno"))].AtcHeavy);
        EXPECT_FALSE(gFSAircraft[static_cast<size_t>(Rec("Jet Two"))].AtcHeavy);
        const std::string saved = Cfg("Jet");
        EXPECT_NE(saved.find("title=Jet Uno\r\n"), std::string::npos);
        EXPECT_EQ(saved.find("title=Jet One\r\n"), std::string::npos);
        EXPECT_TRUE(fs::is_symlink(env.Aircraft(link)));
    }
}

// A title aircraft.cfg can hold but a plan cannot is taken, and the user is
// told once, when it is typed.
TEST_F(AircraftCfgSave, ATitleAPlanCannotHoldIsTakenWithOneWord) {
    struct Case {
        std::string Title;
        bool Told;
    };
    const Case cases[] = {{"Jet One, Red", true},  {"Jet One, Red", false}, {"Jet \"One\" Red", true},
                          {"Jet One // Red", true}, {"Jet One Red", false}};
    const int32_t i = Rec("Jet One");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        if (c.Told) ui.ExpectMessageStyle(kTitleNotForPlans, MsgStyle::vbInformation, MsgResult::vbOK);
        const size_t shown = ui.Messages().size();
        session.SetText(i, TextField::Title, c.Title);
        ui.VerifyAllMet();
        EXPECT_EQ(ui.Messages().size(), shown + (c.Told ? 1 : 0));
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(i)].Title, c.Title);
    }
    ui.ExpectMessageStyle(kTitleNotForPlans, MsgStyle::vbInformation, MsgResult::vbOK);
    ASSERT_TRUE(session.SetText(i, TextField::Title, "Jet One, Red"));
    ASSERT_TRUE(session.Save());
    ui.VerifyAllMet();
    ASSERT_TRUE(session.Open());
    EXPECT_EQ(gFSAircraft[static_cast<size_t>(Rec("Jet One, Red"))].Title, "Jet One, Red");
}

}  // namespace
