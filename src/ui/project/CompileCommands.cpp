#include "ui/project/CompileCommands.h"

#include <QAction>
#include <functional>

#include "core/model/PlanSet.h"
#include "core/project/Compiler.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/PathText.h"
#include "core/util/PathResolve.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

namespace CompileCommands {

namespace {

// Chooses the open-dialog flags: MultiOpenOptions when gFSVersion is 2 and OpenOptions otherwise.
// Both file-picking commands use them, and SplitDialogResult turns the dialog's answer into a list
// of paths.
int32_t DialogFlags() {
    return gFSVersion == 2 ? cdlFlags::MultiOpenOptions : cdlFlags::OpenOptions;
}

// Gives the status bar back the text it had (the loaded plan's or project's)
// on every way out of a command that wrote into it.
class StatusScope {
public:
    // The status text is read here and written back by the destructor. w_ is declared before
    // before_, so it is already bound when StatusText() is called.
    explicit StatusScope(MainWindowSeam& w) : w_(w), before_(w.StatusText()) {}
    ~StatusScope() { w_.SetStatusText(before_); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;
    // The lambda captures this, so the returned function must not be called after the scope ends;
    // each command passes it only to calls made inside the scope.
    std::function<void(const tStatusText&)> Setter() {
        return [this](const tStatusText& text) { w_.SetStatusText(StatusQString(text)); };
    }

private:
    MainWindowSeam& w_;
    const QString before_;
};

}  // namespace

// Compiles one or more plan files chosen in a dialog. The dialog proposes the loaded plan's path
// when a plan is loaded, and "FlightPlans.txt" otherwise. An empty choice stops the command before
// any scope is opened.
void mnuToolsCompile_Click(MainWindowSeam& w) {
    if (!modCompiler::CompilerExists()) {
        modMsgBox::MsgBoxEx(modCompiler::CompilerMissingMessage(modCompiler::NotFoundPleaseCopy), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(&w));
        return;
    }
    const std::string chosen =
        w.ShowOpenDialog("Compile - Choose Flightplan(s)", "", "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt",
                         1, gPlanLoaded ? TextFromPath(gPlanPath) : "FlightPlans.txt", DialogFlags());
    const auto paths = modCompiler::SplitDialogResult(chosen);
    if (paths.empty()) return;
    {
        StatusScope status(w);
        // One scope for all the runs: the window stays disabled from the first to the last.
        BusyScope busy(RefOf(&w));
        // Handles pending events so the busy window is redrawn before the blocking compile starts.
        UI().DoEvents();
        // Read once, so every file in the run uses the same setting.
        const bool show = w.ShowCompiler();
        // The first failing file ends the command: later files are skipped and no success message
        // appears. The return still runs the scope destructors.
        for (const auto& path : paths)
            if (!modCompiler::CompileFlightplan(path, true, show, RefOf(&w), status.Setter())) return;
    }
    modMsgBox::MsgBoxEx("Successfully compiled the selected AI Traffic files.", MsgStyle::vbInformation,
                        modMsgBox::AppTitle, RefOf(&w));
}

// Compiles the loaded plan from gPlanPath. When the plan is modified, Cancel stops the command, No
// compiles the file as it stands on disk, and Yes saves first.
void mnuToolsCompileCurrent_Click(MainWindowSeam& w) {
    if (!modCompiler::CompilerExists()) {
        modMsgBox::MsgBoxEx(modCompiler::CompilerMissingMessage(modCompiler::NotFoundPleaseCopy), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(&w));
        return;
    }
    if (gPlanModified) {
        const int32_t answer = modMsgBox::MsgBoxEx("Save modified Flightplan before starting compiling?",
                                                   MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                                                   modMsgBox::AppTitle, RefOf(&w));
        if (answer == MsgResult::vbCancel) return;
        if (answer == MsgResult::vbYes) {
            bool saved = false;
            {
                // This busy scope closes before the compile's own scopes open, so the save and the
                // compile are separate busy periods.
                BusyScope busy(RefOf(&w));
                UI().DoEvents();
                saved = w.SaveFlightplan(true);
            }
            // The files on disk are not the plan the user asked to compile.
            if (!saved) return;
        }
    }
    bool ok = false;
    {
        StatusScope status(w);
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        ok = modCompiler::CompileFlightplan(gPlanPath, false, w.ShowCompiler(), RefOf(&w),
                                            status.Setter());
    }
    if (ok)
        modMsgBox::MsgBoxEx("Successfully compiled AI Traffic.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                            RefOf(&w));
}

void mnuToolsDecompile_Click(MainWindowSeam& w) {
    if (!modCompiler::CompilerExists()) {
        modMsgBox::MsgBoxEx(modCompiler::CompilerMissingMessage(modCompiler::NotFoundCopy), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(&w));
        return;
    }
    const std::filesystem::path fs = PathFromText(modFlightSim::GetFSPath());
    // Found in the install as it is spelled there (installs copied from Windows mix cases).
    const std::filesystem::path relative = gFSVersion == 2 ? std::filesystem::path("Scenery") / "World" / "Scenery"
                                                           : std::filesystem::path("SCENEDB") / "ATC" / "Scenery";
    // When the folder cannot be found under any spelling, the plain joined path is used instead.
    const std::filesystem::path start = PathResolve::FindNoCase(fs, relative, PathResolve::Entry::Folder).value_or(fs / relative);
    // With no simulator path known, the dialog gets an empty start folder rather than a bare
    // relative path.
    const std::string chosen =
        w.ShowOpenDialog("Decompile - Choose Traffic File(s)", modFlightSim::GetFSPath().empty() ? "" : TextFromPath(start),
                         "AI Traffic Files (traffic*.bgl)|traffic*.bgl", 1, "", DialogFlags());
    const auto paths = modCompiler::SplitDialogResult(chosen);
    if (paths.empty()) return;
    // The folder browser starts at the application's own path; an empty answer (a cancel) stops
    // the command before anything runs.
    const std::string output =
        UI().BrowseForFolder(RefOf(&w), "Please select the output folder", TextFromPath(App::Path()));
    if (output.empty()) return;
    {
        StatusScope status(w);
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        const bool show = w.ShowCompiler();
        for (const auto& path : paths)
            if (!modCompiler::DecompileTrafficFile(path, PathFromText(output), show, RefOf(&w), status.Setter()))
                return;
    }
    modMsgBox::MsgBoxEx("Successfully decompiled the selected AI Traffic files.", MsgStyle::vbInformation,
                        modMsgBox::AppTitle, RefOf(&w));
}

}  // namespace CompileCommands
