#pragma once
// The about box: title, version, and (on Windows) the system information program.

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    // Shows the box modally over owner.
    static void ShowDialog(QWidget* owner);

    // Starts the system information program, or says that it is unavailable.
    void StartSysInfo();
    // Reads one registry value with read access only (KeyRoot 0x80000002 is
    // the machine, 0x80000001 the user); false and "" when it is missing.
    static bool GetKeyValue(uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                            std::string& KeyVal);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
