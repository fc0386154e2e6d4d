#pragma once
// Starts an external program (the traffic compiler) and waits for it, letting
// window events run meanwhile. The program and its arguments are passed apart,
// never as one command line, so a path with blanks cannot start another program.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProcessRequest {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkFolder;
    bool ShowWindow = false;
    // On Windows: the arguments are joined with single blanks into the
    // program's command line exactly as they stand (no quoting added), for a
    // program that reads its own command line. Elsewhere they go as they are.
    bool RawCommandLine = false;
};

struct ProcessResult {
    bool Started = false;   // false: the program could not be started at all
    int32_t ExitCode = 0;   // the program's exit code when it started
    bool Crashed = false;   // it ended abnormally
    std::string Error = {};  // why it could not be started, or how it ended abnormally
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs the program to its end, calling pump about every 100 ms while waiting.
    virtual ProcessResult Run(const ProcessRequest& request, const std::function<void()>& pump) = 0;
};

// The installed runner. Never null: until one is installed, nothing can be started.
ProcessRunner& Processes();
void SetProcessRunner(ProcessRunner* runner);
