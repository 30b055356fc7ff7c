#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
class SceneObject;

// A value between minValue and maxValue, set by pressing or dragging along its track (the
// slider's own rectangle). The fill rectangle's anchors and the handle's follow the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear a change only.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    Listeners<float>& onValueChanged() { return onValueChanged_; }

    void setFillRect(SceneObject* fill) {
        fill_ = fill;
        updateVisuals();
    }
    void setHandleRect(SceneObject* handle) {
        handle_ = handle;
        updateVisuals();
    }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    void set(float v, bool notify);
    void setFromPointer(Vec2 screenPoint);
    void updateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Listeners<float> onValueChanged_;
    Ref<SceneObject> fill_;
    Ref<SceneObject> handle_;
};

}  // namespace engine
