#pragma once
// "Auto Value" beside the start number of new aircraft ids: the number after
// the highest "AC#" number of the plan's aircraft file.

#include <cstdint>
#include <optional>

namespace modShuffleStart {

// gMaxAircraftNumber + 1 while the plan has aircraft; nothing otherwise (the
// start number then stays as it is).
std::optional<int32_t> AutoStartNumber();

}  // namespace modShuffleStart
