#pragma once
// "Gate Resize": gives every parking place of one type a new radius inside the
// FS2002 facility files. Modal over the main window, opened from the Tools menu.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmResizeGates : public QDialog {
    Q_OBJECT
public:
    explicit frmResizeGates(QWidget* parent = nullptr);

    // Shows the dialog modally over `owner` and returns when it is closed.
    static void ShowDialog(QWidget* owner);

    // The code of the type chosen by the last run (0 before the first).
    int32_t ChosenType() const { return chosenType_; }
    // Entries changed by the last run.
    int32_t ChangedCount() const { return changed_; }

    QLabel* lblICAO;
    QLineEdit* txtICAO;
    QLabel* lblSearch;
    QLineEdit* txtSearch;
    QCheckBox* ckBackup;
    QLabel* lblSize;
    QLineEdit* txtSize;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblType;
    QComboBox* cmType;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtSize_Change();
    // False (after the message) when the size is not numeric; the focus stays in the box.
    bool txtSize_Validate();

private:
    void Form_Load();
    int32_t chosenType_ = 0;
    int32_t changed_ = 0;
    QString refusedText_;
    bool refusedJustNow_ = false;
};
