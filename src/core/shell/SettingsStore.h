#pragma once
// Where the program keeps its settings: the registry on Windows, an INI file on
// Linux, memory in tests. Values are texts, addressed by a key path below the
// user's or the machine's root ("SOFTWARE\Orvantek\Quellmar\2.0\Settings") and a
// value name. Reads never create anything.

#include <map>
#include <optional>
#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A value of the current user; nothing when the key or value is missing.
    virtual std::optional<std::string> GetUser(const std::string& keyPath, const std::string& name) const = 0;
    // A value of the machine (the simulator's install path lives there).
    virtual std::optional<std::string> GetMachine(const std::string& keyPath, const std::string& name) const = 0;
    // Stores a value of the current user; false when it could not be stored.
    virtual bool SetUser(const std::string& keyPath, const std::string& name, const std::string& value) = 0;
    // The file that holds the settings, for messages that tell the user where a
    // value is set; empty when they do not live in a file (the registry, memory).
    virtual std::string FileName() const { return {}; }
};

// Settings held in memory: the store of tests, and a fallback when none is installed.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> GetUser(const std::string& keyPath, const std::string& name) const override;
    std::optional<std::string> GetMachine(const std::string& keyPath, const std::string& name) const override;
    bool SetUser(const std::string& keyPath, const std::string& name, const std::string& value) override;
    void SetMachine(const std::string& keyPath, const std::string& name, const std::string& value);
    // Makes every later SetUser fail (a store that cannot be written).
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Every user value, keyed "keyPath|name" (key paths compare without regard to case).
    const std::map<std::string, std::string>& UserValues() const { return user_; }

private:
    static std::string Key(const std::string& keyPath, const std::string& name);
    std::map<std::string, std::string> user_;
    std::map<std::string, std::string> machine_;
    bool readOnly_ = false;
};

// The installed store. Never null: a memory store until one is installed.
SettingsStore& Settings();
void SetSettingsStore(SettingsStore* store);
