#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"

namespace engine {
class SceneObject;
}

namespace foundation {

// Shakes the scene's listed objects around their resting places for a moment, small or large;
// each pair of values holds the small shake's in x and the large one's in y. Reached through
// the class-wide startShake; the latest created instance wins.
class ScreenShakeUI : public engine::Component {
public:
    static inline engine::Ref<ScreenShakeUI> instance;

    engine::Vec2 shakeTimeRange{0.3f, 1.0f};
    engine::Vec2 shakeRange{0.05f, 0.0667f};
    float currentShakeRange = 0.05f;
    engine::Vec2 shakeDelay{0.1f, 0.1f};
    float currentShakeDelay = 0.1f;
    engine::Vec2 shakeSmoothSpeed{0.2f, 0.3f};
    float currentShakeSmoothSpeed = 0.2f;
    engine::Vec3 shakeScale{1.0f, 1.0f, 1.0f};
    // One remaining time for all objects: each object's step takes its frame time off it, so
    // k objects shake for 1/k of the nominal time. Callers are tuned to that.
    float shakeTime = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> shakeParents;
    std::vector<engine::Vec3> shakePositions;
    bool shakeActive = false;
    bool activeShakeLarge = false;
    float rampUpTime = 0.0f;
    float rampDownTime = 0.0f;

    // A large shake always wins over a running small one; a small request never shortens or
    // weakens a running large one. A request during a shake changes it rather than starting another.
    static void startShake(bool isLarge);
    void _startShake(bool isLarge);
    void testSmall() { startShake(false); }
    void testLarge() { startShake(true); }

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    engine::Sequence updateShake(engine::Ref<engine::SceneObject> tf, engine::Vec3 posStart);
};

}  // namespace foundation
