/*
 * Sets up the program around a window benchmark and takes it down again: the constructor points
 * in-memory settings at the generated install, installs the store and interface, resets state,
 * then creates and shows the window; the destructor undoes these in reverse.
 */
#include "BenchWindow.h"

#include "BenchUtil.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmMain.h"

BenchWindow::BenchWindow(const std::filesystem::path& install) {
    settings_.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", install.string());
    SetSettingsStore(&settings_);
    SetUserInterface(&ui_);
    ResetAppState();
    window_ = std::make_unique<frmMain>();
    modMsgBox::SetMainWindow(RefOf(window_.get()));
    window_->show();
    // The planted "window" fault opens the About dialog over the shown window.
    if (Planted("window")) frmAbout::ShowDialog(window_.get());
}

BenchWindow::~BenchWindow() {
    modMsgBox::SetMainWindow(nullptr);
    window_.reset();
    UseDefaultBenchInterface();
    SetSettingsStore(nullptr);
}

Usage BenchWindow::OpenUsage(const std::filesystem::path& plans, int runs) {
    return BestUsage(runs, [&] { window_->OpenFlightplan(plans.string()); });
}

UsageBaseline OpenBaseline(const Usage& open) { return {"end-to-end open of the same plan set", open}; }

