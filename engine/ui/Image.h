#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over its rectangle (nine-sliced when the sprite has borders), tinted by
// its color, showing the part that the fill amount leaves.
class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { changeDrawn(sprite_, std::move(sprite)); }

    // 1 shows the whole picture. Horizontal fills from the left (origin 0) or the right (1),
    // Vertical from the bottom (0) or the top (1), Radial360 sweeps from the top (origin 0),
    // right (1), bottom (2) or left (3), clockwise unless told otherwise.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { changeDrawn(fillMethod_, method); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { changeDrawn(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { changeDrawn(fillClockwise_, clockwise); }

    // Keeps the sprite's width-to-height ratio inside the rectangle (centred, letterboxed).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { changeDrawn(preserveAspect_, on); }

    // The part of the rectangle (local space) the picture covers, before the fill.
    Rect drawRect() const;

private:
    Sprite sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
