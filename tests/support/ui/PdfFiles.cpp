/*
 * Prints a PrintDocument into a PDF through QPrinter and PrintToPrinter, and reads the PDF back.
 * Pages are counted by scanning the raw bytes for page objects, and the text is read by running
 * pdftotext as a process. PdfReadsLineByLine compares the document's lines with the page text with
 * blanks removed, joining wrapped page lines back together.
 */
#include "PdfFiles.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <cctype>
#include <string_view>

#include "TempFolder.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string bytes = ReadFileText(pdf);
    const std::string_view text(bytes);
    int pages = 0;
    // Each "/Type" is checked in turn. Whitespace after it is skipped, then "/Page" must follow.
    // "/Type /Page>>" counts, while "/Type /Pages" does not, because the "s" after "/Page" is
    // alphanumeric. A missing file reads as empty and gives 0.
    for (size_t at = text.find("/Type"); at != std::string_view::npos; at = text.find("/Type", at + 1)) {
        size_t p = at + 5;
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
        if (text.compare(p, 5, "/Page") != 0) continue;
        p += 5;
        // "/Pages" is the page tree, not a page.
        if (p < text.size() && std::isalnum(static_cast<unsigned char>(text[p]))) continue;
        ++pages;
    }
    return pages;
}

std::optional<std::string> PdfText(const std::filesystem::path& pdf) {
    // Three outcomes: nullopt when pdftotext is missing, an empty string when it fails or runs
    // longer than ten seconds, otherwise its output.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return std::nullopt;
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::string();
    return p.readAllStandardOutput().toStdString();
}

namespace {

// Only space, tab, form feed, CR and LF are removed; other bytes stay.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\f' && c != '\r' && c != '\n') out += c;
    return out;
}

}  // namespace

int32_t PrintToPdf(const PrintDocument& document, const std::filesystem::path& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Only the orientation is taken from the document; the page count, or -1, comes from
    // PrintToPrinter.
    if (document.Landscape) printer.setPageOrientation(QPageLayout::Landscape);
    return PrintToPrinter(document, printer);
}

std::vector<std::string> PdfTextLines(const std::filesystem::path& pdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        ADD_FAILURE() << NoPdfToTextReason;
        return {};
    }
    QProcess p;
    // -nopgbrk keeps form feeds out of the output, so lines run on across pages.
    p.start("pdftotext", {"-layout", "-nopgbrk", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << pdf;
        return {};
    }
    const std::string text = p.readAllStandardOutput().toStdString();
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

::testing::AssertionResult PdfReadsLineByLine(const PrintDocument& document, const std::filesystem::path& pdf) {
    std::vector<std::string> printed;
    for (const std::string& line : PdfTextLines(pdf)) {
        std::string bare = WithoutBlanks(line);
        // Lines that are blank after stripping are dropped, so empty page lines never need a
        // match.
        if (!bare.empty()) printed.push_back(std::move(bare));
    }
    size_t at = 0;
    for (const PrintLine& line : document.Lines) {
        // The page holds Unicode text; pdftotext writes it in UTF-8.
        const std::string want = WithoutBlanks(ToQString(line.Text).toUtf8().toStdString());
        if (want.empty()) continue;
        std::string got;
        while (got.size() < want.size() && at < printed.size()) got += printed[at++];
        if (got != want)
            return ::testing::AssertionFailure() << "the line\n  " << line.Text << "\nreads on the page as\n  " << got;
    }
    // Page lines left over after the last document line mean extra text on the page.
    if (at != printed.size())
        return ::testing::AssertionFailure() << "the page reads more than the document: " << printed[at];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrintsLineByLine(const PrintDocument& document, const std::filesystem::path& pdf) {
    // Less than 1 covers both an empty print and a failure (-1).
    if (PrintToPdf(document, pdf) < 1) return ::testing::AssertionFailure() << "nothing printed to " << pdf;
    return PdfReadsLineByLine(document, pdf);
}
