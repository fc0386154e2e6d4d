#include "FuzzTargets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

#include "core/model/ClassTable.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/ModelFiles.h"
#include "core/simulator/ResizeGates.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/IniFile.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace FuzzTargets {

namespace {

// One working folder per process for the readers that take a file, removed
// when the process ends.
struct WorkFolderOfProcess {
    fs::path Path;
    WorkFolderOfProcess() : Path(fs::temp_directory_path() / ("quellmar-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(Path);
    }
    ~WorkFolderOfProcess() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

const fs::path& WorkFolder() {
    static const WorkFolderOfProcess folder;
    return folder.Path;
}

fs::path WriteInput(const std::string& name, std::string_view bytes) {
    const fs::path file = WorkFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// The text of a file the program wrote in the working folder.
std::string WrittenFile(const std::string& name) {
    std::ifstream in(WorkFolder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Outcome Summary(std::string text) { return Outcome{false, std::move(text)}; }

// A text as a message shows it: between quotes, control bytes as \xNN (a NUL
// would end the message).
std::string Shown(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            const char* const digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string Differs(std::string_view got, std::string_view want) { return Shown(got) + " instead of " + Shown(want); }

// The first line (CR LF ended) where two texts differ, both sides quoted; or nothing.
std::string FirstLineDifference(const std::string& got, const std::string& want) {
    size_t at = 0, line = 1;
    for (;; ++line) {
        const size_t gotEnd = std::min(got.find("\r\n", at), got.size());
        const size_t wantEnd = std::min(want.find("\r\n", at), want.size());
        const std::string_view g = std::string_view(got).substr(at, gotEnd - at);
        const std::string_view w = std::string_view(want).substr(at, wantEnd - at);
        if (g != w || gotEnd != wantEnd)
            return "line " + std::to_string(line) + ": " + Differs(g, w);
        if (gotEnd >= got.size() || wantEnd >= want.size()) break;
        at = gotEnd + 2;
    }
    if (got.size() != want.size())
        return "a text of " + std::to_string(got.size()) + " bytes instead of " + std::to_string(want.size());
    return {};
}

Outcome Numbers(std::string_view bytes) {
    int64_t sum = 0;
    if (const auto v = TryParseInt64(bytes)) sum += *v;
    if (const auto v = TryParseInt32(bytes)) sum += *v;
    if (const auto v = TryParseDouble(bytes)) sum += static_cast<int64_t>(*v != 0);
    if (const auto v = TryParseBool(bytes)) sum += *v;
    const double val = Val(bytes);
    int32_t d = 0, m = 0;
    const bool position = modMath::ParseCoordinate(bytes, d, m);
    return Summary(std::to_string(sum) + " " + std::to_string(val) + " " + std::to_string(position));
}

// The plan set's three files in the working folder, the flight plans file named
// by gPlanPath.
void UsePlanFolder() {
    ResetAppState();
    ResetPlanSet();
    gPlanPath = WorkFolder() / "FlightPlans_F.txt";
    gPlanSuffix = "_F";
}

// The flight plans text read a second way, written from the file's layout
// alone and sharing nothing with the program's reader: lines end at CR, LF or
// CR LF; a line is cut before its first ";" or "//" and split at every ",";
// a line of at least 17 fields is a flight, the fields blank-trimmed; each
// group of six fields after the first five is a leg. Each flight also carries
// the line the writer must give back for it, the line's comment at its end.
struct ExpectedLeg {
    std::string Departure, Arrival;
    bool FixedEta = false, TouchAndGo = false;
    std::string Level, Mode, Number, Destination;
};

struct ExpectedFlight {
    std::string AircraftId, Registration, Percent, Period, FlightRules;
    std::vector<ExpectedLeg> Legs;
    std::string Line;
};

std::string Blanktrimmed(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    return std::string(field);
}

bool StartsNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

ExpectedLeg ExpectedLegOf(const std::vector<std::string_view>& f, size_t i) {
    ExpectedLeg leg;
    leg.Departure = Blanktrimmed(f[i]);
    leg.Arrival = Blanktrimmed(f[i + 1]);
    if (!leg.Arrival.empty() && leg.Arrival[0] == '@') {
        leg.FixedEta = true;
        leg.Arrival.erase(0, 1);
    }
    if (StartsNoCase(leg.Arrival, "TNG")) {
        leg.TouchAndGo = true;
        leg.Arrival.erase(0, 3);
    }
    // A level or number that is cut loses the blank the cut leaves at its end.
    leg.Level = Blanktrimmed(f[i + 2]);
    if (leg.Level.size() == 4)
        leg.Level = Blanktrimmed("0" + leg.Level.substr(0, 2));
    else if (leg.Level.size() > 4)
        leg.Level = Blanktrimmed(leg.Level.substr(0, 3));
    leg.Mode = Blanktrimmed(f[i + 3]);
    leg.Number = Blanktrimmed(f[i + 4]);
    if (leg.Number.size() > 4) leg.Number = Blanktrimmed(leg.Number.substr(0, 4));
    leg.Destination = Blanktrimmed(f[i + 5]);
    return leg;
}

// A line without the byte-order marks at its start (files joined end to
// end): where the run of blanks and marks that opens it holds a mark, the
// line starts after the last mark (the blanks after it stay).
std::string_view AfterLineStartMarks(std::string_view line) {
    size_t afterMarks = 0;
    for (size_t c = 0; c < line.size();) {
        if (line.substr(c).starts_with("\xEF\xBB\xBF")) {
            c += 3;
            afterMarks = c;
        } else if (line[c] == ' ' || line[c] == '\t') {
            ++c;
        } else {
            break;
        }
    }
    return line.substr(afterMarks);
}

// The fields of every line of a traffic file (flight plans, aircraft,
// airports): a UTF-8 byte-order mark at the start of the text is no part of
// it; lines end at CR, LF or CR LF; the marks at the start of a line, with
// blanks before or between them, are no part of it (its blanks after the last
// mark stay), and a last line with no line end that holds nothing else is no
// line; a line is cut before its first ";" or "//" and split at every ",".
// Fields are views into `text`. `wholeLines`, when given, gets each line as it
// stands (without those marks), uncut.
std::vector<std::vector<std::string_view>> TrafficLineFields(std::string_view text,
                                                             std::vector<std::string_view>* wholeLines = nullptr) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::vector<std::string_view>> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view whole = text.substr(at, end - at);
        std::string_view line = AfterLineStartMarks(whole);
        if (end == text.size() && line.size() < whole.size() && line.empty()) break;
        if (wholeLines) wholeLines->push_back(line);
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        for (size_t c = 0; c < line.size(); ++c) {
            if (line[c] == ';' || (line[c] == '/' && c + 1 < line.size() && line[c + 1] == '/')) {
                line = line.substr(0, c);
                break;
            }
        }
        std::vector<std::string_view>& f = lines.emplace_back();
        for (size_t start = 0;;) {
            const size_t comma = line.find(',', start);
            f.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    return lines;
}

// The comment after the fields of a line as it stands (without the marks at
// its start): from the blanks before its first ";" or "//" to the line end;
// empty when there is none.
std::string LineCommentOf(std::string_view line) {
    for (size_t c = 0; c < line.size(); ++c) {
        if (line[c] != ';' && !(line[c] == '/' && c + 1 < line.size() && line[c + 1] == '/')) continue;
        while (c > 0 && (line[c - 1] == ' ' || line[c - 1] == '\t')) --c;
        return std::string(line.substr(c));
    }
    return {};
}

// A record's line as a writer gives it back: its fields, then its comment; a
// comment that starts with "/" after fields that end in one (fields after
// the last whole leg of a flight are dropped) is kept apart by a blank, so
// that it does not start a character early and take that "/" with it.
std::string WithComment(std::string fields, std::string_view comment) {
    if (!comment.empty() && comment.front() == '/' && !fields.empty() && fields.back() == '/') fields += ' ';
    return fields.append(comment);
}

// The flights of a text, and (`wholeText`, when given) the text a save of
// them with the file's comment lines gives back: each comment line (blank, or
// nothing before its ";" or "//") as it stands, each flight as its line,
// other lines not at all.
std::vector<ExpectedFlight> ExpectedFlights(std::string_view text, std::string* wholeText = nullptr) {
    std::vector<ExpectedFlight> flights;
    std::vector<std::string_view> whole;
    const std::vector<std::vector<std::string_view>> lines = TrafficLineFields(text, &whole);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string_view>& f = lines[k];
        if (f.size() == 1 && Blanktrimmed(f[0]).empty() && wholeText) wholeText->append(whole[k]).append("\r\n");
        if (f.size() < 17) continue;
        ExpectedFlight& flight = flights.emplace_back();
        flight.AircraftId = Blanktrimmed(f[0]);
        flight.Registration = Blanktrimmed(f[1]);
        flight.Percent = Blanktrimmed(f[2]);
        if (!flight.Percent.empty() &&
            TryParseInt32(std::string_view(flight.Percent).substr(0, flight.Percent.size() - 1)) == 100)
            flight.Percent = "99%";
        flight.Period = Blanktrimmed(f[3]);
        flight.FlightRules = Blanktrimmed(f[4]);
        flight.Line = flight.AircraftId + "," + flight.Registration + "," + flight.Percent + "," + flight.Period +
                      "," + flight.FlightRules;
        for (size_t i = 5; i + 5 < f.size(); i += 6) {
            const ExpectedLeg& leg = flight.Legs.emplace_back(ExpectedLegOf(f, i));
            // The writer's prefixes: "@" for a fixed arrival, then "TNG" for a touch and go.
            const std::string prefix = std::string(leg.FixedEta ? "@" : "") + (leg.TouchAndGo ? "TNG" : "");
            flight.Line += "," + leg.Departure + "," + prefix + leg.Arrival + "," + leg.Level + "," + leg.Mode + "," +
                           leg.Number + "," + leg.Destination;
        }
        flight.Line = WithComment(flight.Line, LineCommentOf(whole[k]));
        if (wholeText) wholeText->append(flight.Line).append("\r\n");
    }
    return flights;
}

// The reader's flights field by field against the independent reading; the
// first difference, or nothing.
std::string FirstDifference(const std::vector<tFlight>& read, const std::vector<ExpectedFlight>& expected) {
    if (read.size() != expected.size())
        return std::to_string(read.size()) + " flights read, " + std::to_string(expected.size()) + " in the text";
    for (size_t k = 0; k < read.size(); ++k) {
        const tFlight& r = read[k];
        const ExpectedFlight& e = expected[k];
        const std::string flight = "flight " + std::to_string(k) + ": ";
        const std::pair<std::string_view, const std::string*> fields[] = {
            {r.AircraftId.view(), &e.AircraftId}, {r.Registration.view(), &e.Registration},
            {r.Percent.view(), &e.Percent},       {r.Period.view(), &e.Period},
            {r.FlightRules.view(), &e.FlightRules}};
        for (const auto& [got, want] : fields)
            if (got != *want) return flight + "field " + Differs(got, *want);
        if (r.Removed) return flight + "read as removed";
        if (r.Legs.size() != e.Legs.size()) return flight + std::to_string(r.Legs.size()) + " legs read";
        for (size_t i = 0; i < r.Legs.size(); ++i) {
            const tLeg& rl = r.Legs[i];
            const ExpectedLeg& el = e.Legs[i];
            const std::string leg = flight + "leg " + std::to_string(i) + ": ";
            const std::pair<std::string_view, const std::string*> legFields[] = {
                {rl.DepartureTime.view(), &el.Departure}, {rl.ArrivalTime.view(), &el.Arrival},
                {rl.FlightLevel.view(), &el.Level},       {rl.NumberMode.view(), &el.Mode},
                {rl.FlightNumber.view(), &el.Number},     {rl.Destination.view(), &el.Destination}};
            for (const auto& [got, want] : legFields)
                if (got != *want) return leg + "field " + Differs(got, *want);
            if (rl.FixedEta != el.FixedEta) return leg + "fixed arrival mark";
            if (rl.TouchAndGo != el.TouchAndGo) return leg + "touch-and-go mark";
        }
    }
    return {};
}

Outcome FlightPlans(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("FlightPlans_F.txt", bytes);
    modConfig::ReadFlightPlansTxt();
    // What was read is what the text holds, field by field.
    const std::vector<ExpectedFlight> expected = ExpectedFlights(bytes);
    if (const std::string difference = FirstDifference(gFlights, expected); !difference.empty())
        throw std::logic_error("the flight plans reader does not read what the text holds: " + difference);
    // It writes back as the text gives it, and reads again to the same lines.
    const auto writtenLines = [] {
        std::string text;
        for (const tFlight& f : gFlights) text += modConfig::FlightLine(f) + "\r\n";
        return text;
    };
    const std::string written = writtenLines();
    std::string expectedText;
    for (const ExpectedFlight& f : expected) expectedText += f.Line + "\r\n";
    if (const std::string difference = FirstLineDifference(written, expectedText); !difference.empty())
        throw std::logic_error("the flight plans writer does not write what was read: " + difference);
    // The save of the set gives back the comment lines too, in their places.
    std::string expectedFile;
    ExpectedFlights(bytes, &expectedFile);
    gBackupPlan = false;
    if (!modConfig::WriteFlightPlansTxt(WorkFolder() / "FlightPlans_S.txt", gFlights, nullptr, &gFlightPlansComments))
        throw std::logic_error("the flight plans writer could not write its file");
    if (const std::string difference = FirstLineDifference(WrittenFile("FlightPlans_S.txt"), expectedFile);
        !difference.empty())
        throw std::logic_error("the flight plans save does not write what was read: " + difference);
    const size_t count = gFlights.size();
    UsePlanFolder();
    WriteInput("FlightPlans_F.txt", written);
    modConfig::ReadFlightPlansTxt();
    const std::string again = writtenLines();
    const size_t countAgain = gFlights.size();
    // The flights read again are the flights written, field by field and mark by mark.
    const std::string changed = countAgain == count ? FirstDifference(gFlights, expected) : std::string();
    ResetPlanSet();
    if (countAgain != count)
        throw std::logic_error("the flight plans do not read back what they write: " + std::to_string(countAgain) +
                               " flights instead of " + std::to_string(count));
    if (!changed.empty()) throw std::logic_error("the flight plans do not read back what they write: " + changed);
    if (const std::string difference = FirstLineDifference(again, written); !difference.empty())
        throw std::logic_error("the flight plans do not read back what they write: " + difference);
    return Summary(std::to_string(count) + " flights, " + std::to_string(written.size()) + " bytes");
}

// A traffic file's records as rows of text fields, each with the line the
// writer must give back for it; and its comment lines (blank or nothing before
// a ";" or "//"), which the writer gives back as they stand, in their places.
struct ExpectedRecord {
    std::vector<std::string> Fields;
    std::string Line;
    bool Comment = false;
};

// The records and comment lines of a traffic file's text: a line of `fields`
// fields is a record (`make` gives it its fields and line, which ends in the
// line's comment).
template <class Make>
std::vector<ExpectedRecord> ExpectedRecords(std::string_view text, size_t fields, Make&& make) {
    std::vector<ExpectedRecord> records;
    std::vector<std::string_view> whole;
    const std::vector<std::vector<std::string_view>> lines = TrafficLineFields(text, &whole);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string_view>& f = lines[k];
        if (f.size() == 1 && Blanktrimmed(f[0]).empty())
            records.push_back({{}, std::string(whole[k]), true});
        else if (f.size() == fields)
            records.push_back(make(f, whole[k]));
    }
    return records;
}

// The first record whose fields differ from the independent reading, named; or nothing.
std::string FirstRecordDifference(const std::vector<std::vector<std::string>>& read,
                                  std::vector<ExpectedRecord> expected, const char* const* names) {
    std::erase_if(expected, [](const ExpectedRecord& r) { return r.Comment; });
    if (read.size() != expected.size())
        return std::to_string(read.size()) + " read, " + std::to_string(expected.size()) + " in the text";
    for (size_t k = 0; k < read.size(); ++k)
        for (size_t i = 0; i < read[k].size(); ++i)
            if (read[k][i] != expected[k].Fields[i])
                return "record " + std::to_string(k) + ", " + names[i] + ": " +
                       Differs(read[k][i], expected[k].Fields[i]);
    return {};
}

// Reads with `read` and checks the records against the independent reading of
// `text` (by `expectedOf`), writes them with `write` and checks the file
// against the expected lines, then reads the written file back.
void CheckTrafficRoundTrip(const std::string& what, const std::string& fileName, const char* const* names,
                           std::vector<ExpectedRecord> (*expectedOf)(std::string_view), std::string_view text,
                           bool (*read)(), bool (*write)(), std::vector<std::vector<std::string>> (*records)()) {
    const std::vector<ExpectedRecord> expected = expectedOf(text);
    if (const std::string difference = FirstRecordDifference(records(), expected, names); !difference.empty())
        throw std::logic_error("the " + what + " reader does not read what the text holds: " + difference);
    gBackupPlan = false;
    if (!write()) throw std::logic_error("the " + what + " writer could not write its file");
    const std::string written = WrittenFile(fileName);
    std::string expectedText;
    for (const ExpectedRecord& r : expected) expectedText += r.Line + "\r\n";
    if (const std::string difference = FirstLineDifference(written, expectedText); !difference.empty())
        throw std::logic_error("the " + what + " writer does not write what was read: " + difference);
    // The file written reads as its text holds, and as the records first read:
    // no first field starts with a mark that the next read would drop.
    if (!read()) throw std::logic_error("the " + what + " file written could not be read");
    if (const std::string difference = FirstRecordDifference(records(), expectedOf(written), names);
        !difference.empty())
        throw std::logic_error("the " + what + " do not read back what they write: " + difference);
    if (const std::string difference = FirstRecordDifference(records(), expected, names); !difference.empty())
        throw std::logic_error("the " + what + " do not read back as they were read: " + difference);
}

// The airports text read a second way: every line of four fields is an
// airport, its fields blank-trimmed (code, latitude, longitude, altitude),
// with the comment after them; the comment lines stay as they stand.
std::vector<ExpectedRecord> ExpectedAirports(std::string_view text) {
    return ExpectedRecords(text, 4, [](const std::vector<std::string_view>& f, std::string_view line) {
        ExpectedRecord a;
        for (const std::string_view field : f) a.Fields.push_back(Blanktrimmed(field));
        a.Line = WithComment(a.Fields[0] + "," + a.Fields[1] + "," + a.Fields[2] + "," + a.Fields[3],
                             LineCommentOf(line));
        a.Fields.push_back(LineCommentOf(line));
        return a;
    });
}

std::vector<std::vector<std::string>> AirportsRead() {
    std::vector<std::vector<std::string>> rows;
    for (const tPlanAirport& a : gPlanAirports)
        rows.push_back({a.Icao, a.Latitude, a.Longitude, a.Altitude, a.LineComment});
    return rows;
}

Outcome Airports(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("Airports_F.txt", bytes);
    modConfig::ReadAirportsTxt();
    // What was read is what the text holds, field by field; it writes back as
    // the text gives it and reads again to the same airports.
    static const char* const kNames[] = {"code", "latitude", "longitude", "altitude", "comment"};
    CheckTrafficRoundTrip("airports", "Airports_F.txt", kNames, &ExpectedAirports, bytes,
                          &modConfig::ReadAirportsTxt, &modConfig::WriteAirportsTxt, &AirportsRead);
    // Distances and courses between the airports read (as the reports and the
    // shuffle ask for them), and from each to a code that is none of them.
    gPlanLoaded = true;
    int64_t total = 0;
    const size_t n = std::min<size_t>(gPlanAirports.size(), 8);
    for (size_t i = 0; i < n; ++i) {
        const std::string a = gPlanAirports[i].Icao;
        total += modMath::GetAirportDistance(a, "?unknown?");
        for (size_t j = 0; j < n; ++j) {
            total += modMath::GetAirportDistance(a, gPlanAirports[j].Icao);
            total += modMath::GetAirportCourse(a, gPlanAirports[j].Icao);
        }
    }
    const size_t count = gPlanAirports.size();
    gPlanLoaded = false;
    ResetPlanSet();
    return Summary(std::to_string(count) + " airports, " + std::to_string(total));
}

// The aircraft text read a second way: every line of three fields is an
// aircraft: id and cruise speed blank-trimmed; the title blank-trimmed, then
// without one double quote at each end, then blank-trimmed again; the
// comment after the fields with them; the comment lines stay as they stand.
std::vector<ExpectedRecord> ExpectedAircraft(std::string_view text) {
    return ExpectedRecords(text, 3, [](const std::vector<std::string_view>& f, std::string_view line) {
        std::string title = Blanktrimmed(f[2]);
        if (title.starts_with('"')) title.erase(0, 1);
        if (title.ends_with('"')) title.pop_back();
        ExpectedRecord a;
        a.Fields = {Blanktrimmed(f[0]), Blanktrimmed(f[1]), Blanktrimmed(title), LineCommentOf(line)};
        a.Line = WithComment(a.Fields[0] + "," + a.Fields[1] + ",\"" + a.Fields[2] + "\"", a.Fields[3]);
        return a;
    });
}

std::vector<std::vector<std::string>> AircraftRead() {
    std::vector<std::vector<std::string>> rows;
    for (const tPlanAircraft& a : gPlanAircraft) rows.push_back({a.AircraftId, a.CruiseSpeed, a.Title, a.LineComment});
    return rows;
}

Outcome Aircraft(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("Aircraft_F.txt", bytes);
    modConfig::ReadAircraftTxt();
    // What was read is what the text holds, field by field; it writes back as
    // the text gives it and reads again to the same aircraft.
    static const char* const kNames[] = {"id", "cruise speed", "title", "comment"};
    CheckTrafficRoundTrip("aircraft", "Aircraft_F.txt", kNames, &ExpectedAircraft, bytes,
                          &modConfig::ReadAircraftTxt, &modConfig::WriteAircraftTxt, &AircraftRead);
    const size_t count = gPlanAircraft.size();
    ResetPlanSet();
    return Summary(std::to_string(count) + " aircraft");
}

// The class table text read a second way, from the file's layout alone: lines
// end at LF or CR LF (a lone CR stays in its line); empty lines are skipped; a
// line starting with "[" ends the section, and opens one when a "]" follows
// and the text between, blank-trimmed and split at ",", starts with a class
// name (case ignored). A class header other than "Not Used" carries ten
// values (the Huge Jet header at least ten); each number field must convert,
// except the Mid Prop minimum level, kept as written. Inside a section a line
// starting with ";" is a comment. Byte-order marks at the start of a line,
// with blanks before or between them, are no part of it (the blanks after
// the last mark stay). In "Not Used" every other line is an id,
// blank-trimmed; in the other classes a line is an id alone or the id and ten
// values, and any other field count makes the file unreadable.
// The number and upper-case conversions are the program's own, which have
// tests of their own; what is read here a second way is the layout.
struct ExpectedClassTable {
    bool Loads = true;
    tClassDefaultsSet Defaults = modConfig::BuiltInClassDefaults();
    tClassTable Table;
};

ExpectedClassTable ExpectedClassTableOf(std::string_view text) {
    ExpectedClassTable t;
    const auto unreadable = [] {
        ExpectedClassTable u;
        u.Loads = false;
        return u;
    };
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int32_t section = AircraftClass::None;
    const auto fieldsOf = [](std::string_view line) {
        std::vector<std::string_view> f;
        for (size_t start = 0;;) {
            const size_t comma = line.find(',', start);
            f.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) return f;
            start = comma + 1;
        }
    };
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        else if (end > at && text[end - 1] == '\r') --end;
        const std::string_view line = AfterLineStartMarks(text.substr(at, end - at));
        at = next;
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = AircraftClass::None;
            const size_t close = line.find(']', 1);
            if (close == std::string_view::npos) continue;
            const std::string header = UCase(Blanktrimmed(line.substr(1, close - 1)));
            const std::vector<std::string_view> f = fieldsOf(header);
            int32_t cls = AircraftClass::None;
            for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
                if (f[0] == UCase(AircraftClass::Names[static_cast<size_t>(c)])) cls = c;
            if (cls == AircraftClass::None) continue;
            if (cls != AircraftClass::NotUsed) {
                if (f.size() < 11 || (f.size() > 11 && cls != AircraftClass::HugeJet)) return unreadable();
                // In file order: cruise speed, minimum and maximum level, minimum
                // and maximum range, runway length, runway types, minimum
                // parking radius, parking types, IFR percentage.
                int32_t n[11] = {};
                for (const size_t i : {1, 2, 3, 4, 5, 6, 8, 10}) {
                    const auto v = TryParseInt32(f[i]);
                    if (v)
                        n[i] = *v;
                    else if (!(i == 2 && cls == AircraftClass::MidProp))
                        return unreadable();
                }
                tClassDefaults& d = *t.Defaults.Of(cls);
                d = tClassDefaults{n[3], n[2], n[5], n[4], n[1], n[6], std::string(f[7]), n[8], std::string(f[9]),
                                   n[10], cls == AircraftClass::MidProp ? std::string(f[2]) : std::string()};
            }
            section = cls;
            continue;
        }
        if (section == AircraftClass::None || line[0] == ';') continue;
        tClassEntry& e = t.Table.List(section).emplace_back();
        if (section == AircraftClass::NotUsed) {
            e.Id = Blanktrimmed(line);
            continue;
        }
        const std::vector<std::string_view> f = fieldsOf(line);
        if (f.size() == 1) {
            e = tClassEntry{std::string(line), -1, -1, -1, -1, -1, -1, "", -1, "", -1};
        } else if (f.size() == 11) {
            const auto n = [&f](size_t i) { return TryParseInt32(f[i]).value_or(0); };
            e = tClassEntry{std::string(f[0]), n(5), n(4), n(3), n(2), n(1), n(6), std::string(f[7]), n(8),
                            std::string(f[9]), n(10)};
        } else {
            return unreadable();
        }
    }
    return t;
}

// The text the writer must give for a table read as expected, from its first
// header on: the seven class headers in class order, each with its entries
// and an empty line, then "[Not Used]" and its ids. Entries without an id are
// left out, and an entry holding nothing but its id (-1 in every number, empty
// texts, as an id-only line gives it) is written as its id alone; any other
// is written with its ten values, -1 numbers included.
std::string ExpectedClassTableText(const ExpectedClassTable& t) {
    std::string out;
    const auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c) {
        const tClassDefaults& d = *t.Defaults.Of(c);
        const std::string minFL =
            c == AircraftClass::MidProp && !d.MinFLText.empty() ? d.MinFLText : std::to_string(d.MinFL);
        line("[" + std::string(AircraftClass::Names[static_cast<size_t>(c)]) + "," + std::to_string(d.CruiseSpeed) +
             "," + minFL + "," + std::to_string(d.MaxFL) + "," + std::to_string(d.MinRange) + "," +
             std::to_string(d.MaxRange) + "," + std::to_string(d.RunwayLength) + "," + d.RunwayTypes + "," +
             std::to_string(d.MinParkingRadius) + "," + d.ParkingTypes + "," + std::to_string(d.IFRPercent) + "]");
        for (const tClassEntry& e : t.Table.List(c)) {
            if (e.Id.empty()) continue;
            if (e.CruiseSpeed == -1 && e.MinFlightLevel == -1 && e.MaxFlightLevel == -1 && e.MinRange == -1 &&
                e.MaxRange == -1 && e.RunwayLength == -1 && e.RunwayTypes.empty() && e.MinParkingRadius == -1 &&
                e.ParkingTypes.empty() && e.IfrPercent == -1) {
                line(e.Id);
                continue;
            }
            line(e.Id + "," + std::to_string(e.CruiseSpeed) + "," + std::to_string(e.MinFlightLevel) + "," +
                 std::to_string(e.MaxFlightLevel) + "," + std::to_string(e.MinRange) + "," +
                 std::to_string(e.MaxRange) + "," + std::to_string(e.RunwayLength) + "," + e.RunwayTypes + "," +
                 std::to_string(e.MinParkingRadius) + "," + e.ParkingTypes + "," + std::to_string(e.IfrPercent));
        }
        line("");
    }
    line("[Not Used]");
    for (const tClassEntry& e : t.Table.List(AircraftClass::NotUsed))
        if (!e.Id.empty()) line(e.Id);
    return out;
}

// The reader's class table field by field against the independent reading;
// the first difference, or nothing.
std::string FirstClassTableDifference(const tClassTable& table, const tClassDefaultsSet& defaults,
                                      const ExpectedClassTable& expected) {
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c) {
        const std::string cls = "class '" + std::string(AircraftClass::Names[static_cast<size_t>(c)]) + "'";
        if (const tClassDefaults* d = defaults.Of(c)) {
            const tClassDefaults& e = *expected.Defaults.Of(c);
            const std::tuple<const char*, int32_t, int32_t> numbers[] = {
                {"cruise speed", d->CruiseSpeed, e.CruiseSpeed},
                {"minimum level", d->MinFL, e.MinFL},
                {"maximum level", d->MaxFL, e.MaxFL},
                {"minimum range", d->MinRange, e.MinRange},
                {"maximum range", d->MaxRange, e.MaxRange},
                {"runway length", d->RunwayLength, e.RunwayLength},
                {"minimum parking radius", d->MinParkingRadius, e.MinParkingRadius},
                {"IFR percentage", d->IFRPercent, e.IFRPercent}};
            for (const auto& [name, got, want] : numbers)
                if (got != want)
                    return cls + " header, " + name + ": " + std::to_string(got) + " instead of " +
                           std::to_string(want);
            const std::tuple<const char*, const std::string*, const std::string*> texts[] = {
                {"runway types", &d->RunwayTypes, &e.RunwayTypes},
                {"parking types", &d->ParkingTypes, &e.ParkingTypes},
                {"minimum level as written", &d->MinFLText, &e.MinFLText}};
            for (const auto& [name, got, want] : texts)
                if (*got != *want) return cls + " header, " + name + ": " + Differs(*got, *want);
        }
        const std::vector<tClassEntry>& read = table.List(c);
        const std::vector<tClassEntry>& want = expected.Table.List(c);
        if (read.size() != want.size())
            return cls + ": " + std::to_string(read.size()) + " entries read, " + std::to_string(want.size()) +
                   " in the text";
        for (size_t k = 0; k < read.size(); ++k) {
            const tClassEntry& r = read[k];
            const tClassEntry& e = want[k];
            const std::string entry = cls + " entry " + std::to_string(k) + ", ";
            const std::tuple<const char*, int32_t, int32_t> numbers[] = {
                {"cruise speed", r.CruiseSpeed, e.CruiseSpeed},
                {"minimum level", r.MinFlightLevel, e.MinFlightLevel},
                {"maximum level", r.MaxFlightLevel, e.MaxFlightLevel},
                {"minimum range", r.MinRange, e.MinRange},
                {"maximum range", r.MaxRange, e.MaxRange},
                {"runway length", r.RunwayLength, e.RunwayLength},
                {"minimum parking radius", r.MinParkingRadius, e.MinParkingRadius},
                {"IFR percentage", r.IfrPercent, e.IfrPercent}};
            for (const auto& [name, got, wanted] : numbers)
                if (got != wanted)
                    return entry + name + ": " + std::to_string(got) + " instead of " + std::to_string(wanted);
            const std::tuple<const char*, const std::string*, const std::string*> texts[] = {
                {"id", &r.Id, &e.Id}, {"runway types", &r.RunwayTypes, &e.RunwayTypes},
                {"parking types", &r.ParkingTypes, &e.ParkingTypes}};
            for (const auto& [name, got, wanted] : texts)
                if (*got != *wanted) return entry + name + ": " + Differs(*got, *wanted);
        }
    }
    return {};
}

// The written text from its first header on, after checking that what comes
// before holds only empty and comment lines (which the reader skips).
std::string FromFirstHeader(const std::string& text) {
    const size_t header = text.starts_with("[") ? 0 : text.find("\r\n[");
    if (header == std::string::npos) throw std::logic_error("the class table writer writes no class header");
    const std::string_view before(text.data(), header);
    for (size_t at = 0; at < before.size();) {
        const size_t end = std::min(before.find("\r\n", at), before.size());
        if (end > at && before[at] != ';')
            throw std::logic_error("the class table writer writes a line before the first header that is no comment: " +
                                   std::string(before.substr(at, end - at)));
        at = end + 2;
    }
    return text.substr(header == 0 ? 0 : header + 2);
}

// A text's lines with their line ends, read the model's way (a line ends at
// LF, a CR right before it belongs to the line end).
std::vector<std::pair<std::string_view, std::string_view>> LinesWithEnds(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t lf = text.find('\n', at);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(at), std::string_view());
            break;
        }
        const size_t end = lf > at && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.emplace_back(text.substr(at, end - at), text.substr(end, lf + 1 - end));
        at = lf + 1;
    }
    return lines;
}

// A save of a table with one entry removed and one added changes the file in
// those two lines only: `after` without its `added` line is `before` without
// one line, except that a last line without a line end gets one when a line
// is written after it.
void CheckOnlyTheseLinesChanged(std::string_view before, std::string_view after, std::string_view added) {
    auto a = LinesWithEnds(before);
    auto b = LinesWithEnds(after);
    const auto mark = std::find_if(b.begin(), b.end(), [&](const auto& l) { return l.first == added; });
    if (mark == b.end() || mark->second != "\r\n")
        throw std::logic_error("the class table writer does not write a new entry as a line of its own");
    b.erase(mark);
    if (a.size() != b.size() + 1)
        throw std::logic_error("the class table writer changes other lines than those of the entries that changed");
    bool skipped = false;
    for (size_t i = 0, j = 0; i < a.size(); ++i) {
        const bool lastGetsAnEnd = i + 1 == a.size() && a[i].second.empty() && j < b.size() && b[j].second == "\r\n";
        if (j < b.size() && a[i].first == b[j].first && (a[i].second == b[j].second || lastGetsAnEnd)) {
            ++j;
        } else if (!skipped) {
            skipped = true;
        } else {
            throw std::logic_error("the class table writer changes the line '" + std::string(a[i].first) +
                                   "', which holds no entry that changed");
        }
    }
}

Outcome ClassTable(std::string_view bytes) {
    App::SetPath(WorkFolder());
    WriteInput("KLOD_AC.CFG", bytes);
    const ExpectedClassTable expected = ExpectedClassTableOf(bytes);
    const bool loaded = modConfig::LoadAircraftClassCfg();
    if (loaded != expected.Loads)
        throw std::logic_error(loaded ? "the class table reader loads a text that holds a malformed line"
                                      : "the class table reader refuses a text that holds no malformed line");
    if (!loaded) return Outcome{true, "not loaded"};
    // What was read is what the text holds, field by field.
    if (const std::string difference = FirstClassTableDifference(gClassTable, gClassDefaults, expected);
        !difference.empty())
        throw std::logic_error("the class table reader does not read what the text holds: " + difference);

    // A save of the table as read gives the file back byte for byte, whatever
    // it holds (the byte-order mark aside, which the save writes back).
    const std::string_view old = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    std::string problem;
    const std::optional<std::string> same =
        modConfig::RewriteAircraftClassCfg(old, gClassTable, gClassDefaults, problem);
    if (!same) throw std::logic_error("the class table writer refuses the table it read: " + problem);
    if (*same != old) throw std::logic_error("the class table writer changes a file whose table did not change");

    // One entry moved, as the editor moves it: the first of the first class
    // that has one goes, a new one is appended to that class. The file reads
    // back as the changed table, and only those two lines change.
    const std::string marker = "\x01\x02 moved \x03";
    tClassTable changed = gClassTable;
    for (const int32_t c : {AircraftClass::MicroProp, AircraftClass::MidProp, AircraftClass::LargeProp,
                            AircraftClass::MicroJet, AircraftClass::SmallJet, AircraftClass::LargeJet,
                            AircraftClass::HugeJet, AircraftClass::NotUsed}) {
        auto& list = changed.List(c);
        if (list.empty()) continue;
        list.erase(list.begin());
        tClassEntry added;
        added.Id = marker;
        if (c != AircraftClass::NotUsed) added = tClassEntry{marker, -1, -1, -1, -1, -1, -1, "", -1, "", -1};
        list.push_back(added);
        const std::optional<std::string> moved =
            modConfig::RewriteAircraftClassCfg(old, changed, gClassDefaults, problem);
        if (!moved) throw std::logic_error("the class table writer refuses an entry that reads back: " + problem);
        const ExpectedClassTable again = ExpectedClassTableOf(*moved);
        if (!again.Loads || !(again.Table == changed) || !(again.Defaults == gClassDefaults))
            throw std::logic_error("the class table writer writes a moved entry that does not read back");
        CheckOnlyTheseLinesChanged(old, *moved, marker);
        break;
    }

    // The whole table into a new file: refused when it could not be read back
    // (the save refuses it with this reason).
    if (const std::string refused = modConfig::CheckAircraftClassTable(gClassTable, gClassDefaults);
        !refused.empty())
        return Summary("read, not written whole: " + refused);
    // It writes as the text gives it, and reads again to the same table.
    const std::string text = modConfig::FormatAircraftClassCfg(gClassTable, gClassDefaults);
    if (const std::string difference = FirstLineDifference(FromFirstHeader(text), ExpectedClassTableText(expected));
        !difference.empty())
        throw std::logic_error("the class table writer does not write what was read, from its first header on: " +
                               difference);
    WriteInput("KLOD_AC.CFG", text);
    if (!modConfig::LoadAircraftClassCfg() || modConfig::FormatAircraftClassCfg(gClassTable, gClassDefaults) != text)
        throw std::logic_error("the class table does not read back what it writes");
    return Summary(std::to_string(text.size()) + " bytes written back");
}

// A profile text read a second way, from its layout alone: lines end at CR,
// LF or CR LF; a line is blank-trimmed; one starting with "[" and holding a "]"
// is a section header, named by the blank-trimmed text between; in a section a
// line not starting with ";" or "[" and holding a "=" after a non-blank key is
// a key line (key and value blank-trimmed). Of sections and keys of the same
// name (case ignored) the first counts. A UTF-8 byte order mark at the start is
// no part of the text.
struct ProfileSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Keys;
};

std::vector<ProfileSection> ProfileSections(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ProfileSection> sections;
    ProfileSection* current = nullptr;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string line = Blanktrimmed(text.substr(at, end - at));
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        if (line.starts_with('[')) {
            const size_t close = line.find(']', 1);
            if (close == std::string::npos) continue;
            const std::string name = Blanktrimmed(std::string_view(line).substr(1, close - 1));
            current = nullptr;
            bool repeated = false;
            for (const ProfileSection& s : sections) repeated = repeated || EqualsNoCase(s.Name, name);
            if (!repeated) current = &sections.emplace_back(ProfileSection{name, {}});
            continue;
        }
        if (!current || line.empty() || line[0] == ';') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Blanktrimmed(std::string_view(line).substr(0, eq));
        if (key.empty()) continue;
        bool repeated = false;
        for (const auto& [k, v] : current->Keys) repeated = repeated || EqualsNoCase(k, key);
        if (!repeated) current->Keys.emplace_back(key, Blanktrimmed(std::string_view(line).substr(eq + 1)));
    }
    return sections;
}

// Every section and key of `after` against `before` with `key` set to `value`
// in every section that can be named: the first difference, or nothing.
std::string FirstProfileDifference(const std::vector<ProfileSection>& before, const std::vector<ProfileSection>& after,
                                   const std::string& key, const std::string& value) {
    if (after.size() != before.size())
        return std::to_string(after.size()) + " sections instead of " + std::to_string(before.size());
    for (size_t k = 0; k < before.size(); ++k) {
        const ProfileSection& b = before[k];
        const ProfileSection& a = after[k];
        const std::string section = "section '" + b.Name + "'";
        if (a.Name != b.Name) return section + " named '" + a.Name + "'";
        std::vector<std::pair<std::string, std::string>> want = b.Keys;
        // A section without a name cannot be named to set a value in it.
        if (!b.Name.empty()) {
            bool found = false;
            for (auto& [k2, v] : want)
                if (EqualsNoCase(k2, key)) v = value, found = true;
            if (!found) want.emplace_back(key, value);
        }
        if (a.Keys.size() != want.size())
            return section + ": " + std::to_string(a.Keys.size()) + " keys instead of " + std::to_string(want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            if (!EqualsNoCase(a.Keys[i].first, want[i].first))
                return section + ": key " + Differs(a.Keys[i].first, want[i].first);
            if (a.Keys[i].second != want[i].second)
                return section + ", " + want[i].first + ": " + Differs(a.Keys[i].second, want[i].second);
        }
    }
    return {};
}

Outcome AircraftCfg(std::string_view bytes) {
    const fs::path folder = WorkFolder() / "Aircraft" / "Jet";
    fs::create_directories(folder);
    WriteInput("Aircraft/Jet/aircraft.cfg", bytes);
    gFSAircraft.clear();
    modFlightSim::ReadAircraftCfg(folder, true);
    modFlightSim::CheckFSAircraftFiles();
    const size_t count = gFSAircraft.size();
    // The profile reader on its own, with a value set in every section and
    // written back as a save writes it (after the byte-order mark the file
    // had): every section and key reads as before but for that value.
    IniFile ini{std::string(bytes)};
    const std::vector<ProfileSection> before = ProfileSections(bytes);
    for (const std::string& section : ini.SectionNames()) {
        (void)ini.GetProfile(section, "title");
        (void)ini.Set(section, "atc_parking_types", "GATE,RAMP");
    }
    const std::string saved = (bytes.starts_with("\xEF\xBB\xBF") ? "\xEF\xBB\xBF" : "") + ini.Text();
    if (const std::string difference =
            FirstProfileDifference(before, ProfileSections(saved), "atc_parking_types", "GATE,RAMP");
        !difference.empty())
        throw std::logic_error("the profile writer does not keep what the text holds: " + difference);
    gFSAircraft.clear();
    return Summary(std::to_string(count) + " records, " + std::to_string(ini.Text().size()) + " bytes");
}

Outcome ModelFiles(std::string_view bytes) {
    int32_t format = 0, radius = 0;
    modFlightSim::ParseModelHeader(bytes, format, radius);
    const int32_t airType = modFlightSim::ParseAirType(bytes);
    return Summary(std::to_string(format) + " " + std::to_string(radius) + " " + std::to_string(airType));
}

Outcome Scenery(std::string_view bytes) {
    std::vector<tSceneryAirport> airports;
    int32_t count = 0;
    try {
        modAFDBGL::ReadAFDBytes(bytes, "fuzz.bgl", airports, count);
    } catch (const SceneryFormatError& e) {
        return Outcome{true, e.what()};
    }
    if (static_cast<size_t>(count) != airports.size()) throw std::logic_error("count and table differ");
    for (const tSceneryAirport& a : airports) {
        for (const tSceneryRunway& r : a.Runways)
            if (!(r.Heading >= 0.0f && r.Heading < 360.0f)) throw std::logic_error("runway heading out of range");
        for (const tSceneryParking& p : a.Parkings)
            if (!(p.Heading >= 0.0f && p.Heading < 360.0f)) throw std::logic_error("parking heading out of range");
    }
    return Summary(std::to_string(count) + " airports");
}

Outcome Resize(std::string_view bytes) {
    modResizeGates::tResizeRequest request;
    request.ParkingType = 10;
    request.Size = 30.0f;
    std::vector<int64_t> offsets;
    try {
        offsets = modResizeGates::SelectRadiusOffsets(bytes, request);
    } catch (const SceneryFormatError& e) {
        return Outcome{true, e.what()};
    }
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] < 0 || offsets[i] + 4 > static_cast<int64_t>(bytes.size()))
            throw std::logic_error("a radius outside the file");
        if (i > 0 && offsets[i] <= offsets[i - 1]) throw std::logic_error("radii not once each in file order");
    }
    return Summary(std::to_string(offsets.size()) + " radii");
}

// Every field of the airports, as text (floats by their bits, so that a NaN
// read from a file compares equal to itself).
struct FieldDump {
    std::string Text;
    FieldDump& operator<<(const std::string& v) {
        Text += std::to_string(v.size()) + ":" + v + ",";
        return *this;
    }
    FieldDump& operator<<(int64_t v) {
        Text += std::to_string(v) + ",";
        return *this;
    }
    FieldDump& operator<<(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return *this << static_cast<int64_t>(bits);
    }
};

std::string AllFields(const std::vector<tSceneryAirport>& airports) {
    FieldDump d;
    for (const tSceneryAirport& a : airports) {
        d << a.Name << a.Icao << a.Latitude << a.Longitude << int64_t{a.Altitude} << a.Region << a.Country << a.State
          << a.City << int64_t{a.LongestRunway1} << int64_t{a.LongestRunway2} << int64_t{a.RunwaySurface1}
          << int64_t{a.RunwaySurface2} << int64_t{a.MaxParkingRadius} << int64_t{a.MinParkingRadius};
        d << static_cast<int64_t>(a.Runways.size());
        for (const tSceneryRunway& r : a.Runways)
            d << r.ReservedText1 << r.ReservedText2 << int64_t{r.Elevation} << r.Heading << r.Variation
              << int64_t{r.Length} << int64_t{r.Width} << int64_t{r.Designator} << int64_t{r.Number}
              << int64_t{r.Surface} << int64_t{r.PrimaryLanding} << int64_t{r.PrimaryTakeoff}
              << int64_t{r.PrimaryPattern} << int64_t{r.SecondaryLanding} << int64_t{r.SecondaryTakeoff}
              << int64_t{r.SecondaryPattern} << int64_t{r.ReservedValue} << r.PrimaryIlsFrequency
              << r.PrimaryIlsHeading << r.PrimaryIlsIdent << r.SecondaryIlsHeading << r.SecondaryIlsFrequency
              << r.SecondaryIlsIdent;
        d << static_cast<int64_t>(a.Parkings.size());
        for (const tSceneryParking& p : a.Parkings)
            d << int64_t{p.Value1} << int64_t{p.Value2} << p.Radius << p.Heading << int64_t{p.ParkingType} << p.Name
              << int64_t{p.Flags};
        d << static_cast<int64_t>(a.Frequencies.size());
        for (const tSceneryFrequency& f : a.Frequencies) d << f.Name << f.Frequency << int64_t{f.Kind};
    }
    return d.Text;
}

// The cache's fields as named values, in the order of the file: texts as
// their bytes, floats by their bits (a NaN read from a file compares equal to
// itself), truth values as 0 or 1.
struct NamedField {
    std::string Name, Value;
};
using NamedFields = std::vector<NamedField>;

enum class CacheKind { Text, I32, U32, F32, Bool };

std::string FloatBits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return "float bits " + std::to_string(bits);
}

// One field of a record: its name, its kind in the file and how the program's
// record holds it. The bytes are read with the kind alone.
template <typename R>
struct CacheField {
    const char* Name;
    CacheKind Kind;
    std::string (*Value)(const R&);
};

#define QUELLMAR_TEXT(R, f) {#f, CacheKind::Text, [](const R& x) { return x.f; }}
#define QUELLMAR_INT(R, f) {#f, CacheKind::I32, [](const R& x) { return std::to_string(x.f); }}
#define QUELLMAR_UINT(R, f) {#f, CacheKind::U32, [](const R& x) { return std::to_string(x.f); }}
#define QUELLMAR_FLOAT(R, f) {#f, CacheKind::F32, [](const R& x) { return FloatBits(x.f); }}
#define QUELLMAR_BOOL(R, f) {#f, CacheKind::Bool, [](const R& x) { return std::string(x.f ? "1" : "0"); }}

// An airport in the file: the fields before its three lists, the lists
// (runways, parking places, frequencies), the fields after them.
const CacheField<tSceneryAirport> kAirportHead[] = {
    QUELLMAR_TEXT(tSceneryAirport, Name),          QUELLMAR_TEXT(tSceneryAirport, Icao),
    QUELLMAR_TEXT(tSceneryAirport, Latitude),      QUELLMAR_TEXT(tSceneryAirport, Longitude),
    QUELLMAR_INT(tSceneryAirport, Altitude),       QUELLMAR_TEXT(tSceneryAirport, Region),
    QUELLMAR_TEXT(tSceneryAirport, Country),       QUELLMAR_TEXT(tSceneryAirport, State),
    QUELLMAR_TEXT(tSceneryAirport, City),          QUELLMAR_INT(tSceneryAirport, LongestRunway1),
    QUELLMAR_INT(tSceneryAirport, LongestRunway2), QUELLMAR_INT(tSceneryAirport, RunwaySurface1),
    QUELLMAR_INT(tSceneryAirport, RunwaySurface2)};
const CacheField<tSceneryAirport> kAirportTail[] = {QUELLMAR_INT(tSceneryAirport, MaxParkingRadius),
                                                    QUELLMAR_INT(tSceneryAirport, MinParkingRadius)};
const CacheField<tSceneryRunway> kRunway[] = {
    QUELLMAR_TEXT(tSceneryRunway, ReservedText1),        QUELLMAR_TEXT(tSceneryRunway, ReservedText2),
    QUELLMAR_INT(tSceneryRunway, Elevation),             QUELLMAR_FLOAT(tSceneryRunway, Heading),
    QUELLMAR_FLOAT(tSceneryRunway, Variation),           QUELLMAR_INT(tSceneryRunway, Length),
    QUELLMAR_INT(tSceneryRunway, Width),                 QUELLMAR_INT(tSceneryRunway, Designator),
    QUELLMAR_INT(tSceneryRunway, Number),                QUELLMAR_INT(tSceneryRunway, Surface),
    QUELLMAR_BOOL(tSceneryRunway, PrimaryLanding),       QUELLMAR_BOOL(tSceneryRunway, PrimaryTakeoff),
    QUELLMAR_INT(tSceneryRunway, PrimaryPattern),        QUELLMAR_BOOL(tSceneryRunway, SecondaryLanding),
    QUELLMAR_BOOL(tSceneryRunway, SecondaryTakeoff),     QUELLMAR_INT(tSceneryRunway, SecondaryPattern),
    QUELLMAR_INT(tSceneryRunway, ReservedValue),         QUELLMAR_TEXT(tSceneryRunway, PrimaryIlsFrequency),
    QUELLMAR_FLOAT(tSceneryRunway, PrimaryIlsHeading),   QUELLMAR_TEXT(tSceneryRunway, PrimaryIlsIdent),
    QUELLMAR_FLOAT(tSceneryRunway, SecondaryIlsHeading), QUELLMAR_TEXT(tSceneryRunway, SecondaryIlsFrequency),
    QUELLMAR_TEXT(tSceneryRunway, SecondaryIlsIdent)};
const CacheField<tSceneryParking> kParking[] = {
    QUELLMAR_UINT(tSceneryParking, Value1),     QUELLMAR_UINT(tSceneryParking, Value2),
    QUELLMAR_FLOAT(tSceneryParking, Radius),    QUELLMAR_FLOAT(tSceneryParking, Heading),
    QUELLMAR_INT(tSceneryParking, ParkingType), QUELLMAR_TEXT(tSceneryParking, Name),
    QUELLMAR_INT(tSceneryParking, Flags)};
const CacheField<tSceneryFrequency> kFrequency[] = {QUELLMAR_TEXT(tSceneryFrequency, Name),
                                                    QUELLMAR_TEXT(tSceneryFrequency, Frequency),
                                                    QUELLMAR_INT(tSceneryFrequency, Kind)};

#undef QUELLMAR_TEXT
#undef QUELLMAR_INT
#undef QUELLMAR_UINT
#undef QUELLMAR_FLOAT
#undef QUELLMAR_BOOL

template <typename R, size_t N>
void AddFields(NamedFields& out, const std::string& where, const CacheField<R> (&fields)[N], const R& record) {
    for (const CacheField<R>& f : fields) out.push_back({where + f.Name, f.Value(record)});
}

template <typename R, size_t N>
void AddList(NamedFields& out, const std::string& where, const char* name, const CacheField<R> (&fields)[N],
             const std::vector<R>& list) {
    out.push_back({where + name, std::to_string(list.size())});
    for (size_t i = 0; i < list.size(); ++i)
        AddFields(out, where + name + " " + std::to_string(i) + " ", fields, list[i]);
}

// The fields the program's reader filled, named and in file order.
NamedFields FieldsRead(const tAFDCacheHeader& header, const std::vector<tSceneryAirport>& airports) {
    NamedFields out{{"Version", header.Version}};
    double created = header.Created;
    uint64_t bits = 0;
    std::memcpy(&bits, &created, sizeof bits);
    out.push_back({"Created", "double bits " + std::to_string(bits)});
    out.push_back({"AirportCount", std::to_string(header.AirportCount)});
    for (size_t k = 0; k < airports.size(); ++k) {
        const tSceneryAirport& a = airports[k];
        const std::string where = "airport " + std::to_string(k) + " ";
        AddFields(out, where, kAirportHead, a);
        AddList(out, where, "Runways", kRunway, a.Runways);
        AddList(out, where, "Parkings", kParking, a.Parkings);
        AddList(out, where, "Frequencies", kFrequency, a.Frequencies);
        AddFields(out, where, kAirportTail, a);
    }
    return out;
}

// The cache's bytes read a second way, with their own bounds checks: little-
// endian values; a text is a 16-bit byte count and the bytes; a list is a
// 16-bit dimension count, 0 for an empty list, else 1 followed by the element
// count and a lower bound of 0, then the elements and once more their count.
// The file holds the version "1.2", the creation time, an airport count above
// 0 and exactly that many airports, and nothing after them.
class CacheBytes {
public:
    explicit CacheBytes(std::string_view bytes) : bytes_(bytes) {}

    // The fields, or nothing when the bytes are no cache.
    std::optional<NamedFields> Fields() {
        NamedFields out;
        std::string version, created;
        uint32_t count = 0;
        if (!Text(version) || !Take(8, created) || !Little(4, count)) return std::nullopt;
        if (version != "1.2" || static_cast<int32_t>(count) <= 0) return std::nullopt;
        out.push_back({"Version", version});
        out.push_back({"Created", "double bits " + created});
        out.push_back({"AirportCount", std::to_string(static_cast<int32_t>(count))});
        for (uint32_t k = 0; k < count; ++k) {
            const std::string where = "airport " + std::to_string(k) + " ";
            if (!Record(out, where, kAirportHead) || !List(out, where, "Runways", kRunway) ||
                !List(out, where, "Parkings", kParking) || !List(out, where, "Frequencies", kFrequency) ||
                !Record(out, where, kAirportTail))
                return std::nullopt;
        }
        if (at_ != bytes_.size()) return std::nullopt;
        return out;
    }

private:
    bool Little(size_t n, uint32_t& v) {
        if (bytes_.size() - at_ < n) return false;
        v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += n;
        return true;
    }
    // n bytes as one unsigned number, in text (the creation time by its bits).
    bool Take(size_t n, std::string& text) {
        if (bytes_.size() - at_ < n) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += n;
        text = std::to_string(v);
        return true;
    }
    bool Text(std::string& text) {
        uint32_t n = 0;
        if (!Little(2, n) || bytes_.size() - at_ < n) return false;
        text.assign(bytes_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool Value(CacheKind kind, std::string& value) {
        uint32_t v = 0;
        switch (kind) {
            case CacheKind::Text: return Text(value);
            case CacheKind::Bool:
                if (!Little(2, v)) return false;
                value = v != 0 ? "1" : "0";
                return true;
            case CacheKind::I32:
                if (!Little(4, v)) return false;
                value = std::to_string(static_cast<int32_t>(v));
                return true;
            case CacheKind::U32:
                if (!Little(4, v)) return false;
                value = std::to_string(v);
                return true;
            case CacheKind::F32:
                if (!Little(4, v)) return false;
                value = "float bits " + std::to_string(v);
                return true;
        }
        return false;
    }
    template <typename R, size_t N>
    bool Record(NamedFields& out, const std::string& where, const CacheField<R> (&fields)[N]) {
        for (const CacheField<R>& f : fields) {
            std::string value;
            if (!Value(f.Kind, value)) return false;
            out.push_back({where + f.Name, std::move(value)});
        }
        return true;
    }
    template <typename R, size_t N>
    bool List(NamedFields& out, const std::string& where, const char* name, const CacheField<R> (&fields)[N]) {
        uint32_t dims = 0, count = 0, lower = 0, countAfter = 0;
        if (!Little(2, dims) || dims > 1) return false;
        if (dims == 1 && (!Little(4, count) || !Little(4, lower) || static_cast<int32_t>(count) < 0 || lower != 0))
            return false;
        out.push_back({where + name, std::to_string(count)});
        for (uint32_t i = 0; i < count; ++i)
            if (!Record(out, where + name + " " + std::to_string(i) + " ", fields)) return false;
        return Little(4, countAfter) && countAfter == count;
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

// The first field whose value differs, named; or nothing.
std::string FirstFieldDifference(const NamedFields& got, const NamedFields& want) {
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i].Name != want[i].Name) return "field " + got[i].Name + " where the bytes hold " + want[i].Name;
        if (got[i].Value != want[i].Value)
            return got[i].Name + ": " + Differs(got[i].Value, want[i].Value);
    }
    if (got.size() != want.size())
        return std::to_string(got.size()) + " fields instead of " + std::to_string(want.size());
    return {};
}

Outcome Cache(std::string_view bytes) {
    std::vector<tSceneryAirport> airports;
    tAFDCacheHeader header;
    const bool read = modAFDBGL::DecodeAFDCache(bytes, airports, header);
    const std::optional<NamedFields> expected = CacheBytes(bytes).Fields();
    if (read != expected.has_value())
        throw std::logic_error(read ? "the cache reader accepts bytes that are no whole cache"
                                    : "the cache reader refuses bytes that hold a whole cache");
    if (!read) return Outcome{true, "not a cache"};
    // What was read is what the bytes hold, field by field.
    if (const std::string difference = FirstFieldDifference(FieldsRead(header, airports), *expected);
        !difference.empty())
        throw std::logic_error("the cache reader does not read what the bytes hold: " + difference);
    // A cache that reads is written to the same fields, and read back to the same airports.
    const std::string written = modAFDBGL::EncodeAFDCache(airports, header);
    const std::optional<NamedFields> writtenFields = CacheBytes(written).Fields();
    if (!writtenFields) throw std::logic_error("the cache writer writes bytes that are no whole cache");
    if (const std::string difference = FirstFieldDifference(*writtenFields, *expected); !difference.empty())
        throw std::logic_error("the cache writer does not write what was read: " + difference);
    std::vector<tSceneryAirport> again;
    tAFDCacheHeader againHeader;
    if (!modAFDBGL::DecodeAFDCache(written, again, againHeader) || AllFields(again) != AllFields(airports))
        throw std::logic_error("the cache does not read back what it writes, field by field");
    return Summary(std::to_string(airports.size()) + " airports");
}

}  // namespace

const std::vector<Target>& All() {
    static const std::vector<Target> targets = {
        {"numbers", &Numbers},         {"airports", &Airports},       {"aircraft", &Aircraft},
        {"flightplans", &FlightPlans}, {"classtable", &ClassTable},   {"aircraftcfg", &AircraftCfg},
        {"modelfiles", &ModelFiles},   {"scenery", &Scenery},         {"resize", &Resize},
        {"cache", &Cache},
    };
    return targets;
}

const Target* Find(std::string_view name) {
    for (const Target& t : All())
        if (name == t.Name) return &t;
    return nullptr;
}

}  // namespace FuzzTargets
