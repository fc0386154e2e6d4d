/*
 * Checks the pure logic behind the splash screen and the progress window: which system codes fade
 * the splash in, the opacity steps of the fade timer, where the version and message labels go, and
 * where the progress window sits over the main window. Each function is called with plain numbers,
 * and its results are compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/shell/SplashLogic.h"

namespace {

// Of the codes 0 to 11, only 6, 10 and 11 fade in.
TEST(SplashFade, OnlyWindows2000XPAndServer2003FadeIn) {
    for (int32_t code = 0; code <= 11; ++code)
        EXPECT_EQ(SplashLogic::FadesIn(code), code == 6 || code == 10 || code == 11) << code;
}

// NextFade returns the next level, the opacity to show and whether the timer keeps running. The
// level is fed back in each time, and the tick cap ends the loop even if the timer never stops.
TEST(SplashFade, RisesByFourToTwoHundredTwentyFourThenStops) {
    std::vector<int32_t> opacities;
    int32_t level = 0;
    bool runs = true;
    int ticks = 0;
    while (runs && ticks < 1000) {
        const auto t = SplashLogic::NextFade(level);
        level = t.Level;
        opacities.push_back(t.Opacity);
        runs = t.TimerRunsOn;
        ++ticks;
    }
    // 56 steps of 4 reach 224, and one more tick shows 224 again and stops the timer, giving 57
    // entries.
    ASSERT_EQ(opacities.size(), 57u);  // 4, 8, ..., 224, then the final 224
    for (size_t i = 0; i < 56; ++i) EXPECT_EQ(opacities[i], static_cast<int32_t>(4 * (i + 1)));
    EXPECT_EQ(opacities.back(), 224);
    EXPECT_EQ(level, 224);
}

TEST(SplashLayout, VersionInTheCornerAndMessageAboveIt) {
    // The version sits 6 from the right and bottom edges: 420 − 60 − 6 = 354 and 240 − 14 − 6 =
    // 220. The message starts at 3, is 420 − 6 = 414 wide and sits 16 + 4 above the version, at
    // 200.
    const auto l = SplashLogic::Arrange(420, 240, 60, 14, 16);
    EXPECT_EQ(l.Version.Left, 420 - 60 - 6);
    EXPECT_EQ(l.Version.Top, 240 - 14 - 6);
    EXPECT_EQ(l.Message.Left, 3);
    EXPECT_EQ(l.Message.Width, 414);
    EXPECT_EQ(l.Message.Top, l.Version.Top - 16 - 4);
}

// Left is (800 − 380) / 2 = 210, and top is (600 − 90) / 2 − 32 = 223, in integer division. A
// narrower main window gives negative places: (301 − 380) / 2 = −39 truncates toward zero, not
// down to −40.
TEST(ProgressPlace, CentresInTheMainWindowThirtyTwoAboveTheMiddle) {
    struct Case { int32_t mw, mh, pw, ph, left, top; };
    const Case cases[] = {
        {800, 600, 380, 90, 210, 223},
        {801, 601, 380, 90, 210, 223},   // halves truncate
        {300, 100, 380, 90, -40, -27},   // a progress window wider than the main window
        {301, 101, 380, 90, -39, -27},   // truncation toward zero, not down
    };
    for (const auto& c : cases) {
        const auto p = ProgressLogic::Place(c.mw, c.mh, c.pw, c.ph);
        EXPECT_EQ(p.Left, c.left) << c.mw;
        EXPECT_EQ(p.Top, c.top) << c.mh;
    }
}

}  // namespace
