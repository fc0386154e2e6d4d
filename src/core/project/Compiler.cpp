#include "core/project/Compiler.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/LineMarks.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modCompiler {

namespace {

constexpr const char* kCrLf2 = "\r\n\r\n";
// Outside Windows a Windows program needs wine; said instead of a failed start.
constexpr const char* kNeedsWine =
    "TTools.exe is a Windows program. It runs on Windows, or here through wine: install wine so that the "
    "program 'wine' is found along the search path (PATH).";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A file that cannot be opened or is shorter than two bytes counts as no Windows program, so
// HowToStart then starts it directly.
bool StartsWithMZ(const fs::path& file) {
    FileHandle f(OpenFile(file, "rb"));
    if (!f) return false;
    char head[2] = {};
    size_t got = 0;
    return ReadFromFile(f.get(), head, sizeof head, got) && got == sizeof head && head[0] == 'M' && head[1] == 'Z';
}

void Message(const std::string& text, int32_t style, WindowRef owner) {
    modMsgBox::MsgBoxEx(text, style, modMsgBox::AppTitle, owner);
}

}  // namespace

fs::path CompilerPath() { return App::Path() / "TTools" / CompilerName; }

bool CompilerExists() { return FileExists(CompilerPath()); }

std::string CompilerMissingMessage(const char* text) { return modMsgBox::WithPathLine(text, CompilerPath()); }

std::vector<std::string> CompileArguments(bool fs2004, const std::string& sourceFolder, const std::string& suffix,
                                          bool showCompiler) {
    // Example: fs2004 with folder Z:\w\, suffix _AB and no Show Compiler gives /t4, /sf"Z:\w\" and
    // /co"_AB". An empty suffix leaves /co bare.
    std::vector<std::string> args{fs2004 ? "/t4" : "/t2", "/sf" + Quoted(sourceFolder),
                                  suffix.empty() ? std::string("/co") : "/co" + Quoted(suffix)};
    if (showCompiler) args.emplace_back("/EP");
    return args;
}

std::vector<std::string> DecompileArguments(const std::string& suffix, const std::string& outputFolder,
                                            const std::string& trafficFolder, bool showCompiler) {
    std::vector<std::string> args{suffix.empty() ? std::string("/de") : "/de" + Quoted(suffix),
                                  "/sf" + Quoted(outputFolder), "/tf" + Quoted(trafficFolder)};
    if (showCompiler) args.emplace_back("/EP");
    return args;
}

// Codes 1 to 3 read the same for both directions; only code 4 names which one was canceled.
std::string ExitCodeReason(int32_t code, bool decompile) {
    switch (code) {
    case 1: return "Couldn't find the Flight Simulator installation folder.";
    case 2: return "Couldn't find one of the source files.";
    case 3: return "Couldn't find the traffic file.";
    case 4: return decompile ? "Decompiling canceled by User request." : "Compiling canceled by User request.";
    default: return "Unknown error.";
    }
}

std::string FailureReason(const modGlobal::RunResult& result, bool decompile) {
    if (!result.Started) {
        // The wine text from HowToStart is matched by content and shown alone, without the generic
        // start failure before it.
        if (result.Error == kNeedsWine) return kNeedsWine;
        std::string text = "Couldn't start TTools.exe.";
        if (!result.Error.empty()) text += "\r\n" + result.Error;
        return text;
    }
    // A crash is reported before the exit code is looked at, so its code is never read as one of
    // the compiler's.
    if (result.Crashed) {
        std::string text = "TTools.exe ended abnormally (it crashed).";
        if (!result.Error.empty()) text += "\r\n" + result.Error;
        return text;
    }
    return ExitCodeReason(result.ExitCode, decompile);
}

fs::path FindWine() {
#ifdef _WIN32
    return {};
#else
    const char* path = std::getenv("PATH");
    if (!path) return {};
    // Only absolute entries are tried; relative ones such as "bin" are skipped, as well as empty
    // ones.
    for (const auto& dir : SplitFieldsCopy(path, ':')) {
        // An empty entry would mean the current folder: never searched.
        if (dir.empty() || dir.front() != '/') continue;
        const fs::path candidate = fs::path(dir) / "wine";
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        const fs::perms p = fs::status(candidate, ec).permissions();
        // Any one of the three execute bits is enough. A failed status leaves ec set, and the
        // entry is passed over.
        if (!ec && (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none)
            return candidate;
    }
    return {};
#endif
}

Launch HowToStart(const fs::path& compiler) {
    Launch launch;
#ifndef _WIN32
    // A file that is no Windows program, or no file at all, is started directly; a missing
    // compiler then fails in RunAndWait.
    if (StartsWithMZ(compiler)) {
        const fs::path wine = FindWine();
        if (wine.empty()) {
            launch.Error = kNeedsWine;
            return launch;
        }
        launch.Program = TextFromPath(wine);
        launch.Leading = {TextFromPath(compiler)};
        launch.ThroughWine = true;
        return launch;
    }
#endif
    launch.Program = TextFromPath(compiler);
    return launch;
}

std::string CompilerFolderText(const fs::path& folder, bool throughWine, bool trailingSeparator) {
    std::error_code ec;
    // The folder is made absolute so the argument does not depend on the folder the compiler
    // starts in. If that fails, the path is used as given.
    const fs::path absolute = folder.is_absolute() ? folder : fs::absolute(folder, ec);
    std::string text = TextFromPath(ec ? folder : absolute);
    char separator = static_cast<char>(fs::path::preferred_separator);
    if (throughWine) {
        // Wine's drive Z: is the root of the file system.
        text = "Z:" + ReplaceAll(text, "/", "\\");
        separator = '\\';
    }
    // An empty text becomes the separator alone.
    if (trailingSeparator && (text.empty() || text.back() != separator)) text.push_back(separator);
    return text;
}

modGlobal::RunResult RunCompile(bool fs2004, const fs::path& sourceFolder, const std::string& suffix,
                                bool showCompiler, WindowRef owner) {
    const Launch launch = HowToStart(CompilerPath());
    // Only the missing-wine case lands here. The result carries that Error, which FailureReason
    // shows as it is.
    if (launch.Program.empty()) {
        modGlobal::RunResult none;
        none.Error = launch.Error;
        return none;
    }
    std::vector<std::string> args = launch.Leading;
    for (auto& a : CompileArguments(fs2004, CompilerFolderText(sourceFolder, launch.ThroughWine, true), suffix,
                                    showCompiler))
        args.push_back(std::move(a));
    // The compiler runs with the work folder as its working folder.
    return modGlobal::RunAndWait(launch.Program, args, TextFromPath(sourceFolder), showCompiler, owner, true);
}

modGlobal::RunResult RunDecompile(const std::string& suffix, const fs::path& outputFolder,
                                  const fs::path& trafficFolder, bool showCompiler, WindowRef owner) {
    const Launch launch = HowToStart(CompilerPath());
    if (launch.Program.empty()) {
        modGlobal::RunResult none;
        none.Error = launch.Error;
        return none;
    }
    std::vector<std::string> args = launch.Leading;
    for (auto& a : DecompileArguments(suffix, CompilerFolderText(outputFolder, launch.ThroughWine, false),
                                      CompilerFolderText(trafficFolder, launch.ThroughWine, false), showCompiler))
        args.push_back(std::move(a));
    return modGlobal::RunAndWait(launch.Program, args, TextFromPath(trafficFolder), showCompiler, owner, true);
}

WorkFolder::WorkFolder() {
    const fs::path temp = PathFromText(modGlobal::GetTempPath());
    std::random_device device;
    // Two 32-bit draws make the 64-bit seed.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "Quellmar-%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        const fs::path candidate = temp / name;
        // create_directory is false for a folder that exists: never one of another run.
        if (fs::create_directory(candidate, ec)) {
            // Access is set to the owner only, replacing the default permissions; a failure here
            // does not stop the folder from being used.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
            path_ = candidate;
            return;
        }
        // An existing name (false with no error) tries another, up to 100 times. A real error,
        // such as a missing temp folder, stops at once.
        if (ec) break;
    }
    error_ = ec ? ec.message() : "no free folder name";
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // Errors are swallowed so the destructor never throws; a folder that cannot be removed stays.
    fs::remove_all(path_, ec);
}

std::vector<CopyItem> CompileCopies(const fs::path& P, bool fs2004, bool masterAircraftOn,
                                    const std::string& masterAircraftFile, bool masterAirportsOn,
                                    const std::string& masterAirportsFile) {
    const fs::path F = P.parent_path();
    const std::string S = GetFlightplanSuffix(P);
    // Example: with a suffix S of _AB, FS2004 copies to FlightPlans_AB.txt, Aircraft_AB.txt and
    // Airports_AB.txt, while FS2002 copies to FlightPlans.txt, Aircraft.txt and Airports.txt.
    const std::string T = fs2004 ? S : std::string();
    return {
        {P, "FlightPlans" + T + ".txt"},
        {masterAircraftOn ? PathFromText(masterAircraftFile) : PathResolve::FileAsItLies(F / ("Aircraft" + S + ".txt")),
         "Aircraft" + T + ".txt"},
        {masterAirportsOn ? PathFromText(masterAirportsFile) : PathResolve::FileAsItLies(F / ("Airports" + S + ".txt")),
         "Airports" + T + ".txt"},
    };
}

std::optional<std::string> PlanFileTextWithoutMarks(const fs::path& from) {
    // Only a regular file is read here (a FIFO would wait).
    std::string text;
    if (FileExists(from) && ReadTextFile(from, text) && CutLineStartMarks(text)) return text;
    return std::nullopt;
}

bool CopyPlanFileForCompiler(const fs::path& from, const fs::path& to, std::string* error) {
    // Without rewritten text the bytes are copied as they are, and that copy also reports a
    // missing or irregular file.
    if (const std::optional<std::string> text = PlanFileTextWithoutMarks(from)) return WriteFileAtomic(to, *text, error);
    return CopyTextFileAtomic(from, to, error);
}

bool CompileFlightplan(const fs::path& P, bool chosenFile, bool showCompiler, WindowRef owner,
                       const std::function<void(const tStatusText&)>& status) {
    auto setStatus = [&](const tStatusText& text) {
        if (status) status(text);
    };
    const fs::path F = P.parent_path();
    const std::string S = GetFlightplanSuffix(P);
    const tStatusText compiling{"Compiling '", P, "' ..."};
    // A chosen file shows its status before the checks; otherwise the status appears only once
    // both files are found.
    if (chosenFile) setStatus(compiling);
    for (const char* kind : {"Aircraft", "Airports"}) {
        const std::string name = kind + S + ".txt";
        // These two files are checked beside the plan even while master files are switched on and
        // would be copied in their place.
        if (!FileExists(PathResolve::FileAsItLies(F / name))) {
            Message(modMsgBox::WithPathLine("File '" + MessagePathText(name) +
                                                "' not found. Please copy the file to the Flightplan folder.",
                                            F / name),
                    MsgStyle::vbExclamation, owner);
            return false;
        }
    }
    if (!chosenFile) setStatus(compiling);

    // The version value 2 selects FS2004 mode, in which the suffix is passed to the compiler and
    // kept in the copied names.
    const bool fs2004 = gFSVersion == 2;
    const std::string suffix = fs2004 ? S : std::string();
    // A folder of this run alone: nothing left by an earlier run, nor by anyone
    // else, can be compiled in place of the set.
    WorkFolder work;
    if (!work.Ok()) {
        setStatus({});
        Message("Couldn't create a work folder for the compiler in '" + MessagePathText(modGlobal::GetTempPath()) + "'." + kCrLf2 +
                    work.Error(),
                MsgStyle::vbCritical, owner);
        return false;
    }
    for (const CopyItem& item : CompileCopies(P, fs2004, gMasterAircraftOn, gMasterAircraftFile, gMasterAirportsOn,
                                              gMasterAirportsFile)) {
        std::string error;
        // The first copy that fails ends the compile, and the work folder goes with the copies
        // made so far.
        if (!CopyPlanFileForCompiler(item.Source, work.Path() / item.TargetName, &error)) {
            setStatus({});
            Message("Couldn't copy the file '" + MessagePath(item.Source) + "' for compiling." + kCrLf2 + error,
                    MsgStyle::vbCritical, owner);
            return false;
        }
    }
    const modGlobal::RunResult result = RunCompile(fs2004, work.Path(), suffix, showCompiler, owner);
    // Success leaves the status text to the caller; each failure clears it before its message.
    if (result.Succeeded()) return true;
    setStatus({});
    std::string text = std::string(CompileFailedPrefix) + kCrLf2 + FailureReason(result, false);
    if (chosenFile) text += kCrLf2 + MessagePath(P);
    Message(text, MsgStyle::vbCritical, owner);
    return false;
}

bool DecompileTrafficFile(const fs::path& P, const fs::path& outputFolder, bool showCompiler, WindowRef owner,
                          const std::function<void(const tStatusText&)>& status) {
    auto setStatus = [&](const tStatusText& text) {
        if (status) status(text);
    };
    const fs::path B = P.parent_path();
    const std::string S = GetTrafficSuffix(P);
    setStatus({"Decompiling '", P, "' ..."});
    const modGlobal::RunResult result = RunDecompile(S, outputFolder, B, showCompiler, owner);
    if (result.Succeeded()) return true;
    setStatus({});
    Message(std::string(DecompileFailedPrefix) + kCrLf2 + FailureReason(result, true) + kCrLf2 + MessagePath(P),
            MsgStyle::vbCritical, owner);
    return false;
}

std::vector<fs::path> SplitDialogResult(const std::string& result) {
    std::vector<fs::path> paths;
    if (result.empty()) return paths;
    // Example: "C:\D", NUL, "a.txt", NUL, "b.txt" gives C:\D\a.txt and C:\D\b.txt.
    const std::vector<std::string> parts = SplitFieldsCopy(result, '\0');
    if (parts.size() == 1) {
        paths.push_back(PathFromText(parts.front()));
        return paths;
    }
    const fs::path folder = PathFromText(parts.front());
    // Empty fields are skipped: they would name the folder itself.
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) paths.push_back(folder / PathFromText(parts[i]));
    return paths;
}

}  // namespace modCompiler
