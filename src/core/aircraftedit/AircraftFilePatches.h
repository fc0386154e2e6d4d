#pragma once
// The two binary values the installed-aircraft editor writes back: the model
// radius in the model file and the flight-model type in the .air file. Each is
// one 4-byte little-endian value at a position found by walking or re-checking
// the file's structure; nothing is written outside the file's bytes, and the
// file is rewritten atomically after its one-time backup.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace AircraftEdit {

enum class PatchResult {
    Written,  // the value was written
    Skipped,  // nothing to write (see each function); no error
    Failed    // the file could not be read, backed up or written; error says why
};

// Where a model of the given format keeps its radius: 28 (RIFF), 4264, 4608;
// -1 for any other format.
int64_t ModelRadiusOffset(int32_t modelFormat);

// Writes the radius into the model file. Skipped when the file does not exist
// or the format is unknown. Failed when the bytes no longer hold the layout
// the format was read from (the file changed since the scan).
PatchResult PatchModelRadius(const std::filesystem::path& modelPath, int32_t modelFormat, int32_t radius,
                             bool backup, std::string& error);

// The offset of the type value inside .air bytes: the data of record 261 when
// the record chain reaches it with at least 4 data bytes inside the file;
// -1 when the chain breaks (a negative or overrunning length) or holds no
// such record.
int64_t AirTypeOffset(std::string_view bytes);

// Writes the type (0 to 2) into the .air file. Skipped for a type outside 0..2
// or a file without a reachable type record. Failed when the file is missing
// or cannot be read, backed up or written.
PatchResult PatchAirType(const std::filesystem::path& airPath, int32_t airType, bool backup, std::string& error);

}  // namespace AircraftEdit
