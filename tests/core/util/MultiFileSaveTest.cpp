#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileAttributes.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileFaults.h"
#include "core/util/MultiFileSave.h"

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

// The ways a save can fail after its checks, each shown as the program shows
// it: the set is whole again, or the message says exactly which file was left
// changed and where its old text is; no temp file is left, not even while the
// message is shown, and no backup of a refused save stays.
struct FailurePath {
    // A file the message says was left changed.
    struct Left {
        enum Kind { Replaced, Missing, Made };
        const char* name;  // in the folder of the set
        Kind kind;
        const char* text;  // what it holds (Replaced, Made)
    };
    const char* name;
    // The faults (and anything else the row needs), made after the set.
    std::function<std::vector<FileFaults::Guard>(const SaveSet&)> arrange;
    // Runs the save, which shows its refusal.
    std::function<void(const SaveSet&)> save;
    // The message: "[name]" stands for the path of a file of the set's folder,
    // "<kept>" for the path of a kept old text.
    std::string message;
    std::vector<Left> left;
};

// The message with each "[name]" turned into the path of that file.
std::string MessageIn(const SaveSet& set, std::string text) {
    for (size_t open; (open = text.find('[')) != std::string::npos;) {
        const size_t close = text.find(']', open);
        text.replace(open, close + 1 - open, (set.tmp / text.substr(open + 1, close - open - 1)).string());
    }
    return text;
}

// The paths "<kept>" stands for in the message; nothing when it does not match.
std::optional<std::vector<std::string>> KeptPaths(const std::string& pattern, const std::string& message) {
    std::vector<std::string> kept;
    size_t at = 0, from = 0;
    for (;;) {
        const size_t hole = pattern.find("<kept>", from);
        const std::string piece = pattern.substr(from, hole == std::string::npos ? std::string::npos : hole - from);
        if (message.compare(at, piece.size(), piece) != 0) return std::nullopt;
        at += piece.size();
        if (hole == std::string::npos) break;
        const size_t end = message.find('\'', at);
        if (end == std::string::npos) return std::nullopt;
        kept.push_back(message.substr(at, end - at));
        at = end;
        from = hole + 6;
    }
    if (at != message.size()) return std::nullopt;
    return kept;
}

// What the test saves say after the file and why where no file of the set
// was changed.
const std::string kUnchanged = "\r\n\r\nNo file of this set was changed.";

// Gives the files and, as the program's saves do, shows the refusal while the
// save still exists.
void SaveAndShow(const std::function<void(MultiFileSave&)>& give) {
    MultiFileSave save;
    give(save);
    if (!save.Commit()) modMsgBox::MsgBoxEx(save.Message("No file of this set was changed."), MsgStyle::vbCritical);
}

void SaveAll(const SaveSet& set) {
    SaveAndShow([&](MultiFileSave& save) { set.GiveAll(save); });
}

void SaveAllWithBackups(const SaveSet& set) {
    SaveAndShow([&](MultiFileSave& save) {
        set.GiveAll(save);
        save.BackUpOnce(set.whole);
        save.BackUpOnce(set.text);
    });
}

// The rules a row makes, held while it runs.
template <class... Guards>
std::vector<FileFaults::Guard> Faults(Guards... guards) {
    std::vector<FileFaults::Guard> all;
    (all.push_back(std::move(guards)), ...);
    return all;
}

// A project of one entry whose merged files go into its own folder.
void ArrangeProject(const SaveSet& set) {
    ResetAppState();
    modProject::ResetProject();
    gFSVersion = 1;
    const fs::path aircraft = set.tmp.Write("One/Aircraft_1.txt", "AC#1,450,\"Boeing 737\"\r\n");
    const fs::path plans =
        set.tmp.Write("One/FlightPlans_1.txt", "AC#1,N1,10%,WEEK,IFR,0/06:00:00,0/08:00:00,350,F,1,KSEA\r\n");
    gProjectEntries = {{plans.string(), aircraft.string(), "one", 0}};
    gProjectPath = set.tmp.Write("Project/p.aip", "").string();
    set.tmp.Write("Project/Airports.txt", "KSEA,N47*26.9',W122*18.5',433\r\n");
}

void Merge(const SaveSet&) {
    int window = 0;
    modProject::CompileProject(true, false, &window);
}

// Runs the row: the folder of the set compared while the message is shown
// and after, with the folder before.
void RunFailurePath(const FailurePath& c) {
    using Left = FailurePath::Left;
    SaveSet set;
    const std::vector<FileFaults::Guard> faults = c.arrange(set);
    const auto before = SaveRefusals::Snapshot(set.tmp.Path());
    const std::string pattern = MessageIn(set, c.message);
    std::map<std::string, std::string> whileShown;
    ScriptedUserInterface ui;
    ui.ExpectMessage(pattern.substr(0, pattern.find("<kept>")) + "*").Then([&] {
        whileShown = SaveRefusals::Snapshot(set.tmp.Path());
    });
    c.save(set);
    ui.VerifyAllMet();
    ASSERT_EQ(ui.Messages().size(), 1u);
    const std::string shown = ui.Messages().back();
    const auto kept = KeptPaths(pattern, shown);
    ASSERT_TRUE(kept) << shown;
    const auto keeps = [](const Left& left) { return left.kind != Left::Made; };
    ASSERT_EQ(kept->size(), static_cast<size_t>(std::count_if(c.left.begin(), c.left.end(), keeps))) << shown;
    const auto after = SaveRefusals::Snapshot(set.tmp.Path());
    EXPECT_EQ(whileShown, after);
    // Unchanged but for the files the message names, each kept old text with
    // its bytes and bits.
    auto expected = before;
    size_t nextKept = 0;
    for (const Left& left : c.left) {
        if (keeps(left)) {
            const fs::path old = (*kept)[nextKept++];
            expected[old.lexically_relative(set.tmp.Path()).generic_string()] = before.at(left.name);
        }
        if (left.kind == Left::Missing) {
            expected.erase(left.name);
            continue;
        }
        EXPECT_EQ(ReadFileText(set.tmp / left.name), left.text) << left.name;
        if (after.count(left.name)) expected[left.name] = after.at(left.name);
    }
    EXPECT_EQ(after, expected);
}

TEST(MultiFileSave, EveryFailurePathLeavesTheSetWholeOrSaysWhatWasLeftChanged) {
    using Left = FailurePath::Left;
    const std::string denied = "' could not be written: Permission denied.";
    const FailurePath cases[] = {
        {"a rename failing part way: the files replaced are put back, no backup stays",
         [](const SaveSet& set) { return Faults(FileFaults::DenyRenamesOnto(set.copy)); },
         SaveAllWithBackups,
         "File '[copy.txt]" + denied + kUnchanged,
         {}},
        {"a put-back failing too: that file stays replaced and its old text is kept",
         [](const SaveSet& set) {
             return Faults(FileFaults::DenyRenamesOnto(set.copy), FileFaults::DenyRenamesOnto(set.text, 1));
         },
         SaveAllWithBackups,
         "File '[copy.txt]" + denied + "\r\n\r\nFile '[text.txt]' was left replaced; its old text is in '<kept>'.",
         {{"text.txt", Left::Replaced, "\xEF\xBB\xBFnew text\r\n"}}},
        {"no hard link in the folder: the old files are moved aside and put back",
         [](const SaveSet& set) {
             return Faults(FileFaults::DenyLinksUnder(set.tmp.Path()), FileFaults::DenyRenamesOnto(set.copy));
         },
         SaveAllWithBackups,
         "File '[copy.txt]" + denied + kUnchanged,
         {}},
        {"no hard link and a put-back failing: that file stays replaced, its old text moved aside",
         [](const SaveSet& set) {
             return Faults(FileFaults::DenyLinksUnder(set.tmp.Path()), FileFaults::DenyRenamesOnto(set.copy),
                           FileFaults::DenyRenamesOnto(set.whole, 1));
         },
         SaveAll,
         "File '[copy.txt]" + denied + "\r\n\r\nFile '[whole.txt]' was left replaced; its old text is in '<kept>'.",
         {{"whole.txt", Left::Replaced, "new whole\r\n"}}},
        {"no hard link and the failing file not put back: it is missing, its old text moved aside",
         [](const SaveSet& set) {
             return Faults(FileFaults::DenyLinksUnder(set.tmp.Path()), FileFaults::DenyRenamesOnto(set.copy, 0, 2));
         },
         SaveAll,
         "File '[copy.txt]" + denied + "\r\n\r\nFile '[copy.txt]' was left missing; its old text is in '<kept>'.",
         {{"copy.txt", Left::Missing, ""}}},
        {"a file the save made that cannot be removed again",
         [](const SaveSet& set) {
             return Faults(FileFaults::DenyRenamesOnto(set.tmp / "after.txt"), FileFaults::DenyRemovalOf(set.created));
         },
         [](const SaveSet& set) {
             SaveAndShow([&](MultiFileSave& save) {
                 set.GiveAll(save);
                 save.Add(set.tmp / "after.txt", "after\r\n");
             });
         },
         "File '[after.txt]" + denied + "\r\n\r\nFile '[created.txt]' was made by this save and could not be removed.",
         {{"created.txt", Left::Made, "created\r\n"}}},
        {"the backup of a later file refused after an earlier one was made",
         [](const SaveSet& set) { return Faults(FileFaults::DenyReadsOf(set.text)); },
         SaveAllWithBackups,
         "File '[text.txt.klod.bak]" + denied + kUnchanged,
         {}},
        {"the disk full for the backup of a later file",
         [](const SaveSet& set) { return Faults(FileFaults::FillDiskFor(BackupPathOf(set.text))); },
         SaveAllWithBackups,
         "File '[text.txt.klod.bak]' could not be written: No space left on device." + kUnchanged,
         {}},
        {"the disk full for a streamed file",
         [](const SaveSet& set) { return Faults(FileFaults::FillDiskFor(set.stream)); },
         SaveAllWithBackups,
         "File '[stream.txt]' could not be written: No space left on device." + kUnchanged,
         {}},
        {"the disk full for a copy",
         [](const SaveSet& set) { return Faults(FileFaults::FillDiskFor(set.copy)); },
         SaveAll,
         "File '[copy.txt]' could not be written: No space left on device." + kUnchanged,
         {}},
        {"a file not there yet, given under two spellings of its folder",
         [](const SaveSet& set) {
             fs::create_directory(set.tmp / "real");
             fs::create_directory_symlink("real", set.tmp / "alias");
             return Faults();
         },
         [](const SaveSet& set) {
             SaveAndShow([&](MultiFileSave& save) {
                 save.Add(set.tmp / "real" / "new.txt", "first\r\n");
                 save.Add(set.tmp / "alias" / "new.txt", "second\r\n");
             });
         },
         "File '[alias/new.txt]' could not be written: it is given twice in one save." + kUnchanged,
         {}},
        {"a merge with an output refused",
         [](const SaveSet& set) {
             ArrangeProject(set);
             SaveRefusals::Apply(set.tmp / "Project" / "Aircraft.txt", SaveRefusals::Kind::MarkedReadOnly);
             return Faults();
         },
         Merge,
         "Couldn't write the merged files.\r\n\r\nFile '[Project/Aircraft.txt]' could not be written: "
         "it is marked read-only.\r\n\r\nNone of the merged files was changed.",
         {}},
        {"a merge with an input missing",
         [](const SaveSet& set) {
             ArrangeProject(set);
             gProjectEntries.push_back({(set.tmp / "Two" / "FlightPlans_2.txt").string(), "", "two", 0});
             return Faults();
         },
         Merge,
         "File '[Two/FlightPlans_2.txt]' not found.",
         {}},
    };
    for (const FailurePath& c : cases) {
        SCOPED_TRACE(c.name);
        RunFailurePath(c);
        ResetAppState();
        modProject::ResetProject();
    }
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
