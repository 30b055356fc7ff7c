#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts changes to anything a scene draws or pointers hit: objects made, moved, reordered,
// shown, hidden or destroyed, components added, enabled, disabled or destroyed, and every
// property the scene drawer or the event system's hit test reads. A window whose count has not
// moved since its last picture has nothing new to show and skips building the frame, and a
// resting pointer looks up nothing anew, so every such change must go through a setter that
// notes it. A setter handed the value it already holds notes nothing, so a settled table stays still
// even when code sets the same values every frame.
class DrawnChanges {
public:
    static uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

// Stores `value` in `field`, noting a drawn change when it differs; true when it did.
template <class T, class V>
bool changeDrawn(T& field, V&& value) {
    if (field == value) return false;
    field = std::forward<V>(value);
    DrawnChanges::note();
    return true;
}

}  // namespace engine
