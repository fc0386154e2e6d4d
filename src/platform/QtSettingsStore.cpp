#include "platform/QtSettingsStore.h"

#include <QSettings>

#include "platform/TextCodec.h"

#include "core/shell/WindowsRegistry.h"

namespace {

// QSettings separates groups with "/"; the registry paths use "\".
QString KeyOf(const std::string& keyPath, const std::string& name) {
    QString path = ToQString(keyPath);
    path.replace('\\', '/');
    while (path.endsWith('/')) path.chop(1);
    const QString value = ToQString(name);
    return path.isEmpty() ? value : path + '/' + value;
}

// The values are paths (the simulator folder, recent files, remembered
// folders, master files) or plain ASCII (numbers, switches, zone names): they
// are kept as Unicode and handed over as path texts, never through the
// Windows-1252 conversion, so a folder named in any script survives.
std::string ValueText(const QString& value) { return PathTextFromQString(value); }
QString ValueString(const std::string& value) { return QStringFromPathText(value); }

}  // namespace

QtSettingsStore::QtSettingsStore() {
#ifdef Q_OS_WIN
    native_ = true;
#else
    file_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvantek", "Quellmar");
#endif
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : file_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::FilePath() const { return file_ ? file_->fileName() : QString(); }
std::string QtSettingsStore::FileName() const { return PathTextFromQString(FilePath()); }

std::optional<std::string> QtSettingsStore::GetUser(const std::string& keyPath, const std::string& name) const {
#ifdef Q_OS_WIN
    if (native_) return WindowsRegistry::ReadText(WindowsRegistry::Root::CurrentUser, keyPath, name, false);
#endif
    const QVariant v = file_->value(KeyOf(keyPath, name));
    if (!v.isValid()) return std::nullopt;
    return ValueText(v.toString());
}

std::optional<std::string> QtSettingsStore::GetMachine(const std::string& keyPath, const std::string& name) const {
#ifdef Q_OS_WIN
    // Installers of 32-bit programs write below the 32-bit view.
    if (native_) return WindowsRegistry::ReadText(WindowsRegistry::Root::LocalMachine, keyPath, name, true);
#endif
    const QVariant v = file_->value("Machine/" + KeyOf(keyPath, name));
    if (!v.isValid()) return std::nullopt;
    return ValueText(v.toString());
}

bool QtSettingsStore::SetUser(const std::string& keyPath, const std::string& name, const std::string& value) {
    if (native_) {
        QSettings reg("HKEY_CURRENT_USER\\" + ToQString(keyPath), QSettings::NativeFormat);
        reg.setValue(ToQString(name), ValueString(value));
        reg.sync();
        return reg.status() == QSettings::NoError;
    }
    file_->setValue(KeyOf(keyPath, name), ValueString(value));
    file_->sync();
    return file_->status() == QSettings::NoError;
}
