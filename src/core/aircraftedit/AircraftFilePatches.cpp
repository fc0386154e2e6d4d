/*
 * Patches one 4-byte little-endian integer in place inside a file's bytes: a model's radius or an
 * .air file's type. The radius sits at a fixed offset per model format, and the header is parsed
 * again first so a changed file is refused rather than overwritten. The type sits in the data of
 * record 261, found by walking a chain of records that each start with an 8-byte head (id, then
 * data length). Neither patch resizes the buffer.
 */
#include "core/aircraftedit/AircraftFilePatches.h"

#include "core/simulator/ModelFiles.h"

namespace AircraftEdit {

namespace {

// The caller keeps at+4 within the bytes; for example, bytes 01 02 00 00 read as 513.
int32_t I32At(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void PutI32(std::string& b, size_t at, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (size_t k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFFu);
}

}  // namespace

int64_t ModelRadiusOffset(int32_t modelFormat) {
    switch (modelFormat) {
        case 1: return 28;
        case 2: return 4264;
        case 3: return 4608;
        default: return -1;
    }
}

PatchResult PatchModelRadius(std::string& bytes, int32_t modelFormat, int32_t radius, std::string& error) {
    const int64_t offset = ModelRadiusOffset(modelFormat);
    if (offset < 0) return PatchResult::Skipped;
    // The file may have been replaced since it was scanned: write only into
    // the layout the radius was taken from.
    int32_t format = 0;
    int32_t oldRadius = -1;
    modFlightSim::ParseModelHeader(std::string_view(bytes).substr(0, modFlightSim::kModelHeaderBytes), format,
                                   oldRadius);
    // The size check keeps PutI32's four writes inside the buffer even for a truncated file.
    if (format != modelFormat || static_cast<int64_t>(bytes.size()) < offset + 4) {
        error = "the model file no longer has the layout it was read with; its radius was not written";
        return PatchResult::Failed;
    }
    PutI32(bytes, static_cast<size_t>(offset), radius);
    return PatchResult::Written;
}

int64_t AirTypeOffset(std::string_view bytes) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    int64_t pos = 0;
    // Each step needs the full 8-byte head. For example, a record at 0 with length 10 moves pos to
    // 18.
    while (pos + 8 <= size) {
        const int32_t id = I32At(bytes, static_cast<size_t>(pos));
        const int32_t length = I32At(bytes, static_cast<size_t>(pos + 4));
        // A negative length would walk backwards, one past the end overruns the file.
        if (length < 0 || pos + 8 + static_cast<int64_t>(length) > size) return -1;
        // A type record with fewer than 4 data bytes ends the walk at -1 instead of searching on.
        if (id == 261) return length >= 4 ? pos + 8 : -1;
        pos += 8 + static_cast<int64_t>(length);
    }
    return -1;
}

PatchResult PatchAirType(std::string& bytes, int32_t airType) {
    if (airType < 0 || airType > 2) return PatchResult::Skipped;
    const int64_t offset = AirTypeOffset(bytes);
    if (offset < 0) return PatchResult::Skipped;
    PutI32(bytes, static_cast<size_t>(offset), airType);
    return PatchResult::Written;
}

}  // namespace AircraftEdit
