// The flight plans file: one flight with all its legs per line,
//   AircraftId,Registration,Percent,Period,FlightRules{,Dep,Arr,Level,Mode,Number,Dest}...
// read into gFlights and written back (removed flights to "Removed Flights.txt").

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <tuple>

#include "core/model/PlanFileComments.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/UserInterface.h"
#include "core/util/ByteScan.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/LineMarks.h"
#include "core/util/MultiFileSave.h"
#include "core/util/PathText.h"
#include "core/util/PathResolve.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modConfig {

namespace {

constexpr const char* kReadingStep = "Reading Flightplan ...";
constexpr const char* kRemovedFileName = "Removed Flights.txt";
// The progress bar moves after every 202nd line.
constexpr int32_t kProgressLines = 200;
// The file is read in blocks so that the whole text never sits in memory beside
// the flights made from it.
constexpr size_t kReadBlock = 1 << 20;

// Splits the lines of `text` (which ends in a line end, or at the end of the
// file) and their fields. For each line, `onLine` gets the line (without its
// line end), its fields: split at every "," (every leg of a line is read, however many),
// and only up to the first ";" or "//", which start a comment; and where in the
// line that comment starts (npos for none). A line that starts with ";" or "//"
// thus has a single empty field, like a blank line.
//
// Line ends are found with memchr; inside a line the commas and the comment
// markers are found eight bytes at a time, so the branches are per word and per
// field rather than per byte.
template <class OnLine>
void ScanLines(std::string_view text, std::vector<std::string_view>& fields, OnLine&& onLine) {
    using namespace ByteScan;
    const char* p = text.data();
    const char* const end = p + text.size();
    LineEnds lineEnds(p, end);
    while (p < end) {
        const char* const lineEnd = lineEnds.Next(p);
        // Byte-order marks at the start of a line are no part of it, and a last
        // line of marks alone is no line (files joined end to end leave a mark
        // where each began). Neither a mark's first byte nor a blank starts a
        // line of text, which spares nearly every line the look.
        if (*p == kUtf8ByteOrderMark[0] || *p == ' ' || *p == '\t') [[unlikely]] {
            const std::string_view whole(p, static_cast<size_t>(lineEnd - p));
            if (lineEnd == end && IsMarksAlone(whole)) break;
            p = SkipLineStartMarks(whole).data();
        }
        const char* fieldStart = p;
        const char* stop = lineEnd;  // where the readable part of the line ends
        fields.clear();
        // Takes the comma at c.
        const auto comma = [&](const char* c) {
            fields.emplace_back(fieldStart, static_cast<size_t>(c - fieldStart));
            fieldStart = c + 1;
        };
        const char* q = p;
        bool cut = false;
        while (!cut && lineEnd - q >= 8) {
            const uint64_t w = Load8(q);
            uint64_t commas = BytesEqual(w, ',');
            // Comment starts: ";" and "//" (also a pair across the next word).
            const uint64_t slashes = BytesEqual(w, '/');
            uint64_t comments = BytesEqual(w, ';') | FollowedByMarked(slashes);
            if (LastMarked(slashes) && lineEnd - q > 8 && q[8] == '/') comments |= LastByteMark();
            // Commas before the first comment start count; the comment ends the part.
            const char* commentAt = comments ? q + FirstMarked(comments) : nullptr;
            while (commas) {
                const char* c = q + FirstMarked(commas);
                if (commentAt && c > commentAt) break;
                comma(c);
                commas = DropFirstMarked(commas);
            }
            if (!cut && commentAt) {
                stop = commentAt;
                cut = true;
            }
            q += 8;
        }
        for (; !cut && q < lineEnd; ++q) {
            if (*q == ',') {
                comma(q);
            } else if (*q == ';' || (*q == '/' && q + 1 < lineEnd && q[1] == '/')) {
                stop = q;
                cut = true;
            }
        }
        fields.emplace_back(fieldStart, static_cast<size_t>(stop - fieldStart));
        const std::string_view line(p, static_cast<size_t>(lineEnd - p));
        const size_t commentStart = cut ? static_cast<size_t>(stop - p) : std::string_view::npos;
        p = lineEnd < end ? lineEnds.After(lineEnd) : end;
        onLine(line, fields, commentStart);
    }
}

// Trims a field; most fields have no blanks, which is seen without a call.
inline std::string_view Field(std::string_view f) {
    if (!f.empty() && f.front() != ' ' && f.front() != '\t' && f.back() != ' ' && f.back() != '\t') return f;
    return TrimView(f);
}

// What the reader makes of a trimmed arrival field: one "@" in front fixes the
// arrival, a "TNG" (any case) after it makes a touch and go.
struct tArrivalRead {
    std::string_view Time;
    bool FixedEta = false;
    bool TouchAndGo = false;
};
tArrivalRead ReadArrival(std::string_view arrival) {
    tArrivalRead read;
    if (!arrival.empty() && arrival[0] == '@') {
        read.FixedEta = true;
        arrival.remove_prefix(1);
    }
    if (arrival.size() >= 3 && (arrival[0] | 0x20) == 't' && (arrival[1] | 0x20) == 'n' &&
        (arrival[2] | 0x20) == 'g') {
        read.TouchAndGo = true;
        arrival.remove_prefix(3);
    }
    read.Time = arrival;
    return read;
}

// A level given in feet becomes a flight level: four characters gain a
// leading zero and lose their last two, longer values keep their first three.
// A cut that ends in a blank ("1 00" gives "01 ") loses it, as the next read
// would: a level reads back as itself. `buf` holds the four-character case.
std::string_view ReadLevel(std::string_view level, char (&buf)[3]) {
    if (level.size() == 4) {
        buf[0] = '0';
        buf[1] = level[0];
        buf[2] = level[1];
        return TrimView(std::string_view(buf, 3));
    }
    if (level.size() > 4) return TrimView(level.substr(0, 3));
    return level;
}

// A flight number keeps its first four characters, without a blank the cut
// leaves at its end ("123 4" gives "123").
std::string_view ReadNumber(std::string_view number) {
    return number.size() > 4 ? TrimView(number.substr(0, 4)) : number;
}

void ReadLeg(const std::string_view* f, std::vector<tLeg>& legs) {
    const tArrivalRead arrival = ReadArrival(Field(f[1]));
    char buf[3];
    legs.push_back(tLeg{Field(f[0]), arrival.Time, arrival.FixedEta, arrival.TouchAndGo, ReadLevel(Field(f[2]), buf),
                        Field(f[3]), ReadNumber(Field(f[4])), Field(f[5])});
}

// A percentage that reads as 100 (rounded half to even) is held as "99%".
// One or two plain digits cannot read as 100, which spares most fields the
// general conversion.
std::string_view PercentField(std::string_view percent) {
    if (percent.empty()) return percent;
    const std::string_view value = percent.substr(0, percent.size() - 1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!value.empty() && value.size() <= 2 && digit(value.front()) && digit(value.back())) return percent;
    const auto number = TryParseInt32(value);
    return number && *number == 100 ? std::string_view("99%") : percent;
}

// Appends the flight of the fields of one line, which has at least 17 fields.
// Flight and legs are made in place from the fields, each text written once.
tFlight& ReadFlight(const std::vector<std::string_view>& fields, std::vector<tFlight>& flights) {
    const size_t n = fields.size() - 1;
    tFlight& flight = flights.emplace_back(tFlight{Field(fields[0]), Field(fields[1]), PercentField(Field(fields[2])),
                                                   Field(fields[3]), std::vector<tLeg>(), Field(fields[4]), false, 0});
    flight.Legs.reserve((n - 4) / 6);
    for (size_t i = 5; i + 5 <= n; i += 6) ReadLeg(&fields[i], flight.Legs);
    return flight;
}

// Reads a file in blocks and hands `onText` runs of whole lines: each run ends
// in a line end, except the last one of the file. CR LF, CR and LF each end a
// line, also where a CR LF pair is split between two blocks. The whole text
// never sits in memory beside what is made from it.
template <class OnText>
bool ForEachBlockOfLines(const fs::path& path, OnText&& onText) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    // A block as large as the file (with a byte over, so that the read that
    // finds the end needs no room of its own), up to kReadBlock; a folder of
    // small plans is read file after file, and a 1 MiB buffer for each would
    // cost more than the reading. A size that cannot be told takes the full block.
    std::error_code ec;
    const auto fileSize = fs::file_size(path, ec);
    const size_t block = ec ? kReadBlock : static_cast<size_t>(std::clamp<uintmax_t>(fileSize + 1, 4096, kReadBlock));
    // The unfinished line of a block stays at the front of the buffer and the
    // next block is read in behind it. The buffer is never zero-filled: every
    // byte used was read first.
    size_t capacity = block;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    size_t kept = 0;
    bool skipLineFeed = false;
    bool atStart = true;
    bool ok = true;
    for (;;) {
        if (capacity - kept < block / 2) {
            capacity = kept + block;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), buffer.get(), kept);
            buffer = std::move(larger);
        }
        size_t got = 0;
        if (!ReadFromFile(file, buffer.get() + kept, capacity - kept, got)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        size_t start = 0;
        if (skipLineFeed && kept == 0 && buffer[0] == '\n') start = 1;
        skipLineFeed = false;
        const size_t filled = kept + got;
        // A byte-order mark before the first line is no part of it.
        if (atStart) {
            atStart = false;
            if (std::string_view(buffer.get(), filled).starts_with(kUtf8ByteOrderMark))
                start = kUtf8ByteOrderMark.size();
        }
        size_t last = filled;
        while (last > start && buffer[last - 1] != '\r' && buffer[last - 1] != '\n') --last;
        if (last == start) {
            // No line end in the buffer yet: keep all of it.
            std::memmove(buffer.get(), buffer.get() + start, filled - start);
            kept = filled - start;
            continue;
        }
        onText(std::string_view(buffer.get() + start, last - start));
        skipLineFeed = buffer[last - 1] == '\r';
        std::memmove(buffer.get(), buffer.get() + last, filled - last);
        kept = filled - last;
    }
    std::fclose(file);
    if (!ok) return false;
    if (kept > 0) onText(std::string_view(buffer.get(), kept));
    return true;
}

// The arrival field: the time after the prefix of its flags, "@" for a fixed
// arrival and "TNG" for a touch and go; a leg read with both ("@TNG") keeps
// both, as the reader takes them in that order.
void AppendArrivalField(std::string& out, std::string_view time, bool fixedEta, bool touchAndGo) {
    if (fixedEta) out.push_back('@');
    if (touchAndGo) out.append("TNG");
    out.append(time);
}

void AppendFlightLine(std::string& out, const tFlight& flight) {
    out.append(flight.AircraftId.view());
    out.push_back(',');
    out.append(flight.Registration.view());
    out.push_back(',');
    out.append(flight.Percent.view());
    out.push_back(',');
    out.append(flight.Period.view());
    out.push_back(',');
    out.append(flight.FlightRules.view());
    for (const tLeg& leg : flight.Legs) {
        out.push_back(',');
        out.append(leg.DepartureTime.view());
        out.push_back(',');
        AppendArrivalField(out, leg.ArrivalTime.view(), leg.FixedEta, leg.TouchAndGo);
        out.push_back(',');
        out.append(leg.FlightLevel.view());
        out.push_back(',');
        out.append(leg.NumberMode.view());
        out.push_back(',');
        out.append(leg.FlightNumber.view());
        out.push_back(',');
        out.append(leg.Destination.view());
    }
    // The comment after the fields is part of the flight's line.
    AppendLineComment(out, gFlightPlansComments.LineComment(flight));
}

}  // namespace

int32_t CountNonBlankLines(std::string_view text) {
    int32_t count = 0;
    // A line of marks alone is blank to the reader, and so is a last line of
    // them: no line.
    ForEachLine(text, [&](std::string_view line) {
        if (!TrimView(SkipLineStartMarks(line)).empty()) ++count;
    });
    return count;
}

int32_t CountFileLines(const fs::path& path) {
    int32_t count = 0;
    ForEachBlockOfLines(path, [&](std::string_view text) { count += CountNonBlankLines(text); });
    return count;
}

bool ReadFlightPlansTxt() {
    std::vector<tFlight>().swap(gFlights);
    gFlightPlansComments = {};
    gLegCount = 0;
    UI().ProgressStep(kReadingStep, 100, 0);
    UI().DoEvents();

    std::error_code ec;
    const auto fileSize = fs::file_size(gPlanPath, ec);
    if (ec || !FileExists(gPlanPath)) {
        modMsgBox::MsgBoxEx("Flightplan file not found or access denied.", MsgStyle::vbCritical,
                            modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    // 64-bit, so that files above 21 MB do not overflow total * 100.
    const int64_t size = static_cast<int64_t>(fileSize);
    int64_t total = 0;
    int32_t lineCounter = 0;
    int64_t legs = 0;
    std::vector<std::string_view> fields;
    fields.reserve(64);
    bool sized = false;
    // Comment lines (and blank lines) wait there for the flight below them.
    CommentGatherer comments(gFlightPlansComments);
    const bool read = ForEachBlockOfLines(gPlanPath, [&](std::string_view text) {
        ScanLines(text, fields, [&](std::string_view line, const std::vector<std::string_view>& lineFields,
                                    size_t commentStart) {
            total += static_cast<int64_t>(line.size());
            if (lineCounter > kProgressLines) {
                lineCounter = 0;
                const int64_t percent = DivTrunc(total * 100, size);
                UI().ProgressStep(kReadingStep, 100, static_cast<int32_t>(std::min<int64_t>(percent, INT32_MAX)));
                UI().DoEvents();
            } else {
                ++lineCounter;
            }
            if (lineFields.size() < 17) {
                // A line with nothing before its comment is kept as it stands, so
                // that the save writes it back; a line with too few fields is not.
                if (lineFields.size() == 1 && TrimView(lineFields[0]).empty()) comments.Line(line);
                return;
            }
            tFlight& flight = ReadFlight(lineFields, gFlights);
            legs += static_cast<int64_t>(flight.Legs.size());
            std::string above = comments.Entry();
            const std::string_view lineComment = LineCommentAt(line, commentStart);
            if (!above.empty() || !lineComment.empty()) {
                std::vector<tFlightComments>& of = gFlightPlansComments.OfFlights;
                if (of.size() >= tFlight::kMaxCommentsEntry) {
                    // More flights with comments than a flight can number (a file
                    // of many gigabytes): the rest join the lines above the last
                    // flight that has an entry, a line comment as a line of its
                    // own, so none is lost.
                    of.back().Above.append(above);
                    if (!lineComment.empty()) of.back().Above.append(lineComment).append("\r\n");
                } else {
                    of.push_back(tFlightComments{std::move(above), std::string(lineComment)});
                    flight.CommentsEntry = static_cast<uint32_t>(of.size());
                }
            }
        });
        // Size the table once, from the flights of the first block and the file's
        // size; a flight line has at least 16 commas, which bounds the guess.
        if (!sized) {
            sized = true;
            const int64_t bytes = std::max<int64_t>(static_cast<int64_t>(text.size()), 1);
            if (size > bytes) {
                const int64_t guess = DivTrunc(static_cast<int64_t>(gFlights.size()) * size, bytes) * 17 / 16 + 16;
                gFlights.reserve(static_cast<size_t>(std::clamp<int64_t>(guess, 0, size / 17 + 1)));
            }
        }
    });
    if (!read) {
        std::vector<tFlight>().swap(gFlights);
        gFlightPlansComments = {};
        gLegCount = 0;
        modMsgBox::MsgBoxEx("Flightplan file not found or access denied.", MsgStyle::vbCritical,
                            modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    comments.End();
    // Cut once to the flights taken.
    if (gFlights.capacity() - gFlights.size() > gFlights.size() / 8) gFlights.shrink_to_fit();
    gLegCount = static_cast<int32_t>(std::min<int64_t>(legs, INT32_MAX));
    return true;
}

std::string FlightLine(const tFlight& flight) {
    std::string line;
    AppendFlightLine(line, flight);
    return line;
}

namespace {

// A field that keeps every byte of its value inside it: no "," (which ends
// it), no ";" or "//" (which start a comment) and no line end.
bool StaysInItsField(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == ';' || c == '\r' || c == '\n') return false;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') return false;
    }
    return true;
}

}  // namespace

bool FieldReadsBack(std::string_view value, tFlightField field) {
    if (!StaysInItsField(value)) return false;
    const std::string_view read = Field(value);
    switch (field) {
        case tFlightField::Text: return read == value;
        case tFlightField::LineStart: return read == value && SkipLineStartMarks(value) == value;
        case tFlightField::Percent: return PercentField(read) == value;
        case tFlightField::FlightLevel: {
            char buf[3];
            return ReadLevel(read, buf) == value;
        }
        case tFlightField::FlightNumber: return ReadNumber(read) == value;
    }
    return false;
}

bool ArrivalReadsBack(std::string_view time, bool fixedEta, bool touchAndGo) {
    std::string written;
    AppendArrivalField(written, time, fixedEta, touchAndGo);
    if (!StaysInItsField(written)) return false;
    const tArrivalRead read = ReadArrival(Field(written));
    return read.Time == time && read.FixedEta == fixedEta && read.TouchAndGo == touchAndGo;
}

std::optional<tFlightLineFault> FlightLineFault(const tFlight& flight) {
    const auto fault = [](int32_t leg, const char* field, std::string_view value) {
        return std::optional<tFlightLineFault>(tFlightLineFault{leg, field, std::string(value)});
    };
    const std::tuple<const ShortText*, tFlightField, const char*> flightFields[] = {
        {&flight.AircraftId, tFlightField::LineStart, "aircraft id"},
        {&flight.Registration, tFlightField::Text, "registration"},
        {&flight.Percent, tFlightField::Percent, "percentage"},
        {&flight.Period, tFlightField::Text, "period"},
        {&flight.FlightRules, tFlightField::Text, "flight rules"}};
    for (const auto& [value, field, name] : flightFields)
        if (!FieldReadsBack(*value, field)) return fault(-1, name, *value);
    // A line of fewer than two legs has too few fields to be a flight.
    if (flight.Legs.size() < 2) return fault(-1, kTooFewLegs, {});
    for (size_t i = 0; i < flight.Legs.size(); ++i) {
        const tLeg& leg = flight.Legs[i];
        const int32_t n = static_cast<int32_t>(i);
        if (!FieldReadsBack(leg.DepartureTime)) return fault(n, "departure time", leg.DepartureTime);
        if (!ArrivalReadsBack(leg.ArrivalTime, leg.FixedEta, leg.TouchAndGo))
            return fault(n, "arrival time", leg.ArrivalTime);
        if (!FieldReadsBack(leg.FlightLevel, tFlightField::FlightLevel)) return fault(n, "flight level", leg.FlightLevel);
        if (!FieldReadsBack(leg.NumberMode)) return fault(n, "flight number mode", leg.NumberMode);
        if (!FieldReadsBack(leg.FlightNumber, tFlightField::FlightNumber))
            return fault(n, "flight number", leg.FlightNumber);
        if (!FieldReadsBack(leg.Destination)) return fault(n, "destination", leg.Destination);
    }
    return std::nullopt;
}

bool FlightReadsBack(const tFlight& flight) { return !FlightLineFault(flight); }

std::string FlightLineFaultText(const tFlightLineFault& fault) {
    if (fault.Field == kTooFewLegs) return "a flight of fewer than two legs";
    std::string text = "the " + fault.Field;
    if (fault.Leg >= 0) text += " of leg " + IntText(int64_t{fault.Leg} + 1);
    return text + " ('" + fault.Value + "')";
}

tPlanFileWrite AddFlightPlansTxt(MultiFileSave& save, const fs::path& path, size_t count,
                                 const std::function<const tFlight&(size_t)>& flightAt,
                                 const std::function<bool(size_t)>& removedAt, const tFlightPlansComments* comments) {
    tPlanFileWrite result;
    if (gBackupPlan) save.BackUpOnce(path);
    const fs::path removedPath = PathResolve::FileAsItLies(path.parent_path() / kRemovedFileName);
    // A flight plans file that is itself named "Removed Flights.txt" (an export
    // under that name), or that a linked "Removed Flights.txt" names, is never
    // replaced or deleted by the removed flights: they are that file's, and go
    // into it after the others, so that none is lost.
    const bool removedIsTarget =
        removedPath.lexically_normal() == path.lexically_normal() || SameFile(removedPath, path);
    bool anyRemoved = false;
    for (size_t i = 0; i < count && !removedIsTarget && !anyRemoved; ++i) anyRemoved = removedAt(i);

    AtomicFileWriter& plan = save.Stream(path);
    AtomicFileWriter* removed = nullptr;
    if (anyRemoved) {
        removed = &save.Stream(removedPath);
        removed->TakeAttributesOf(path);  // the plan's flights: as private or shared as the plan
    } else if (!removedIsTarget) {
        result.StaleRemovedList = removedPath;
    }
    if (!save.Ok()) return result;
    constexpr size_t kFlushAt = 1 << 20;
    std::string planText, removedText;
    planText.reserve(kFlushAt + 8192);
    int32_t inPlan = 0;
    if (comments) planText.append(comments->Head);
    for (size_t i = 0; i < count; ++i) {
        const tFlight& flight = flightAt(i);
        const bool isRemoved = removedAt(i);
        // A flight's comment lines stay in the flight plans file, also where the
        // flight itself goes to "Removed Flights.txt".
        if (const std::string* above = comments ? comments->Above(flight) : nullptr) planText.append(*above);
        std::string& out = isRemoved ? removedText : planText;
        AppendFlightLine(out, flight);
        out.append("\r\n");
        if (!isRemoved || removedIsTarget) ++inPlan;
        // The removed flights of a plan file that is "Removed Flights.txt" wait
        // until the others are written.
        if (out.size() >= kFlushAt && !(isRemoved && removedIsTarget)) {
            (isRemoved ? *removed : plan).Write(out);
            out.clear();
        }
    }
    if (comments) planText.append(comments->Tail);
    plan.Write(planText);
    if (removedIsTarget) plan.Write(removedText);
    if (removed) removed->Write(removedText);
    result.InPlan = inPlan;
    return result;
}

bool CommitPlanSave(MultiFileSave& save, std::string_view unchanged) {
    if (save.Commit()) return true;
    modMsgBox::MsgBoxEx(save.Message(unchanged), MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
    return false;
}

void AfterPlanSave(const tPlanFileWrite& written) {
    // As the save would, through a link: the file it names goes, the link
    // stays. A list that cannot go (read-only) is left as it is.
    if (!written.StaleRemovedList.empty()) RemoveFileThroughLinks(written.StaleRemovedList);
}

tPlanFileWrite AddFlightPlansTxt(MultiFileSave& save, const fs::path& path, const std::vector<tFlight>& flights,
                                 const tFlightPlansComments* comments) {
    return AddFlightPlansTxt(
        save, path, flights.size(), [&flights](size_t i) -> const tFlight& { return flights[i]; },
        [&flights](size_t i) { return flights[i].Removed; }, comments);
}

namespace {

bool CommitFlightPlansTxt(MultiFileSave& save, const tPlanFileWrite& written, int32_t* writtenToPath) {
    if (!CommitPlanSave(save, "No file of the export was changed.")) return false;
    AfterPlanSave(written);
    if (writtenToPath) *writtenToPath = written.InPlan;
    return true;
}

}  // namespace

bool WriteFlightPlansTxt(const fs::path& path, const std::vector<tFlight>& flights, int32_t* writtenToPath,
                         const tFlightPlansComments* comments) {
    MultiFileSave save;
    const tPlanFileWrite written = AddFlightPlansTxt(save, path, flights, comments);
    return CommitFlightPlansTxt(save, written, writtenToPath);
}

bool WriteFlightPlansTxt(const fs::path& path, size_t count, const std::function<const tFlight&(size_t)>& flightAt,
                         const std::function<bool(size_t)>& removedAt, int32_t* writtenToPath) {
    MultiFileSave save;
    const tPlanFileWrite written = AddFlightPlansTxt(save, path, count, flightAt, removedAt, nullptr);
    return CommitFlightPlansTxt(save, written, writtenToPath);
}

}  // namespace modConfig

namespace {

std::string SuffixAfter(const fs::path& path, std::string_view marker) {
    const std::string name = TextFromPath(path.filename());
    const size_t at = FindNoCase(name, marker);
    if (at == std::string::npos) return {};
    const size_t dot = name.find('.', at);
    if (dot == std::string::npos) return {};
    return name.substr(at + marker.size(), dot - (at + marker.size()));
}

}  // namespace

std::string GetFlightplanSuffix(const fs::path& path) { return SuffixAfter(path, "FlightPlans"); }

std::string GetTrafficSuffix(const fs::path& path) { return SuffixAfter(path, "Traffic"); }
