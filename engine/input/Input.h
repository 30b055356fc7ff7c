#pragma once

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

// Keys the engine knows of. Back is the Android back key (Escape on desktop); Return and
// Backspace edit the focused text field.
enum class Key { Back, Return, Backspace };

// Polled input. A backend feeds raw events between frames; at the start of each frame
// beginFrame() turns them into this frame's state (touch phases, button edges), which the
// event system then turns into pointer events.
//
// Raw events are applied in order. An event that would end a touch or button change begun
// in the same frame (a press and release between two frames) waits for the next frame, so
// a quick tap is still seen as a press in one frame and a release in the next.
class Input {
public:
    Input();

    // Backend side. Positions are pixels, origin bottom-left.
    void feedTouchBegan(int fingerId, Vec2 position);
    void feedTouchMoved(int fingerId, Vec2 position);
    void feedTouchEnded(int fingerId, Vec2 position);
    void feedTouchCanceled(int fingerId);
    void feedMouseMoved(Vec2 position);
    // button 0 is the primary button, 1 the secondary, 2 the middle one.
    void feedMouseButton(int button, bool down, Vec2 position);
    void feedKeyDown(Key key);
    // Typed text (UTF-8), for the focused text field.
    void feedText(std::string text);

    // Called by the engine first thing in a frame.
    void beginFrame();

    // Game side: this frame's state.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // In the order the fingers came down. Out of range gives a default touch.
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // Off: only the first finger down counts; fingers that come down while it is held are
    // ignored until they lift.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    Vec2 mousePosition() const { return mousePosition_; }
    // True once the backend has reported a mouse; touch-only devices never do.
    bool mousePresent() const { return mousePresent_; }
    bool getMouseButton(int button) const;      // held
    bool getMouseButtonDown(int button) const;  // went down this frame
    bool getMouseButtonUp(int button) const;    // went up this frame

    bool getKeyDown(Key key) const;
    bool backKeyDown() const { return getKeyDown(Key::Back); }
    // Text typed since the previous frame.
    const std::string& textThisFrame() const { return text_; }

private:
    enum class RawKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMoved,
        MouseButton,
        KeyDown,
        Text
    };
    struct RawEvent {
        RawKind kind;
        int id = 0;  // finger, button or key
        bool down = false;
        Vec2 position;
        std::string text;
    };
    struct TrackedTouch {
        Touch touch;
        bool changedThisFrame = false;  // began or ended this frame
    };
    static constexpr int buttonCount = 3;

    bool apply(const RawEvent& event);  // false: it must wait for the next frame
    TrackedTouch* findTouch(int fingerId);

    std::vector<RawEvent> raw_;
    std::vector<TrackedTouch> tracked_;
    std::vector<int> ignoredFingers_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
    bool mousePresent_ = false;
    Vec2 mousePosition_;
    bool held_[buttonCount] = {};
    bool down_[buttonCount] = {};
    bool up_[buttonCount] = {};
    std::vector<Key> keysDown_;
    std::string text_;
};

}  // namespace engine
