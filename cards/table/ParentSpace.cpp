/*
 * Caches one parent's world matrix and rotation and converts child placements between local and
 * world space with them. The constructor takes both readings, so later changes to the parent are
 * not seen; the inverse matrix is built by the first setPosition and then reused.
 */
#include "cards/table/ParentSpace.h"

#include "engine/core/Transform.h"

namespace cards {

ParentSpace::ParentSpace(const engine::Transform* parent) : parent_(parent) {
    if (!parent_) return;
    localToWorld_ = parent_->localToWorldMatrix();
    rotation_ = parent_->rotation();
}

bool ParentSpace::holds(const engine::Transform& child) const { return child.parent() == parent_; }

// At the root the values pass through untouched, as Transform passes them, rather than through
// an identity matrix that could turn a -0 into a 0.
engine::Vec3 ParentSpace::transformPoint(engine::Vec3 localPoint) const {
    return parent_ ? localToWorld_.multiplyPoint3x4(localPoint) : localPoint;
}

engine::Vec3 ParentSpace::position(const engine::Transform& child) const {
    return transformPoint(child.localPosition());
}

void ParentSpace::setPosition(engine::Transform& child, engine::Vec3 position) const {
    if (!parent_) {
        child.setLocalPosition(position);
        return;
    }
    if (!worldToLocal_) worldToLocal_ = localToWorld_.inverse();
    child.setLocalPosition(worldToLocal_->multiplyPoint3x4(position));
}

engine::Quat ParentSpace::rotation(const engine::Transform& child) const {
    return parent_ ? rotation_ * child.localRotation() : child.localRotation();
}

// The parent's inverse has to stand on the left: rotation() computes parent * local, so
// inverse(parent) * world gives back the local part.
void ParentSpace::setRotation(engine::Transform& child, engine::Quat rotation) const {
    child.setLocalRotation(parent_ ? rotation_.inverse() * rotation : rotation);
}

}  // namespace cards
