#pragma once
// Byte-order marks at the start of a line of a plan file. Files joined end to
// end ("copy /b A+B") leave a mark where each of them began: at the start of a
// line, after the blanks a last line without a line end left, and several in a
// row where files that held nothing but their mark were joined too. Such marks
// are no part of the line, in every reader of the plan files and in the
// project merge, so that a line's first field (an aircraft id, an airport
// code) never begins with one: the save would write it at the start of its
// line, and the next read would drop it.

#include <string>
#include <string_view>

#include "core/util/FileRead.h"
#include "core/util/Text.h"

// The line without the marks at its start: where the run of blanks and marks
// that starts it holds a mark, the line starts after its last mark (the blanks
// after it stay, and trim as ever). A line without such a mark comes back as
// it is.
inline std::string_view SkipLineStartMarks(std::string_view line) {
    // Most lines start with neither a blank nor the mark's first byte.
    if (line.empty() || (line[0] != kUtf8ByteOrderMark[0] && line[0] != ' ' && line[0] != '\t')) return line;
    size_t at = 0;
    size_t after = 0;  // after the last mark of the run
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
        } else if (line.substr(at).starts_with(kUtf8ByteOrderMark)) {
            at += kUtf8ByteOrderMark.size();
            after = at;
        } else {
            break;
        }
    }
    return line.substr(after);
}

// True when `line`, the last line of a text with no line end after it, is no
// line at all: marks (and blanks before them) with nothing after them. A file
// that ends so (an empty file saved with a mark, joined behind the others)
// has no blank last line for a save to write.
inline bool IsMarksAlone(std::string_view line) { return !line.empty() && SkipLineStartMarks(line).empty(); }

// ForEachLine for a plan file: each line without the marks at its start; a
// last line of marks alone (IsMarksAlone) is no line.
template <class OnLine>
void ForEachLineWithoutMarks(std::string_view text, OnLine&& onLine) {
    const char* const end = text.data() + text.size();
    ForEachLine(text, [&](std::string_view line) {
        if (line.data() + line.size() == end && IsMarksAlone(line)) return;
        onLine(SkipLineStartMarks(line));
    });
}

// Cuts the marks at the start of every line of `text` (a whole file's, read
// without its leading mark), keeping every line end; a last line of marks
// alone goes whole (IsMarksAlone). The result is the text a reader of the
// file takes, for a copy that another program reads. False, with the text as
// it was, when it holds no such mark.
inline bool CutLineStartMarks(std::string& text) {
    if (text.find(kUtf8ByteOrderMark) == std::string::npos) return false;
    std::string out;
    out.reserve(text.size());
    const char* const end = text.data() + text.size();
    const char* copied = text.data();  // the bytes before it are in `out` or cut
    ForEachLine(text, [&](std::string_view line) {
        out.append(copied, static_cast<size_t>(line.data() - copied));  // the line end before the line
        copied = line.data() + line.size();
        if (copied == end && IsMarksAlone(line)) return;
        out.append(SkipLineStartMarks(line));
    });
    out.append(copied, static_cast<size_t>(end - copied));
    if (out.size() == text.size()) return false;
    text.swap(out);
    return true;
}
