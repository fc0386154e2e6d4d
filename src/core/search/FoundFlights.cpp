#include "core/search/FoundFlights.h"

std::vector<tFlight> gFoundFlights;
std::vector<int32_t> gFoundFlightIndex;
std::vector<std::string> gFoundFlightNotes;

void ClearFoundFlights() {
    gFoundFlights.clear();
    gFoundFlightIndex.clear();
    gFoundFlightNotes.clear();
}
