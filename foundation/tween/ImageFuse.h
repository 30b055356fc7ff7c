#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "engine/routine/SequenceScheduler.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace foundation {

// A countdown that drains (or fills) an image's fill amount and fires an action at the end.
// A new start replaces a running one.
class ImageFuse : public engine::Component {
public:
    float timeMax = 4.0f;
    float timeDelayDefault = 0.0f;
    float time = 0.0f;  // remaining, delay included
    bool burnDown = true;
    bool timeFlowing = false;
    bool timePaused = false;
    engine::Ref<engine::Image> fuseImage;
    engine::Ref<engine::SceneObject> fuseParent;
    std::function<void()> onDone;

    void startFuse(std::function<void()> actionOnDone);
    void startFuse(float duration, float delay, std::function<void()> actionOnDone);
    // With resetTime the fill is full again on the next start or resume.
    void stop(bool resetTime);
    void reset();
    void pause() { timePaused = true; }
    void resume() { timePaused = false; }

private:
    engine::Sequence burn();
    void drawFill(float fraction);
    engine::SequenceHandle burning_;
};

}  // namespace foundation
