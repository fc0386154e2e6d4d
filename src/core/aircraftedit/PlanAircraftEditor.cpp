#include "core/aircraftedit/PlanAircraftEditor.h"

#include <unordered_map>
#include <unordered_set>

#include "core/model/PlanAircraftIndex.h"
#include "core/model/PlanFileComments.h"
#include "core/model/PlanFiles.h"
#include "core/shell/MsgBox.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modPlanAircraftEdit {

namespace {

std::string SubstituteEntry(const tPlanAircraft& a) { return a.AircraftId + " - " + a.Title; }

int32_t Ask(WindowRef owner, const std::string& prompt, int32_t buttons) {
    return modMsgBox::MsgBoxEx(prompt, buttons, modMsgBox::AppTitle, owner);
}

void Tell(WindowRef owner, const std::string& prompt, int32_t icon) {
    modMsgBox::MsgBoxEx(prompt, MsgStyle::vbOKOnly | icon, modMsgBox::AppTitle, owner);
}


// Disables the editor and shows the hourglass for a step that changes the tables.
struct EditorBusy {
    explicit EditorBusy(WindowRef owner) : scope(owner) { UI().DoEvents(); }
    BusyScope scope;
};

}  // namespace

std::optional<int32_t> AircraftNumber(const std::string& aircraftId) {
    if (aircraftId.size() < 3) return std::nullopt;
    return TryParseInt32(std::string_view(aircraftId).substr(3));
}

PlanAircraftSession::PlanAircraftSession(WindowRef owner) : owner_(owner) {}

void PlanAircraftSession::Open() {
    UI().SetBusy(true);
    UI().DoEvents();
    backupFlights_ = gFlights;
    backupAircraft_ = gPlanAircraft;
    backupAircraftComments_ = gPlanAircraftComments;
    // Each opening starts unsaved: closing an unchanged editor must not report
    // the acceptance of an earlier opening.
    saved_ = false;
    pending_ = false;
    FillLists();
    UI().SetBusy(false);
}

void PlanAircraftSession::FillLists() {
    highestNumber_ = 0;
    freeBelow_ = 0;
    for (const tPlanAircraft& a : gPlanAircraft)
        if (auto n = AircraftNumber(a.AircraftId); n && *n > highestNumber_) highestNumber_ = *n;
    ShowFirstSubstitute();
}

void PlanAircraftSession::ShowEntries() {
    std::unordered_set<std::string> installedTitles;  // every installed title, "~" ones too
    installedTitles.reserve(gFSAircraft.size());
    for (const tFSAircraft& a : gFSAircraft) installedTitles.insert(CaseKey(a.Title));
    const std::unordered_set<std::string> planTitles = UsedTitles();

    planRows_.clear();
    planRows_.reserve(gPlanAircraft.size());
    substitutes_.clear();
    substitutes_.reserve(gPlanAircraft.size());
    for (size_t i = 0; i < gPlanAircraft.size(); ++i) {
        const tPlanAircraft& a = gPlanAircraft[i];
        planRows_.push_back({static_cast<int32_t>(i), installedTitles.count(CaseKey(a.Title)) == 0});
        substitutes_.push_back(SubstituteEntry(a));
    }
    if (substituteChoice_ < 0 || substituteChoice_ >= static_cast<int32_t>(substitutes_.size()))
        substituteChoice_ = substitutes_.empty() ? -1 : 0;

    installedRows_.clear();
    installedRows_.reserve(gFSAircraft.size());
    for (size_t j = 0; j < gFSAircraft.size(); ++j) {
        const tFSAircraft& a = gFSAircraft[j];
        if (IsHiddenVariation(a)) continue;
        installedRows_.push_back({static_cast<int32_t>(j), planTitles.count(CaseKey(a.Title)) > 0});
    }
}

void PlanAircraftSession::ShowFirstSubstitute() {
    ShowEntries();
    substituteChoice_ = substitutes_.empty() ? -1 : 0;
}

std::unordered_set<std::string> PlanAircraftSession::UsedTitles() const {
    std::unordered_set<std::string> titles;
    titles.reserve(gPlanAircraft.size() * 2);
    for (const tPlanAircraft& a : gPlanAircraft) titles.insert(CaseKey(a.Title));
    return titles;
}

void PlanAircraftSession::SetSubstituteChoice(int32_t entry) {
    substituteChoice_ = entry >= 0 && entry < static_cast<int32_t>(substitutes_.size()) ? entry : -1;
}

ButtonStates PlanAircraftSession::Buttons() const {
    return {!planRows_.empty(), !installedRows_.empty()};
}

std::unordered_set<std::string> PlanAircraftSession::PlanIds() const {
    std::unordered_set<std::string> ids;
    ids.reserve(gPlanAircraft.size() * 2);
    // Ids that differ only in case are one id to the look-ups without regard
    // to case (flight levels, the printed list): both count as taken.
    for (const tPlanAircraft& a : gPlanAircraft) ids.insert(CaseKey(a.AircraftId));
    return ids;
}

std::optional<int32_t> PlanAircraftSession::NextNumber(const std::unordered_set<std::string>& ids) {
    // Numbers can have been given away by a renumbering (or stand twice in a
    // hand-edited file): never hand out an id that a plan aircraft already has,
    // nor step past the top of the 32-bit numbers.
    const std::optional<int32_t> number = modConfig::NextFreeAircraftNumber(
        highestNumber_, [&ids](int32_t n) { return ids.count(CaseKey("AC#" + IntText(n))) > 0; }, &freeBelow_);
    if (number && *number > highestNumber_) highestNumber_ = *number;
    return number;
}

bool PlanAircraftSession::AppendFromInstalled(const tFSAircraft& fs, std::unordered_set<std::string>& ids,
                                              std::unordered_set<std::string>& titles) {
    // The arrival times are computed from the cruise speed, so a plan aircraft
    // needs one above 0: the class value, else the aircraft's own, else ask.
    int32_t speed = fs.CruiseSpeed > 0 ? fs.CruiseSpeed : fs.CfgCruiseSpeed;
    if (speed <= 0) {
        const auto answer = UI().InputBox("Enter a Cruise Speed for '" + fs.Title + "':", modMsgBox::AppTitle, "");
        if (!answer) return false;
        const auto typed = TryParseInt32(*answer);
        if (!typed || *typed <= 0) {
            Tell(owner_, kSpeedRefused, MsgStyle::vbExclamation);
            return false;
        }
        speed = *typed;
    }
    const std::optional<int32_t> number = NextNumber(ids);
    if (!number) {
        Tell(owner_, kNoNumberLeft, MsgStyle::vbExclamation);
        return false;
    }
    tPlanAircraft added;
    added.AircraftId = "AC#" + IntText(*number);
    ids.insert(CaseKey(added.AircraftId));
    added.Title = fs.Title;
    titles.insert(CaseKey(added.Title));
    added.CruiseSpeed = IntText(speed);
    gPlanAircraft.push_back(std::move(added));
    pending_ = true;
    return true;
}

void PlanAircraftSession::TellLeftOut(const std::vector<std::string>& titles) const {
    if (!titles.empty()) Tell(owner_, modConfig::PlanTitlesLeftOutText(titles), MsgStyle::vbExclamation);
}

std::vector<int32_t> PlanAircraftSession::Add(const std::vector<int32_t>& installedRows) {
    std::vector<int32_t> added;
    std::vector<std::string> leftOut;
    std::unordered_set<std::string> ids = PlanIds();
    // "Already used" is asked of the titles the entries hold now, those added
    // by this command included.
    std::unordered_set<std::string> used = UsedTitles();
    for (int32_t r : installedRows) {
        if (r < 0 || r >= static_cast<int32_t>(installedRows_.size())) continue;
        const tFSAircraft& fs = gFSAircraft[static_cast<size_t>(installedRows_[static_cast<size_t>(r)].Index)];
        // The aircraft file would write the title and lose the entry (and its
        // flights' aircraft) at the next open.
        if (!modConfig::PlanTitleFitsTheFile(fs.Title)) {
            leftOut.push_back(fs.Title);
            continue;
        }
        if (used.count(CaseKey(fs.Title)) > 0) {
            const std::string prompt = ReplaceAll(kAlreadyInPlan, "%s", fs.Title);
            if (Ask(owner_, prompt, MsgStyle::vbYesNo | MsgStyle::vbQuestion | MsgStyle::vbDefaultButton2) !=
                MsgResult::vbYes)
                break;
        }
        if (AppendFromInstalled(fs, ids, used)) added.push_back(static_cast<int32_t>(gPlanAircraft.size() - 1));
    }
    if (!added.empty()) ShowEntries();
    TellLeftOut(leftOut);
    return added;
}

std::vector<int32_t> PlanAircraftSession::AddMissing(const std::vector<int32_t>& installedRowsInListOrder) {
    std::vector<int32_t> added;
    std::vector<std::string> leftOut;
    std::unordered_set<std::string> ids = PlanIds();
    // A title is missing while no entry holds it (in any letters): two
    // installed aircraft of one title give one entry, which the plan finds
    // both by.
    std::unordered_set<std::string> used = UsedTitles();
    for (int32_t r : installedRowsInListOrder) {
        if (r < 0 || r >= static_cast<int32_t>(installedRows_.size())) continue;
        const tFSAircraft& fs = gFSAircraft[static_cast<size_t>(installedRows_[static_cast<size_t>(r)].Index)];
        if (used.count(CaseKey(fs.Title)) > 0) continue;
        if (!modConfig::PlanTitleFitsTheFile(fs.Title)) {
            leftOut.push_back(fs.Title);
            continue;
        }
        if (AppendFromInstalled(fs, ids, used)) added.push_back(static_cast<int32_t>(gPlanAircraft.size() - 1));
    }
    if (!added.empty()) ShowEntries();
    TellLeftOut(leftOut);
    return added;
}

bool PlanAircraftSession::Delete(const std::vector<int32_t>& planRows) {
    std::vector<std::string> ids;
    for (int32_t r : planRows) {
        if (r >= 0 && r < static_cast<int32_t>(planRows_.size()))
            ids.push_back(gPlanAircraft[static_cast<size_t>(planRows_[static_cast<size_t>(r)].Index)].AircraftId);
    }
    if (ids.empty()) return false;
    if (Ask(owner_, kDeleteQuestion, MsgStyle::vbYesNo | MsgStyle::vbQuestion) != MsgResult::vbYes) return false;
    int64_t removed = 0;
    {
        EditorBusy busy(owner_);
        // Each selected id counts its flights once per selection, as the list
        // shows them; one pass over the flights per id.
        std::unordered_map<std::string, int32_t> selected;
        for (const std::string& id : ids) ++selected[id];
        // A flight goes with the aircraft it flies, as every look-up finds it.
        const PlanAircraftIndex<int32_t> planAircraft = IndexPlanAircraft(gPlanAircraft);
        for (tFlight& f : gFlights) {
            auto it = selected.find(std::string(FlownAircraftId(planAircraft, gPlanAircraft, f.AircraftId.view())));
            if (it == selected.end()) continue;
            f.Removed = true;
            removed += it->second;
        }
        // The comment lines of a deleted aircraft stay where it stood.
        EraseKeepingComments(gPlanAircraft, gPlanAircraftComments,
                             [&selected](const tPlanAircraft& a) { return selected.count(a.AircraftId) > 0; });
        FillLists();
        pending_ = true;
    }
    Tell(owner_, CountText(removed, "flight", "flights") + " removed.", MsgStyle::vbInformation);
    return true;
}

void PlanAircraftSession::Renumber(int32_t planRow) {
    if (planRow < 0 || planRow >= static_cast<int32_t>(planRows_.size())) return;
    tPlanAircraft& aircraft = gPlanAircraft[static_cast<size_t>(planRows_[static_cast<size_t>(planRow)].Index)];
    const std::optional<int32_t> current = AircraftNumber(aircraft.AircraftId);
    // An id without a number cannot be renumbered.
    if (!current) return;
    for (;;) {
        const auto answer = UI().InputBox(kNumberPrompt, modMsgBox::AppTitle, IntText(*current));
        if (!answer) return;
        const auto number = TryParseInt32(*answer);
        if (!number || *number == *current) return;
        const std::string newId = "AC#" + IntText(*number);
        bool assigned = false;
        for (const tPlanAircraft& a : gPlanAircraft) assigned = assigned || EqualsNoCase(a.AircraftId, newId);
        if (assigned) {
            Tell(owner_, kNumberAssigned, MsgStyle::vbExclamation);
            continue;
        }
        const std::string oldId = aircraft.AircraftId;
        // Flights of an aircraft no longer in the list may still carry the new
        // id: renumbering would give them to this aircraft.
        // No plan aircraft has the new id in any case, so every flight of
        // that id in any case would find this aircraft.
        int64_t others = 0;
        for (const tFlight& f : gFlights) others += EqualsNoCase(f.AircraftId.view(), newId);
        if (others > 0 &&
            Ask(owner_,
                CountText(others, "flight already uses", "flights already use") + " the id " + newId + ". " +
                    (others == 1 ? "It" : "They") + " will belong to the selected aircraft as well. Renumber anyway?",
                MsgStyle::vbYesNo | MsgStyle::vbExclamation | MsgStyle::vbDefaultButton2) != MsgResult::vbYes)
            return;
        EditorBusy busy(owner_);
        // The flights of this aircraft, as every look-up finds them, follow it.
        const PlanAircraftIndex<int32_t> planAircraft = IndexPlanAircraft(gPlanAircraft);
        for (tFlight& f : gFlights)
            if (FlownAircraftId(planAircraft, gPlanAircraft, f.AircraftId.view()) == oldId) f.AircraftId = newId;
        aircraft.AircraftId = newId;
        // A number above the highest keeps the next added aircraft from taking it.
        if (*number > highestNumber_) highestNumber_ = *number;
        pending_ = true;
        ShowFirstSubstitute();
        return;
    }
}

void PlanAircraftSession::Speed(int32_t planRow) {
    if (planRow < 0 || planRow >= static_cast<int32_t>(planRows_.size())) return;
    tPlanAircraft& aircraft = gPlanAircraft[static_cast<size_t>(planRows_[static_cast<size_t>(planRow)].Index)];
    const std::optional<int32_t> current = TryParseInt32(aircraft.CruiseSpeed);
    if (!current) return;
    const auto answer = UI().InputBox(kSpeedPrompt, modMsgBox::AppTitle, IntText(*current));
    if (!answer) return;
    const auto speed = TryParseInt32(*answer);
    if (!speed || *speed == *current) return;
    // Arrival times divide the distance by this speed.
    if (*speed <= 0) {
        Tell(owner_, kSpeedRefused, MsgStyle::vbExclamation);
        return;
    }
    aircraft.CruiseSpeed = IntText(*speed);
    pending_ = true;
    ShowEntries();
}

void PlanAircraftSession::Title(int32_t planRow) {
    if (planRow < 0 || planRow >= static_cast<int32_t>(planRows_.size())) return;
    tPlanAircraft& aircraft = gPlanAircraft[static_cast<size_t>(planRows_[static_cast<size_t>(planRow)].Index)];
    const auto answer = UI().InputBox(kTitlePrompt, modMsgBox::AppTitle, aircraft.Title);
    if (!answer || Trim(*answer).empty() || *answer == aircraft.Title) return;
    if (!modConfig::PlanTitleFitsTheFile(*answer)) {
        Tell(owner_, kTitleRefused, MsgStyle::vbExclamation);
        return;
    }
    EditorBusy busy(owner_);
    aircraft.Title = *answer;
    pending_ = true;
    // The title decides which installed aircraft the entry is: both lists'
    // marks follow it.
    ShowFirstSubstitute();
}

void PlanAircraftSession::Substitute(int32_t planRow) {
    if (planRow < 0 || planRow >= static_cast<int32_t>(planRows_.size()) || substituteChoice_ < 0) return;
    if (Ask(owner_, kSubstituteQuestion, MsgStyle::vbYesNo | MsgStyle::vbQuestion) != MsgResult::vbYes) return;
    int64_t modified = 0;
    {
        EditorBusy busy(owner_);
        const std::string oldId = gPlanAircraft[static_cast<size_t>(planRows_[static_cast<size_t>(planRow)].Index)].AircraftId;
        // The chosen entry's id as the entry holds it: an id can hold the
        // " - " that the list puts between id and title.
        const std::string newId = gPlanAircraft[static_cast<size_t>(substituteChoice_)].AircraftId;
        const PlanAircraftIndex<int32_t> planAircraft = IndexPlanAircraft(gPlanAircraft);
        for (tFlight& f : gFlights) {
            if (FlownAircraftId(planAircraft, gPlanAircraft, f.AircraftId.view()) != oldId) continue;
            f.AircraftId = newId;
            ++modified;
        }
        pending_ = true;
        ShowEntries();
    }
    Tell(owner_, CountText(modified, "flight", "flights") + " modified.", MsgStyle::vbInformation);
}

void PlanAircraftSession::Restore() {
    EditorBusy busy(owner_);
    gFlights = backupFlights_;
    gPlanAircraft = backupAircraft_;
    gPlanAircraftComments = backupAircraftComments_;
}

void PlanAircraftSession::Ok() {
    saved_ = true;
    pending_ = false;
}

void PlanAircraftSession::Cancel() {
    if (pending_) {
        Restore();
        FillLists();
    }
    pending_ = false;
    saved_ = false;
}

OpeningTables PlanAircraftSession::TakeOpeningTables() {
    OpeningTables tables{std::move(backupFlights_), std::move(backupAircraft_), std::move(backupAircraftComments_)};
    backupFlights_.clear();
    backupAircraft_.clear();
    backupAircraftComments_ = {};
    return tables;
}

bool PlanAircraftSession::QueryClose() {
    if (!pending_) return true;
    const int32_t answer = Ask(owner_, kSaveQuestion, MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion);
    if (answer == MsgResult::vbYes) {
        Ok();
        return true;
    }
    if (answer == MsgResult::vbNo) {
        Cancel();
        return true;
    }
    return false;
}

}  // namespace modPlanAircraftEdit
