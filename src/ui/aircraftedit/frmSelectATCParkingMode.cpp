/*
 * A modal dialog that asks for one of three parking assignment modes and whether to skip aircraft
 * that are already assigned. The constructor builds and lays out the controls, connects the two
 * buttons and sets the defaults through Form_Load. cmdOK_Click copies the combo's item data and
 * the check box into private fields and clears the cancelled flag, while cmdCancel_Click and
 * reject set that flag. Both set closing_ before ending, so closeEvent accepts that close. GetMode
 * runs a dialog on the stack and reads the fields back.
 */
#include "ui/aircraftedit/frmSelectATCParkingMode.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/shell/QtUserInterface.h"

frmSelectATCParkingMode::frmSelectATCParkingMode(QWidget* owner) : QDialog(owner) {
    setObjectName("frmSelectATCParkingMode");
    setWindowTitle("ATC Parking Codes and Types Assignment");
    lblMode = new QLabel("Assignment Mode", this);
    lblMode->setObjectName("lblMode");
    cmMode = new QComboBox(this);
    cmMode->setObjectName("cmMode");
    cmMode->setEditable(false);
    lblMode->setBuddy(cmMode);
    ckAll = new QCheckBox("Assign Codes and Types only to aircraft without an assignment", this);
    ckAll->setObjectName("ckAll");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblMode, 0, 0);
    grid->addWidget(cmMode, 0, 1);
    grid->addWidget(ckAll, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelectATCParkingMode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectATCParkingMode::cmdCancel_Click);
    Form_Load();
}

void frmSelectATCParkingMode::Form_Load() {
    cmMode->clear();
    // Each item carries its mode number as data, and cmdOK_Click reads currentData rather than the
    // index, so each number stays tied to its text.
    cmMode->addItem("Parking Codes and Types", 0);
    cmMode->addItem("Parking Codes only", 1);
    cmMode->addItem("Parking Types only", 2);
    cmMode->setCurrentIndex(0);
    ckAll->setChecked(true);
}

void frmSelectATCParkingMode::cmdOK_Click() {
    mode_ = cmMode->currentData().toInt();
    onlyUnassigned_ = ckAll->isChecked();
    cancelled_ = false;
    closing_ = true;
    done(QDialog::Accepted);
}

void frmSelectATCParkingMode::cmdCancel_Click() {
    cancelled_ = true;
    closing_ = true;
    done(QDialog::Rejected);
}

void frmSelectATCParkingMode::reject() { cmdCancel_Click(); }

void frmSelectATCParkingMode::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
}

bool frmSelectATCParkingMode::GetMode(int32_t& mode, bool& onlyUnassigned, QWidget* owner) {
    frmSelectATCParkingMode dialog(owner);
    RunModal(&dialog);
    // cancelled_ starts true, so any end of the modal run that does not pass through cmdOK_Click
    // counts as Cancel and leaves mode and onlyUnassigned untouched.
    if (dialog.Cancelled()) return false;
    mode = dialog.Mode();
    onlyUnassigned = dialog.OnlyUnassigned();
    return true;
}
