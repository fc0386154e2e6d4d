#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <set>

#include "core/shell/UserInterface.h"
#include "ui/shell/ModalReturn.h"
#include "ui/shell/QtUserInterface.h"

namespace {

// A dialog whose OK asks a question first and closes only on Yes, as the
// flight editor's OK does with its warnings.
class AskingDialog : public QDialog {
public:
    AskingDialog(QWidget* parent, UserInterface& ui) : QDialog(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
        ok = new QPushButton("OK", this);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this, &ui] {
            if (ui.MessageBox("Warning! Stand time is greater than 24 hours for end of flight.\r\nContinue?",
                              MsgStyle::vbYesNo | MsgStyle::vbExclamation | MsgStyle::vbDefaultButton2, "Quellmar",
                              RefOf(this), false, 0, 0) == MsgResult::vbYes)
                accept();
        });
    }
    QPushButton* ok;
};

// Answers every modal window that comes up: a message with its first button
// (Yes), an AskingDialog with its OK, any other dialog with Cancel. When a
// window closes, the window system gives the activation to `stray`, as a
// window manager may give it to a window other than the one that had it
// (openbox gives it to none). The timer belongs to `scope`.
void AnswerModals(QObject& scope, QWidget& stray, int& answered) {
    auto* timer = new QTimer(&scope);
    auto seen = std::make_shared<std::set<QDialog*>>();
    QObject::connect(timer, &QTimer::timeout, [seen, &stray, &answered] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen->count(dialog)) return;
        seen->insert(dialog);
        ++answered;
        QObject::connect(dialog, &QDialog::finished, &stray, [&stray] { stray.activateWindow(); });
        QObject::connect(dialog, &QObject::destroyed, &stray, [seen, dialog] { seen->erase(dialog); });
        // Answered from a call of its own, so that a question the answer asks
        // is answered by this timer again.
        QTimer::singleShot(0, dialog, [dialog] {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->buttons().front()->click();
            else if (auto* asking = dynamic_cast<AskingDialog*>(dialog))
                asking->ok->click();
            else
                dialog->reject();
        });
    });
    timer->start(10);
}

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// After each modal dialog, message and modal window of the user-interface
// seam, the window that was active gets the activation back, with the
// keyboard focus on the control that had it, even when the window system gave
// the activation elsewhere as the modal window closed.
TEST(ModalReturn, TheWindowThatWasActiveGetsActivationAndFocusBack) {
    QtUserInterface ui;
    QWidget main;
    main.setObjectName("main");
    auto* layout = new QVBoxLayout(&main);
    auto* first = new QLineEdit(&main);
    auto* second = new QLineEdit(&main);
    layout->addWidget(first);
    layout->addWidget(second);
    FileDialogRequest request;
    request.Owner = RefOf(&main);
    request.Title = "Choose";
    request.Filter = "Text Files (*.txt)|*.txt";
    QWidget stray;
    stray.setObjectName("stray");
    stray.show();
    main.show();

    const struct {
        const char* what;
        int modals;  // the modal windows the call shows
        std::function<void()> call;
    } calls[] = {
        {"message owned by the window", 1,
         [&] { ui.MessageBox("Successfully saved modified Flightplan.", MsgStyle::vbInformation, "Quellmar",
                             RefOf(&main), false, 0, 0); }},
        {"message without an owner", 1,
         [&] { ui.MessageBox("Flightplan file not found.", MsgStyle::vbCritical, "Quellmar", nullptr, false, 0, 0); }},
        {"open dialog", 1, [&] { ui.OpenFileDialog(request); }},
        {"save dialog", 1, [&] { ui.SaveFileDialog(request); }},
        {"folder browser", 1, [&] { ui.BrowseForFolder(RefOf(&main), "Please select the output folder", ""); }},
        {"input box", 1, [&] { ui.InputBox("Enter the suffix", "Quellmar", "_x"); }},
        {"print dialog", 1, [&] { ui.Print(TextPrintDocument("Timetable", "line\r\n"), RefOf(&main)); }},
        {"modal window", 1, [&] {
             QDialog dialog(&main);
             RunModal(&dialog);
         }},
        {"modal window closed by the answer to its question", 2, [&] {
             AskingDialog dialog(&main, ui);
             RunModal(&dialog);
         }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        main.activateWindow();
        second->setFocus(Qt::OtherFocusReason);
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), &main);
        ASSERT_TRUE(second->hasFocus());

        QObject scope;
        int answered = 0;
        AnswerModals(scope, stray, answered);
        c.call();
        Settle();
        EXPECT_EQ(answered, c.modals);
        EXPECT_EQ(QApplication::activeWindow(), &main)
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(second->hasFocus());
    }
}

// A modal call made while no window of the program is active (the window
// system gave the activation elsewhere) activates its owner's window when it
// ends; a window that was active at the start but has gone or been hidden by
// the end is left alone.
TEST(ModalReturn, WithoutAnActiveWindowTheOwnersWindowIsActivated) {
    QWidget main, stray;
    auto* field = new QLineEdit(&main);
    stray.show();
    main.show();
    field->setFocus();
    stray.activateWindow();
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), &stray);
    {
        stray.hide();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        // The owner is a control of the window.
        const ModalReturn back(field);
        EXPECT_EQ(back.Window(), &main);
    }
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_TRUE(field->hasFocus());

    stray.show();
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "hidden");
        auto* other = new QWidget;
        other->show();
        other->activateWindow();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), other);
        {
            const ModalReturn back(&main);
            EXPECT_EQ(back.Window(), other);
            if (deleted)
                delete other;
            else
                other->hide();
            stray.activateWindow();
            Settle();
        }
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), &stray);
        if (!deleted) delete other;
    }
}

}  // namespace
