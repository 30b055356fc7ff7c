/*
 * Works out from the canvas's world size and the camera's field of view how far back to stand,
 * then moves this component's own object there, centered on the canvas position in x and y.
 */
#include "foundation/device/CanvasFramer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/util/Extensions.h"

namespace foundation {

void CanvasFramer::onFirstFrame() {
    if (!cam) cam = getComponent<engine::Camera>();
}

void CanvasFramer::frameCanvas() {
    engine::Canvas* target = canvas.get();
    engine::Camera* camera = cam.get();
    if (!target || !camera) return;
    engine::SceneObject& canvasObject = target->sceneObject();
    const engine::RectTransform* rect = canvasObject.rectTransform();
    const auto box = rect ? Extensions::worldRect(*rect) : Extensions::worldRect(canvasObject.transform());
    // A view narrower than the canvas is filled by its width instead, so no side is cut off.
    const float aspect = camera->aspect();
    // A box 16 wide and 9 high at aspect 1 gives 16; at aspect 2 it gives 9.
    const float h = aspect > 0.0f && std::isfinite(aspect) ? std::max(box.height, box.width / aspect) : box.height;
    const engine::Vec3 at = canvasObject.transform().position();
    // The factor turns degrees into radians. A height of 10 at 90 degrees gives 5.
    const float distance = h * 0.5f / std::tan(camera->fieldOfView() * 0.017453292f * 0.5f);
    transform().setPosition({at.x, at.y, -distance});
}

void CanvasFramer::shake() {}

}  // namespace foundation
