/*
 * Builds the shared pop-up pieces in layers. `rect` and `stretched` make placed objects, `image`
 * and `label` put a picture or text on them, and `modalWindow` and `buttonRow` combine these into
 * a dimmed window and its buttons. The last two are separate calls: the caller passes the window
 * object and the same window size on to `buttonRow`, which works out its layout from that size
 * alone.
 */
#include "app/ui/TemplateParts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Art.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app::layout {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color titleInk = rgb(0x1F2A37);
constexpr Color messageInk = rgb(0x4B5563);
constexpr Color buttonInk = rgb(0x14261B);

}  // namespace

SceneObject& rect(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    auto& object = scene.createRect(std::move(name), parent);
    auto* rt = object.rectTransform();
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return object;
}

SceneObject& stretched(engine::Scene& scene, SceneObject* parent, std::string name) {
    auto& object = scene.createRect(std::move(name), parent);
    auto* rt = object.rectTransform();
    // Anchors at opposite corners make the size delta a difference from the parent's size, so zero
    // keeps the object exactly as large as the parent, even after the parent is resized.
    rt->setAnchors(Vec2::zero(), Vec2::one());
    rt->setAnchoredPosition(Vec2::zero());
    rt->setSizeDelta(Vec2::zero());
    return object;
}

engine::Image& image(SceneObject& object, const char* picture, Color color) {
    auto& img = object.addComponent<engine::Image>();
    img.setSprite(engine::Art::sprite(picture));
    img.setColor(color);
    return img;
}

engine::TextLabel& label(SceneObject& object, const std::string& text, float size, Color color) {
    auto& l = object.addComponent<engine::TextLabel>();
    l.setText(text);
    l.setFontSize(size);
    l.setColor(color);
    l.setAlignment(engine::Alignment::MiddleCenter);
    l.setRaycastTarget(false);
    return l;
}

void shrinkToFit(engine::TextLabel& text, float smallest) {
    text.setFontSizeMin(smallest);
    text.setOverflow(engine::TextOverflow::ShrinkToFit);
}

ModalWindow modalWindow(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 windowSize,
                        const ModalText& text) {
    constexpr float textInset = 60.0f;
    constexpr float messageTop = 96.0f;

    ModalWindow parts;
    parts.root = &stretched(scene, parent, std::move(name));
    parts.root->addComponent<engine::CanvasGroup>();
    image(*parts.root, "ui/white", rgb(0x05080C, 0.6f));

    parts.window = &rect(scene, parts.root, "window", {0.5f, 0.5f}, {0.0f, 10.0f}, windowSize);
    image(*parts.window, "ui/panel", Color::white());
    parts.title = &label(
        rect(scene, parts.window, "title", {0.5f, 1.0f}, {0.0f, -58.0f}, {windowSize.x - textInset, 48.0f}),
        text.title, 34.0f, titleInk);
    parts.title->setFontStyle(engine::FontStyle::Bold);
    // The position is the label's centre, so half the height is added to keep its upper edge 96
    // below the window's top whatever the height: 92 puts the centre at -142. The title spans 34
    // to 82 below the top, which leaves 14 between them.
    parts.message = &label(
        rect(scene, parts.window, "message", {0.5f, 1.0f}, {0.0f, -messageTop - text.messageHeight / 2.0f},
             {windowSize.x - textInset, text.messageHeight}),
        text.message, 22.0f, messageInk);
    shrinkToFit(*parts.message, 16.0f);
    return parts;
}

std::vector<engine::Button*> buttonRow(engine::Scene& scene, SceneObject& window, Vec2 windowSize,
                                       const std::vector<ButtonLook>& buttons) {
    constexpr float margin = 36.0f;
    constexpr float gap = 18.0f;
    constexpr float rowCentre = 72.0f;
    constexpr float buttonHeight = 74.0f;

    std::vector<engine::Button*> made;
    const float count = static_cast<float>(buttons.size());
    // What the margins and gaps leave is shared equally. A window 460 wide with two buttons gives
    // (460 - 72 - 18) / 2 = 185 each, with centres at -101.5 and 101.5. An empty list skips the
    // division by zero and returns no buttons.
    const float width = count > 0.0f ? (windowSize.x - 2.0f * margin - gap * (count - 1.0f)) / count : 0.0f;
    float x = -windowSize.x / 2.0f + margin + width / 2.0f;
    for (const auto& look : buttons) {
        // Anchored to the window's bottom edge, so the row spans 35 to 109 above it whatever the
        // window's height.
        auto& object = rect(scene, &window, look.label, {0.5f, 0.0f}, {x, rowCentre}, {width, buttonHeight});
        image(object, "ui/button", look.color);
        made.push_back(&object.addComponent<engine::Button>());
        auto& text = label(rect(scene, &object, "text", {0.5f, 0.5f}, {0.0f, 3.0f}, {width - 16.0f, 50.0f}),
                           look.label, 26.0f, buttonInk);
        text.setFontStyle(engine::FontStyle::Bold);
        shrinkToFit(text, 16.0f);
        x += width + gap;
    }
    return made;
}

}  // namespace app::layout
