#pragma once
// The settings store over QSettings: the registry on Windows (HKEY_CURRENT_USER
// and HKEY_LOCAL_MACHINE), one INI file on Linux, organisation "Orvantek",
// application "Quellmar", in the user's configuration folder. On Linux the
// machine values (the simulator's install path) live in the same file under
// "Machine/", where the user can set them.

#include <QString>
#include <memory>

#include "core/shell/SettingsStore.h"

class QSettings;

class QtSettingsStore : public SettingsStore {
public:
    // The platform's store.
    QtSettingsStore();
    // An INI file at a path of our choosing (tests).
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;

    std::optional<std::string> GetUser(const std::string& keyPath, const std::string& name) const override;
    std::optional<std::string> GetMachine(const std::string& keyPath, const std::string& name) const override;
    bool SetUser(const std::string& keyPath, const std::string& name, const std::string& value) override;

    // The file behind the store (empty on Windows' registry).
    QString FilePath() const;
    std::string FileName() const override;

private:
    std::unique_ptr<QSettings> file_;
    bool native_ = false;
};
