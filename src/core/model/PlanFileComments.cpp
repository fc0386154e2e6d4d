#include "core/model/PlanFileComments.h"

#include <unordered_map>

#include "core/util/Text.h"

tPlanFileComments CarryPlanAircraftComments(const std::vector<tPlanAircraft>& old, const tPlanFileComments& oldFile,
                                            std::vector<tPlanAircraft>& fresh) {
    // The first new aircraft of a title is the one that takes the lines.
    std::unordered_map<std::string, size_t> freshOfTitle;
    freshOfTitle.reserve(fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) freshOfTitle.try_emplace(CaseKey(fresh[i].Title), i);
    tPlanFileComments file;
    file.Head = oldFile.Head;
    std::string waiting;
    for (const tPlanAircraft& a : old) {
        waiting.append(a.Comments);
        if (waiting.empty() && a.LineComment.empty()) continue;
        const auto it = freshOfTitle.find(CaseKey(a.Title));
        // An aircraft the new list drops takes its line comment along; its
        // comment lines wait for the next one kept.
        if (it == freshOfTitle.end()) continue;
        tPlanAircraft& taker = fresh[it->second];
        taker.Comments.append(std::exchange(waiting, std::string()));
        taker.LineComment.append(a.LineComment);
    }
    file.Tail = std::move(waiting);
    file.Tail.append(oldFile.Tail);
    return file;
}
