#pragma once
// The progress window of long operations: a step text and a bar, placed in the
// middle of the main window. The user cannot close it; the program can, and so
// can the system when the session ends.

#include <QWidget>

class QLabel;
class QProgressBar;

class frmProgress : public QWidget {
    Q_OBJECT
public:
    // owner: the main window (the message owner of modMsgBox when not given).
    explicit frmProgress(QWidget* owner = nullptr);

    QLabel* lblCaption = nullptr;  // the caption bar ("Progress")
    QLabel* lblProgress = nullptr;
    QProgressBar* pbProgress = nullptr;

    // Makes this the progress window of the Qt user interface.
    static void Install();

    // Whether a close request is let through: the program's own (not
    // spontaneous) always, the window system's only while the session ends.
    static bool AcceptsClose(bool spontaneous, bool sessionEnding);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
