/*
 * Implements the in-memory store as two maps keyed by a normalised "path|name" text, and holds the
 * program-wide store pointer that Settings() returns.
 */
#include "core/shell/SettingsStore.h"

#include "core/util/Text.h"

std::string MemorySettingsStore::Key(const std::string& keyPath, const std::string& name) {
    // A key path with an empty last section ends in "\"; it names the same key without it.
    std::string_view path = keyPath;
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    // Trailing separators are stripped before CaseKey, so "SOFTWARE\P\" and "software\p" with the
    // same name reach one entry.
    return CaseKey(path) + "|" + CaseKey(name);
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
    // A read-only store refuses user writes and leaves the map unchanged.
    if (readOnly_) return false;
    user_[Key(keyPath, name)] = value;
    return true;
}

void MemorySettingsStore::SetMachine(const std::string& keyPath, const std::string& name, const std::string& value) {
    // Machine values are written even when the store is read-only.
    machine_[Key(keyPath, name)] = value;
}

namespace {
MemorySettingsStore gFallbackStore;
SettingsStore* gStore = &gFallbackStore;
}  // namespace

SettingsStore& Settings() { return *gStore; }
// Null puts back the built-in memory store, so Settings() always has a target.
void SetSettingsStore(SettingsStore* store) { gStore = store ? store : &gFallbackStore; }
