#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QPrinter>

#include "ui/PdfPrint.h"
#include "TempFolder.h"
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

}  // namespace
