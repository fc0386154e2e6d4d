/*
 * Backs the modal gate resize dialog, which is built on ShowDialog's stack and run by RunModal.
 * The gate type list comes from modResizeGates::GateTypes, and SizeLabel rebuilds the size caption
 * on every change of the size text. cmdOK_Click refuses a size that is not numeric, then packs the
 * ICAO, the search text, the backup choice, the size and the chosen gate type code into a
 * tResizeRequest for RunResize. It keeps the count RunResize reports in changed_, with the dialog
 * disabled and the busy state on during the run.
 */
#include "ui/simulator/frmResizeGates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/shell/MsgBox.h"
#include "core/simulator/ResizeGates.h"
#include "core/util/Numbers.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

frmResizeGates::frmResizeGates(QWidget* parent) : QDialog(parent) {
    setObjectName("frmResizeGates");
    setWindowTitle("Gate Resize");
    // Sets the object name and returns the same typed pointer, so each member keeps its own widget
    // type.
    auto make = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    lblICAO = make(new QLabel("&ICAO", this), "lblICAO");
    txtICAO = make(new QLineEdit(this), "txtICAO");
    lblSearch = make(new QLabel("Se&arch (Continent, Country, State, City, Airport)", this), "lblSearch");
    txtSearch = make(new QLineEdit(this), "txtSearch");
    ckBackup = make(new QCheckBox("&Backup AFD Files", this), "ckBackup");
    lblSize = make(new QLabel("New &Size (m)", this), "lblSize");
    txtSize = make(new QLineEdit(this), "txtSize");
    cmdOK = make(new QPushButton("&Resize", this), "cmdOK");
    cmdCancel = make(new QPushButton("&Close", this), "cmdCancel");
    lblType = make(new QLabel("&Gate Type", this), "lblType");
    cmType = make(new QComboBox(this), "cmType");
    lblICAO->setBuddy(txtICAO);
    lblSearch->setBuddy(txtSearch);
    lblSize->setBuddy(txtSize);
    lblType->setBuddy(cmType);
    for (const auto& t : modResizeGates::GateTypes()) cmType->addItem(QString::fromLatin1(t.Name));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblICAO, 0, 0);
    grid->addWidget(txtICAO, 1, 0);
    grid->addWidget(lblSearch, 2, 0);
    grid->addWidget(txtSearch, 3, 0);
    grid->addWidget(lblType, 4, 0);
    grid->addWidget(cmType, 5, 0);
    grid->addWidget(lblSize, 6, 0);
    grid->addWidget(txtSize, 7, 0);
    grid->addWidget(ckBackup, 8, 0);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 9, 0);

    connect(cmdOK, &QPushButton::clicked, this, &frmResizeGates::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResizeGates::cmdCancel_Click);
    connect(txtSize, &QLineEdit::textChanged, this, &frmResizeGates::txtSize_Change);
    connect(txtSize, &QLineEdit::editingFinished, this, [this] { txtSize_Validate(); });
    // Called from the constructor, so the first gate type and the size caption are set before the
    // dialog shows.
    Form_Load();
}

void frmResizeGates::Form_Load() {
    cmType->setCurrentIndex(0);
    // Called by hand, since textChanged does not fire for the empty text the box starts with.
    txtSize_Change();
}

void frmResizeGates::ShowDialog(QWidget* owner) {
    frmResizeGates dialog(owner);
    RunModal(&dialog);
}

void frmResizeGates::txtSize_Change() {
    lblSize->setText(ToQString(modResizeGates::SizeLabel(FromQString(txtSize->text()))));
}

bool frmResizeGates::txtSize_Validate() {
    // A numeric size passes at once and leaves the refusal state as it is.
    if (IsNumeric(FromQString(txtSize->text()))) return true;
    // Leaving the box for the Resize button checks the same text twice: say it once.
    if (refusedText_ == txtSize->text() && refusedJustNow_) {
        refusedJustNow_ = false;
        return false;
    }
    refusedText_ = txtSize->text();
    refusedJustNow_ = true;
    modMsgBox::MsgBoxEx("Size has to be a numeric value.", MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(this));
    // The focus goes back to the size box so that the value can be corrected.
    txtSize->setFocus();
    return false;
}

void frmResizeGates::cmdOK_Click() {
    // A size that is not a number is refused before anything is touched.
    if (!txtSize_Validate()) return;
    // The size is valid here, so the flag is cleared and a later refusal always warns.
    refusedJustNow_ = false;
    setEnabled(false);
    UI().SetBusy(true);
    UI().DoEvents();
    // The gate type shown in the list is turned into a code, with the previous code passed along.
    chosenType_ = modResizeGates::GateTypeCode(FromQString(cmType->currentText()), chosenType_);
    modResizeGates::tResizeRequest request;
    request.Icao = FromQString(txtICAO->text());
    request.Search = FromQString(txtSearch->text());
    request.Backup = ckBackup->isChecked();
    // The text has already passed IsNumeric; a text that still fails to parse gives a size of 0.
    request.Size = static_cast<float>(TryParseDouble(FromQString(txtSize->text())).value_or(0));
    request.ParkingType = chosenType_;
    // Reset before the run, then set from the count the run reports.
    changed_ = 0;
    changed_ = modResizeGates::RunResize(request, modMsgBox::MainWindow()).Changed;
    // The dialog is enabled and the busy state cleared only after RunResize returns.
    setEnabled(true);
    UI().SetBusy(false);
    UI().DoEvents();
}

// Closes the same way as Escape, through QDialog::reject.
void frmResizeGates::cmdCancel_Click() { reject(); }
