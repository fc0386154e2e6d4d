#include "core/shell/Global.h"

#include <filesystem>
#include <system_error>

#include "core/shell/ProcessRunner.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

int32_t gOSVersion = 0;

namespace modGlobal {

namespace {
// Re-enables the caller's window on every way out of the wait.
class DisabledWindow {
public:
    explicit DisabledWindow(WindowRef window) : window_(window) { UI().SetWindowEnabled(window_, false); }
    ~DisabledWindow() { UI().SetWindowEnabled(window_, true); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    WindowRef window_;
};
}  // namespace

RunResult RunAndWait(const std::string& Program, const std::vector<std::string>& Arguments,
                     const std::string& WorkFolder, bool ShowWindow, WindowRef Caller,
                     bool RawCommandLine) {
    RunResult result;
    if (Program.empty()) return result;
    // A bare name would be looked up along the search path and could start a
    // program of the same name from anywhere; a path is always taken as a path.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromText(Program), ec);
    const std::string program = ec ? Program : TextFromPath(absolute);
    DisabledWindow disabled(Caller);
    ProcessRequest request{program, Arguments, WorkFolder, ShowWindow, RawCommandLine};
    const ProcessResult run = Processes().Run(request, [] { UI().DoEvents(); });
    result.Error = run.Error;
    if (!run.Started) return result;
    result.Started = true;
    result.Crashed = run.Crashed;
    result.ExitCode = run.Crashed ? CrashedCode : run.ExitCode;
    return result;
}

std::string GetTempPath() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec || folder.empty()) folder = std::filesystem::path("/tmp");
    std::string text = TextFromPath(folder);
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (text.empty() || text.back() != separator) text.push_back(separator);
    return text;
}

int32_t LoWord(int32_t Value) {
    const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(Value) & 0xFFFFu);
    return low <= 32767 ? low : low - 65536;
}

int32_t OSVersionCode(int32_t PlatformId, int32_t Major, int32_t Minor, int32_t Build) {
    const int32_t P = PlatformId, M = Major, m = Minor, B = LoWord(Build);
    if (P == 1 && M == 4 && m == 0) return B > 950 ? 7 : 1;
    // The 98 and Me rows test the numbers without the platform id.
    if ((P == 1 && M > 4) || (M == 4 && m == 10)) return B > 1998 ? 8 : 2;
    if (M == 4 && m > 10) return 9;
    if (P == 2 && M == 3) return m < 51 ? 3 : 4;
    if (P == 2 && M == 4) return 5;
    if (P == 2 && M == 5 && m == 0) return 6;
    if (P == 2 && M == 5 && m == 1) return 10;
    if (P == 2 && M == 5 && m == 2) return 11;
    return 0;
}

int32_t GetOSVersion() { return 0; }

}  // namespace modGlobal
