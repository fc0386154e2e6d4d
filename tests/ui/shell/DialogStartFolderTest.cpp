#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "TempFolder.h"
#include "ui/MainWindowFixture.h"
#include "core/shell/AppState.h"
#include "core/shell/DialogFolder.h"
#include "core/shell/Services.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/AirportReport.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"
#include "core/util/PathText.h"
#include "platform/TextCodec.h"
#include "ui/project/CompileCommands.h"
#include "ui/project/ProjectPage.h"
#include "ui/search/ExportCommands.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MoveController.h"

namespace fs = std::filesystem;

namespace {

// The process runs from a folder of its own (as from a source checkout) and
// the remembered folder is put back afterwards, also when a check fails.
class StartedElsewhere {
public:
    StartedElsewhere() : before_(fs::current_path()), remembered_(DialogFolder::Current()) {
        fs::create_directories(start_.Path() / "checkout");
        fs::current_path(start_.Path() / "checkout");
    }
    ~StartedElsewhere() {
        fs::current_path(before_);
        DialogFolder::Remember(remembered_);
    }
    QString Folder() const { return QStringFromPath(start_.Path() / "checkout"); }

private:
    TempFolder start_;
    fs::path before_;
    std::string remembered_;
};

// A folder as the file system spells it, for comparing and for messages.
std::string Canonical(const QString& folder) { return QFileInfo(folder).canonicalFilePath().toStdString(); }

// The two states of the remembered folder: nothing chosen yet (the home
// folder), and a folder whose name needs more than ASCII.
struct Remembered {
    const char* what;
    std::string folder;
    QString expected;
};
std::vector<Remembered> RememberedStates(const fs::path& chosen) {
    return {{"nothing chosen yet", "", QDir::homePath()},
            {"a file chosen before", TextFromPath(chosen), QStringFromPath(chosen)}};
}

// Every file and folder dialog the program opens, each where the user meets it,
// starts in the remembered folder, and before anything was chosen in the home
// folder: never in the folder the program was started from. The folders that
// are the dialog's own (the simulator's traffic folder of Decompile, the
// program folder for its output) stay as they are.
class DialogStartFolderTest : public SmallPlanWindowTest {};

TEST_F(DialogStartFolderTest, EveryDialogStartsInTheRememberedFolderElseTheHomeFolder) {
    StartedElsewhere started;
    const fs::path chosen = env.Work.Path() / "Flugpl\xC3\xA4ne";
    fs::create_directories(chosen);
    // The compile commands ask for their files only when the compiler is there.
    const fs::path compiler = env.Program.Path() / "TTools" / "TTools.exe";
    fs::create_directories(compiler.parent_path());
    std::ofstream(compiler) << "stand-in";
    const fs::path traffic = env.Work.Path() / "FS" /
                             (gFSVersion == 2 ? fs::path("Scenery") / "World" / "Scenery"
                                              : fs::path("SCENEDB") / "ATC" / "Scenery");
    fs::create_directories(traffic);

    enum class Kind { Open, Save, Folder };
    struct Dialog {
        const char* title;
        Kind kind;
        std::function<void()> show;
        std::string ownFolder;  // "" = the remembered folder
        std::function<void()> before = {};  // the steps that lead to the dialog
    };
    ScriptedUserInterface& ui = env.UI;
    const std::vector<Dialog> dialogs = {
        {"Open Flightplan", Kind::Open, [&] { w.mnuFileLoad_Click(); }, ""},
        {"Save Flightplan as ...", Kind::Save, [&] { w.mnuFileSaveAs_Click(); }, ""},
        {"Please select the Aircraft Master File", Kind::Open, [&] { w.mnuMFAircraftOpen_Click(); }, ""},
        {"Please select the Airports Master File", Kind::Open, [&] { w.mnuMFAirportsOpen_Click(); }, ""},
        {"Open Project", Kind::Open, [&] { w.picProject->OpenProject(""); }, ""},
        {"Project - Choose Flightplan", Kind::Open, [&] { w.picProject->cmdProjectAdd_Click(); }, ""},
        {"Project - Choose Flightplan", Kind::Open, [&] { w.picProject->cmdProjectFile_Click(); }, ""},
        {"Project - Choose Aircraft file", Kind::Open, [&] { w.picProject->cmdProjectAC_Click(); }, ""},
        {"Save Project as ...", Kind::Save, [&] { w.picProject->mnuFileSaveProjectAs_Click(); }, ""},
        {"Export - Save Flightplan", Kind::Save, [&] { ExportCommands::cmdExport_Click(w); }, ""},
        {"Export remaining flights - Save Flightplan", Kind::Save,
         [&] { ExportCommands::cmdExportRemainder_Click(w); }, ""},
        {"Save Action", Kind::Save, [&] { w.Move()->cmdMoveSave_Click(); }, ""},
        {"Load Action", Kind::Open, [&] { w.Move()->cmdMoveLoad_Click(); }, ""},
        {"Compile - Choose Flightplan(s)", Kind::Open, [&] { CompileCommands::mnuToolsCompile_Click(w); }, ""},
        {"Decompile - Choose Traffic File(s)", Kind::Open, [&] { CompileCommands::mnuToolsDecompile_Click(w); },
         TextFromPath(traffic)},
        {"Please select the output folder", Kind::Folder, [&] { CompileCommands::mnuToolsDecompile_Click(w); },
         TextFromPath(App::Path()), [&] { ui.ExpectOpen({TextFromPath(traffic / "traffic_x.bgl")}); }},
        {"Create Airport file for all FS Airports", Kind::Save,
         [&] { modAirportFiles::CreateAllAirportsFile(RefOf(&w)); }, ""},
        {"Create Airport file for Flightplan", Kind::Save,
         [&] { modAirportFiles::CreatePlanAirportsFile(RefOf(&w)); }, ""},
        {"Save Airport Information", Kind::Save,
         [&] { AirportReport::SaveAirportInformation("KSEA", "c", "now", "r\r\n", RefOf(&w)); }, ""},
        {Timetable::SaveTitle, Kind::Save, [&] { Timetable::SaveTimetable({}, "KSEA", "now", "GMT", RefOf(&w)); },
         ""},
        {TTStatistics::SaveTitle, Kind::Save, [&] { TTStatistics::SaveReport("now", "r\r\n", RefOf(&w)); }, ""},
    };

    for (const Remembered& state : RememberedStates(chosen)) {
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(state.what) + ": " + d.title);
            if (d.before) d.before();
            // A cancelled dialog: the command does nothing further.
            switch (d.kind) {
                case Kind::Open: ui.ExpectOpen({}); break;
                case Kind::Save: ui.ExpectSave(""); break;
                case Kind::Folder: ui.ExpectFolder(""); break;
            }
            DialogFolder::Remember(state.folder);
            const size_t files = ui.FileRequests().size(), folders = ui.FolderRequests().size();
            d.show();
            ASSERT_TRUE(ui.AllMet());
            const std::vector<FileDialogRequest>& requests =
                d.kind == Kind::Folder ? ui.FolderRequests() : ui.FileRequests();
            ASSERT_EQ(requests.size(), (d.kind == Kind::Folder ? folders : files) + 1);
            const FileDialogRequest& r = requests.back();
            EXPECT_EQ(r.Title, d.title);
            const QString start = DialogStartFolder(r.InitialDir);
            EXPECT_EQ(start, d.ownFolder.empty() ? state.expected : QStringFromPathText(d.ownFolder));
            EXPECT_NE(Canonical(start), Canonical(started.Folder()));
        }
    }
}

// Answers the next file dialog after noting the folder it shows; the timer
// belongs to `scope`, so it never answers a dialog of a later test.
void NoteAndCancelNextFileDialog(QObject& scope, QString& shown) {
    auto* timer = new QTimer(&scope);
    QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        shown = dlg->directory().absolutePath();
        timer->stop();
        dlg->reject();
    });
    timer->start(10);
}

// The dialogs themselves: a request that names no folder starts in the
// remembered folder, before anything was chosen in the home folder.
TEST(QtUserInterfaceDialogs, ARequestWithoutAFolderStartsInTheRememberedFolderElseTheHomeFolder) {
    StartedElsewhere started;
    TempFolder tmp;
    const fs::path chosen = tmp.Path() / "Flugpl\xC3\xA4ne";
    fs::create_directories(chosen);
    QtUserInterface ui;
    FileDialogRequest request;  // no folder named
    request.Title = "Choose";
    request.Filter = "Text Files (*.txt)|*.txt";
    const struct {
        const char* what;
        std::function<void()> show;
    } dialogs[] = {
        {"open", [&] { ui.OpenFileDialog(request); }},
        {"save", [&] { ui.SaveFileDialog(request); }},
        {"folder", [&] { ui.BrowseForFolder(nullptr, "Please select the output folder", ""); }},
    };
    for (const Remembered& state : RememberedStates(chosen)) {
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(state.what) + ": " + d.what);
            DialogFolder::Remember(state.folder);
            QObject scope;
            QString shown;
            NoteAndCancelNextFileDialog(scope, shown);
            d.show();
            EXPECT_EQ(Canonical(shown), Canonical(state.expected));
            EXPECT_NE(Canonical(shown), Canonical(started.Folder()));
        }
    }
}

}  // namespace
