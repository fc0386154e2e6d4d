#include "core/shuffle/Mover.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/model/PlanAircraftIndex.h"
#include "core/model/PlanSet.h"
#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/IniFile.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace modMover {

MoveCount MoveLegs(const std::vector<std::string>& tickedTags, std::string_view source,
                   std::string_view destination, std::optional<int32_t> percent) {
    // The flights of each plan aircraft id, in plan order, indexed once per
    // move: a flight counts under the id of the plan aircraft it flies, found as
    // every look-up finds it ("ac#1" flies "AC#1" when no aircraft is "ac#1"),
    // else under its own id.
    const PlanAircraftIndex<int32_t> planAircraft = IndexPlanAircraft(gPlanAircraft);
    std::unordered_map<std::string_view, std::vector<int32_t>> flightsOf;
    for (size_t i = 0; i < gFlights.size(); ++i)
        flightsOf[FlownAircraftId(planAircraft, gPlanAircraft, gFlights[i].AircraftId.view())].push_back(
            static_cast<int32_t>(i));

    MoveCount count;
    std::vector<int32_t> visit;
    for (const std::string& tag : tickedTags) {
        // A tag ",AC#1,AC#5," names its ids between commas; a group's empty tag none.
        visit.clear();
        size_t ids = 0;
        for (std::string_view id : SplitFields(tag, ',')) {
            if (id.empty()) continue;
            auto it = flightsOf.find(id);
            if (it == flightsOf.end()) continue;
            visit.insert(visit.end(), it->second.begin(), it->second.end());
            ++ids;
        }
        if (ids > 1) {
            // Several ids on one node: the flights still go in plan order, each once.
            std::sort(visit.begin(), visit.end());
            visit.erase(std::unique(visit.begin(), visit.end()), visit.end());
        }
        for (int32_t f : visit) {
            for (tLeg& leg : gFlights[static_cast<size_t>(f)].Legs) {
                if (leg.Destination != source) continue;
                ++count.Seen;
                if (percent && count.Moved * 100 / count.Seen >= *percent) continue;
                leg.Destination = destination;
                ++count.Moved;
            }
        }
    }
    return count;
}

std::string FullMoveMessage(const MoveCount& count, std::string_view source, std::string_view destination) {
    return "Successfully moved " + CountText(count.Moved, "flight", "flights") + " from " + std::string(source) +
           " to " + std::string(destination) + ".";
}

std::string PercentMoveMessage(const MoveCount& count, std::string_view source, std::string_view destination) {
    return "Successfully moved " + IntText(count.Moved) + " of " + CountText(count.Seen, "flight", "flights") +
           " from " + std::string(source) + " to " + std::string(destination) + ".";
}

std::optional<int32_t> ParsePercentAnswer(std::string_view answer) {
    const auto value = TryParseInt32(answer);
    if (!value || *value == kFullMove) return std::nullopt;
    return value;
}

std::optional<std::string> ComposeActionFile(const MoverAction& action, std::string* refusedTitle) {
    // The selection is written as one block (a key per title) and proved by
    // reading it back below, rather than set key by key.
    std::string text = "[GENERAL]\r\nTYPE=1\r\n";
    if (!action.Titles.empty()) {
        text += "\r\n[SELECTION]\r\n";
        for (const std::string& title : action.Titles) text += title + "=1\r\n";
    }
    IniFile ini(std::move(text));
    // Codes come from the plan's airports file; one with a line break cannot be stored.
    if (!ini.Set("OPTIONS", "PERCENT", IntText(action.Percent)) || !ini.Set("OPTIONS", "SOURCE", action.Source) ||
        !ini.Set("OPTIONS", "DESTINATION", action.Destination)) {
        if (refusedTitle) refusedTitle->clear();
        return std::nullopt;
    }
    // A title the profile reader would read back otherwise (a "=", a leading
    // "[" or ";", blanks around it, a line break) would load a different
    // selection: every title must come back as a key of its own.
    const std::vector<std::string> back = ini.KeyNames("SELECTION");
    std::unordered_set<std::string> readBack;
    for (const std::string& key : back) readBack.insert(CaseKey(key));
    for (const std::string& title : action.Titles) {
        if (!readBack.count(CaseKey(title))) {
            if (refusedTitle) *refusedTitle = title;
            return std::nullopt;
        }
    }
    return ini.Text();
}

bool SaveMoverAction(const std::filesystem::path& path, const MoverAction& action, WindowRef owner) {
    std::string refused;
    const std::optional<std::string> text = ComposeActionFile(action, &refused);
    if (!text) {
        modMsgBox::MsgBoxEx(refused.empty()
                                ? "The airport codes of this move cannot be stored in an action file."
                                : "The aircraft title '" + refused +
                                      "' cannot be stored in an action file (it would be read back as another "
                                      "title). Untick it or rename it, then save again.",
                            MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
        return false;
    }
    std::string error;
    if (!WriteFileAtomic(path, *text, &error)) {
        modMsgBox::MsgBoxEx("The Mover action could not be saved.\r\n\r\n" + FileNotWrittenMessage(path, error),
                            MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return false;
    }
    modMsgBox::MsgBoxEx(kSaved, MsgStyle::vbInformation, modMsgBox::AppTitle, owner);
    return true;
}

bool ParseActionFile(const std::string& text, MoverAction& action) {
    const IniFile ini(text);
    const std::string type = Trim(ini.Get("GENERAL", "TYPE"));
    const auto typeValue = TryParseInt32(type);
    if (type.empty() || !typeValue || *typeValue != 1) return false;
    action = MoverAction{};
    // Whatever percentage was moved replays as that move; -1 and texts that
    // are no number are the full move.
    if (const auto percent = TryParseInt32(Trim(ini.Get("OPTIONS", "PERCENT")))) action.Percent = *percent;
    action.Source = Trim(ini.Get("OPTIONS", "SOURCE"));
    action.Destination = Trim(ini.Get("OPTIONS", "DESTINATION"));
    action.Titles = ini.KeyNames("SELECTION");
    return true;
}

bool LoadMoverAction(const std::filesystem::path& path, MoverAction& action, WindowRef owner) {
    std::string text, error;
    if (!ReadTextFile(path, text, &error)) {
        modMsgBox::MsgBoxEx("The Mover action file '" + MessagePath(path) + "' could not be read: " + error,
                            MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return false;
    }
    if (!ParseActionFile(text, action)) {
        modMsgBox::MsgBoxEx(kNotAnActionFile, MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
        return false;
    }
    return true;
}

std::string LackingAirportsMessage(const std::filesystem::path& path, const MoverAction& action, bool sourceFound,
                                   bool destinationFound) {
    if (sourceFound && destinationFound) return {};
    std::string file = "'";
    file += MessagePath(path);
    file += "'";
    // A code the file gives that the plan lacks, and a code the file does not give.
    std::vector<std::string> absent, absentRoles, unnamedRoles;
    for (auto [found, code, role] : {std::tuple{sourceFound, &action.Source, "source"},
                                     std::tuple{destinationFound, &action.Destination, "destination"}}) {
        if (found) continue;
        if (code->empty()) {
            unnamedRoles.push_back(role);
        } else {
            if (absent.empty() || absent.front() != *code) absent.push_back(*code);
            absentRoles.push_back(role);
        }
    }
    const auto roles = [](const std::vector<std::string>& r, const char* one, const char* two) {
        return r.size() == 2 ? r[0] + " and " + r[1] + " " + two : r[0] + " " + one;
    };
    std::string text;
    if (!unnamedRoles.empty())
        text = "The Mover action file " + file + " names no " +
               (unnamedRoles.size() == 2 ? std::string("source and no destination") : unnamedRoles[0]) + " airport.";
    if (!absent.empty()) {
        if (!text.empty()) text += " ";
        text += "The loaded Flightplan has no " +
                (absent.size() == 2 ? "airports " + absent[0] + " and " + absent[1] : "airport " + absent[0]) +
                ", the " + roles(absentRoles, "airport", "airports") + " of the Mover action file " + file + ".";
    }
    std::vector<std::string> toChoose;
    if (!sourceFound) toChoose.push_back("source");
    if (!destinationFound) toChoose.push_back("destination");
    return text + "\r\n\r\nIts aircraft and percentage were loaded; nothing was moved. Choose the " +
           roles(toChoose, "airport", "airports") + " yourself: Execute Action is available once you have.";
}

}  // namespace modMover
