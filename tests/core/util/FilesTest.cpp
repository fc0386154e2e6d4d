#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "core/util/Files.h"

namespace fs = std::filesystem;

namespace {

size_t FilesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit) {
    TempFolder tmp;
    const auto target = tmp.Write("plan.txt", "old");
    {
        AtomicFileWriter w(target);
        ASSERT_TRUE(w.Open());
        w.WriteLine("new");
        EXPECT_EQ(ReadFileText(target), "old");  // nothing visible before the commit
        ASSERT_TRUE(w.Commit());
    }
    EXPECT_EQ(ReadFileText(target), "new\r\n");
    EXPECT_EQ(FilesIn(tmp.Path()), 1u);  // no temp file left behind
}

TEST(AtomicFileWriter, AbandonedWriteLeavesOldFileAndNoTemp) {
    TempFolder tmp;
    const auto target = tmp.Write("plan.txt", "old");
    {
        AtomicFileWriter w(target);
        ASSERT_TRUE(w.Open());
        w.Write("half");
    }
    EXPECT_EQ(ReadFileText(target), "old");
    EXPECT_EQ(FilesIn(tmp.Path()), 1u);
}

TEST(AtomicFileWriter, UnwritableFolderFailsWithAReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder tmp;
    const auto target = tmp.Write("ro/plan.txt", "old");
    fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileText(target), "old");
}

TEST(AtomicFileWriter, MissingFolderFails) {
    TempFolder tmp;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(tmp / "no/such/folder/x.txt", "data", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileWriter, RenameOntoAFolderFailsAndCleansUp) {
    TempFolder tmp;
    fs::create_directories(tmp / "target" / "inside");
    AtomicFileWriter w(tmp / "target");
    ASSERT_TRUE(w.Open());
    w.Write("x");
    EXPECT_FALSE(w.Commit());
    EXPECT_EQ(FilesIn(tmp.Path()), 1u);
}

TEST(ReadWholeFile, ReadsBytesAndReportsMissingFiles) {
    TempFolder tmp;
    const std::string bytes("a\0b\r\n\xFF", 6);
    tmp.Write("bin", bytes);
    std::string out;
    ASSERT_TRUE(ReadWholeFile(tmp / "bin", out));
    EXPECT_EQ(out, bytes);
    std::string error;
    EXPECT_FALSE(ReadWholeFile(tmp / "missing", out, &error));
    EXPECT_FALSE(error.empty());
}

TEST(MakeBackupOnce, NeverOverwritesAnExistingBackup) {
    TempFolder tmp;
    const auto file = tmp.Write("FlightPlans_x.txt", "first");
    ASSERT_TRUE(MakeBackupOnce(file));
    EXPECT_EQ(tmp.Read("FlightPlans_x.txt.klod.bak"), "first");
    tmp.Write("FlightPlans_x.txt", "second");
    ASSERT_TRUE(MakeBackupOnce(file));
    EXPECT_EQ(tmp.Read("FlightPlans_x.txt.klod.bak"), "first");
    EXPECT_TRUE(MakeBackupOnce(tmp / "absent.txt"));
    EXPECT_FALSE(FileExists(tmp / "absent.txt.klod.bak"));
}

}  // namespace
