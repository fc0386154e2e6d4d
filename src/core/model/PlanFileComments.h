#pragma once
// The comment lines (and blank lines) of the three plan files, as every path
// that reads, changes or writes the files' entries keeps them: the lines above
// the first entry stay at the top, those below the last at the end, and every
// other line goes with the entry below it, also when that entry goes (its lines
// then stay where it stood). A comment after the fields of an entry's line is
// part of that entry: it stays on its line and goes only with it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/PlanSet.h"

// Where the comment of a line starts: its first ";" or "//"; npos for none.
inline size_t CommentStart(std::string_view line) {
    const size_t semi = line.find(';');
    const size_t slashes = line.substr(0, semi).find("//");
    return slashes != std::string_view::npos ? slashes : semi;
}

// The comment of an entry's line that starts at `start` (CommentStart), with
// the blanks before it: the fields end at the last character before them,
// since the readers trim every field. Empty for none (npos).
inline std::string_view LineCommentAt(std::string_view line, size_t start) {
    if (start >= line.size()) return {};
    while (start > 0 && (line[start - 1] == ' ' || line[start - 1] == '\t')) --start;
    return line.substr(start);
}

// Appends an entry's line comment after the fields written into `line`. A
// comment that starts "//" right after a field that ends in "/" would start
// a character early and take that "/" from the field; a blank keeps them
// apart. An edit can give such a field, and so can a flight's line whose
// fields after its last whole leg ("KLA/,X//note") are not written back.
inline void AppendLineComment(std::string& line, std::string_view comment) {
    if (comment.empty()) return;
    if (comment.front() == '/' && !line.empty() && line.back() == '/') line.push_back(' ');
    line.append(comment);
}

// Gathers the comment lines of a plan file while it is read, in file order:
// each line waits for the entry below it. The lines above the first entry
// become the file's Head, those after the last its Tail.
class CommentGatherer {
public:
    // `file` gets the head and the tail; it is emptied first.
    explicit CommentGatherer(tPlanFileComments& file) : file_(file) { file_ = {}; }

    // A comment or blank line, as it stands in the file (without its line end).
    void Line(std::string_view line) {
        waiting_.append(line);
        waiting_.append("\r\n");
    }
    // An entry is taken: the lines that stood above it and go with it. The first
    // entry gets none: its lines head the file.
    std::string Entry() {
        const bool first = !entered_;
        entered_ = true;
        if (waiting_.empty()) return {};
        std::string above = std::exchange(waiting_, std::string());
        if (!first) return above;
        file_.Head = std::move(above);
        return {};
    }
    // The file has ended: the lines still waiting end it.
    void End() { file_.Tail.append(std::exchange(waiting_, std::string())); }

private:
    tPlanFileComments& file_;
    std::string waiting_;
    bool entered_ = false;
};

// Erases the entries `erase` picks (a tPlanAircraft or tPlanAirport list and
// the comments of its file), keeping their comment lines where they stood: they
// go to the next entry kept, or, after the last one, to the end of the file.
// The other entries keep their order.
template <class Entry, class Pick>
void EraseKeepingComments(std::vector<Entry>& entries, tPlanFileComments& file, Pick&& erase) {
    std::string waiting;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (erase(std::as_const(entry))) {
            waiting.append(entry.Comments);
            continue;
        }
        if (!waiting.empty()) entry.Comments.insert(0, std::exchange(waiting, std::string()));
        if (kept != i) entries[kept] = std::move(entry);
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    file.Tail.insert(0, waiting);
}

// A plan aircraft list `fresh` that replaces `old` as a whole (the shuffle's):
// each new aircraft takes the comment lines and the line comments of the old
// aircraft of its title (without regard to case; the first new aircraft of a
// title takes them all, line comments one after the other on its line); the
// lines of an old aircraft whose title is not in the new list go with the next
// old one that is, or, after the last, to the end of the file, and its line
// comment goes with it. The head stays. Returns the comments of the new list's
// file.
tPlanFileComments CarryPlanAircraftComments(const std::vector<tPlanAircraft>& old, const tPlanFileComments& oldFile,
                                            std::vector<tPlanAircraft>& fresh);
