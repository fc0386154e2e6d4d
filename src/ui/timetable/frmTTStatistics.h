#pragma once
// The timetable statistics dialog: the report of the TIMETABLE list's rows as
// they stand, with print and save. Entered only through ShowDialog, modal.

#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;
class TimetablePage;

class frmTTStatistics : public QDialog {
    Q_OBJECT
public:
    // Sorts the page's list by time, computes the report from its rows and the
    // tab's texts, shows the dialog modally over the main window and, once it
    // has closed, gives the list its own sort order back.
    static void ShowDialog(TimetablePage& page);

    explicit frmTTStatistics(QWidget* owner = nullptr);
    ~frmTTStatistics() override;

    QPlainTextEdit* txtInfo;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The report as computed (CR LF line ends), which print and save hand on.
    const std::string& ReportText() const { return report_; }
    void SetReport(std::string report);

private:
    std::string Now() const;
    std::string report_;
    TimetablePage* page_ = nullptr;
};
