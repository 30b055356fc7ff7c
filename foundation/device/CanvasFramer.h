#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"

namespace foundation {

// Places its camera every frame so that a world-space canvas's height exactly fills the
// camera's vertical view, or its width the horizontal view when the view is the narrower.
class CanvasFramer : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    // Found on the same scene object when not set.
    engine::Ref<engine::Camera> cam;

    void frameCanvas();
    // Does nothing.
    void shake();

protected:
    void onFirstFrame() override;
    void onFrame() override { frameCanvas(); }
};

}  // namespace foundation
