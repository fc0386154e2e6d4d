#pragma once
// Keeps registered controls in place when their window (or page) is resized,
// by the edge rules of cResizeRules.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/shell/ResizeRules.h"

class cResize {
public:
    // The form's size at design: the reference the changes are measured from.
    void hParam(int32_t value) { referenceHeight_ = value; }
    void wParam(int32_t value) { referenceWidth_ = value; }
    // Registers a control with its current rectangle as its design rectangle.
    void Map(QWidget* control, int32_t topMode, int32_t leftMode, int32_t heightMode, int32_t widthMode,
             int32_t fixedOffset = 1);
    // Re-places every registered control for the form's current size.
    void rSize(const QWidget* form);
    int Count() const { return static_cast<int>(controls_.size()); }

private:
    struct Entry {
        QPointer<QWidget> Control;
        tResizeControl Rule;
    };
    std::vector<Entry> controls_;
    int32_t referenceHeight_ = 0;
    int32_t referenceWidth_ = 0;
};
