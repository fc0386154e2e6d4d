// Alt and a letter that a menu shares with a control opens the menu, as on
// Windows; input boxes are wide enough for their title and prompt.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "ui/MainWindowFixture.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/ShufflePage.h"

namespace {

// Alt and a letter as the window system delivers it: the shortcut map first,
// then the key press to the focus widget.
void PressAlt(QWidget& window, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key, Qt::AltModifier);
    QApplication::processEvents();
}

TEST(AccessKeys, AMenusAccessKeyWinsOverACheckBoxWithTheSameLetter) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_NE(w.windowHandle(), nullptr);
    w.SelectTab("SHUFFLE");
    QCheckBox* box = w.picShuffle->ckCheckFL;
    ASSERT_EQ(QKeySequence::mnemonic(box->text()), QKeySequence(Qt::ALT | Qt::Key_F));
    QWidget* start = w.picShuffle->ckOverwriteTailNumber;
    start->setFocus();
    PressAlt(w, Qt::Key_F);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, w.mnuFile);
    EXPECT_NE(QApplication::focusWidget(), box);
    if (popup) popup->close();
    // A letter no menu uses still reaches its control.
    start->setFocus();
    PressAlt(w, Qt::Key_Y);  // "Change flight t&ype ..."
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.picShuffle->ckIFRVFR);
}

TEST(InputBox, IsWideEnoughForItsTitleAndPrompt) {
    struct Case {
        const char* title;
        const char* prompt;
    };
    const Case cases[] = {{"New class entry", "Enter the name for the entry"},
                          {"Random Flight Number", "Start number:"},
                          {"Quellmar v2.0", "Please enter the traffic suffix for the project:"}};
    QtUserInterface ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int width = 0;
        QString title, prompt;
        SetModalRunner([&](QDialog* d) {
            auto* box = qobject_cast<QInputDialog*>(d);
            EXPECT_NE(box, nullptr);
            if (!box) return 0;
            width = box->width();
            title = box->windowTitle();
            prompt = box->labelText();
            box->setTextValue("typed");
            return int(QDialog::Accepted);
        });
        const auto answer = ui.InputBox(c.prompt, c.title, "proposal");
        SetModalRunner(nullptr);
        EXPECT_EQ(answer, std::optional<std::string>("typed"));
        EXPECT_EQ(title.toStdString(), c.title);
        EXPECT_EQ(prompt.toStdString(), c.prompt);
        // The caption bar's title beside the window's buttons, and the prompt.
        const QFontMetrics caption(QApplication::font("QMdiSubWindowTitleBar"));
        EXPECT_GE(width, caption.horizontalAdvance(c.title) + 120);
        EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(c.prompt));
    }
    SetModalRunner([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(ui.InputBox("p", "t", "d"), std::nullopt);
    SetModalRunner(nullptr);
}

}  // namespace
