/*
 * Computes where a control's edges go when its window is resized. Place runs NewEdge on each of
 * the four edges and turns the new bottom and right edges into a height and a width.
 */
#include "core/shell/ResizeRules.h"

namespace cResizeRules {

bool NewEdge(double design, int32_t mode, int32_t fixedOffset, double size, double reference, double& out) {
    if (mode != 1 && mode != 2) return false;
    if (fixedOffset == 1) {
        // Example: design 100, size 1200, reference 1000: mode 1 gives 300 and mode 2 gives 200.
        out = mode == 1 ? design + (size - reference) : design + (size - reference) / 2.0;
        return true;
    }
    if (reference == 0) return false;
    // Example: design 100, size 1200, reference 1000: mode 1 gives 120 and mode 2 gives 100 + 100
    // * 0.1 = 110.
    out = mode == 1 ? design * size / reference : design + design * ((size / reference - 1.0) / 2.0);
    return true;
}

tResizeRect Place(const tResizeControl& c, const tResizeRect& current, double H, double W, double RH, double RW) {
    tResizeRect r = current;
    double v = 0;
    if (NewEdge(c.Top, c.TopMode, c.FixedOffset, H, RH, v)) r.Top = v;
    if (NewEdge(c.Left, c.LeftMode, c.FixedOffset, W, RW, v)) r.Left = v;
    // The height is measured from the Top set just above, so the top edge must be placed first;
    // the same holds for Left and the width.
    if (NewEdge(c.Bottom, c.HeightMode, c.FixedOffset, H, RH, v) && v - r.Top >= 0) r.Height = v - r.Top;
    if (NewEdge(c.Right, c.WidthMode, c.FixedOffset, W, RW, v) && v - r.Left >= 0) r.Width = v - r.Left;
    return r;
}

}  // namespace cResizeRules
