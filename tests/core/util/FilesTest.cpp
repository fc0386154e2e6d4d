#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "FileAttributes.h"
#include "TempFolder.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileFaults.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/IniFile.h"
#include "core/util/PathText.h"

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
    TempFolder tmp;
    const auto target = tmp.Write("ro/plan.txt", "old");
    const auto deny = FileFaults::DenyWritesUnder(tmp / "ro");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileText(target), "old");
    EXPECT_EQ(FilesIn(tmp / "ro"), 1u);
}

// Conditions the file system refuses for every user, root included.
TEST(AtomicFileWriter, PathsNoUserCanWriteFailWithTheSystemsReason) {
    TempFolder tmp;
    tmp.Write("plain.txt", "a file, not a folder");
    const std::string tooLong(300, 'n');
    // An existing file whose temp name beside it is longer than a name may be.
    const std::string nearLimit(250, 'k');
    tmp.Write(nearLimit, "old");
    struct Case {
        const char* name;
        fs::path target;
        int err;
    };
    const Case cases[] = {
        {"parent is a regular file", tmp / "plain.txt" / "x.txt", ENOTDIR},
        {"name longer than a name may be", tmp / tooLong, ENAMETOOLONG},
        {"temp name beside an existing file too long", tmp / nearLimit, ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(c.target, "new", &error));
        EXPECT_EQ(error, std::strerror(c.err));
    }
    EXPECT_EQ(ReadFileText(tmp / nearLimit), "old");
    EXPECT_EQ(ReadFileText(tmp / "plain.txt"), "a file, not a folder");
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);
}

TEST(AtomicFileWriter, MissingFolderFails) {
    TempFolder tmp;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(tmp / "no/such/folder/x.txt", "data", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileWriter, AFolderTargetIsRefusedAndLeavesNoTemp) {
    TempFolder tmp;
    fs::create_directories(tmp / "target" / "inside");
    AtomicFileWriter w(tmp / "target");
    // Refused before anything is written; a writer that somehow opened must
    // still fail at the commit.
    if (w.Open()) {
        w.Write("x");
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_FALSE(w.Commit());
    EXPECT_FALSE(w.Error().empty());
    EXPECT_EQ(FilesIn(tmp.Path()), 1u);
    EXPECT_TRUE(fs::is_directory(tmp / "target" / "inside"));
}

fs::perms PermsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

// A save through a symbolic link replaces the file the link names and keeps the
// link; the replaced file keeps its permission bits. The first backup of each
// row holds the text before the save and carries the same bits.
TEST(AtomicFileWriter, SavesThroughLinksAndKeepsPermissionBits) {
    struct Case {
        const char* name;
        std::string target;    // the path the save is given
        std::string written;   // the file that must hold the new text
        const char* link;      // a path that must still be a link afterwards ("" none)
        fs::perms perms;       // the bits the written file must carry
    };
    TempFolder tmp;
    const auto real = tmp.Write("traffic/real/Aircraft_X.txt", "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    fs::create_directories(tmp / "sim");
    fs::create_symlink("../traffic/real/Aircraft_X.txt", tmp / "sim" / "Aircraft_X.txt");
    // A link to a link, and a link to a file that does not exist yet.
    fs::create_symlink(tmp / "sim" / "Aircraft_X.txt", tmp / "sim" / "second.txt");
    fs::create_symlink("../traffic/real/missing.txt", tmp / "sim" / "dangling.txt");
    const auto shared = tmp.Write("sim/shared.txt", "old");
    const fs::perms all = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    fs::permissions(shared, all, fs::perm_options::replace);
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const Case cases[] = {
        {"relative link", "sim/Aircraft_X.txt", "traffic/real/Aircraft_X.txt", "sim/Aircraft_X.txt", rw},
        {"link to a link", "sim/second.txt", "traffic/real/Aircraft_X.txt", "sim/second.txt", rw},
        {"file writable by all stays so", "sim/shared.txt", "sim/shared.txt", "", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string before = ReadFileText(tmp / c.written);
        ASSERT_TRUE(MakeBackupOnce(tmp / c.target, &error)) << error;
        ASSERT_TRUE(WriteFileAtomic(tmp / c.target, std::string("new ") + c.name, &error)) << error;
        EXPECT_EQ(ReadFileText(tmp / c.written), std::string("new ") + c.name);
        if (*c.link) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp / c.link)));
        }
        EXPECT_EQ(PermsOf(tmp / c.written), c.perms);
        const fs::path backup = BackupPathOf(tmp / c.target);
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(backup)));
        EXPECT_EQ(ReadFileText(backup), before);
        EXPECT_EQ(PermsOf(backup), c.perms);
    }
    // The dangling link makes the file it names; the link stays a link.
    ASSERT_TRUE(WriteFileAtomic(tmp / "sim" / "dangling.txt", "made"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp / "sim" / "dangling.txt")));
    EXPECT_EQ(ReadFileText(tmp / "traffic/real/missing.txt"), "made");
    // No temp file stays in either folder; the three backups lie beside the links.
    EXPECT_EQ(FilesIn(tmp / "sim"), 7u);
    EXPECT_EQ(FilesIn(tmp / "traffic" / "real"), 2u);
}

#ifndef _WIN32
// The text of a save sits in a file only its owner can read until it has its
// final bits: those of the file it replaces, of the source of a copy, or of any
// new file made in the folder.
TEST(AtomicFileWriter, TempFilesAreOwnerOnlyAndCopiesTakeTheirSourcesBits) {
    TempFolder tmp;
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms shared = ownerOnly | fs::perms::group_read | fs::perms::others_read;
    const fs::perms group = ownerOnly | fs::perms::group_read;
    const auto target = tmp.Write("plan.txt", "old");
    fs::permissions(target, shared, fs::perm_options::replace);
    {
        AtomicFileWriter w(target);
        ASSERT_TRUE(w.Open());
        w.Write("new");
        size_t temps = 0;
        for (const auto& e : fs::directory_iterator(tmp.Path())) {
            if (e.path() == target) continue;
            ++temps;
            EXPECT_EQ(PermsOf(e.path()), ownerOnly) << e.path();
        }
        EXPECT_EQ(temps, 1u);
        ASSERT_TRUE(w.Commit());
    }
    EXPECT_EQ(PermsOf(target), shared);

    // A new file gets what any new file in the folder gets.
    {
        const FileHandle made(OpenFile(tmp / "plain.txt", "wb"));
        ASSERT_NE(made, nullptr);
    }
    ASSERT_TRUE(WriteFileAtomic(tmp / "fresh.txt", "x"));
    EXPECT_EQ(PermsOf(tmp / "fresh.txt"), PermsOf(tmp / "plain.txt"));

    // A copy takes its source's bits, whether its target is new or replaced.
    const auto source = tmp.Write("private.cfg", "\xEF\xBB\xBFsecret");
    fs::permissions(source, group, fs::perm_options::replace);
    struct Case {
        const char* name;
        bool (*copy)(const fs::path&, const fs::path&, std::string*);
        const char* target;
    };
    tmp.Write("replaced.cfg", "old");
    fs::permissions(tmp / "replaced.cfg", shared, fs::perm_options::replace);
    const Case cases[] = {
        {"copy to a new file", &CopyFileAtomic, "copy.cfg"},
        {"text copy to a new file", &CopyTextFileAtomic, "textcopy.cfg"},
        {"copy over a shared file", &CopyFileAtomic, "replaced.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(c.copy(source, tmp / c.target, &error)) << error;
        EXPECT_EQ(PermsOf(tmp / c.target), group);
    }
    EXPECT_EQ(ReadFileText(tmp / "textcopy.cfg"), "secret");
}

// ---- files marked read-only ---------------------------------------------

// The mark is in the bits of the class that applies to the saver, the owner's
// here; root counts as the owner, so a run as root sees the same marks
// although the kernel would let it write any of these files.
TEST(IsMarkedReadOnly, TheOwnersWriteBitDecidesForTheOwnerAndForRoot) {
    TempFolder tmp;
    struct Case {
        const char* name;
        fs::perms bits;
        bool readOnly;
    };
    const Case cases[] = {
        {"read-only for all", static_cast<fs::perms>(0444), true},
        {"read-only, private", static_cast<fs::perms>(0400), true},
        {"no bits at all", fs::perms::none, true},
        {"others may write, the owner not", static_cast<fs::perms>(0466), true},
        {"owner may write", static_cast<fs::perms>(0644), false},
        {"owner may only write", static_cast<fs::perms>(0200), false},
        {"private and writable", static_cast<fs::perms>(0600), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = tmp.Write(c.name, "x");
        FileAttributes::SetBits(file, c.bits);
        EXPECT_EQ(IsMarkedReadOnly(file), c.readOnly);
        const fs::path link = tmp / (std::string(c.name) + " link");
        fs::create_symlink(file.filename(), link);
        EXPECT_EQ(IsMarkedReadOnly(link), c.readOnly);  // the file the link names decides
    }
    // Only an existing regular file can be marked.
    EXPECT_FALSE(IsMarkedReadOnly(tmp / "missing.txt"));
    fs::create_directories(tmp / "folder");
    FileAttributes::SetBits(tmp / "folder", static_cast<fs::perms>(0555));
    EXPECT_FALSE(IsMarkedReadOnly(tmp / "folder"));
}

// Every way a save writes (or removes) a file refuses one marked read-only: false, a reason
// (naming the file a link leads to), the file's bytes and bits as they were, no temp file
// and no backup left beside it. What the saver may write stays writable.
TEST(AtomicFileWriter, EverySaveRefusesAFileMarkedReadOnlyByName) {
    const std::string bytes = "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Old\r\n";
    struct Case {
        const char* name;
        // Saves over `target` (a path to the read-only file or a link to it);
        // `source` is a writable file beside it, for the copies.
        std::function<bool(const fs::path& target, const fs::path& source, std::string* error)> save;
    };
    const Case cases[] = {
        {"whole file", [](const fs::path& t, const fs::path&, std::string* e) { return WriteFileAtomic(t, "new", e); }},
        {"text file",
         [](const fs::path& t, const fs::path&, std::string* e) { return WriteTextFileAtomic(t, "new", e); }},
        {"streamed file",
         [](const fs::path& t, const fs::path&, std::string* e) {
             AtomicFileWriter w(t);
             const bool opened = w.Open();
             w.WriteLine("new");
             const bool committed = w.Commit();
             *e = w.Error();
             return opened || committed;
         }},
        {"copy over it", [](const fs::path& t, const fs::path& s, std::string* e) { return CopyFileAtomic(s, t, e); }},
        {"text copy over it",
         [](const fs::path& t, const fs::path& s, std::string* e) { return CopyTextFileAtomic(s, t, e); }},
        {"profile document",
         [](const fs::path& t, const fs::path&, std::string* e) {
             IniFile ini;
             return ini.Load(t, e) && ini.Set("fltsim.0", "title", "New") && ini.Save(t, e);
         }},
        {"profile value",
         [](const fs::path& t, const fs::path&, std::string* e) {
             return WriteProfileValue(t, "fltsim.0", "title", "New", e);
         }},
        {"removal of a list that became empty",
         [](const fs::path& t, const fs::path&, std::string* e) { return RemoveFileThroughLinks(t, e); }},
        {"backup first, then the save",
         [](const fs::path& t, const fs::path&, std::string* e) {
             return MakeBackupOnce(t, e) && WriteFileAtomic(t, "new", e);
         }},
    };
    const fs::perms readOnly = static_cast<fs::perms>(0444);
    for (const Case& c : cases) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughLink ? ", through a link" : ""));
            TempFolder tmp;
            const fs::path file = tmp.Write("cfg/aircraft.cfg", bytes);
            FileAttributes::SetBits(file, readOnly);
            const fs::path source = tmp.Write("other/source.cfg", "[fltsim.0]\r\ntitle=Source\r\n");
            fs::create_directories(tmp / "sim");
            fs::create_symlink("../cfg/aircraft.cfg", tmp / "sim" / "aircraft.cfg");
            const fs::path target = throughLink ? tmp / "sim" / "aircraft.cfg" : file;
            std::string error;
            EXPECT_FALSE(c.save(target, source, &error));
            // The reason names no file but the one a link leads to, whose mark
            // refuses the save: the message around it names the file given.
            if (throughLink) {
                EXPECT_EQ(error.rfind("the file it links to, '" + MessagePath(tmp.Path()), 0), 0u) << error;
                EXPECT_NE(error.find("cfg/aircraft.cfg', is marked read-only"), std::string::npos) << error;
            } else {
                EXPECT_EQ(error, "it is marked read-only");
            }
            EXPECT_EQ(ReadFileText(file), bytes);
            EXPECT_EQ(FileAttributes::BitsOf(file), readOnly);
            EXPECT_EQ(FilesIn(tmp / "cfg"), 1u);
            EXPECT_EQ(FilesIn(tmp / "sim"), 1u);
            // Made writable, the same save goes through.
            FileAttributes::SetBits(file, static_cast<fs::perms>(0644));
            EXPECT_TRUE(c.save(target, source, &error)) << error;
            EXPECT_NE(ReadFileText(file), bytes);
        }
    }
}

// The replacing file takes the group of the file it replaces; a backup, a copy
// and a file made beside a user file take the group (and bits) of their
// source, so the other members of a shared install keep their access.
TEST(AtomicFileWriter, SavesBackupsCopiesAndCompanionsKeepTheGroup) {
    const std::optional<unsigned> group = FileAttributes::OtherGroup();
    if (!group) GTEST_SKIP() << "the user has no second group to give a file";
    const fs::perms shared = static_cast<fs::perms>(0660);
    struct Case {
        const char* name;
        // Writes from the user file `plan`; returns the file written.
        std::function<fs::path(const TempFolder& tmp, const fs::path& plan)> write;
    };
    const auto ownGroupFile = [](const TempFolder& tmp, const std::string& name) {
        const fs::path p = tmp.Write(name, "old");
        FileAttributes::SetBits(p, static_cast<fs::perms>(0644));
        return p;
    };
    const Case cases[] = {
        {"the save replaces the file",
         [](const TempFolder&, const fs::path& plan) {
             EXPECT_TRUE(WriteFileAtomic(plan, "new"));
             return plan;
         }},
        {"the save of a text file",
         [](const TempFolder&, const fs::path& plan) {
             EXPECT_TRUE(WriteTextFileAtomic(plan, "new"));
             return plan;
         }},
        {"the backup",
         [](const TempFolder&, const fs::path& plan) {
             EXPECT_TRUE(MakeBackupOnce(plan));
             return BackupPathOf(plan);
         }},
        {"a copy to a new file",
         [](const TempFolder& tmp, const fs::path& plan) {
             EXPECT_TRUE(CopyFileAtomic(plan, tmp / "copy.txt"));
             return tmp / "copy.txt";
         }},
        {"a text copy over a file of the saver's group",
         [&](const TempFolder& tmp, const fs::path& plan) {
             const fs::path to = ownGroupFile(tmp, "existing.txt");
             EXPECT_TRUE(CopyTextFileAtomic(plan, to));
             return to;
         }},
        {"a new file made beside it",
         [](const TempFolder& tmp, const fs::path& plan) {
             AtomicFileWriter w(tmp / "made.log");
             w.TakeAttributesOf(plan);
             EXPECT_TRUE(w.Open());
             w.WriteLine("log");
             EXPECT_TRUE(w.Commit());
             return tmp / "made.log";
         }},
        {"a file made beside it over an older one",
         [&](const TempFolder& tmp, const fs::path& plan) {
             const fs::path to = ownGroupFile(tmp, "older.log");
             AtomicFileWriter w(to);
             w.TakeAttributesOf(plan);
             EXPECT_TRUE(w.Open());
             w.WriteLine("log");
             EXPECT_TRUE(w.Commit());
             return to;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path plan = tmp.Write("FlightPlans_G.txt", "old");
        ASSERT_TRUE(FileAttributes::SetGroup(plan, *group));
        FileAttributes::SetBits(plan, shared);
        const fs::path written = c.write(tmp, plan);
        EXPECT_EQ(FileAttributes::GroupOf(written), *group);
        EXPECT_EQ(FileAttributes::BitsOf(written), shared);
        EXPECT_EQ(FileAttributes::GroupOf(plan), *group);
    }
}

// A file the program removes (an empty removed-flights list, a cache) is
// removed as a save replaces it: through its link, which stays. A FIFO is left.
TEST(RemoveFileThroughLinks, RemovesTheFileALinkNamesAndKeepsTheLink) {
    TempFolder tmp;
    tmp.Write("real/list.txt", "old");
    fs::create_directories(tmp / "sim");
    fs::create_symlink("../real/list.txt", tmp / "sim" / "list.txt");
    const auto plain = tmp.Write("sim/plain.txt", "old");
    ASSERT_EQ(mkfifo((tmp / "sim" / "pipe").c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(RemoveFileThroughLinks(tmp / "sim" / "list.txt", &error)) << error;
    EXPECT_FALSE(fs::exists(tmp / "real" / "list.txt"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp / "sim" / "list.txt")));
    // Nothing left to remove, through the dangling link or a missing name.
    EXPECT_TRUE(RemoveFileThroughLinks(tmp / "sim" / "list.txt"));
    EXPECT_TRUE(RemoveFileThroughLinks(tmp / "sim" / "missing.txt"));
    ASSERT_TRUE(RemoveFileThroughLinks(plain));
    EXPECT_FALSE(fs::exists(fs::symlink_status(plain)));
    EXPECT_FALSE(RemoveFileThroughLinks(tmp / "sim" / "pipe", &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(tmp / "sim" / "pipe"));
}

// A FIFO (anything that is not a regular file) is refused with a reason that
// names it where a link leads to it (the message names the file given); it,
// and a link to it, stay as they were, and no temp file is left.
TEST(AtomicFileWriter, TargetsThatAreNotRegularFilesAreRefusedByName) {
    TempFolder tmp;
    const fs::path fifo = tmp / "plan.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    fs::create_symlink("plan.fifo", tmp / "link-to-fifo.txt");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(fifo, "new", &error));
    EXPECT_EQ(error, "it is not a regular file");
    EXPECT_FALSE(WriteFileAtomic(tmp / "link-to-fifo.txt", "new", &error));
    EXPECT_EQ(error, "the file it links to, '" + TextFromPath(fifo) + "', is not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp / "link-to-fifo.txt")));
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);
}
#endif

// A copy of a read-only file (an aircraft's AIR file, a master airports
// file) takes its read bits but is the program's own: writable by its owner,
// so a later copy or patch replaces it. The source stays read-only.
TEST(CopyFileAtomic, ACopyOfAReadOnlyFileStaysWritableByItsOwner) {
    TempFolder tmp;
    const fs::path source = tmp.Write("aircraft/model.air", "air bytes");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    FileAttributes::SetBits(source, readOnly);
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text copy" : "copy");
        const fs::path copy = tmp / (text ? "copy.txt" : "copy.air");
        for (int run = 0; run < 2; ++run) {
            std::string error;
            ASSERT_TRUE(text ? CopyTextFileAtomic(source, copy, &error) : CopyFileAtomic(source, copy, &error))
                << run << ": " << error;
            EXPECT_EQ(FileAttributes::BitsOf(copy), readOnly | fs::perms::owner_write);
        }
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(copy, "patched", &error)) << error;
        EXPECT_EQ(ReadFileText(copy), "patched");
    }
    EXPECT_EQ(FileAttributes::BitsOf(source), readOnly);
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

TEST(ReadWholeFile, PathsNoUserCanReadFailWithTheSystemsReason) {
    TempFolder tmp;
    tmp.Write("plain.txt", "text");
    fs::create_directories(tmp / "folder");
    struct Case {
        const char* name;
        fs::path path;
        int err;
    };
    const Case cases[] = {
        {"a folder where a file is expected", tmp / "folder", EISDIR},
        {"parent is a regular file", tmp / "plain.txt" / "x.txt", ENOTDIR},
        {"name longer than a name may be", tmp / std::string(300, 'n'), ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "stale", error;
        EXPECT_FALSE(ReadWholeFile(c.path, out, &error));
        EXPECT_EQ(error, std::strerror(c.err));
        EXPECT_TRUE(out.empty());
    }
}

// ---- injected faults ----------------------------------------------------

TEST(FileFaults, DeniedReadFailsAsPermissionDeniedOnlyForThatFileAndOnlyWhileGuarded) {
    TempFolder tmp;
    const auto file = tmp.Write("a.cfg", "data");
    const auto other = tmp.Write("b.cfg", "other");
    std::string out, error;
    {
        const auto deny = FileFaults::DenyReadsOf(file);
        EXPECT_FALSE(ReadWholeFile(file, out, &error));
        EXPECT_EQ(error, std::strerror(EACCES));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(FileExists(file));  // it is still there, only closed to reading
        errno = 0;
        EXPECT_EQ(FileHandle(OpenFile(file, "r+b")), nullptr);
        EXPECT_EQ(errno, EACCES);
        ASSERT_TRUE(ReadWholeFile(other, out));
        EXPECT_EQ(out, "other");
        ASSERT_TRUE(WriteFileAtomic(file, "new"));  // writing is not refused
    }
    ASSERT_TRUE(ReadWholeFile(file, out, &error)) << error;
    EXPECT_EQ(out, "new");
}

TEST(FileFaults, DeniedWritesUnderAFolderReachNestedFoldersButNotSiblings) {
    TempFolder tmp;
    const auto inside = tmp.Write("ro/deep/plan.txt", "old");
    const auto sibling = tmp.Write("ro2/plan.txt", "old");
    {
        const auto deny = FileFaults::DenyWritesUnder(tmp / "ro" / "");
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(inside, "new", &error));
        EXPECT_EQ(error, std::strerror(EACCES));
        EXPECT_EQ(FileHandle(OpenFile(inside, "r+b")), nullptr);
        EXPECT_FALSE(WriteFileAtomic(tmp / "ro" / "." / "fresh.txt", "new"));
        EXPECT_EQ(ReadFileText(inside), "old");  // reading is not refused
        EXPECT_TRUE(WriteFileAtomic(sibling, "new"));
        EXPECT_TRUE(WriteFileAtomic(tmp / "outside.txt", "new"));
    }
    EXPECT_EQ(ReadFileText(sibling), "new");
    EXPECT_TRUE(WriteFileAtomic(inside, "new"));
    EXPECT_EQ(ReadFileText(inside), "new");
}

TEST(FileFaults, DeniedWritesOfAFileRefuseUpdatesButNotReadsOrReplacement) {
    TempFolder tmp;
    const auto file = tmp.Write("b.BGL", "old");
    const auto deny = FileFaults::DenyWritesOf(file);
    errno = 0;
    EXPECT_EQ(FileHandle(OpenFile(file, "r+b")), nullptr);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(FileHandle(OpenFile(file, "ab")), nullptr);
    const FileHandle reader(OpenFile(file, "rb"));
    EXPECT_NE(reader, nullptr);
    // As with a read-only file, a new file renamed over it is allowed.
    EXPECT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFileText(file), "new");
}

TEST(FileFaults, AMovedGuardKeepsItsRuleUntilTheLastOwnerEnds) {
    TempFolder tmp;
    const auto file = tmp.Write("a.cfg", "data");
    std::string out;
    FileFaults::Guard kept;
    {
        auto deny = FileFaults::DenyReadsOf(file);
        kept = std::move(deny);
    }
    EXPECT_FALSE(ReadWholeFile(file, out));
    kept = FileFaults::DenyWritesOf(file);  // the read rule ends here
    EXPECT_TRUE(ReadWholeFile(file, out));
    EXPECT_EQ(FileHandle(OpenFile(file, "r+b")), nullptr);
    kept = FileFaults::Guard();
    const FileHandle writer(OpenFile(file, "r+b"));
    EXPECT_NE(writer, nullptr);
}

using CopyFunction = bool (*)(const fs::path&, const fs::path&, std::string*);

// A copy of several megabytes (by the system's own copy; a text copy block by
// block): every byte arrives, the byte-order mark that a text copy leaves out
// is the one at the start only (the same three bytes at the borders of any
// likely block size stay), and the target is replaced whole with no temp file
// left beside it.
TEST(CopyFileAtomic, CopiesFilesLargerThanOneBlockByteForByte) {
    TempFolder tmp;
    const std::string bom = "\xEF\xBB\xBF";
    std::string bytes;
    for (size_t i = 0; bytes.size() < (size_t{3} << 20) + 7; ++i) bytes.push_back(static_cast<char>((i * 131 + i / 977) & 0xFF));
    for (const size_t at : {size_t{0}, size_t{1} << 16, size_t{1} << 17, size_t{1} << 18, size_t{1} << 20, size_t{1} << 21})
        bytes.replace(at, bom.size(), bom);
    const auto source = tmp.Write("big.bin", bytes);
    struct Case {
        const char* name;
        CopyFunction copy;
        std::string expected;
    };
    const Case cases[] = {
        {"copy", &CopyFileAtomic, bytes},
        {"text copy", &CopyTextFileAtomic, bytes.substr(bom.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder out;
        const auto target = out.Write("copy.bin", "old");
        std::string error;
        ASSERT_TRUE(c.copy(source, target, &error)) << error;
        const std::string copied = ReadFileText(target);
        EXPECT_EQ(copied.size(), c.expected.size());
        EXPECT_TRUE(copied == c.expected);  // (not printed: megabytes)
        EXPECT_EQ(FilesIn(out.Path()), 1u);
    }
}

// A copy that fails, before it writes or in the middle of reading its source,
// says why and leaves the target as it was, with no temp file beside it.
TEST(CopyFileAtomic, AFailedCopyLeavesTheTargetAsItWas) {
    TempFolder tmp;
    const auto source = tmp.Write("big.bin", std::string((size_t{1} << 20) + 3, 'x'));
    fs::create_directories(tmp / "folder");
    struct Case {
        const char* name;
        fs::path from;
        bool denyRead, denyWrite;
    };
    const Case cases[] = {
        {"source closed to reading", source, true, false},
        {"source a folder: the read fails once the copy has begun", tmp / "folder", false, false},
        {"target folder closed to writing", source, false, true},
    };
    for (const CopyFunction copy : {&CopyFileAtomic, &CopyTextFileAtomic}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TempFolder out;
            const auto target = out.Write("copy.bin", "old");
            FileFaults::Guard read, write;
            if (c.denyRead) read = FileFaults::DenyReadsOf(c.from);
            if (c.denyWrite) write = FileFaults::DenyWritesUnder(out.Path());
            std::string error;
            EXPECT_FALSE(copy(c.from, target, &error));
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(ReadFileText(target), "old");
            EXPECT_EQ(FilesIn(out.Path()), 1u);
        }
    }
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
