#pragma once
// The parking-radius rewrite: gives every parking place of one parking type a
// new radius directly inside the FS2002 facility files, for all airports or for
// those matching an identifier or a location text. Only the four radius bytes
// of a matching parking entry are written, in place; nothing else changes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/UserInterface.h"

namespace modResizeGates {

// The parking types of the type list, in the list's order, with their codes.
struct tGateType {
    const char* Name;
    int32_t Code;
};
const std::vector<tGateType>& GateTypes();
// The code of a type name, or `previous` when the name is none of the list.
int32_t GateTypeCode(std::string_view name, int32_t previous);

struct tResizeRequest {
    std::string Icao;    // identifier filter, empty = none
    std::string Search;  // location filter, empty = none
    bool Backup = false; // "<file>.klod.bak" before a file is patched (never overwritten)
    float Size = 0;      // new radius in metres
    int32_t ParkingType = 0;
};

struct tResizeResult {
    int32_t Changed = 0;     // radius entries written
    bool Failed = false;     // the walk ended early
    std::string Error;       // why, naming the file
};

// The size label: "New &Size (m) - 39.37 ft" for a numeric text, else "New &Size (m)".
std::string SizeLabel(std::string_view sizeText);

// Walks every facility file of the current mode's install path.
tResizeResult ResizeGates(const tResizeRequest& request);
// Walks one file and patches the selected airports; adds to result.Changed.
// False (with result.Error) when the file cannot be opened, backed up, read or
// written, or breaks its layout; a file that breaks its layout is left unchanged.
bool ScanAFDFile(const std::filesystem::path& path, const tResizeRequest& request, tResizeResult& result);
// The radius positions of the matching parking entries of one airport body.
void ResizeParkingInRecord(int64_t bodyOffset, std::string_view file, int32_t parkingType,
                           std::vector<int64_t>& radiusOffsets);
// The positions the whole file would have patched (the scan without the
// writing), each once and in file order; a body named by several airport
// records is walked once.
std::vector<int64_t> SelectRadiusOffsets(std::string_view file, const tResizeRequest& request);

// The run of the Resize button after the dialog has checked its size text:
// rewrites, forgets the scenery cache and table, and reports the count (or the
// failure with the count reached).
tResizeResult RunResize(const tResizeRequest& request, WindowRef owner);

}  // namespace modResizeGates
