/*
 * Records each control's design rectangle with its four edge modes. rSize then recomputes the
 * rectangle of every registered control that still exists, through cResizeRules::Place, from the
 * form's current size and the reference size set by hParam and wParam.
 */
#include "ui/shell/cResize.h"

#include "core/util/Numbers.h"

void cResize::Map(QWidget* control, int32_t topMode, int32_t leftMode, int32_t heightMode, int32_t widthMode,
                  int32_t fixedOffset) {
    if (!control) return;
    const QRect g = control->geometry();
    tResizeControl rule;
    rule.Top = g.top();
    rule.Left = g.left();
    // Bottom and Right are exclusive edges: a geometry of x 10, y 20, width 100, height 30 gives
    // Top 20, Left 10, Bottom 50 and Right 110.
    rule.Bottom = g.top() + g.height();
    rule.Right = g.left() + g.width();
    rule.TopMode = topMode;
    rule.LeftMode = leftMode;
    rule.HeightMode = heightMode;
    rule.WidthMode = widthMode;
    rule.FixedOffset = fixedOffset;
    controls_.push_back({control, rule});
}

void cResize::rSize(const QWidget* form) {
    if (!form) return;
    const double H = form->height();
    const double W = form->width();
    for (auto& e : controls_) {
        // Controls deleted since Map are skipped through their QPointer.
        if (!e.Control) continue;
        const QRect g = e.Control->geometry();
        const tResizeRect now{double(g.top()), double(g.left()), double(g.height()), double(g.width())};
        // The current rectangle goes in along with the rule, so a mode may start from where the
        // control now stands.
        const tResizeRect r = cResizeRules::Place(e.Rule, now, H, W, referenceHeight_, referenceWidth_);
        // Values are rounded half to even, and setGeometry takes left, top, width, height in that
        // order.
        e.Control->setGeometry(RoundHalfEven(r.Left), RoundHalfEven(r.Top), RoundHalfEven(r.Width),
                               RoundHalfEven(r.Height));
    }
}
