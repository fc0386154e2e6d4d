#pragma once
// The splash's fade-in and layout, apart from its window.

#include <cstdint>

namespace SplashLogic {

inline constexpr int32_t NoFade = -1;
inline constexpr int32_t FadeStep = 4;
inline constexpr int32_t FinalLevel = 224;

// Only the systems with layered windows fade in: Windows 2000 (6), XP (10) and
// Server 2003 (11). Every other code, 0 included, shows the splash at once.
bool FadesIn(int32_t osCode);

// One timer tick: the new level, the opacity to set, and whether the timer runs on.
struct FadeTick {
    int32_t Level;
    int32_t Opacity;
    bool TimerRunsOn;
};
FadeTick NextFade(int32_t level);

// Pixel layout inside the picture: the version label in the lower right
// corner, the message label just above it across the picture.
struct Rect {
    int32_t Left, Top, Width, Height;
};
struct Layout {
    Rect Version;
    Rect Message;
};
Layout Arrange(int32_t pictureWidth, int32_t pictureHeight, int32_t versionWidth, int32_t versionHeight,
               int32_t messageHeight);

}  // namespace SplashLogic

namespace ProgressLogic {
// The progress window's place inside the main window (outer sizes): centred,
// 32 pixels above the middle; the halves truncate toward zero.
struct Position {
    int32_t Left, Top;
};
Position Place(int32_t mainWidth, int32_t mainHeight, int32_t progressWidth, int32_t progressHeight);
}  // namespace ProgressLogic
