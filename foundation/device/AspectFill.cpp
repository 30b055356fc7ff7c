#include "foundation/device/AspectFill.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "foundation/util/Extensions.h"

namespace foundation {

void AspectFill::SetScaleToFill() {
    if (!img) img = getComponent<engine::Image>();
    engine::Image* picture = img.get();
    if (!picture) return;
    engine::RectTransform* own = sceneObject().rectTransform();
    engine::SceneObject* parentObject = sceneObject().parent();
    engine::RectTransform* parent = parentObject ? parentObject->rectTransform() : nullptr;
    if (!own || !parent) return;

    // The engine knows a sprite's own pixel size and its part of the texture, not the
    // texture's size: the whole texture is the sprite's size over its uv extent.
    const engine::Sprite& sprite = picture->sprite();
    if (sprite.empty() || sprite.uv.width <= 0.0f || sprite.uv.height <= 0.0f) return;
    const float a = sprite.size.x / sprite.uv.width;
    const float b = sprite.size.y / sprite.uv.height;
    if (a <= 0.0f || b <= 0.0f) return;

    const engine::Rect r = Extensions::worldRect(*own);
    const engine::Rect p = Extensions::worldRect(*parent);
    const float ratio = a / b;
    if (p.width > r.height * ratio) {
        // The engine has no aspect-ratio fitter that would fight this; nothing to switch off.
        const engine::Rect local = parent->rect();
        own->setOffsetMin({0.0f, -(local.width / ratio - local.height)});
        own->setOffsetMax({0.0f, 0.0f});
    }
}

}  // namespace foundation
