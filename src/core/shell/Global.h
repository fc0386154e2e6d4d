#pragma once
// Small helpers used across the program: run a program and wait for it, the
// temp folder and the classification of the Windows version.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/shell/UserInterface.h"

// The code of GetOSVersion, stored by the splash when it loads.
extern int32_t gOSVersion;

namespace modGlobal {

// The exit code RunAndWait reports when the program could not be started, and
// the one it reports when the program ended abnormally. Both differ from 0
// (success) and from the codes 1 to 4 that callers name in their messages.
inline constexpr int32_t NotStartedCode = INT32_MIN;
inline constexpr int32_t CrashedCode = INT32_MIN + 1;

struct RunResult {
    bool Started = false;         // false: the program could not be started at all
    bool Crashed = false;         // it ended abnormally (no exit code of its own)
    int32_t ExitCode = NotStartedCode;
    std::string Error = {};       // why it did not start, or how it ended abnormally
    // True only for a program that started, ended normally and returned 0.
    bool Succeeded() const { return Started && !Crashed && ExitCode == 0; }
};

// Starts Program with its arguments (each passed on as it is, never through a
// command line that could be split or re-read) in WorkFolder, shown or hidden.
// A relative Program is taken relative to the current folder, never looked up
// along the search path. Waits for the program's end; the Caller window is
// disabled meanwhile, and pending window events run about every 100 ms.
// RawCommandLine: see ProcessRequest (a program that reads its own command line).
RunResult RunAndWait(const std::string& Program, const std::vector<std::string>& Arguments,
                     const std::string& WorkFolder, bool ShowWindow, WindowRef Caller,
                     bool RawCommandLine = false);

// The user's temp folder, ending in the path separator.
std::string GetTempPath();

// The sign-extended low 16 bits of a value.
int32_t LoWord(int32_t Value);

// The code of a Windows version (platform id 1 = the 95/98/Me family, 2 = the
// NT family): 1 95, 7 95 OSR2, 2 98, 8 98 SE, 9 Me, 3 NT 3.1/3.5, 4 NT 3.51,
// 5 NT 4.0, 6 2000, 10 XP, 11 Server 2003, 0 anything else.
int32_t OSVersionCode(int32_t PlatformId, int32_t Major, int32_t Minor, int32_t Build);

// The code of the running system. Every system the program runs on (Linux,
// and Windows from version 6 on) is unknown to the table and gives 0.
int32_t GetOSVersion();

}  // namespace modGlobal
