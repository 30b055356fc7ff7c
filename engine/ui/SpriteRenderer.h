#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite in the world, outside any canvas: a quad of the sprite's natural size (one world
// unit a pixel) centred on its object, drawn through the camera. Never hit by pointers.
class SpriteRenderer : public Component {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { changeDrawn(sprite_, std::move(sprite)); }
    Color color() const { return color_; }
    void setColor(Color c) { changeDrawn(color_, c); }
    // Mirrors the picture (the uv), not the quad.
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { changeDrawn(flipX_, on); }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { changeDrawn(flipY_, on); }
    // Higher orders draw over lower ones; equal orders in scene order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { changeDrawn(sortingOrder_, order); }

    // Bottom-left, top-left, top-right, bottom-right, like RectTransform::worldCorners.
    std::array<Vec3, 4> worldCorners() const;

private:
    Sprite sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
