#pragma once
// Runs external programs through QProcess: program and arguments apart, a
// working folder, waited for in 100 ms steps while the caller's pump runs.

#include "core/shell/ProcessRunner.h"

class QtProcessRunner : public ProcessRunner {
public:
    ProcessResult Run(const ProcessRequest& request, const std::function<void()>& pump) override;
};
