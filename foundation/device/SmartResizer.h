#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vec2.h"

namespace foundation {

// Adds per-screen-kind offsets to its rectangle once, when it is created: one pair on
// safe-area screens (SmartCanvas::useSafeArea), the other on the rest.
class SmartResizer : public engine::Component {
public:
    engine::RectTransform* mTransform = nullptr;
    engine::Vec2 offsetMinIPhoneX;
    engine::Vec2 offsetMaxIPhoneX;
    engine::Vec2 offsetMinAndroid;
    engine::Vec2 offsetMaxAndroid;

    void adjustSizes();

protected:
    void onCreate() override;
};

}  // namespace foundation
