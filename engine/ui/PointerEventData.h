#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class SceneObject;

// What a pointer handler is told about the pointer. One record lives per pointer for as
// long as it is tracked, so handlers see the press and drag state it carries.
struct PointerEventData {
    static constexpr int mousePointerId = -1;

    int pointerId = mousePointerId;  // finger id for touches, -1 for the primary mouse button
    Vec2 position;                   // pixels, origin bottom-left
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous frame
    // The phase of the touch in this frame; Moved or Stationary for a held mouse button,
    // Began on its press and Ended on its release.
    TouchPhase touchPhase = TouchPhase::Began;
    bool isTouch = false;
    bool pressed = false;  // the button or finger is down
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press

    Ref<SceneObject> pointerCurrentRaycast;  // the object hit under the pointer this frame
    Ref<SceneObject> pointerEnter;           // the deepest object the pointer is over
    Ref<SceneObject> pointerPress;           // the object that took the press
    Ref<SceneObject> rawPointerPress;        // the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;            // the object that takes the drag events
    // pointerEnter and its parents: the objects told of the enter, to be told of the exit.
    std::vector<Ref<SceneObject>> hovered;
};

}  // namespace engine
