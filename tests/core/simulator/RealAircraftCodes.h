/*
 * Holds real aircraft texts, each paired with an AircraftClass constant, in kCodes, an inline
 * constexpr array of Code pairs. Every file that includes this header shares that one definition
 * and can walk it at compile time or at run time. Entries are grouped by class in the order Micro
 * Prop, Mid Prop, Large Prop, Micro Jet, Small Jet, Large Jet, Huge Jet, Not Used, and within a
 * class by maker. One aircraft often appears several ways: as a four-character designator, in
 * hyphenated and spaced forms, and as a full maker-and-model text. The using-directive inside
 * RealCodes lets names such as MicroProp appear unqualified within that namespace.
 */
#pragma once
// Real aircraft as aircraft.cfg files name them in atc_model (the class lookup's
// key, atc_type when atc_model is empty): ICAO type designators and the model
// texts that packages write, each with the class whose limits fit it. Classes
// follow engine, size and range: light singles Micro Prop; piston twins, single
// turboprops and commuters Mid Prop; turboprop and piston airliners Large Prop;
// business jets Micro Jet; regional jets Small Jet; narrow bodies Large Jet; wide
// bodies and long-range four-engine jets Huge Jet; helicopters, supersonic,
// aerobatic, vintage and military aircraft and gliders Not Used.
//
// Some texts lie wholly inside the text of a type whose class the look-up tries
// later (BE35 in BE350, F50 in SF50, J3 in J328, AN2 in AN24, AN12 in AN124, TRIS
// in TriStar, C130 in EC130, "Gulfstream I" in "Gulfstream II"), so no id can class
// the shorter one without taking the longer: the shipped table leaves those
// shorter ones without a class, and they stay in this list as the misses they
// are. (R22 lies in SR22 too, but Micro Prop is tried first and takes SR22.)

#include <cstdint>

#include "core/model/ClassTable.h"

namespace RealCodes {

// One text and its class. Both members are literal types, a pointer to a string literal and an
// int32_t, so kCodes can be a constexpr aggregate written in braces as {"C172", MicroProp}.
struct Code {
    // Points at a string literal with static storage, so no entry owns or frees text. The texts
    // keep spaces, hyphens, slashes and mixed case as written, for example "F/A-18" and
    // "PC-12/47".
    const char* Text;
    // One of the AircraftClass constants, stored as int32_t.
    int32_t Class;
};

using namespace AircraftClass;

// clang-format off
inline constexpr Code kCodes[] = {
    // Micro Prop: single piston aircraft, light and slow
    // Cessna
    {"C150", MicroProp}, {"C152", MicroProp}, {"C162", MicroProp}, {"C170", MicroProp}, {"C172", MicroProp},
    {"C177", MicroProp}, {"C180", MicroProp}, {"C182", MicroProp}, {"C185", MicroProp}, {"C206", MicroProp},
    {"C207", MicroProp}, {"C210", MicroProp}, {"P210", MicroProp}, {"C77R", MicroProp}, {"Cessna 150", MicroProp},
    {"Cessna 152", MicroProp}, {"Cessna 172", MicroProp}, {"Cessna 172SP", MicroProp},
    {"Cessna 177 Cardinal", MicroProp}, {"Cessna 180", MicroProp}, {"Cessna 182 Skylane", MicroProp},
    {"Cessna 185", MicroProp}, {"Cessna 206 Stationair", MicroProp}, {"Cessna 210 Centurion", MicroProp},
    {"Skylane", MicroProp}, {"Centurion", MicroProp}, {"C-150", MicroProp}, {"C-152", MicroProp}, {"C-172", MicroProp},
    {"C-182", MicroProp},
    // Piper
    {"PA12", MicroProp}, {"PA18", MicroProp}, {"PA22", MicroProp}, {"PA24", MicroProp}, {"PA28", MicroProp},
    {"P28A", MicroProp}, {"P28B", MicroProp}, {"P28R", MicroProp}, {"P28T", MicroProp}, {"PA32", MicroProp},
    {"P32R", MicroProp}, {"P32T", MicroProp}, {"PA38", MicroProp}, {"Piper Cub", MicroProp},
    {"Piper J-3 Cub", MicroProp}, {"Piper Super Cub", MicroProp}, {"Piper Cherokee", MicroProp},
    {"Piper Warrior", MicroProp}, {"Piper Archer", MicroProp}, {"Piper Arrow", MicroProp}, {"Piper Dakota", MicroProp},
    {"Piper Saratoga", MicroProp}, {"Piper Tomahawk", MicroProp}, {"Piper Comanche", MicroProp}, {"PA-28", MicroProp},
    {"PA-28-181", MicroProp}, {"PA-18", MicroProp}, {"PA-32", MicroProp},
    // Beech/Mooney/Cirrus/Diamond
    {"BE23", MicroProp}, {"BE24", MicroProp}, {"BE33", MicroProp}, {"BE35", MicroProp}, {"BE36", MicroProp},
    {"M20P", MicroProp}, {"M20T", MicroProp}, {"SR20", MicroProp}, {"SR22", MicroProp}, {"S22T", MicroProp},
    {"DV20", MicroProp}, {"DA40", MicroProp}, {"Beech Bonanza", MicroProp}, {"Beechcraft Bonanza A36", MicroProp},
    {"Bonanza", MicroProp}, {"Mooney Bravo", MicroProp}, {"Mooney M20J", MicroProp}, {"Cirrus SR20", MicroProp},
    {"Cirrus SR22", MicroProp}, {"Diamond DA40", MicroProp}, {"Diamond DA20 Katana", MicroProp},
    // others
    {"DHC2", MicroProp}, {"DHC3", MicroProp}, {"AA5", MicroProp}, {"TB10", MicroProp}, {"TB20", MicroProp},
    {"TB21", MicroProp}, {"DR40", MicroProp}, {"CH7A", MicroProp}, {"HUSK", MicroProp}, {"GA8", MicroProp},
    {"BN2P", MicroProp}, {"TRIS", MicroProp}, {"J3", MicroProp}, {"AN2", MicroProp}, {"DHC-2 Beaver", MicroProp},
    {"Beaver", MicroProp}, {"DHC-3 Otter", MicroProp}, {"Maule M-7", MicroProp}, {"Grumman Tiger", MicroProp},
    {"Socata TB20", MicroProp}, {"Robin DR400", MicroProp}, {"Britten-Norman Islander", MicroProp},
    {"Islander", MicroProp}, {"Trislander", MicroProp}, {"Aviat Husky", MicroProp}, {"Citabria", MicroProp},
    {"GippsAero Airvan", MicroProp},

    // Mid Prop: piston twins, turboprop singles and light turboprop twins
    // Beech
    {"BE55", MidProp}, {"BE58", MidProp}, {"BE60", MidProp}, {"BE65", MidProp}, {"BE76", MidProp}, {"BE95", MidProp},
    {"BE99", MidProp}, {"BE9L", MidProp}, {"BE9T", MidProp}, {"BE10", MidProp}, {"BE20", MidProp}, {"BE30", MidProp},
    {"B350", MidProp}, {"B190", MidProp}, {"BE18", MidProp}, {"BE350", MidProp}, {"King Air 350", MidProp},
    {"King Air 200", MidProp}, {"King Air C90", MidProp}, {"Beech King Air", MidProp},
    {"Beechcraft King Air B200", MidProp}, {"Super King Air", MidProp}, {"Beech Baron 58", MidProp},
    {"Baron", MidProp}, {"Beech 1900D", MidProp}, {"Beechcraft 1900", MidProp}, {"Beech 99", MidProp},
    {"Beech 18", MidProp}, {"Twin Beech", MidProp}, {"Queen Air", MidProp}, {"Beech Duchess", MidProp},
    {"Beech Duke", MidProp},
    // Piper
    {"PA23", MidProp}, {"PA27", MidProp}, {"PA30", MidProp}, {"PA31", MidProp}, {"PA34", MidProp}, {"PA44", MidProp},
    {"PA46", MidProp}, {"P46T", MidProp}, {"PAY1", MidProp}, {"PAY2", MidProp}, {"PAY3", MidProp}, {"PAY4", MidProp},
    {"Piper Seneca", MidProp}, {"Piper Navajo", MidProp}, {"Piper Navajo Chieftain", MidProp},
    {"Piper Aztec", MidProp}, {"Piper Seminole", MidProp}, {"Piper Twin Comanche", MidProp}, {"Piper Malibu", MidProp},
    {"Piper Malibu Mirage", MidProp}, {"Piper Meridian", MidProp}, {"Piper Cheyenne", MidProp}, {"PA-31", MidProp},
    {"PA-34", MidProp}, {"PA-44", MidProp}, {"PA-46", MidProp},
    // Cessna
    {"C303", MidProp}, {"C310", MidProp}, {"C337", MidProp}, {"C340", MidProp}, {"C402", MidProp}, {"C404", MidProp},
    {"C414", MidProp}, {"C421", MidProp}, {"C425", MidProp}, {"C441", MidProp}, {"C208", MidProp},
    {"Cessna 208 Caravan", MidProp}, {"Cessna 208B Grand Caravan", MidProp}, {"Caravan", MidProp},
    {"Grand Caravan", MidProp}, {"Cessna 310", MidProp}, {"Cessna 337 Skymaster", MidProp}, {"Cessna 340", MidProp},
    {"Cessna 402", MidProp}, {"Cessna 404 Titan", MidProp}, {"Cessna 414", MidProp},
    {"Cessna 421 Golden Eagle", MidProp}, {"Cessna 441 Conquest", MidProp}, {"C-208", MidProp},
    // Pilatus/Socata/Quest
    {"PC12", MidProp}, {"PC6T", MidProp}, {"TBM7", MidProp}, {"TBM8", MidProp}, {"TBM9", MidProp}, {"KODI", MidProp},
    {"Pilatus PC-12", MidProp}, {"PC-12", MidProp}, {"PC-12/47", MidProp}, {"Pilatus PC-6 Porter", MidProp},
    {"TBM 700", MidProp}, {"TBM 850", MidProp}, {"TBM 900", MidProp}, {"Socata TBM 930", MidProp}, {"Kodiak", MidProp},
    // commuters
    {"DHC6", MidProp}, {"D228", MidProp}, {"SW3", MidProp}, {"SW4", MidProp}, {"JS31", MidProp}, {"JS32", MidProp},
    {"C212", MidProp}, {"L410", MidProp}, {"Y12", MidProp}, {"AN28", MidProp}, {"E110", MidProp}, {"SC7", MidProp},
    {"Twin Otter", MidProp}, {"DHC-6 Twin Otter", MidProp}, {"DHC-6", MidProp}, {"Dornier 228", MidProp},
    {"Do 228", MidProp}, {"Metroliner", MidProp}, {"Fairchild Metro", MidProp}, {"Swearingen Merlin", MidProp},
    {"Jetstream 31", MidProp}, {"Jetstream 32", MidProp}, {"BAe Jetstream 31", MidProp}, {"CASA 212", MidProp},
    {"C-212 Aviocar", MidProp}, {"Aviocar", MidProp}, {"Let L-410", MidProp}, {"L-410", MidProp},
    {"Let 410 Turbolet", MidProp}, {"Turbolet", MidProp}, {"Harbin Y-12", MidProp}, {"EMB-110 Bandeirante", MidProp},
    {"Bandeirante", MidProp}, {"Shorts Skyvan", MidProp}, {"EMB110", MidProp},
    // others
    {"DC3", MidProp}, {"DA42", MidProp}, {"DA62", MidProp}, {"P68", MidProp}, {"AC90", MidProp}, {"MU2", MidProp},
    {"AEST", MidProp}, {"G21", MidProp}, {"P180", MidProp}, {"DC-3", MidProp}, {"Douglas DC-3", MidProp},
    {"C-47", MidProp}, {"Diamond DA42", MidProp}, {"Twin Star", MidProp}, {"Partenavia P68", MidProp},
    {"Turbo Commander", MidProp}, {"Mitsubishi MU-2", MidProp}, {"Aerostar", MidProp}, {"Grumman Goose", MidProp},
    {"Piaggio Avanti", MidProp},

    // Large Prop: turboprop airliners and big piston airliners
    // De Havilland Canada
    {"DH8A", LargeProp}, {"DH8B", LargeProp}, {"DH8C", LargeProp}, {"DH8D", LargeProp}, {"DHC7", LargeProp},
    {"Dash 8", LargeProp}, {"Dash 8-100", LargeProp}, {"Dash 8-300", LargeProp}, {"Dash-8", LargeProp},
    {"Dash 8 Q400", LargeProp}, {"DHC-8-400", LargeProp}, {"DHC-8", LargeProp}, {"Q400", LargeProp},
    {"Q-400", LargeProp}, {"Q300", LargeProp}, {"Q-300", LargeProp}, {"Q200", LargeProp},
    {"Bombardier Q400", LargeProp}, {"De Havilland Dash 7", LargeProp}, {"Dash 7", LargeProp}, {"Dash-7", LargeProp},
    {"DHC-7", LargeProp},
    // ATR/Saab/Fokker
    {"AT43", LargeProp}, {"AT45", LargeProp}, {"AT46", LargeProp}, {"AT72", LargeProp}, {"AT75", LargeProp},
    {"AT76", LargeProp}, {"SF34", LargeProp}, {"SB20", LargeProp}, {"F27", LargeProp}, {"F50", LargeProp},
    {"ATR 42", LargeProp}, {"ATR 72", LargeProp}, {"ATR-72", LargeProp}, {"ATR72-500", LargeProp},
    {"ATR 42-500", LargeProp}, {"Saab 340", LargeProp}, {"Saab 340B", LargeProp}, {"Saab 2000", LargeProp},
    {"Fokker 50", LargeProp}, {"Fokker F27", LargeProp}, {"Fokker 27 Friendship", LargeProp},
    {"Friendship", LargeProp}, {"Saab340", LargeProp}, {"Saab2000", LargeProp}, {"F-27", LargeProp},
    {"F-50", LargeProp},
    // Embraer/BAe/Dornier/Shorts
    {"E120", LargeProp}, {"JS41", LargeProp}, {"D328", LargeProp}, {"SH33", LargeProp}, {"SH36", LargeProp},
    {"A748", LargeProp}, {"ATP", LargeProp}, {"Embraer 120", LargeProp}, {"EMB-120 Brasilia", LargeProp},
    {"Brasilia", LargeProp}, {"Jetstream 41", LargeProp}, {"BAe Jetstream 41", LargeProp},
    {"Dornier 328-110", LargeProp}, {"Shorts 360", LargeProp}, {"Shorts 330", LargeProp}, {"HS 748", LargeProp},
    {"Hawker Siddeley 748", LargeProp}, {"BAe ATP", LargeProp}, {"EMB120", LargeProp},
    // Antonov/Ilyushin/others
    {"AN24", LargeProp}, {"AN26", LargeProp}, {"AN30", LargeProp}, {"AN32", LargeProp}, {"AN12", LargeProp},
    {"A140", LargeProp}, {"IL18", LargeProp}, {"I114", LargeProp}, {"MA60", LargeProp}, {"CN35", LargeProp},
    {"C295", LargeProp}, {"G159", LargeProp}, {"An-24", LargeProp}, {"Antonov An-26", LargeProp}, {"An-32", LargeProp},
    {"An-140", LargeProp}, {"Ilyushin Il-18", LargeProp}, {"Il-114", LargeProp}, {"Xian MA60", LargeProp},
    {"CASA CN-235", LargeProp}, {"CN-235", LargeProp}, {"CASA C-295", LargeProp}, {"Gulfstream I", LargeProp},
    // Lockheed/Douglas/Convair
    {"C130", LargeProp}, {"C30J", LargeProp}, {"L188", LargeProp}, {"DC4", LargeProp}, {"DC6", LargeProp},
    {"DC7", LargeProp}, {"CONI", LargeProp}, {"CVLP", LargeProp}, {"CVLT", LargeProp}, {"C160", LargeProp},
    {"A400", LargeProp}, {"C-130 Hercules", LargeProp}, {"Hercules", LargeProp}, {"L-188 Electra", LargeProp},
    {"Lockheed Electra", LargeProp}, {"DC-4", LargeProp}, {"DC-6", LargeProp}, {"Douglas DC-6B", LargeProp},
    {"DC-7", LargeProp}, {"Super Constellation", LargeProp}, {"Constellation", LargeProp}, {"Convair 580", LargeProp},
    {"Convair 340", LargeProp}, {"Transall", LargeProp}, {"A400M", LargeProp}, {"C-160", LargeProp},

    // Micro Jet: business jets
    // Learjet
    {"LJ24", MicroJet}, {"LJ25", MicroJet}, {"LJ31", MicroJet}, {"LJ35", MicroJet}, {"LJ40", MicroJet},
    {"LJ45", MicroJet}, {"LJ55", MicroJet}, {"LJ60", MicroJet}, {"LJ70", MicroJet}, {"LJ75", MicroJet},
    {"Learjet 35", MicroJet}, {"Learjet 45", MicroJet}, {"Learjet 60", MicroJet}, {"Bombardier Learjet 75", MicroJet},
    // Cessna
    {"C500", MicroJet}, {"C501", MicroJet}, {"C510", MicroJet}, {"C525", MicroJet}, {"C25A", MicroJet},
    {"C25B", MicroJet}, {"C25C", MicroJet}, {"C25M", MicroJet}, {"C550", MicroJet}, {"C560", MicroJet},
    {"C56X", MicroJet}, {"C650", MicroJet}, {"C680", MicroJet}, {"C68A", MicroJet}, {"C700", MicroJet},
    {"C750", MicroJet}, {"Cessna Citation", MicroJet}, {"Citation X", MicroJet}, {"Citation CJ2", MicroJet},
    {"Citation Mustang", MicroJet}, {"Citation Excel", MicroJet}, {"Citation Sovereign", MicroJet},
    {"Citation Latitude", MicroJet}, {"Citation Longitude", MicroJet}, {"Citation II", MicroJet},
    // Beech/Hawker
    {"BE40", MicroJet}, {"PRM1", MicroJet}, {"H25A", MicroJet}, {"H25B", MicroJet}, {"H25C", MicroJet},
    {"HA4T", MicroJet}, {"Beechjet 400", MicroJet}, {"Hawker 400XP", MicroJet}, {"Hawker 800XP", MicroJet},
    {"Hawker 850XP", MicroJet}, {"Hawker 900XP", MicroJet}, {"Hawker 4000", MicroJet}, {"Hawker 1000", MicroJet},
    {"BAe 125", MicroJet}, {"HS-125", MicroJet}, {"Raytheon Premier", MicroJet}, {"Premier IA", MicroJet},
    // Embraer
    {"E50P", MicroJet}, {"E55P", MicroJet}, {"E35L", MicroJet}, {"E545", MicroJet}, {"E550", MicroJet},
    {"Phenom 100", MicroJet}, {"Phenom 300", MicroJet}, {"Embraer Phenom 300", MicroJet}, {"Legacy 600", MicroJet},
    {"Embraer Legacy", MicroJet}, {"Legacy 650", MicroJet}, {"Legacy 500", MicroJet}, {"Praetor 600", MicroJet},
    {"EMB-500", MicroJet}, {"EMB-505", MicroJet},
    // Bombardier
    {"CL30", MicroJet}, {"CL35", MicroJet}, {"CL60", MicroJet}, {"GLEX", MicroJet}, {"GL5T", MicroJet},
    {"GL7T", MicroJet}, {"Challenger 300", MicroJet}, {"Challenger 604", MicroJet}, {"Challenger 350", MicroJet},
    {"Bombardier Challenger 605", MicroJet}, {"Global Express", MicroJet}, {"Global 5000", MicroJet},
    {"Global 6000", MicroJet}, {"Global 7500", MicroJet}, {"CL-604", MicroJet}, {"CL-600", MicroJet},
    // Gulfstream
    {"GLF2", MicroJet}, {"GLF3", MicroJet}, {"GLF4", MicroJet}, {"GLF5", MicroJet}, {"GLF6", MicroJet},
    {"G150", MicroJet}, {"G280", MicroJet}, {"GALX", MicroJet}, {"ASTR", MicroJet}, {"Gulfstream G550", MicroJet},
    {"Gulfstream IV", MicroJet}, {"Gulfstream V", MicroJet}, {"Gulfstream G650", MicroJet},
    {"Gulfstream G280", MicroJet}, {"Gulfstream G150", MicroJet}, {"Gulfstream II", MicroJet},
    // Dassault
    {"FA10", MicroJet}, {"FA20", MicroJet}, {"FA50", MicroJet}, {"F900", MicroJet}, {"F2TH", MicroJet},
    {"FA7X", MicroJet}, {"FA8X", MicroJet}, {"FA6X", MicroJet}, {"Falcon 50", MicroJet}, {"Falcon 900", MicroJet},
    {"Falcon 2000", MicroJet}, {"Falcon 7X", MicroJet}, {"Falcon 10", MicroJet}, {"Falcon 20", MicroJet},
    {"Dassault Falcon 8X", MicroJet},
    // others
    {"EA50", MicroJet}, {"HDJT", MicroJet}, {"PC24", MicroJet}, {"SF50", MicroJet}, {"MU30", MicroJet},
    {"SBR1", MicroJet}, {"WW24", MicroJet}, {"Eclipse 500", MicroJet}, {"HondaJet", MicroJet},
    {"Honda HA-420", MicroJet}, {"Pilatus PC-24", MicroJet}, {"PC-24", MicroJet}, {"Cirrus Vision SF50", MicroJet},
    {"Vision Jet", MicroJet}, {"Sabreliner", MicroJet}, {"Westwind", MicroJet},

    // Small Jet: regional jets
    // Bombardier
    {"CRJ1", SmallJet}, {"CRJ2", SmallJet}, {"CRJ7", SmallJet}, {"CRJ9", SmallJet}, {"CRJX", SmallJet},
    {"CRJ-200", SmallJet}, {"CRJ700", SmallJet}, {"CRJ-900", SmallJet}, {"Canadair Regional Jet", SmallJet},
    {"Bombardier CRJ", SmallJet}, {"Canadair CRJ-100", SmallJet}, {"CRJ200", SmallJet}, {"CRJ900", SmallJet},
    // Embraer
    {"E135", SmallJet}, {"E145", SmallJet}, {"E45X", SmallJet}, {"E170", SmallJet}, {"E175", SmallJet},
    {"E75L", SmallJet}, {"E75S", SmallJet}, {"E190", SmallJet}, {"E195", SmallJet}, {"E290", SmallJet},
    {"E295", SmallJet}, {"ERJ-145", SmallJet}, {"ERJ-135", SmallJet}, {"ERJ 145", SmallJet}, {"EMB-145", SmallJet},
    {"EMB-135", SmallJet}, {"Embraer 145", SmallJet}, {"Embraer 135", SmallJet}, {"Embraer ERJ-145", SmallJet},
    {"E-170", SmallJet}, {"E-175", SmallJet}, {"E-190", SmallJet}, {"E-195", SmallJet}, {"Embraer 170", SmallJet},
    {"Embraer 175", SmallJet}, {"Embraer 190", SmallJet}, {"Embraer 195", SmallJet}, {"E190-E2", SmallJet},
    {"E195-E2", SmallJet}, {"Embraer E195-E2", SmallJet}, {"EMB145", SmallJet}, {"EMB135", SmallJet},
    {"ERJ145", SmallJet}, {"E-135", SmallJet}, {"E-145", SmallJet},
    // Fokker/BAe/Avro
    {"F28", SmallJet}, {"F70", SmallJet}, {"F100", SmallJet}, {"RJ70", SmallJet}, {"RJ85", SmallJet},
    {"RJ1H", SmallJet}, {"B461", SmallJet}, {"B462", SmallJet}, {"B463", SmallJet}, {"BA11", SmallJet},
    {"Fokker 100", SmallJet}, {"Fokker 70", SmallJet}, {"Fokker F28", SmallJet}, {"Fokker 28 Fellowship", SmallJet},
    {"Avro RJ85", SmallJet}, {"Avro RJ100", SmallJet}, {"BAe 146-200", SmallJet}, {"BAe 146", SmallJet},
    {"146-300", SmallJet}, {"BAC 1-11", SmallJet}, {"BAC One-Eleven", SmallJet}, {"One-Eleven", SmallJet},
    // Douglas/Boeing/Dornier
    {"B712", SmallJet}, {"DC91", SmallJet}, {"DC93", SmallJet}, {"DC94", SmallJet}, {"DC95", SmallJet},
    {"J328", SmallJet}, {"Boeing 717", SmallJet}, {"717-200", SmallJet}, {"DC-9-30", SmallJet}, {"DC-9", SmallJet},
    {"Douglas DC-9", SmallJet}, {"328JET", SmallJet}, {"Dornier 328JET", SmallJet},
    {"Fairchild Dornier 328JET", SmallJet},
    // Sukhoi/Tupolev/Yakovlev/others
    {"SU95", SmallJet}, {"T134", SmallJet}, {"YK40", SmallJet}, {"YK42", SmallJet}, {"A148", SmallJet},
    {"S210", SmallJet}, {"AJ27", SmallJet}, {"Superjet 100", SmallJet}, {"Sukhoi Superjet", SmallJet},
    {"SSJ100", SmallJet}, {"Tu-134", SmallJet}, {"Tupolev Tu-134", SmallJet}, {"Yak-40", SmallJet},
    {"Yak-42", SmallJet}, {"An-148", SmallJet}, {"Caravelle", SmallJet}, {"Sud Aviation Caravelle", SmallJet},

    // Large Jet: narrow-body airliners
    // Boeing
    {"B731", LargeJet}, {"B732", LargeJet}, {"B733", LargeJet}, {"B734", LargeJet}, {"B735", LargeJet},
    {"B736", LargeJet}, {"B737", LargeJet}, {"B738", LargeJet}, {"B739", LargeJet}, {"B37M", LargeJet},
    {"B38M", LargeJet}, {"B39M", LargeJet}, {"B3XM", LargeJet}, {"B721", LargeJet}, {"B722", LargeJet},
    {"B720", LargeJet}, {"B752", LargeJet}, {"B753", LargeJet}, {"737-800", LargeJet}, {"737-700", LargeJet},
    {"737-300", LargeJet}, {"Boeing 737", LargeJet}, {"Boeing 737 MAX 8", LargeJet}, {"737 MAX 9", LargeJet},
    {"737-8", LargeJet}, {"727-200", LargeJet}, {"Boeing 727", LargeJet}, {"757-200", LargeJet},
    {"Boeing 757", LargeJet}, {"Boeing 720", LargeJet}, {"B737-800", LargeJet}, {"B-737", LargeJet},
    // Airbus
    {"A318", LargeJet}, {"A319", LargeJet}, {"A320", LargeJet}, {"A321", LargeJet}, {"A19N", LargeJet},
    {"A20N", LargeJet}, {"A21N", LargeJet}, {"BCS1", LargeJet}, {"BCS3", LargeJet}, {"Airbus A320", LargeJet},
    {"A321neo", LargeJet}, {"Airbus A319", LargeJet}, {"Airbus A320neo", LargeJet}, {"A220-100", LargeJet},
    {"A220-300", LargeJet}, {"Airbus A220", LargeJet}, {"CS100", LargeJet}, {"CS300", LargeJet},
    {"Bombardier CSeries", LargeJet}, {"A320-200", LargeJet},
    // McDonnell Douglas
    {"MD81", LargeJet}, {"MD82", LargeJet}, {"MD83", LargeJet}, {"MD87", LargeJet}, {"MD88", LargeJet},
    {"MD90", LargeJet}, {"MD-80", LargeJet}, {"MD-82", LargeJet}, {"MD-83", LargeJet}, {"MD-88", LargeJet},
    {"MD-90", LargeJet}, {"MD-87", LargeJet}, {"McDonnell Douglas MD-82", LargeJet},
    // others
    {"T154", LargeJet}, {"T204", LargeJet}, {"C919", LargeJet}, {"TRID", LargeJet}, {"COMT", LargeJet},
    {"Tu-154", LargeJet}, {"Tupolev Tu-154M", LargeJet}, {"Tu-204", LargeJet}, {"Comac C919", LargeJet},
    {"Hawker Siddeley Trident", LargeJet}, {"Trident", LargeJet}, {"Comet 4", LargeJet},

    // Huge Jet: wide bodies and long-range four-engine jets
    // Boeing
    {"B741", HugeJet}, {"B742", HugeJet}, {"B743", HugeJet}, {"B744", HugeJet}, {"B748", HugeJet}, {"B74S", HugeJet},
    {"B74R", HugeJet}, {"B74D", HugeJet}, {"BLCF", HugeJet}, {"B762", HugeJet}, {"B763", HugeJet}, {"B764", HugeJet},
    {"B772", HugeJet}, {"B773", HugeJet}, {"B77L", HugeJet}, {"B77W", HugeJet}, {"B778", HugeJet}, {"B779", HugeJet},
    {"B788", HugeJet}, {"B789", HugeJet}, {"B78X", HugeJet}, {"B701", HugeJet}, {"B703", HugeJet},
    {"747-400", HugeJet}, {"Boeing 747", HugeJet}, {"747-8", HugeJet}, {"747-200", HugeJet}, {"747SP", HugeJet},
    {"767-300ER", HugeJet}, {"Boeing 767", HugeJet}, {"777-200", HugeJet}, {"777-300ER", HugeJet},
    {"Boeing 777", HugeJet}, {"787-8", HugeJet}, {"787-9", HugeJet}, {"Boeing 787", HugeJet}, {"Boeing 707", HugeJet},
    {"707-320", HugeJet}, {"B707", HugeJet}, {"B747-400", HugeJet}, {"B-747", HugeJet},
    // Airbus
    {"A306", HugeJet}, {"A30B", HugeJet}, {"A310", HugeJet}, {"A332", HugeJet}, {"A333", HugeJet}, {"A338", HugeJet},
    {"A339", HugeJet}, {"A342", HugeJet}, {"A343", HugeJet}, {"A345", HugeJet}, {"A346", HugeJet}, {"A359", HugeJet},
    {"A35K", HugeJet}, {"A388", HugeJet}, {"A3ST", HugeJet}, {"A300", HugeJet}, {"A300B4", HugeJet},
    {"A300-600", HugeJet}, {"A310-300", HugeJet}, {"A330-300", HugeJet}, {"Airbus A330-200", HugeJet},
    {"A340-600", HugeJet}, {"A340", HugeJet}, {"A350-900", HugeJet}, {"Airbus A380", HugeJet}, {"A380-800", HugeJet},
    {"Beluga", HugeJet},
    // Douglas/Lockheed/Vickers
    {"MD11", HugeJet}, {"DC10", HugeJet}, {"L101", HugeJet}, {"DC85", HugeJet}, {"DC86", HugeJet}, {"DC87", HugeJet},
    {"VC10", HugeJet}, {"MD-11", HugeJet}, {"DC-10", HugeJet}, {"DC-10-30", HugeJet}, {"L-1011 TriStar", HugeJet},
    {"Tristar", HugeJet}, {"DC-8", HugeJet}, {"DC-8-63", HugeJet}, {"Douglas DC-8", HugeJet}, {"VC-10", HugeJet},
    {"Vickers VC10", HugeJet},
    // Ilyushin/Antonov
    {"IL62", HugeJet}, {"IL76", HugeJet}, {"IL86", HugeJet}, {"IL96", HugeJet}, {"A124", HugeJet}, {"A225", HugeJet},
    {"Il-62", HugeJet}, {"Il-76", HugeJet}, {"Il-86", HugeJet}, {"Il-96", HugeJet}, {"Ilyushin Il-76", HugeJet},
    {"An-124", HugeJet}, {"Antonov An-124 Ruslan", HugeJet}, {"An-225", HugeJet},

    // Not Used: helicopters, supersonic, aerobatic, vintage, military and gliders
    // Helicopters Bell/Robinson/Sikorsky
    {"B06", NotUsed}, {"B06T", NotUsed}, {"B407", NotUsed}, {"B412", NotUsed}, {"B429", NotUsed}, {"B212", NotUsed},
    {"B222", NotUsed}, {"B47G", NotUsed}, {"UH1", NotUsed}, {"R22", NotUsed}, {"R44", NotUsed}, {"R66", NotUsed},
    {"S76", NotUsed}, {"S92", NotUsed}, {"S61", NotUsed}, {"S64", NotUsed}, {"H60", NotUsed}, {"H47", NotUsed},
    {"Bell 206", NotUsed}, {"Bell 206B JetRanger III", NotUsed}, {"Bell 206L LongRanger", NotUsed},
    {"JetRanger", NotUsed}, {"Bell 407", NotUsed}, {"Bell 412", NotUsed}, {"Bell 429", NotUsed}, {"Bell 222", NotUsed},
    {"Bell 47", NotUsed}, {"UH-1 Huey", NotUsed}, {"Huey", NotUsed}, {"Robinson R22", NotUsed},
    {"Robinson R44", NotUsed}, {"Robinson R66", NotUsed}, {"Sikorsky S-76", NotUsed}, {"S-76", NotUsed},
    {"Sikorsky S-92", NotUsed}, {"S-61", NotUsed}, {"Sea King", NotUsed}, {"UH-60 Black Hawk", NotUsed},
    {"Black Hawk", NotUsed}, {"CH-47 Chinook", NotUsed}, {"Chinook", NotUsed},
    // Helicopters Airbus/Leonardo/MD/others
    {"AS50", NotUsed}, {"AS55", NotUsed}, {"AS65", NotUsed}, {"AS32", NotUsed}, {"EC20", NotUsed}, {"EC30", NotUsed},
    {"EC35", NotUsed}, {"EC45", NotUsed}, {"EC55", NotUsed}, {"EC75", NotUsed}, {"EC25", NotUsed}, {"H160", NotUsed},
    {"BK17", NotUsed}, {"B105", NotUsed}, {"A109", NotUsed}, {"A119", NotUsed}, {"A139", NotUsed}, {"A169", NotUsed},
    {"A189", NotUsed}, {"EXPL", NotUsed}, {"H500", NotUsed}, {"H269", NotUsed}, {"MI8", NotUsed}, {"MI24", NotUsed},
    {"MI26", NotUsed}, {"KA32", NotUsed}, {"GAZL", NotUsed}, {"LYNX", NotUsed}, {"PUMA", NotUsed},
    {"Eurocopter EC135", NotUsed}, {"EC135", NotUsed}, {"EC145", NotUsed}, {"EC130", NotUsed}, {"EC120", NotUsed},
    {"EC155", NotUsed}, {"EC225", NotUsed}, {"AS350", NotUsed}, {"AS350 Ecureuil", NotUsed}, {"AS355", NotUsed},
    {"AS365 Dauphin", NotUsed}, {"AS332 Super Puma", NotUsed}, {"Airbus H125", NotUsed}, {"Airbus H135", NotUsed},
    {"Airbus H145", NotUsed}, {"Airbus H160", NotUsed}, {"MBB BK117", NotUsed}, {"Bo 105", NotUsed},
    {"Agusta A109", NotUsed}, {"AW109", NotUsed}, {"AW139", NotUsed}, {"AW169", NotUsed},
    {"AgustaWestland AW139", NotUsed}, {"MD Explorer", NotUsed}, {"MD 902 Explorer", NotUsed}, {"Hughes 500", NotUsed},
    {"Schweizer 300", NotUsed}, {"Mil Mi-8", NotUsed}, {"Mi-17", NotUsed}, {"Mi-24", NotUsed}, {"Mi-26", NotUsed},
    {"Kamov Ka-32", NotUsed}, {"Gazelle", NotUsed}, {"Westland Lynx", NotUsed}, {"Helicopter", NotUsed},
    // others
    {"CONC", NotUsed}, {"T144", NotUsed}, {"E300", NotUsed}, {"PTS2", NotUsed}, {"DH82", NotUsed}, {"SPIT", NotUsed},
    {"P51", NotUsed}, {"F16", NotUsed}, {"F18", NotUsed}, {"FA18", NotUsed}, {"Concorde", NotUsed},
    {"Tu-144", NotUsed}, {"Extra 300", NotUsed}, {"Pitts Special", NotUsed}, {"Tiger Moth", NotUsed},
    {"Sopwith Camel", NotUsed}, {"Wright Flyer", NotUsed}, {"Ford Trimotor", NotUsed}, {"Spitfire", NotUsed},
    {"P-51 Mustang", NotUsed}, {"F-16", NotUsed}, {"F/A-18", NotUsed}, {"Glider", NotUsed},
    {"Schweizer SGS 2-33", NotUsed},
};
// clang-format on

}  // namespace RealCodes
