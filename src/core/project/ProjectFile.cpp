/*
 * Reads and writes the project's ".aip" file and holds the one project of the run in four globals.
 * A Reader walks the bytes little-endian, each read returning false rather than passing the end,
 * and PutU16, PutI32, PutText and PutPath build the same layout for writing. ParseProject fills
 * locals and moves them into its outputs only after the whole file checks out, converting the
 * stored paths last, while FormatProject writes the 1.1 layout. LoadProject and SaveProject wrap
 * these around a whole-file read and an atomic write, showing a message box on failure and
 * replacing the globals only on success.
 */
#include "core/project/ProjectFile.h"

#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

tProjectHeader gProjectHeader;
std::vector<tProjectEntry> gProjectEntries;
// Neither LoadProject nor SaveProject touches this flag; here only ResetProject clears it.
bool gProjectModified = false;
std::string gProjectPath;

namespace modProject {

namespace {

// Bounds-checked little-endian reads over the file's bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Each read checks the length before it moves pos_, so pos_ never passes the size and this
    // subtraction cannot wrap.
    size_t Left() const { return bytes_.size() - pos_; }
    bool U16(uint16_t& v) {
        if (Left() < 2) return false;
        // Byte widens to uint32_t, so the shift is unsigned: bytes 0x34 0x12 give 0x1234.
        v = static_cast<uint16_t>(Byte(0) | (Byte(1) << 8));
        pos_ += 2;
        return true;
    }
    bool I32(int32_t& v) {
        if (Left() < 4) return false;
        const uint32_t u = Byte(0) | (Byte(1) << 8) | (Byte(2) << 16) | (static_cast<uint32_t>(Byte(3)) << 24);
        // The bits carry over unchanged: bytes FF FF FF FF give 0xFFFFFFFF, which reads as -1.
        v = static_cast<int32_t>(u);
        pos_ += 4;
        return true;
    }
    bool I16(int16_t& v) {
        uint16_t u = 0;
        if (!U16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    bool Text(std::string& v) {
        uint16_t n = 0;
        // A count larger than what is left fails with the two count bytes already consumed; every
        // caller abandons the parse then.
        if (!U16(n) || Left() < n) return false;
        v.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }

private:
    // Index i is relative to pos_; it is only called after Left() has shown the bytes are there.
    uint32_t Byte(size_t i) const { return static_cast<unsigned char>(bytes_[pos_ + i]); }
    std::string_view bytes_;
    size_t pos_ = 0;
};

void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutI32(std::string& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

bool PutText(std::string& out, const std::string& text, const char* field, std::string& error) {
    // Refusing more than 65535 bytes keeps the uint16_t cast below from truncating the count; the
    // message quotes only the first 60 bytes.
    if (text.size() > MaxTextBytes) {
        error = std::string("The ") + field + " '" + text.substr(0, 60) + "...' is longer than a project file can hold (" +
                std::to_string(MaxTextBytes) + " bytes).";
        return false;
    }
    PutU16(out, static_cast<uint16_t>(text.size()));
    out += text;
    return true;
}

// The file stores its paths in Windows-1252; in memory a path is a path text.
// These two are the only places where one becomes the other.
std::string PathTextFromFile(const std::string& stored) {
    // An empty stored path stays empty, meaning no aircraft file; it is never passed to the
    // conversion.
    return stored.empty() ? std::string() : TextFromPath(PathFromWindows1252(stored));
}

bool PutPath(std::string& out, const std::string& path, const char* field, std::string& error) {
    std::string stored;
    // An empty path skips conversion and is written as a count of 0; the length limit is then
    // checked on the converted Windows-1252 bytes.
    if (!path.empty() && !Windows1252FromPath(PathFromText(path), stored)) {
        error = std::string("The ") + field + " '" + MessagePathText(path) +
                "' holds a character a project file cannot store (it stores paths in Windows-1252). "
                "Move the file to a folder whose name has only Western European letters.";
        return false;
    }
    return PutText(out, stored, field, error);
}

}  // namespace

bool ParseProject(std::string_view bytes, tProjectHeader& header, std::vector<tProjectEntry>& entries,
                  std::string& error) {
    Reader r(bytes);
    tProjectHeader head;
    if (!r.Text(head.Version) || !r.I32(head.EntryCount)) {
        error = "it ends inside its head";
        return false;
    }
    // Any version other than "1.0" is read with the 1.1 layout.
    const bool v10 = head.Version == "1.0";
    if (head.EntryCount < 0) {
        error = "its entry count is negative (" + std::to_string(head.EntryCount) + ")";
        return false;
    }
    // Every entry takes at least its byte counts and Reserved: a count the
    // rest of the file cannot hold is refused before anything is allocated.
    const uint64_t smallest = v10 ? 6 : 8;
    // A 1.0 entry needs two counts and Reserved (6 bytes), a 1.1 entry three counts and Reserved
    // (8). A count of 1000 in 1.1 needs 8000 bytes left. The 64-bit product cannot overflow, since
    // the count is below 2^31.
    if (static_cast<uint64_t>(head.EntryCount) * smallest > r.Left()) {
        error = "its entry count (" + std::to_string(head.EntryCount) + ") cannot fit its size of " +
                CountText(static_cast<int64_t>(bytes.size()), "byte", "bytes");
        return false;
    }
    std::vector<tProjectEntry> read(static_cast<size_t>(head.EntryCount));
    for (int32_t i = 0; i < head.EntryCount; ++i) {
        tProjectEntry& e = read[static_cast<size_t>(i)];
        bool ok;
        if (v10) {
            tProjectEntryV10 old;
            ok = r.Text(old.FlightPlanPath) && r.Text(old.Description) && r.I16(old.Reserved);
            e.FlightPlanPath = std::move(old.FlightPlanPath);
            e.Description = std::move(old.Description);
            e.Reserved = old.Reserved;
        } else {
            ok = r.Text(e.FlightPlanPath) && r.Text(e.AircraftPath) && r.Text(e.Description) && r.I16(e.Reserved);
        }
        if (!ok) {
            error = "entry " + std::to_string(i + 1) + " runs past the end of the file";
            return false;
        }
    }
    // Trailing bytes make the file damaged rather than being ignored.
    if (r.Left() != 0) {
        error = CountText(static_cast<int64_t>(r.Left()), "byte follows", "bytes follow") + " its last entry";
        return false;
    }
    // Paths are converted only after the whole structure has been read, so a short file never
    // reaches the conversion.
    for (tProjectEntry& e : read) {
        e.FlightPlanPath = PathTextFromFile(e.FlightPlanPath);
        e.AircraftPath = PathTextFromFile(e.AircraftPath);
    }
    // Raising the version makes the next save write the 1.1 layout.
    if (v10) head.Version = "1.1";
    header = std::move(head);
    entries = std::move(read);
    return true;
}

bool FormatProject(const tProjectHeader& header, const std::vector<tProjectEntry>& entries, std::string& out,
                   std::string& error) {
    std::string bytes;
    if (!PutText(bytes, header.Version, "version", error)) return false;
    // The count written comes from entries.size(), not from header.EntryCount.
    PutI32(bytes, static_cast<int32_t>(entries.size()));
    for (const tProjectEntry& e : entries) {
        if (!PutPath(bytes, e.FlightPlanPath, "flight-plan path", error) ||
            !PutPath(bytes, e.AircraftPath, "aircraft file path", error) ||
            !PutText(bytes, e.Description, "description", error))
            return false;
        // Reserved keeps its 16 bits: -1 is written as 0xFFFF and I16 reads it back as -1.
        PutU16(bytes, static_cast<uint16_t>(e.Reserved));
    }
    out = std::move(bytes);
    return true;
}

bool LoadProject(const std::string& path) {
    std::string bytes, error;
    if (!ReadWholeFile(PathFromText(path), bytes, &error)) {
        modMsgBox::MsgBoxEx("The KLOD Project file '" + MessagePathText(path) + "' could not be read." + "\r\n\r\n" + error,
                            MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    tProjectHeader header;
    std::vector<tProjectEntry> entries;
    if (!ParseProject(bytes, header, entries, error)) {
        modMsgBox::MsgBoxEx("The KLOD Project file '" + MessagePathText(path) + "' is damaged: " + error +
                                ". The Project was not opened.",
                            MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    // Reached only after the read and the parse both succeeded, so a failure leaves the project in
    // memory as it was.
    gProjectHeader = std::move(header);
    gProjectEntries = std::move(entries);
    return true;
}

bool SaveProject(const std::string& path) {
    std::string bytes, error;
    tProjectHeader header = gProjectHeader;
    // The count is refreshed from the vector on a copy, so gProjectHeader itself is not changed by
    // a save.
    header.EntryCount = static_cast<int32_t>(gProjectEntries.size());
    if (!FormatProject(header, gProjectEntries, bytes, error)) {
        modMsgBox::MsgBoxEx("The Project could not be saved to '" + MessagePathText(path) + "'.\r\n\r\n" + error,
                            MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    // The write starts only after the whole format succeeded, so a format error never touches the
    // file.
    if (!WriteFileAtomic(PathFromText(path), bytes, &error)) {
        modMsgBox::MsgBoxEx("The Project could not be saved.\r\n\r\n" +
                                FileNotWrittenMessage(PathFromText(path), error),
                            MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    return true;
}

void ResetProject() {
    gProjectHeader = tProjectHeader{};
    gProjectEntries.clear();
    gProjectModified = false;
    gProjectPath.clear();
}

// Windows compares without regard to case, so "C:\A.txt" and "c:\a.TXT" name the same entry there
// but not elsewhere.
bool SamePlanPath(std::string_view a, std::string_view b) {
#ifdef _WIN32
    return EqualsNoCase(a, b);
#else
    return a == b;
#endif
}

}  // namespace modProject
