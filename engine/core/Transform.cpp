/*
 * Works out world values on demand by recursing through the owners' parents. Nothing is cached, so
 * a moved ancestor needs no invalidation, but the cost of a read grows with depth. World getters
 * combine the parent's world value with the local one; world setters take the parent's part out
 * and store the rest through the local setters.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (owner_) owner_->setParent(parent ? parent->sceneObject() : nullptr, keepWorld);
}

Mat4 Transform::localMatrix() const { return Mat4::TRS(localPosition(), localRotation_, localScale_); }

Mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    // The parent's matrix stands on the left, so the local one applies first: a point at x = 1
    // under an unrotated parent at x = 10 with scale 2 lands at 12.
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(Vec3 position) {
    const Transform* p = parent();
    // Goes through the virtual setter, so a subclass that stores its position differently is still
    // honoured.
    setLocalPosition(p ? p->inverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat rotation) {
    const Transform* p = parent();
    // Solves parent * local = world for local; the inverse must stay on the left because rotations
    // do not commute.
    setLocalRotation(p ? p->rotation().inverse() * rotation : rotation);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    return localToWorldMatrix().multiplyPoint3x4(localPoint);
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    return worldToLocalMatrix().multiplyPoint3x4(worldPoint);
}

Vec3 Transform::transformVector(Vec3 localVector) const {
    return localToWorldMatrix().multiplyVector(localVector);
}

}  // namespace engine
