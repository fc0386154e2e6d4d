#include "core/model/ClassMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace AircraftClass;

// An entry with values of its own, as its line gives it.
tClassEntry Valued(const std::string& id, int32_t cruise) {
    tClassEntry e;
    modConfig::ParseAircraftClassLine(e, id + "," + std::to_string(cruise) + ",100,250,10,1200,3500,HARD,12,RAMP,80");
    return e;
}

tClassEntry NotUsedLine(const std::string& id) {
    tClassEntry e;
    e.Id = id;
    return e;
}

tClassTable Table() {
    tClassTable t;
    t.List(MidProp) = {Valued("DHC8", 260), tClassEntry::IdLine("Dash"), tClassEntry::IdLine("Q400")};
    t.List(LargeProp) = {tClassEntry::IdLine("ATR")};
    t.List(HugeJet) = {tClassEntry::IdLine("DHC")};
    t.List(NotUsed) = {NotUsedLine("Zeppelin"), NotUsedLine("Blimp")};
    return t;
}

// Each move: the class and index of the entry moved, and the class it goes to.
struct Move {
    int32_t From;
    size_t Index;
    int32_t To;
};

// Moves give back the table read whenever every entry is home again, and
// each entry's values on the way: its own, except an entry read from a "Not
// Used" line, which is its id alone outside "Not Used".
TEST(ClassMoves, EntriesHomeAgainStandAtTheirPlaceWithTheirValues) {
    struct Case {
        const char* what;
        std::vector<Move> moves;
        tClassTable expected;
    };
    tClassTable away = Table();
    away.List(MidProp).erase(away.List(MidProp).begin());
    away.List(NotUsed).push_back(Valued("DHC8", 260));
    tClassTable zeppelinOut = Table();
    zeppelinOut.List(NotUsed).erase(zeppelinOut.List(NotUsed).begin());
    zeppelinOut.List(LargeProp).push_back(tClassEntry::IdLine("Zeppelin"));
    tClassTable twoArrivals = Table();
    twoArrivals.List(MidProp).erase(twoArrivals.List(MidProp).begin() + 1);
    twoArrivals.List(MidProp).push_back(tClassEntry::IdLine("ATR"));
    twoArrivals.List(LargeProp) = {tClassEntry::IdLine("Dash")};
    const Case cases[] = {
        {"the first entry through Not Used and back", {{MidProp, 0, NotUsed}, {NotUsed, 2, MidProp}}, Table()},
        {"kept values in Not Used", {{MidProp, 0, NotUsed}}, away},
        {"through two classes and back", {{MidProp, 0, LargeProp}, {LargeProp, 1, HugeJet}, {HugeJet, 1, MidProp}},
         Table()},
        {"a Not Used line is its id alone elsewhere", {{NotUsed, 0, MicroProp}, {MicroProp, 0, LargeProp}},
         zeppelinOut},
        {"and itself again at home", {{NotUsed, 0, MicroProp}, {MicroProp, 0, NotUsed}}, Table()},
        {"an entry home goes before those that came", {{MidProp, 1, LargeProp}, {LargeProp, 0, MidProp},
                                                       {MidProp, 2, LargeProp}, {LargeProp, 0, MidProp},
                                                       {LargeProp, 0, MidProp}, {MidProp, 1, LargeProp}},
         twoArrivals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tClassTable t = Table();
        modClassMoves::tEntryOrigins origins = modClassMoves::OriginsOf(t);
        for (const Move& m : c.moves) {
            modClassMoves::MoveEntry(t, origins, m.From, m.Index, m.To);
            ASSERT_TRUE(modClassMoves::FitsTable(origins, t));
        }
        EXPECT_EQ(t, c.expected);
    }
}

// A key's entry is the first found class by class (Micro Prop to Huge Jet,
// then Not Used) and in list order; putting back the entries found in a key
// gives it the entry it had.
TEST(ClassMoves, PuttingBackTheEntriesOfAKeyGivesItItsEntryAgain) {
    tClassTable t = Table();
    modClassMoves::tEntryOrigins origins = modClassMoves::OriginsOf(t);
    EXPECT_EQ(modClassMoves::MatchClass(t, "dhc8-q400"), (modClassMoves::tClassMatch{MidProp, 0}));
    EXPECT_EQ(modClassMoves::MatchClass(t, "DHC6"), (modClassMoves::tClassMatch{HugeJet, 0}));
    EXPECT_EQ(modClassMoves::MatchClass(t, "B747"), modClassMoves::tClassMatch{});
    modClassMoves::MoveEntry(t, origins, MidProp, 0, NotUsed);  // DHC8
    EXPECT_EQ(modClassMoves::MatchClass(t, "DHC8"), (modClassMoves::tClassMatch{HugeJet, 0}));
    modClassMoves::MoveEntry(t, origins, HugeJet, 0, MicroProp);  // DHC
    modClassMoves::MoveEntry(t, origins, MidProp, 0, LargeProp);  // Dash: no part of the key
    EXPECT_EQ(modClassMoves::PutBackHolding(t, origins, "DHC8"), (std::vector<std::string>{"DHC8", "DHC"}));
    EXPECT_EQ(modClassMoves::MatchClass(t, "DHC8"), (modClassMoves::tClassMatch{MidProp, 0}));
    EXPECT_EQ(t.List(LargeProp).back().Id, "Dash");
    EXPECT_EQ(modClassMoves::PutBackHolding(t, origins, "DHC8"), std::vector<std::string>{});
}

}  // namespace
