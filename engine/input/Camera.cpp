/*
 * Converts between screen pixels and world space for a perspective camera, and picks the main
 * camera. The conversions go through normalised coordinates from -1 to 1 and a camera space whose
 * z is depth along the view direction. Screen size is read from the scene's device on each call,
 * so results follow a resize. The enabled list and the override are shared by all scenes; onEnable
 * and onDisable maintain the list that main searches.
 */
#include "engine/input/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Device.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled; Refs, so a destroyed one never dangles.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
Ref<Camera>& mainOverride() {
    static Ref<Camera> camera;
    return camera;
}
}  // namespace

Vec2 Camera::screenSize() const { return scene().device().screenPixels(); }

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x / s.y;
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView_, aspect(), near_, far_); }

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::worldToCamera(transform().position(), transform().rotation());
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    Vec2 s = screenSize();
    // On a screen 1920 wide, pixel 0 maps to -1, 960 to 0 and 1920 to 1.
    float ndcX = screenPoint.x / s.x * 2.0f - 1.0f;
    float ndcY = screenPoint.y / s.y * 2.0f - 1.0f;
    float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // The field of view is vertical: y uses its half-angle tangent directly, and x is widened by
    // the aspect ratio.
    Vec3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
    return Ray(transform().position(), transform().rotation() * local);
}

std::optional<Vec3> Camera::screenPointToPlane(Vec2 screenPoint, const Plane& plane) const {
    Ray ray = screenPointToRay(screenPoint);
    float enter = 0.0f;
    if (!plane.raycast(ray, enter)) return std::nullopt;
    return ray.getPoint(enter);
}

std::optional<Vec3> Camera::screenPointToWorldOnZ(Vec2 screenPoint, float z) const {
    return screenPointToPlane(screenPoint, Plane(Vec3::forward(), Vec3{0.0f, 0.0f, z}));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    Vec2 s = screenSize();
    // A point level with the camera has no projection, so the screen centre stands in for the
    // division by a depth near zero.
    if (std::fabs(local.z) < 1e-6f) return Vec3{s.x * 0.5f, s.y * 0.5f, local.z};
    float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float ndcX = local.x / (local.z * tanHalf * aspect());
    float ndcY = local.y / (local.z * tanHalf);
    // The depth is returned in z; it is negative for points behind the camera, whose x and y come
    // out mirrored, so callers should check its sign.
    return Vec3{(ndcX + 1.0f) * 0.5f * s.x, (ndcY + 1.0f) * 0.5f * s.y, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 s = screenSize();
    float ndcX = screen.x / s.x * 2.0f - 1.0f;
    float ndcY = screen.y / s.y * 2.0f - 1.0f;
    float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // Undoes worldToScreenPoint: screen.z is depth along the view direction, not distance from the
    // camera, and a depth of 0 gives the camera's own position.
    Vec3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main() {
    // An override that is disabled or inactive is passed over but not forgotten, so it wins again
    // once active.
    if (Camera* c = mainOverride().get(); c && c->isActiveAndEnabled()) return c;
    auto& cameras = enabledCameras();
    // Refs to destroyed cameras must go first, since the loop below dereferences every entry.
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& r) { return !r; }),
                  cameras.end());
    for (auto& r : cameras)
        if (r->isActiveAndEnabled()) return r.get();
    return nullptr;
}

void Camera::setMain(Camera* camera) {
    if (mainOverride().get() != camera) DrawnChanges::note();
    // Null clears the override and hands the choice back to the enabled list.
    mainOverride() = camera;
}

void Camera::onEnable() { enabledCameras().emplace_back(this); }

void Camera::onDisable() {
    auto& cameras = enabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), Ref<Camera>(this)), cameras.end());
}

}  // namespace engine
