/*
 * Moves the legs of the ticked move-tree aircraft from one airport code to another, either all of
 * them or a percentage, and saves or loads those settings as an action file. Each move checks that
 * the two codes differ, takes an undo state, passes the ticked nodes' ids to modMover::MoveLegs,
 * and then AfterMove marks the plan modified. A loaded action sets actionLoaded_, plus a waiting
 * flag for each airport code the lists lack; AirportChosen clears those flags, and ActionReady
 * gates Execute. Execute sets mMoveReplay, so the Percent path reuses mMovePercent instead of
 * asking for a value.
 */
#include "ui/shuffle/MoveController.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <unordered_map>

#include "core/model/PlanSet.h"
#include "core/shell/MsgBox.h"
#include "core/shuffle/Mover.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"

using modAircraftTrees::AircraftTree;

// Parented to the main window, so Qt deletes the controller with it. main and trees are held by
// reference and must outlive it.
MoveController::MoveController(MainWindowSeam& main, ShuffleController& trees)
    : QObject(main.Window()), main_(main), trees_(trees) {}

// Runs once for each build of the page. The connections use this as their context, so they end
// with the controller or with the page. picMove_ is a QPointer and reads null once the page is
// destroyed.
void MoveController::AttachPages(MovePage* page) {
    picMove_ = page;
    connect(page->cmdMove, &QPushButton::clicked, this, [this] { cmdMove_Click(); });
    connect(page->cmdMovePercent, &QPushButton::clicked, this, [this] { cmdMovePercent_Click(); });
    connect(page->cmdMoveExecute, &QPushButton::clicked, this, [this] { cmdMoveExecute_Click(); });
    connect(page->cmdMoveSave, &QPushButton::clicked, this, [this] { cmdMoveSave_Click(); });
    connect(page->cmdMoveLoad, &QPushButton::clicked, this, [this] { cmdMoveLoad_Click(); });
    // Only a choice of the user's own counts, not a selection the program makes.
    connect(page->cmSource, &QComboBox::activated, this, [this] { AirportChosen(true); });
    connect(page->cmDest, &QComboBox::activated, this, [this] { AirportChosen(false); });
}

// FillMoveAirportLists also disables Execute. Clearing all three flags means a later AirportChosen
// cannot enable Execute for an action whose lists were replaced.
void MoveController::AfterListsFilled() {
    mMovePercent = -1;
    actionLoaded_ = sourceToChoose_ = destinationToChoose_ = false;
}

// Only the first choice in a waiting list clears its flag. Example: an action lacks only its
// source, so sourceToChoose_ is true and destinationToChoose_ is false; choosing a source clears
// the flag, ActionReady turns true and Execute is enabled. Later choices return early.
void MoveController::AirportChosen(bool source) {
    bool& waiting = source ? sourceToChoose_ : destinationToChoose_;
    if (!waiting) return;
    waiting = false;
    if (ActionReady()) picMove_->cmdMoveExecute->setEnabled(true);
}

// A node's PlanIds can be empty for an aircraft the plan does not use; such entries are still
// passed on.
std::vector<std::string> MoveController::TickedTags() const {
    const AircraftTree& tree = trees_.MoveTree();
    std::vector<std::string> tags;
    for (int32_t node : tree.TickedNodes()) tags.push_back(tree.Node(node).PlanIds);
    return tags;
}

bool MoveController::AirportsDiffer() const {
    // The codes decide, not the positions: an airports file can list a code twice.
    if (picMove_->cmSource->currentText() != picMove_->cmDest->currentText()) return true;
    modMsgBox::MsgBoxEx(modMover::kSameAirports, MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(&main_));
    return false;
}

// The previews built from the old legs are stale now. Save Action becomes available after a move,
// and the page's refill disables it again.
void MoveController::AfterMove() {
    main_.ResetTimetablePreview();
    main_.ResetExportPreview();
    gPlanModified = true;
    main_.EnablePlanSave();
    picMove_->cmdMoveSave->setEnabled(true);
}

// std::nullopt as the percentage asks MoveLegs for a full move.
void MoveController::cmdMove_Click() {
    if (!AirportsDiffer()) return;
    const std::string source = FromQString(picMove_->cmSource->currentText());
    const std::string destination = FromQString(picMove_->cmDest->currentText());
    BusyScope busy(RefOf(&main_));
    // Lets the busy cursor appear before the work starts.
    UI().DoEvents();
    // Taken before the legs change, so that Undo brings them back.
    main_.SaveUndoState();
    const modMover::MoveCount count = modMover::MoveLegs(TickedTags(), source, destination, std::nullopt);
    AfterMove();
    // -1 records the last move as full, so Save Action stores a full move and Execute replays it
    // through this method.
    mMovePercent = -1;
    modMsgBox::MsgBoxEx(modMover::FullMoveMessage(count, source, destination), MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, RefOf(&main_));
}

// During a replay the prompt is skipped and the percentage loaded from the action is used.
// Otherwise the box proposes 50 the first time, and the last percentage after that; after a 30%
// move it proposes "30".
void MoveController::cmdMovePercent_Click() {
    if (!AirportsDiffer()) return;
    if (!mMoveReplay) {
        const std::string proposal = mMovePercent == -1 ? "50" : std::to_string(mMovePercent);
        const auto answer = UI().InputBox(modMover::kPercentPrompt, modMsgBox::AppTitle, proposal);
        // Cancel, or an answer ParsePercentAnswer rejects, returns with mMovePercent unchanged.
        const auto percent = answer ? modMover::ParsePercentAnswer(*answer) : std::nullopt;
        if (!percent) return;
        mMovePercent = *percent;
    }
    const std::string source = FromQString(picMove_->cmSource->currentText());
    const std::string destination = FromQString(picMove_->cmDest->currentText());
    BusyScope busy(RefOf(&main_));
    UI().DoEvents();
    main_.SaveUndoState();
    const modMover::MoveCount count = modMover::MoveLegs(TickedTags(), source, destination, mMovePercent);
    AfterMove();
    modMsgBox::MsgBoxEx(modMover::PercentMoveMessage(count, source, destination), MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, RefOf(&main_));
}

// The flag is set around the call and routed by mMovePercent: -1 replays a full move, any other
// value a percentage move.
void MoveController::cmdMoveExecute_Click() {
    // Never on airports the action did not name and the user did not choose,
    // however the command is reached.
    if (!ActionReady()) return;
    mMoveReplay = true;
    if (mMovePercent == -1) {
        cmdMove_Click();
    } else {
        cmdMovePercent_Click();
    }
    // Reset even when AirportsDiffer stopped the move, so later Percent clicks prompt again.
    mMoveReplay = false;
}

// Stores the last move's percentage (-1 for full) with the codes the lists show now.
void MoveController::cmdMoveSave_Click() { SaveMoverAction(mMovePercent); }

// Returns false when the dialog is cancelled, otherwise the result of modMover::SaveMoverAction.
// Titles are stored by node text and matched again without regard to case when the file is loaded.
bool MoveController::SaveMoverAction(int32_t percent) {
    const std::string path = main_.ShowSaveDialog("Save Action", "", modMover::kActionFilter, 1,
                                                  modMover::kActionDefaultName, "", cdlFlags::SaveOptions);
    if (path.empty()) return false;
    modMover::MoverAction action;
    action.Percent = percent;
    action.Source = FromQString(picMove_->cmSource->currentText());
    action.Destination = FromQString(picMove_->cmDest->currentText());
    // Ticked aircraft that stand for plan aircraft, in node order.
    const AircraftTree& tree = trees_.MoveTree();
    for (int32_t node : tree.TickedNodes())
        if (!tree.Node(node).PlanIds.empty()) action.Titles.push_back(tree.Node(node).Text);
    BusyScope busy(RefOf(&main_));
    UI().DoEvents();
    return modMover::SaveMoverAction(PathFromText(path), action, RefOf(&main_));
}

// After a cancelled or failed load the flags are already cleared, so Execute ends up disabled.
void MoveController::cmdMoveLoad_Click() {
    LoadMoverAction();
    picMove_->cmdMoveExecute->setEnabled(ActionReady());
}

bool MoveController::LoadMoverAction() {
    // Cleared before the dialog, so a cancelled or failed load leaves no stale action ready to
    // run.
    actionLoaded_ = sourceToChoose_ = destinationToChoose_ = false;
    const std::string path =
        main_.ShowOpenDialog("Load Action", "", modMover::kActionFilter, 1, "", cdlFlags::OpenOptions);
    if (path.empty()) return false;
    modMover::MoverAction action;
    std::string lacking;
    {
        BusyScope busy(RefOf(&main_));
        UI().DoEvents();
        if (!modMover::LoadMoverAction(PathFromText(path), action, RefOf(&main_))) return false;
        mMovePercent = action.Percent;
        MovePage* page = picMove_;
        // A code the plan lacks (or none) leaves its list as it was, and the
        // action waits for the user to choose there.
        bool found[2] = {false, false};
        int which = 0;
        // Index 0 is the source and index 1 the destination. findText matches exactly and with
        // case, so "EGLL" does not find "egll".
        for (auto [box, code] : {std::pair{page->cmSource, &action.Source}, std::pair{page->cmDest, &action.Destination}}) {
            const int entry =
                code->empty() ? -1 : box->findText(ToQString(*code), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // setCurrentIndex does not emit activated, so this selection does not count as the
            // user's choice in AirportChosen.
            if (entry >= 0) box->setCurrentIndex(entry);
            found[which++] = entry >= 0;
        }
        actionLoaded_ = true;
        sourceToChoose_ = !found[0];
        destinationToChoose_ = !found[1];
        lacking = modMover::LackingAirportsMessage(PathFromText(path), action, found[0], found[1]);
        // The stored titles tick their nodes (groups too) as the user would.
        AircraftTree& tree = trees_.MoveTree();
        // Cleared first so that only the action's titles end up ticked.
        tree.DeselectAll();
        std::unordered_map<std::string, std::vector<int32_t>> nodesByText;
        // Nodes whose texts give the same CaseKey share one entry, so one stored title ticks all
        // of them.
        for (int32_t n = 0; n < tree.Size(); ++n) nodesByText[CaseKey(tree.Node(n).Text)].push_back(n);
        for (const std::string& title : action.Titles) {
            auto it = nodesByText.find(CaseKey(title));
            if (it == nodesByText.end()) continue;
            for (int32_t node : it->second) {
                // Each tick is followed by NodeCheck, as a tick made in the view would be.
                tree.SetChecked(node, true);
                tree.NodeCheck(node);
            }
        }
        // The model is repainted once after all ticks. It may be null before AttachPages has run.
        if (trees_.MoveModel()) trees_.MoveModel()->RefreshAll();
    }
    if (lacking.empty()) {
        modMsgBox::MsgBoxEx(modMover::kLoaded, MsgStyle::vbInformation, modMsgBox::AppTitle, RefOf(&main_));
    } else {
        modMsgBox::MsgBoxEx(lacking, MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(&main_));
    }
    // True even when codes were lacking; Execute then waits for the user's choices.
    return true;
}
