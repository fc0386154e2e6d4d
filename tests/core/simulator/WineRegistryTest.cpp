#include "core/simulator/WineRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "AircraftFixtures.h"
#include "TempFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/PlanOpen.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A prefix as Wine lays it out: system.reg, drive_c, and dosdevices links.
const char* const kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000000\n"
    "#time=1d9c2b0e3a0c1f2\n"
    "\"EXE Path\"=\"D:\\\\Games\\\\FS2002\\\\\"\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1700000000\n"
    "\"Other\"=dword:00000001\n"
    "\"EXE Path\"=\"C:\\\\Program Files\\\\Microsoft Games\\\\Flight Simulator 9\\\\\"\n";

// A text as Wine writes it into system.reg: "\\" and the quote escaped, and
// every unit above ASCII as "\x" with as few hex digits as it needs, 4 where a
// hex digit follows.
std::string WineEscaped(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u > 127) {
            const bool hexFollows = i + 1 < text.size() && text[i + 1] < 128 &&
                                    std::isxdigit(static_cast<unsigned char>(text[i + 1]));
            char unit[8];
            std::snprintf(unit, sizeof unit, hexFollows ? "\\x%04x" : "\\x%x", static_cast<unsigned>(u));
            out += unit;
            continue;
        }
        if (u == u'\\' || u == u'"') out += '\\';
        out += static_cast<char>(u);
    }
    return out;
}

class WinePrefix : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("WINEPREFIX");
        hadPrefix_ = old != nullptr;
        if (old) oldPrefix_ = old;
        setenv("WINEPREFIX", prefix_.Path().c_str(), 1);
        SetSettingsStore(&store_);
        savedVersion_ = gFSVersion;
    }
    void TearDown() override {
        if (hadPrefix_)
            setenv("WINEPREFIX", oldPrefix_.c_str(), 1);
        else
            unsetenv("WINEPREFIX");
        SetSettingsStore(nullptr);
        gFSVersion = savedVersion_;
    }
    // The simulators' folders: FS2004 in drive_c (spelled in another case), FS2002
    // on a D: drive that dosdevices links elsewhere.
    void LayOut() {
        prefix_.Write("system.reg", kSystemReg);
        fs::create_directories(prefix_ / "drive_c" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9");
        fs::create_directories(prefix_ / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
        fs::create_directories(other_ / "Games" / "FS2002");
        fs::create_directory_symlink(other_.Path(), prefix_ / "dosdevices" / "d:");
    }

    TempFolder prefix_;
    TempFolder other_;
    MemorySettingsStore store_;
    bool hadPrefix_ = false;
    std::string oldPrefix_;
    int32_t savedVersion_ = 1;
};

TEST(WineRegistryValues, ReadsStringValuesOfAKeyWithEscapes) {
    const std::string reg =
        "[Software\\\\A] 1\n\"Name\"=\"x\"\n"
        "[software\\\\b\\\\C] 2\n"
        "\"Plain\"=\"C:\\\\a \\\"q\\\" \\x0041\"\n"
        "\"Expand\"=str(2):\"%ProgramFiles%\\\\FS\"\n"
        "\"Number\"=dword:00000010\n"
        "\"Cut\"=\"no end\n"
        "[Other] 3\n\"Plain\"=\"wrong key\"\n";
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\B\\c", "plain"), u"C:\\a \"q\" A");
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\B\\c", "Expand"), u"%ProgramFiles%\\FS");
    EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\A", "Name"), u"x");
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Number"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Cut"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\B\\c", "Missing"));
    EXPECT_FALSE(WineRegistry::ReadValue(reg, "Software\\Nothing", "Plain"));
    EXPECT_FALSE(WineRegistry::ReadValue("", "Software\\A", "Name"));
}

// Wine writes a unit above ASCII as "\x" with as few hex digits as it needs, 4
// where a hex digit follows (so a reader must stop at 4), and each half of a
// surrogate pair as one such unit; key names are written the same way. Every
// escape reads as the UTF-16 units it stands for.
TEST(WineRegistryValues, EscapesReadAsTheUtf16UnitsTheyAre) {
    struct Case {
        const char* Written;  // between the quotes of a value
        std::u16string Read;
    };
    const Case cases[] = {
        {"Gr\\xf6\\x00dfe", u"Gr\u00f6\u00dfe"},                   // ö, then ß before a hex digit
        {"\\x41f\\x43e\\x43b\\x451\\x442", u"\u041f\u043e\u043b\u0451\u0442"},  // Полёт
        {"\\x98db\\x884c \\x62df2004", u"\u98db\u884c \u62df2004"},       // CJK, 4 digits before "2004"
        {"\\xd835\\xdd09 \\xd840\\xdc00", u"\U0001D509 \U00020000"},  // surrogate pairs
        {"D\\x00e9cor \\x4\\x7f", u"D\u00e9cor \u0004\u007f"},          // 1 and 2 digits
        {"\\x", u"x"},                                                // no digit: the letter itself
        {"a\\tb\\nc\\rd\\ae\\bf\\vg\\fh\\ei", u"a\tb\nc\rd\ae\bf\vg\fh\x1bi"},
        {"\\0\\1\\0377\\101", u"\u0000\u0001\u001f7A"s},                // octal, at most 3 digits
        {"\\\\ \\\" \\q", u"\\ \" q"},
        {"Gr\xc3\xb6\xc3\x9f\xe2\x82\xac \xff", u"Gr\u00f6\u00df\u20ac \u00ff"},  // raw UTF-8; a stray byte is itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Written);
        const std::string reg = std::string("[Software\\\\K] 1\n\"V\"=\"") + c.Written + "\"\n";
        EXPECT_EQ(WineRegistry::ReadValue(reg, "Software\\K", "v"), c.Read);
    }
    // Key and value names are read the same way.
    const std::string both = "[Software\\\\A\\x20Z] 1\n\"EXE\\x20Path\"=\"found\"\n";
    EXPECT_EQ(WineRegistry::ReadValue(both, "software\\a z", "exe path"), u"found");
    EXPECT_EQ(WineRegistry::ReadValue("[A\\]B] 1\n\"N\"=\"v\"\n", "A]B", "N"), u"v");
}

TEST_F(WinePrefix, WindowsPathsMapIntoThePrefix) {
    LayOut();
    const fs::path p = prefix_.Path();
    EXPECT_EQ(WineRegistry::UnixPath(p, u"C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\"),
              p / "dosdevices" / "c:" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9");
    EXPECT_EQ(WineRegistry::UnixPath(p, u"d:\\Games\\FS2002"), p / "dosdevices" / "d:" / "Games" / "FS2002");
    EXPECT_EQ(WineRegistry::UnixPath(p, u"C:\\"), p / "dosdevices" / "c:");
    // A drive the prefix does not know, and texts that are no Windows path.
    EXPECT_EQ(WineRegistry::UnixPath(p, u"E:\\FS9"), fs::path());
    EXPECT_EQ(WineRegistry::UnixPath(p, u"/home/me/FS9"), fs::path());
    EXPECT_EQ(WineRegistry::UnixPath(p, u""), fs::path());
    // Without dosdevices, C: is drive_c.
    fs::remove(p / "dosdevices" / "c:");
    EXPECT_EQ(WineRegistry::UnixPath(p, u"C:\\Program Files"), p / "drive_c" / "Program Files");
}

// With nothing in our settings, the install is found through the prefix, in
// both modes; a value in our settings wins.
TEST_F(WinePrefix, InstallIsFoundInThePrefixWhenTheSettingsHaveNoValue) {
    LayOut();
    gFSVersion = 2;
    EXPECT_EQ(modFlightSim::GetFSPath(), (prefix_.Path() / "dosdevices" / "c:" / "Program Files" /
                                          "Microsoft Games" / "FLIGHT SIMULATOR 9")
                                             .string());
    gFSVersion = 1;
    EXPECT_EQ(modFlightSim::GetFSPath(), (prefix_.Path() / "dosdevices" / "d:" / "Games" / "FS2002").string());
    AircraftFixtures::PointSimulatorAt(store_, 1, "/sims/FS2002");
    EXPECT_EQ(modFlightSim::GetFSPath(), "/sims/FS2002");

    // The aircraft below the prefix's install are scanned.
    gFSVersion = 2;
    AircraftFixtures::WriteFile(prefix_ / "drive_c" / "Program Files" / "Microsoft Games" / "FLIGHT SIMULATOR 9" /
                                    "Aircraft" / "Jet" / "aircraft.cfg",
                                "[fltsim.0]\r\ntitle=Wine Jet\r\n");
    modFlightSim::DetectFSAircraft(false);
    ASSERT_EQ(gFSAircraft.size(), 1u);
    EXPECT_EQ(gFSAircraft[0].Title, "Wine Jet");
    gFSAircraft.clear();
}

// The install's folder holds a letter outside ASCII, as Wine's installer wrote
// it: the install is found, its aircraft are scanned, and the message of an
// aircraft folder without aircraft names the folder that was looked in.
TEST_F(WinePrefix, AnInstallFolderInAnyScriptIsFound) {
    struct Case {
        const char* Name;
        std::u16string Folder;
    };
    const Case cases[] = {
        {"German", u"Flight Simulator 2002 Gr\u00f6\u00dfe"},
        {"Cyrillic, a hex digit after the last letter",
         u"\u0421\u0438\u043c\u0443\u043b\u044f\u0442\u043e\u0440 \u0424\u04219"},
        {"CJK", u"\u98db\u884c\u6a21\u64ec\u5668 2004"},
        {"a letter of a surrogate pair", u"Flight \U0001D509 Sim"},
        {"hex digits after letters", u"D\u00e9cor\u00e9Fab \u04121"},
    };
    EXPECT_EQ(WineEscaped(u"Gr\u00f6\u00dfe"), "Gr\\xf6\\x00dfe");  // the writer's rule
    gFSVersion = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder prefix;
        setenv("WINEPREFIX", prefix.Path().c_str(), 1);
        prefix.Write("system.reg",
                     "WINE REGISTRY Version 2\n\n"
                     "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1700000000\n"
                     "\"EXE Path\"=\"" +
                         WineEscaped(u"C:\\Program Files\\Microsoft Games\\" + c.Folder + u"\\") + "\"\n");
        const fs::path install = prefix / "drive_c" / "Program Files" / "Microsoft Games" / fs::path(c.Folder);
        fs::create_directories(install / "AIRCRAFT");
        EXPECT_EQ(modFlightSim::GetFSPath(), TextFromPath(install));
        // The scan looks in the folder as it is spelled; so does its message.
        modFlightSim::DetectFSAircraft(false);
        EXPECT_TRUE(gFSAircraft.empty());
        EXPECT_EQ(modPlanOpen::NoInstalledAircraftText(),
                  "No installed aircraft were found in the Flight Simulator folder '" +
                      MessagePath(install / "AIRCRAFT") + "'.");
        AircraftFixtures::WriteFile(install / "AIRCRAFT" / "Jet" / "aircraft.cfg",
                                    "[fltsim.0]\r\ntitle=Wine Jet\r\n");
        modFlightSim::DetectFSAircraft(false);
        ASSERT_EQ(gFSAircraft.size(), 1u);
        EXPECT_EQ(gFSAircraft[0].Title, "Wine Jet");
        gFSAircraft.clear();
    }
}

TEST_F(WinePrefix, NoPrefixOrNoKeyGivesNoFolder) {
    gFSVersion = 2;
    EXPECT_EQ(modFlightSim::GetFSPath(), "");  // no system.reg
    prefix_.Write("system.reg", "[Software\\\\Microsoft\\\\Other] 1\n\"EXE Path\"=\"C:\\\\x\"\n");
    EXPECT_EQ(modFlightSim::GetFSPath(), "");
    // ~/.wine when WINEPREFIX is not set.
    unsetenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(WineRegistry::PrefixFolder(), fs::path(home) / ".wine");
    }
}

}  // namespace
