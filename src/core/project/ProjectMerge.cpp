#include "core/project/ProjectMerge.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/model/PlanAircraftIndex.h"
#include "core/model/PlanFileComments.h"
#include "core/model/PlanFiles.h"
#include "core/project/Compiler.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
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

namespace modProject {

namespace {

constexpr const char* kCrLf2 = "\r\n\r\n";
// Said after a refused merge's file and reason: the earlier merge is whole.
constexpr const char* kMergedFilesUnchanged = "None of the merged files was changed.";

// Appends lines to a writer in large chunks.
class LineBuffer {
public:
    explicit LineBuffer(AtomicFileWriter& out) : out_(out) { buffer_.reserve(kChunk + 4096); }
    ~LineBuffer() { Flush(); }
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    void Line(std::string_view line) {
        buffer_.append(line);
        EndLine();
    }
    // Whole lines, each with its line end.
    void Lines(std::string_view lines) {
        buffer_.append(lines);
        if (buffer_.size() >= kChunk) Flush();
    }
    // The line with the id that stands at `id` (start and length) replaced by
    // newId; everything else (a registration that looks like an id, comments,
    // blanks) stays as it was.
    void LineWithId(std::string_view line, std::pair<size_t, size_t> id, std::string_view newId) {
        buffer_.append(line.substr(0, id.first));
        buffer_.append(newId);
        buffer_.append(line.substr(id.first + id.second));
        EndLine();
    }
    void Flush() {
        out_.Write(buffer_);
        buffer_.clear();
    }

private:
    void EndLine() {
        buffer_.append("\r\n");
        if (buffer_.size() >= kChunk) Flush();
    }

    static constexpr size_t kChunk = 1 << 20;
    AtomicFileWriter& out_;
    std::string buffer_;
};

// The title of an aircraft line as the merge compares it: trimmed, without
// double quotes, in capitals, folded for a caseless key.
std::string TitleKey(std::string_view title) {
    std::string t = ReplaceAll(TrimView(title), "\"", "");
    return CaseKey(UCase(t));
}

// Where the aircraft id of a flight-plan or aircraft line stands (start and
// length): its first field, trimmed, as the readers take it. Nothing for a
// blank or comment line, or a line with no "," before its comment.
std::optional<std::pair<size_t, size_t>> LeadingId(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    const std::string_view rest = line.substr(start);
    if (rest.empty() || rest.front() == ';' || rest.starts_with("//")) return std::nullopt;
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // A comment that starts before the comma (a "//" there ends before it too).
    const std::string_view field = rest.substr(0, comma);
    if (field.find(';') != std::string_view::npos || field.find("//") != std::string_view::npos) return std::nullopt;
    return std::make_pair(start, TrimView(field).size());
}

}  // namespace

bool IsSafeSuffix(const std::string& suffix) {
    for (unsigned char c : suffix)
        if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return suffix != "." && suffix != "..";
}

MergeResult MergeEntries(const std::vector<tProjectEntry>& entries, const fs::path& folder, const std::string& suffix,
                         const std::function<void(size_t)>& onEntry) {
    MultiFileSave save;
    return MergeEntries(entries, folder, suffix, onEntry, save);
}

MergeResult MergeEntries(const std::vector<tProjectEntry>& entries, const fs::path& folder, const std::string& suffix,
                         const std::function<void(size_t)>& onEntry, MultiFileSave& save) {
    MergeResult result;
    const auto refused = [&save, &result] {
        result.Result = MergeResult::Status::OutputFailed;
        result.File = TextFromPath(save.FailedFile());
        result.Error = save.Message(kMergedFilesUnchanged);
        return result;
    };
    // A merge that stops removes its temp files before the caller shows why.
    const auto stopped = [&save, &result](MergeResult::Status status, const std::string& file) {
        save.Abandon();
        result.Result = status;
        result.File = file;
        return result;
    };
    AtomicFileWriter& plans = save.Stream(PathResolve::FileAsItLies(folder / ("FlightPlans" + suffix + ".txt")));
    AtomicFileWriter& aircraft = save.Stream(PathResolve::FileAsItLies(folder / ("Aircraft" + suffix + ".txt")));
    if (!save.Ok()) return refused();

    // Title key -> id in the merged set; ids given out (caseless keys).
    std::unordered_map<std::string, std::string> titleIds;
    std::unordered_set<std::string> usedIds;
    int32_t highest = 0;
    int32_t freeBelow = 0;  // where the search for a free number under the top goes on
    std::string text;
    {
        LineBuffer planLines(plans);
        LineBuffer aircraftLines(aircraft);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (onEntry) onEntry(i);
            const tProjectEntry& entry = entries[i];
            // The current entry's old ids (trimmed) and the ids they have in the
            // merged set, built once per set and looked up as a flight finds
            // its aircraft: the id as written first, else without regard to
            // case; the first aircraft of an id is the one its flights fly.
            struct NewId {
                std::string Id;
                bool Changed = false;  // differs from the old id as written
            };
            PlanAircraftIndex<NewId> idMap;
            bool anyChanged = false;
            const auto mapId = [&](const std::string& oldId, const std::string& newId) {
                const bool changed = newId != oldId;
                idMap.Add(oldId, NewId{changed ? newId : std::string(), changed});
                anyChanged = anyChanged || changed;
            };
            if (!entry.AircraftPath.empty()) {
                if (!ReadTextFile(PathFromText(entry.AircraftPath), text, &result.Error))
                    return stopped(MergeResult::Status::InputMissing, entry.AircraftPath);
                bool full = false;
                // The file's comment lines go with the aircraft copied from it, as
                // the plan's own save keeps them: those of an aircraft whose title
                // is in the merged file already wait for the next one copied, or
                // for the end of the file's part. A file that gives the merged
                // file no aircraft (all of its titles are there already) gives it
                // no comment line either.
                tPlanFileComments fileComments;
                CommentGatherer comments(fileComments);
                bool copied = false;
                const auto copyComments = [&] {
                    const std::string above = comments.Entry();
                    aircraftLines.Lines(std::exchange(fileComments.Head, std::string()));
                    aircraftLines.Lines(above);
                    copied = true;
                };
                // As the plan reader: marks where joined files began are no text.
                ForEachLineWithoutMarks(text, [&](std::string_view line) {
                    if (full) return;
                    if (modConfig::IsCommentLine(line)) {
                        comments.Line(line);
                        return;
                    }
                    // The lines the plan reader takes, and only those.
                    const std::optional<tPlanAircraft> parsed = modConfig::ParseAircraftLine(line);
                    if (!parsed) return;
                    const std::string& oldId = parsed->AircraftId;
                    const std::string key = TitleKey(parsed->Title);
                    if (auto found = titleIds.find(key); found != titleIds.end()) {
                        mapId(oldId, found->second);
                        return;
                    }
                    if (usedIds.count(CaseKey(oldId))) {
                        // The id stands for another title already: a number no id has.
                        const std::optional<int32_t> number = modConfig::NextFreeAircraftNumber(
                            highest, [&](int32_t n) { return usedIds.count(CaseKey("AC#" + IntText(n))) > 0; },
                            &freeBelow);
                        if (!number) {
                            full = true;
                            return;
                        }
                        if (*number > highest) highest = *number;
                        const std::string newId = "AC#" + IntText(*number);
                        mapId(oldId, newId);
                        copyComments();
                        if (const auto id = LeadingId(line))
                            aircraftLines.LineWithId(line, *id, newId);
                        else
                            aircraftLines.Line(line);
                        usedIds.insert(CaseKey(newId));
                        titleIds.emplace(key, newId);
                        return;
                    }
                    // A kept id stands for its own title first.
                    mapId(oldId, oldId);
                    titleIds.emplace(key, oldId);
                    usedIds.insert(CaseKey(oldId));
                    if (const auto n = modConfig::AircraftNumberOf(oldId); n && *n > highest) highest = *n;
                    copyComments();
                    aircraftLines.Line(line);
                });
                if (full) return stopped(MergeResult::Status::NoFreeNumber, entry.AircraftPath);
                comments.End();
                if (copied) aircraftLines.Lines(fileComments.Tail);
            }
            if (!ReadTextFile(PathFromText(entry.FlightPlanPath), text, &result.Error))
                return stopped(MergeResult::Status::InputMissing, entry.FlightPlanPath);
            ForEachLineWithoutMarks(text, [&](std::string_view line) {
                if (anyChanged) {
                    if (const auto id = LeadingId(line)) {
                        // A flight of an aircraft that changed its id takes the new one.
                        const NewId* to = idMap.Find(line.substr(id->first, id->second));
                        if (to && to->Changed) {
                            planLines.LineWithId(line, *id, to->Id);
                            return;
                        }
                    }
                }
                planLines.Line(line);
            });
        }
    }
    if (!save.Commit()) return refused();
    return result;
}

bool CompileProject(bool merge, bool showCompiler, WindowRef owner, fs::path* mergedPlans) {
    auto warn = [owner](const std::string& text) {
        modMsgBox::MsgBoxEx(text, MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
    };
    auto critical = [owner](const std::string& text) {
        modMsgBox::MsgBoxEx(text, MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
    };
    if (gProjectPath.empty()) {
        warn("Please save the KLOD Project before you start compiling/merging.");
        return false;
    }
    const fs::path projectFolder = PathFromText(gProjectPath).parent_path();
    if (std::none_of(gProjectEntries.begin(), gProjectEntries.end(),
                     [](const tProjectEntry& e) { return !e.AircraftPath.empty(); })) {
        warn("At least one Aircraft file should be assigned to the Project.");
        return false;
    }
    const bool fs2004 = gFSVersion == 2;
    std::string S;
    if (fs2004) {
        S = UI().InputBox("Please enter the traffic suffix for the project:", modMsgBox::AppTitle, "30528")
                .value_or("");
        // The suffix becomes part of file names: it must not lead them elsewhere.
        if (!IsSafeSuffix(S)) {
            warn("The traffic suffix '" + S + "' cannot be part of a file name. Please leave out \\ / : * ? \" < > |.");
            return false;
        }
    }

    // The compile's set lives in a folder of its own, removed on every way out.
    std::unique_ptr<modCompiler::WorkFolder> work;
    fs::path O = projectFolder;
    if (!merge) {
        work = std::make_unique<modCompiler::WorkFolder>();
        if (!work->Ok()) {
            critical("Couldn't create a work folder for the compiler in '" + MessagePathText(modGlobal::GetTempPath()) + "'." + kCrLf2 +
                     work->Error());
            return false;
        }
        O = work->Path();
    }
    // A merged file that is there already, in whatever case, is the one rewritten.
    const fs::path outPlans = PathResolve::FileAsItLies(O / ("FlightPlans" + S + ".txt"));
    const fs::path outAircraft = PathResolve::FileAsItLies(O / ("Aircraft" + S + ".txt"));
    const fs::path outAirports = PathResolve::FileAsItLies(O / ("Airports" + S + ".txt"));

    // A merged file that is also one of the project's files would be emptied
    // before it is read.
    for (const tProjectEntry& e : gProjectEntries) {
        for (const std::string* input : {&e.FlightPlanPath, &e.AircraftPath}) {
            if (input->empty()) continue;
            for (const fs::path* out : {&outPlans, &outAircraft, &outAirports}) {
                if (SameFile(PathFromText(*input), *out)) {
                    warn("The Project's file '" + MessagePathText(*input) + "' is also the merged file '" + MessagePath(*out) +
                         "', which the merge would overwrite before reading it. Please rename the file or move it "
                         "out of the Project folder.");
                    return false;
                }
            }
        }
    }

    fs::path airportsSource;
    if (gMasterAirportsOn) {
        airportsSource = PathFromText(gMasterAirportsFile);
        if (!FileExists(airportsSource)) {
            warn("File '" + MessagePathText(gMasterAirportsFile) + "' not found.");
            return false;
        }
    } else {
        airportsSource = PathResolve::FileAsItLies(projectFolder / "Airports.txt");
        if (!FileExists(airportsSource)) {
            warn(modMsgBox::WithPathLine("File 'Airports.txt' not found in Project folder.",
                                         projectFolder / "Airports.txt"));
            return false;
        }
    }
    if (!merge && !modCompiler::CompilerExists()) {
        warn(modCompiler::CompilerMissingMessage(modCompiler::NotFoundPleaseCopy));
        return false;
    }
    // The three merged files are replaced together or not at all. The project
    // folder's own Airports.txt is the target of a FS2002 merge: left as it is.
    MultiFileSave save;
    // The airports file as the readers take it, as the compiler's copy is: the
    // marks that joined files leave at line starts stay out of the copy.
    const auto copyAirports = [&] {
        const std::optional<std::string> text = modCompiler::PlanFileTextWithoutMarks(airportsSource);
        if (!text) return save.AddTextCopy(airportsSource, outAirports);
        AtomicFileWriter& copy = save.Stream(outAirports);
        if (!save.Ok()) return false;
        copy.TakeAttributesOf(airportsSource);
        copy.Write(*text);
        return save.Ok();
    };
    if (!SameFile(airportsSource, outAirports) && !copyAirports()) {
        // The save's refusal names the file and why (and the source, when that is why).
        critical(std::string("Couldn't copy the airports file.") + kCrLf2 + save.Message(kMergedFilesUnchanged));
        return false;
    }

    const int32_t steps = static_cast<int32_t>(gProjectEntries.size()) + 1;
    UI().ProgressStep("Merging Flightplans ...", steps, 0);
    const MergeResult merged = MergeEntries(
        gProjectEntries, O, S,
        [steps](size_t i) {
            UI().ProgressStep("Merging Flightplans ...", steps, static_cast<int32_t>(i) + 1);
            UI().DoEvents();
        },
        save);
    if (merged.Result != MergeResult::Status::Ok) {
        UI().ProgressClose();
        if (merged.Result == MergeResult::Status::InputMissing)
            warn("File '" + MessagePathText(merged.File) + "' not found.");
        else if (merged.Result == MergeResult::Status::NoFreeNumber)
            warn("No aircraft number is left for the aircraft of '" + MessagePathText(merged.File) +
                 "': every number up to 2147483647 is taken.");
        else
            critical(std::string("Couldn't write the merged files.") + kCrLf2 + merged.Error);
        return false;
    }
    if (merge) {
        UI().ProgressClose();
        if (mergedPlans) *mergedPlans = outPlans;
        return true;
    }

    UI().ProgressStep("Compiling Project ...", steps, steps);
    UI().DoEvents();
    const modGlobal::RunResult run = modCompiler::RunCompile(fs2004, O, S, showCompiler, owner);
    UI().ProgressClose();
    if (!run.Succeeded()) {
        critical(std::string(modCompiler::ProjectFailedPrefix) + kCrLf2 + modCompiler::FailureReason(run, false));
        return false;
    }
    return true;
}

}  // namespace modProject
