#pragma once
// Merging a project into one flight-plan set (every aircraft title once,
// under one "AC#" id, colliding ids renumbered and the flight-plan lines
// rewritten to match) and compiling the merged set.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/project/ProjectFile.h"
#include "core/shell/UserInterface.h"

class MultiFileSave;

namespace modProject {

struct MergeResult {
    enum class Status { Ok, InputMissing, OutputFailed, NoFreeNumber };
    Status Result = Status::Ok;
    std::string File;   // the path text of the input that could not be read (or renumbered), or of the output that could not be written
    std::string Error;  // why; for an output, the save's message, which says when no output was changed
};

// Merges the entries into FlightPlans<suffix>.txt and Aircraft<suffix>.txt in
// folder. The two files replace earlier ones only when both are complete; on
// any failure neither is touched. onEntry(i) runs before entry i.
MergeResult MergeEntries(const std::vector<tProjectEntry>& entries, const std::filesystem::path& folder,
                         const std::string& suffix, const std::function<void(size_t)>& onEntry = {});
// The same as part of a larger save: the two files are given to `save`, which
// may hold more (the merged airports file), and the save is committed, so
// that every file it holds is replaced or none is.
MergeResult MergeEntries(const std::vector<tProjectEntry>& entries, const std::filesystem::path& folder,
                         const std::string& suffix, const std::function<void(size_t)>& onEntry, MultiFileSave& save);

// Merges the project (gProjectEntries) into its folder (merge) or into a
// private work folder that it compiles and removes (compile). Asks for the
// traffic suffix in FS2004 mode. True when the run succeeded; false after its
// own message. After a merge, mergedPlans (when given) names the flight plans
// file it wrote.
bool CompileProject(bool merge, bool showCompiler, WindowRef owner, std::filesystem::path* mergedPlans = nullptr);

// A traffic suffix must stay part of a file name: no folder separators, no
// characters that file names cannot hold.
bool IsSafeSuffix(const std::string& suffix);

}  // namespace modProject
