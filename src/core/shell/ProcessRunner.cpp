/*
 * Holds the one installed process runner behind Processes(); a runner that starts nothing stands
 * in until SetProcessRunner installs another, and null restores it.
 */
#include "core/shell/ProcessRunner.h"

namespace {
class NoProcessRunner final : public ProcessRunner {
public:
    // Returns a default result whose Started is false, so callers see that nothing ran.
    ProcessResult Run(const ProcessRequest&, const std::function<void()>&) override { return {}; }
};
NoProcessRunner gNone;
ProcessRunner* gRunner = &gNone;
}  // namespace

ProcessRunner& Processes() { return *gRunner; }
void SetProcessRunner(ProcessRunner* runner) { gRunner = runner ? runner : &gNone; }
