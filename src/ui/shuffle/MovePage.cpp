/*
 * Builds the MOVE tab's widgets at fixed geometry and registers each with Map, then fills both
 * airport lists from a list of codes. All five command buttons start disabled.
 * FillMoveAirportLists enables Move, Percent and Load when there are codes, and always disables
 * Save and Execute, leaving them to MoveController.
 */
#include "ui/shuffle/MovePage.h"

#include <QStringList>

#include "core/util/Text.h"
#include "platform/TextCodec.h"

MovePage::MovePage(QWidget* parent) : TabPage("picMove", parent) {
    // The "&" in a label gives it a mnemonic, and setBuddy sends the focus to the paired control.
    lblMoveView = Place(new QLabel("&View mode", this), "lblMoveView", 8, 10, 74, 18);
    cmMoveView = Place(new QComboBox(this), "cmMoveView", 84, 6, 684, 24);
    // The order matters: ShuffleController casts the current index to TreeView, so these two
    // entries must follow that enum's order.
    cmMoveView->addItems({"Aircraft Classes", "Airlines"});
    lblMoveView->setBuddy(cmMoveView);
    lblMoveAircrafts = Place(new QLabel("&Aircraft (red colored are not used in the Flightplan)", this),
                             "lblMoveAircrafts", 8, 36, 560, 18);
    tvMoveAircrafts = Place(new QTreeView(this), "tvMoveAircrafts", 8, 56, 760, 300);
    tvMoveAircrafts->setHeaderHidden(true);
    // Thousands of aircraft: every row has the same height.
    tvMoveAircrafts->setUniformRowHeights(true);
    lblMoveAircrafts->setBuddy(tvMoveAircrafts);

    lblSource = Place(new QLabel("ICAO &Source", this), "lblSource", 8, 368, 160, 18);
    cmSource = Place(new QComboBox(this), "cmSource", 8, 388, 370, 24);
    lblSource->setBuddy(cmSource);
    lblDest = Place(new QLabel("ICAO &Destination", this), "lblDest", 398, 368, 160, 18);
    cmDest = Place(new QComboBox(this), "cmDest", 398, 388, 370, 24);
    lblDest->setBuddy(cmDest);

    // The two groups of buttons still clear each other at the smallest window.
    cmdMove = Button("cmdMove", "&Move", 8, 430, 86, 30);
    cmdMovePercent = Button("cmdMovePercent", "&Percent", 100, 430, 86, 30);
    cmdMoveSave = Button("cmdMoveSave", "&Save Action", 444, 430, 104, 30);
    cmdMoveLoad = Button("cmdMoveLoad", "&Load Action", 554, 430, 104, 30);
    cmdMoveExecute = Button("cmdMoveExecute", "&Execute Action", 664, 430, 104, 30);
    // Disabled until FillMoveAirportLists has put codes in the lists.
    for (QPushButton* b : {cmdMove, cmdMovePercent, cmdMoveSave, cmdMoveLoad, cmdMoveExecute}) b->setEnabled(false);

    Map(cmMoveView, 0, 0, 0, 1);
    Map(lblMoveAircrafts, 0, 0, 0, 0);
    Map(tvMoveAircrafts, 0, 0, 1, 1);
    Map(lblSource, 1, 0, 0, 0);
    Map(cmSource, 1, 0, 0, 2);
    Map(lblDest, 1, 2, 0, 0);
    Map(cmDest, 1, 2, 0, 1);
    Map(cmdMove, 1, 0, 1, 0);
    Map(cmdMovePercent, 1, 0, 1, 0);
    for (QPushButton* b : {cmdMoveSave, cmdMoveLoad, cmdMoveExecute}) Map(b, 1, 1, 1, 1);

    SetDefaultButton(cmdMove);
    SetFirstControl(cmSource, true);
}

// stable_sort keeps codes that are equal without regard to case in the order given, so "abc" stays
// before "ABC" if it came first. Duplicates are kept.
void MovePage::FillMoveAirportLists(const std::vector<std::string>& codes) {
    // Both lists keep their codes in ascending order without regard to case.
    std::vector<std::string> sorted(codes);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    QStringList items;
    items.reserve(static_cast<qsizetype>(sorted.size()));
    for (const auto& c : sorted) items << ToQString(c);
    for (QComboBox* box : {cmSource, cmDest}) {
        box->clear();
        box->addItems(items);
        // Both lists select the first code. Clicking Move right after a fill therefore reaches
        // AirportsDiffer's message, because both lists then show the same code.
        if (!items.isEmpty()) box->setCurrentIndex(0);
    }
    // A refill drops any performed move and any loaded action; MoveController::AfterListsFilled
    // clears its flags to match.
    cmdMoveSave->setEnabled(false);
    cmdMoveExecute->setEnabled(false);
    const bool any = !items.isEmpty();
    cmdMove->setEnabled(any);
    cmdMovePercent->setEnabled(any);
    cmdMoveLoad->setEnabled(any);
}
