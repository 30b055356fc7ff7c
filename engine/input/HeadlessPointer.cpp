/*
 * Each call is passed straight to Input's feed methods, while the latest position of each finger
 * and of the mouse is remembered, because the release calls take no position.
 */
#include "engine/input/HeadlessPointer.h"

namespace engine {

void HeadlessPointer::touchDown(Vec2 position, int finger) {
    last_[finger] = position;
    input_.feedTouchBegan(finger, position);
}

void HeadlessPointer::touchMove(Vec2 position, int finger) {
    last_[finger] = position;
    input_.feedTouchMoved(finger, position);
}

// A finger with no earlier down or move gets a value-initialized position here, since operator[]
// creates the entry.
void HeadlessPointer::touchUp(int finger) { input_.feedTouchEnded(finger, last_[finger]); }

void HeadlessPointer::touchCancel(int finger) { input_.feedTouchCanceled(finger); }

void HeadlessPointer::mouseDown(Vec2 position, int button) {
    lastMouse_ = position;
    input_.feedMouseButton(button, true, position);
}

void HeadlessPointer::mouseMove(Vec2 position) {
    lastMouse_ = position;
    input_.feedMouseMoved(position);
}

void HeadlessPointer::mouseUp(int button) { input_.feedMouseButton(button, false, lastMouse_); }

}  // namespace engine
