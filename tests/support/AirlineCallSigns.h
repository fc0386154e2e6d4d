#pragma once
// The airlines of the shipped configuration files with their real ATC call
// signs (radio telephony designators), written from the airlines' published
// designators, not from the files: the tests check the files against it.

#include <string>
#include <vector>

struct AirlineCallSign {
    std::string Name;      // the airline's name as the files write it
    std::string CallSign;  // its ATC call sign; equal to Name (case aside) where the name is spoken
};

const std::vector<AirlineCallSign>& ShippedAirlineCallSigns();
