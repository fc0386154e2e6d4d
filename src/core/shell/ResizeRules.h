#pragma once
// Proportional control layout: every registered control keeps its design
// rectangle and one rule per edge. When the window's size changes, an edge
// stays (mode 0), follows the full change (mode 1) or half of it (mode 2, which
// keeps a control centred). The change is applied as an offset or, without
// FixedOffset, as a factor of the design position.

#include <cstdint>

struct tResizeControl {
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Bottom = 0;  // top + height at design size
    int32_t Right = 0;   // left + width at design size
    int32_t TopMode = 0;
    int32_t LeftMode = 0;
    int32_t HeightMode = 0;  // rule of the bottom edge
    int32_t WidthMode = 0;   // rule of the right edge
    int32_t FixedOffset = 1;
};

struct tResizeRect {
    double Top = 0;
    double Left = 0;
    double Height = 0;
    double Width = 0;
};

namespace cResizeRules {

// The new position of one edge with design value `design`, or false when the
// mode leaves the edge where it is. `size` is the window's current size along
// the edge's axis and `reference` its design size.
bool NewEdge(double design, int32_t mode, int32_t fixedOffset, double size, double reference, double& out);

// Re-places one control: `current` is where it is now; the result is where it
// goes for a window of height H and width W (design size RH by RW). A height or
// width that would turn negative keeps its current value.
tResizeRect Place(const tResizeControl& control, const tResizeRect& current, double H, double W, double RH,
                  double RW);

}  // namespace cResizeRules
