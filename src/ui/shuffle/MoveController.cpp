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

MoveController::MoveController(MainWindowSeam& main, ShuffleController& trees)
    : QObject(main.Window()), main_(main), trees_(trees) {}

void MoveController::AttachPages(MovePage* page) {
    picMove_ = page;
    connect(page->cmdMove, &QPushButton::clicked, this, [this] { cmdMove_Click(); });
    connect(page->cmdMovePercent, &QPushButton::clicked, this, [this] { cmdMovePercent_Click(); });
    connect(page->cmdMoveExecute, &QPushButton::clicked, this, [this] { cmdMoveExecute_Click(); });
    connect(page->cmdMoveSave, &QPushButton::clicked, this, [this] { cmdMoveSave_Click(); });
    connect(page->cmdMoveLoad, &QPushButton::clicked, this, [this] { cmdMoveLoad_Click(); });
}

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

void MoveController::AfterMove() {
    main_.ResetTimetablePreview();
    main_.ResetExportPreview();
    gPlanModified = true;
    main_.EnablePlanSave();
    picMove_->cmdMoveSave->setEnabled(true);
}

void MoveController::cmdMove_Click() {
    if (!AirportsDiffer()) return;
    const std::string source = FromQString(picMove_->cmSource->currentText());
    const std::string destination = FromQString(picMove_->cmDest->currentText());
    BusyScope busy(RefOf(&main_));
    UI().DoEvents();
    main_.SaveUndoState();
    const modMover::MoveCount count = modMover::MoveLegs(TickedTags(), source, destination, std::nullopt);
    AfterMove();
    mMovePercent = -1;
    modMsgBox::MsgBoxEx(modMover::FullMoveMessage(count, source, destination), MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, RefOf(&main_));
}

void MoveController::cmdMovePercent_Click() {
    if (!AirportsDiffer()) return;
    if (!mMoveReplay) {
        const std::string proposal = mMovePercent == -1 ? "50" : std::to_string(mMovePercent);
        const auto answer = UI().InputBox(modMover::kPercentPrompt, modMsgBox::AppTitle, proposal);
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

void MoveController::cmdMoveExecute_Click() {
    mMoveReplay = true;
    if (mMovePercent == -1) {
        cmdMove_Click();
    } else {
        cmdMovePercent_Click();
    }
    mMoveReplay = false;
}

void MoveController::cmdMoveSave_Click() { SaveMoverAction(mMovePercent); }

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

void MoveController::cmdMoveLoad_Click() { picMove_->cmdMoveExecute->setEnabled(LoadMoverAction()); }

bool MoveController::LoadMoverAction() {
    const std::string path =
        main_.ShowOpenDialog("Load Action", "", modMover::kActionFilter, 1, "", cdlFlags::OpenOptions);
    if (path.empty()) return false;
    modMover::MoverAction action;
    {
        BusyScope busy(RefOf(&main_));
        UI().DoEvents();
        if (!modMover::LoadMoverAction(PathFromText(path), action, RefOf(&main_))) return false;
        mMovePercent = action.Percent;
        MovePage* page = picMove_;
        for (auto [box, code] : {std::pair{page->cmSource, &action.Source}, std::pair{page->cmDest, &action.Destination}}) {
            if (code->empty()) continue;
            const int found = box->findText(ToQString(*code), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (found >= 0) box->setCurrentIndex(found);
        }
        // The stored titles tick their nodes (groups too) as the user would.
        AircraftTree& tree = trees_.MoveTree();
        tree.DeselectAll();
        std::unordered_map<std::string, std::vector<int32_t>> nodesByText;
        for (int32_t n = 0; n < tree.Size(); ++n) nodesByText[CaseKey(tree.Node(n).Text)].push_back(n);
        for (const std::string& title : action.Titles) {
            auto it = nodesByText.find(CaseKey(title));
            if (it == nodesByText.end()) continue;
            for (int32_t node : it->second) {
                tree.SetChecked(node, true);
                tree.NodeCheck(node);
            }
        }
        if (trees_.MoveModel()) trees_.MoveModel()->RefreshAll();
    }
    modMsgBox::MsgBoxEx(modMover::kLoaded, MsgStyle::vbInformation, modMsgBox::AppTitle, RefOf(&main_));
    return true;
}
