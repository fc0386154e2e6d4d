#include "platform/TextCodec.h"

#include <QFile>

#include "core/shell/MsgBox.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

QString ToQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char ch : text) out.append(QChar(Windows1252ToUnicode(static_cast<unsigned char>(ch))));
    return out;
}

namespace {

// A typed or pasted text may spell an accented letter as its base letter and a
// combining accent (e and U+0301); composed, it is the one letter Windows-1252
// holds. Texts without any character from the combining range up are left as
// they are without the look.
QString Composed(const QString& text) {
    for (QChar qc : text)
        if (qc.unicode() >= 0x300) return text.normalized(QString::NormalizationForm_C);
    return text;
}

}  // namespace

std::string FromQString(const QString& given) {
    const QString text = Composed(given);
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        unsigned char c = '?';
        if (!UnicodeToWindows1252(qc.unicode(), c)) c = '?';
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool Windows1252FromQString(const QString& given, std::string& out) {
    const QString text = Composed(given);
    std::string held;
    held.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        unsigned char c = 0;
        if (!UnicodeToWindows1252(qc.unicode(), c)) return false;
        held.push_back(static_cast<char>(c));
    }
    out = std::move(held);
    return true;
}

std::optional<std::string> StorableText(const QString& text, std::string_view what, std::string_view file,
                                        WindowRef owner) {
    std::string out;
    if (Windows1252FromQString(text, out)) return out;
    modMsgBox::MsgBoxEx(TextNotStorableMessage(what, file), MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
    return std::nullopt;
}

std::filesystem::path PathFromQString(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    // The file system's own encoding of names (UTF-8), as Qt's file classes use it.
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
#endif
}

QString QStringFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.wstring());
#else
    const std::string& bytes = path.native();
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
#endif
}

std::string PathTextFromQString(const QString& path) { return TextFromPath(PathFromQString(path)); }

QString QStringFromPathText(std::string_view path) { return QStringFromPath(PathFromText(path)); }

QString StatusQString(const tStatusText& text) {
    return ToQString(text.Lead) + QStringFromPath(text.Path) + ToQString(text.Tail);
}
