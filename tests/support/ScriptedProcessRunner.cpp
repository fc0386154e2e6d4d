/*
 * A ProcessRunner for tests. It registers itself as the process runner while it lives, records
 * each request, and answers Run from a queue of scripted results.
 */
#include "ScriptedProcessRunner.h"

ScriptedProcessRunner::ScriptedProcessRunner() { SetProcessRunner(this); }

// Clears the registration so later code does not use a destroyed runner.
ScriptedProcessRunner::~ScriptedProcessRunner() { SetProcessRunner(nullptr); }

ScriptedProcessRunner& ScriptedProcessRunner::Answer(ProcessResult result) {
    answers_.push_back(result);
    return *this;
}

ScriptedProcessRunner& ScriptedProcessRunner::WhileRunning(std::function<void(const ProcessRequest&)> action) {
    whileRunning_ = std::move(action);
    return *this;
}

ProcessResult ScriptedProcessRunner::Run(const ProcessRequest& request, const std::function<void()>& pump) {
    requests_.push_back(request);
    ProcessResult result;
    // With the queue empty, a default ProcessResult is returned, which counts as a program that
    // was not started.
    if (!answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
    }
    // The action is moved out and then cleared, so it runs for only one Run; a new action set from
    // inside it is cleared too.
    if (auto action = std::move(whileRunning_)) action(request);
    whileRunning_ = nullptr;
    // The pump is called pumps_ times, but only when the result says started and a pump was given.
    for (int i = 0; result.Started && pump && i < pumps_; ++i) pump();
    return result;
}
