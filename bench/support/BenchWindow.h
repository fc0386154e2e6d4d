#pragma once
// The program around a benchmark that works through the main window: settings
// in memory naming a generated install as the simulator folder, the Qt user
// interface (a message the benchmark does not name in advance ends it), the
// program's state reset, and a shown main window. Everything is put back when
// it is destroyed.

#include <filesystem>
#include <memory>
#include <string>

#include "BenchInterface.h"
#include "BenchUtil.h"
#include "core/shell/SettingsStore.h"

class frmMain;

class BenchWindow {
public:
    explicit BenchWindow(const std::filesystem::path& install);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    frmMain& Window() { return *window_; }
    // The messages and input boxes the benchmark expects, with their answers.
    ExpectedPrompts& Prompts() { return ui_.Prompts; }
    // Opens the plan set end to end as the user does; the run of `runs` with
    // the least CPU time.
    Usage OpenUsage(const std::filesystem::path& plans, int runs);

private:
    MemorySettingsStore settings_;
    BenchQtInterface ui_;
    std::unique_ptr<frmMain> window_;
};

// The end-to-end open of the same plan set, measured in the same run: the
// budget that the plan-wide commands are held against.
UsageBaseline OpenBaseline(const Usage& open);
