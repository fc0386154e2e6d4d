/*
 * Builds a fixed-size splash from a painted picture with a version label and a loading message,
 * whose places come from SplashLogic::Arrange. The fade-in runs only when SplashLogic::FadesIn
 * accepts the system's version code. In that case a timer raises the window alpha one step per
 * tick through SplashLogic::NextFade and emits FadeFinished once FadeLevel reaches FinalLevel.
 * WaitForFade runs a local event loop until that signal or a deadline. A key press closes the
 * splash, and closing stops a running timer and emits FadeFinished, so a pending wait returns.
 */
#include "ui/shell/frmSplash.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "core/shell/Global.h"
#include "core/shell/SplashLogic.h"
#include "core/shell/UserInterface.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/WindowAlpha.h"

namespace {
// Fills the pixmap with a vertical gradient from top to bottom and draws the title in bold white,
// centred in a band from height/5 that is height/3 tall; for a height of 240 that band runs from y
// 48 to y 128.
QPixmap SplashPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(20, 48, 96));
    sky.setColorAt(1, QColor(120, 170, 220));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(28);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, height / 5, width, height / 3), Qt::AlignHCenter | Qt::AlignVCenter, "Quellmar");
    return pixmap;
}
}  // namespace

frmSplash::frmSplash(QWidget* owner, std::optional<int32_t> osCode)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    constexpr int kWidth = 420, kHeight = 240;
    picSplash = new QLabel(this);
    picSplash->setObjectName("picSplash");
    picSplash->setPixmap(SplashPicture(kWidth, kHeight));
    picSplash->setGeometry(0, 0, kWidth, kHeight);
    lblVersion = new QLabel(picSplash);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setText("v2.0 Alpha");
    lblMessage = new QLabel(picSplash);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setText("Loading Quellmar. Please wait ...");
    lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Each label is sized to its own text before Arrange reads its size, and the transparent
    // background lets the gradient show through.
    for (QLabel* l : {lblVersion, lblMessage}) {
        l->setStyleSheet("color: white; background: transparent;");
        l->adjustSize();
    }
    const auto layout = SplashLogic::Arrange(kWidth, kHeight, lblVersion->width(), lblVersion->height(),
                                             lblMessage->height());
    lblVersion->setGeometry(layout.Version.Left, layout.Version.Top, layout.Version.Width, layout.Version.Height);
    lblMessage->setGeometry(layout.Message.Left, layout.Message.Top, layout.Message.Width, layout.Message.Height);
    setFixedSize(kWidth, kHeight);

    tmrFadeIn = new QTimer(this);
    tmrFadeIn->setObjectName("tmrFadeIn");
    tmrFadeIn->setInterval(2);
    connect(tmrFadeIn, &QTimer::timeout, this, &frmSplash::tmrFadeIn_Timer);

    // An osCode passed in replaces the system's own version code, and gOSVersion is set in both
    // cases.
    gOSVersion = osCode ? *osCode : modGlobal::GetOSVersion();
    // Without a fade the window alpha is never touched and the timer never starts; NoFade tells
    // WaitForFade to use a plain pause.
    if (!SplashLogic::FadesIn(gOSVersion)) {
        FadeLevel = SplashLogic::NoFade;
        return;
    }
    FadeLevel = 0;
    // The window starts fully transparent so that the first tick raises it from zero.
    modGlobal::SetWindowAlpha(RefOf(this), true, 0);
    tmrFadeIn->start();
}

void frmSplash::tmrFadeIn_Timer() {
    const auto tick = SplashLogic::NextFade(FadeLevel);
    FadeLevel = tick.Level;
    modGlobal::SetWindowAlpha(RefOf(this), true, static_cast<uint8_t>(tick.Opacity));
    // The timer stops when NextFade says so, and FadeFinished is emitted after each tick that
    // leaves the level at or above FinalLevel.
    if (!tick.TimerRunsOn) tmrFadeIn->stop();
    if (FadeLevel >= SplashLogic::FinalLevel) emit FadeFinished();
}

void frmSplash::WaitForFade(int noFadeWaitMs, int deadlineMs) {
    // Pending events run first so the splash is painted, and then a local loop keeps it on screen
    // for noFadeWaitMs.
    if (FadeLevel == SplashLogic::NoFade) {
        UI().DoEvents();
        QEventLoop pause;
        QTimer::singleShot(noFadeWaitMs, &pause, &QEventLoop::quit);
        pause.exec();
        return;
    }
    // Returns at once when the fade is done or the timer was stopped, for example by closeEvent,
    // since no FadeFinished would come then.
    if (FadeLevel >= SplashLogic::FinalLevel || !tmrFadeIn->isActive()) return;
    QEventLoop wait;
    // The loop quits on whichever comes first, FadeFinished or the deadline; both connections are
    // bound to wait and end with it.
    connect(this, &frmSplash::FadeFinished, &wait, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &wait, &QEventLoop::quit);
    wait.exec();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    // A closed splash ends any wait for its fade.
    if (tmrFadeIn->isActive()) {
        tmrFadeIn->stop();
        emit FadeFinished();
    }
    QWidget::closeEvent(event);
}
