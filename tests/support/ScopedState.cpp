/*
 * Saves and restores process-wide state for tests. ScopedEnv sets or unsets one environment
 * variable and later restores its earlier value. ScopedAppPath does the same for App's program
 * path. IsolateTestsFromUser points HOME, the XDG folders and WINEPREFIX at a fresh temporary
 * folder once per process, and that folder is removed at exit.
 */
#include "ScopedState.h"

#include <cstdlib>
#include <system_error>

#include "core/shell/Services.h"

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    // The getenv result is copied before setenv runs. A variable that is absent leaves previous_
    // empty, so the destructor unsets it instead of setting it to an empty value.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedAppPath::ScopedAppPath(const std::filesystem::path& folder) : previous_(App::Path()) { App::SetPath(folder); }

ScopedAppPath::~ScopedAppPath() { App::SetPath(previous_); }

// previous_ is left alone, so the destructor still restores the path from before construction.
void ScopedAppPath::Set(const std::filesystem::path& folder) const { App::SetPath(folder); }

namespace {

std::filesystem::path& IsolatedHome() {
    // An empty path means isolation has not happened yet.
    static std::filesystem::path home;
    return home;
}

void RemoveIsolatedHome() {
    // The error_code overload keeps removal at exit from throwing.
    std::error_code ec;
    if (!IsolatedHome().empty()) std::filesystem::remove_all(IsolatedHome(), ec);
}

}  // namespace

void IsolateTestsFromUser() {
    // A second call does nothing and keeps the first folder.
    if (!IsolatedHome().empty()) return;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // Falls back to /tmp when no temporary folder can be found.
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = (base / "quellmar-test-home-XXXXXX").string();
    // mkdtemp replaces the X's in pattern in place and creates the folder. Without it, tests would
    // touch the user's own files, so failure ends the process with status 2.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const std::filesystem::path home(pattern);
    IsolatedHome() = home;
    // Removal is registered only once the folder exists.
    std::atexit(RemoveIsolatedHome);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    // The per-session folder of sockets and locks: Qt takes it only when it
    // exists and is the owner's alone.
    const std::filesystem::path runtime = home / "runtime";
    std::filesystem::create_directory(runtime, ec);
    // Replaces the bits with owner_all (0700), the owner-only mode the comment above requires.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ec);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // A prefix that does not exist: no simulator is registered anywhere.
    setenv("WINEPREFIX", (home / ".wine").c_str(), 1);
}
