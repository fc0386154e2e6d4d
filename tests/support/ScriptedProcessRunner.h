#pragma once
// A process runner for tests: installs itself, records every request, lets the
// caller's pump run a given number of times and answers with the results it
// was told, in order (a program that was not started once they run out).
//
//   ScriptedProcessRunner runner;
//   runner.Answer({true, 0, false});        // started, exit code 0
//   ... run the code that compiles ...
//   EXPECT_EQ(runner.Requests()[0].Arguments, ...);

#include <deque>
#include <functional>
#include <vector>

#include "core/shell/ProcessRunner.h"

class ScriptedProcessRunner : public ProcessRunner {
public:
    ScriptedProcessRunner();
    ~ScriptedProcessRunner() override;

    ScriptedProcessRunner& Answer(ProcessResult result);
    // Runs inside the next Run, before it answers (to look at files the caller prepared).
    ScriptedProcessRunner& WhileRunning(std::function<void(const ProcessRequest&)> action);
    // How often Run calls the caller's pump for a started program (default 2).
    void SetPumps(int pumps) { pumps_ = pumps; }

    const std::vector<ProcessRequest>& Requests() const { return requests_; }

    ProcessResult Run(const ProcessRequest& request, const std::function<void()>& pump) override;

private:
    std::deque<ProcessResult> answers_;
    std::function<void(const ProcessRequest&)> whileRunning_;
    std::vector<ProcessRequest> requests_;
    int pumps_ = 2;
};
