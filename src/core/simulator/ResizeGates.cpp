/*
 * Sets the radius of every parking place of one type, at the chosen airports, in the scenery
 * facility files. ResizeGates finds the facility folder and, for each file, makes an optional
 * backup and calls ScanAFDFile. ScanAFDFile reads the file whole, gets the radius positions from
 * SelectRadiusOffsets, patches them in memory and replaces the file in one write.
 * SelectRadiusOffsets walks the chain of top records and keeps the names of the current record's
 * levels. For each matching record it calls CollectRadii, which walks the record's sub-records up
 * to its parking list. Every value is read through I32, whose SceneryFormatError ScanAFDFile turns
 * into the file's error. RunResize reports the outcome and drops the cached scenery airports.
 */
#include "core/simulator/ResizeGates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/shell/MsgBox.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileRead.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modResizeGates {

namespace {

int32_t I32(std::string_view f, int64_t pos) {
    // A position is valid only from 0 to size - 4, so that all four bytes lie in the file. The
    // memcpy reads them in host byte order without any alignment need.
    if (pos < 0 || pos > static_cast<int64_t>(f.size()) - 4)
        throw SceneryFormatError("A value at offset " + std::to_string(pos) + " lies outside the file.");
    uint32_t v;
    std::memcpy(&v, f.data() + pos, 4);
    return static_cast<int32_t>(v);
}

}  // namespace

const std::vector<tGateType>& GateTypes() {
    // The list is built once, on the first call, and kept for the program's run.
    static const std::vector<tGateType> types = {
        {"Dock GA", 11},        {"Gate Heavy", 10},     {"Gate Medium", 9},    {"Gate Small", 8},
        {"Ramp Cargo", 5},      {"Ramp GA Large", 4},   {"Ramp GA Medium", 3}, {"Ramp GA Small", 2},
        {"Ramp Mil Cargo", 6},  {"Ramp Mil Combat", 7},
    };
    return types;
}

int32_t GateTypeCode(std::string_view name, int32_t previous) {
    // The name must match exactly, case included. An unknown name returns previous, so the caller
    // keeps the code it had.
    for (const auto& t : GateTypes())
        if (name == t.Name) return t.Code;
    return previous;
}

std::string SizeLabel(std::string_view sizeText) {
    if (!IsNumeric(sizeText)) return "New &Size (m)";
    const auto value = TryParseDouble(sizeText);
    char buf[64];
    // The size is rounded half to even and converted to feet. For example "12.5" rounds to 12 and
    // gives "New &Size (m) - 39.37 ft".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(RoundHalfEven(value.value_or(0))) * 3.281);
    return std::string("New &Size (m) - ") + buf + " ft";
}

namespace {

// The sub-record starts walked so far in one file: a body that leads into
// records an earlier body walked has nothing new to give, so its walk ends
// there, and a crafted file of many records naming one body is walked once.
class WalkedRecords {
public:
    // There is one flag for each byte offset of the file.
    explicit WalkedRecords(size_t fileSize) : seen_(fileSize, false) {}
    // False when the start was walked before.
    bool Mark(int64_t s) {
        if (s < 0 || static_cast<size_t>(s) >= seen_.size()) return true;
        if (seen_[static_cast<size_t>(s)]) return false;
        seen_[static_cast<size_t>(s)] = true;
        return true;
    }

private:
    std::vector<bool> seen_;
};

void CollectRadii(int64_t bodyOffset, std::string_view file, int32_t parkingType, std::vector<int64_t>& radiusOffsets,
                  WalkedRecords* walked);

}  // namespace

void ResizeParkingInRecord(int64_t bodyOffset, std::string_view file, int32_t parkingType,
                           std::vector<int64_t>& radiusOffsets) {
    // Without a WalkedRecords set, the body is walked in full even if it was walked before.
    CollectRadii(bodyOffset, file, parkingType, radiusOffsets, nullptr);
}

namespace {

void CollectRadii(int64_t bodyOffset, std::string_view file, int32_t parkingType, std::vector<int64_t>& radiusOffsets,
                  WalkedRecords* walked) {
    const int64_t b = bodyOffset;
    // A body whose first value is not 1 gives no radii.
    if (I32(file, b) != 1) return;
    // z limits the walk: a sub-record that ends more than z + 8 bytes past the body start ends it.
    // For example, with b = 1000 and z = 100, a next of 1110 is 110 bytes past the start, which is
    // over 108, so the walk stops.
    const int64_t z = I32(file, b + 4);
    const int64_t fileSize = static_cast<int64_t>(file.size());
    // Sub-records start 16 bytes into the body. Each one is an id, a size, and size bytes after
    // its 8-byte header.
    int64_t s = b + 16;
    for (;;) {
        const int32_t id = I32(file, s);
        const int64_t size = I32(file, s + 4);
        if (id == 0) break;
        // A start already walked, by this body or by an earlier one of the same file, ends this
        // walk.
        if (walked && !walked->Mark(s)) break;
        if (id == 0x11001) {
            // The skip is the product of the two values at s + 8 and s + 12, taken in 64 bits.
            // After it come the entry count at s + 16 + skip and the 20-byte entries from s + 24 +
            // skip.
            const int64_t skip = static_cast<int64_t>(I32(file, s + 8)) * I32(file, s + 12);
            const int64_t n = I32(file, s + 16 + skip);
            const int64_t first = s + 24 + skip;
            // The test divides instead of multiplying, so n * 20 cannot overflow. For example, a
            // file of 1000 bytes with first at 900 has room for at most 5 entries.
            if (n > 0 && (first < 0 || first > fileSize || n > (fileSize - first) / 20))
                throw SceneryFormatError("The " + CountText(n, "parking place", "parking places") + " at offset " +
                                         std::to_string(first) + (n == 1 ? " does" : " do") + " not fit in the file.");
            // The entries must also end within this sub-record's own size.
            if (n > 0 && first + n * 20 > s + 8 + size)
                throw SceneryFormatError("The " + CountText(n, "parking place", "parking places") + " at offset " +
                                         std::to_string(first) + (n == 1 ? " does" : " do") +
                                         " not fit in their parking list of " + CountText(size, "byte", "bytes") + ".");
            for (int64_t i = 0; i < n; ++i) {
                const int64_t e = first + i * 20;
                // In each entry the type value lies at +16 and the radius at +8, and only the
                // radius offset is collected.
                if (modAFDBGL::ParkingTypeOf(I32(file, e + 16)) == parkingType) radiusOffsets.push_back(e + 8);
            }
            // A body's walk ends with its first parking list.
            break;
        }
        const int64_t next = s + 8 + size;
        if (next - b > z + 8) break;
        // Any size of -8 or less would send the walk back or keep it in place, so it is taken as
        // damage.
        if (next <= s)
            throw SceneryFormatError("The sub-record at offset " + std::to_string(s) + " has the size " +
                                     std::to_string(size) + ", which does not lead on.");
        // A sub-record that ends exactly at the end of the file ends the walk before an id is read
        // past it.
        if (next == fileSize) break;
        s = next;
    }
}

}  // namespace

std::vector<int64_t> SelectRadiusOffsets(std::string_view file, const tResizeRequest& request) {
    std::vector<int64_t> offsets;
    // The chain's start is read from offset 156, and it must begin with the value checked next, or
    // the file gives no radii.
    const int64_t x = I32(file, 156);
    if (I32(file, x) != 0x00030001) return offsets;
    if (I32(file, x + 20) == 1) return offsets;
    // The value is read only for I32's bounds check: a file too short to hold it throws.
    I32(file, x + 28);
    std::string region, country, state, city, ident;
    // With neither Icao nor Search given, every record of this kind is patched.
    const bool all = request.Icao.empty() && request.Search.empty();
    // One set is shared by all bodies of the file, so no sub-record start is walked twice.
    WalkedRecords walked(file.size());
    int64_t pos = x + 32;
    // Each top record is an id and a value v, then a string for some ids, then two link values;
    // the walk ends when either link is 0.
    for (;;) {
        const int32_t id = I32(file, pos);
        const int64_t v = I32(file, pos + 4);
        pos += 8;
        switch (id) {
            case 0x10001:
                // Each level clears the names below it, so a search sees only the names that
                // belong to the current record.
                region = modAFDBGL::ReadZString(file, pos);
                country.clear();
                state.clear();
                city.clear();
                ident.clear();
                break;
            case 0x20001:
                country = modAFDBGL::ReadZString(file, pos);
                state.clear();
                city.clear();
                ident.clear();
                break;
            case 0x30001:
                state = modAFDBGL::ReadZString(file, pos);
                city.clear();
                ident.clear();
                break;
            case 0x40001:
                city = modAFDBGL::ReadZString(file, pos);
                ident.clear();
                break;
            case 0x50001: {
                ident = modAFDBGL::ReadZString(file, pos);
                bool patch = all;
                if (!patch && !request.Icao.empty())
                    patch = FindNoCase(modAFDBGL::ReadNameAt(v, file), request.Icao) != std::string::npos;
                if (!patch && !request.Search.empty()) {
                    // Search matches when it is a substring of any of the five current names, case
                    // ignored.
                    for (const std::string* t : {&city, &region, &country, &ident, &state})
                        if (FindNoCase(*t, request.Search) != std::string::npos) patch = true;
                }
                if (patch) CollectRadii(v, file, request.ParkingType, offsets, &walked);
                break;
            }
            case 0x50003:
            case 0x50004:
                // The string is read only to step past it.
                modAFDBGL::ReadZString(file, pos);
                break;
            default:
                break;
        }
        const int32_t link1 = I32(file, pos);
        const int32_t link2 = I32(file, pos + 4);
        pos += 8;
        if (link1 == 0 || link2 == 0) break;
    }
    // Each radius once, in file order, so the writes go forward through the file.
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

bool ScanAFDFile(const fs::path& path, const tResizeRequest& request, tResizeResult& result) {
    const std::string name = MessagePath(path);
    std::string bytes, error;
    // A scenery file that refuses writing is reported before anything is
    // read, as the patch in place always did; the patch itself is then saved
    // whole (below).
    if (!FileHandle(OpenFile(path, "r+b"))) {
        result.Error = "The file '" + name + "' cannot be opened for writing.";
        return false;
    }
    if (!ReadWholeFile(path, bytes, &error)) {
        result.Error = "The file '" + name + "' cannot be read: " + error;
        return false;
    }
    std::vector<int64_t> offsets;
    try {
        offsets = SelectRadiusOffsets(bytes, request);
    } catch (const std::exception& e) {
        // Nothing of a broken file is written.
        result.Error = "The file '" + name + "' is damaged: " + e.what();
        return false;
    }
    // A file with no matching radius is left untouched.
    if (offsets.empty()) return true;
    // The radii are patched in memory and the whole file replaced at once, like
    // every other save: a failure leaves the old file whole, a linked scenery
    // file is written where the link points, and its permission bits stay.
    char radius[4];
    // The four bytes of Size are copied as they lie in memory, into each collected offset.
    std::memcpy(radius, &request.Size, 4);
    for (const int64_t at : offsets) std::memcpy(bytes.data() + at, radius, 4);
    if (!WriteFileAtomic(path, bytes, &error)) {
        result.Error = FileNotWrittenMessage(path, error);
        return false;
    }
    // Changed adds up the radii of every file written so far. A failed write adds nothing.
    result.Changed += static_cast<int32_t>(offsets.size());
    return true;
}

tResizeResult ResizeGates(const tResizeRequest& request) {
    tResizeResult result;
    const std::string install = modFlightSim::GetFSPath();
    if (install.empty()) {
        result.Failed = true;
        result.Error = "Couldn't find Flight Simulator Path.";
        return result;
    }
    const fs::path folder = modAFDBGL::FacilityFolder(PathFromText(install));
    if (folder.empty()) {
        result.Failed = true;
        result.Error = "The folder '" + MessagePath(PathFromText(install) / "SCENEDB" / "AFDFILES" / "SCENERY") +
                       "' was not found.";
        return result;
    }
    // The files are handled in the order FacilityFiles gives them, and the first failure stops the
    // run. Files patched before it stay changed, and their count stays in Changed.
    for (const auto& file : modAFDBGL::FacilityFiles(folder)) {
        if (request.Backup) {
            std::string error;
            if (!MakeBackupOnce(file, &error)) {
                result.Failed = true;
                result.Error = "The backup of '" + MessagePath(file) + "' could not be made: " + error;
                return result;
            }
        }
        if (!ScanAFDFile(file, request, result)) {
            result.Failed = true;
            return result;
        }
    }
    return result;
}

tResizeResult RunResize(const tResizeRequest& request, WindowRef owner) {
    const tResizeResult result = ResizeGates(request);
    // Some files may have changed even when the walk failed: the cache and the
    // table are stale either way.
    modAFDBGL::ForgetSceneryAirports();
    // After a failure, the message still gives the number of radii changed in the earlier files.
    if (result.Failed)
        modMsgBox::MsgBoxEx("Resizing the gates stopped: " + result.Error + "\r\n" + std::to_string(result.Changed) +
                                " Gates matching the given type were resized before.",
                            MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
    else
        modMsgBox::MsgBoxEx("Successfully resized " + std::to_string(result.Changed) +
                                " Gates matching the given type.",
                            MsgStyle::vbInformation, modMsgBox::AppTitle, owner);
    return result;
}

}  // namespace modResizeGates
