// The flight plans file: one flight with all its legs per line,
//   AircraftId,Registration,Percent,Period,FlightRules{,Dep,Arr,Level,Mode,Number,Dest}...
// read into gFlights and written back (removed flights to "Removed Flights.txt").

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/UserInterface.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modConfig {

namespace {

constexpr const char* kReadingStep = "Reading Flightplan ...";
constexpr const char* kRemovedFileName = "Removed Flights.txt";
// The field table of one line: indexes 0 to 4000, five flight fields and at most
// 666 legs. Fields after the last one are not read.
constexpr size_t kMaxFields = 4001;
// The progress bar moves after every 202nd line.
constexpr int32_t kProgressLines = 200;
// The file is read in blocks so that the whole text never sits in memory beside
// the flights made from it.
constexpr size_t kReadBlock = 1 << 20;

bool IsCommentStart(std::string_view line) {
    return line.empty() || line[0] == ';' || (line.size() >= 2 && line[0] == '/' && line[1] == '/');
}

// Cuts a trailing comment: first from ";" on, then from "//" on.
std::string_view CutComment(std::string_view line) {
    const size_t semi = line.find(';');
    if (semi != std::string_view::npos) line = line.substr(0, semi);
    const size_t slashes = line.find("//");
    if (slashes != std::string_view::npos) line = line.substr(0, slashes);
    return line;
}

// Splits at every ",", keeping at most kMaxFields fields.
void SplitBounded(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    while (fields.size() + 1 < kMaxFields) {
        const void* comma = std::memchr(p, ',', static_cast<size_t>(end - p));
        if (!comma) break;
        const char* c = static_cast<const char*>(comma);
        fields.emplace_back(p, static_cast<size_t>(c - p));
        p = c + 1;
    }
    if (fields.size() + 1 < kMaxFields) {
        fields.emplace_back(p, static_cast<size_t>(end - p));
    } else {
        // The last field of a full table ends at the next "," (or the line end).
        const void* comma = std::memchr(p, ',', static_cast<size_t>(end - p));
        const char* stop = comma ? static_cast<const char*>(comma) : end;
        fields.emplace_back(p, static_cast<size_t>(stop - p));
    }
}

void ReadLeg(const std::string_view* f, tLeg& leg) {
    leg.DepartureTime = TrimView(f[0]);
    std::string_view arrival = TrimView(f[1]);
    if (!arrival.empty() && arrival[0] == '@') {
        leg.FixedEta = true;
        arrival.remove_prefix(1);
    }
    if (StartsWithNoCase(arrival, "TNG")) {
        leg.TouchAndGo = true;
        arrival.remove_prefix(3);
    }
    leg.ArrivalTime = arrival;
    // A level given in feet becomes a flight level: four characters gain a
    // leading zero and lose their last two, longer values keep their first three.
    const std::string_view level = TrimView(f[2]);
    if (level.size() == 4) {
        char buf[3] = {'0', level[0], level[1]};
        leg.FlightLevel = std::string_view(buf, 3);
    } else if (level.size() > 4) {
        leg.FlightLevel = level.substr(0, 3);
    } else {
        leg.FlightLevel = level;
    }
    leg.NumberMode = TrimView(f[3]);
    const std::string_view number = TrimView(f[4]);
    leg.FlightNumber = number.substr(0, std::min<size_t>(number.size(), 4));
    leg.Destination = TrimView(f[5]);
}

// Makes a flight of one line; false when the line is not a flight.
bool ReadFlightLine(std::string_view line, std::vector<std::string_view>& fields, tFlight& flight) {
    if (IsCommentStart(line)) return false;
    SplitBounded(CutComment(line), fields);
    const size_t n = fields.size() - 1;
    if (n < 16) return false;
    flight.AircraftId = TrimView(fields[0]);
    flight.Registration = TrimView(fields[1]);
    const std::string_view percent = TrimView(fields[2]);
    flight.Percent = percent;
    // A flight is never stored at 100%: the compiler's percent is below it.
    if (!percent.empty()) {
        const auto value = TryParseInt32(percent.substr(0, percent.size() - 1));
        if (value && *value == 100) flight.Percent = "99%";
    }
    flight.Period = TrimView(fields[3]);
    flight.FlightRules = TrimView(fields[4]);
    flight.Removed = false;
    flight.Legs.resize((n - 4) / 6);
    size_t made = 0;
    for (size_t i = 5; i + 5 <= n; i += 6) ReadLeg(&fields[i], flight.Legs[made++]);
    flight.Legs.resize(made);
    return true;
}

// Feeds the lines of a file read in blocks to `onLine`. CR LF, CR and LF each
// end a line, also where a CR LF pair is split between two blocks.
template <class OnLine>
bool ForEachLineOfFile(const fs::path& path, OnLine&& onLine) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string buffer;
    buffer.reserve(kReadBlock + 4096);
    std::vector<char> block(kReadBlock);
    bool skipLineFeed = false;
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got == 0) {
            if (std::ferror(file)) ok = false;
            break;
        }
        size_t from = 0;
        if (skipLineFeed && buffer.empty() && block[0] == '\n') from = 1;
        skipLineFeed = false;
        buffer.append(block.data() + from, got - from);
        // Hand over everything up to the last line end; keep the rest.
        size_t last = buffer.find_last_of("\r\n");
        if (last == std::string::npos) continue;
        const std::string_view whole(buffer.data(), last + 1);
        for (std::string_view line : SplitLines(whole)) onLine(line);
        skipLineFeed = buffer[last] == '\r';
        buffer.erase(0, last + 1);
    }
    std::fclose(file);
    if (!ok) return false;
    if (!buffer.empty()) onLine(std::string_view(buffer));
    return true;
}

// The message for a file that could not be written. The old file is untouched.
void ReportNotWritten(const fs::path& file) {
    modMsgBox::MsgBoxEx("File '" + TextFromPath(file) + "' could not be written.", MsgStyle::vbCritical);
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
        if (leg.FixedEta)
            out.push_back('@');
        else if (leg.TouchAndGo)
            out.append("TNG");
        out.append(leg.ArrivalTime.view());
        out.push_back(',');
        out.append(leg.FlightLevel.view());
        out.push_back(',');
        out.append(leg.NumberMode.view());
        out.push_back(',');
        out.append(leg.FlightNumber.view());
        out.push_back(',');
        out.append(leg.Destination.view());
    }
}

}  // namespace

int32_t CountNonBlankLines(std::string_view text) {
    int32_t count = 0;
    for (std::string_view line : SplitLines(text))
        if (!TrimView(line).empty()) ++count;
    return count;
}

int32_t CountFileLines(const fs::path& path) {
    int32_t count = 0;
    ForEachLineOfFile(path, [&](std::string_view line) {
        if (!TrimView(line).empty()) ++count;
    });
    return count;
}

void ReadFlightPlansTxt() {
    std::vector<tFlight>().swap(gFlights);
    gLegCount = 0;
    UI().ProgressStep(kReadingStep, 100, 0);
    UI().DoEvents();

    std::error_code ec;
    const auto fileSize = fs::file_size(gPlanPath, ec);
    if (ec || !FileExists(gPlanPath)) {
        modMsgBox::MsgBoxEx("Flightplan file not found or access denied.", MsgStyle::vbCritical);
        return;
    }
    // 64-bit, so that files above 21 MB do not overflow total * 100.
    const int64_t size = static_cast<int64_t>(fileSize);
    int64_t total = 0;
    int32_t lineCounter = 0;
    int64_t legs = 0;
    std::vector<std::string_view> fields;
    fields.reserve(64);
    tFlight flight;
    const bool read = ForEachLineOfFile(gPlanPath, [&](std::string_view line) {
        total += static_cast<int64_t>(line.size());
        if (lineCounter > kProgressLines) {
            lineCounter = 0;
            const int64_t percent = DivTrunc(total * 100, size);
            UI().ProgressStep(kReadingStep, 100, static_cast<int32_t>(std::min<int64_t>(percent, INT32_MAX)));
            UI().DoEvents();
        } else {
            ++lineCounter;
        }
        if (!ReadFlightLine(line, fields, flight)) return;
        legs += static_cast<int64_t>(flight.Legs.size());
        gFlights.push_back(std::move(flight));
        flight = tFlight();
    });
    if (!read) {
        std::vector<tFlight>().swap(gFlights);
        gLegCount = 0;
        modMsgBox::MsgBoxEx("Flightplan file not found or access denied.", MsgStyle::vbCritical);
        return;
    }
    // Cut once to the flights taken.
    if (gFlights.capacity() - gFlights.size() > gFlights.size() / 8) gFlights.shrink_to_fit();
    gLegCount = static_cast<int32_t>(std::min<int64_t>(legs, INT32_MAX));
}

std::string FlightLine(const tFlight& flight) {
    std::string line;
    AppendFlightLine(line, flight);
    return line;
}

bool WriteFlightPlansTxt(const fs::path& path, const std::vector<tFlight>& flights) {
    if (gBackupPlan && !MakeBackupOnce(path)) {
        ReportNotWritten(BackupPathOf(path));
        return false;
    }
    const fs::path removedPath = path.parent_path() / kRemovedFileName;
    const bool anyRemoved = std::any_of(flights.begin(), flights.end(), [](const tFlight& f) { return f.Removed; });

    AtomicFileWriter plan(path);
    if (!plan.Open()) {
        ReportNotWritten(path);
        return false;
    }
    AtomicFileWriter removed(removedPath);
    if (anyRemoved && !removed.Open()) {
        ReportNotWritten(removedPath);
        return false;
    }
    constexpr size_t kFlushAt = 1 << 20;
    std::string planText, removedText;
    planText.reserve(kFlushAt + 8192);
    for (const tFlight& flight : flights) {
        std::string& out = flight.Removed ? removedText : planText;
        AppendFlightLine(out, flight);
        out.append("\r\n");
        if (out.size() >= kFlushAt) {
            (flight.Removed ? removed : plan).Write(out);
            out.clear();
        }
    }
    plan.Write(planText);
    if (!plan.Commit()) {
        ReportNotWritten(path);
        return false;
    }
    // "Removed Flights.txt" follows the flight plans file only once that is in
    // place, so a failed save never empties it.
    if (anyRemoved) {
        removed.Write(removedText);
        if (!removed.Commit()) {
            ReportNotWritten(removedPath);
            return false;
        }
    } else {
        std::error_code ec;
        if (FileExists(removedPath)) fs::remove(removedPath, ec);
    }
    return true;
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
