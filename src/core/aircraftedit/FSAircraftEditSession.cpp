#include "core/aircraftedit/FSAircraftEditSession.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <system_error>

#include "core/aircraftedit/AircraftFilePatches.h"
#include "core/model/ClassTable.h"
#include "core/model/NameLists.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/AircraftTypesFile.h"
#include "core/simulator/ModelFiles.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/IniFile.h"
#include "core/util/MultiFileSave.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace AircraftEdit {

namespace {

constexpr int32_t kFS2004 = 2;

int32_t Ask(const std::string& prompt, int32_t style, WindowRef owner) {
    return modMsgBox::MsgBoxEx(prompt, style, modMsgBox::AppTitle, owner);
}

void Tell(const std::string& prompt, int32_t style, WindowRef owner) { Ask(prompt, style, owner); }

// A record with a class (1..8) that a change of the class table would give
// another class.
struct TakenOver {
    int32_t Record = -1;
    int32_t ClassNow = 0;
    int32_t ClassAfter = 0;
};

// True when a class key holds one of the ids.
bool HoldsAny(const std::string& key, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (!id.empty() && FindNoCase(key, id) != std::string::npos) return true;
    return false;
}

// The records of a class (1..8), hidden "~" variations too, that the class
// table `trial` would give another class than they have now, by the class
// look-up itself (its order of classes and entries). Only keys that hold one
// of `ids` (the entries added or moved) can change class, so only they are
// looked up: these are exactly the classed records that ClassifyHolding then
// changes. The records of `leftOut` (those of the chosen aircraft's file) are
// not named.
std::vector<TakenOver> RecordsReclassedBy(const tClassTable& trial, const std::vector<std::string>& ids,
                                          const std::vector<int32_t>& leftOut = {}) {
    std::unordered_map<std::string, int32_t> withTrial;  // class key -> its class with the trial table
    for (const tFSAircraft& a : gFSAircraft) {
        const std::string& key = ClassKey(a);
        if (HoldsAny(key, ids)) withTrial.try_emplace(key, 0);
    }
    for (auto& [key, with] : withTrial) with = modClassMoves::MatchClass(trial, key).Class;
    std::vector<TakenOver> taken;
    for (size_t j = 0; j < gFSAircraft.size(); ++j) {
        const tFSAircraft& a = gFSAircraft[j];
        const auto it = withTrial.find(ClassKey(a));
        if (it == withTrial.end() ||
            std::find(leftOut.begin(), leftOut.end(), static_cast<int32_t>(j)) != leftOut.end())
            continue;
        if (a.ClassIndex >= AircraftClass::First && a.ClassIndex <= AircraftClass::Last && it->second != a.ClassIndex)
            taken.push_back({static_cast<int32_t>(j), a.ClassIndex, it->second});
    }
    return taken;
}

// The records that `entry`, appended to class `target`, would take from
// their present class.
std::vector<TakenOver> RecordsTakenOver(const tClassEntry& entry, int32_t target) {
    tClassTable trial = gClassTable;
    trial.List(target).push_back(entry);
    return RecordsReclassedBy(trial, {entry.Id});
}

// After entries were added or moved: every record whose class key holds one
// of their ids (the only keys whose class the change can move), hidden "~"
// variations too, and record i are classified again with the table as it is
// now. Their class, entry and class values follow, so that the list, the
// parking assignment and the aircraft types file all use the class the
// editor shows.
void ClassifyHolding(const std::vector<std::string>& ids, int32_t i) {
    for (size_t j = 0; j < gFSAircraft.size(); ++j) {
        tFSAircraft& a = gFSAircraft[j];
        if (static_cast<int32_t>(j) == i || HoldsAny(ClassKey(a), ids)) modFlightSim::ClassifyAircraft(a);
    }
}

// The lines of a list in a message, each after a line end: the first 20, then
// how many more there are.
std::string NamedLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
    constexpr size_t kNamed = 20;
    std::string text;
    for (size_t k = 0; k < lines.size() && k < kNamed; ++k) text.append(lineEnd).append(lines[k]);
    if (lines.size() > kNamed)
        text.append(lineEnd).append("... and " + IntText(static_cast<int64_t>(lines.size() - kNamed)) + " more");
    return text;
}

// The records a change moves, each with its class now and after, one a line.
std::string MovedLines(const std::vector<TakenOver>& taken) {
    std::vector<std::string> lines;
    lines.reserve(taken.size());
    for (const TakenOver& t : taken)
        lines.push_back(gFSAircraft[static_cast<size_t>(t.Record)].Title + " (" + ClassName(t.ClassNow) + " to " +
                        ClassName(t.ClassAfter) + ")");
    return NamedLines(lines, "\r\n");
}

// The question before a new entry is added that takes other aircraft or
// cannot class the aircraft it is made for: the aircraft it would take over,
// each with its present class. `chosen` is the aircraft the class was chosen
// for; when the entry is no part of its class key, it stays Unknown and the
// question says so instead of "too" (also when it takes nobody).
std::string TakeOverQuestion(const std::string& id, int32_t target, const std::vector<TakenOver>& taken,
                             const tFSAircraft& chosen) {
    const std::string into = ClassName(target);
    std::string text = "The new class entry '" + id + "' in " + into;
    if (FindNoCase(ClassKey(chosen), id) != std::string::npos) {
        text += " is also found in these aircraft of another class, which would become " + into + " too:";
    } else {
        const std::string& key = ClassKey(chosen);
        text += " is no part of the ATC model or type of '" + chosen.Title + "' (" +
                (key.empty() ? std::string("none") : "'" + key + "'") + "), which stays " +
                ClassName(chosen.ClassIndex) + ".";
        if (!taken.empty())
            text += " It is found in these aircraft of another class, which would become " + into + ":";
    }
    std::vector<std::string> lines;
    lines.reserve(taken.size());
    for (const TakenOver& t : taken)
        lines.push_back(gFSAircraft[static_cast<size_t>(t.Record)].Title + " (" + ClassName(t.ClassNow) + ")");
    text += NamedLines(lines, "\r\n");
    text += "\r\n\r\nAdd the entry all the same? With No nothing is changed.";
    return text;
}

// The class key of a record as a message names it: "ATC model 'DHC8'", or
// its ATC type without a model.
std::string KeyText(const tFSAircraft& r) {
    return r.AtcModel.empty() ? "ATC type '" + r.AtcType + "'" : "ATC model '" + r.AtcModel + "'";
}

// The question before a move of the entry that classes `chosen` would change
// the class of other aircraft too (an entry such as "A330" is also found in
// the ATC model "SA330" of a helicopter): each of them with its class now and
// after the move. When `chosen` itself would not take the class chosen
// (another entry found in its class key, of a class the look-up reaches
// first, would class it), the question opens with that entry and the class
// it would give.
std::string MoveQuestion(const std::string& id, int32_t from, int32_t target, const std::vector<TakenOver>& taken,
                         const tFSAircraft& chosen, int32_t chosenAfter, const std::string& chosenBy) {
    std::string text = "The class entry '" + id + "' of " + ClassName(from) + ", which gives '" + chosen.Title +
                       "' its class, ";
    if (chosenAfter != target) {
        text += "would not give it " + ClassName(target) + ": its " + KeyText(chosen) + " also holds '" + chosenBy +
                "', an entry of " + ClassName(chosenAfter) + ", which the class look-up reaches first, so '" +
                chosen.Title + "' would become " + ClassName(chosenAfter) + ".";
        if (!taken.empty()) text += "\r\nThe entry is also found in these aircraft, which it would move too:";
    } else {
        text += "is also found in these aircraft, which it would move too:";
    }
    text += MovedLines(taken);
    if (!taken.empty())
        text += "\r\n\r\nTo give '" + chosen.Title + "' alone another class, answer No and give it an ATC model of "
                "its own (its ICAO type designator).";
    text += "\r\n\r\nMove the entry to " + ClassName(target) + " all the same? With No nothing is changed.";
    return text;
}

// The question before a class chosen back puts back entries that would
// change the class of aircraft of other files too.
std::string PutBackQuestion(const std::vector<std::string>& ids, int32_t target, const std::vector<TakenOver>& taken,
                            const tFSAircraft& chosen) {
    std::string names;
    for (size_t k = 0; k < ids.size(); ++k) names += (k ? ", '" : "'") + ids[k] + "'";
    std::string text = "Back in " + ClassName(target) + ", '" + chosen.Title + "' takes back " +
                       (ids.size() == 1 ? "the class entry " : "the class entries ") + names +
                       " to where " + (ids.size() == 1 ? "it stood" : "they stood") +
                       " when the editor opened, which would move these aircraft too:";
    text += MovedLines(taken);
    text += "\r\n\r\nMove " + std::string(ids.size() == 1 ? "it" : "them") +
            " back all the same? With No nothing is changed.";
    return text;
}

// The fault of a typed entry name in any class: an entry moves between classes
// whole, so a new one must be one that every class can hold as typed.
modConfig::ClassEntryIdFault TypedEntryFault(std::string_view id) {
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
        if (const auto fault = modConfig::ClassEntryIdFaultOf(id, c); fault != modConfig::ClassEntryIdFault::None)
            return fault;
    return modConfig::ClassEntryIdFault::None;
}

std::string* TextFieldOf(tFSAircraft& r, TextField field) {
    switch (field) {
        case TextField::Title: return &r.Title;
        case TextField::AtcId: return &r.AtcId;
        case TextField::FlightNumber: return &r.AtcFlightNumber;
        case TextField::Manufacturer: return &r.UiManufacturer;
        case TextField::UiType: return &r.UiType;
        case TextField::Variation: return &r.UiVariation;
    }
    return nullptr;
}

// Copies a folder with everything below it to a new folder that does not exist
// yet. Each file and folder of the copy takes the permission bits of its source.
bool CopyFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    bool ok = fs::create_directories(to, ec) && !ec;
    if (!ok) error = ec ? ec.message() : "the folder could not be created";
    // Folder bits are set once everything is in, so a read-only source folder
    // does not shut its copy before the copy is filled.
    std::vector<std::pair<fs::path, fs::path>> folders{{from, to}};
    for (auto it = fs::recursive_directory_iterator(from, ec); ok && !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec) break;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            folders.emplace_back(it->path(), target);
        } else if (!CopyFileAtomic(it->path(), target, &error)) {
            ok = false;
        }
    }
    if (ec && ok) {
        error = ec.message();
        ok = false;
    }
    for (size_t k = folders.size(); ok && k-- > 0;) {
        const fs::file_status source = fs::status(folders[k].first, ec);
        // A file system that keeps no bits refuses the change: nothing to keep there.
        if (!ec) fs::permissions(folders[k].second, source.permissions() & fs::perms::mask, ec);
        ec.clear();
    }
    if (!ok) {
        // A partial copy would pass for the new folder at the next edit.
        std::error_code ignored;
        fs::remove_all(to, ignored);
    }
    return ok;
}

// The copy question of a model or texture folder: nothing to ask when the new
// folder exists or there is no old one. Returns false when the name is to stay.
bool OfferFolderCopy(const std::optional<fs::path>& oldFolder, const fs::path& newFolder, const char* question,
                     WindowRef owner) {
    std::error_code ec;
    if (fs::exists(newFolder, ec) || !oldFolder) return true;
    const int32_t answer = Ask(question, MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, owner);
    if (answer == MsgResult::vbCancel || answer == MsgResult::vbNone) return false;
    if (answer != MsgResult::vbYes) return true;
    std::string error;
    if (!CopyFolder(*oldFolder, newFolder, error)) {
        Tell("Could not copy the folder '" + MessagePath(*oldFolder) + "' to '" + MessagePath(newFolder) +
                 "': " + error + ". The old name is kept.",
             MsgStyle::vbExclamation, owner);
        return false;
    }
    return true;
}

// The name of a folder or file below the aircraft folder; refused (with a message)
// when it would leave that folder.
std::optional<fs::path> InsideAircraftFolder(const fs::path& folder, const std::string& name, WindowRef owner) {
    auto p = PathResolve::ResolveInside(folder, name);
    if (!p)
        Tell("The name '" + name + "' leads out of the aircraft folder '" + MessagePath(folder) + "'.",
             MsgStyle::vbExclamation, owner);
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Names, marks and small helpers

std::string ClassName(int32_t classIndex) {
    if (classIndex < AircraftClass::First || classIndex > AircraftClass::Last) return "Unknown";
    return std::string(AircraftClass::Name(classIndex));
}

const std::vector<std::string>& ClassChoices() {
    static const std::vector<std::string> choices = {"Unknown",    "Not Used",  "Micro Prop",
                                                     "Mid Prop",   "Large Prop", "Micro Jet",
                                                     "Small Jet",  "Large Jet", "Huge Jet"};
    return choices;
}

const std::vector<std::string>& AirTypeChoices() {
    static const std::vector<std::string> choices = {"Flyable", "Helicopter", "Non-Flyable"};
    return choices;
}

const std::vector<std::string>& ParkingTypeChoices() {
    static const std::vector<std::string> choices = {"GATE", "RAMP", "CARGO", "DOCK", "MIL_CARGO", "MIL_COMBAT"};
    return choices;
}

std::vector<ParkingCodeChoice> ParkingCodeChoices() {
    std::vector<ParkingCodeChoice> choices;
    std::unordered_set<std::string> shown;
    choices.reserve(gParkingSpecs.size());
    for (size_t k = 0; k < gParkingSpecs.size(); ++k) {
        std::string text = gParkingSpecs[k].Name + " - " + gParkingSpecs[k].ParkingCodes;
        if (!shown.insert(text).second) continue;
        choices.push_back({std::move(text), static_cast<int32_t>(k)});
    }
    return choices;
}

namespace {
Mark NameMark(const std::string& known, const std::string& value) {
    return !value.empty() && !modConfig::IsKnownName(known, value) ? Mark::Red : Mark::Normal;
}
}  // namespace

Mark AtcTypeMark(const tFSAircraft& r) { return NameMark(gKnownATCTypes, r.AtcType); }
Mark AtcModelMark(const tFSAircraft& r) { return NameMark(gKnownATCModels, r.AtcModel); }

Mark AirlineMark(const tFSAircraft& r) {
    if (NameMark(gKnownAirlines, r.AtcAirline) == Mark::Red) return Mark::Red;
    if (gFSVersion == kFS2004 && (r.AtcParkingCodes.empty() || r.AtcParkingTypes.empty())) return Mark::Orange;
    return Mark::Normal;
}

Mark ClassMark(const tFSAircraft& r) {
    return r.ClassIndex >= AircraftClass::First && r.ClassIndex <= AircraftClass::Last ? Mark::Normal : Mark::Red;
}

std::string RadiusFeetText(int32_t radius) {
    if (radius == -1) return {};
    return IntText(RoundHalfEven64(static_cast<double>(radius) * 3.281)) + "ft";
}

const std::string& ClassKey(const tFSAircraft& r) { return r.AtcModel.empty() ? r.AtcType : r.AtcModel; }

std::string AirFileName(std::string_view name) {
    std::string out(name);
    if (!EndsWithNoCase(out, ".air")) out += ".air";
    return out;
}

// A text the scan would give back other than typed: one between quotes loses
// them, and one holding a ";" and both kinds of quotes has no spelling that
// keeps the ";" (a ";" alone is written between quotes).
bool CutOnReading(std::string_view value) {
    const std::string v = Trim(value);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return true;
    return !modFlightSim::CfgValueText(std::nullopt, value);
}

bool HoldsLineBreak(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

// ---------------------------------------------------------------------------
// Opening, snapshots, undo

bool FSAircraftEditSession::Open() {
    saved_ = false;
    modified_ = false;
    UI().SetBusy(true);
    UI().DoEvents();
    UI().ProgressStep("Detecting Flight Simulator Aircraft ...", 3, 1);
    UI().DoEvents();
    // A scan that finds nothing (install moved, folder unreadable) must not
    // empty the table that the aircraft trees and the plan views stand on.
    std::vector<tFSAircraft> previous = std::move(gFSAircraft);
    const bool previousProblems = gFSAircraftProblems;
    modFlightSim::DetectFSAircraft(true);
    if (gFSAircraft.empty()) {
        gFSAircraft = std::move(previous);
        gFSAircraftProblems = previousProblems;
        UI().ProgressClose();
        UI().SetBusy(false);
        listed_.clear();
        Tell(kNoAircraftFound, MsgStyle::vbExclamation, owner_);
        return false;
    }
    UI().ProgressStep("Refreshing ...", 3, 2);
    UI().DoEvents();
    RebuildListed();
    // Where every entry stands and every record's class: what a class chosen
    // back returns to.
    origins_ = modClassMoves::OriginsOf(gClassTable);
    firstClasses_.clear();
    firstClasses_.reserve(gFSAircraft.size());
    for (const tFSAircraft& a : gFSAircraft) firstClasses_.push_back(a.ClassIndex);
    TakeSnapshots();
    UI().ProgressClose();
    UI().SetBusy(false);
    return true;
}

void FSAircraftEditSession::TakeSnapshots() {
    aircraftSnapshot_ = gFSAircraft;
    classSnapshot_ = gClassTable;
    originsSnapshot_ = Origins();
}

void FSAircraftEditSession::RestoreSnapshots() {
    // The editor neither adds nor removes records: only their values go back.
    if (aircraftSnapshot_.size() == gFSAircraft.size()) gFSAircraft = aircraftSnapshot_;
    gClassTable = classSnapshot_;
    origins_ = originsSnapshot_;
}

void FSAircraftEditSession::RebuildListed() {
    listed_.clear();
    listed_.reserve(gFSAircraft.size());
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        if (!IsHiddenVariation(gFSAircraft[i])) listed_.push_back(static_cast<int32_t>(i));
}

void FSAircraftEditSession::Undo() {
    BusyScope busy(owner_);
    UI().DoEvents();
    RestoreSnapshots();
    RebuildListed();
    modified_ = false;
}

// ---------------------------------------------------------------------------
// Field edits

std::vector<int32_t> FSAircraftEditSession::RecordsSharing(int32_t i, fs::path tFSAircraft::*file) const {
    std::vector<int32_t> out;
    const fs::path& shown = gFSAircraft[static_cast<size_t>(i)].*file;
    if (shown.empty()) return out;
    // The shown file is looked up on disk once; records of one scan carry the
    // same spelling, so most compare equal without a look-up.
    const std::string identity = FileIdentity(shown);
    for (size_t j = 0; j < gFSAircraft.size(); ++j) {
        const fs::path& other = gFSAircraft[j].*file;
        if (other.empty()) continue;
        if (other == shown || FileIdentity(other) == identity) out.push_back(static_cast<int32_t>(j));
    }
    return out;
}

std::vector<int32_t> FSAircraftEditSession::FileOf(int32_t i) const {
    std::vector<int32_t> records = RecordsSharing(i, &tFSAircraft::CfgPath);
    if (std::find(records.begin(), records.end(), i) == records.end()) records.push_back(i);
    return records;
}

bool FSAircraftEditSession::Refused(const std::string& text) {
    if (HoldsLineBreak(text)) {
        Tell("Line breaks and NUL characters cannot be stored in aircraft.cfg. The value was not taken.",
             MsgStyle::vbExclamation, owner_);
        return true;
    }
    if (CutOnReading(text)) {
        Tell(kCfgValueRefused, MsgStyle::vbExclamation, owner_);
        return true;
    }
    return false;
}

bool FSAircraftEditSession::SetText(int32_t i, TextField field, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    std::string* value = TextFieldOf(r, field);
    if (!value || *value == text || Refused(text)) return false;
    *value = text;
    r.CfgChanged = true;
    SetModified();
    if (field == TextField::Title && !modConfig::PlanTitleFitsTheFile(text))
        Tell(kTitleNotForPlans, MsgStyle::vbInformation, owner_);
    return true;
}

bool FSAircraftEditSession::SetHeavy(int32_t i, bool value) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (r.AtcHeavy == value) return false;
    r.AtcHeavy = value;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetVisualDamage(int32_t i, bool value) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (r.VisualDamage == value) return false;
    r.VisualDamage = value;
    r.CfgChanged = true;
    SetModified();
    return true;
}

namespace {
// A whole number of at least 1 that fits 32 bits; the message of the first
// check that fails, shown when `what` names the field.
bool CheckPositive(const std::string& text, const char* what, WindowRef owner) {
    const std::optional<int32_t> v = IsNumeric(text) ? TryParseInt32(text) : std::nullopt;
    if (!v) {
        Tell(std::string(what) + " should be a numeric value.", MsgStyle::vbExclamation, owner);
        return false;
    }
    if (*v < 1) {
        Tell(std::string(what) + " should be greater than 0.", MsgStyle::vbExclamation, owner);
        return false;
    }
    return true;
}
}  // namespace

bool FSAircraftEditSession::CheckSpeed(const std::string& text) { return CheckPositive(text, "Speed", owner_); }
bool FSAircraftEditSession::CheckRadius(const std::string& text) { return CheckPositive(text, "Radius", owner_); }

bool FSAircraftEditSession::SetSpeed(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text == IntText(r.CfgCruiseSpeed)) return false;
    const std::optional<int32_t> v = IsNumeric(text) ? TryParseInt32(text) : std::nullopt;
    if (!v || *v < 1) return false;
    for (int32_t j : RecordsSharing(i, &tFSAircraft::CfgPath))
        gFSAircraft[static_cast<size_t>(j)].CfgCruiseSpeed = *v;
    r.CfgCruiseSpeed = *v;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetRadius(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    const std::optional<double> number = IsNumeric(text) ? TryParseDouble(text) : std::nullopt;
    if (number && *number == static_cast<double>(r.Radius)) return false;
    if (!CheckRadius(text)) return false;
    const int32_t v = *TryParseInt32(text);
    for (int32_t j : RecordsSharing(i, &tFSAircraft::ModelPath))
        gFSAircraft[static_cast<size_t>(j)].Radius = v;
    r.Radius = v;
    r.RadiusChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetAirType(int32_t i, int32_t airType) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (airType < 0 || airType > 2 || airType == r.AirType) return false;
    for (int32_t j : RecordsSharing(i, &tFSAircraft::AirPath))
        gFSAircraft[static_cast<size_t>(j)].AirType = airType;
    r.AirType = airType;
    r.AirTypeChanged = true;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetDescription(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text.empty() || text == r.Description || Refused(text)) return false;
    r.Description = text;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetPerformance(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text.empty() || text == r.Performance || Refused(text)) return false;
    // The text belongs to the whole aircraft.cfg: a later save of a sibling
    // variation must write the same text, not the one it was read with.
    for (int32_t j : RecordsSharing(i, &tFSAircraft::CfgPath))
        gFSAircraft[static_cast<size_t>(j)].Performance = text;
    r.Performance = text;
    r.CfgChanged = true;
    SetModified();
    return true;
}

NameEdit FSAircraftEditSession::SetModel(int32_t i, const std::string& typed) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    const std::string text = Trim(typed);
    if (text == r.Model) return NameEdit::Unchanged;
    if (Refused(text)) return NameEdit::Kept;
    const fs::path folder = r.CfgPath.parent_path();
    const auto newFolder = InsideAircraftFolder(folder, text.empty() ? "model" : "model." + text, owner_);
    if (!newFolder) return NameEdit::Kept;
    std::optional<fs::path> oldFolder;
    if (!r.ModelPath.empty() && FileExists(r.ModelPath)) oldFolder = r.ModelPath.parent_path();
    if (!OfferFolderCopy(oldFolder, *newFolder,
                         "New model folder does not exist. Would you like to create the folder and copy the "
                         "contents of the old folder?",
                         owner_))
        return NameEdit::Kept;
    r.Model = text;
    modFlightSim::ReadModelInfo(folder, r.Section, r.ModelFormat, r.Radius, r.ModelPath, *newFolder);
    r.CfgChanged = true;
    SetModified();
    return NameEdit::Changed;
}

NameEdit FSAircraftEditSession::SetTexture(int32_t i, const std::string& typed) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    const std::string text = Trim(typed);
    if (text == r.Texture) return NameEdit::Unchanged;
    if (Refused(text)) return NameEdit::Kept;
    const fs::path folder = r.CfgPath.parent_path();
    const auto newFolder = InsideAircraftFolder(folder, text.empty() ? "texture" : "texture." + text, owner_);
    if (!newFolder) return NameEdit::Kept;
    std::optional<fs::path> oldFolder =
        PathResolve::FindInside(folder, r.Texture.empty() ? "texture" : "texture." + r.Texture,
                                PathResolve::Entry::Folder);
    std::error_code ec;
    if (oldFolder && !fs::is_directory(*oldFolder, ec)) oldFolder.reset();
    if (!OfferFolderCopy(oldFolder, *newFolder,
                         "New texture folder does not exist. Would you like to create the folder and copy the "
                         "contents of the old folder?",
                         owner_))
        return NameEdit::Kept;
    r.Texture = text;
    r.CfgChanged = true;
    SetModified();
    return NameEdit::Changed;
}

NameEdit FSAircraftEditSession::SetSim(int32_t i, const std::string& typed) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    const std::string text = Trim(typed);
    if (text == r.Sim) return NameEdit::Unchanged;
    if (Refused(text)) return NameEdit::Kept;
    const fs::path folder = r.CfgPath.parent_path();
    const auto newFile = InsideAircraftFolder(folder, AirFileName(text), owner_);
    if (!newFile) return NameEdit::Kept;
    std::optional<fs::path> oldFile;
    if (!r.Sim.empty()) oldFile = PathResolve::FindInside(folder, AirFileName(r.Sim), PathResolve::Entry::File);
    if (oldFile && !FileExists(*oldFile)) oldFile.reset();
    fs::path airPath = r.AirPath;
    if (!FileExists(*newFile) && oldFile) {
        const int32_t answer = Ask("New AIR file does not exist. Would you like to copy the old file?",
                                   MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, owner_);
        if (answer == MsgResult::vbCancel || answer == MsgResult::vbNone) return NameEdit::Kept;
        if (answer == MsgResult::vbYes) {
            std::string error;
            if (!CopyFileAtomic(*oldFile, *newFile, &error)) {
                Tell("Could not copy the file '" + MessagePath(*oldFile) + "' to '" + MessagePath(*newFile) +
                         "': " + error + ". The old name is kept.",
                     MsgStyle::vbExclamation, owner_);
                return NameEdit::Kept;
            }
            airPath = *newFile;
        }
    } else {
        airPath = *newFile;
    }
    r.Sim = text;
    r.CfgChanged = true;
    // A type chosen for the old file must not be written into the new one.
    r.AirTypeChanged = false;
    // The reader appends ".air" itself.
    tFSAircraft probe;
    probe.Sim = EndsWithNoCase(text, ".air") ? text.substr(0, text.size() - 4) : text;
    modFlightSim::ReadAirFileInfo(folder, probe);
    r.AirType = probe.AirType;
    r.AirPath = !probe.AirPath.empty() && FileExists(probe.AirPath) ? probe.AirPath : airPath;
    SetModified();
    return NameEdit::Changed;
}

// ---------------------------------------------------------------------------
// Class, ATC and parking

modClassMoves::tEntryOrigins& FSAircraftEditSession::Origins() {
    if (!modClassMoves::FitsTable(origins_, gClassTable)) origins_ = modClassMoves::OriginsOf(gClassTable);
    return origins_;
}

bool FSAircraftEditSession::SetClass(int32_t i, int32_t newClass) {
    const tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    const int32_t old = r.ClassIndex;
    if (newClass == old || newClass < AircraftClass::First || newClass > AircraftClass::Last) return false;
    UI().DoEvents();
    std::vector<std::string> changedIds;  // the entries moved or added
    if (old >= AircraftClass::First && old <= AircraftClass::Last) {
        std::optional<bool> moved = TakeBackClass(i, newClass, changedIds);
        if (!moved) moved = MoveClassEntry(i, newClass, changedIds);
        if (!*moved) return false;
    } else if (!AddClassEntry(i, newClass, changedIds)) {
        return false;
    }
    // Save and Undo are offered also when no entry moved or was made.
    SetModified();
    BusyScope busy(owner_);
    UI().DoEvents();
    ClassifyHolding(changedIds, i);
    return true;
}

std::optional<bool> FSAircraftEditSession::TakeBackClass(int32_t i, int32_t newClass, std::vector<std::string>& ids) {
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) >= firstClasses_.size() || firstClasses_[static_cast<size_t>(i)] != newClass)
        return std::nullopt;
    tClassTable trial = gClassTable;
    modClassMoves::tEntryOrigins trialOrigins = Origins();
    std::vector<std::string> back = modClassMoves::PutBackHolding(trial, trialOrigins, ClassKey(r));
    // Nothing to put back, or an entry made since still classes the aircraft
    // otherwise: its entry moves as for any other class.
    if (back.empty() || modClassMoves::MatchClass(trial, ClassKey(r)).Class != newClass) return std::nullopt;
    const std::vector<TakenOver> others = RecordsReclassedBy(trial, back, FileOf(i));
    if (!others.empty() && Ask(PutBackQuestion(back, newClass, others, r), MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                               owner_) != MsgResult::vbYes)
        return false;
    gClassTable = std::move(trial);
    origins_ = std::move(trialOrigins);
    ids = std::move(back);
    return true;
}

bool FSAircraftEditSession::MoveClassEntry(int32_t i, int32_t newClass, std::vector<std::string>& ids) {
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(i)];
    const int32_t old = r.ClassIndex;
    const std::vector<tClassEntry>& from = gClassTable.List(old);
    const auto it = std::find_if(from.begin(), from.end(), [&](const tClassEntry& e) { return e.Id == r.ClassEntryId; });
    if (it == from.end()) return true;  // nothing to move
    const std::string id = it->Id;
    // An entry read from a "Not Used" line may hold what the lines of the
    // other classes cannot: moved there, it would stop every save of
    // KLOD_AC.CFG.
    if (const modConfig::ClassEntryIdFault fault = modConfig::ClassEntryIdFaultOf(id, newClass);
        fault != modConfig::ClassEntryIdFault::None) {
        Tell("The class entry '" + id + "' was not moved to " + ClassName(newClass) + ": it " +
                 std::string(modConfig::ClassEntryIdFaultText(fault)) +
                 ", which KLOD_AC.CFG cannot hold in that class. '" + r.Title + "' stays " + ClassName(old) + ".",
             MsgStyle::vbExclamation, owner_);
        return false;
    }
    tClassTable trial = gClassTable;
    modClassMoves::tEntryOrigins trialOrigins = Origins();
    modClassMoves::MoveEntry(trial, trialOrigins, old, static_cast<size_t>(it - from.begin()), newClass);
    // The entry classes every aircraft whose key holds it: those of other
    // files whose class the move would change are named first, and so is the
    // class the aircraft itself would take when another entry found in its
    // key comes first.
    const std::vector<TakenOver> others = RecordsReclassedBy(trial, {id}, FileOf(i));
    const modClassMoves::tClassMatch landing = modClassMoves::MatchClass(trial, ClassKey(r));
    const tClassEntry* by = modClassMoves::MatchedEntry(trial, landing);
    const int32_t first = static_cast<size_t>(i) < firstClasses_.size() ? firstClasses_[static_cast<size_t>(i)] : 0;
    if (landing.Class != newClass && (landing.Class == old || landing.Class == first)) {
        // The entry would only hide behind another one, while the aircraft
        // stays where it is, or goes back to its class of the opening, which
        // choosing that class does with the entry put back.
        std::string text = "The class entry '" + id + "' was not moved to " + ClassName(newClass) + ": the " +
                           KeyText(r) + " of '" + r.Title + "' also holds '" + (by ? by->Id : std::string()) +
                           "', an entry of " + ClassName(landing.Class) +
                           ", which the class look-up reaches first, so '" + r.Title + "' would ";
        if (landing.Class == old)
            text += "stay " + ClassName(old) + ".";
        else
            text += "become " + ClassName(first) + ", the class it had when the editor opened: choose " +
                    ClassName(first) + " to give it that class back.";
        Tell(text, MsgStyle::vbExclamation, owner_);
        return false;
    }
    if ((!others.empty() || landing.Class != newClass) &&
        Ask(MoveQuestion(id, old, newClass, others, r, landing.Class, by ? by->Id : std::string()),
            MsgStyle::vbYesNo | MsgStyle::vbQuestion, owner_) != MsgResult::vbYes)
        return false;
    gClassTable = std::move(trial);
    origins_ = std::move(trialOrigins);
    ids = {id};
    return true;
}

bool FSAircraftEditSession::AddClassEntry(int32_t i, int32_t newClass, std::vector<std::string>& ids) {
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(i)];
    const std::optional<std::string> answer =
        UI().InputBox("Enter the name for the entry", "New class entry", ClassKey(r));
    if (answer && !answer->empty()) {
        // The entry must read back as one entry line of KLOD_AC.CFG.
        const modConfig::ClassEntryIdFault fault = TypedEntryFault(*answer);
        // Why the name cannot stand in KLOD_AC.CFG as typed.
        auto refuse = [&](const char* why) {
            Tell("The class entry '" + *answer + "' was not created: " + why, MsgStyle::vbExclamation, owner_);
        };
        if (fault == modConfig::ClassEntryIdFault::OpensWithBracket) {
            refuse("a name that begins with '[' (after any blanks) would be read from KLOD_AC.CFG as the header "
                   "of a class, and the entries after it would be lost.");
        } else if (fault == modConfig::ClassEntryIdFault::OpensWithSemicolon && !HoldsLineBreak(*answer)) {
            refuse("a name that begins with ';' (after any blanks) would be read from KLOD_AC.CFG as a comment, "
                   "not as an entry.");
        } else if (fault == modConfig::ClassEntryIdFault::BlanksAround && !HoldsLineBreak(*answer) &&
                   !Trim(*answer).empty()) {
            refuse("a name that begins or ends with a blank would lose its blanks in the class 'Not Used' of "
                   "KLOD_AC.CFG, and the entry would not be read back as typed.");
        } else if (fault == modConfig::ClassEntryIdFault::OpensWithMark && !HoldsLineBreak(*answer)) {
            refuse("a name that begins with a byte-order mark would lose it in KLOD_AC.CFG, and the entry would "
                   "not be read back as typed.");
        } else if (fault != modConfig::ClassEntryIdFault::None || HoldsLineBreak(*answer) ||
                   Trim(*answer).empty()) {
            Tell("The name of a class entry must not hold a ',' or a line break, nor be blank. No entry was "
                 "created.",
                 MsgStyle::vbExclamation, owner_);
        } else {
            tClassEntry entry = tClassEntry::IdLine(*answer);
            // The id is looked for inside every aircraft's key, so a short
            // one can classify aircraft that belong to another class now.
            // They are named first; No leaves everything as it was. An id
            // that is no part of the aircraft's own key leaves it Unknown:
            // that is asked too. Other aircraft still Unknown are
            // classified without a question.
            const std::vector<TakenOver> taken = RecordsTakenOver(entry, newClass);
            const bool classesChosen = FindNoCase(ClassKey(r), entry.Id) != std::string::npos;
            if ((!taken.empty() || !classesChosen) && Ask(TakeOverQuestion(entry.Id, newClass, taken, r),
                                      MsgStyle::vbYesNo | MsgStyle::vbQuestion, owner_) != MsgResult::vbYes)
                return false;
            ids = {entry.Id};
            modClassMoves::AddEntry(gClassTable, Origins(), newClass, std::move(entry));
        }
    }
    return true;
}

bool FSAircraftEditSession::SetClassKeyPart(int32_t i, std::string tFSAircraft::*field, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text == r.*field || Refused(text)) return false;
    r.*field = text;
    r.CfgChanged = true;
    // The value belongs to [General]: every variation of the file takes it and
    // its class, with the class values. Later class moves look for the entry
    // that classifies the aircraft now.
    for (int32_t j : RecordsSharing(i, &tFSAircraft::CfgPath)) {
        tFSAircraft& s = gFSAircraft[static_cast<size_t>(j)];
        s.*field = text;
        modFlightSim::ClassifyAircraft(s);
    }
    modFlightSim::ClassifyAircraft(r);
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetAtcModel(int32_t i, const std::string& text) {
    return SetClassKeyPart(i, &tFSAircraft::AtcModel, text);
}

bool FSAircraftEditSession::SetAtcType(int32_t i, const std::string& text) {
    return SetClassKeyPart(i, &tFSAircraft::AtcType, text);
}

bool FSAircraftEditSession::SetAirline(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text == r.AtcAirline || Refused(text)) return false;
    r.AtcAirline = text;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetParkingCodes(int32_t i, const std::string& text, std::optional<int32_t> ruleIndex) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    std::string codes = text;
    if (ruleIndex && *ruleIndex >= 0 && static_cast<size_t>(*ruleIndex) < gParkingSpecs.size())
        codes = gParkingSpecs[static_cast<size_t>(*ruleIndex)].ParkingCodes;
    if (codes == r.AtcParkingCodes || Refused(codes)) return false;
    r.AtcParkingCodes = codes;
    r.CfgChanged = true;
    SetModified();
    return true;
}

bool FSAircraftEditSession::SetParkingTypes(int32_t i, const std::string& text) {
    tFSAircraft& r = gFSAircraft.at(static_cast<size_t>(i));
    if (text == r.AtcParkingTypes || Refused(text)) return false;
    r.AtcParkingTypes = text;
    r.CfgChanged = true;
    SetModified();
    return true;
}

namespace {

// What an assignment to all aircraft did and left, for its closing message.
struct ParkingTally {
    int32_t Aircraft = 0;
    int32_t Hidden = 0;                      // of them hidden "~" variations, which the list leaves out
    int32_t Codes = 0, Types = 0;            // now hold the values of their set or class
    int32_t KeptCodes = 0, KeptTypes = 0;    // already had them and were left alone
    int32_t EmptyTypes = 0;                  // their class has no parking types
    int32_t NoAirline = 0, NoSet = 0;        // got no codes, and why
    std::vector<std::string> NoSetAirlines;  // the airlines no set names, first spelling
};

std::string ParkingTallyText(const ParkingTally& t, bool codes, bool types) {
    const std::string of = " of " + IntText(t.Aircraft) + " aircraft.";
    std::string text = "Assigned ATC parking ";
    if (codes && types) text += "codes to " + IntText(t.Codes) + " and ATC parking types to " + IntText(t.Types) + of;
    else if (codes) text += "codes to " + IntText(t.Codes) + of;
    else text += "types to " + IntText(t.Types) + of;
    // The list shows fewer aircraft than are counted here.
    if (t.Hidden > 0)
        text += " " + CountText(t.Hidden, "of them is a hidden variation (its title begins with \"~\")",
                                "of them are hidden variations (their titles begin with \"~\")") +
                ", which the list does not show.";
    if (t.NoSet > 0) {
        text += "\n\nParking codes not assigned to " + IntText(t.NoSet) +
                " aircraft whose airline no set in 'KLOD_PS.cfg' names. Add a set for each of their airlines (" +
                IntText(static_cast<int64_t>(t.NoSetAirlines.size())) + "): ";
        for (size_t k = 0; k < t.NoSetAirlines.size(); ++k) text += (k ? ", " : "") + t.NoSetAirlines[k];
        text += ".";
    }
    if (t.NoAirline > 0)
        text += "\n\nParking codes not assigned to " + IntText(t.NoAirline) + " aircraft without an airline.";
    if (t.EmptyTypes > 0)
        text += "\n\nParking types left empty for " + IntText(t.EmptyTypes) + " aircraft whose class has none.";
    if (t.KeptCodes > 0 || t.KeptTypes > 0) {
        text += "\n\nLeft as they were: ";
        if (t.KeptCodes > 0) text += "the parking codes of " + IntText(t.KeptCodes) + " aircraft";
        if (t.KeptCodes > 0 && t.KeptTypes > 0) text += " and ";
        if (t.KeptTypes > 0) text += "the parking types of " + IntText(t.KeptTypes) + " aircraft";
        text += " that already had them.";
    }
    return text;
}

}  // namespace

bool FSAircraftEditSession::AssignParkingToAll(const ModeQuestion& askMode, const std::function<void(bool)>& refresh) {
    if (gFSAircraft.empty()) {
        Tell("No FS Aircraft detected.", MsgStyle::vbExclamation, owner_);
        return false;
    }
    ParkingMode mode = ParkingMode::CodesAndTypes;
    bool onlyUnassigned = true;
    if (!askMode || !askMode(mode, onlyUnassigned)) return false;
    const bool codes = mode != ParkingMode::TypesOnly;
    const bool types = mode != ParkingMode::CodesOnly;

    // The new values first, so that the user can be asked before any set value goes.
    struct Change {
        size_t Index;
        std::optional<std::string> Codes;
        std::optional<std::string> Types;
    };
    std::vector<Change> changes;
    bool replacesSetValues = false;
    ParkingTally tally;
    tally.Aircraft = static_cast<int32_t>(gFSAircraft.size());
    for (size_t k = 0; k < gFSAircraft.size(); ++k) {
        const tFSAircraft& r = gFSAircraft[k];
        if (IsHiddenVariation(r)) ++tally.Hidden;
        Change c{k, std::nullopt, std::nullopt};
        if (codes && onlyUnassigned && !r.AtcParkingCodes.empty()) {
            ++tally.KeptCodes;
        } else if (codes && r.AtcAirline.empty()) {
            ++tally.NoAirline;
        } else if (codes) {
            const tParkingSpec* set = nullptr;
            for (const tParkingSpec& rule : gParkingSpecs) {
                if (!EqualsNoCase(rule.Airline, r.AtcAirline)) continue;
                set = &rule;
                break;
            }
            if (set) {
                ++tally.Codes;
                if (set->ParkingCodes != r.AtcParkingCodes) c.Codes = set->ParkingCodes;
            } else {
                ++tally.NoSet;
                bool listed = false;
                for (const std::string& a : tally.NoSetAirlines) listed = listed || EqualsNoCase(a, r.AtcAirline);
                if (!listed) tally.NoSetAirlines.push_back(r.AtcAirline);
            }
        }
        if (types && onlyUnassigned && !r.AtcParkingTypes.empty()) {
            ++tally.KeptTypes;
        } else if (types) {
            std::string t = ReplaceAll(r.ParkingTypes, "|", ",");
            ++(t.empty() ? tally.EmptyTypes : tally.Types);
            if (t != r.AtcParkingTypes) c.Types = std::move(t);
        }
        if ((c.Codes && !r.AtcParkingCodes.empty()) || (c.Types && !r.AtcParkingTypes.empty()))
            replacesSetValues = true;
        if (c.Codes || c.Types) changes.push_back(std::move(c));
    }
    if (replacesSetValues &&
        Ask("Some aircraft already have ATC parking codes or types, which this assignment replaces or clears. Do "
            "you want to continue?",
            MsgStyle::vbYesNo | MsgStyle::vbQuestion | MsgStyle::vbDefaultButton2, owner_) != MsgResult::vbYes)
        return false;

    {
        BusyScope busy(owner_);
        UI().DoEvents();
        for (Change& c : changes) {
            tFSAircraft& r = gFSAircraft[c.Index];
            if (c.Codes) r.AtcParkingCodes = std::move(*c.Codes);
            if (c.Types) r.AtcParkingTypes = std::move(*c.Types);
            r.CfgChanged = true;
        }
        if (!changes.empty()) SetModified();
        if (refresh) refresh(!changes.empty());
    }
    // Aircraft left without codes for want of an airline or a set are said
    // with their count and airlines, never reported as assigned.
    Tell(ParkingTallyText(tally, codes, types),
         tally.NoSet + tally.NoAirline + tally.EmptyTypes > 0 ? MsgStyle::vbExclamation : MsgStyle::vbInformation,
         owner_);
    return !changes.empty();
}

// ---------------------------------------------------------------------------
// Files

void FSAircraftEditSession::WriteAircraftTypes() {
    BusyScope busy(owner_);
    UI().DoEvents();
    UI().ProgressStep("Writing ...", 2, 1);
    UI().DoEvents();
    if (gFSAircraft.empty()) {
        UI().ProgressClose();
        Tell("No FS Aircraft detected.", MsgStyle::vbExclamation, owner_);
        return;
    }
    UI().ProgressStep("Writing ...", 2, 2);
    UI().DoEvents();
    std::vector<const tFSAircraft*> chosen;
    chosen.reserve(gFSAircraft.size());
    for (const tFSAircraft& r : gFSAircraft) {
        if (IsHiddenVariation(r)) continue;
        if (r.ClassIndex == AircraftClass::None || r.ClassIndex == AircraftClass::NotUsed) continue;
        chosen.push_back(&r);
    }
    const fs::path path = App::Path() / modFlightSim::kAircraftTypesFileName;
    std::string error;
    const bool written = modFlightSim::WriteAircraftTypesFile(path, chosen, &error);
    UI().ProgressClose();
    if (!written) {
        Tell(FileNotWrittenMessage(path, error), MsgStyle::vbCritical, owner_);
        return;
    }
    Tell(modMsgBox::WithPathLine("Successfully generated 'New AircraftTypes.dat'.", path), MsgStyle::vbInformation,
         owner_);
}

namespace {

// A key line is written only when the file, read the way the scan reads it,
// does not already give the record's value: every other line (comments,
// quotes, spacing, a "452.5" the scan reads as 452) stays byte for byte, and a
// missing key is added only when the record holds a value for it.

// Sets one key, refusing a value that would add lines to the file. The line
// keeps its quotes and its comment; a value holding ";" gets quotes, so it
// reads back whole.
bool SetCfgKey(IniFile& ini, std::string_view section, const char* key, const std::string& value,
               const tFSAircraft& r, std::string& failure) {
    const std::string where = "the value of '" + std::string(key) + "' in [" + std::string(section) + "] of '" +
                              r.Title + "'";
    // The model folder is found by the value without the comment cut.
    const bool readUncut = EqualsNoCase(key, "model");
    const std::optional<std::string> text = modFlightSim::CfgValueText(ini.Find(section, key), value, readUncut);
    if (!text) {
        failure = where + " would be read back otherwise and cannot be written";
        return false;
    }
    if (!HoldsLineBreak(value) && ini.Set(section, key, *text)) return true;
    failure = where + " holds a line break and cannot be written";
    return false;
}

// A value of the whole file (atc_model, atc_type, performance) goes into every
// [General] or FLTSIM line that holds its key, so that a reader taking the
// variation's own line and one taking [General] first both find it. [General]
// gets the key when it lacks it and some reader would otherwise miss the value:
// a variation without the key, or a key the scan reads from [General] only.
bool SetFileWideKey(IniFile& ini, const char* key, const std::string& value, bool readFromVariations,
                    const tFSAircraft& r, std::string& failure) {
    bool generalHolds = false;
    bool variationLacks = false;
    for (const std::string& section : ini.SectionNames()) {
        const bool general = EqualsNoCase(section, "General");
        const bool variation = StartsWithNoCase(section, "FLTSIM");
        if (!general && !variation) continue;
        if (!ini.Find(section, key)) {
            if (variation) variationLacks = true;
            continue;
        }
        if (!SetCfgKey(ini, section, key, value, r, failure)) return false;
        if (general) generalHolds = true;
    }
    if (generalHolds || value.empty() || (readFromVariations && !variationLacks)) return true;
    return SetCfgKey(ini, "General", key, value, r, failure);
}

// Applies the values of one changed record to its aircraft.cfg document.
bool ApplyCfgKeys(IniFile& ini, const tFSAircraft& r, std::string& failure) {
    using modFlightSim::CfgFileWideValue;
    using modFlightSim::CfgFlag;
    using modFlightSim::CfgValue;
    const std::string& s = r.Section;
    struct TextKey {
        const char* Name;
        const std::string* Value;
    };
    std::vector<TextKey> texts = {{"title", &r.Title}, {"atc_id", &r.AtcId}};
    if (gFSVersion == kFS2004) {
        texts.push_back({"atc_parking_types", &r.AtcParkingTypes});
        texts.push_back({"atc_parking_codes", &r.AtcParkingCodes});
    }
    for (const TextKey& k : std::initializer_list<TextKey>{{"atc_flight_number", &r.AtcFlightNumber},
                                                          {"atc_airline", &r.AtcAirline},
                                                          {"ui_manufacturer", &r.UiManufacturer},
                                                          {"ui_type", &r.UiType},
                                                          {"ui_variation", &r.UiVariation},
                                                          {"model", &r.Model},
                                                          {"texture", &r.Texture},
                                                          {"sim", &r.Sim},
                                                          {"description", &r.Description}})
        texts.push_back(k);
    for (const TextKey& k : texts)
        if (*k.Value != CfgValue(ini, s, k.Name) && !SetCfgKey(ini, s, k.Name, *k.Value, r, failure)) return false;
    for (const auto& [name, value] : {std::pair<const char*, bool>{"visual_damage", r.VisualDamage},
                                      std::pair<const char*, bool>{"atc_heavy", r.AtcHeavy}})
        if (value != CfgFlag(ini, s, name) && !SetCfgKey(ini, s, name, value ? "1" : "0", r, failure)) return false;
    if (r.AtcModel != CfgFileWideValue(ini, "atc_model", s) &&
        !SetFileWideKey(ini, "atc_model", r.AtcModel, true, r, failure))
        return false;
    if (r.AtcType != CfgFileWideValue(ini, "atc_type", s) &&
        !SetFileWideKey(ini, "atc_type", r.AtcType, true, r, failure))
        return false;
    if (r.Performance != CfgValue(ini, "General", "Performance") &&
        !SetFileWideKey(ini, "Performance", r.Performance, false, r, failure))
        return false;
    if (r.CfgCruiseSpeed != modFlightSim::CfgCruiseSpeed(ini) &&
        !SetCfgKey(ini, "Reference Speeds", "cruise_speed", IntText(r.CfgCruiseSpeed), r, failure))
        return false;
    return true;
}

}  // namespace

namespace {

// One file a save replaces and the bytes it gets.
struct PendingFile {
    fs::path Path;
    std::string Identity;  // FileIdentity of Path
    std::string Bytes;
    bool Text = false;     // a text the user also edits: its byte-order mark stays
    bool Backup = false;   // gets its ".klod.bak" before it is replaced
};

// The files of one aircraft: its aircraft.cfg with every changed variation,
// and the model and .air files their radius and type patch.
struct AircraftFiles {
    std::string CfgIdentity;
    std::vector<size_t> Records;  // the flagged records, in table order
    std::vector<PendingFile> Files;
};

// A file that cannot be saved, in the words of every refused save.
std::string Refusal(const fs::path& file, const std::string& why) { return FileNotWrittenMessage(file, why); }

// A file the save reads before it writes it must be a regular file: a FIFO
// would hold the save forever.
bool RegularOrMissing(const fs::path& file, std::string& failure) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st) || fs::is_regular_file(st)) return true;
    failure = Refusal(file, "it is not a regular file");
    return false;
}

// The bytes a binary patch starts from: those an earlier record of the same
// aircraft left pending for the file, else the file's own.
std::string* PatchBase(std::vector<PendingFile>& files, const fs::path& path, std::string& read,
                       std::string& failure) {
    const std::string identity = FileIdentity(path);
    for (PendingFile& f : files)
        if (f.Identity == identity) return &f.Bytes;
    std::string error;
    if (!RegularOrMissing(path, failure)) return nullptr;
    if (ReadWholeFile(path, read, &error)) return &read;
    failure = Refusal(path, error);
    return nullptr;
}

void KeepPatched(std::vector<PendingFile>& files, const fs::path& path, std::string* bytes, std::string& read) {
    if (bytes != &read) return;  // already pending, patched in place
    files.push_back({path, FileIdentity(path), std::move(read), false, true});
}

// Reads and patches the files of one aircraft in memory. False with the file
// and the reason when one cannot be read or patched.
bool PrepareAircraftFiles(AircraftFiles& a, std::string& failure) {
    const tFSAircraft& first = gFSAircraft[a.Records.front()];
    bool cfgChanged = false;
    for (size_t k : a.Records) cfgChanged = cfgChanged || gFSAircraft[k].CfgChanged;
    if (cfgChanged) {
        // Every changed variation of the file goes into one rewrite, in table order.
        std::string error;
        IniFile ini;
        if (!RegularOrMissing(first.CfgPath, failure)) return false;
        if (!ini.Load(first.CfgPath, &error)) {
            failure = Refusal(first.CfgPath, error);
            return false;
        }
        for (size_t k : a.Records)
            if (gFSAircraft[k].CfgChanged && !ApplyCfgKeys(ini, gFSAircraft[k], error)) {
                failure = Refusal(first.CfgPath, error);
                return false;
            }
        a.Files.push_back({first.CfgPath, a.CfgIdentity, ini.Text(), true, true});
    }
    for (size_t k : a.Records) {
        const tFSAircraft& r = gFSAircraft[k];
        std::string error, read;
        std::error_code ec;
        // A missing model file or an unknown format leaves nothing to write.
        if (r.RadiusChanged && !r.ModelPath.empty() && fs::exists(r.ModelPath, ec) &&
            ModelRadiusOffset(r.ModelFormat) >= 0) {
            std::string* bytes = PatchBase(a.Files, r.ModelPath, read, failure);
            if (!bytes) return false;
            if (PatchModelRadius(*bytes, r.ModelFormat, r.Radius, error) == PatchResult::Failed) {
                failure = Refusal(r.ModelPath, error);
                return false;
            }
            KeepPatched(a.Files, r.ModelPath, bytes, read);
        }
        if (r.AirTypeChanged) {
            if (r.AirPath.empty() || !fs::exists(r.AirPath, ec)) {
                failure = Refusal(r.AirPath.empty() ? PathFromWindows1252(AirFileName(r.Sim)) : r.AirPath,
                                  "the AIR file does not exist");
                return false;
            }
            read.clear();
            std::string* bytes = PatchBase(a.Files, r.AirPath, read, failure);
            if (!bytes) return false;
            // A type record the chain does not reach is left as it is.
            if (PatchAirType(*bytes, r.AirType) == PatchResult::Written) KeepPatched(a.Files, r.AirPath, bytes, read);
        }
    }
    return true;
}

// A set of files not saved: the message naming the file refused and why,
// with a line for each file a failed rename left other than it was (as
// MultiFileSave words them), and the records of the aircraft it held.
struct NotSavedSet {
    std::string Lines;
    bool Unchanged = true;        // every file of the set is as it was
    std::vector<size_t> Records;  // its aircraft's flagged records; none for the class table alone
};

// Replaces the files of one save together: a refusal (marked read-only, not
// a regular file, no temp file in its folder, no room) changes none of them
// and makes no backup. False with the file refused and what is not saved.
bool SaveFileSet(const std::vector<PendingFile>& files, fs::path& refused, NotSavedSet& failure) {
    MultiFileSave save;
    for (const PendingFile& f : files) {
        if (f.Text)
            save.AddText(f.Path, f.Bytes);
        else
            save.Add(f.Path, f.Bytes);
        if (f.Backup && gBackupAircraft) save.BackUpOnce(f.Path);
    }
    if (save.Commit()) return true;
    refused = save.FailedFile();
    failure.Lines = save.Error();
    failure.Unchanged = save.LeftUnchanged();
    return false;
}

// An aircraft as the messages of a save name it: its title and its aircraft.cfg.
std::string AircraftLine(const tFSAircraft& r) { return "'" + r.Title + "' ('" + MessagePath(r.CfgPath) + "')"; }

// Said when KLOD_AC.CFG kept every aircraft from being saved: the aircraft
// whose edits were not written (each flagged record, hidden "~" variations
// too, with its aircraft.cfg). Empty when none had edits.
std::string UnsavedAircraftText() {
    std::vector<std::string> lines;
    for (const tFSAircraft& r : gFSAircraft)
        if (r.CfgChanged || r.RadiusChanged || r.AirTypeChanged) lines.push_back(AircraftLine(r));
    if (lines.empty()) return {};
    return std::string("\n\n") + kNoAircraftSavedText + " " + kUnsavedAircraftText + NamedLines(lines, "\n");
}

// The files not saved, one set after the other. That no other file of their
// aircraft was changed is said only where it holds for every set, as MultiFileSave
// says it for a single set; the aircraft of a set a failed rename left part
// replaced are named as such.
std::string NotSavedText(const std::vector<NotSavedSet>& sets) {
    const bool allUnchanged =
        std::all_of(sets.begin(), sets.end(), [](const NotSavedSet& s) { return s.Unchanged; });
    std::string text = allUnchanged ? kNotSavedText : kNotSavedPartText;
    for (const NotSavedSet& s : sets) text += "\n" + s.Lines;
    if (allUnchanged) return text;
    std::vector<std::string> leftPart;
    bool someUnchanged = false;
    for (const NotSavedSet& s : sets) {
        someUnchanged = someUnchanged || s.Unchanged;
        if (!s.Unchanged)
            for (size_t k : s.Records) leftPart.push_back(AircraftLine(gFSAircraft[k]));
    }
    if (!leftPart.empty()) text += std::string("\n\n") + kLeftPartReplacedText + NamedLines(leftPart, "\n");
    if (someUnchanged) text += std::string("\n\n") + kOthersUnchangedText;
    return text;
}

}  // namespace

void FSAircraftEditSession::TakeSnapshotsOf(const std::vector<bool>& savedRecords, bool classTableSaved) {
    if (aircraftSnapshot_.size() != gFSAircraft.size() || savedRecords.size() != gFSAircraft.size()) return;
    for (size_t k = 0; k < gFSAircraft.size(); ++k)
        if (savedRecords[k]) aircraftSnapshot_[k] = gFSAircraft[k];
    if (!classTableSaved) return;
    classSnapshot_ = gClassTable;
    originsSnapshot_ = Origins();
    // The records left as their files hold them take their class from the
    // class table written: a class move is kept for them too.
    for (size_t k = 0; k < gFSAircraft.size(); ++k)
        if (!savedRecords[k]) modFlightSim::ClassifyAircraft(aircraftSnapshot_[k]);
}

bool FSAircraftEditSession::Save() {
    BusyScope busy(owner_);
    UI().DoEvents();
    auto failed = [this] {
        saved_ = false;
        modified_ = true;
        return false;
    };
    // A class table that could not be read back saves nothing: the message
    // says why and names the aircraft whose edits wait for the next Save.
    std::string classRefusal;
    bool classChanges = true;
    const std::optional<std::string> classText = modConfig::AircraftClassCfgText(classRefusal, &classChanges);
    if (!classText) {
        Tell(classRefusal + UnsavedAircraftText(), MsgStyle::vbCritical, owner_);
        return failed();
    }
    const fs::path classPath = modConfig::AircraftClassCfgPath();
    // The class table is the one file of the save that users also edit by
    // hand: the first Save that changes it leaves its one-time backup, as for
    // aircraft.cfg; a Save that writes it unchanged leaves none.
    const PendingFile classFile{classPath, FileIdentity(classPath), *classText, true, classChanges};

    // The flagged records by aircraft, in the table order of their first
    // record. Identities are taken before anything is written: a replaced file
    // is a new file to the file system.
    std::vector<AircraftFiles> aircraft;
    std::unordered_map<std::string, size_t> byFile;
    std::vector<std::string> identities(gFSAircraft.size());
    for (size_t i = 0; i < gFSAircraft.size(); ++i) {
        const tFSAircraft& r = gFSAircraft[i];
        identities[i] = FileIdentity(r.CfgPath);
        if (!r.CfgChanged && !r.RadiusChanged && !r.AirTypeChanged) continue;
        const auto [it, added] = byFile.emplace(identities[i], aircraft.size());
        if (added) aircraft.push_back({identities[i], {}, {}});
        aircraft[it->second].Records.push_back(i);
    }

    // KLOD_AC.CFG goes into the set of the first aircraft saved (alone when
    // none is), so that it is written once and, with a single aircraft,
    // together with that aircraft's files.
    std::vector<NotSavedSet> notSaved;
    std::unordered_set<std::string> savedFiles;
    bool classSaved = false;
    bool classRefused = false;
    for (AircraftFiles& a : aircraft) {
        NotSavedSet failure;
        failure.Records = a.Records;
        if (!PrepareAircraftFiles(a, failure.Lines)) {
            notSaved.push_back(std::move(failure));
            continue;
        }
        std::vector<PendingFile> set = std::move(a.Files);
        if (!classSaved) set.push_back(classFile);
        fs::path refused;
        if (!SaveFileSet(set, refused, failure)) {
            notSaved.push_back(std::move(failure));
            // The class table goes with every aircraft: refused, it saves none.
            if (!classSaved && refused == classPath) {
                classRefused = true;
                break;
            }
            continue;
        }
        classSaved = true;
        savedFiles.insert(a.CfgIdentity);
        for (size_t k : a.Records) {
            tFSAircraft& r = gFSAircraft[k];
            r.CfgChanged = r.RadiusChanged = r.AirTypeChanged = false;
        }
    }
    // No aircraft saved, none to save or every one refused: the class table is
    // saved on its own, so that a class move is kept, or named where it cannot be.
    if (!classSaved && !classRefused) {
        fs::path refused;
        NotSavedSet failure;
        if (SaveFileSet({classFile}, refused, failure))
            classSaved = true;
        else
            notSaved.push_back(std::move(failure));
    }

    if (notSaved.empty()) {
        TakeSnapshots();
        saved_ = true;
        modified_ = false;
        return true;
    }
    // What was written is the new base of Undo and Close; the rest stays to be saved.
    std::vector<bool> savedRecords(gFSAircraft.size());
    for (size_t k = 0; k < gFSAircraft.size(); ++k) savedRecords[k] = savedFiles.count(identities[k]) > 0;
    TakeSnapshotsOf(savedRecords, classSaved);
    UI().ProgressClose();
    std::string prompt = std::string(kSaveErrorText) + "\n\n" + NotSavedText(notSaved);
    if (classRefused) prompt += UnsavedAircraftText();
    Tell(prompt, MsgStyle::vbCritical, owner_);
    failed();
    // Files were written all the same: the aircraft lists must follow them.
    saved_ = !savedFiles.empty();
    return false;
}

}  // namespace AircraftEdit
