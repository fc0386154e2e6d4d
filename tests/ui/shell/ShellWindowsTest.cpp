/*
 * Tests the shell's own windows and dialogs: the splash screen and its fade, the about box, the
 * progress window, nested window disabling, message box placement, the text-edit dialog, and the
 * refusal of text a Windows-1252 file cannot hold. Modal dialogs are driven through
 * SetModalRunner, which replaces the modal loop with a callback that clicks buttons and returns
 * the dialog's result; each such test sets it back to nullptr so later tests run the real loop.
 * Where the real modal loop must run, a QTimer polls QApplication::activeModalWidget and answers
 * the dialog once it appears. ScriptedUserInterface records the messages the code shows and
 * answers those it was told to expect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>

#include "ScriptedUserInterface.h"
#include "ui/SpontaneousEvent.h"
#include "TempFolder.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/shell/SplashLogic.h"
#include "core/util/Text.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/ScopedProgressWindow.h"
#include "ui/shell/WindowAlpha.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmProgress.h"
#include "ui/shell/frmSplash.h"
#include "ui/shell/frmTextEdit.h"

namespace {

// Converts windowOpacity (0.0 to 1.0) to the 0 to 255 scale the splash and SetWindowAlpha use,
// rounding to the nearest value so that an opacity of 128/255 reads back as 128 even if it is
// stored slightly below.
int Opacity(const QWidget& w) { return static_cast<int>(std::lround(w.windowOpacity() * 255.0)); }

// ---- splash -------------------------------------------------------------------

TEST(frmSplash, ShowsItsTextsAndStaysOpaqueWhereItDoesNotFade) {
    // With a second argument of 0 the splash does not fade: FadeLevel stays at -1, the window is
    // fully opaque and the fade timer is idle.
    frmSplash splash(nullptr, 0);
    EXPECT_EQ(splash.FadeLevel, -1);
    EXPECT_EQ(Opacity(splash), 255);
    EXPECT_FALSE(splash.tmrFadeIn->isActive());
    EXPECT_EQ(splash.lblVersion->text(), "v2.0 Alpha");
    EXPECT_EQ(splash.lblMessage->text(), "Loading Quellmar. Please wait ...");
    // The version label sits in the picture's lower right corner, the message above it.
    const QRect v = splash.lblVersion->geometry();
    // QRect::right() and bottom() give the last pixel, hence the + 1; the label's right and bottom
    // edges sit 6 pixels in from the picture's.
    EXPECT_EQ(v.right() + 1, splash.picSplash->width() - 6);
    EXPECT_EQ(v.bottom() + 1, splash.picSplash->height() - 6);
    // The message's bottom edge lies 4 pixels above the version label's top.
    EXPECT_EQ(splash.lblMessage->geometry().bottom() + 1, v.top() - 4);
    // Without a fade the wait is a plain pause that ends by itself.
    splash.show();
    splash.WaitForFade(30, 1000);
    // FadeLevel is still -1 after the wait, so waiting did not start a fade.
    EXPECT_EQ(splash.FadeLevel, -1);
}

TEST(frmSplash, FadeRunsFromZeroToTwoHundredTwentyFourAndStops) {
    // With a non-zero second argument the window starts fully transparent at FadeLevel 0, and the
    // fade timer runs every 2 ms.
    frmSplash splash(nullptr, 10);
    EXPECT_EQ(splash.FadeLevel, 0);
    EXPECT_EQ(Opacity(splash), 0);
    EXPECT_TRUE(splash.tmrFadeIn->isActive());
    EXPECT_EQ(splash.tmrFadeIn->interval(), 2);
    std::vector<int> seen;
    // The timer slot is called directly instead of through the timer, so each step can be counted:
    // steps of 4 reach 224 on the 56th call, and the 57th leaves it at 224 and stops the timer.
    for (int i = 0; i < 57; ++i) {
        splash.tmrFadeIn_Timer();
        seen.push_back(Opacity(splash));
    }
    ASSERT_EQ(seen.size(), 57u);
    for (int i = 0; i < 56; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], 4 * (i + 1));
    EXPECT_EQ(seen.back(), 224);
    EXPECT_EQ(splash.FadeLevel, 224);
    EXPECT_FALSE(splash.tmrFadeIn->isActive());
}

TEST(frmSplash, WaitEndsWhenTheTimerHasFadedItIn) {
    frmSplash splash(nullptr, 6);
    splash.show();
    // After the wait the running timer has faded the window to at least 224.
    splash.WaitForFade(1500, 10000);
    EXPECT_GE(splash.FadeLevel, 224);
}

TEST(frmSplash, AKeyClosesItAndEndsTheWait) {
    frmSplash splash(nullptr, 11);
    splash.show();
    // A zero-delay timer sends the key once WaitForFade is already processing events, so the key
    // ends a wait that is in progress.
    QTimer::singleShot(0, &splash, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&splash, &press);
    });
    splash.WaitForFade(1500, 10000);
    // The window is hidden and its fade timer stopped, so the wait ended because of the key and
    // not because the fade finished.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.tmrFadeIn->isActive());
}

TEST(SetWindowAlpha, SetsOrClearsTheOpacity) {
    QWidget w;
    // With true the given alpha is applied; with false the alpha argument is ignored and the
    // window goes back to full opacity, as the 10 shows.
    modGlobal::SetWindowAlpha(RefOf(&w), true, 128);
    EXPECT_EQ(Opacity(w), 128);
    modGlobal::SetWindowAlpha(RefOf(&w), false, 10);
    EXPECT_EQ(Opacity(w), 255);
    modGlobal::SetWindowAlpha(nullptr, true, 0);  // no window: nothing happens
}

// ---- about box ------------------------------------------------------------------

class AboutTest : public ::testing::Test {
protected:
    // Each about-box test gets its own in-memory settings store, installed before the window is
    // built and removed afterwards so that no test sees another's values.
    void SetUp() override { SetSettingsStore(&store); }
    void TearDown() override { SetSettingsStore(nullptr); }
    MemorySettingsStore store;
};

TEST_F(AboutTest, ShowsTitleAndVersionAndHidesSystemInfoOnLinux) {
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Quellmar v2.0");
    EXPECT_EQ(about.lblTitle->text(), "Quellmar v2.0");
    EXPECT_EQ(about.lblVersion->text(), "Version 2.0.272 Alpha");
    EXPECT_EQ(about.cmdOK->text(), "OK");
    EXPECT_EQ(about.cmdSysInfo->text(), "&System Info ...");
    EXPECT_NE(about.findChild<QLabel*>("picIcon"), nullptr);
#ifndef Q_OS_WIN
    // Elsewhere than on Windows the System Info button exists but stays hidden.
    EXPECT_TRUE(about.cmdSysInfo->isHidden());
#endif
}

TEST_F(AboutTest, OkClosesTheModalBox) {
    int runs = 0;
    // The runner stands in for the modal loop: clicking OK ends the dialog, and its result is
    // returned as exec() would return it.
    SetModalRunner([&](QDialog* d) {
        ++runs;
        auto* ok = d->findChild<QPushButton*>("cmdOK");
        EXPECT_NE(ok, nullptr);
        if (ok) ok->click();
        return d->result();
    });
    frmAbout::ShowDialog(nullptr);
    SetModalRunner(nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(AboutTest, WithoutTheProgramItSaysSystemInformationIsUnavailable) {
    ScriptedUserInterface ui;
    // StartSysInfo is called twice below, so the same message is expected twice, each with style 0
    // and answered with OK.
    ui.ExpectMessageStyle("System Information Is Unavailable At This Time", 0, MsgResult::vbOK)
        .ExpectMessageStyle("System Information Is Unavailable At This Time", 0, MsgResult::vbOK);
    frmAbout about;
    about.StartSysInfo();
    // A folder without the program ends the same way.
    TempFolder tmp;
    // The machine value now names a folder, but the folder is empty, so the program is not found
    // there either.
    store.SetMachine("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", tmp.Path().string());
    about.StartSysInfo();
    ASSERT_EQ(ui.Interactions().size(), 2u);
    // The message has no title and is owned by the about box.
    EXPECT_EQ(ui.Interactions()[0].title, "");
    EXPECT_EQ(ui.Interactions()[0].owner, RefOf(&about));
    // Neither attempt writes a user setting.
    EXPECT_TRUE(store.UserValues().empty());
}

// ---- progress window --------------------------------------------------------------

TEST(frmProgress, HasACaptionBarWithoutMinimiseMaximiseOrCloseButtons) {
    frmProgress w;
    // No frame of the window manager, which would add its buttons; the window
    // draws its own caption bar.
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint));
    ASSERT_NE(w.lblCaption, nullptr);
    EXPECT_EQ(w.lblCaption->text(), "Progress");
    EXPECT_EQ(w.windowTitle(), "Progress");
    w.show();
    EXPECT_TRUE(w.lblCaption->isVisible());
    EXPECT_LT(w.lblCaption->geometry().top(), w.lblProgress->geometry().top());
}

TEST(frmProgress, RefusesOnlyTheUsersClose) {
    EXPECT_FALSE(frmProgress::AcceptsClose(true, false));  // close box, task list
    EXPECT_TRUE(frmProgress::AcceptsClose(true, true));    // the session ends
    EXPECT_TRUE(frmProgress::AcceptsClose(false, false));  // the program's own close
    EXPECT_TRUE(frmProgress::AcceptsClose(false, true));

    QMainWindow main;
    main.resize(800, 600);
    main.show();
    // Created with new and deleted at the end, because it must stay open after the refused close;
    // it is parented to the main window.
    auto* progress = new frmProgress(&main);
    progress->show();
    ASSERT_TRUE(progress->isVisible());
    // The close box, Alt+F4 and the task list arrive as spontaneous events.
    QCloseEvent user;
    MarkSpontaneous(&user);
    // notify() keeps the mark, which sendEvent() would clear.
    QCoreApplication::instance()->notify(progress, &user);
    // The spontaneous close is ignored: the event is left unaccepted and the window stays open.
    EXPECT_FALSE(user.isAccepted());
    QCloseEvent program;
    QApplication::sendEvent(progress, &program);
    // A close sent by the program is accepted, but sending the event alone does not hide the
    // window, so it is still visible.
    EXPECT_TRUE(program.isAccepted());
    EXPECT_TRUE(progress->isVisible());
    // The program's own close goes through.
    EXPECT_TRUE(progress->close());
    EXPECT_FALSE(progress->isVisible());
    delete progress;
}

TEST(frmProgress, SitsInTheMiddleOfTheMainWindow) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 600);
    main.show();
    frmProgress progress(&main);
    EXPECT_EQ(progress.windowTitle(), "Progress");
    progress.show();
    const QRect outer = main.frameGeometry();
    const QRect own = progress.frameGeometry();
    // Place takes the outer sizes of the main window and the progress window and returns an offset
    // from the main window's top left; frame geometry is used on both so that window-manager
    // borders count.
    const auto p = ProgressLogic::Place(outer.width(), outer.height(), own.width(), own.height());
    EXPECT_EQ(progress.frameGeometry().topLeft(), QPoint(outer.left() + p.Left, outer.top() + p.Top));
}

TEST(frmProgress, IsTheProgressWindowOfTheUserInterface) {
    QMainWindow main;
    main.resize(640, 480);
    main.show();
    // The progress window is parented to the main window registered here; the registration is
    // cleared at the end so later tests see none.
    modMsgBox::SetMainWindow(RefOf(&main));
    const ScopedProgressWindow progress;
    QtUserInterface ui;
    // ProgressStep takes the message, the total and the current step: 2 and 1 put the bar at half.
    ui.ProgressStep("Reading Flightplan ...", 2, 1);
    frmProgress* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmProgress*>(w); p && p->isVisible()) shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parentWidget(), &main);
    EXPECT_EQ(shown->lblProgress->text(), "Reading Flightplan ...");
    EXPECT_EQ(shown->pbProgress->maximum(), 2);
    EXPECT_EQ(shown->pbProgress->value(), 1);
    ui.ProgressStep("Refreshing ...", 2, 2);
    EXPECT_EQ(shown->lblProgress->text(), "Refreshing ...");
    EXPECT_EQ(shown->pbProgress->value(), 2);
    ui.ProgressClose();
    EXPECT_FALSE(shown->isVisible());
    modMsgBox::SetMainWindow(nullptr);
    // Lets pending events run before the main window on the stack is destroyed.
    QApplication::processEvents();
}

// ---- window enabling ---------------------------------------------------------------

TEST(QtUserInterfaceWindows, DisablingNestsSoTheOuterDisablerDecides) {
    QtUserInterface ui;
    QWidget w;
    // Two disables need two enables: after the first enable the window stays disabled, after the
    // second it is enabled, and an extra enable keeps it enabled.
    ui.SetWindowEnabled(RefOf(&w), false);
    ui.SetWindowEnabled(RefOf(&w), false);
    ui.SetWindowEnabled(RefOf(&w), true);
    EXPECT_FALSE(w.isEnabled());
    ui.SetWindowEnabled(RefOf(&w), true);
    EXPECT_TRUE(w.isEnabled());
    ui.SetWindowEnabled(RefOf(&w), true);
    EXPECT_TRUE(w.isEnabled());
}

// ---- message box placement ---------------------------------------------------------

TEST(QtMessageBox, IsCentredOnItsOwnerAndReturnsTheButtonCode) {
    QWidget owner;
    owner.setGeometry(40, 30, 700, 500);
    owner.show();
    QtUserInterface ui;
    QPoint boxPos;
    QSize boxSize;
    QRect ownerRect;
    // Looks for the box until its modal loop runs, then answers it.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box can be the active modal widget before it is shown; its position is read only
        // once it is visible.
        if (!box || !box->isVisible()) return;
        poll.stop();
        boxPos = box->pos();
        boxSize = box->size();
        // The owner's geometry is read at the same moment as the box's, while the box is on
        // screen.
        ownerRect = owner.frameGeometry();
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    EXPECT_EQ(ui.MessageBox("Save the modified Flightplan?", 35, "Quellmar v2.0", RefOf(&owner), false, 0, 0),
              MsgResult::vbNo);
    // The owner rectangle is passed as left, top, right, bottom, with right and bottom one past
    // the last pixel: an owner frame at 40, 30 of size 700 x 500 gives 40, 30, 740, 530.
    const auto expected = modMsgBox::CentredBoxPosition(
        {ownerRect.left(), ownerRect.top(), ownerRect.left() + ownerRect.width(), ownerRect.top() + ownerRect.height()},
        boxSize.width(), boxSize.height(), 0, 0);
    EXPECT_EQ(boxPos, QPoint(expected.Left, expected.Top));
}

// ---- text-edit dialog ---------------------------------------------------------------

// Drives the dialog: `act` changes it and returns whether to confirm.
std::optional<std::string> Edit(const std::string& value, const std::function<bool(frmTextEdit&)>& act,
                                std::string* shownText = nullptr, std::string* label = nullptr) {
    // The runner reads the text and label as the dialog shows them, then clicks OK or Cancel as
    // `act` decides, and returns the dialog's result as exec() would.
    SetModalRunner([&](QDialog* d) {
        auto& dlg = *static_cast<frmTextEdit*>(d);
        if (shownText) *shownText = dlg.txtText->toPlainText().toStdString();
        if (label) *label = dlg.lblText->text().toStdString();
        if (act(dlg))
            dlg.cmdOK->click();
        else
            dlg.cmdCancel->click();
        return d->result();
    });
    auto result = frmTextEdit::EditText(value, "Description", "aircraft.cfg", nullptr);
    // The runner is removed before returning so that the next dialog uses the real modal loop.
    SetModalRunner(nullptr);
    return result;
}

TEST(frmTextEdit, ShowsTheValueUnescapedUnderItsLabel) {
    std::string shown, label;
    // The escapes \n, \/ and \t in the stored value are shown as a line break, a slash and a tab.
    Edit("two\\nlines\\/slash\\tTab", [](frmTextEdit&) { return true; }, &shown, &label);
    EXPECT_EQ(shown, "two\nlines/slash\tTab");
    // The label gets an ampersand in front of it, which makes its first letter a mnemonic.
    EXPECT_EQ(label, "&Description");
    frmTextEdit dlg;
    EXPECT_EQ(dlg.windowTitle(), "Edit");
    EXPECT_EQ(dlg.txtText->toolTip(), "NOTE: To add a tab press CTRL+TAB!");
    EXPECT_EQ(dlg.cmdOK->text(), "&OK");
    EXPECT_EQ(dlg.cmdCancel->text(), "&Cancel");
}

TEST(frmTextEdit, ConfirmingWithoutChangeGivesTheValueBackExactly) {
    // A bare slash would come back escaped if the text were escaped again.
    EXPECT_EQ(Edit("a/b\\nc", [](frmTextEdit&) { return true; }), "a/b\\nc");
    EXPECT_EQ(Edit("x\\ny\\/z", [](frmTextEdit&) { return true; }), "x\\ny\\/z");
}

TEST(frmTextEdit, EditedTextComesBackEscaped) {
    auto result = Edit("old", [](frmTextEdit& d) {
        // Typed slashes, line breaks and tabs come back escaped as \/, \n and \t.
        d.txtText->setPlainText("new/line\nsecond\tcol");
        return true;
    });
    EXPECT_EQ(result, "new\\/line\\nsecond\\tcol");
    result = Edit("a/b", [](frmTextEdit& d) {
        // Once the text has changed, even a slash that was already there comes back escaped.
        d.txtText->setPlainText("a/b!");
        return true;
    });
    EXPECT_EQ(result, "a\\/b!");
}

TEST(frmTextEdit, CancelAndEmptyingAreTold) {
    auto cancelled = Edit("keep", [](frmTextEdit& d) {
        d.txtText->setPlainText("changed");
        return false;
    });
    // Cancel gives no value even though the text was changed.
    EXPECT_FALSE(cancelled.has_value());
    auto emptied = Edit("gone", [](frmTextEdit& d) {
        d.txtText->clear();
        return true;
    });
    ASSERT_TRUE(emptied.has_value());
    // An emptied text that is confirmed gives an empty string, not no value.
    EXPECT_EQ(*emptied, "");
    // Closing the window is a cancel.
    SetModalRunner([](QDialog* d) {
        d->close();
        return d->result();
    });
    EXPECT_FALSE(frmTextEdit::EditText("x", "Performance", "aircraft.cfg", nullptr).has_value());
    SetModalRunner(nullptr);
}

// The text dialogs whose answer goes into a Windows-1252 file (the input box
// of the seam, the text editor) refuse a letter the file cannot hold with the
// one message and show the text they had again; the next answer is taken.
TEST(TextDialogs, ATypedTextTheFileCannotHoldIsRefusedAndTheDialogShowsItsTextAgain) {
    // Each case names a dialog, the refusal message it must show, how to open it over "old", and
    // how to read and type its text.
    struct Case {
        const char* name;
        std::string message;
        std::function<std::optional<std::string>()> open;  // opens the dialog over the text "old"
        std::function<QString(QDialog*)> text;
        std::function<void(QDialog*, const QString&)> type;
    };
    const Case cases[] = {
        {"input box", TextNotStorableMessage("text", "the file"),
         [] { return QtUserInterface().InputBox("Enter the name for the entry", "New class entry", "old"); },
         [](QDialog* d) { return static_cast<QInputDialog*>(d)->textValue(); },
         [](QDialog* d, const QString& t) { static_cast<QInputDialog*>(d)->setTextValue(t); }},
        {"text editor", TextNotStorableMessage("description", "aircraft.cfg"),
         [] { return frmTextEdit::EditText("old", "Description", "aircraft.cfg", nullptr); },
         [](QDialog* d) { return static_cast<frmTextEdit*>(d)->txtText->toPlainText(); },
         [](QDialog* d, const QString& t) { static_cast<frmTextEdit*>(d)->txtText->setPlainText(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scripted interface that expects the refusal message once.
        ScriptedUserInterface ui;
        ui.ExpectMessage(c.message);
        std::vector<QString> shown;
        SetModalRunner([&](QDialog* d) {
            shown.push_back(c.text(d));
            // The first answer is a text that the expected message refuses; the second, "new", is
            // taken.
            c.type(d, shown.size() == 1 ? QString::fromUtf8("\xD0\xA2\xD1\x83-154") : QString("new"));
            d->accept();
            return d->result();
        });
        const std::optional<std::string> answer = c.open();
        SetModalRunner(nullptr);
        // Checks that the refusal message was actually shown.
        ui.VerifyAllMet();
        // Both modal runs showed "old": after the refusal the dialog comes back with its earlier
        // text, not with the refused one.
        EXPECT_EQ(shown, (std::vector<QString>{"old", "old"}));
        EXPECT_EQ(answer, std::optional<std::string>("new"));
    }
}

TEST(frmTextEdit, CtrlTabTypesATab) {
    auto result = Edit("ab", [](frmTextEdit& d) {
        // The cursor is placed between a and b, so the tab lands there and comes back escaped as
        // \t.
        QTextCursor c = d.txtText->textCursor();
        c.setPosition(1);
        d.txtText->setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(d.txtText, &press);
        return true;
    });
    EXPECT_EQ(result, "a\\tb");
}

}  // namespace
