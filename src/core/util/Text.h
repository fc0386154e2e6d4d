#pragma once
// Text helpers shared by every reader and writer. Texts hold the files' bytes
// (Windows-1252); caseless comparisons fold ASCII and Windows-1252 letters.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/util/ByteScan.h"

// A text object that owns its characters (std::string, ShortText ...) passed as
// a temporary. A view into it dangles once the statement ends, so every helper
// below that returns views into its argument refuses one at compile time:
// `for (auto line : SplitLines(MakeText()))` does not build; name the text first.
template <class T>
concept TemporaryOwnedText = !std::is_lvalue_reference_v<T> && std::is_class_v<std::remove_cvref_t<T>> &&
                             !std::is_same_v<std::remove_cvref_t<T>, std::string_view> &&
                             std::is_convertible_v<T, std::string_view>;

// Splits a whole file's text into lines. CR LF, a lone CR and a lone LF each end
// a line. A final line without a line end is a line; a text ending in a line end
// has no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text);
template <TemporaryOwnedText T>
std::vector<std::string_view> SplitLines(T&&) = delete;

// Calls onLine(std::string_view) for every line SplitLines would return, in
// order, without building the list.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    ByteScan::LineEnds lineEnds(p, end);
    while (p < end) {
        const char* const lineEnd = lineEnds.Next(p);
        onLine(std::string_view(p, static_cast<size_t>(lineEnd - p)));
        if (lineEnd == end) break;
        p = lineEnds.After(lineEnd);
    }
}

// Counts the lines SplitLines would return, without building them.
size_t CountLines(std::string_view text);

// Removes leading and trailing blanks (spaces and tabs).
std::string_view TrimView(std::string_view text);
template <TemporaryOwnedText T>
std::string_view TrimView(T&&) = delete;
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Splits at every occurrence of the separator; an empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);
template <TemporaryOwnedText T>
std::vector<std::string_view> SplitFields(T&&, char) = delete;
std::vector<std::string> SplitFieldsCopy(std::string_view text, char separator);

// Folds one Windows-1252 byte to lower case.
unsigned char FoldCase(unsigned char c);
unsigned char UpperCase(unsigned char c);
// The caseless key of a text (every letter folded to lower case).
std::string CaseKey(std::string_view text);
std::string LCase(std::string_view text);
std::string UCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// Position of needle in text without regard to case, or npos.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from = 0);
// Caseless ordering (for sorted listings).
bool LessNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);

// The character a Windows-1252 byte stands for (the five unassigned bytes
// stand for their Latin-1 control characters).
char16_t Windows1252ToUnicode(unsigned char c);
// The Windows-1252 byte of a character; false when the encoding has none.
bool UnicodeToWindows1252(char16_t u, unsigned char& out);
// The refusal of a typed text with a character that a Windows-1252 file cannot
// store ("?" in its place would write another text): what was typed ("title")
// and the file it was meant for ("aircraft.cfg").
std::string TextNotStorableMessage(std::string_view what, std::string_view file);

// Replaces every occurrence, left to right, exactly.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Each tab replaced by the blanks up to the next multiple of tabWidth characters.
std::string ExpandTabs(std::string_view line, int32_t tabWidth = 8);

// A fixed-width column: text followed by blanks up to width, never cut.
std::string PadRight(std::string_view text, int32_t width);
