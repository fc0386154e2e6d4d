#include "ui/search/BatchToolCommands.h"

#include <QAction>
#include <functional>

#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/shell/MsgBox.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

namespace BatchToolCommands {

namespace {

// The common frame around one pass. resetLists is false only for Remove fixed
// ETA, which leaves both lists as they are. A pass may give a sentence on what
// it left as it was, which follows the message.
void RunPass(MainWindowSeam& main, const std::function<std::string()>& pass, const char* done,
             bool resetLists = true) {
    // The items are disabled without a plan; a shortcut or a stale state must
    // not report a success over an empty plan either.
    if (!gPlanLoaded) return;
    BusyScope busy(RefOf(&main));
    UI().DoEvents();
    const std::string kept = modBatchTools::RunWholePlanTool(pass);
    if (resetLists) {
        main.ResetTimetablePreview();
        main.ResetExportPreview();
    }
    // Save, and Undo for the copy the tool took.
    main.EnablePlanSave();
    modMsgBox::MsgBoxEx(kept.empty() ? std::string(done) : std::string(done) + " " + kept, MsgStyle::vbInformation,
                        modMsgBox::AppTitle, RefOf(&main));
}

// A pass that leaves nothing to tell.
template <class Pass>
std::function<std::string()> Quiet(Pass pass) {
    return [pass] {
        pass();
        return std::string();
    };
}

}  // namespace

void mnuToolsCheckFL_Click(MainWindowSeam& main) {
    RunPass(main, modBatchTools::CorrectFlightLevels, modBatchTools::kLevelsChecked);
}

void mnuToolsRandFlightNumbers_Click(MainWindowSeam& main) {
    if (!gPlanLoaded) return;
    const auto range = modBatchTools::AskFlightNumberRange(RefOf(&main));
    if (!range) return;
    RunPass(main, Quiet([&] { modBatchTools::RandomizeFlightNumbers(*range); }), modBatchTools::kNumbersRandomized);
}

void mnuToolsRandPerc_Click(MainWindowSeam& main) {
    if (!gPlanLoaded) return;
    const auto range = modBatchTools::AskPercentRange(RefOf(&main));
    if (!range) return;
    RunPass(main, Quiet([&] { modBatchTools::RandomizePercent(*range); }), modBatchTools::kPercentRandomized);
}

void mnuToolsRandPlan_Click(MainWindowSeam& main) {
    RunPass(main, Quiet(modBatchTools::RandomizePlanOrder), modBatchTools::kOrderRandomized);
}

void mnuToolsRemoveFixedETA_Click(MainWindowSeam& main) {
    RunPass(main, modBatchTools::RemoveFixedEta, modBatchTools::kFixedEtaRemoved, false);
}

void mnuToolsRemoveMinus_Click(MainWindowSeam& main) {
    RunPass(main, modBatchTools::RemoveMinus, modBatchTools::kMinusRemoved);
}

}  // namespace BatchToolCommands
