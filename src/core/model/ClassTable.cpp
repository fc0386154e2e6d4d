#include "core/model/ClassTable.h"

#include <algorithm>
#include <utility>

#include "core/model/ConfigFileLines.h"
#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/LineMarks.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

tClassTable gClassTable;
tClassDefaultsSet gClassDefaults;

namespace AircraftClass {

std::string_view Name(int32_t classNumber) {
    if (classNumber < First || classNumber > Last) return {};
    return Names[static_cast<size_t>(classNumber)];
}

int32_t FromName(std::string_view name) {
    for (int32_t c = First; c <= Last; ++c)
        if (EqualsNoCase(name, Names[static_cast<size_t>(c)])) return c;
    return None;
}

}  // namespace AircraftClass

tClassDefaults* tClassDefaultsSet::Of(int32_t classNumber) {
    switch (classNumber) {
        case AircraftClass::MicroProp: return &MicroProp;
        case AircraftClass::MidProp: return &MidProp;
        case AircraftClass::LargeProp: return &LargeProp;
        case AircraftClass::MicroJet: return &MicroJet;
        case AircraftClass::SmallJet: return &SmallJet;
        case AircraftClass::LargeJet: return &LargeJet;
        case AircraftClass::HugeJet: return &HugeJet;
        default: return nullptr;
    }
}

const tClassDefaults* tClassDefaultsSet::Of(int32_t classNumber) const {
    return const_cast<tClassDefaultsSet*>(this)->Of(classNumber);
}

tClassEntry tClassEntry::IdLine(std::string id) {
    tClassEntry e;
    e.Id = std::move(id);
    e.MaxRange = e.MinRange = e.MaxFlightLevel = e.MinFlightLevel = -1;
    e.CruiseSpeed = e.RunwayLength = e.MinParkingRadius = e.IfrPercent = -1;
    return e;
}

namespace modConfig {

namespace {

constexpr const char* kFileName = "KLOD_AC.CFG";

void SetBuiltIn(tClassDefaults& d, int32_t cruise, int32_t minFL, int32_t maxFL, int32_t minRange,
                int32_t maxRange) {
    d.CruiseSpeed = cruise;
    d.MinFL = minFL;
    d.MinFLText.clear();
    d.MaxFL = maxFL;
    d.MinRange = minRange;
    d.MaxRange = maxRange;
}

// A header line: "[" in the first column and a "]" after it.
bool IsHeaderLine(std::string_view line) {
    return !line.empty() && line[0] == '[' && line.find(']', 1) != std::string_view::npos;
}

std::string_view HeaderText(std::string_view line) { return line.substr(1, line.find(']', 1) - 1); }

// Reads the ten values of a class header into `d`; false when a number field
// does not convert.
bool ReadHeaderValues(const std::vector<std::string_view>& f, int32_t classNumber, tClassDefaults& d) {
    std::optional<int32_t> n[8];
    // Fields in file order: CruiseSpeed, MinFL, MaxFL, MinRange, MaxRange,
    // RunwayLength, RunwayTypes, MinParkingRadius, ParkingTypes, IFRPercent.
    const size_t numberFields[8] = {1, 2, 3, 4, 5, 6, 8, 10};
    for (size_t i = 0; i < 8; ++i) {
        n[i] = TryParseInt32(f[numberFields[i]]);
        // The Mid Prop minimum level is kept as text and not converted while
        // reading: a text that is no number stands for the built-in 0 where a
        // number is needed.
        if (!n[i] && i == 1 && classNumber == AircraftClass::MidProp) n[i] = 0;
        if (!n[i]) return false;
    }
    d.CruiseSpeed = *n[0];
    d.MinFL = *n[1];
    // Mid Prop keeps the minimum level as written, blanks included, so that
    // the writer gives the header back as it was.
    d.MinFLText = classNumber == AircraftClass::MidProp ? std::string(f[2]) : std::string();
    d.MaxFL = *n[2];
    d.MinRange = *n[3];
    d.MaxRange = *n[4];
    d.RunwayLength = *n[5];
    d.RunwayTypes = std::string(f[7]);
    d.MinParkingRadius = *n[6];
    d.ParkingTypes = std::string(f[9]);
    d.IFRPercent = *n[7];
    return true;
}

int32_t NumberOr0(std::string_view text) { return TryParseInt32(text).value_or(0); }

void AppendNumber(std::string& out, int32_t value) { out += IntText(value); }

}  // namespace

tClassDefaultsSet BuiltInClassDefaults() {
    tClassDefaultsSet d;
    SetBuiltIn(d.MicroProp, 140, 0, 100, 0, 600);
    SetBuiltIn(d.MidProp, 200, 0, 150, 0, 1100);
    SetBuiltIn(d.LargeProp, 250, 80, 150, 100, 1000);
    SetBuiltIn(d.MicroJet, 400, 100, 370, 100, 1000);
    SetBuiltIn(d.SmallJet, 430, 100, 370, 100, 2100);
    SetBuiltIn(d.LargeJet, 480, 250, 420, 1000, 5500);
    SetBuiltIn(d.HugeJet, 490, 250, 420, 2000, 7000);
    return d;
}

void ParseAircraftClassLine(tClassEntry& entry, std::string_view line) {
    const std::vector<std::string_view> f = SplitFields(line, ',');
    if (f.size() == 1) {
        entry = tClassEntry::IdLine(std::string(line));
        return;
    }
    if (f.size() != 11) return;
    entry = tClassEntry{};
    entry.Id = std::string(f[0]);
    entry.CruiseSpeed = NumberOr0(f[1]);
    entry.MinFlightLevel = NumberOr0(f[2]);
    entry.MaxFlightLevel = NumberOr0(f[3]);
    entry.MinRange = NumberOr0(f[4]);
    entry.MaxRange = NumberOr0(f[5]);
    entry.RunwayLength = NumberOr0(f[6]);
    entry.RunwayTypes = std::string(f[7]);
    entry.MinParkingRadius = NumberOr0(f[8]);
    entry.ParkingTypes = std::string(f[9]);
    entry.IfrPercent = NumberOr0(f[10]);
}

namespace {

// What a line of the file is to the reader.
enum class LineRole { Other, Header, Entry };
struct LineInfo {
    LineRole Role = LineRole::Other;
    int32_t Class = AircraftClass::None;
};

// The file read into tables, with the role of each of its lines.
struct ParsedClassFile {
    tClassDefaultsSet Defaults = BuiltInClassDefaults();
    tClassTable Table;
    std::vector<ConfigLine> Lines;
    std::vector<LineInfo> Roles;  // one per line
    std::string_view BadLine;     // the malformed line, when there is one
};

// "Error in file 'KLOD_AC.CFG' in line:" and the line; for a line that is no
// header, what an entry line holds and where a comment line starts, since an
// indented comment is read as an entry.
std::string LineErrorText(std::string_view line) {
    std::string text = "Error in file '" + std::string(kFileName) + "' in line:\r\n" + std::string(line);
    if (!line.starts_with('['))
        text += "\r\n\r\nAn entry line holds an id alone or an id and its ten values, each after a ','. A comment "
                "line starts with ';' in the first column.";
    return text;
}

// The one reader of the file's text; false at a malformed line.
bool ParseClassFile(std::string_view text, ParsedClassFile& p) {
    p.Lines = SplitConfigLinesWithEnds(text);
    p.Roles.assign(p.Lines.size(), LineInfo{});
    int32_t section = AircraftClass::None;  // the class whose lines are being read
    for (size_t i = 0; i < p.Lines.size(); ++i) {
        // Files joined end to end leave a byte-order mark where each began:
        // no part of the line, so a header after one is still a header.
        const std::string_view line = SkipLineStartMarks(p.Lines[i].Text);
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = AircraftClass::None;
            if (!IsHeaderLine(line)) continue;  // ends the section; its lines are ignored
            const std::string header = Trim(UCase(HeaderText(line)));
            const std::vector<std::string_view> f = SplitFields(header, ',');
            const int32_t cls = AircraftClass::FromName(f[0]);
            if (cls == AircraftClass::None) continue;
            if (cls != AircraftClass::NotUsed) {
                const bool countOk = cls == AircraftClass::HugeJet ? f.size() >= 11 : f.size() == 11;
                if (!countOk || !ReadHeaderValues(f, cls, *p.Defaults.Of(cls))) {
                    p.BadLine = line;
                    return false;
                }
            }
            p.Roles[i] = {LineRole::Header, cls};
            section = cls;
            continue;
        }
        if (section == AircraftClass::None) continue;
        // A comment may stand anywhere, also between the entries of a class:
        // the shipped file opens with comment lines, and a user who copies
        // one below a header must not lose the class (or, with a "," in it,
        // stop the program). Like a header, it starts in the first column:
        // an indented ";" is the start of an entry (the line error says so).
        if (line[0] == ';') continue;
        if (section == AircraftClass::NotUsed) {
            tClassEntry entry;
            entry.Id = Trim(line);
            p.Table.List(section).push_back(std::move(entry));
            p.Roles[i] = {LineRole::Entry, section};
            continue;
        }
        const size_t fields = SplitFields(line, ',').size();
        if (fields != 1 && fields != 11) {
            p.BadLine = line;
            return false;
        }
        tClassEntry entry;
        ParseAircraftClassLine(entry, line);
        p.Table.List(section).push_back(std::move(entry));
        p.Roles[i] = {LineRole::Entry, section};
    }
    return true;
}

}  // namespace

bool LoadAircraftClassCfg() {
    std::string text, error;
    switch (ReadConfigFile(kFileName, text, error)) {
        case ConfigRead::Missing:
            ShowFileNotFound(kFileName, "Please copy the file to the KLOD program folder.");
            return false;
        case ConfigRead::Unreadable:
            ShowFileUnreadable(kFileName, error, MsgStyle::vbCritical);
            return false;
        case ConfigRead::Ok: break;
    }
    // Both tables are built aside and installed together, so a failed load
    // leaves the previous ones whole.
    ParsedClassFile parsed;
    if (!ParseClassFile(text, parsed)) {
        modMsgBox::MsgBoxEx(LineErrorText(parsed.BadLine), MsgStyle::vbCritical, modMsgBox::AppTitle,
                            modMsgBox::MainWindow());
        return false;
    }
    gClassDefaults = std::move(parsed.Defaults);
    gClassTable = std::move(parsed.Table);
    return true;
}

namespace {

// Only a LF ends a line: the CR before it is part of the line end, and the
// writer ends every line it writes with CR LF, so a lone CR, even at the end
// of a text, comes back as text.
bool BreaksLine(std::string_view s) { return s.find('\n') != std::string_view::npos; }

}  // namespace

ClassEntryIdFault ClassEntryIdFaultOf(std::string_view id, int32_t classNumber) {
    if (id.empty()) return ClassEntryIdFault::None;  // not written at all
    if (BreaksLine(id)) return ClassEntryIdFault::LineBreak;
    // A "Not Used" line is read trimmed of blanks; the other lines as they are.
    const std::string_view read = classNumber == AircraftClass::NotUsed ? TrimView(id) : id;
    if (SkipLineStartMarks(read).size() != read.size()) return ClassEntryIdFault::OpensWithMark;
    if (!read.empty() && read[0] == '[') return ClassEntryIdFault::OpensWithBracket;
    if (!read.empty() && read[0] == ';') return ClassEntryIdFault::OpensWithSemicolon;
    if (read.size() != id.size()) return ClassEntryIdFault::BlanksAround;
    if (classNumber != AircraftClass::NotUsed && id.find(',') != std::string_view::npos)
        return ClassEntryIdFault::Comma;
    return ClassEntryIdFault::None;
}

std::string_view ClassEntryIdFaultText(ClassEntryIdFault fault) {
    switch (fault) {
        case ClassEntryIdFault::LineBreak: return "contains a line break";
        case ClassEntryIdFault::OpensWithBracket: return "begins with '['";
        case ClassEntryIdFault::OpensWithSemicolon: return "begins with ';'";
        case ClassEntryIdFault::Comma: return "contains a ','";
        case ClassEntryIdFault::BlanksAround: return "begins or ends with a blank";
        case ClassEntryIdFault::OpensWithMark: return "begins with a byte-order mark";
        case ClassEntryIdFault::None: break;
    }
    return {};
}

namespace {

// Why an entry of a class would not be written as a line that reads back as
// the same entry; empty when it would (or is not written at all).
std::string EntryProblem(const tClassEntry& e, int32_t c) {
    auto what = [&] { return "The entry '" + e.Id + "' of the class '" + std::string(AircraftClass::Name(c)) + "'"; };
    if (const ClassEntryIdFault fault = ClassEntryIdFaultOf(e.Id, c); fault != ClassEntryIdFault::None)
        return what() + " " + std::string(ClassEntryIdFaultText(fault)) + ".";
    if (e.Id.empty() || c == AircraftClass::NotUsed || e.IsIdLine()) return {};
    for (const std::string* t : {&e.RunwayTypes, &e.ParkingTypes})
        if (BreaksLine(*t) || t->find(',') != std::string::npos)
            return what() + " has a runway or parking type text holding a ',' or a line break.";
    return {};
}

// Why the header of a class 2..8 would not be written as a line that reads
// back with the same values; empty when it would.
std::string HeaderProblem(const tClassDefaults& d, int32_t c) {
    for (const std::string* t : {&d.RunwayTypes, &d.ParkingTypes, &d.MinFLText})
        if (BreaksLine(*t) || t->find_first_of(",]") != std::string::npos)
            return "The header values of the class '" + std::string(AircraftClass::Name(c)) +
                   "' hold a ',', a ']' or a line break.";
    return {};
}

std::string FormatClassHeader(int32_t c, const tClassDefaults& d) {
    std::string h = "[";
    h += AircraftClass::Name(c);
    auto num = [&h](int32_t v) {
        h += ',';
        AppendNumber(h, v);
    };
    auto txt = [&h](const std::string& s) {
        h += ',';
        h += s;
    };
    num(d.CruiseSpeed);
    if (c == AircraftClass::MidProp && !d.MinFLText.empty())
        txt(d.MinFLText);
    else
        num(d.MinFL);
    num(d.MaxFL);
    num(d.MinRange);
    num(d.MaxRange);
    num(d.RunwayLength);
    txt(d.RunwayTypes);
    num(d.MinParkingRadius);
    txt(d.ParkingTypes);
    num(d.IFRPercent);
    h += ']';
    return h;
}

// The line of an entry: its id alone when it carries no values of its own
// (and always in "Not Used"), else the id and the ten values as they are: an
// entry with -1 in some numbers keeps its other values and texts.
std::string FormatEntryLine(int32_t c, const tClassEntry& e) {
    if (c == AircraftClass::NotUsed || e.IsIdLine()) return e.Id;
    std::string l = e.Id;
    for (int32_t v : {e.CruiseSpeed, e.MinFlightLevel, e.MaxFlightLevel, e.MinRange, e.MaxRange, e.RunwayLength}) {
        l += ',';
        AppendNumber(l, v);
    }
    l += ',' + e.RunwayTypes + ',';
    AppendNumber(l, e.MinParkingRadius);
    l += ',' + e.ParkingTypes + ',';
    AppendNumber(l, e.IfrPercent);
    return l;
}

// For each new entry the old entry it is (an index into `old`), or -1: a
// longest common subsequence, so that the entries that stay keep their lines
// and only what was removed or added changes. Past a size no editing session
// reaches, the middle part between the common start and end is taken as all
// new.
std::vector<int64_t> MatchEntries(const std::vector<tClassEntry>& old, const std::vector<tClassEntry>& now) {
    std::vector<int64_t> match(now.size(), -1);
    size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head]) {
        match[head] = static_cast<int64_t>(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        match[now.size() - 1 - tail] = static_cast<int64_t>(old.size() - 1 - tail);
        ++tail;
    }
    const size_t n = old.size() - head - tail, m = now.size() - head - tail;
    constexpr size_t kMaxCells = size_t{4} << 20;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxCells) return match;
    // lcs[i][j]: the longest common subsequence of old[head+i..] and now[head+j..].
    std::vector<uint16_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return lcs[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = old[head + i] == now[head + j] ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                                                      : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (old[head + i] == now[head + j]) {
            match[head + j] = static_cast<int64_t>(head + i);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

}  // namespace

namespace {

std::optional<std::string> Rewrite(std::string_view old, const tClassTable& table, const tClassDefaultsSet& defaults,
                                   std::string& problem, bool& malformed) {
    ParsedClassFile file;
    malformed = !ParseClassFile(old, file);
    if (malformed) {
        problem = LineErrorText(file.BadLine);
        return std::nullopt;
    }
    const size_t lineCount = file.Lines.size();
    // Where each class's entries and headers stand in the file.
    std::array<std::vector<size_t>, 9> entryLines;
    std::array<std::optional<size_t>, 9> lastHeader, lastLine;
    for (size_t i = 0; i < lineCount; ++i) {
        const LineInfo& r = file.Roles[i];
        if (r.Role == LineRole::Other) continue;
        const size_t c = static_cast<size_t>(r.Class);
        if (r.Role == LineRole::Entry) entryLines[c].push_back(i);
        if (r.Role == LineRole::Header) lastHeader[c] = i;
        lastLine[c] = i;
    }

    std::vector<bool> dropped(lineCount, false);
    std::vector<std::optional<std::string>> replaced(lineCount);
    struct Insert {
        size_t Before;  // the line it goes before; lineCount for the end
        std::string Text;
    };
    std::vector<Insert> inserts;  // kept in order for each place
    std::vector<std::string> newSections;

    // The classes in the order the writer writes them: "Not Used" last.
    for (const int32_t c : {AircraftClass::MicroProp, AircraftClass::MidProp, AircraftClass::LargeProp,
                            AircraftClass::MicroJet, AircraftClass::SmallJet, AircraftClass::LargeJet,
                            AircraftClass::HugeJet, AircraftClass::NotUsed}) {
        const size_t ci = static_cast<size_t>(c);
        const tClassDefaults* d = defaults.Of(c);
        const bool headerChanged = d && !(*d == *file.Defaults.Of(c));
        if (headerChanged) {
            if (problem = HeaderProblem(*d, c); !problem.empty()) return std::nullopt;
            if (lastHeader[ci]) {
                // The last header of a class gives its values; what stands
                // behind its "]" stays, and so do the marks before it.
                const std::string_view raw = file.Lines[*lastHeader[ci]].Text;
                const std::string_view line = SkipLineStartMarks(raw);
                replaced[*lastHeader[ci]] = std::string(raw.substr(0, raw.size() - line.size())) +
                                            FormatClassHeader(c, *d) +
                                            std::string(line.substr(line.find(']', 1) + 1));
            }
        }
        std::vector<std::string> section;  // the entries of a class the file has no section of
        const std::vector<tClassEntry>& was = file.Table.List(c);
        const std::vector<tClassEntry>& now = table.List(c);
        const std::vector<int64_t> match = MatchEntries(was, now);
        std::vector<bool> kept(was.size(), false);
        for (int64_t k : match)
            if (k >= 0) kept[static_cast<size_t>(k)] = true;
        for (size_t k = 0; k < was.size(); ++k)
            if (!kept[k]) dropped[entryLines[ci][k]] = true;

        std::optional<size_t> place;  // where the next new entry goes
        for (size_t j = 0; j < now.size(); ++j) {
            if (match[j] >= 0) {
                place = entryLines[ci][static_cast<size_t>(match[j])] + 1;
                continue;
            }
            const tClassEntry& e = now[j];
            if (e.Id.empty()) continue;  // not written
            if (problem = EntryProblem(e, c); !problem.empty()) return std::nullopt;
            if (!lastLine[ci]) {
                section.push_back(FormatEntryLine(c, e));
                continue;
            }
            if (!place) {
                // Before the first entry that stays, else where the class's
                // last section ends.
                place = *lastLine[ci] + 1;
                for (size_t later = j + 1; later < now.size(); ++later)
                    if (match[later] >= 0) {
                        place = entryLines[ci][static_cast<size_t>(match[later])];
                        break;
                    }
            }
            inserts.push_back({*place, FormatEntryLine(c, e)});
        }
        if (!lastHeader[ci] && (headerChanged || !section.empty())) {
            // A section of its own at the end of the file, after an empty line.
            if (lineCount > 0 || !newSections.empty()) newSections.push_back("");
            newSections.push_back(d ? FormatClassHeader(c, *d) : std::string("[Not Used]"));
            newSections.insert(newSections.end(), section.begin(), section.end());
        }
    }
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const Insert& a, const Insert& b) { return a.Before < b.Before; });
    for (std::string& s : newSections) inserts.push_back({lineCount, std::move(s)});

    std::string out;
    out.reserve(old.size() + 64 * inserts.size());
    bool open = false;  // the last line written has no line end yet
    auto put = [&](std::string_view text, std::string_view end) {
        if (open) out += "\r\n";
        out += text;
        out += end;
        open = end.empty();
    };
    size_t next = 0;
    for (size_t i = 0; i <= lineCount; ++i) {
        for (; next < inserts.size() && inserts[next].Before == i; ++next) put(inserts[next].Text, "\r\n");
        if (i == lineCount || dropped[i]) continue;
        put(replaced[i] ? std::string_view(*replaced[i]) : file.Lines[i].Text, file.Lines[i].End);
    }
    return out;
}

}  // namespace

std::optional<std::string> RewriteAircraftClassCfg(std::string_view old, const tClassTable& table,
                                                   const tClassDefaultsSet& defaults, std::string& problem) {
    bool malformed = false;
    return Rewrite(old, table, defaults, problem, malformed);
}

std::string CheckAircraftClassTable(const tClassTable& table, const tClassDefaultsSet& defaults) {
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
        for (const tClassEntry& e : table.List(c))
            if (std::string problem = EntryProblem(e, c); !problem.empty()) return problem;
    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c)
        if (std::string problem = HeaderProblem(*defaults.Of(c), c); !problem.empty()) return problem;
    return {};
}

std::string FormatAircraftClassCfg(const tClassTable& table, const tClassDefaultsSet& defaults) {
    std::string out;
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    std::string rule(82, '-');
    rule[0] = ';';
    std::string title(32, '-');
    title[0] = ';';
    title += " A I C R A F T S ";
    title.append(33, '-');
    line(rule);
    line(title);
    line(rule);
    line(";Format:");
    line(";  ID , Cruise speed , Min. Flight Level , Max. Flight Level ,");
    line(";     Min. Range , Max. Range , Runway Length , Runway Types ,");
    line(";     Min. Parking Radius ,Parking Types , IFR%");
    line(";");
    line(rule);
    line("");

    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c) {
        line(FormatClassHeader(c, *defaults.Of(c)));
        for (const tClassEntry& e : table.List(c))
            if (!e.Id.empty()) line(FormatEntryLine(c, e));
        line("");
    }

    line("[Not Used]");
    for (const tClassEntry& e : table.List(AircraftClass::NotUsed))
        if (!e.Id.empty()) line(e.Id);
    return out;
}

std::filesystem::path AircraftClassCfgPath() { return ConfigFilePath(kFileName); }

std::optional<std::string> AircraftClassCfgText(std::string& refusal, bool* changes) {
    const std::filesystem::path path = AircraftClassCfgPath();
    std::string problem;
    std::optional<std::string> text;
    if (changes) *changes = true;
    if (FileExists(path)) {
        // The file as it stands, with only the lines changed that must:
        // comments, blank lines and the entries that stay keep their bytes.
        std::string old, error;
        if (!ReadTextFile(path, old, &error)) {
            refusal = "File '" + std::string(kFileName) + "' could not be read, so it was not written.";
            if (!error.empty()) refusal += "\r\n" + error;
            return std::nullopt;
        }
        bool malformed = false;
        text = Rewrite(old, gClassTable, gClassDefaults, problem, malformed);
        if (changes && text) *changes = *text != old;
        if (malformed) {
            refusal = problem + "\r\nThe file '" + std::string(kFileName) +
                      "' was not written, so that nothing in it is lost.";
            return std::nullopt;
        }
    } else {
        // No file (or no regular file, which the write refuses): the whole table.
        problem = CheckAircraftClassTable(gClassTable, gClassDefaults);
        if (problem.empty()) text = FormatAircraftClassCfg(gClassTable, gClassDefaults);
    }
    if (!text) {
        refusal = problem + "\r\nThe file '" + std::string(kFileName) +
                  "' was not written, since it could not be read back.";
        return std::nullopt;
    }
    return text;
}

bool SaveAircraftClassCfg() {
    std::string refusal;
    const std::optional<std::string> text = AircraftClassCfgText(refusal);
    if (!text) {
        modMsgBox::MsgBoxEx(refusal, MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    std::string error;
    // A file the user also edits by hand: its byte-order mark stays.
    if (!WriteTextFileAtomic(ConfigFilePath(kFileName), *text, &error)) {
        modMsgBox::MsgBoxEx(FileNotWrittenMessage(ConfigFilePath(kFileName), error), MsgStyle::vbCritical,
                            modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    return true;
}

}  // namespace modConfig
