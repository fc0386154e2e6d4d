#pragma once
// Process-wide state a test changes, put back when the object goes: also when
// an ASSERT ends the test early.
//
//   ScopedEnv prefix("WINEPREFIX", folder.string());   // or std::nullopt: unset
//   ScopedAppPath program(tmp.Path());                   // App::Path() points here

#include <filesystem>
#include <optional>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class ScopedAppPath {
public:
    explicit ScopedAppPath(const std::filesystem::path& folder);
    ~ScopedAppPath();
    ScopedAppPath(const ScopedAppPath&) = delete;
    ScopedAppPath& operator=(const ScopedAppPath&) = delete;
    // Points App::Path() elsewhere; the first folder still comes back at the end.
    void Set(const std::filesystem::path& folder) const;

private:
    std::filesystem::path previous_;
};

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR
// and WINEPREFIX at a fresh temporary folder for the rest of the test program, so that
// nothing of the user's (a Wine prefix with a simulator, Qt's dialog history)
// is read or written. The folder is removed at exit. Called by every test main
// before anything else.
void IsolateTestsFromUser();
