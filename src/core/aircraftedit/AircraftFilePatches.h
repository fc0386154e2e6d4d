#pragma once
// The two binary values the installed-aircraft editor writes back: the model
// radius in the model file and the flight-model type in the .air file. Each is
// one 4-byte little-endian value at a position found by walking or re-checking
// the file's structure; nothing is written outside the file's bytes. The
// patches work on the bytes the save read, which writes them together with the
// other files of the aircraft.

#include <cstdint>
#include <string>
#include <string_view>

namespace AircraftEdit {

enum class PatchResult {
    Written,  // the value was written into the bytes
    Skipped,  // nothing to write (see each function); no error
    Failed    // the bytes no longer hold the layout; error says why
};

// Where a model of the given format keeps its radius: 28 (RIFF), 4264, 4608;
// -1 for any other format.
int64_t ModelRadiusOffset(int32_t modelFormat);

// Writes the radius into the bytes of a model file. Skipped for an unknown
// format. Failed when the bytes no longer hold the layout the format was read
// from (the file changed since the scan).
PatchResult PatchModelRadius(std::string& bytes, int32_t modelFormat, int32_t radius, std::string& error);

// The offset of the type value inside .air bytes: the data of record 261 when
// the record chain reaches it with at least 4 data bytes inside the file;
// -1 when the chain breaks (a negative or overrunning length) or holds no
// such record.
int64_t AirTypeOffset(std::string_view bytes);

// Writes the type (0 to 2) into the bytes of an .air file. Skipped for a type
// outside 0..2 or bytes without a reachable type record.
PatchResult PatchAirType(std::string& bytes, int32_t airType);

}  // namespace AircraftEdit
