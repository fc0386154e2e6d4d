#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <QPdfWriter>
#include <QTimer>
#include <QPrinter>
#include <QPrintDialog>
#include <QLineEdit>
#include <QDir>

#include "ui/PdfFiles.h"
#include "TempFolder.h"
#include "core/shell/DialogFolder.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace {

TEST(QtFilterFromPairs, TurnsPairsIntoQtFilters) {
    EXPECT_EQ(QtFilterFromPairs("Flightplans|FlightPlans*.txt|All Files|*.*"),
              "Flightplans (FlightPlans*.txt);;All Files (*.*)");
    EXPECT_EQ(QtFilterFromPairs("Text|*.txt;*.log"), "Text (*.txt *.log)");
    EXPECT_EQ(QtFilterFromPairs(""), "");
    // Descriptions that show their patterns already are not given them twice.
    EXPECT_EQ(QtFilterFromPairs("Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt"),
              "Flightplan Files (FlightPlans*.txt)");
    EXPECT_EQ(QtFilterFromPairs("Aircraft Files (Aircraft*.txt)|aircraft*.txt|Text Files (*.txt)|*.txt"),
              "Aircraft Files (Aircraft*.txt);;Text Files (*.txt)");
    EXPECT_EQ(QtFilterFromPairs("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
              "Text Files (*.txt);;All Files (*.*)");
    // Shown patterns that differ from the real ones: the real ones follow.
    EXPECT_EQ(QtFilterFromPairs("Logs (*.log)|*.txt"), "Logs (*.log) (*.txt)");
}

TEST(PrintToPrinter, BreaksPagesAndCountsThem) {
    TempFolder tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((tmp / "out.pdf").string()));
    PrintDocument doc;
    for (int i = 0; i < 10; ++i) doc.Lines.push_back({"line " + std::to_string(i)});
    doc.Lines[5].PageBreakBefore = true;
    EXPECT_EQ(PrintToPrinter(doc, printer), 2);
    EXPECT_GT(std::filesystem::file_size(tmp / "out.pdf"), 0u);
}

TEST(PrintToPrinter, ALineWiderThanThePageContinuesOnTheNextLine) {
    // Words and one long word, each twice as wide as a page, with tabs.
    std::string words, word;
    for (int i = 0; i < 60; ++i) words.append("word").append(std::to_string(i)).append(" ");
    for (int i = 0; i < 60; ++i) word.append("w").append(std::to_string(i));
    const struct {
        const char* name;
        std::string text;
    } lines[] = {{"words", words}, {"one long word", word}, {"tabs", "\t\tKLAX - KSFO " + words}};
    TempFolder tmp;
    for (const auto& line : lines) {
        PrintDocument doc;
        doc.Lines.push_back({"before"});
        doc.Lines.push_back({line.text});
        doc.Lines.push_back({"after"});
        EXPECT_TRUE(PrintsLineByLine(doc, tmp / "wide.pdf")) << line.name;
    }
    // A page full of wide lines goes onto as many pages as its printed lines need.
    PrintDocument doc;
    for (int i = 0; i < 40; ++i) doc.Lines.push_back({words});
    EXPECT_GE(PrintToPdf(doc, tmp / "pages.pdf"), 2);
    EXPECT_TRUE(PdfReadsLineByLine(doc, tmp / "pages.pdf"));
}

TEST(RunModal, UsesTheInstalledRunner) {
    QDialog dlg;
    int seen = 0;
    SetModalRunner([&](QDialog* d) {
        ++seen;
        EXPECT_EQ(d, &dlg);
        return 7;
    });
    EXPECT_EQ(RunModal(&dlg), 7);
    SetModalRunner(nullptr);
    EXPECT_EQ(seen, 1);
}

// Accepts the next file dialog with the given file (a name in its folder). A
// choice the dialog refuses (its warning that the file is not there) ends the
// dialog as cancelled. The timer belongs to `scope`, so it ends with the test
// and never answers a window of a later one.
void AcceptNextFileDialog(QObject& scope, const QString& file) {
    auto* timer = new QTimer(&scope);
    auto accepted = std::make_shared<QPointer<QFileDialog>>();
    QObject::connect(timer, &QTimer::timeout, [timer, file, accepted] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* warning = qobject_cast<QMessageBox*>(modal)) {
            warning->done(QMessageBox::Ok);
            if (*accepted) static_cast<QDialog*>(accepted->data())->done(QDialog::Rejected);
            return;
        }
        if (*accepted && !(*accepted)->isVisible()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* dlg = qobject_cast<QFileDialog*>(modal);
        if (!dlg || *accepted) return;
        *accepted = dlg;
        // selectFile leaves the name box alone while it has the keyboard
        // focus (which it gets when the dialog's activation comes first):
        // the name is typed into the box then.
        dlg->selectFile(file);
        if (auto* name = dlg->findChild<QLineEdit*>("fileNameEdit")) name->setText(file);
        static_cast<QDialog*>(dlg)->accept();  // QFileDialog::accept, which checks the choice
    });
    timer->start(10);
}

// The dialogs hand over the chosen path as the file system names it, and are
// given theirs the same way: a folder named in any script works.
TEST(QtUserInterfaceDialogs, PathsTravelAsUnicode) {
    QtUserInterface ui;
    QObject scope;
    for (const char* name : {"Plans", "Flugpl\xC3\xA4ne", "\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B",
                             "Bob's plans"}) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        const std::filesystem::path plan = tmp.Write(std::string(name) + "/flightplans_x.txt", "x\r\n");
        FileDialogRequest r;
        r.Title = "Open";
        r.Filter = "Flightplans|flightplans*.txt";
        r.InitialDir = TextFromPath(plan.parent_path());
        AcceptNextFileDialog(scope, "flightplans_x.txt");
        const std::vector<std::string> chosen = ui.OpenFileDialog(r);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(PathFromText(chosen[0]), plan);
        EXPECT_TRUE(FileExists(PathFromText(chosen[0])));

        r.FileMustExist = false;
        r.FileName = TextFromPath(plan.parent_path() / "new.txt");
        AcceptNextFileDialog(scope, "new.txt");
        EXPECT_EQ(PathFromText(ui.SaveFileDialog(r)), plan.parent_path() / "new.txt");
    }
}

// Printing to a file proposes the folder the file dialogs start in, never the
// folder the program was started from.
TEST(QtUserInterfacePrint, PdfGoesToTheRememberedFolder) {
    QtUserInterface ui;
    TempFolder tmp;
    // Started from a folder inside the home folder, as from a checkout.
    const std::filesystem::path start = PathFromQString(QDir::homePath()) / "started here";
    const std::filesystem::path plans = tmp.Path() / "Flugpl\xC3\xA4ne";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(plans);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(start);
    const std::string remembered = DialogFolder::Current();

    struct Case {
        const char* what;
        std::string folder;  // remembered, "" = none yet
        QString expected;
    };
    const Case cases[] = {
        {"remembered folder", TextFromPath(plans), QStringFromPath(plans / "Timetable.pdf")},
        {"nothing chosen yet", "", QDir(QDir::homePath()).filePath("Timetable.pdf")},
    };
    for (const Case& c : cases) {
        DialogFolder::Remember(c.folder);
        QString proposed;
        bool seen = false;
        QObject scope;
        auto* timer = new QTimer(&scope);
        QObject::connect(timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            if (auto* file = dlg->findChild<QLineEdit*>("filename")) proposed = file->text();
            seen = true;
            dlg->reject();
        });
        timer->start(10);
        EXPECT_EQ(ui.Print(TextPrintDocument("Timetable", "line\r\n"), nullptr, {}), PrintCancelled) << c.what;
        EXPECT_TRUE(seen) << c.what;
        EXPECT_EQ(proposed, c.expected) << c.what;
        EXPECT_FALSE(proposed.startsWith(QStringFromPath(start))) << c.what;
    }
    DialogFolder::Remember(remembered);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(start);
}

}  // namespace
