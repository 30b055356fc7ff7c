/*
 * Limits the fill amount and fits the picture's rectangle to the sprite's proportions.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::setFillAmount(float amount) { changeDrawn(fillAmount_, Mathf::clamp01(amount)); }

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect{};
    Rect r = rt->rect();
    if (!preserveAspect_ || sprite_.size.x <= 0.0f || sprite_.size.y <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    float spriteRatio = sprite_.size.x / sprite_.size.y;
    float rectRatio = r.width / r.height;
    // Width is the limit here: a 200x100 sprite in a 100x100 rectangle becomes 50 high, with 25
    // left free above and below.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return Rect{r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteRatio;
    return Rect{r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

}  // namespace engine
