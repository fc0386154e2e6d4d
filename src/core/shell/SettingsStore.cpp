#include "core/shell/SettingsStore.h"

#include "core/util/Text.h"

std::string MemorySettingsStore::Key(const std::string& keyPath, const std::string& name) {
    return CaseKey(keyPath) + "|" + CaseKey(name);
}

std::optional<std::string> MemorySettingsStore::GetUser(const std::string& keyPath, const std::string& name) const {
    auto it = user_.find(Key(keyPath, name));
    if (it == user_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemorySettingsStore::GetMachine(const std::string& keyPath, const std::string& name) const {
    auto it = machine_.find(Key(keyPath, name));
    if (it == machine_.end()) return std::nullopt;
    return it->second;
}

bool MemorySettingsStore::SetUser(const std::string& keyPath, const std::string& name, const std::string& value) {
    if (readOnly_) return false;
    user_[Key(keyPath, name)] = value;
    return true;
}

void MemorySettingsStore::SetMachine(const std::string& keyPath, const std::string& name, const std::string& value) {
    machine_[Key(keyPath, name)] = value;
}

namespace {
MemorySettingsStore gFallbackStore;
SettingsStore* gStore = &gFallbackStore;
}  // namespace

SettingsStore& Settings() { return *gStore; }
void SetSettingsStore(SettingsStore* store) { gStore = store ? store : &gFallbackStore; }
