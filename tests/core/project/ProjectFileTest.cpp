/*
 * Checks the binary project file: LoadProject fills the globals gProjectHeader and
 * gProjectEntries, SaveProject writes them back, and the tests compare the globals and the written
 * bytes with literal tables. The cases cover a byte-for-byte round trip, conversion of the older
 * layout on load and a save over a longer file. They also cover damaged files being refused while
 * the open project stays, saves that fail leaving the old file, the Windows-1252 spelling of
 * paths, and how duplicate plan paths compare on each platform. The fixture resets the project
 * before and after every test, so the globals never carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/ProjectFile.h"
#include "core/util/FileFaults.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;

namespace {

// Takes ints so that bytes above 127, such as 0xE9 and 0xFF, can be listed. The cast to char keeps
// each value's low byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// A 1.1 file with two entries, byte by byte.
const std::string kTwoEntries11 =
    Bytes({3, 0, '1', '.', '1', 2, 0, 0, 0,
           7, 0, 'a', '\\', 'F', '.', 't', 'x', 't', 1, 0, 'b', 2, 0, 'H', 'i', 2, 1,
           1, 0, 'x', 0, 0, 1, 0, 0xE9, 0xFF, 0xFF});

// A 1.0 file with two entries (no aircraft paths).
const std::string kTwoEntries10 =
    Bytes({3, 0, '1', '.', '0', 2, 0, 0, 0,
           1, 0, 'x', 3, 0, 'a', 'b', 'c', 5, 0,
           0, 0, 0, 0, 0xFF, 0x7F});

class ProjectFile : public ::testing::Test {
protected:
    ProjectFile() { modProject::ResetProject(); }
    ~ProjectFile() override { modProject::ResetProject(); }
    std::string Save(const std::string& name) {
        const std::string path = (tmp / name).string();
        EXPECT_TRUE(modProject::SaveProject(path));
        return tmp.Read(name);
    }
    TempFolder tmp;
    ScriptedUserInterface ui;
};

// The loaded fields are checked one by one, then the save has to rebuild exactly the same bytes.
TEST_F(ProjectFile, AVersion11FileWithTwoEntriesLoadsAndSavesByteForByte) {
    const fs::path file = tmp.Write("two.aip", kTwoEntries11);
    ASSERT_TRUE(modProject::LoadProject(file.string()));
    EXPECT_EQ(gProjectHeader.Version, "1.1");
    EXPECT_EQ(gProjectHeader.EntryCount, 2);
    ASSERT_EQ(gProjectEntries.size(), 2u);
    EXPECT_EQ(gProjectEntries[0].FlightPlanPath, "a\\F.txt");  // kept as written, backslash included
    EXPECT_EQ(gProjectEntries[0].AircraftPath, "b");
    EXPECT_EQ(gProjectEntries[0].Description, "Hi");
    EXPECT_EQ(gProjectEntries[0].Reserved, 258);
    EXPECT_EQ(gProjectEntries[1].FlightPlanPath, "x");
    EXPECT_EQ(gProjectEntries[1].AircraftPath, "");
    // A description byte comes back as stored, while paths, as the encoding test below shows,
    // become the file system's own names.
    EXPECT_EQ(gProjectEntries[1].Description, "\xE9");
    EXPECT_EQ(gProjectEntries[1].Reserved, -1);
    EXPECT_EQ(Save("again.aip"), kTwoEntries11);
}

// The older layout carries no aircraft paths. After loading, the version reads "1.1" and each
// AircraftPath is empty. The save writes the newer layout with an empty aircraft path in every
// entry, as the expected bytes show.
TEST_F(ProjectFile, AVersion10FileIsConvertedAndSavedIn11Layout) {
    ASSERT_TRUE(modProject::LoadProject(tmp.Write("old.aip", kTwoEntries10).string()));
    EXPECT_EQ(gProjectHeader.Version, "1.1");
    ASSERT_EQ(gProjectEntries.size(), 2u);
    EXPECT_EQ(gProjectEntries[0].FlightPlanPath, "x");
    EXPECT_EQ(gProjectEntries[0].AircraftPath, "");
    EXPECT_EQ(gProjectEntries[0].Description, "abc");
    EXPECT_EQ(gProjectEntries[0].Reserved, 5);
    EXPECT_EQ(gProjectEntries[1].Reserved, 32767);
    EXPECT_EQ(Save("new.aip"), Bytes({3, 0, '1', '.', '1', 2, 0, 0, 0,                        //
                                      1, 0, 'x', 0, 0, 3, 0, 'a', 'b', 'c', 5, 0,           //
                                      0, 0, 0, 0, 0, 0, 0xFF, 0x7F}));
}

TEST_F(ProjectFile, TheLayoutsOfTheExamples) {
    // With no entries only the head is written, nine bytes.
    gProjectHeader = {"1.1", 0};
    EXPECT_EQ(Save("empty.aip"), Bytes({3, 0, 0x31, 0x2E, 0x31, 0, 0, 0, 0}));
    gProjectEntries = {{"C:\\Traffic\\FP_20.txt", "", "abc", 0}};
    const std::string one = Save("one.aip");
    // 40 bytes: the nine-byte head, 2+20 for the 20-character path, 2+0 for the empty aircraft
    // path, 2+3 for "abc" and 2 for Reserved.
    ASSERT_EQ(one.size(), 40u);
    EXPECT_EQ(one.substr(5, 6), Bytes({1, 0, 0, 0, 0x14, 0}));
    EXPECT_EQ(one.substr(31), Bytes({0, 0, 3, 0, 'a', 'b', 'c', 0, 0}));
    // Another version text is kept through a load and a save.
    std::string v12 = kTwoEntries11;
    // Index 4 is the last character of the version text, after its two length bytes, so "1.1"
    // becomes "1.2".
    v12[4] = '2';
    ASSERT_TRUE(modProject::LoadProject(tmp.Write("v12.aip", v12).string()));
    EXPECT_EQ(gProjectHeader.Version, "1.2");
    EXPECT_EQ(Save("v12b.aip"), v12);
}

TEST_F(ProjectFile, ASaveOverALongerFileLeavesNothingOfIt) {
    const fs::path file = tmp.Write("p.aip", kTwoEntries11);
    gProjectHeader = {"1.1", 0};
    gProjectEntries.clear();
    ASSERT_TRUE(modProject::SaveProject(file.string()));
    // Nine bytes, the head alone: the save truncates the file rather than writing over the start
    // of the old one.
    EXPECT_EQ(ReadFileText(file).size(), 9u);
}

TEST_F(ProjectFile, EveryDamagedFormIsRefusedAndTheOpenProjectStays) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* detail;
    };
    const std::string head11 = Bytes({3, 0, '1', '.', '1'});
    const Case cases[] = {
        {"empty file", "", "it ends inside its head"},
        {"head cut short", Bytes({3, 0, '1', '.'}), "it ends inside its head"},
        {"count cut short", head11 + Bytes({1, 0}), "it ends inside its head"},
        {"negative count", head11 + Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "its entry count is negative (-1)"},
        {"huge count", head11 + Bytes({0xFF, 0xFF, 0xFF, 0x7F}), "its entry count (2147483647) cannot fit*"},
        {"count above the entries", kTwoEntries11.substr(0, 5) + Bytes({3, 0, 0, 0}) + kTwoEntries11.substr(9),
         "entry 3 runs past the end of the file"},
        {"text past the end", head11 + Bytes({1, 0, 0, 0, 0x20, 0, 'a', 'b', 'c', 'd', 'e', 'f'}),
         "entry 1 runs past the end of the file"},
        {"reserved missing", kTwoEntries11.substr(0, kTwoEntries11.size() - 1), "entry 2 runs past the end of the file"},
        {"trailing bytes", kTwoEntries11 + "zz", "2 bytes follow its last entry"},
        {"1.0 count above entries", kTwoEntries10.substr(0, 5) + Bytes({4, 0, 0, 0}) + kTwoEntries10.substr(9),
         "its entry count (4) cannot fit*"},
    };
    for (const Case& c : cases) {
        // Each row starts from one known entry, so a refused load can be seen to leave the globals
        // untouched.
        gProjectHeader = {"1.1", 1};
        gProjectEntries = {{"keep.txt", "ac.txt", "kept", 3}};
        const fs::path file = tmp.Write("damaged.aip", c.bytes);
        // The message is the detail followed by ". The Project was not opened."; a detail ending
        // in '*' gets nothing appended.
        ui.ExpectMessageStyle("The KLOD Project file '" + file.string() + "' is damaged: " + c.detail +
                                  (std::string(c.detail).back() == '*' ? "" : ". The Project was not opened."),
                              MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(modProject::LoadProject(file.string())) << c.name;
        ASSERT_EQ(gProjectEntries.size(), 1u) << c.name;
        EXPECT_EQ(gProjectEntries[0].Description, "kept") << c.name;
        EXPECT_EQ(gProjectHeader.EntryCount, 1) << c.name;
    }
    // A file that does not exist is reported as unreadable, not as damaged.
    ui.ExpectMessage("The KLOD Project file '" + (tmp / "none.aip").string() + "' could not be read.*");
    EXPECT_FALSE(modProject::LoadProject((tmp / "none.aip").string()));
}

TEST_F(ProjectFile, AFailedSaveReportsItAndKeepsTheOldFile) {
    const fs::path file = tmp.Write("p.aip", kTwoEntries11);
    gProjectHeader = {"1.1", 1};
    // 65536 characters is one more than a description can hold, so the save is refused before
    // anything is written.
    gProjectEntries = {{"a", "", std::string(65536, 'd'), 0}};
    ui.ExpectMessage("The Project could not be saved to '" + file.string() + "'.\r\n\r\nThe description 'ddd*");
    EXPECT_FALSE(modProject::SaveProject(file.string()));
    EXPECT_EQ(ReadFileText(file), kTwoEntries11);

    gProjectEntries[0].Description = std::string(65535, 'd');  // the longest that fits
    {
        // The denial lasts until the end of this block. The save fails when it writes, and the old
        // bytes stay.
        auto deny = FileFaults::DenyWritesUnder(tmp.Path());
        ui.ExpectMessage("The Project could not be saved.\r\n\r\nFile '" + file.string() + "' could not be written: *");
        EXPECT_FALSE(modProject::SaveProject(file.string()));
    }
    EXPECT_EQ(ReadFileText(file), kTwoEntries11);
    ASSERT_TRUE(modProject::SaveProject(file.string()));
    // Once the block has ended the same project saves: 9 head bytes, 8 for three length fields and
    // Reserved, 1 for "a" and 65535 for the description.
    EXPECT_EQ(ReadFileText(file).size(), 9u + 8u + 1u + 65535u);
}

// The file stores its paths in Windows-1252; in memory they are the file
// system's own names. A folder that encoding can spell is stored in it and
// found again on reopen; one it cannot is refused with a message, and the
// old file stays.
TEST_F(ProjectFile, PathsAreStoredInWindows1252AndReopenAsTheFoldersTheyName) {
    struct Case {
        const char* folder;       // as the file system names it (UTF-8)
        const char* stored;       // as the project file holds it; null: cannot be stored
    };
    const Case cases[] = {
        {"Plans", "Plans"},
        {"Flugpl\xC3\xA4ne", "Flugpl\xE4ne"},
        {"Bob's plans", "Bob's plans"},
        {"\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The plan and aircraft files are written under the row's folder, so they exist to be
        // found again on reopen.
        const fs::path plan = tmp.Write(std::string(c.folder) + "/flightplans_x.txt", "AC#1,N1\r\n");
        const fs::path aircraft = tmp.Write(std::string(c.folder) + "/aircraft_x.txt", "AC#1,450,\"B\"\r\n");
        const fs::path file = tmp.Write("p.aip", kTwoEntries11);
        gProjectHeader = {"1.1", 1};
        // TextFromPath gives the in-memory text that the entries hold.
        gProjectEntries = {{TextFromPath(plan), TextFromPath(aircraft), "d", 0}};
        // A folder that Windows-1252 cannot spell makes the save fail with a message naming the
        // flight-plan path, and the old file stays as it was.
        if (!c.stored) {
            ui.ExpectMessage("The Project could not be saved to '" + MessagePath(file) +
                             "'.\r\n\r\nThe flight-plan path '" + MessagePath(plan) +
                             "' holds a character a project file cannot store*");
            EXPECT_FALSE(modProject::SaveProject(TextFromPath(file)));
            EXPECT_EQ(ReadFileText(file), kTwoEntries11);
            continue;
        }
        ASSERT_TRUE(modProject::SaveProject(TextFromPath(file)));
        const std::string bytes = ReadFileText(file);
        // The stored spelling is searched for with "/" after it, so the separators are stored as
        // written.
        EXPECT_NE(bytes.find(std::string(c.stored) + "/flightplans_x.txt"), std::string::npos);
        EXPECT_NE(bytes.find(std::string(c.stored) + "/aircraft_x.txt"), std::string::npos);
        gProjectEntries.clear();
        ASSERT_TRUE(modProject::LoadProject(TextFromPath(file)));
        ASSERT_EQ(gProjectEntries.size(), 1u);
        // Reopening turns the stored spelling back into the same file system path, and the plan
        // file is found there.
        EXPECT_EQ(PathFromText(gProjectEntries[0].FlightPlanPath), plan);
        EXPECT_EQ(PathFromText(gProjectEntries[0].AircraftPath), aircraft);
        EXPECT_TRUE(FileExists(PathFromText(gProjectEntries[0].FlightPlanPath)));
        EXPECT_EQ(gProjectEntries[0].Description, "d");
    }
}

// Identical paths match everywhere. On Windows a difference only in letter case still matches;
// elsewhere it names another file.
TEST(ProjectPaths, DuplicatePlanPathsFollowThePlatformsFileNames) {
    EXPECT_TRUE(modProject::SamePlanPath("/a/FlightPlans_X.txt", "/a/FlightPlans_X.txt"));
#ifdef _WIN32
    EXPECT_TRUE(modProject::SamePlanPath("C:\\A\\FlightPlans_X.txt", "c:\\a\\flightplans_x.TXT"));
#else
    EXPECT_FALSE(modProject::SamePlanPath("/a/FlightPlans_X.txt", "/a/flightplans_x.txt"));
#endif
}

}  // namespace
