#pragma once

#include <optional>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace cards {

// The world placement of one transform, read once. Every world read or write of a child walks
// the whole hierarchy above it (and a write inverts it); a pile relaying its cards under its
// anchor would do that four times a card. Each answer is computed exactly as Transform computes
// it, so a child placed through the space lands on the same values as one placed directly.
// Valid while neither the transform nor any ancestor of it changes.
class ParentSpace {
public:
    // A null parent is the scene root: world and local placement are one.
    explicit ParentSpace(const engine::Transform* parent);

    // Whether child lies directly under this space's transform, so the child answers below apply.
    bool holds(const engine::Transform& child) const;

    // The parent's own world placement.
    engine::Vec3 transformPoint(engine::Vec3 localPoint) const;
    engine::Quat rotation() const { return rotation_; }

    // A child's world placement.
    engine::Vec3 position(const engine::Transform& child) const;
    void setPosition(engine::Transform& child, engine::Vec3 position) const;
    engine::Quat rotation(const engine::Transform& child) const;
    void setRotation(engine::Transform& child, engine::Quat rotation) const;

private:
    const engine::Transform* parent_;
    engine::Mat4 localToWorld_;
    // Inverted on the first write: a relayout that finds every card in place writes none.
    mutable std::optional<engine::Mat4> worldToLocal_;
    engine::Quat rotation_;
};

}  // namespace cards
