#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "TempFolder.h"
#include "platform/QtProcessRunner.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"

namespace {

TEST(TextCodec, RoundTripsEveryWindows1252Byte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(FromQString(ToQString(all)), all);
    EXPECT_EQ(ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ToQString("\xE9"), QString(QChar(0xE9)));
    EXPECT_EQ(FromQString(QString(QChar(0x4E2D))), "?");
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

TEST(QtProcessRunner, AMissingProgramIsNotStarted) {
    QtProcessRunner runner;
    const auto result = runner.Run({"/no/such/program", {}, "", false}, {});
    EXPECT_FALSE(result.Started);
}

}  // namespace
