#pragma once
// A class table and defaults that a failed load of KLOD_AC.CFG must leave as
// they were, shared by the class-table tests and the table of all loaders.

#include <gtest/gtest.h>

#include <string>

#include "core/model/ClassTable.h"

// An entry with only its id, every number "not used" (-1).
inline tClassEntry IdOnly(const std::string& id) {
    tClassEntry e;
    e.Id = id;
    e.MaxRange = e.MinRange = e.MaxFlightLevel = e.MinFlightLevel = -1;
    e.CruiseSpeed = e.RunwayLength = e.MinParkingRadius = e.IfrPercent = -1;
    return e;
}

inline void PlantClassSentinel() {
    gClassTable = {};
    gClassTable.List(AircraftClass::LargeJet).push_back(IdOnly("Sentinel"));
    gClassDefaults = {};
    gClassDefaults.HugeJet.CruiseSpeed = 777;
}

inline void ExpectClassTablesKept() {
    ASSERT_EQ(gClassTable.Count(AircraftClass::LargeJet), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeJet)[0].Id, "Sentinel");
    EXPECT_EQ(gClassDefaults.HugeJet.CruiseSpeed, 777);
    EXPECT_EQ(gClassDefaults.MicroProp.CruiseSpeed, 0);
}
