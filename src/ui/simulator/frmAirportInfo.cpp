/*
 * Shows the report of one scenery airport in a modal dialog. ShowDialog checks the index against
 * gSceneryAirports, builds the dialog on its own stack, fills it and runs it modally, then gives
 * the focus back to the main window. Fill keeps the index and the report with its CR LF line ends,
 * and shows only a copy with LF ends. Print and save hand on that kept report, together with the
 * window title and the current date and time text.
 */
#include "ui/simulator/frmAirportInfo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/AirportReport.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

frmAirportInfo::frmAirportInfo(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAirportInfo");
    // The dialog lives on ShowDialog's stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle("Airport Information");
    setFont(QFont("Tahoma", font().pointSize()));

    txtInfo = new QPlainTextEdit(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setFixedPitch(true);
    txtInfo->setFont(courier);
    // Tab stops fall every eight spaces of the fixed-width font, so any tabs in the report line up
    // in columns.
    txtInfo->setTabStopDistance(QFontMetricsF(courier).horizontalAdvance(QLatin1Char(' ')) * 8);

    cmdPrint = new QPushButton("&Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtInfo, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(cmdPrint, &QPushButton::clicked, this, &frmAirportInfo::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAirportInfo::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAirportInfo::cmdClose_Click);
}

frmAirportInfo::~frmAirportInfo() = default;

void frmAirportInfo::Fill(int32_t index) {
    // The busy state lasts until Fill returns; DoEvents lets it show before the report is built.
    BusyScope busy(RefOf(this));
    UI().DoEvents();
    index_ = index;
    const tSceneryAirport& airport = gSceneryAirports[static_cast<size_t>(index)];
    setWindowTitle(ToQString(AirportReport::Caption(airport)));
    report_ = AirportReport::BuildReport(airport);
    QString shown = ToQString(report_);
    // Only the shown copy gets LF ends; report_ keeps CR LF for print and save.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtInfo->setPlainText(shown);
}

void frmAirportInfo::ShowDialog(int32_t index, QWidget* owner) {
    // An index outside the table opens nothing.
    if (index < 0 || static_cast<size_t>(index) >= gSceneryAirports.size()) return;
    frmAirportInfo dialog(owner);
    dialog.Fill(index);
    RunModal(&dialog);
    // Unloading gives the focus back to the main window.
    if (QWidget* main = WidgetOf(modMsgBox::MainWindow())) main->activateWindow();
}

void frmAirportInfo::cmdPrint_Click() {
    AirportReport::PrintAirportInformation(FromQString(windowTitle()), Clock::GeneralDateTimeText(), report_, RefOf(this));
}

void frmAirportInfo::cmdSave_Click() {
    // index_ is checked again before it is used to read the ICAO code, so a dialog that was never
    // filled (-1) saves nothing.
    if (index_ < 0 || static_cast<size_t>(index_) >= gSceneryAirports.size()) return;
    AirportReport::SaveAirportInformation(gSceneryAirports[static_cast<size_t>(index_)].Icao,
                                          FromQString(windowTitle()), Clock::GeneralDateTimeText(), report_, RefOf(this));
}

// Closes the same way as Escape, through QDialog::reject.
void frmAirportInfo::cmdClose_Click() { reject(); }
