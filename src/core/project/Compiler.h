#pragma once
// The external traffic compiler TTools.exe: where it lies, the command lines
// that compile a flight-plan set and decompile a traffic file, how its exit
// codes read, and the compile of one set through a private work folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Global.h"
#include "core/shell/StatusText.h"
#include "core/shell/UserInterface.h"

namespace modCompiler {

inline constexpr const char* CompilerName = "TTools.exe";
// The compiler is missing: the text of the compile commands and the project's
// compile step, and the one of the decompile command and the project's Compile button.
inline constexpr const char* NotFoundPleaseCopy =
    "File 'TTools.exe' not found. Please copy the file to the KLOD program sub folder 'TTools'.";
inline constexpr const char* NotFoundCopy =
    "File 'TTools.exe' not found. Copy the file to the KLOD program sub folder 'TTools'.";

// One of the two texts above with the full path the compiler is expected at.
std::string CompilerMissingMessage(const char* text);

// The prefixes of a failed run's message.
inline constexpr const char* CompileFailedPrefix = "Errors occured during compiling the Flightplan.";
inline constexpr const char* DecompileFailedPrefix = "Errors occured during decompiling the AI Traffic file.";
inline constexpr const char* ProjectFailedPrefix = "Errors occured during compiling Project.";

// <program folder>/TTools/TTools.exe
std::filesystem::path CompilerPath();
bool CompilerExists();

// The arguments of a compile: "/t4" (FS2004) or "/t2", "/sf"<folder>"", "/co"
// with the quoted suffix right after it when there is one, and "/EP" with
// Show Compiler. Each is one argument; the quotes are part of it.
std::vector<std::string> CompileArguments(bool fs2004, const std::string& sourceFolder, const std::string& suffix,
                                          bool showCompiler);
// The arguments of a decompile: "/de" (with the quoted suffix right after it),
// "/sf"<output folder>"", "/tf"<traffic folder>"", and "/EP" with Show Compiler.
std::vector<std::string> DecompileArguments(const std::string& suffix, const std::string& outputFolder,
                                            const std::string& trafficFolder, bool showCompiler);

// The reason for an exit code other than 0 (the decompile names its own cancel).
std::string ExitCodeReason(int32_t code, bool decompile);
// The reason of a run that did not succeed: the exit code's, or that the
// compiler could not be started (with why), or that it crashed.
std::string FailureReason(const modGlobal::RunResult& result, bool decompile);

// How the compiler is started on this system: directly, or (outside Windows,
// for a Windows program, a file starting with "MZ") through wine. Folder
// texts handed to a program run through wine are its Windows spelling ("Z:\...").
struct Launch {
    std::string Program;                  // what is started; empty: it cannot be
    std::vector<std::string> Leading;     // arguments before the compiler's own
    bool ThroughWine = false;
    std::string Error;                    // why it cannot be started
};
Launch HowToStart(const std::filesystem::path& compiler);
// The folder as the compiler reads it, ending in a separator when asked.
std::string CompilerFolderText(const std::filesystem::path& folder, bool throughWine, bool trailingSeparator);
// Where the program "wine" lies along the search path; empty when nowhere.
std::filesystem::path FindWine();

// Runs the compiler on a set of text files in sourceFolder / decompiles a
// traffic file's folder into outputFolder, waiting for it with events let
// through. The owner window is disabled meanwhile (nesting with its caller's).
modGlobal::RunResult RunCompile(bool fs2004, const std::filesystem::path& sourceFolder, const std::string& suffix,
                                bool showCompiler, WindowRef owner);
modGlobal::RunResult RunDecompile(const std::string& suffix, const std::filesystem::path& outputFolder,
                                  const std::filesystem::path& trafficFolder, bool showCompiler, WindowRef owner);

// A fresh folder of this run only, inside the temp folder, removed with
// everything in it when the object goes. Empty Path() when it could not be made.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    bool Ok() const { return !path_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

// Copies a file of a plan set for the compiler as the program's readers take
// it: without a leading byte-order mark, nor the marks at the start of its
// lines that files joined end to end leave (the compiler would read them as
// part of an id). False, with the reason in `error`, when it could not.
bool CopyPlanFileForCompiler(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string* error = nullptr);
// The text that such a copy (the compiler's, the project merge's airports
// file) writes where it differs from the file's bytes: the file without the
// marks at its line starts. Nothing when a plain copy gives what the readers
// take, or the file is no regular file (the plain copy then reports it).
std::optional<std::string> PlanFileTextWithoutMarks(const std::filesystem::path& from);

// One file of a set copied for a compile: from where, and its name in the work folder.
struct CopyItem {
    std::filesystem::path Source;
    std::string TargetName;
};
// The three copies of the set of flight-plan file P: the plan, the aircraft
// file and the airports file (the master files while they are switched on),
// named with the suffix in FS2004 mode and without it in FS2002 mode.
std::vector<CopyItem> CompileCopies(const std::filesystem::path& P, bool fs2004, bool masterAircraftOn,
                                    const std::string& masterAircraftFile, bool masterAirportsOn,
                                    const std::string& masterAirportsFile);

// Compiles the set of flight-plan file P (the current switches and master
// files): checks its aircraft and airports files, copies the set into a
// private work folder, runs the compiler there and removes the folder. Shows
// every failure's message (the error of a chosen file names it). status sets
// the status bar text (an empty one clears it). True only when the compiler returned 0.
bool CompileFlightplan(const std::filesystem::path& P, bool chosenFile, bool showCompiler, WindowRef owner,
                       const std::function<void(const tStatusText&)>& status);

// Decompiles the traffic file P into outputFolder; shows the error naming P.
bool DecompileTrafficFile(const std::filesystem::path& P, const std::filesystem::path& outputFolder,
                          bool showCompiler, WindowRef owner, const std::function<void(const tStatusText&)>& status);

// The paths of an open dialog's result: one path, or a folder followed by
// file names, separated by NUL characters.
std::vector<std::filesystem::path> SplitDialogResult(const std::string& result);

}  // namespace modCompiler
