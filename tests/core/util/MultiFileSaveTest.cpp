#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileAttributes.h"
#include "SaveRefusals.h"
#include "TempFolder.h"
#include "core/util/Files.h"

namespace fs = std::filesystem;

namespace {

// A folder with the files a test save replaces, each given another way, the
// source of the copy, and a file the save makes.
struct SaveSet {
    TempFolder tmp;
    fs::path whole = tmp.Write("whole.txt", "old whole\r\n");
    fs::path text = tmp.Write("text.txt", "\xEF\xBB\xBFold text\r\n");
    fs::path stream = tmp.Write("stream.txt", "old stream\r\n");
    fs::path copy = tmp.Write("copy.txt", "old copy\r\n");
    fs::path source = tmp.Write("source.txt", "copied\r\n");
    fs::path created = tmp / "created.txt";

    // Gives every file, in this order; the caller commits.
    void GiveAll(MultiFileSave& save) const {
        save.Add(whole, "new whole\r\n");
        save.AddText(text, "new text\r\n");
        AtomicFileWriter& out = save.Stream(stream);
        out.WriteLine("new stream");
        save.AddCopy(source, copy);
        save.Add(created, "created\r\n");
    }
    std::vector<fs::path> Targets() const { return {whole, text, stream, copy, created}; }
};

TEST(MultiFileSave, ReplacesEveryFileOnlyOnCommit) {
    SaveSet set;
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    FileAttributes::SetBits(set.whole, ownerOnly);
    const auto before = SaveRefusals::Snapshot(set.tmp.Path());
    MultiFileSave save;
    set.GiveAll(save);
    save.BackUpOnce(set.whole);
    EXPECT_TRUE(save.Ok());
    ASSERT_TRUE(save.Commit()) << save.Error();
    EXPECT_EQ(ReadFileText(set.whole), "new whole\r\n");
    EXPECT_EQ(ReadFileText(set.text), "\xEF\xBB\xBFnew text\r\n");  // its byte-order mark kept
    EXPECT_EQ(ReadFileText(set.stream), "new stream\r\n");
    EXPECT_EQ(ReadFileText(set.copy), "copied\r\n");
    EXPECT_EQ(ReadFileText(set.created), "created\r\n");
    EXPECT_EQ(FileAttributes::BitsOf(set.whole), ownerOnly);
    EXPECT_EQ(ReadFileText(BackupPathOf(set.whole)), "old whole\r\n");
    // The five files, the source and the backup: no temp file or second name left.
    EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()).size(), before.size() + 2);
}

TEST(MultiFileSave, ASaveNotCommittedChangesNothing) {
    SaveSet set;
    const auto before = SaveRefusals::Snapshot(set.tmp.Path());
    {
        MultiFileSave save;
        set.GiveAll(save);
        save.BackUpOnce(set.whole);
    }
    EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
}

// Each file of the save refused in turn, each way: the save stops with a
// message naming that file and why, and no file of the set changes, no
// backup is made and no temp file is left.
TEST(MultiFileSave, AnyFileRefusedChangesNoFileAndNamesItAndWhy) {
    for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
        for (size_t refused = 0; refused < 5; ++refused) {
            SaveSet set;
            const fs::path file = set.Targets()[refused];
            SCOPED_TRACE(std::string(refusal.name) + ": " + file.filename().string());
            SaveRefusals::Apply(file, refusal.kind);
            const auto before = SaveRefusals::Snapshot(set.tmp.Path());
            MultiFileSave save;
            set.GiveAll(save);
            save.BackUpOnce(set.whole);
            EXPECT_FALSE(save.Ok());
            EXPECT_FALSE(save.Commit());
            EXPECT_EQ(save.Error(), "File '" + file.string() + "' could not be written: " + refusal.reason + ".");
            EXPECT_EQ(save.FailedFile(), file);
            EXPECT_EQ(save.Reason(), refusal.reason);
            EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
        }
    }
}

TEST(MultiFileSave, AFolderWhereNoFileCanBeMadeRefusesTheSave) {
    SaveSet set;
    const fs::path inside = set.tmp.Write("locked/list.txt", "old list\r\n");
    const auto before = SaveRefusals::Snapshot(set.tmp.Path());
    const auto deny = FileFaults::DenyWritesUnder(set.tmp / "locked");
    MultiFileSave save;
    set.GiveAll(save);
    save.Add(inside, "new list\r\n");
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.FailedFile(), inside);
    EXPECT_NE(save.Error().find("no file can be made in its folder"), std::string::npos) << save.Error();
    EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
}

TEST(MultiFileSave, AFileGivenTwiceOrACopyWithoutASourceRefusesTheSave) {
    {
        SaveSet set;
        const auto before = SaveRefusals::Snapshot(set.tmp.Path());
        MultiFileSave save;
        set.GiveAll(save);
        save.Add(set.tmp / "." / "whole.txt", "again\r\n");
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(save.Reason(), "it is given twice in one save");
        EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
    }
    {
        SaveSet set;
        fs::remove(set.source);
        const auto before = SaveRefusals::Snapshot(set.tmp.Path());
        MultiFileSave save;
        set.GiveAll(save);
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(save.FailedFile(), set.copy);
        EXPECT_NE(save.Reason().find("source.txt' cannot be read"), std::string::npos) << save.Reason();
        EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
    }
}

// A file that changes between the check and the rename (here into a folder)
// fails its rename: the files already replaced get their old text back.
TEST(MultiFileSave, ARenameFailingPartWayPutsBackTheFilesAlreadyReplaced) {
    SaveSet set;
    MultiFileSave save;
    set.GiveAll(save);
    ASSERT_TRUE(save.Ok());
    fs::remove(set.copy);
    fs::create_directory(set.copy);
    set.tmp.Write("copy.txt/inside.txt", "inside");
    auto before = SaveRefusals::Snapshot(set.tmp.Path());
    std::erase_if(before, [](const auto& entry) { return entry.first.ends_with(".tmp"); });  // the save's own
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.FailedFile(), set.copy);
    EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
}

// A file streamed after a refusal goes nowhere, and the first refusal is the
// one reported.
TEST(MultiFileSave, FilesGivenAfterARefusalAreIgnored) {
    SaveSet set;
    SaveRefusals::Apply(set.whole, SaveRefusals::Kind::MarkedReadOnly);
    SaveRefusals::Apply(set.copy, SaveRefusals::Kind::MarkedReadOnly);
    const auto before = SaveRefusals::Snapshot(set.tmp.Path());
    MultiFileSave save;
    set.GiveAll(save);
    AtomicFileWriter& late = save.Stream(set.tmp / "late.txt");
    EXPECT_FALSE(late.IsOpen());
    late.WriteLine("nowhere");
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.FailedFile(), set.whole);
    EXPECT_EQ(SaveRefusals::Snapshot(set.tmp.Path()), before);
}

}  // namespace
