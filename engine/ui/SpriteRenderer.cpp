/*
 * Places a sprite's quad in the world by sending its half-size corners, centred on the local
 * origin, through the object's local-to-world matrix.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::array<Vec3, 4> SpriteRenderer::worldCorners() const {
    float hx = sprite_.size.x * 0.5f;
    float hy = sprite_.size.y * 0.5f;
    Mat4 m = transform().localToWorldMatrix();
    return {m.multiplyPoint3x4(Vec3{-hx, -hy, 0.0f}), m.multiplyPoint3x4(Vec3{-hx, hy, 0.0f}),
            m.multiplyPoint3x4(Vec3{hx, hy, 0.0f}), m.multiplyPoint3x4(Vec3{hx, -hy, 0.0f})};
}

}  // namespace engine
