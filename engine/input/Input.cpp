/*
 * Queues raw input events and turns them, once per frame, into state that game code can poll. The
 * feed methods only append to raw_, so nothing visible changes until beginFrame() runs. It clears
 * the per-frame edges, then hands queued events to apply() in order until one must wait, and
 * finally copies the tracked touches into the list the getters read. Held buttons, the mouse
 * position and live touches carry over between frames, while button edges, keys and text last for
 * one.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() = default;

void Input::feedTouchBegan(int fingerId, Vec2 position) {
    raw_.push_back({RawKind::TouchBegan, fingerId, true, position, {}});
}

void Input::feedTouchMoved(int fingerId, Vec2 position) {
    raw_.push_back({RawKind::TouchMoved, fingerId, true, position, {}});
}

void Input::feedTouchEnded(int fingerId, Vec2 position) {
    raw_.push_back({RawKind::TouchEnded, fingerId, false, position, {}});
}

void Input::feedTouchCanceled(int fingerId) {
    raw_.push_back({RawKind::TouchCanceled, fingerId, false, {}, {}});
}

void Input::feedMouseMoved(Vec2 position) { raw_.push_back({RawKind::MouseMoved, 0, false, position, {}}); }

void Input::feedMouseButton(int button, bool down, Vec2 position) {
    // apply() indexes the button arrays with this number unchecked, so only 0 to 2 may enter the
    // queue.
    if (button < 0 || button >= buttonCount) return;
    raw_.push_back({RawKind::MouseButton, button, down, position, {}});
}

void Input::feedKeyDown(Key key) { raw_.push_back({RawKind::KeyDown, static_cast<int>(key), true, {}, {}}); }

void Input::feedText(std::string text) {
    if (!text.empty()) raw_.push_back({RawKind::Text, 0, false, {}, std::move(text)});
}

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<size_t>(index)];
}

bool Input::getMouseButton(int button) const { return button >= 0 && button < buttonCount && held_[button]; }
bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < buttonCount && down_[button];
}
bool Input::getMouseButtonUp(int button) const { return button >= 0 && button < buttonCount && up_[button]; }

bool Input::getKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

Input::TrackedTouch* Input::findTouch(int fingerId) {
    for (auto& t : tracked_)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// Old state has to be reset before the queue is applied, because apply() reads changedThisFrame
// and the button edges to decide whether an event still fits in this frame.
void Input::beginFrame() {
    // Last frame's ended touches are gone; the rest rest until an event moves them.
    tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                  [](const TrackedTouch& t) {
                                      return t.touch.phase == TouchPhase::Ended ||
                                             t.touch.phase == TouchPhase::Canceled;
                                  }),
                   tracked_.end());
    for (auto& t : tracked_) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vec2{};
        t.changedThisFrame = false;
    }
    for (int b = 0; b < buttonCount; ++b) down_[b] = up_[b] = false;
    keysDown_.clear();
    text_.clear();

    size_t used = 0;
    // The first event that must wait stops the loop, and everything behind it waits too, even for
    // other fingers or keys, so the order of arrival is kept. For a tap queued as began, ended,
    // this frame consumes the first and leaves the second at the front for the next.
    for (; used < raw_.size(); ++used)
        if (!apply(raw_[used])) break;
    raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(used));

    touches_.clear();
    for (const auto& t : tracked_) touches_.push_back(t.touch);
}

bool Input::apply(const RawEvent& e) {
    switch (e.kind) {
        case RawKind::TouchBegan: {
            if (TrackedTouch* t = findTouch(e.id)) {
                // This finger already began or ended in this frame, and a second change would hide
                // the first from anyone polling.
                if (t->changedThisFrame) return false;
                // A finger the backend never ended: treat the new contact as a fresh touch.
                t->touch = Touch{e.id, e.position, Vec2{}, TouchPhase::Began};
                t->changedThisFrame = true;
                return true;
            }
            // With multi-touch off, a touch that ended this frame still counts as tracked until
            // the next beginFrame(), so a new finger is ignored then as well.
            if (!multiTouch_ && !tracked_.empty()) {
                // Each finger is listed once, so the single erase when it lifts clears it
                // completely.
                if (std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.id) == ignoredFingers_.end())
                    ignoredFingers_.push_back(e.id);
                return true;
            }
            tracked_.push_back({Touch{e.id, e.position, Vec2{}, TouchPhase::Began}, true});
            return true;
        }
        case RawKind::TouchMoved: {
            TrackedTouch* t = findTouch(e.id);
            // Moves of ignored or unknown fingers are consumed here, so they never hold up the
            // queue.
            if (!t) return true;
            if (t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) return false;
            // Several moves in one frame add up: from x 10 to 14 and then 19 gives a delta of 4 +
            // 5 = 9.
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            // A touch that began this frame keeps that phase even if it also moved, otherwise its
            // start would never be seen.
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            return true;
        }
        case RawKind::TouchEnded:
        case RawKind::TouchCanceled: {
            // The lift of an ignored finger only frees its id, so its next contact can count
            // again.
            auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.id);
            if (ignored != ignoredFingers_.end()) {
                ignoredFingers_.erase(ignored);
                return true;
            }
            TrackedTouch* t = findTouch(e.id);
            if (!t) return true;
            if (t->changedThisFrame) return false;
            // A cancel event carries no position, so the touch keeps its last one.
            if (e.kind == RawKind::TouchEnded) {
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
            }
            t->touch.phase = e.kind == RawKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            t->changedThisFrame = true;
            return true;
        }
        case RawKind::MouseMoved:
            mousePresent_ = true;
            mousePosition_ = e.position;
            return true;
        case RawKind::MouseButton: {
            int b = e.id;
            // One edge per button per frame: press, release, press queued together are spread over
            // three frames.
            if (down_[b] || up_[b]) return false;
            mousePresent_ = true;
            // A repeated press or release changes nothing and must not raise a second edge.
            if (e.down == held_[b]) return true;
            mousePosition_ = e.position;
            held_[b] = e.down;
            (e.down ? down_ : up_)[b] = true;
            return true;
        }
        case RawKind::KeyDown:
            keysDown_.push_back(static_cast<Key>(e.id));
            return true;
        case RawKind::Text:
            text_ += e.text;
            return true;
    }
    return true;
}

}  // namespace engine
