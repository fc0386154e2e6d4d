#pragma once
// What the "Sh&uffle" button hands to the shuffle: the ticked installed
// aircraft in the shuffle tree's node order and the tab's options.

#include <cstdint>
#include <vector>

struct tShuffleRequest {
    // Positions in gFSAircraft of the ticked aircraft, in node order; the n-th
    // gets the id "AC#" + (StartNumber + n).
    std::vector<int32_t> Aircraft;
    int32_t StartNumber = 1;
    bool GenerateTailNumber = true;
    bool CheckVisitedAirports = true;
    bool ChangeIFRVFR = true;
    bool RemoveMinus = false;
    bool CheckFL = true;
};
