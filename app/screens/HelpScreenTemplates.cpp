#include "app/screens/HelpScreenTemplates.h"

#include <stdexcept>

#include "app/screens/PageControl.h"
#include "app/screens/PagedScrollView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Art.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using foundation::Colors;

namespace {

constexpr Color rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

// Anchored at one point of the parent, centred on `position` from it.
SceneObject& rect(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    auto& object = scene.createRect(std::move(name), parent);
    auto* rt = object.rectTransform();
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return object;
}

// Spanning the parent from anchorMin to anchorMax, `inset` in from each side.
SceneObject& spanning(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 anchorMin,
                      Vec2 anchorMax, Vec2 inset = Vec2::zero()) {
    auto& object = scene.createRect(std::move(name), parent);
    auto* rt = object.rectTransform();
    rt->setAnchors(anchorMin, anchorMax);
    rt->setAnchoredPosition(Vec2::zero());
    rt->setSizeDelta(inset * -2.0f);
    return object;
}

engine::Image& image(SceneObject& object, const engine::Sprite& sprite, Color color) {
    auto& img = object.addComponent<engine::Image>();
    img.setSprite(sprite);
    img.setColor(color);
    return img;
}

}  // namespace

PagedScrollParts buildPagedScrollView(engine::Scene& scene, SceneObject* parent, Vec2 position, Vec2 size,
                                      int pageCount) {
    if (pageCount < 1) throw std::invalid_argument("a paged scroll view needs at least one page");
    constexpr float dotSide = 14.0f;
    constexpr float dotsBelow = 34.0f;  // from the window's bottom edge to the dots' middle
    const float n = static_cast<float>(pageCount);

    engine::Scene::Batch batch(scene);
    PagedScrollParts parts;
    auto& window = rect(scene, parent, "PagedScrollView", {0.5f, 0.5f}, position, size);
    // Invisible, but it takes the drags that start between two pages.
    image(window, engine::Art::sprite("ui/white"), Colors::clear());
    window.addComponent<engine::Mask>();

    // The strip spans pageCount windows, its pivot on the middle of the first page, so page k
    // shows when the strip sits pageCount × k to the left.
    auto& strip = spanning(scene, &window, "content", {0.0f, 0.0f}, {n, 1.0f});
    strip.rectTransform()->setPivot({0.5f / n, 0.5f});
    for (int k = 0; k < pageCount; ++k) {
        const float kf = static_cast<float>(k);
        parts.pages.emplace_back(
            &spanning(scene, &strip, "page" + std::to_string(k), {kf / n, 0.0f}, {(kf + 1.0f) / n, 1.0f}));
    }

    auto& row = rect(scene, parent, "PageControl", {0.5f, 0.5f},
                     {position.x, position.y - size.y / 2.0f - dotsBelow}, {size.x, dotSide});
    auto& layout = row.addComponent<engine::HorizontalLayoutGroup>();
    layout.setSpacing(dotSide);
    layout.setChildAlignment(engine::Alignment::MiddleCenter);
    auto& dots = row.addComponent<PageControl>();
    dots.pagePrefab = foundation::Prefab([](engine::Scene& s) -> SceneObject& {
        auto& dot = s.createRect("dot");
        dot.rectTransform()->setSizeDelta({dotSide, dotSide});
        image(dot, engine::Art::sprite("ui/dot"), Colors::white(0.3f)).setRaycastTarget(false);
        return dot;
    });
    dots.inactivePageColor = Colors::white(0.3f);
    dots.activePageColor = Colors::white();

    auto& view = window.addComponent<PagedScrollView>();
    view.content = &strip;
    view.pageControl = &dots;
    view.maxPages = pageCount;
    parts.scrollView = &view;
    parts.pageControl = &dots;
    return parts;
}

}  // namespace app
