#pragma once
// Reading back the PDF files the print tests write.

#include <filesystem>
#include <optional>
#include <string>

// The number of page objects ("/Type /Page", not "/Type /Pages") in a PDF file;
// 0 for a missing file.
int PdfPageCount(const std::filesystem::path& pdf);

// The text of a PDF file as pdftotext lays it out; nothing when pdftotext is
// not installed (the caller skips the test and says why).
std::optional<std::string> PdfText(const std::filesystem::path& pdf);

// Why a test that needs pdftotext is skipped.
inline constexpr const char* NoPdfToTextReason = "pdftotext is not installed (Debian package poppler-utils)";
