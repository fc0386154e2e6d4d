// What every configuration file loader does when its file is missing, cannot
// be read, or holds random bytes: one row per loader, one test per case.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "ClassTableSentinel.h"
#include "ConfigFixture.h"
#include "ScriptedUserInterface.h"
#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/shell/Services.h"
#include "core/util/FileFaults.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace {

struct ConfigLoader {
    std::string file;
    std::function<bool()> load;
    // What the loader returns when its file is missing or unreadable: true for
    // a file the program can go on without.
    bool goesOnWithoutTheFile = false;
    int32_t icon = MsgStyle::vbCritical;  // of the missing and unreadable messages
    std::function<std::string(const fs::path& folder)> missingMessage;
    std::string unreadableMessage;  // a prefix, ending in "*"
    std::string soundContent;       // written, then made unreadable
    // Fills the tables with something a failed load must keep or empty...
    std::function<void()> plant;
    // ...and what must hold after a missing or unreadable file.
    std::function<void()> afterwards;
    // Random bytes: empty when every byte string loads without a message,
    // else the only message a failed load may show.
    std::string lineError;
    std::function<std::string(uint32_t seed)> randomBytes;
    std::function<void()> afterRandomLoad = [] {};
    std::function<void()> afterRandomFailure = [] {};
};

void PrintTo(const ConfigLoader& l, std::ostream* os) { *os << l.file; }

std::string LineError(const std::string& file) { return "Error in file '" + file + "' in line:\r\n"; }

std::string Sprinkled(uint32_t seed, size_t count, size_t every, std::string_view chars) {
    std::string bytes = SeededBytes(seed, count);
    for (size_t i = 0; i < bytes.size(); i += every) bytes[i] = chars[i % chars.size()];
    return bytes;
}

// ---- class table: a failed load keeps both tables -----------------------

const char* const kClassLine = "[Small Jet,440,200,370,100,1600,5000,HARD,17,GATE,100]\n";

// ---- airline locations: a failed load keeps them ------------------------

void PlantAirlineSentinel() {
    gAirlineGlobal.Name = "Sentinel";
    gAirlineCountries.push_back(tAirlineLocation{"Sentinel land", 0, "", {}});
}

void ExpectAirlineTablesKept() {
    EXPECT_EQ(gAirlineGlobal.Name, "Sentinel");
    ASSERT_EQ(gAirlineCountries.size(), 1u);
    EXPECT_EQ(gAirlineCountries[0].Name, "Sentinel land");
}

// ---- name lists: the names are emptied, the joined text is kept ---------

ConfigLoader NameListRow(const char* file, bool (*load)(), std::vector<std::string>* names, std::string* known) {
    ConfigLoader l;
    l.file = file;
    l.load = load;
    l.missingMessage = [file](const fs::path&) { return std::string("File '") + file + "' not found."; };
    l.unreadableMessage = std::string("File '") + file + "' could not be read.*";
    l.soundContent = "Example Name\n";
    l.plant = [names, known] {
        *names = {"Old"};
        *known = "*Old*";
    };
    l.afterwards = [names, known] {
        EXPECT_TRUE(names->empty());
        EXPECT_EQ(*known, "*Old*");
    };
    l.randomBytes = [](uint32_t seed) { return SeededBytes(seed, 2000); };
    l.afterRandomLoad = [names] {
        for (const std::string& n : *names) {
            EXPECT_FALSE(n.empty());
            EXPECT_NE(n[0], ';');
            EXPECT_EQ(n.find('\n'), std::string::npos);
        }
    };
    return l;
}

std::vector<ConfigLoader> Loaders() {
    std::vector<ConfigLoader> rows;
    {
        ConfigLoader l;
        l.file = "KLOD_AC.CFG";
        l.load = modConfig::LoadAircraftClassCfg;
        // The text, then where the file has to go.
        l.missingMessage = [](const fs::path& folder) {
            return "File 'KLOD_AC.CFG' not found. Please copy the file to the KLOD program folder.\r\n" +
                   TextFromPath(folder / "KLOD_AC.CFG");
        };
        l.unreadableMessage = "File 'KLOD_AC.CFG' could not be read.*";
        l.soundContent = kClassLine;
        l.plant = PlantClassSentinel;
        l.afterwards = ExpectClassTablesKept;
        l.lineError = LineError(l.file);
        // Headers and separators sprinkled in, so the bytes reach every rule.
        l.randomBytes = [](uint32_t seed) {
            std::string bytes = Sprinkled(seed, 600, 37, "[,]\n\r");
            return seed % 2 ? kClassLine + bytes : bytes;
        };
        l.afterRandomFailure = ExpectClassTablesKept;
        rows.push_back(l);
    }
    {
        ConfigLoader l;
        l.file = "KLOD_AL.CFG";
        l.load = modConfig::LoadAirlineCfg;
        l.missingMessage = [](const fs::path&) { return std::string("File 'KLOD_AL.CFG' not found."); };
        l.unreadableMessage = "File 'KLOD_AL.CFG' could not be read.*";
        l.soundContent = "[Global]\nKLM,40\n";
        l.plant = PlantAirlineSentinel;
        l.afterwards = ExpectAirlineTablesKept;
        l.lineError = LineError(l.file);
        l.randomBytes = [](uint32_t seed) { return "[Global]\n" + Sprinkled(seed, 600, 29, "[]:,#\n"); };
        l.afterRandomLoad = [] {
            EXPECT_EQ(gAirlineGlobal.Name, "Global");
            for (const auto& a : gAirlineGlobal.Airlines) EXPECT_LE(a.Percent, 100);
        };
        rows.push_back(l);
    }
    rows.push_back(NameListRow("KLOD_NAL.CFG", modConfig::LoadNalCfg, &gAirlineNames, &gKnownAirlines));
    rows.push_back(NameListRow("KLOD_NMD.CFG", modConfig::LoadNmdCfg, &gATCModelNames, &gKnownATCModels));
    rows.push_back(NameListRow("KLOD_NTP.CFG", modConfig::LoadNtpCfg, &gATCTypeNames, &gKnownATCTypes));
    {
        ConfigLoader l;
        l.file = "KLOD_FL.CFG";
        l.load = modConfig::LoadFlightLevelCfg;
        l.missingMessage = [](const fs::path&) { return std::string("File 'KLOD_FL.CFG' not found."); };
        l.unreadableMessage = "File 'KLOD_FL.CFG' could not be read.*";
        l.soundContent = "0,200,0,359,100,250,20\n";
        l.plant = [] { gFLRules.push_back(tFLRule{1, 2, 3, 4, 5, 6, 7}); };
        l.afterwards = [] { EXPECT_TRUE(gFLRules.empty()); };
        l.lineError = LineError(l.file);
        l.randomBytes = [](uint32_t seed) { return Sprinkled(seed, 400, 11, ",,;\n"); };
        rows.push_back(l);
    }
    {
        // The parking sets are optional: a warning, then the program goes on.
        ConfigLoader l;
        l.file = "KLOD_PS.cfg";
        l.load = modConfig::LoadParkingCfg;
        l.goesOnWithoutTheFile = true;
        l.icon = MsgStyle::vbExclamation;
        l.missingMessage = [](const fs::path&) {
            return std::string("Warning: The config file 'KLOD_PS.cfg' is missing.");
        };
        l.unreadableMessage = "File 'KLOD_PS.cfg' could not be read.*";
        l.soundContent = "Heavy gates, 0, 0, 0, Example Air, XYZ\n";
        l.plant = [] { gParkingSpecs.push_back(tParkingSpec{"Old", 0, 0, 0, "X", "Y"}); };
        l.afterwards = [] { EXPECT_TRUE(gParkingSpecs.empty()); };
        l.lineError = LineError(l.file);
        l.randomBytes = [](uint32_t seed) { return Sprinkled(seed, 500, 7, ",,,\n"); };
        rows.push_back(l);
    }
    return rows;
}

class ConfigLoaders : public ::testing::TestWithParam<ConfigLoader> {
protected:
    void SetUp() override { ResetConfigTables(); }
    void TearDown() override { ResetConfigTables(); }
    ProgramFolder folder;
};

TEST_P(ConfigLoaders, MissingFileShowsItsMessage) {
    const ConfigLoader& l = GetParam();
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle(l.missingMessage(folder.Path()), l.icon, MsgResult::vbOK);
    l.plant();
    EXPECT_EQ(l.load(), l.goesOnWithoutTheFile);
    l.afterwards();
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_EQ(ui.Interactions()[0].title, "Quellmar v2.0");
}

TEST_P(ConfigLoaders, UnreadableFileShowsItsMessage) {
    const ConfigLoader& l = GetParam();
    const auto file = folder.WriteRaw(l.file, l.soundContent);
    const auto deny = FileFaults::DenyReadsOf(file);
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle(l.unreadableMessage, l.icon, MsgResult::vbOK);
    l.plant();
    EXPECT_EQ(l.load(), l.goesOnWithoutTheFile);
    l.afterwards();
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_EQ(ui.Interactions()[0].title, "Quellmar v2.0");
}

TEST_P(ConfigLoaders, RandomBytesNeverCrashAndFailOnlyWithTheLineError) {
    const ConfigLoader& l = GetParam();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        folder.WriteRaw(l.file, l.randomBytes(seed));
        ResetConfigTables();
        l.plant();
        AnyMessageUserInterface ui;
        const bool ok = l.load();
        if (l.lineError.empty()) {
            ASSERT_TRUE(ok) << "this file has no line that can be wrong";
        }
        if (ok) {
            EXPECT_TRUE(ui.Shown().empty());
            l.afterRandomLoad();
        } else {
            ASSERT_EQ(ui.Shown().size(), 1u);
            EXPECT_EQ(ui.Shown()[0].prompt.rfind(l.lineError, 0), 0u);
            EXPECT_EQ(ui.Shown()[0].buttons, MsgStyle::vbCritical);
            l.afterRandomFailure();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ConfigLoaders, ::testing::ValuesIn(Loaders()),
                         [](const ::testing::TestParamInfo<ConfigLoader>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

// Files joined end to end ("copy /b A+B") leave a byte-order mark at the start
// of the line where the second began: no part of that line in any of the
// configuration files, so a section header after one is still a header, a
// comment still a comment and a name has no mark at its start.
TEST(ConfigLoadersJoinedFiles, AByteOrderMarkAtALineStartIsNoPartOfTheLine) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* file;
        std::string text;
        std::function<bool()> load;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"KLOD_AL.CFG", "[GLOBAL]\nAlpha,100\n" + mark + "[COUNTRY:Norway]\nBeta,50\n", modConfig::LoadAirlineCfg,
         [] {
             ASSERT_EQ(gAirlineGlobal.Airlines.size(), 1u);
             EXPECT_EQ(gAirlineGlobal.Airlines[0].Airline, "Alpha");
             ASSERT_EQ(gAirlineCountries.size(), 1u);
             EXPECT_EQ(gAirlineCountries[0].Name, "Norway");
             ASSERT_EQ(gAirlineCountries[0].Airlines.size(), 1u);
             EXPECT_EQ(gAirlineCountries[0].Airlines[0].Airline, "Beta");
         }},
        {"KLOD_AL.CFG, a name", "[GLOBAL]\n" + mark + "Alpha,100\n", modConfig::LoadAirlineCfg,
         [] {
             ASSERT_EQ(gAirlineGlobal.Airlines.size(), 1u);
             EXPECT_EQ(gAirlineGlobal.Airlines[0].Airline, "Alpha");
         }},
        {"KLOD_FL.CFG", "0,100,0,359,100,240,20\n" + mark + "; joined\n0,100,0,359,100,240,20\n",
         modConfig::LoadFlightLevelCfg, [] { EXPECT_EQ(gFLRules.size(), 2u); }},
        {"KLOD_NAL.CFG", "Alpha\n" + mark + "Beta\n", modConfig::LoadNalCfg,
         [] { EXPECT_EQ(gAirlineNames, (std::vector<std::string>{"Alpha", "Beta"})); }},
        {"KLOD_PS.cfg", "; sets\n" + mark + "; joined\nGates,1,2,3,Alpha,GATE_A\n", modConfig::LoadParkingCfg,
         [] {
             ASSERT_EQ(gParkingSpecs.size(), 1u);
             EXPECT_EQ(gParkingSpecs[0].Name, "Gates");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetConfigTables();
        ProgramFolder folder;
        const std::string name = std::string(c.file).substr(0, std::string(c.file).find(','));
        folder.WriteConfig(name, c.text);
        ScriptedUserInterface ui;  // any message fails the case
        EXPECT_TRUE(c.load());
        ui.VerifyAllMet();
        EXPECT_TRUE(ui.Interactions().empty());
        c.check();
    }
    ResetConfigTables();
}

}  // namespace
