#pragma once
// The splash shown while the program starts. On systems with layered windows
// it fades in from transparent to almost opaque; start-up waits for the fade.

#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // osCode: the system's version code (GetOSVersion when not given).
    explicit frmSplash(QWidget* owner = nullptr, std::optional<int32_t> osCode = std::nullopt);

    // -1 without a fade-in, else the current opacity level rising to 224.
    int32_t FadeLevel = -1;

    QLabel* picSplash = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblMessage = nullptr;
    QTimer* tmrFadeIn = nullptr;

    // One step of the fade-in (the timer's handler).
    void tmrFadeIn_Timer();

    // Lets events run until the fade-in has ended, or, without a fade, for
    // noFadeWaitMs. Never longer than deadlineMs, and at once when the splash
    // was closed.
    void WaitForFade(int noFadeWaitMs = 1500, int deadlineMs = 4000);

signals:
    void FadeFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
