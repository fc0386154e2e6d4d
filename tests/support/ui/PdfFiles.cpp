#include "PdfFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <cctype>
#include <string_view>

#include "TempFolder.h"

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string bytes = ReadFileText(pdf);
    const std::string_view text(bytes);
    int pages = 0;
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
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return std::nullopt;
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::string();
    return p.readAllStandardOutput().toStdString();
}
