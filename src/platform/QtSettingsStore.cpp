#include "platform/QtSettingsStore.h"

#include <QSettings>

#include "platform/TextCodec.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Reads a text value with read access only. (QSettings creates the key it is
// constructed on, even for reading.) A missing key or value, a value of zero
// length or one that is not text gives nothing.
std::optional<std::string> ReadRegistryText(HKEY root, const std::string& keyPath, const std::string& name,
                                            REGSAM view) {
    const std::wstring key = ToQString(keyPath).toStdWString();
    const std::wstring value = ToQString(name).toStdWString();
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS) return std::nullopt;
    std::optional<std::string> result;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0 &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &got) ==
            ERROR_SUCCESS) {
            buffer.resize(got / sizeof(wchar_t));
            while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
            result = FromQString(QString::fromStdWString(buffer));
        }
    }
    RegCloseKey(handle);
    return result;
}
#endif

// QSettings separates groups with "/"; the registry paths use "\".
QString KeyOf(const std::string& keyPath, const std::string& name) {
    QString path = ToQString(keyPath);
    path.replace('\\', '/');
    while (path.endsWith('/')) path.chop(1);
    const QString value = ToQString(name);
    return path.isEmpty() ? value : path + '/' + value;
}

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
std::string QtSettingsStore::FileName() const { return FromQString(FilePath()); }

std::optional<std::string> QtSettingsStore::GetUser(const std::string& keyPath, const std::string& name) const {
#ifdef Q_OS_WIN
    if (native_) return ReadRegistryText(HKEY_CURRENT_USER, keyPath, name, 0);
#endif
    const QVariant v = file_->value(KeyOf(keyPath, name));
    if (!v.isValid()) return std::nullopt;
    return FromQString(v.toString());
}

std::optional<std::string> QtSettingsStore::GetMachine(const std::string& keyPath, const std::string& name) const {
#ifdef Q_OS_WIN
    // Installers of 32-bit programs write below the 32-bit view.
    if (native_) return ReadRegistryText(HKEY_LOCAL_MACHINE, keyPath, name, KEY_WOW64_32KEY);
#endif
    const QVariant v = file_->value("Machine/" + KeyOf(keyPath, name));
    if (!v.isValid()) return std::nullopt;
    return FromQString(v.toString());
}

bool QtSettingsStore::SetUser(const std::string& keyPath, const std::string& name, const std::string& value) {
    if (native_) {
        QSettings reg("HKEY_CURRENT_USER\\" + ToQString(keyPath), QSettings::NativeFormat);
        reg.setValue(ToQString(name), ToQString(value));
        reg.sync();
        return reg.status() == QSettings::NoError;
    }
    file_->setValue(KeyOf(keyPath, name), ToQString(value));
    file_->sync();
    return file_->status() == QSettings::NoError;
}
