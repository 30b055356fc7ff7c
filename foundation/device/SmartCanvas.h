#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace foundation {

// Fits a canvas rectangle to the device's screen once, when it is created: safe-area offsets
// on phone-shaped screens and on the notched screens listed below, tablet anchors on the rest.
// Its class-wide tests are read by the card piles and the on-screen card.
class SmartCanvas : public engine::Component {
public:
    // The rectangle it adjusts: its own.
    engine::RectTransform* mTransform = nullptr;
    engine::Vec2 overrideLandscapeSafeMin{30.0f, 10.0f};
    engine::Vec2 overrideLandscapeSafeMax{5.0f, 5.0f};
    // Not read on this platform: the Android pair below wins.
    engine::Vec2 overridePortraitSafeMin{0.0f, 35.0f};
    engine::Vec2 overridePortraitSafeMax{0.0f, -50.0f};
    engine::Vec2 overridePortraitSafeMinAndroid{0.0f, 10.0f};
    engine::Vec2 overridePortraitSafeMaxAndroid{0.0f, 0.0f};
    engine::Vec2 tabletAnchorsMin{0.1f, 0.0f};
    engine::Vec2 tabletAnchorsMax{0.9f, 1.0f};
    engine::Vec2 tabletOffsetMin{0.0f, 0.0f};
    engine::Vec2 tabletOffsetMax{0.0f, 0.0f};

    // The last one created; empty once that one is destroyed.
    static inline engine::Ref<SmartCanvas> Instance;
    // The safe offsets in force; every SmartCanvas overwrites them when it is created.
    static inline engine::Vec2 sLandscapeSafeOffsetMin{30.0f, 10.0f};
    static inline engine::Vec2 sLandscapeSafeOffsetMax{5.0f, 5.0f};
    static inline engine::Vec2 sPortraitSafeOffsetMin{0.0f, 35.0f};
    static inline engine::Vec2 sPortraitSafeOffsetMax{0.0f, -50.0f};

    // Width over height of at least 197/300, in whatever orientation the screen has: every
    // landscape screen counts.
    static bool isTablet();
    // Not tablet-like, or one of the notched screens 1125 x 2436, 1242 x 2688, 828 x 1792 in
    // either orientation.
    static bool useSafeArea();
    static bool isLandscape();
    static float width();
    static float height();
    static float aspect();
    static engine::Vec2 resolution();

    void adjustCanvas();
    // Screens taller than 1080 pixels drop to 1080 high at the same aspect ratio.
    void limitScreenResolution();

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace foundation
