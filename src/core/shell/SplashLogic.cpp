/*
 * Pure arithmetic for the splash and progress windows: whether to fade in, each fade step, and
 * label and window positions in pixels.
 */
#include "core/shell/SplashLogic.h"

namespace SplashLogic {

bool FadesIn(int32_t osCode) { return !(osCode < 10 && osCode != 6); }

FadeTick NextFade(int32_t level) {
    // From 0 the level rises by 4 per tick; at 224 or above the tick gives the final opacity and
    // stops the timer.
    if (level >= FinalLevel) return {level, FinalLevel, false};
    return {level + FadeStep, level + FadeStep, true};
}

Layout Arrange(int32_t pictureWidth, int32_t pictureHeight, int32_t versionWidth, int32_t versionHeight,
               int32_t messageHeight) {
    Layout l{};
    // Keeps a 6-pixel margin from the right and bottom; a 400x300 picture with an 80x20 label
    // gives left 314, top 274.
    l.Version = {pictureWidth - versionWidth - 6, pictureHeight - versionHeight - 6, versionWidth, versionHeight};
    // 45 twips are 3 pixels at the usual 15 twips per pixel.
    l.Message = {3, l.Version.Top - messageHeight - 4, pictureWidth - 6, messageHeight};
    return l;
}

}  // namespace SplashLogic

namespace ProgressLogic {
Position Place(int32_t mainWidth, int32_t mainHeight, int32_t progressWidth, int32_t progressHeight) {
    return {(mainWidth - progressWidth) / 2, (mainHeight - progressHeight) / 2 - 32};
}
}  // namespace ProgressLogic
