#pragma once
// The MOVE tab's commands: Move, Percent, Execute Action, Save Action and Load
// Action, with the state the tab keeps between them (the percentage of the
// last move, and whether a replay is running). The leg walk and the action
// files are core/shuffle/Mover; the ticked aircraft come from the move tree.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

class MainWindowSeam;
class MovePage;
class ShuffleController;

class MoveController : public QObject {
    Q_OBJECT
public:
    // The aircraft trees come from the SHUFFLE controller (the move tree is one of them).
    MoveController(MainWindowSeam& main, ShuffleController& trees);

    // Connects the buttons of the window's current build of the MOVE page (again after a mode switch).
    void AttachPages(MovePage* page);
    // The airport lists were filled anew: no percentage move is remembered, and
    // no loaded action is waiting.
    void AfterListsFilled();

    void cmdMove_Click();
    void cmdMovePercent_Click();
    void cmdMoveExecute_Click();
    void cmdMoveSave_Click();
    void cmdMoveLoad_Click();
    bool SaveMoverAction(int32_t percent);
    bool LoadMoverAction();

    // The percentage of the last move, -1 after a full move or a refill.
    int32_t mMovePercent = -1;
    // True only while Execute Action replays a move.
    bool mMoveReplay = false;

private:
    // The ids of the ticked move-tree nodes, in node order.
    std::vector<std::string> TickedTags() const;
    // False (after the message) when source and destination are the same code.
    bool AirportsDiffer() const;
    // Refreshes what a move leaves stale and marks the plan modified.
    void AfterMove();
    // True when a loaded action can run: its airports are selected, or the
    // user has chosen each one the plan lacked.
    bool ActionReady() const { return actionLoaded_ && !sourceToChoose_ && !destinationToChoose_; }
    // The user chose an entry of a list (mouse, keyboard or wheel).
    void AirportChosen(bool source);

    MainWindowSeam& main_;
    ShuffleController& trees_;
    QPointer<MovePage> picMove_;
    // An action was loaded and not dropped by a refill of the lists.
    bool actionLoaded_ = false;
    // The loaded action named a source (destination) the plan lacks, or none:
    // it waits until the user has chosen one in that list.
    bool sourceToChoose_ = false;
    bool destinationToChoose_ = false;
};
