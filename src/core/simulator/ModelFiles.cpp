/*
 * Reads two values from an aircraft's binary files: the radius and layout of the model file, and
 * the flight-dynamics type of the .air file. ReadModelInfo reaches the model folder either
 * directly or through the "model" key of aircraft.cfg and FindModelFolder. ReadModelFolder then
 * takes the model file name from model.cfg, reads only the head of that file with ReadHead and
 * hands it to ParseModelHeader. ReadAirFileInfo resolves the .air file, reads it whole and walks
 * its record chain with ParseAirType. The unnamed helpers decode little-endian values, and each
 * caller checks the bounds before calling them.
 */
#include "core/simulator/ModelFiles.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/simulator/FSAircraft.h"
#include "core/util/FileRead.h"
#include "core/util/IniFile.h"
#include "core/util/PathResolve.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modFlightSim {

namespace {

// Assembles the value from four bytes, low byte first, with no bounds check of its own, so every
// caller must make sure at + 4 lies within b.
uint32_t U32At(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16At(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Gives the same 32 bits as U32At, read as a signed value.
int32_t I32At(std::string_view b, size_t at) { return static_cast<int32_t>(U32At(b, at)); }

// The marker that follows the radius in the two plain model layouts.
bool MarkerAt(std::string_view b, size_t at) {
    return b.size() >= at + 6 && U32At(b, at) == 0x003A0076u && U16At(b, at + 4) == 0xFF84u;
}

// Size of a regular file, nothing when it cannot be measured.
std::optional<uintmax_t> SizeOf(const fs::path& p) {
    std::error_code ec;
    // Passing ec keeps the checks from throwing: a missing path, a folder or an error all give
    // nothing.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const auto size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    return size;
}

// The first `limit` bytes of a file (fewer when it is shorter).
bool ReadHead(const fs::path& p, size_t limit, std::string& out) {
    out.clear();
    std::FILE* f = OpenFile(p, "rb");
    if (!f) return false;
    // The buffer is grown to the limit for the read and then cut to n, the count that ReadFromFile
    // reported.
    out.resize(limit);
    size_t n = 0;
    const bool read = ReadFromFile(f, out.data(), limit, n);
    std::fclose(f);
    out.resize(n);
    return read;
}

}  // namespace

void ParseModelHeader(std::string_view bytes, int32_t& modelFormat, int32_t& radius) {
    // The "not read" values are set first, so every early return leaves format 0 and radius -1.
    modelFormat = 0;
    radius = -1;
    // The tag is compared without regard to case, and a RIFF file is never tried against the other
    // two layouts.
    if (bytes.size() >= 4 && EqualsNoCase(bytes.substr(0, 4), "RIFF")) {
        // A RIFF model too short to hold its radius is not read at all.
        if (bytes.size() >= 32) {
            radius = I32At(bytes, 28);
            modelFormat = 1;
        }
        return;
    }
    // MarkerAt's size check also covers the radius four bytes before the marker. For the second
    // layout the marker at 4612 ends at 4618, which is exactly kModelHeaderBytes.
    if (MarkerAt(bytes, 4268)) {
        radius = I32At(bytes, 4264);
        modelFormat = 2;
    } else if (MarkerAt(bytes, 4612)) {
        radius = I32At(bytes, 4608);
        modelFormat = 3;
    }
}

int32_t ParseAirType(std::string_view bytes) {
    // The walk is done in 64-bit values, so offset + 8 + length cannot overflow even when a length
    // is near the 32-bit limit.
    const int64_t size = static_cast<int64_t>(bytes.size());
    int64_t offset = 0;
    while (offset + 8 <= size) {
        const int32_t id = I32At(bytes, static_cast<size_t>(offset));
        const int32_t length = I32At(bytes, static_cast<size_t>(offset + 4));
        // The data of record 261 must hold four bytes, or the chain counts as broken.
        if (id == 261) {
            if (offset + 12 > size) return -1;
            return I32At(bytes, static_cast<size_t>(offset + 8));
        }
        // Each record is an 8-byte header (id, length) followed by length bytes. For example, a
        // length of -8 gives next == offset and ends the walk.
        const int64_t next = offset + 8 + static_cast<int64_t>(length);
        // A length that does not move the walk forward would never end it.
        if (next <= offset) return -1;
        offset = next;
    }
    return -1;
}

std::optional<fs::path> FindModelFolder(const fs::path& folder, std::string_view modelKey) {
    if (folder.empty()) return std::nullopt;
    // An empty key gives "model", and the key "abc" gives "model.abc".
    std::string name = "model";
    if (!modelKey.empty()) {
        name += '.';
        name.append(modelKey);
    }
    auto found = PathResolve::FindInside(folder, name, PathResolve::Entry::Folder);
    std::error_code ec;
    if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
    return found;
}

tModelInfo ReadModelFolder(const fs::path& modelFolder) {
    tModelInfo info;
    if (modelFolder.empty()) return info;
    const auto cfg = PathResolve::FindInside(modelFolder, "model.cfg", PathResolve::Entry::File);
    if (!cfg) return info;
    IniFile ini;
    if (!ini.Load(*cfg)) return info;
    const std::string normal = ini.GetProfile("models", "normal");
    if (normal.empty()) return info;
    // The model file must lie inside its model folder.
    const auto mdl = PathResolve::FindInside(modelFolder, normal + ".mdl", PathResolve::Entry::File);
    if (!mdl) return info;
    const auto size = SizeOf(*mdl);
    // An empty or unmeasurable model file leaves info empty. A file that can be measured keeps its
    // ModelPath even when its head cannot be read.
    if (!size || *size == 0) return info;
    info.ModelPath = *mdl;
    std::string head;
    if (!ReadHead(*mdl, kModelHeaderBytes, head)) return info;
    ParseModelHeader(head, info.ModelFormat, info.Radius);
    return info;
}

void ReadModelInfo(const fs::path& folder, const std::string& section, int32_t& modelFormat, int32_t& radius,
                   fs::path& modelPath, const fs::path& modelFolder) {
    modelFormat = 0;
    radius = -1;
    modelPath.clear();
    // A given modelFolder skips aircraft.cfg altogether, and folder and section are then not used.
    fs::path chosen = modelFolder;
    if (chosen.empty()) {
        if (folder.empty()) return;
        const auto cfg = PathResolve::FindInside(folder, "aircraft.cfg", PathResolve::Entry::File);
        if (!cfg) return;
        IniFile ini;
        if (!ini.Load(*cfg)) return;
        // The model key is taken as it stands: no comment cut.
        const auto found = FindModelFolder(folder, ini.GetProfile(section, "model"));
        if (!found) return;
        chosen = *found;
    }
    tModelInfo info = ReadModelFolder(chosen);
    modelFormat = info.ModelFormat;
    radius = info.Radius;
    modelPath = std::move(info.ModelPath);
}

void ReadAirFileInfo(const fs::path& folder, tFSAircraft& record) {
    record.AirType = -1;
    record.AirPath.clear();
    if (record.Sim.empty() || folder.empty()) return;
    const auto path = PathResolve::ResolveInside(folder, record.Sim + ".air", PathResolve::Entry::File);
    if (!path) return;
    const auto size = SizeOf(*path);
    // An existing but empty file names nothing to read or write.
    if (size && *size == 0) return;
    record.AirPath = *path;
    if (!size || *size < 9) return;
    std::string bytes;
    if (!ReadWholeFile(*path, bytes)) return;
    record.AirType = ParseAirType(bytes);
}

}  // namespace modFlightSim
