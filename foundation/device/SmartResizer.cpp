/*
 * Shifts the object's own rectangle by offsets that depend on the screen, and does nothing without
 * a rectangle.
 */
#include "foundation/device/SmartResizer.h"

#include "engine/core/SceneObject.h"
#include "foundation/device/SmartCanvas.h"

namespace foundation {

void SmartResizer::onCreate() {
    mTransform = sceneObject().rectTransform();
    adjustSizes();
}

void SmartResizer::adjustSizes() {
    if (!mTransform) return;
    const bool safe = SmartCanvas::useSafeArea();
    // Added to the present offsets, so a second call would shift the rectangle again.
    mTransform->setOffsetMin(mTransform->offsetMin() + (safe ? offsetMinIPhoneX : offsetMinAndroid));
    mTransform->setOffsetMax(mTransform->offsetMax() + (safe ? offsetMaxIPhoneX : offsetMaxAndroid));
}

}  // namespace foundation
