/*
 * Checks AircraftTree, which groups the installed aircraft into a tree by class, airline or
 * manufacturer and type, keyed by upper-cased trimmed text. The tests fill a tree, find nodes by
 * key with Find and walk their parents. They then drive ticks through SetChecked followed by
 * NodeCheck, which spreads a tick to children and marks parents as ticked or partial. Plan
 * aircraft are marked, tooltips built from plan ids or config paths, and ticks carried across a
 * change of view with RememberTicks and RestoreTicks. A shuffle tree and a move tree differ in
 * text, marks, views and what they remember.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/shuffle/AircraftTree.h"
#include "core/simulator/FSAircraft.h"

using namespace modAircraftTrees;

namespace {

// CfgPath is built from the title, so tooltips in the shuffle tree can be checked against a known
// path.
tFSAircraft Aircraft(std::string title, std::string airline = "", std::string manufacturer = "",
                     std::string uiType = "", int32_t classIndex = 2) {
    tFSAircraft a;
    a.Title = std::move(title);
    a.AtcAirline = std::move(airline);
    a.UiManufacturer = std::move(manufacturer);
    a.UiType = std::move(uiType);
    a.ClassIndex = classIndex;
    a.CfgPath = "/fs/Aircraft/" + a.Title + "/aircraft.cfg";
    return a;
}

tPlanAircraft Plan(std::string id, std::string title) {
    tPlanAircraft p;
    p.AircraftId = std::move(id);
    p.Title = std::move(title);
    return p;
}

// The texts from the top-level node down to the node.
std::vector<std::string> PathOf(const AircraftTree& tree, int32_t node) {
    std::vector<std::string> path;
    // Top-level nodes have a negative Parent, which ends the walk, and each text is put in front
    // so the path reads from the top down.
    for (; node >= 0; node = tree.Node(node).Parent) path.insert(path.begin(), tree.Node(node).Text);
    return path;
}

// The texts of a list of nodes as shown.
std::vector<std::string> Texts(const AircraftTree& tree, const std::vector<int32_t>& nodes) {
    std::vector<std::string> texts;
    for (int32_t n : nodes) texts.push_back(tree.Node(n).Text);
    return texts;
}

}  // namespace

// Class indexes 3 and 6 map to "Mid Prop" and "Small Jet", while 0 and 9 fall under "Unkown",
// spelled as shown. Group keys are "#" plus the text for classes and "#" plus the upper-cased
// trimmed text for airlines and manufacturers. Blank airline or manufacturer goes under a fixed
// group whose key is its text. Only the shuffle tree adds " (airline)" to the aircraft text. The
// move tree has no manufacturer view and groups by class instead.
TEST(AircraftTree, GroupsEachAircraftByTheView) {
    struct Case {
        const char* Name;
        TreeKind Kind;
        TreeView View;
        tFSAircraft Record;
        std::vector<std::string> Path;
        std::string GroupKey;
    };
    const Case cases[] = {
        {"class", TreeKind::Shuffle, TreeView::Classes, Aircraft("Dash 8", "Air One", "", "", 3),
         {"Mid Prop", "Dash 8 (Air One)"}, "#Mid Prop"},
        {"unknown class", TreeKind::Move, TreeView::Classes, Aircraft("Odd", "", "", "", 0), {"Unkown", "Odd"},
         "#Unkown"},
        {"class beyond the table", TreeKind::Shuffle, TreeView::Classes, Aircraft("Odd", "", "", "", 9),
         {"Unkown", "Odd"}, "#Unkown"},
        {"airline trimmed", TreeKind::Shuffle, TreeView::Airlines, Aircraft(" B737 ", " Air One ", "", "", 7),
         {"Air One", "B737 (Air One)"}, "#AIR ONE"},
        {"airline of spaces", TreeKind::Shuffle, TreeView::Airlines, Aircraft("B737", "   "),
         {"# KLOD - No Airline", "B737"}, "# KLOD - No Airline"},
        {"move tree text has no airline", TreeKind::Move, TreeView::Airlines, Aircraft("B737", "Air One"),
         {"Air One", "B737"}, "#AIR ONE"},
        {"manufacturer and type", TreeKind::Shuffle, TreeView::Manufacturer, Aircraft("B737", "", "Boeing", "737"),
         {"Boeing", "737", "B737"}, "#BOEING"},
        {"manufacturer without type", TreeKind::Shuffle, TreeView::Manufacturer, Aircraft("B737", "", "Boeing", ""),
         {"Boeing", "B737"}, "#BOEING"},
        {"type without manufacturer", TreeKind::Shuffle, TreeView::Manufacturer, Aircraft("B737", "", "", "737"),
         {"# KLOD - No Manufacturer", "B737"}, "# KLOD - No Manufacturer"},
        {"move tree has no manufacturer view", TreeKind::Move, TreeView::Manufacturer,
         Aircraft("B737", "", "Boeing", "737", 6), {"Small Jet", "B737"}, "#Small Jet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AircraftTree tree(c.Kind);
        tree.Fill(c.View, {c.Record});
        const int32_t node = tree.Find(AircraftKey(c.Record.Title));
        ASSERT_GE(node, 0);
        EXPECT_EQ(PathOf(tree, node), c.Path);
        // Each case holds one aircraft, so its group must be the first and only top-level node.
        EXPECT_EQ(tree.Find(c.GroupKey), tree.Roots().at(0));
        EXPECT_TRUE(tree.Node(node).IsAircraft);
        EXPECT_EQ(tree.Node(node).Mark, c.Kind == TreeKind::Shuffle ? NodeMark::Aircraft : NodeMark::Unused);
    }
}

// "AB" with "CD" and "A" with "BCD" run together to the same letters, yet they get separate
// manufacturer groups and separate type nodes.
TEST(AircraftTree, ManufacturerAndTypeThatJoinAlikeMakeTwoSubGroups) {
    AircraftTree tree(TreeKind::Shuffle);
    tree.Fill(TreeView::Manufacturer, {Aircraft("One", "", "AB", "CD"), Aircraft("Two", "", "A", "BCD")});
    EXPECT_EQ(PathOf(tree, tree.Find("##ONE")), (std::vector<std::string>{"AB", "CD", "One"}));
    EXPECT_EQ(PathOf(tree, tree.Find("##TWO")), (std::vector<std::string>{"A", "BCD", "Two"}));
    EXPECT_NE(tree.Node(tree.Find("##ONE")).Parent, tree.Node(tree.Find("##TWO")).Parent);
}

// Titles are compared trimmed and upper-cased, so " BOEING 737 " matches the first title. The node
// keeps the first record's Index and airline text. A title starting with "~" gets neither a node
// nor a group.
TEST(AircraftTree, EqualTitlesShareTheFirstNodeAndTildeTitlesAreHidden) {
    AircraftTree tree(TreeKind::Shuffle);
    tree.Fill(TreeView::Airlines, {Aircraft("Boeing 737", "Air One"), Aircraft("~Hidden", "Air Hidden"),
                                   Aircraft(" BOEING 737 ", "Air Two"), Aircraft("Dash 8", "Air One")});
    const int32_t node = tree.Find("##BOEING 737");
    ASSERT_GE(node, 0);
    EXPECT_EQ(tree.Node(node).Index, 0);
    EXPECT_EQ(tree.Node(node).Text, "Boeing 737 (Air One)");
    EXPECT_EQ(tree.Find("##~HIDDEN"), -1);
    EXPECT_EQ(tree.Find("#AIR HIDDEN"), -1);
    // The second title's group is made before its node is refused, and stays empty.
    const int32_t airTwo = tree.Find("#AIR TWO");
    ASSERT_GE(airTwo, 0);
    EXPECT_TRUE(tree.Node(airTwo).Children.empty());
    // The four nodes are the groups Air One and Air Two and the aircraft Boeing 737 and Dash 8.
    EXPECT_EQ(tree.Size(), 4);  // two groups and two aircraft: the equal title has no node
}

TEST(AircraftTree, SortsChildrenAndGroupsByTextKeepingNodeOrder) {
    AircraftTree tree(TreeKind::Shuffle);
    tree.Fill(TreeView::Airlines,
              {Aircraft("zulu", "Bravo"), Aircraft("Alpha", "alpha air"), Aircraft("mike", "Bravo"),
               Aircraft("Echo", "Bravo")});
    // Sorting ignores letter case, so "alpha air" comes before "Bravo", and Row gives each child's
    // place as shown.
    tree.Sort();
    EXPECT_EQ(Texts(tree, tree.Roots()), (std::vector<std::string>{"alpha air", "Bravo"}));
    const tTreeNode& bravo = tree.Node(tree.Find("#BRAVO"));
    EXPECT_EQ(Texts(tree, bravo.Children), (std::vector<std::string>{"Echo (Bravo)", "mike (Bravo)", "zulu (Bravo)"}));
    for (size_t r = 0; r < bravo.Children.size(); ++r) EXPECT_EQ(tree.Node(bravo.Children[r]).Row, static_cast<int32_t>(r));

    // The shuffle takes ticked aircraft in node order (the table's), not as shown.
    tree.SelectAll();
    // TickedAircraft lists aircraft indexes in fill order, whatever order Sort left on screen.
    EXPECT_EQ(tree.TickedAircraft(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(AircraftTree, TicksSpreadToChildrenAndParents) {
    AircraftTree tree(TreeKind::Shuffle);
    tree.Fill(TreeView::Manufacturer, {Aircraft("A1", "", "Boeing", "737"), Aircraft("A2", "", "Boeing", "737"),
                                       Aircraft("A3", "", "Boeing", "")});
    const int32_t boeing = tree.Find("#BOEING");
    const int32_t sub = tree.Node(tree.Find("##A1")).Parent;
    const int32_t a1 = tree.Find("##A1"), a2 = tree.Find("##A2"), a3 = tree.Find("##A3");
    const auto tick = [&](int32_t node, bool on) {
        tree.SetChecked(node, on);
        tree.NodeCheck(node);
    };

    // Only A1 of the two aircraft under 737 is ticked, so that subgroup becomes partial and stays
    // unticked. Boeing turns partial because one of its children is partial. SelectedCount counts
    // aircraft only.
    tick(a1, true);
    EXPECT_FALSE(tree.Node(sub).Checked);
    EXPECT_EQ(tree.Node(sub).Mark, NodeMark::Partial);
    EXPECT_EQ(tree.Node(boeing).Mark, NodeMark::Partial);  // a grey child marks the parent
    EXPECT_EQ(tree.SelectedCount(), 1);

    // Ticking a grey group ticks everything below it and turns it normal.
    tick(boeing, true);
    for (int32_t n : {boeing, sub, a1, a2, a3}) EXPECT_TRUE(tree.Node(n).Checked);
    EXPECT_EQ(tree.Node(boeing).Mark, NodeMark::Normal);
    EXPECT_EQ(tree.Node(a1).Mark, NodeMark::Aircraft);
    EXPECT_EQ(tree.SelectedCount(), 3);

    // Unticking one aircraft of a full group unticks and greys the group; siblings stay.
    tick(a2, false);
    EXPECT_FALSE(tree.Node(sub).Checked);
    EXPECT_EQ(tree.Node(sub).Mark, NodeMark::Partial);
    EXPECT_FALSE(tree.Node(boeing).Checked);
    EXPECT_EQ(tree.Node(boeing).Mark, NodeMark::Partial);
    EXPECT_TRUE(tree.Node(a1).Checked);
    EXPECT_TRUE(tree.Node(a3).Checked);

    // Unticking the last ticked children leaves the groups normal and unticked.
    tick(a1, false);
    tick(a3, false);
    EXPECT_EQ(tree.Node(sub).Mark, NodeMark::Normal);
    EXPECT_EQ(tree.Node(boeing).Mark, NodeMark::Normal);
    EXPECT_FALSE(tree.Node(boeing).Checked);
    EXPECT_EQ(tree.SelectedCount(), 0);
    // SelectionCaption only formats the count it is given; it does not read the tree.
    EXPECT_EQ(SelectionCaption(12), "&Select Aircraft to use for the Flightplan (12 aircraft selected)");
}

TEST(AircraftTree, SelectionCommands) {
    AircraftTree tree(TreeKind::Move);
    tree.Fill(TreeView::Airlines, {Aircraft("A1", "X"), Aircraft("A2", "X"), Aircraft("B1", "Y")});
    // The plan title "a1" matches A1 regardless of case, so A1 is marked as used in this move
    // tree.
    tree.MarkPlanAircraft({Plan("AC#1", "a1")});
    const int32_t x = tree.Find("#X"), a1 = tree.Find("##A1"), a2 = tree.Find("##A2");
    tree.SetChecked(a1, true);
    tree.NodeCheck(a1);
    ASSERT_EQ(tree.Node(x).Mark, NodeMark::Partial);

    // Inverse: the other aircraft ticked, the first not, the group grey and unticked.
    tree.InverseSelection();
    EXPECT_FALSE(tree.Node(a1).Checked);
    EXPECT_TRUE(tree.Node(a2).Checked);
    EXPECT_FALSE(tree.Node(x).Checked);
    EXPECT_EQ(tree.Node(x).Mark, NodeMark::Partial);
    EXPECT_TRUE(tree.Node(tree.Find("#Y")).Checked);

    // Select all clears greys and the used colour; red (unused) stays, and so do the ids.
    tree.SelectAll();
    for (const tTreeNode& n : tree.Nodes()) EXPECT_TRUE(n.Checked);
    EXPECT_EQ(tree.Node(x).Mark, NodeMark::Normal);
    EXPECT_EQ(tree.Node(a1).Mark, NodeMark::Normal);
    EXPECT_EQ(tree.Node(a2).Mark, NodeMark::Unused);
    EXPECT_EQ(tree.Tooltip(a1, {}), "Aircraft /AC#1/");
    EXPECT_EQ(tree.Tooltip(a2, {}), "Aircraft not used");

    // DeselectAll clears every tick but leaves the Unused mark.
    tree.DeselectAll();
    for (const tTreeNode& n : tree.Nodes()) EXPECT_FALSE(n.Checked);
    EXPECT_EQ(tree.Node(a2).Mark, NodeMark::Unused);
    EXPECT_EQ(tree.TickedNodes(), std::vector<int32_t>{});
}

// Plan ids are stored wrapped in commas, so ",AC#1,AC#7," holds both plan entries whose titles
// match Boeing 737 in any case. A plan title with no installed aircraft is ignored. The move tree
// marks the match as used without ticking it. Its tooltip lists the ids between slashes, and a
// group node or -1 gives "".
TEST(AircraftTree, MarksThePlansAircraft) {
    const std::vector<tFSAircraft> installed = {Aircraft("Boeing 737", "X"), Aircraft("Dash 8", "X"),
                                                Aircraft("Airbus A320", "Y")};
    const std::vector<tPlanAircraft> plan = {Plan("AC#1", "boeing 737"), Plan("AC#3", "Not Installed"),
                                             Plan("AC#7", "BOEING 737")};
    AircraftTree move(TreeKind::Move);
    move.Fill(TreeView::Airlines, installed);
    move.MarkPlanAircraft(plan);
    const int32_t boeing = move.Find("##BOEING 737");
    EXPECT_EQ(move.Node(boeing).PlanIds, ",AC#1,AC#7,");
    EXPECT_EQ(move.Node(boeing).Mark, NodeMark::Used);
    EXPECT_FALSE(move.Node(boeing).Checked);
    EXPECT_EQ(move.Node(move.Find("##DASH 8")).Mark, NodeMark::Unused);
    EXPECT_EQ(move.Tooltip(boeing, installed), "Aircraft /AC#1/AC#7/");
    EXPECT_EQ(move.Tooltip(move.Find("#X"), installed), "");
    EXPECT_EQ(move.Tooltip(-1, installed), "");

    // The shuffle tree ticks the plan's aircraft instead, which leaves X partial. Its aircraft
    // tooltip is the config path, and a group has no tooltip.
    AircraftTree shuffle(TreeKind::Shuffle);
    shuffle.Fill(TreeView::Airlines, installed);
    shuffle.MarkPlanAircraft(plan);
    EXPECT_EQ(shuffle.TickedAircraft(), std::vector<int32_t>{0});
    EXPECT_EQ(shuffle.Node(shuffle.Find("#X")).Mark, NodeMark::Partial);
    EXPECT_FALSE(shuffle.Node(shuffle.Find("#Y")).Checked);
    EXPECT_EQ(shuffle.Tooltip(shuffle.Find("##DASH 8"), installed), "/fs/Aircraft/Dash 8/aircraft.cfg");
    EXPECT_EQ(shuffle.Tooltip(shuffle.Find("#X"), installed), "");
}

TEST(AircraftTree, AViewChangeKeepsTheTicksOfWhatTheNewViewShows) {
    const std::vector<tFSAircraft> installed = {Aircraft("A1", "X", "Boeing", "", 3),
                                                Aircraft("A2", "X", "Boeing", "", 3),
                                                Aircraft("B1", "Y", "Airbus", "", 7)};
    AircraftTree shuffle(TreeKind::Shuffle);
    shuffle.Fill(TreeView::Manufacturer, installed);
    const int32_t boeing = shuffle.Find("#BOEING");
    shuffle.SetChecked(boeing, true);
    shuffle.NodeCheck(boeing);
    // The shuffle tree remembers aircraft keys only. After the refill by airline, X holds just A1
    // and A2, both ticked again, so X is ticked while Y is not.
    const std::vector<std::string> kept = shuffle.RememberTicks();
    EXPECT_EQ(kept, (std::vector<std::string>{"##A1", "##A2"}));  // aircraft only
    shuffle.Fill(TreeView::Airlines, installed);
    shuffle.RestoreTicks(kept);
    EXPECT_EQ(shuffle.TickedAircraft(), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(shuffle.Node(shuffle.Find("#X")).Checked);
    EXPECT_FALSE(shuffle.Node(shuffle.Find("#Y")).Checked);

    // The move tree carries a ticked group over only where the new view has its key.
    AircraftTree move(TreeKind::Move);
    move.Fill(TreeView::Airlines, installed);
    const int32_t y = move.Find("#Y");
    move.SetChecked(y, true);
    move.NodeCheck(y);
    // The move tree remembers the group key too. The class view has no "#Y", so that key is
    // skipped. B1 is ticked again, and Large Jet, holding only B1, is ticked, while Mid Prop,
    // holding the unticked A1 and A2, stays unticked.
    const std::vector<std::string> moveKept = move.RememberTicks();
    EXPECT_EQ(moveKept, (std::vector<std::string>{"#Y", "##B1"}));
    move.Fill(TreeView::Classes, installed);
    move.RestoreTicks(moveKept);
    EXPECT_EQ(move.Find("#Y"), -1);
    EXPECT_TRUE(move.Node(move.Find("##B1")).Checked);
    EXPECT_TRUE(move.Node(move.Find("#Large Jet")).Checked);
    EXPECT_FALSE(move.Node(move.Find("#Mid Prop")).Checked);
}

