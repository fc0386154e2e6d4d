#pragma once
// The handlers of the SHUFFLE tab and of the two aircraft trees (SHUFFLE and
// MOVE): filling the trees from the installed aircraft and marking the plan's
// aircraft, the view lists, the ticks and the selection caption, the "Select"
// pop-up, "Auto Value", "Create 'AircraftTypes.dat'" and "Sh&uffle". The main
// window owns one for its whole life and keeps the procedures' names as
// forwarders; the trees' logic is core/shuffle/AircraftTree.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "core/shuffle/AircraftTree.h"
#include "core/shuffle/ShuffleCommand.h"
#include "ui/shuffle/AircraftTreeModel.h"

class MainWindowSeam;
class MovePage;
class ShufflePage;
class QAbstractItemView;
class QMenu;
class QPoint;
class QWidget;

class ShuffleController : public QObject {
    Q_OBJECT
public:
    explicit ShuffleController(MainWindowSeam& main);

    // Connects the pages of the window's current build (again after a mode
    // switch rebuilt them) and takes the window's "Select" pop-up; the trees
    // start empty.
    void AttachPages(ShufflePage* shuffle, MovePage* move, QMenu* selectMenu);

    modAircraftTrees::AircraftTree& ShuffleTree() { return shuffleTree_; }
    modAircraftTrees::AircraftTree& MoveTree() { return moveTree_; }
    AircraftTreeModel* ShuffleModel() const { return shuffleModel_; }
    AircraftTreeModel* MoveModel() const { return moveModel_; }

    // ---- the trees --------------------------------------------------------------
    // Adds one installed aircraft to the move tree unless skipMove and to the
    // shuffle tree unless skipShuffle, each under the group of its current view.
    void AddAircraftToTrees(const std::string& title, const std::string& airline, const std::string& manufacturer,
                            const std::string& uiType, int32_t index, bool skipShuffle, bool skipMove);
    void ClearAircraftTrees();
    // Fills both trees with every installed aircraft whose title does not start
    // with "~", marks the plan's aircraft (ticked in the shuffle tree, black with
    // their ids in the move tree) and sorts them; sets the caption while a plan
    // is loaded.
    void FillAircraftTrees();
    // Rebuilds both trees from gFSAircraft as it is now, keeping every tick by
    // its key (the aircraft's title): after the table was scanned again, node
    // positions into the old table would name other aircraft.
    void RefillAircraftTreesKeepingTicks();
    int32_t SelectedShuffleAircraft() const { return shuffleTree_.SelectedCount(); }
    void UpdateSelectionCaption();

    // The view lists: rebuild their tree in the chosen view, keeping the ticks.
    void cmShufflerView_Click();
    void cmMoveView_Click();
    // The tick handlers, also for ticks set in code.
    void tvShuffleAircraft_NodeCheck(int32_t node);
    void tvMoveAircrafts_NodeCheck(int32_t node);

    // ---- the "Select" pop-up ----------------------------------------------------
    // Opens the pop-up for a tree or list at a point on the screen; its
    // commands then act on that control. A tree opens it only while the plan
    // holds flights.
    void ShowSelectMenu(QWidget* target, const QPoint& globalPos);
    void mnuSelectAll_Click();
    void mnuDeselectAll_Click();
    void mnuInverseSelection_Click();
    // How the pop-up is shown (tests replace it).
    std::function<void(QMenu* menu, const QPoint& globalPos)> PopupMenu;

    // ---- the SHUFFLE tab's commands --------------------------------------------
    // The shuffle: the ticked aircraft (positions in gFSAircraft in node order)
    // and the tab's five options go to the shuffle command, which refreshes the
    // plan views after a completed run; Undo and Save follow its result.
    void cmdShuffle_Click();
    modShuffle::ShuffleRequest CollectShuffleRequest() const;
    // Replaces the shuffle command (tests); not set: modShuffle::RunShuffleCommand.
    std::function<modShuffle::ShuffleResult(const modShuffle::ShuffleRequest&)> RunShuffle;

    // "Auto Value": the start number after the plan's highest aircraft number.
    void cmdCalcStartNumber_Click();
    // "Create 'AircraftTypes.dat'": the ticked aircraft into "New AircraftTypes.dat"
    // in the program's folder.
    void cmdACTypeDat_Click();

private:
    // The ticks of both trees by node key, kept across a rebuild.
    struct TreeTicks {
        std::vector<std::string> Shuffle;
        std::vector<std::string> Move;
    };
    // Fills both trees from gFSAircraft; the plan's aircraft ticked, or the given ticks restored.
    void RebuildAircraftTrees(const TreeTicks* ticks);

    enum class SelectCommand { All, None, Inverse };
    void RunSelectCommand(SelectCommand command);
    void ChangeView(modAircraftTrees::AircraftTree& tree, AircraftTreeModel* model, QWidget* combo);
    modAircraftTrees::TreeView ShuffleView() const;
    modAircraftTrees::TreeView MoveView() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    MainWindowSeam& main_;
    QPointer<ShufflePage> picShuffle_;
    QPointer<MovePage> picMove_;
    QPointer<QMenu> mnuSelect_;
    modAircraftTrees::AircraftTree shuffleTree_{modAircraftTrees::TreeKind::Shuffle};
    modAircraftTrees::AircraftTree moveTree_{modAircraftTrees::TreeKind::Move};
    QPointer<AircraftTreeModel> shuffleModel_;
    QPointer<AircraftTreeModel> moveModel_;
    QPointer<QWidget> selectTarget_;
};
