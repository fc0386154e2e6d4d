#pragma once
// Printing in tests: a document laid onto PDF pages by the program's own page
// layout, and those pages read back (page objects counted, text through
// pdftotext), so a test checks what a printed page says rather than what was
// handed to the printer.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/UserInterface.h"

// The number of page objects ("/Type /Page", not "/Type /Pages") in a PDF file;
// 0 for a missing file.
int PdfPageCount(const std::filesystem::path& pdf);

// The text of a PDF file as pdftotext lays it out; nothing when pdftotext is
// not installed (the caller skips the test and says why).
std::optional<std::string> PdfText(const std::filesystem::path& pdf);

// Why a test that needs pdftotext is skipped.
inline constexpr const char* NoPdfToTextReason = "pdftotext is not installed (Debian package poppler-utils)";

// Prints `document` into the PDF file `pdf`; the page count, -1 on failure.
int32_t PrintToPdf(const PrintDocument& document, const std::filesystem::path& pdf);

// The text lines of a PDF as pdftotext reads them (page breaks dropped); the
// test fails when pdftotext is missing or fails.
std::vector<std::string> PdfTextLines(const std::filesystem::path& pdf);

// Every non-empty line of the document reads whole in the PDF, in order, and
// nothing else stands between them: a line wider than the page may continue
// on the next printed lines, but no character of it may be missing. Blanks do
// not count (the page layout spaces words as the font places them).
::testing::AssertionResult PdfReadsLineByLine(const PrintDocument& document, const std::filesystem::path& pdf);

// The two above together: prints the document to `pdf` and checks it.
::testing::AssertionResult PrintsLineByLine(const PrintDocument& document, const std::filesystem::path& pdf);
