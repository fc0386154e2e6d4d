#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"
#include "platform/QtProcessRunner.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"

namespace {

// The test main points every folder of the user's at a fresh one: nothing of
// the user's session (settings, caches, the runtime folder's sockets and
// locks, a Wine prefix) is read or written by a test.
TEST(TestIsolation, EveryUserFolderLiesInTheFreshHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::filesystem::path fresh(home);
    EXPECT_TRUE(fresh.filename().string().starts_with("quellmar-test-home-")) << home;
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "WINEPREFIX"}) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_TRUE(std::string(value).starts_with(fresh.string() + "/")) << name << "=" << value;
    }
    // Qt takes the runtime folder as it is (it exists and is the owner's
    // alone) instead of falling back to one of its own.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(),
              std::string(std::getenv("XDG_RUNTIME_DIR")));
}

// The caseless file-name rule folds every character as Qt's simple case
// folding does (both Unicode's data).
TEST(CaseFolding, TheFileNameRuleFoldsEveryCharacterAsUnicodeDoes) {
    int differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t ours = PathResolve::FoldCharacter(c);
        const char32_t qt = QChar::toCaseFolded(c);
        if (ours != qt && ++differing <= 10) ADD_FAILURE() << std::hex << "U+" << uint32_t(c) << ": " << uint32_t(ours)
                                                           << " where Unicode folds to " << uint32_t(qt);
    }
    EXPECT_EQ(differing, 0);
}

TEST(TextCodec, RoundTripsEveryWindows1252Byte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(FromQString(ToQString(all)), all);
    EXPECT_EQ(ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ToQString("\xE9"), QString(QChar(0xE9)));
    EXPECT_EQ(FromQString(QString(QChar(0x4E2D))), "?");
}

// Every conversion of a text composes it first, the held one and the one that
// writes "?" alike; a text of Windows-1252 letters stays as it is.
TEST(TextCodec, EveryConversionComposesAccentsFirst) {
    struct Case {
        const char* typed;  // UTF-8
        const char* bytes;  // what both conversions give (nullptr: the held one refuses)
        const char* marked; // what the "?" conversion gives
    };
    const Case cases[] = {
        {"Zu\xCC\x88rich", "Z\xFCrich", "Z\xFCrich"},
        {"S\xCC\x8C" "koda", "\x8A" "koda", "\x8A" "koda"},       // S + caron is the Windows-1252 S with caron
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9", "\xE9t\xE9"},         // composed already
        {"x\xCC\x81", nullptr, "x?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        std::string out = "kept";
        EXPECT_EQ(Windows1252FromQString(typed, out), c.bytes != nullptr);
        EXPECT_EQ(out, c.bytes ? c.bytes : "kept");
        EXPECT_EQ(FromQString(typed), c.marked);
    }
}

TEST(TextCodec, AHeldConversionRefusesWhatWindows1252Lacks) {
    std::string out = "kept";
    EXPECT_TRUE(Windows1252FromQString(QString::fromUtf8("L\xC3\xB6we \xE2\x82\xAC"), out));
    EXPECT_EQ(out, "L\xF6we \x80");
    out = "kept";
    EXPECT_FALSE(Windows1252FromQString(QString::fromUtf8("L\xD0\xB5v"), out));
    EXPECT_FALSE(Windows1252FromQString(QString::fromUtf8("\xF0\x9F\x9B\xA9"), out));  // outside the BMP
    EXPECT_EQ(out, "kept");
}

// The checked conversion of a typed text: Western European letters come as
// their bytes and say nothing; any other letter is refused with the one
// message naming the value and the file, over the given window, and gives nothing.
TEST(TextCodec, AStorableTextPassesAndAnyOtherIsRefusedWithTheMessage) {
    struct Case {
        const char* typed;  // UTF-8
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"Boeing 737-800", std::string("Boeing 737-800")},
        {"L\xC3\xB6we \xE2\x82\xAC \xE2\x80\x94", std::string("L\xF6we \x80 \x97")},
        {"", std::string()},
        {"\xD0\xA2\xD1\x83-154", std::nullopt},        // Cyrillic
        {"Airbus \xE4\xB8\xAD", std::nullopt},         // a CJK letter at the end
        {"\xF0\x9F\x9B\xA9 jet", std::nullopt},        // outside the BMP
        // Letters spelt as a base letter and a combining accent are composed first.
        {"Cafe\xCC\x81", std::string("Caf\xE9")},                  // e + U+0301
        {"A\xCC\x8Ale\xCC\x88", std::string("\xC5l\xEB")},         // A + ring, e + diaeresis
        {"C\xCC\xA7" "a", std::string("\xC7" "a")},                  // C + cedilla
        {"\xE2\x84\xAB", std::string("\xC5")},                       // the angstrom sign is A with ring
        {"q\xCC\x81", std::nullopt},                                // no such letter
        {"e\xCC\x81\xCC\xA3", std::nullopt},                        // the composed letter keeps a second accent
    };
    int owner = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedUserInterface ui;
        if (!c.bytes) ui.ExpectMessageStyle(TextNotStorableMessage("title", "aircraft.cfg"), MsgStyle::vbExclamation,
                                            MsgResult::vbOK);
        EXPECT_EQ(StorableText(QString::fromUtf8(c.typed), "title", "aircraft.cfg", &owner), c.bytes);
        ui.VerifyAllMet();
        ASSERT_EQ(ui.Interactions().size(), c.bytes ? 0u : 1u);
        if (!c.bytes) {
            EXPECT_EQ(ui.Interactions()[0].owner, &owner);
        }
    }
}

TEST(QtSettingsStore, StoresAndReadsValuesUnderKeyPaths) {
    TempFolder tmp;
    const QString ini = QString::fromStdString((tmp / "settings.ini").string());
    {
        QtSettingsStore store(ini);
        EXPECT_FALSE(store.GetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings", "Undo").has_value());
        EXPECT_TRUE(store.SetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings", "Undo", "-1"));
        EXPECT_TRUE(store.SetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings\\Flight Editor", "CheckFlightTimes", ""));
    }
    QtSettingsStore again(ini);
    EXPECT_EQ(again.GetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings", "Undo"), "-1");
    // An empty stored value is a value, not a missing one.
    EXPECT_EQ(again.GetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Settings\\Flight Editor", "CheckFlightTimes"), "");
}

TEST(QtSettingsStore, ReadsDoNotCreateAnything) {
    TempFolder tmp;
    const auto path = tmp / "settings.ini";
    {
        QtSettingsStore store(QString::fromStdString(path.string()));
        EXPECT_FALSE(store.GetUser("SOFTWARE\\X", "Y").has_value());
        EXPECT_FALSE(store.GetMachine("SOFTWARE\\X", "Y").has_value());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(QtSettingsStore, MachineValuesComeFromTheMachineSection) {
    TempFolder tmp;
    tmp.Write("settings.ini",
              "[Machine]\nSOFTWARE\\Microsoft\\Microsoft%20Games\\Flight%20Simulator\\9.0\\EXE%20Path=/opt/fs9\n");
    QtSettingsStore store(QString::fromStdString((tmp / "settings.ini").string()));
    EXPECT_EQ(store.GetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\", "EXE Path"), "/opt/fs9");
}

TEST(QtProcessRunner, PassesArgumentsApartAndReturnsTheExitCode) {
    TempFolder tmp;
    const auto log = tmp / "log.txt";
    qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString(log.string()));
    qputenv("QUELLMAR_STANDIN_EXIT", "3");
    std::filesystem::create_directories(tmp / "work folder");
    QtProcessRunner runner;
    int pumps = 0;
    ProcessRequest req{QUELLMAR_STANDIN, {"a b", "c;rm -rf x", "\"q\""}, (tmp / "work folder").string(), false};
    const auto result = runner.Run(req, [&] { ++pumps; });
    qunsetenv("QUELLMAR_STANDIN_LOG");
    qunsetenv("QUELLMAR_STANDIN_EXIT");
    ASSERT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_EQ(ReadFileText(log), (tmp / "work folder").string() + "\na b\nc;rm -rf x\n\"q\"\n");
}

// Folders the user may pick: plain, with a Western European letter, in
// another script, with a blank and an apostrophe.
const char* const kFolders[] = {"Plans", "Flugpl\xC3\xA4ne", "\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B",
                                "Bob's plans"};

// A path keeps its folder names through the settings and the command line:
// it travels as Unicode, never through the Windows-1252 conversion of texts.
TEST(PathsTravelAsUnicode, ThroughTheSettingsStore) {
    for (const char* name : kFolders) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        const std::filesystem::path folder = tmp / name;
        std::filesystem::create_directories(folder);
        const QString ini = QStringFromPath(tmp / "settings.ini");
        {
            QtSettingsStore store(ini);
            EXPECT_TRUE(store.SetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Recent Flightplans", "1",
                                      TextFromPath(folder / "flightplans_x.txt")));
        }
        // Stored as the folder's own Unicode name, so any reader of the file sees it.
        QSettings raw(ini, QSettings::IniFormat);
        EXPECT_EQ(raw.value("SOFTWARE/Orvantek/Quellmar/2.0/Recent Flightplans/1").toString(),
                  QString::fromUtf8(TextFromPath(folder / "flightplans_x.txt").c_str()));
        QtSettingsStore again(ini);
        const auto value = again.GetUser("SOFTWARE\\Orvantek\\Quellmar\\2.0\\Recent Flightplans", "1");
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(std::filesystem::is_directory(PathFromText(*value).parent_path()));
        EXPECT_EQ(PathFromText(*value), folder / "flightplans_x.txt");
    }
}

TEST(PathsTravelAsUnicode, ToTheProgramItStarts) {
    for (const char* name : kFolders) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        const std::filesystem::path folder = tmp / name;
        std::filesystem::create_directories(folder);
        const auto log = tmp / "log.txt";
        qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString(log.string()));
        QtProcessRunner runner;
        ProcessRequest req{QUELLMAR_STANDIN, {TextFromPath(folder)}, TextFromPath(folder), false};
        const auto result = runner.Run(req, {});
        qunsetenv("QUELLMAR_STANDIN_LOG");
        ASSERT_TRUE(result.Started);
        // Its working folder and its argument are the folder as the file system names it.
        EXPECT_EQ(ReadFileText(log), TextFromPath(folder) + "\n" + TextFromPath(folder) + "\n");
    }
}

TEST(PathsTravelAsUnicode, BetweenQStringAndPath) {
    for (const char* name : kFolders) {
        SCOPED_TRACE(name);
        const QString shown = QString::fromUtf8(name);
        EXPECT_EQ(PathFromQString(shown), std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name))));
        EXPECT_EQ(QStringFromPath(PathFromQString(shown)), shown);
        EXPECT_EQ(QStringFromPathText(PathTextFromQString(shown)), shown);
    }
}

TEST(QtProcessRunner, AMissingProgramIsNotStarted) {
    QtProcessRunner runner;
    const auto result = runner.Run({"/no/such/program", {}, "", false}, {});
    EXPECT_FALSE(result.Started);
}

}  // namespace
