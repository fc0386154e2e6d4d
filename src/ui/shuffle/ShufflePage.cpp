#include "ui/shuffle/ShufflePage.h"

#include <QHeaderView>

ShufflePage::ShufflePage(QWidget* parent) : TabPage("picShuffle", parent) {
    lblShufflerView = Place(new QLabel("&View mode", this), "lblShufflerView", 8, 10, 74, 18);
    cmShufflerView = Place(new QComboBox(this), "cmShufflerView", 84, 6, 684, 24);
    cmShufflerView->addItems({"Aircraft Classes", "Airlines", "UI Manufacturer"});
    lblShufflerView->setBuddy(cmShufflerView);
    lblShuffleAircraft =
        Place(new QLabel("&Select Aircraft to use for the Flightplan", this), "lblShuffleAircraft", 8, 36, 560, 18);
    tvShuffleAircraft = Place(new QTreeWidget(this), "tvShuffleAircraft", 8, 56, 760, 262);
    tvShuffleAircraft->setHeaderHidden(true);
    lblShuffleAircraft->setBuddy(tvShuffleAircraft);

    lblStartNumber = Place(new QLabel("Aircraft &numbers start with", this), "lblStartNumber", 8, 328, 170, 20);
    txtStartNumber = Place(new QLineEdit(this), "txtStartNumber", 180, 326, 70, 22);
    lblStartNumber->setBuddy(txtStartNumber);
    cmdCalcStartNumber = Button("cmdCalcStartNumber", "Auto Value", 256, 325, 90, 24);

    // Two short options per row and the long one on a row of its own, so that
    // every caption is whole at the smallest window too.
    ckOverwriteTailNumber = Place(new QCheckBox("Generate &Tail number", this), "ckOverwriteTailNumber", 8, 354, 264, 20);
    ckRemoveMinus = Place(new QCheckBox("&Remove char '-' from the Tail number", this), "ckRemoveMinus", 8, 376, 264, 20);
    ckCheckFL = Place(new QCheckBox("Correct &Flight Levels", this), "ckCheckFL", 400, 376, 368, 20);
    ckIFRVFR = Place(new QCheckBox("Change flight t&ype depending on aircraft type (VFR --> IFR)", this), "ckIFRVFR",
                     8, 398, 760, 20);
    ckCheckVisitedAirports = Place(new QCheckBox("Include &visited Airports in search", this),
                                   "ckCheckVisitedAirports", 400, 354, 368, 20);
    setTabOrder(ckOverwriteTailNumber, ckCheckVisitedAirports);
    setTabOrder(ckCheckVisitedAirports, ckRemoveMinus);
    setTabOrder(ckRemoveMinus, ckCheckFL);
    setTabOrder(ckCheckFL, ckIFRVFR);

    cmdShuffle = Button("cmdShuffle", "Sh&uffle", 218, 430, 160, 30);
    cmdACTypeDat = Button("cmdACTypeDat", "Create 'AircraftTypes.dat'", 388, 430, 170, 30);

    // Nothing to shuffle until a plan is loaded.
    cmdShuffle->setEnabled(false);
    cmdACTypeDat->setEnabled(false);
    cmdCalcStartNumber->setEnabled(false);

    Map(cmShufflerView, 0, 0, 0, 1);
    Map(tvShuffleAircraft, 0, 0, 1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStartNumber, txtStartNumber, cmdCalcStartNumber,
                                                      ckOverwriteTailNumber, ckRemoveMinus})
        Map(w, 1, 0, 0, 0);
    // The right-hand options keep half the window's change, the long one its width.
    Map(ckCheckFL, 1, 2, 0, 1);
    Map(ckCheckVisitedAirports, 1, 2, 0, 1);
    Map(ckIFRVFR, 1, 0, 0, 1);
    Map(cmdShuffle, 1, 2, 1, 2);
    Map(cmdACTypeDat, 1, 2, 1, 2);

    SetDefaultButton(cmdShuffle);
    SetFirstControl(tvShuffleAircraft, false);
}
