/*
 * Builds and runs the modal timetable statistics dialog. ShowDialog takes the airports from the
 * timetable page, sorts the page's list by time, computes the report from the model's rows and the
 * tab's texts, runs the dialog and then gives the list its earlier sort back. The dialog keeps the
 * report as computed, with CR LF line ends, for print and save, and shows a copy with LF line
 * ends.
 */
#include "ui/timetable/frmTTStatistics.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/timetable/TTStatistics.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/timetable/TimetablePage.h"

frmTTStatistics::frmTTStatistics(QWidget* owner) : QDialog(owner) {
    setObjectName("frmTTStatistics");
    setWindowTitle(TTStatistics::Caption);
    // Only the family changes; the point size stays the system's.
    setFont(QFont("Tahoma", font().pointSize()));

    txtInfo = new QPlainTextEdit(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    // The report is column-aligned text, so lines do not wrap and a fixed-pitch font is used; the
    // base takes the button colour so the read-only box looks inactive.
    txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setFixedPitch(true);
    courier.setPointSizeF(8.25);
    txtInfo->setFont(courier);
    QPalette palette = txtInfo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    txtInfo->setPalette(palette);

    cmdPrint = new QPushButton("&Print", this);
    cmdPrint->setObjectName("cmdPrint");
    // Print and Save do not take Enter, leaving it to Close.
    cmdPrint->setAutoDefault(false);
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    // Close takes Enter as well as Esc (QDialog's Esc rejects).
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtInfo, 1);
    layout->addLayout(buttons);
    resize(520, 560);

    connect(cmdPrint, &QPushButton::clicked, this, &frmTTStatistics::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTTStatistics::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTTStatistics::cmdClose_Click);
}

frmTTStatistics::~frmTTStatistics() = default;

void frmTTStatistics::SetReport(std::string report) {
    report_ = std::move(report);
    QString shown = ToQString(report_);
    // The box gets LF line ends for display, while report_ keeps the CR LF text that print and
    // save receive.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtInfo->setPlainText(shown);
}

std::string frmTTStatistics::Now() const {
    // page_ is set only by ShowDialog; a dialog made otherwise, or a page without a date function,
    // uses the general date text.
    return page_ && page_->DateTimeText ? page_->DateTimeText() : Clock::GeneralDateTimeText();
}

void frmTTStatistics::ShowDialog(TimetablePage& page) {
    const std::optional<std::string> airports = page.TakeAirports();
    // A refused airport text opens no dialog and leaves the list's order untouched.
    if (!airports) return;
    TimetableModel& model = *page.timetableModel;
    QWidget* owner = page.window();
    frmTTStatistics dialog(owner);
    dialog.page_ = &page;
    // The list's own column and direction are kept to be given back after the dialog closes.
    const int32_t sortColumn = model.SortColumn();
    const bool ascending = model.Ascending();
    {
        // The busy state covers the sort and the computation and ends at the closing brace, before
        // the dialog runs.
        BusyScope busy(RefOf(&dialog));
        UI().DoEvents();
        // The ground count runs in time order, so the list shows that order
        // while the dialog is open.
        page.lvTimetable_SortBy(Timetable::ColTime, true);
        UI().DoEvents();
        TTStatistics::tStatisticsHeader header;
        header.Airports = *airports;
        // Day goes in as the box's text, not its stored code.
        header.Day = FromQString(page.cmTTDay->currentText());
        header.Start = FromQString(page.txtTTStart->text());
        header.End = FromQString(page.txtTTEnd->text());
        header.Zone = FromQString(page.cmTTZone->currentText());
        dialog.SetReport(TTStatistics::ComputeReport(model.Rows(), header));
    }
    RunModal(&dialog);
    // lvTimetable_SortBy keeps the selected row, so the selection survives both sorts.
    page.lvTimetable_SortBy(sortColumn, ascending);
    UI().DoEvents();
    // Unloading gives the focus back to the main window.
    if (owner) owner->activateWindow();
}

void frmTTStatistics::cmdPrint_Click() { TTStatistics::PrintReport(Now(), report_, RefOf(this)); }

void frmTTStatistics::cmdSave_Click() { TTStatistics::SaveReport(Now(), report_, RefOf(this)); }

void frmTTStatistics::cmdClose_Click() { reject(); }
