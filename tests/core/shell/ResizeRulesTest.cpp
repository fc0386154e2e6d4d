/*
 * Checks two small helpers of the window shell. cResizeRules::Place moves each edge of a control
 * from its design position when the window changes size, with the edge mode and the control's
 * fixed-offset flag deciding how. RecentList keeps the last five paths with the newest first and
 * compares them with the letter case the file system uses. Each test builds its control or list
 * directly and checks the resulting rectangle or positions.
 */
#include <gtest/gtest.h>

#include "core/shell/RecentList.h"
#include "core/shell/ResizeRules.h"

namespace {

// Takes height and width and derives Bottom and Right from them. fixedOffset defaults to 1, which
// moves edges by the size change; 0 scales them instead.
tResizeControl Control(int top, int left, int height, int width, int topMode, int leftMode, int heightMode,
                       int widthMode, int fixedOffset = 1) {
    tResizeControl c;
    c.Top = top;
    c.Left = left;
    c.Bottom = top + height;
    c.Right = left + width;
    c.TopMode = topMode;
    c.LeftMode = leftMode;
    c.HeightMode = heightMode;
    c.WidthMode = widthMode;
    c.FixedOffset = fixedOffset;
    return c;
}

// The control's design rectangle as top, left, height, width, passed to Place as the rectangle to
// start from.
tResizeRect Design(const tResizeControl& c) {
    return {double(c.Top), double(c.Left), double(c.Bottom - c.Top), double(c.Right - c.Left)};
}

struct PlaceCase {
    const char* what;
    tResizeControl control;
    double H, W;
    tResizeRect expected;
};

// Against the reference of 6000 by 8000, mode 1 moves an edge by the whole change, mode 2 by half,
// and 0 leaves it. For example, top mode 2 gives 1000 + 600 / 2 = 1300. Left mode 2 with right
// mode 1 gives left 100 + 200 = 300 and right 400 + 400 = 800, so the width is 500. With offset 0
// the top scales: 1000 × 6600 / 6000 = 1100, and half of that move gives 1050. Modes 7 and 3 are
// ignored.
TEST(cResizeRules, PlacesEdgesByTheirModes) {
    // Reference 6000 x 8000; the window grows 600 in height and 400 in width.
    const PlaceCase cases[] = {
        {"top follows the full change", Control(1000, 100, 500, 300, 1, 0, 0, 0), 6600, 8400, {1600, 100, 500, 300}},
        {"top follows half the change", Control(1000, 100, 500, 300, 2, 0, 0, 0), 6600, 8400, {1300, 100, 500, 300}},
        {"bottom grows the height", Control(1000, 100, 500, 300, 0, 0, 1, 0), 6600, 8400, {1000, 100, 1100, 300}},
        {"top and bottom move together", Control(1000, 100, 500, 300, 1, 0, 1, 0), 6600, 8400, {1600, 100, 500, 300}},
        {"centred horizontally", Control(1000, 100, 500, 300, 0, 2, 0, 2), 6600, 8400, {1000, 300, 500, 300}},
        {"right edge grows the width", Control(1000, 100, 500, 300, 0, 0, 0, 1), 6600, 8400, {1000, 100, 500, 700}},
        {"left half, right full", Control(1000, 100, 500, 300, 0, 2, 0, 1), 6600, 8400, {1000, 300, 500, 500}},
        {"design size puts it back", Control(1000, 100, 500, 300, 1, 1, 1, 1), 6000, 8000, {1000, 100, 500, 300}},
        {"proportional top", Control(1000, 100, 500, 300, 1, 0, 0, 0, 0), 6600, 8000, {1100, 100, 500, 300}},
        {"proportional half", Control(1000, 100, 500, 300, 2, 0, 0, 0, 0), 6600, 8000, {1050, 100, 500, 300}},
        {"unknown mode leaves the edge", Control(1000, 100, 500, 300, 7, 3, 0, 0), 6600, 8400, {1000, 100, 500, 300}},
    };
    for (const auto& c : cases) {
        const tResizeRect r = cResizeRules::Place(c.control, Design(c.control), c.H, c.W, 6000, 8000);
        EXPECT_DOUBLE_EQ(r.Top, c.expected.Top) << c.what;
        EXPECT_DOUBLE_EQ(r.Left, c.expected.Left) << c.what;
        EXPECT_DOUBLE_EQ(r.Height, c.expected.Height) << c.what;
        EXPECT_DOUBLE_EQ(r.Width, c.expected.Width) << c.what;
    }
}

TEST(cResizeRules, KeepsASizeThatWouldTurnNegative) {
    // The window shrinks by 700 below its design height: the list's bottom
    // would land above its top, so the height stays as it is.
    const tResizeControl list = Control(100, 0, 500, 300, 0, 0, 1, 1);
    // The bottom moves by 5300 − 6000 = −700, from 600 to −100, above the top at 100. The right
    // moves by −1000, from 300 to −700, left of 0. Both sizes therefore stay at their design
    // values.
    const tResizeRect r = cResizeRules::Place(list, Design(list), 5300, 7000, 6000, 8000);
    EXPECT_DOUBLE_EQ(r.Height, 500);
    EXPECT_DOUBLE_EQ(r.Width, 300);
}

// Add puts a path at position 0. A path already in the list moves up, and only the entries that
// were above it shift down one place. A new path beyond five pushes the last one out.
TEST(RecentList, MovesAKnownPathToTheTopAndDropsTheOldest) {
    RecentList list;
    for (const char* p : {"/a/5", "/a/4", "/a/3", "/a/2", "/a/1"}) list.Add(p);
    EXPECT_EQ(list.At(0), "/a/1");
    EXPECT_EQ(list.At(4), "/a/5");

    list.Add("/a/3");  // position 3 moves up; 4 and 5 stay
    EXPECT_EQ(list.At(0), "/a/3");
    EXPECT_EQ(list.At(1), "/a/1");
    EXPECT_EQ(list.At(2), "/a/2");
    EXPECT_EQ(list.At(3), "/a/4");
    EXPECT_EQ(list.At(4), "/a/5");

    // "/a/5" drops out, so "/a/4" becomes the last of the five.
    list.Add("/a/6");  // a sixth path pushes the oldest out
    EXPECT_EQ(list.At(0), "/a/6");
    EXPECT_EQ(list.At(4), "/a/4");

    list.Add("/a/6");  // already on top: unchanged
    EXPECT_EQ(list.At(0), "/a/6");
    EXPECT_EQ(list.At(1), "/a/3");
}

// On Windows the second spelling counts as the same path and replaces the first, leaving position
// 1 empty; At gives "" for an unset position. Elsewhere the two spellings are separate entries,
// and the newer one comes first.
TEST(RecentList, ComparesLetterCaseAsTheFileSystemDoes) {
    RecentList list;
    list.Add("/x/FlightPlans_A.txt");
    list.Add("/x/flightplans_a.txt");
#ifdef _WIN32
    EXPECT_EQ(list.At(0), "/x/flightplans_a.txt");
    EXPECT_EQ(list.At(1), "");
#else
    // Two different files on a case-sensitive file system.
    EXPECT_EQ(list.At(0), "/x/flightplans_a.txt");
    EXPECT_EQ(list.At(1), "/x/FlightPlans_A.txt");
#endif
}

// AnySet looks at every position, so a value set only at position 1 still counts, and Clear
// empties them all.
TEST(RecentList, KnowsWhetherAnyPositionIsSet) {
    RecentList list;
    EXPECT_FALSE(list.AnySet());
    list.Set(1, "/only/second");
    EXPECT_TRUE(list.AnySet());
    list.Clear();
    EXPECT_FALSE(list.AnySet());
}

}  // namespace
