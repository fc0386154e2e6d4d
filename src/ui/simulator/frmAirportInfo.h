#pragma once
// The airport information dialog: the fixed-width report of one scenery
// airport, with print and save. Entered only through ShowDialog, modal.

#include <QDialog>
#include <cstdint>
#include <string>

class QPlainTextEdit;
class QPushButton;

class frmAirportInfo : public QDialog {
    Q_OBJECT
public:
    // Builds the report of the airport at `index` in gSceneryAirports, shows the
    // dialog modally over `owner` and returns when it has been closed.
    static void ShowDialog(int32_t index, QWidget* owner = nullptr);

    explicit frmAirportInfo(QWidget* owner = nullptr);
    ~frmAirportInfo() override;

    QPlainTextEdit* txtInfo;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The report as built (CR LF line ends), which print and save hand on.
    const std::string& ReportText() const { return report_; }

private:
    void Fill(int32_t index);
    int32_t index_ = -1;
    std::string report_;
};
