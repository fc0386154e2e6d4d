#pragma once
// Asks which parking values the assignment to all installed aircraft sets
// (codes and types, codes only, types only) and whether aircraft that already
// have them are left alone. Ends only through OK or Cancel.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmSelectATCParkingMode : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectATCParkingMode(QWidget* owner = nullptr);

    // Shows the dialog modally over the owner. True when confirmed with OK:
    // mode (0 codes and types, 1 codes only, 2 types only) and onlyUnassigned
    // are set then; on Cancel they are left as they were.
    static bool GetMode(int32_t& mode, bool& onlyUnassigned, QWidget* owner);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblMode = nullptr;
    QComboBox* cmMode = nullptr;
    QCheckBox* ckAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool Cancelled() const { return cancelled_; }
    int32_t Mode() const { return mode_; }
    bool OnlyUnassigned() const { return onlyUnassigned_; }

    // Esc acts as Cancel.
    void reject() override;

protected:
    // The close box does nothing: the dialog ends through OK or Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    bool cancelled_ = true;
    bool closing_ = false;
    int32_t mode_ = 0;
    bool onlyUnassigned_ = true;
};
