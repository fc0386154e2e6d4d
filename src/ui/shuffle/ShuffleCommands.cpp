// The SHUFFLE tab's buttons: "Sh&uffle", "Auto Value" and
// "Create 'AircraftTypes.dat'".

#include <QCheckBox>
#include <QLineEdit>

#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/AircraftTypesFile.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/AtomicWrite.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"

modShuffle::ShuffleRequest ShuffleController::CollectShuffleRequest() const {
    const ShufflePage* page = picShuffle_;
    modShuffle::ShuffleRequest request;
    request.TickedAircraft = shuffleTree_.TickedAircraft();
    request.TickedKeys = shuffleTree_.RememberTicks();
    request.GenerateTailNumber = page->ckOverwriteTailNumber->isChecked();
    request.CheckVisitedAirports = page->ckCheckVisitedAirports->isChecked();
    request.ChangeIFRVFR = page->ckIFRVFR->isChecked();
    request.RemoveMinus = page->ckRemoveMinus->isChecked();
    request.CheckFL = page->ckCheckFL->isChecked();
    return request;
}

void ShuffleController::cmdShuffle_Click() {
    modShuffle::ShuffleRequest request = CollectShuffleRequest();
    request.Owner = RefOf(&main_);
    // The trees then show the aircraft the plan uses, so that the next shuffle
    // starts from them; the lists built from the old plan go.
    request.RefreshViews = [this] {
        main_.RefreshPlanViews();
        // Flights the shuffle could not serve are gone: the bar counts those left.
        main_.ShowPlanCounts();
    };
    const modShuffle::ShuffleResult result =
        RunShuffle ? RunShuffle(request) : modShuffle::RunShuffleCommand(request);
    if (result.UndoTaken) main_.EnableUndo();
    if (result.PlanChanged) main_.EnablePlanSave();
}

void ShuffleController::cmdCalcStartNumber_Click() {
    const std::optional<int32_t> next = modShuffle::CalcStartNumber();
    if (!next) return;
    picShuffle_->txtStartNumber->setText(QString::number(*next));
}

void ShuffleController::cmdACTypeDat_Click() {
    WindowRef owner = RefOf(&main_);
    bool written = false;
    std::string error;
    const std::filesystem::path file = App::Path() / modFlightSim::kAircraftTypesFileName;
    {
        BusyScope busy(owner);
        UI().DoEvents();
        UI().ProgressStep("Writing ...", 2, 1);
        UI().DoEvents();
        if (gFSAircraft.empty()) {
            UI().ProgressClose();
            modMsgBox::MsgBoxEx("No FS Aircraft detected.", MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
            return;
        }
        UI().ProgressStep("Writing ...", 2, 2);
        UI().DoEvents();
        // The table's order is the file's order; two titles that differ only in
        // case share a node, and both are written when it is ticked.
        std::vector<const tFSAircraft*> records;
        for (const tFSAircraft& a : gFSAircraft) {
            const int32_t node = shuffleTree_.Find(modAircraftTrees::AircraftKey(a.Title));
            if (node >= 0 && shuffleTree_.Node(node).IsAircraft && shuffleTree_.Node(node).Checked)
                records.push_back(&a);
        }
        written = modFlightSim::WriteAircraftTypesFile(file, records, &error);
        UI().ProgressClose();
        if (written)
            modMsgBox::MsgBoxEx(modMsgBox::WithPathLine("Successfully generated 'New AircraftTypes.dat'.", file),
                                MsgStyle::vbInformation, modMsgBox::AppTitle, owner);
        else
            modMsgBox::MsgBoxEx(FileNotWrittenMessage(file, error), MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
    }
}
