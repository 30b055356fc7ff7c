#pragma once

#include "engine/core/DrawnChanges.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The hierarchy
// itself lives in SceneObject; this class only does the maths along it.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner_; }
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorld = true);

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 position) { changeDrawn(localPosition_, position); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation) { changeDrawn(localRotation_, rotation.normalized()); }
    // Degrees, applied Z, then X, then Y; read back in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { changeDrawn(localRotation_, Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) { changeDrawn(localScale_, scale); }

    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The world scale, exact only without skew (no rotated non-uniform parents).
    Vec3 lossyScale() const;

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    // Rotation only.
    Vec3 transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
    Vec3 inverseTransformDirection(Vec3 worldDirection) const {
        return rotation().inverse() * worldDirection;
    }
    // Rotation and scale, no translation.
    Vec3 transformVector(Vec3 localVector) const;

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

protected:
    SceneObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_ = Quat::identity();
    Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
