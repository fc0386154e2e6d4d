// The aircraft and airports files of a plan set (or the master files):
//   Aircraft<suffix>.txt  AC#<number>,<cruise speed>,"<title>"
//   Airports<suffix>.txt  <code>,<latitude>,<longitude>,<altitude>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <system_error>

#include "core/model/PlanFileComments.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/LineMarks.h"
#include "core/util/MultiFileSave.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modConfig {

namespace {

// The fields of a line after trimming and the comment rules, and the comment
// after them (LineCommentAt); none for a line that is blank or a comment.
bool FieldsOf(std::string_view line, std::vector<std::string_view>& fields, std::string_view& comment) {
    if (IsCommentLine(line)) return false;
    const size_t start = CommentStart(line);
    comment = LineCommentAt(line, start);
    fields = SplitFields(TrimView(line.substr(0, start)), ',');
    return true;
}

// Reads a whole traffic file; a missing or unreadable one is reported with
// `message` and gives false.
bool ReadTrafficFile(const fs::path& file, std::string& text, const std::string& message) {
    if (!FileExists(file) || !ReadTextFile(file, text)) {
        text.clear();
        modMsgBox::MsgBoxEx(message, MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    return true;
}

// Reads the entries of a traffic file's text with their comment lines: each
// entry that `parse` makes of a line (an optional) goes to `take`, with the
// comment and blank lines above it; the lines above the first entry and after
// the last go to `comments`. Other lines (of another number of fields) are
// not kept.
template <class Parse, class Take>
void ReadEntries(std::string_view text, tPlanFileComments& comments, Parse&& parse, Take&& take) {
    CommentGatherer gatherer(comments);
    // Marks where joined files began are no part of a line.
    ForEachLineWithoutMarks(text, [&](std::string_view line) {
        if (IsCommentLine(line)) {
            gatherer.Line(line);
            return;
        }
        auto entry = parse(line);
        if (!entry) return;
        entry->Comments = gatherer.Entry();
        take(std::move(*entry));
    });
    gatherer.End();
}

// The text of a traffic file: its head, each entry (`append` writes its
// fields) below its own comment lines and followed by its line comment, its
// tail.
template <class Entry, class Append>
std::string EntriesText(const std::vector<Entry>& entries, const tPlanFileComments& comments, Append&& append) {
    std::string text = comments.Head;
    for (const Entry& e : entries) {
        text.append(e.Comments);
        append(text, e);
        AppendLineComment(text, e.LineComment);
        text.append("\r\n");
    }
    text.append(comments.Tail);
    return text;
}

bool AddTrafficFile(MultiFileSave& save, const fs::path& file, const std::string& text) {
    if (gBackupPlan) save.BackUpOnce(file);
    return save.Add(file, text);
}

fs::path PlanFileBeside(const char* kind) {
    return FindPlanFile(gPlanPath.parent_path() / PathFromText(std::string(kind) + gPlanSuffix + ".txt"));
}

}  // namespace

fs::path FindPlanFile(const fs::path& path) { return PathResolve::FileAsItLies(path); }

fs::path AircraftTxtPath() {
    return gMasterAircraftOn ? PathFromText(gMasterAircraftFile) : PlanFileBeside("Aircraft");
}

fs::path AirportsTxtPath() {
    return gMasterAirportsOn ? PathFromText(gMasterAirportsFile) : PlanFileBeside("Airports");
}

bool IsCommentLine(std::string_view line) {
    line = TrimView(line);
    return line.empty() || line[0] == ';' || line.starts_with("//");
}

std::optional<tPlanAircraft> ParseAircraftLine(std::string_view line) {
    std::vector<std::string_view> fields;
    std::string_view comment;
    if (!FieldsOf(line, fields, comment) || fields.size() != 3) return std::nullopt;
    tPlanAircraft aircraft;
    aircraft.AircraftId = Trim(fields[0]);
    aircraft.CruiseSpeed = Trim(fields[1]);
    // Blanks around the quotes come off first: ` "Jet B" ` and `"Jet B" ; note`
    // both hold the title Jet B.
    std::string_view title = TrimView(fields[2]);
    if (!title.empty() && title.front() == '"') title.remove_prefix(1);
    if (!title.empty() && title.back() == '"') title.remove_suffix(1);
    aircraft.Title = Trim(title);
    aircraft.UseCount = 0;
    aircraft.LineComment = comment;
    return aircraft;
}

std::optional<int32_t> AircraftNumberOf(std::string_view aircraftId) {
    aircraftId = TrimView(aircraftId);
    if (aircraftId.size() <= 3) return std::nullopt;
    return TryParseInt32(aircraftId.substr(3));
}

std::optional<int32_t> NextFreeAircraftNumber(int32_t highest, const std::function<bool(int32_t)>& taken,
                                              int32_t* below) {
    // Above the highest number first, as far as the 32-bit top.
    for (int32_t n = std::max(highest, 0); n < INT32_MAX;) {
        ++n;
        if (!taken(n)) return n;
    }
    // The top is reached: a number no id has, from where the last search
    // ended (the numbers before it were taken then and are handed out since),
    // then once more from 1 for numbers given up in between.
    int32_t start = below ? std::clamp(*below, 0, INT32_MAX - 1) : 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t end = pass == 0 ? INT32_MAX : start + 1;
        for (int32_t n = pass == 0 ? start + 1 : 1; n < end; ++n) {
            if (taken(n)) continue;
            if (below) *below = n;
            return n;
        }
        if (start == 0) break;
    }
    return std::nullopt;
}

bool ReadAircraftTxt() {
    std::vector<tPlanAircraft>().swap(gPlanAircraft);
    gPlanAircraftComments = {};
    gMaxAircraftNumber = 0;
    const fs::path file = AircraftTxtPath();
    std::string text;
    if (!ReadTrafficFile(file, text, "File '" + MessagePath(file) + "' not found..")) return false;
    ReadEntries(text, gPlanAircraftComments, ParseAircraftLine, [](tPlanAircraft&& aircraft) {
        if (const auto number = AircraftNumberOf(aircraft.AircraftId); number && *number > gMaxAircraftNumber)
            gMaxAircraftNumber = *number;
        gPlanAircraft.push_back(std::move(aircraft));
    });
    return true;
}

bool ReadAirportsTxt() {
    std::vector<tPlanAirport>().swap(gPlanAirports);
    gPlanAirportsComments = {};
    gPlanAirportIndex.clear();
    const fs::path file = AirportsTxtPath();
    std::string text;
    if (!ReadTrafficFile(file, text, "File '" + MessagePath(file) + "' not found.")) return false;
    std::vector<std::string_view> fields;
    const auto parse = [&fields](std::string_view line) -> std::optional<tPlanAirport> {
        std::string_view comment;
        if (!FieldsOf(line, fields, comment) || fields.size() != 4) return std::nullopt;
        return tPlanAirport{Trim(fields[0]), Trim(fields[1]), Trim(fields[2]), Trim(fields[3]), {},
                            std::string(comment)};
    };
    ReadEntries(text, gPlanAirportsComments, parse, [](tPlanAirport&& airport) {
        gPlanAirportIndex.try_emplace(PlanAirportKey(airport.Icao), static_cast<int32_t>(gPlanAirports.size()));
        gPlanAirports.push_back(std::move(airport));
    });
    return true;
}

bool PlanTitleFitsTheFile(std::string_view title) {
    return title.find_first_of(std::string_view(",\"\r\n;\0", 6)) == std::string_view::npos &&
           title.find("//") == std::string_view::npos;
}

std::string PlanTitlesLeftOutText(const std::vector<std::string>& titles) {
    std::string text =
        "These aircraft were left out, since the aircraft file cannot hold a title with a comma, a double quote, "
        "a ';', a '//' or a line break:";
    for (const std::string& t : titles) text.append("\r\n").append(t);
    return text;
}

bool AddAircraftTxt(MultiFileSave& save) {
    const std::string text =
        EntriesText(gPlanAircraft, gPlanAircraftComments, [](std::string& out, const tPlanAircraft& a) {
            out.append(a.AircraftId).append(",").append(a.CruiseSpeed).append(",\"").append(a.Title).append("\"");
        });
    return AddTrafficFile(save, AircraftTxtPath(), text);
}

bool AddAirportsTxt(MultiFileSave& save) {
    // The master airports file serves every plan set and is never written.
    if (gMasterAirportsOn) return save.Ok();
    const std::string text =
        EntriesText(gPlanAirports, gPlanAirportsComments, [](std::string& out, const tPlanAirport& a) {
            out.append(a.Icao).append(",").append(a.Latitude).append(",").append(a.Longitude).append(",");
            out.append(a.Altitude);
        });
    return AddTrafficFile(save, AirportsTxtPath(), text);
}

bool WriteAircraftTxt() {
    MultiFileSave save;
    AddAircraftTxt(save);
    return CommitPlanSave(save, "No file was changed.");
}

bool WriteAirportsTxt() {
    MultiFileSave save;
    AddAirportsTxt(save);
    return CommitPlanSave(save, "No file was changed.");
}

}  // namespace modConfig
