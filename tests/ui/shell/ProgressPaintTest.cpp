// The progress window must show each step as it is set: a long operation may
// not give the event loop another turn for seconds, so what the screen holds
// right after a step is what the user sees during it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QExposeEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/UserInterface.h"
#include "ui/MainWindowFixture.h"
#include "ui/ScopedProgressWindow.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmProgress.h"

namespace {

QWidget* ShownProgressWindow() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmProgress" && w->isVisible()) return w;
    return nullptr;
}

// The scripted interface of the window tests, but with the real progress
// window: every step is grabbed from the screen the moment it has been set.
class GrabbingUserInterface : public ScriptedUserInterface {
public:
    struct Shot {
        std::string Step;
        std::string Label;
        int Value = 0;
        bool Painted = false;  // the screen holds what the window holds
        bool Blank = true;     // the screen shows a single colour
    };

    void ProgressStep(const std::string& text, int32_t maximum, int32_t value) override {
        ScriptedUserInterface::ProgressStep(text, maximum, value);
        qt_.ProgressStep(text, maximum, value);
        Shot shot;
        shot.Step = text;
        if (QWidget* progress = ShownProgressWindow()) {
            shot.Label = progress->findChild<QLabel*>("lblProgress")->text().toStdString();
            shot.Value = progress->findChild<QProgressBar*>("pbProgress")->value();
            // The widget's own rendering is in device pixels (more of them than
            // the window's size when fonts are scaled, QT_FONT_DPI); the screen
            // grab holds the window's size in device pixels from its corner.
            // What the screen holds is compared with the same pixels.
            const QImage screen = progress->screen()->grabWindow(progress->winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
            const QImage widget = progress->grab().toImage().convertToFormat(QImage::Format_RGB32);
            shot.Painted = !screen.isNull() && screen.width() >= progress->width() &&
                           screen.height() >= progress->height() && screen.width() <= widget.width() &&
                           screen.height() <= widget.height() && screen == widget.copy(screen.rect());
            for (int y = 0; y < screen.height() && shot.Blank; ++y)
                for (int x = 0; x < screen.width(); ++x)
                    if (screen.pixel(x, y) != screen.pixel(0, 0)) {
                        shot.Blank = false;
                        break;
                    }
        }
        Shots.push_back(shot);
    }
    void ProgressClose() override {
        ScriptedUserInterface::ProgressClose();
        qt_.ProgressClose();
    }

    std::vector<Shot> Shots;

private:
    QtUserInterface qt_;
};

// A window system whose expose events come late: a window manager or
// compositor that shows the new window only a while after it was asked to
// (the progress window then stayed an empty box while the operation went on).
// The first expose of the progress window reaches it 40 ms late.
class LateExposeFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window || window->title() != "Progress" || delayed_.contains(window))
            return false;
        delayed_.insert(window);
        QPointer<QWindow> target = window;
        QTimer::singleShot(40, [target] {
            if (!target) return;
            QExposeEvent late(QRegion(QRect(QPoint(), target->size())));
            QCoreApplication::sendEvent(target, &late);
        });
        return true;
    }

private:
    QSet<QWindow*> delayed_;
};

TEST(ProgressWindow, EveryStepOfAnOpenIsOnTheScreenAsSoonAsItIsSet) {
    MainWindowEnv env;
    LateExposeFilter lateExpose;
    qApp->installEventFilter(&lateExpose);
    env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
    const auto plan = env.WritePlan();
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    gACCheck = false;
    GrabbingUserInterface ui;
    {
        const ScopedProgressWindow progress;
        w.OpenFlightplan(plan.string());
    }
    ASSERT_TRUE(gPlanLoaded);

    const char* const steps[] = {"Cleaning Memory ...", "Reading Airport configuration ...",
                                 "Reading Aircraft configuration ...", "Reading Flightplan ...",
                                 "Detecting Flight Simulator Aircraft ...", "Refreshing ..."};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        const auto it = std::find_if(ui.Shots.begin(), ui.Shots.end(),
                                     [&](const GrabbingUserInterface::Shot& s) { return s.Step == step; });
        ASSERT_NE(it, ui.Shots.end());
        EXPECT_EQ(it->Label, step);
        EXPECT_TRUE(it->Painted);
        EXPECT_FALSE(it->Blank);
    }
    for (const auto& shot : ui.Shots) EXPECT_TRUE(shot.Painted) << shot.Step << " " << shot.Value;
}

}  // namespace
