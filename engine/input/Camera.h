#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A perspective camera placed by its object's transform, looking along its forward (+Z).
// It sees the whole screen; screen points are pixels with the origin bottom-left.
class Camera : public Component {
public:
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void setFieldOfView(float degrees) { changeDrawn(fieldOfView_, degrees); }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float distance) { changeDrawn(near_, distance); }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float distance) { changeDrawn(far_, distance); }
    // The color the renderer clears the screen with.
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { changeDrawn(background_, c); }

    // Width over height of the running engine's screen.
    float aspect() const;
    Vec2 screenSize() const;
    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;

    // From the camera's position through the screen point.
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Where that ray meets the plane; nothing when it runs parallel or the plane is behind.
    std::optional<Vec3> screenPointToPlane(Vec2 screenPoint, const Plane& plane) const;
    std::optional<Vec3> screenPointToWorldOnZ(Vec2 screenPoint, float z = 0.0f) const;
    // x, y in pixels; z is the distance in front of the camera along its forward (negative
    // behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The inverse: z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;

    // The camera set by setMain while it lives, else the first active and enabled camera.
    static Camera* main();
    static void setMain(Camera* camera);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_ = Color::black();
};

}  // namespace engine
