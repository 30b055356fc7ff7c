/*
 * Fits overlay canvases to the screen and converts points between world, screen and local
 * rectangle space. updateForScreen() sizes and scales the rectangle with scaleFactor(), and the
 * conversions rely on the result: an overlay's world units are then pixels, while a world-space
 * canvas goes through worldCamera().
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Device.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"

namespace engine {

void Canvas::setMatchWidthOrHeight(float match) { changeDrawn(match_, Mathf::clamp01(match)); }

Camera* Canvas::worldCamera() const {
    if (Camera* c = camera_.get()) return c;
    return Camera::main();
}

void Canvas::setWorldCamera(Camera* camera) {
    if (camera_.get() == camera) return;
    camera_ = camera;
    DrawnChanges::note();
}

// Unusable sizes or factors give 1, so updateForScreen() can divide by the result. With a
// reference of 800x600 and a screen of 1600x900 the ratios are 2 and 1.5; 1.5 wins, and the canvas
// becomes about 1067x600 units.
float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    Vec2 screen = scene().device().screenPixels();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float byWidth = screen.x / referenceResolution_.x, byHeight = screen.y / referenceResolution_.y;
    return std::min(byWidth, byHeight);
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->alive() && cv->enabled()) return false;
    return true;
}

// Keeps climbing after a match, so the outermost enabled canvas wins; with none above, it is this
// one.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->alive() && cv->enabled()) root = cv;
    return root;
}

void Canvas::updateForScreen() {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = sceneObject().rectTransform();
    if (!rt) return;
    Vec2 screen = scene().device().screenPixels();
    float s = scaleFactor();
    rt->setAnchors(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f});
    rt->setPivot(Vec2{0.5f, 0.5f});
    rt->setSizeDelta(screen / s);
    rt->setLocalScale(Vec3{s, s, 1.0f});
    rt->setRotation(Quat::identity());
    rt->setPosition(Vec3{screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

std::optional<Vec2> Canvas::worldToScreen(Vec3 world) const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return Vec2{world.x, world.y};
    Camera* cam = worldCamera();
    if (!cam) return std::nullopt;
    Vec3 p = cam->worldToScreenPoint(world);
    // Points nearer than the near plane count as behind the camera.
    if (p.z < cam->nearClipPlane()) return std::nullopt;
    return Vec2{p.x, p.y};
}

// Casts a ray through the screen point onto the rectangle's plane. The hit may lie outside the
// rectangle; there is no result without a camera or when the ray misses the plane.
std::optional<Vec2> Canvas::screenToLocal(const RectTransform& rect, Vec2 screenPoint) const {
    Plane plane(rect.forward(), rect.position());
    Ray ray;
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        ray = Ray(Vec3{screenPoint.x, screenPoint.y, rect.position().z - 1000.0f}, Vec3::forward());
    } else {
        Camera* cam = worldCamera();
        if (!cam) return std::nullopt;
        ray = cam->screenPointToRay(screenPoint);
    }
    float enter = 0.0f;
    if (!plane.raycast(ray, enter)) return std::nullopt;
    return rect.inverseTransformPoint(ray.getPoint(enter)).xy();
}

}  // namespace engine
