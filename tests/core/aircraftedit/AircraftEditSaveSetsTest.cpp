// The save of the installed-aircraft editor beside KLOD_AC.CFG: the one-time
// backup of the class table, and the message of a refused save, which says
// that no other file of the aircraft was changed only where that is true.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AircraftEditFixtures.h"
#include "AircraftFixtures.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/shell/AppState.h"
#include "core/util/FileFaults.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;
using namespace AircraftEdit;
using AircraftEditFixtures::JetCfgText;

namespace {

int32_t RecordOf(const std::string& title) {
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
    ADD_FAILURE() << "no record " << title;
    return -1;
}

// A fresh install with the editor opened over it.
struct OpenedEditor {
    OpenedEditor() { opened = session.Open(); }
    AircraftEditEnv env;
    ScriptedUserInterface ui;
    FSAircraftEditSession session;
    bool opened = false;
};

fs::path BackupOf(const fs::path& file) {
    fs::path b = file;
    b += ".klod.bak";
    return b;
}

// The Help promises a one-time backup of KLOD_AC.CFG while "Backup Aircraft
// related files" is on, as for aircraft.cfg: the first Save that changes the
// table leaves the file as it was before in "KLOD_AC.CFG.klod.bak"; a backup
// already there is never replaced; a refused save leaves none, so the next
// one still backs up the text before the first change; a Save that writes the
// table unchanged makes none.
TEST(AircraftEditClassTableBackup, TheFirstSaveThatChangesTheTableLeavesItsBackup) {
    struct Case {
        const char* name;
        bool option;              // Backup Aircraft related files
        bool backupThere;         // a backup from before
        bool firstSaveRefused;    // the first Save of the change fails
        bool savedUnchangedFirst; // a Save of an aircraft edit alone comes first
    };
    const Case cases[] = {
        {"option on", true, false, false, false},
        {"option off", false, false, false, false},
        {"a backup already there", true, true, false, false},
        {"option off, a backup already there", false, true, false, false},
        {"the first save of the change refused", true, false, true, false},
        {"a save without a table change first", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedEditor editor;
        ASSERT_TRUE(editor.opened);
        auto& [env, ui, session, opened] = editor;
        gBackupAircraft = c.option;
        const fs::path classPath = env.Program.Path() / "KLOD_AC.CFG";
        const fs::path backup = BackupOf(classPath);
        const std::string original = ReadFileText(classPath);
        const std::string older = "; an older backup\r\n";
        if (c.backupThere) AircraftFixtures::WriteFile(backup, older);

        if (c.savedUnchangedFirst) {
            ASSERT_TRUE(session.SetText(RecordOf("Jet One"), TextField::AtcId, "N9"));
            ASSERT_TRUE(session.Save());
            EXPECT_EQ(ReadFileText(classPath), original);
            EXPECT_FALSE(FileExists(backup));
        }
        ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::LargeProp));
        if (c.firstSaveRefused) {
            auto refuse = FileFaults::DenyRenamesOnto(classPath);
            ui.ExpectMessageStyle(std::string(kSaveErrorText) + "\n\n" + kNotSavedText + "\nFile '" +
                                      MessagePath(classPath) + "' could not be written: Permission denied.",
                                  MsgStyle::vbCritical, MsgResult::vbOK);
            EXPECT_FALSE(session.Save());
            ui.VerifyAllMet();
            EXPECT_EQ(ReadFileText(classPath), original);
            EXPECT_FALSE(FileExists(backup));
        }
        ASSERT_TRUE(session.Save());
        const std::string moved = ReadFileText(classPath);
        ASSERT_NE(moved, original);
        const std::optional<std::string> expected =
            c.backupThere ? std::optional(older) : c.option ? std::optional(original) : std::nullopt;
        EXPECT_EQ(FileExists(backup), expected.has_value());
        if (expected) {
            EXPECT_EQ(ReadFileText(backup), *expected);
        }

        // A later Save that changes the table again keeps the backup.
        ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::SmallJet));
        ASSERT_TRUE(session.Save());
        EXPECT_NE(ReadFileText(classPath), moved);
        EXPECT_EQ(FileExists(backup), expected.has_value());
        if (expected) {
            EXPECT_EQ(ReadFileText(backup), *expected);
        }
    }
}

// The one file line a failed put-back adds, with the kept old text's path
// taken from the message itself (its name is random); empty when the message
// names no such file.
std::string LeftReplacedLine(const std::string& message, const fs::path& file) {
    const std::string head = "File '" + MessagePath(file) + "' was left replaced; its old text is in '";
    const size_t at = message.find(head);
    if (at == std::string::npos) return {};
    const size_t end = message.find("'.", at + head.size());
    if (end == std::string::npos) return {};
    return message.substr(at, end + 2 - at);
}

// A refused save of the installed-aircraft editor says "no other file of
// their aircraft was changed" only where every file of every set refused was
// left as it was, as the plan save says its sentence only for a set left
// unchanged. Where a rename failed part way and a file could not be put back,
// that file's line says it was left replaced, and the aircraft of that set
// are named as such; the other sets refused keep their sentence. The kept
// old text is where the message says.
TEST(AircraftEditRefusedSave, SaysNoOtherFileChangedOnlyWhereEverySetWasLeftAsItWas) {
    struct Case {
        const char* name;
        bool putBackFails;  // the Jet's aircraft.cfg cannot get its old text back
        bool propRefused;   // the Prop's aircraft.cfg is marked read-only too
        bool classRefused;  // the rename onto KLOD_AC.CFG fails, else the one onto the Jet's .air file
    };
    const Case cases[] = {
        {"a rename refused, every file put back", false, false, false},
        {"a rename refused, aircraft.cfg left replaced", true, false, false},
        {"aircraft.cfg left replaced, another aircraft refused", true, true, false},
        {"another aircraft refused, every file put back", false, true, false},
        {"KLOD_AC.CFG refused, every file put back", false, false, true},
        {"KLOD_AC.CFG refused, aircraft.cfg left replaced", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedEditor editor;
        ASSERT_TRUE(editor.opened);
        auto& [env, ui, session, opened] = editor;
        const fs::path classPath = env.Program.Path() / "KLOD_AC.CFG";
        const fs::path jetCfg = env.Aircraft("Jet/aircraft.cfg");
        const fs::path jetAir = env.Aircraft("Jet/jet.air");
        const fs::path propCfg = env.Aircraft("Prop/aircraft.cfg");
        const std::string classBefore = ReadFileText(classPath);
        const std::string airBefore = ReadFileText(jetAir);
        // The Jet's set: its aircraft.cfg, its .air file and KLOD_AC.CFG, replaced in that order.
        ASSERT_TRUE(session.SetText(RecordOf("Jet One"), TextField::AtcId, "N9"));
        ASSERT_TRUE(session.SetAirType(RecordOf("Jet One"), 2));
        if (c.propRefused) {
            ASSERT_TRUE(session.SetText(RecordOf("Prop Alpha"), TextField::AtcId, "P1"));
            SaveRefusals::Apply(propCfg, SaveRefusals::Kind::MarkedReadOnly);
        }
        std::vector<FileFaults::Guard> faults;
        faults.push_back(FileFaults::DenyRenamesOnto(c.classRefused ? classPath : jetAir));
        if (c.putBackFails) faults.push_back(FileFaults::DenyRenamesOnto(jetCfg, 1));
        // Every flagged record of the Jet's aircraft.cfg, as the messages name aircraft.
        std::string jetAircraft;
        for (const tFSAircraft& r : gFSAircraft)
            if (r.CfgPath == jetCfg && (r.CfgChanged || r.AirTypeChanged || r.RadiusChanged))
                jetAircraft += "\n'" + r.Title + "' ('" + MessagePath(jetCfg) + "')";
        ASSERT_FALSE(jetAircraft.empty());

        ui.ExpectMessageStyle(std::string(kSaveErrorText) + "*", MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(session.Save());
        ui.VerifyAllMet();
        ASSERT_EQ(ui.Messages().size(), 1u);
        const std::string shown = ui.Messages().back();
        const std::string left = LeftReplacedLine(shown, jetCfg);
        EXPECT_EQ(left.empty(), !c.putBackFails) << shown;

        std::string expected = std::string(kSaveErrorText) + "\n\n" + (c.putBackFails ? kNotSavedPartText : kNotSavedText) +
                               "\nFile '" + MessagePath(c.classRefused ? classPath : jetAir) +
                               "' could not be written: Permission denied.";
        if (c.putBackFails) expected += "\r\n\r\n" + left;
        if (c.propRefused)
            expected += "\nFile '" + MessagePath(propCfg) + "' could not be written: it is marked read-only.";
        if (c.putBackFails) {
            expected += std::string("\n\n") + kLeftPartReplacedText + jetAircraft;
            if (c.propRefused) expected += std::string("\n\n") + kOthersUnchangedText;
        }
        if (c.classRefused) expected += std::string("\n\n") + kNoAircraftSavedText + " " + kUnsavedAircraftText + jetAircraft;
        EXPECT_EQ(shown, expected);

        // The files are as the message says: the one left replaced holds the
        // new text and its old text is kept; every other file is as it was.
        EXPECT_EQ(ReadFileText(jetAir), airBefore);
        EXPECT_EQ(ReadFileText(classPath), classBefore);
        if (c.putBackFails) {
            EXPECT_NE(ReadFileText(jetCfg).find("atc_id=N9\r\n"), std::string::npos);
            const size_t keptAt = left.find("its old text is in '") + 20;
            const std::string kept = left.substr(keptAt, left.size() - 2 - keptAt);
            EXPECT_EQ(ReadFileText(PathFromText(kept)), JetCfgText()) << kept;
        } else {
            EXPECT_EQ(ReadFileText(jetCfg), JetCfgText());
        }
        // The edits stay for the next Save.
        EXPECT_TRUE(session.Modified());
        EXPECT_TRUE(gFSAircraft[static_cast<size_t>(RecordOf("Jet One"))].CfgChanged);
    }
}

}  // namespace
