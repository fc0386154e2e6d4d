#pragma once
// The world's common airlines, passenger and cargo (those AI aircraft packages
// carry), with their real ATC call signs (radio telephony designators), ICAO
// and IATA codes and home countries, written from the airlines' published
// designators, not from the files: the tests check the shipped files against it.
// Countries and regions are named as the scenery's airport data names them.

#include <string>
#include <vector>

struct AirlineCallSign {
    std::string Name;      // the airline's name as the files write it
    std::string CallSign;  // its ATC call sign; equal to Name (case aside) where the name is spoken
    std::string Icao;      // three-letter ICAO designator
    std::string Iata;      // two-character IATA designator
    std::string Region;    // the scenery region of its home countries
    std::vector<std::string> Countries;  // its home countries, as the scenery names them
    bool FliesAbroad;      // it flies to other countries of its region, not only at home
};

const std::vector<AirlineCallSign>& ShippedAirlineCallSigns();
