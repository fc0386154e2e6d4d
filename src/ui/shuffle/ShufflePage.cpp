#include "ui/shuffle/ShufflePage.h"

#include <QHeaderView>
#include <algorithm>

ShufflePage::ShufflePage(QWidget* parent) : TabPage("picShuffle", parent) {
    lblShufflerView = Place(new QLabel("&View mode", this), "lblShufflerView", 8, 10, 74, 18);
    cmShufflerView = Place(new QComboBox(this), "cmShufflerView", 84, 6, 684, 24);
    cmShufflerView->addItems({"Aircraft Classes", "Airlines", "UI Manufacturer"});
    lblShufflerView->setBuddy(cmShufflerView);
    lblShuffleAircraft =
        Place(new QLabel(kNoPlanCaption, this), "lblShuffleAircraft", 8, 36, 560, 18);
    tvShuffleAircraft = Place(new QTreeView(this), "tvShuffleAircraft", 8, 56, 760, 262);
    tvShuffleAircraft->setHeaderHidden(true);
    // Thousands of aircraft: every row has the same height.
    tvShuffleAircraft->setUniformRowHeights(true);
    lblShuffleAircraft->setBuddy(tvShuffleAircraft);

    lblStartNumber = Place(new QLabel("Aircraft &numbers start with", this), "lblStartNumber", 8, 328, 170, 20);
    txtStartNumber = Place(new QLineEdit(this), "txtStartNumber", 180, 326, 70, 22);
    lblStartNumber->setBuddy(txtStartNumber);
    cmdCalcStartNumber = Button("cmdCalcStartNumber", "Auto Value", 256, 325, 90, 24);

    ckOverwriteTailNumber = Place(new QCheckBox("Generate &Tail number", this), "ckOverwriteTailNumber", 8, 354, 360, 20);
    ckRemoveMinus = Place(new QCheckBox("&Remove char '-' from the Tail number", this), "ckRemoveMinus", 8, 376, 360, 20);
    ckCheckFL = Place(new QCheckBox("Correct &Flight Levels", this), "ckCheckFL", 8, 398, 360, 20);
    ckIFRVFR = Place(new QCheckBox("Change flight t&ype depending on aircraft type (VFR --> IFR)", this), "ckIFRVFR",
                     380, 354, 390, 20);
    ckCheckVisitedAirports = Place(new QCheckBox("Include &visited Airports in search", this),
                                   "ckCheckVisitedAirports", 380, 376, 390, 20);

    cmdShuffle = Button("cmdShuffle", "Sh&uffle", 218, 430, 160, 30);
    cmdACTypeDat = Button("cmdACTypeDat", "Create 'AircraftTypes.dat'", 388, 430, 170, 30);

    // Nothing to shuffle until a plan is loaded.
    cmdShuffle->setEnabled(false);
    cmdACTypeDat->setEnabled(false);
    cmdCalcStartNumber->setEnabled(false);

    Map(cmShufflerView, 0, 0, 0, 1);
    Map(tvShuffleAircraft, 0, 0, 1, 1);
    // The start number and the options follow the bottom edge; resizeEvent
    // places them, in one or two columns as the width allows.
    for (QWidget* w : std::initializer_list<QWidget*>{lblStartNumber, txtStartNumber, cmdCalcStartNumber,
                                                      ckOverwriteTailNumber, ckRemoveMinus, ckCheckFL, ckIFRVFR,
                                                      ckCheckVisitedAirports})
        optionRects_.push_back({w, w->geometry()});
    Map(cmdShuffle, 1, 2, 1, 2);
    Map(cmdACTypeDat, 1, 2, 1, 2);

    SetDefaultButton(cmdShuffle);
    SetFirstControl(tvShuffleAircraft, false);
}

void ShufflePage::resizeEvent(QResizeEvent* event) {
    TabPage::resizeEvent(event);
    const int dy = height() - DesignHeight;
    const int rightEdge = width() - 6;
    bool twoColumns = true;
    for (const auto& [w, design] : optionRects_)
        if (design.x() + w->sizeHint().width() > rightEdge) twoColumns = false;
    if (twoColumns) {
        for (const auto& [w, design] : optionRects_) w->setGeometry(design.translated(0, dy));
        return;
    }
    // Too narrow for the right-hand column: its two options go under the
    // left-hand ones, and the tree gives up the height of those two rows.
    const int row = ckCheckFL->height() + 2;
    const int rise = 2 * row;
    tvShuffleAircraft->resize(tvShuffleAircraft->width(), std::max(row, tvShuffleAircraft->height() - rise));
    for (const auto& [w, design] : optionRects_)
        if (w != ckIFRVFR && w != ckCheckVisitedAirports) w->setGeometry(design.translated(0, dy - rise));
    const int left = ckOverwriteTailNumber->x();
    // Under "Correct Flight Levels", one row each, as wide as the page allows.
    ckIFRVFR->setGeometry(left, ckCheckFL->y() + row, std::max(0, rightEdge - left), ckIFRVFR->height());
    ckCheckVisitedAirports->setGeometry(left, ckCheckFL->y() + 2 * row, std::max(0, rightEdge - left),
                                        ckCheckVisitedAirports->height());
}
