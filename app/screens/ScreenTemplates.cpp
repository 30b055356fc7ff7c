#include "app/screens/ScreenTemplates.h"

#include <algorithm>
#include <cmath>

#include "app/screens/AlertDialog.h"
#include "app/screens/LoadingScreenView.h"
#include "app/screens/TransitionView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/ButtonFuse.h"
#include "foundation/util/Colors.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 referenceScreen{540.0f, 960.0f};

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

// Covering the parent exactly, so a position of 0 covers the screen.
SceneObject& stretched(engine::Scene& scene, SceneObject* parent, std::string name) {
    auto& object = scene.createRect(std::move(name), parent);
    auto* rt = object.rectTransform();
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
    // Text never takes a touch meant for the button or window under it.
    l.setRaycastTarget(false);
    return l;
}

// Long text gets smaller rather than spilling over its window's or button's edges.
void shrinkToFit(engine::TextLabel& text, float smallest) {
    text.setFontSizeMin(smallest);
    text.setOverflow(engine::TextOverflow::ShrinkToFit);
}

// A ring with a tail that fades towards its start, white so that the image colour tints it.
engine::ArtPicture spinner() {
    constexpr int side = 96;
    constexpr float radius = 36.0f;
    constexpr float halfWidth = 6.0f;
    constexpr float sweep = 300.0f;
    engine::ArtPicture picture{spinnerPicture, engine::PixelBuffer(side, side), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 centre{side / 2.0f, side / 2.0f};
    painter.fill([=](Vec2 p) { return engine::art::arc(p, centre, radius, halfWidth, 0.0f, sweep); },
                 painter.whole(),
                 [=](Vec2 p) {
                     // Picture rows run down, so the angle counts the other way round from the arc's.
                     float degrees = std::atan2(centre.y - p.y, p.x - centre.x) * engine::Mathf::Rad2Deg;
                     if (degrees < 0.0f) degrees += 360.0f;
                     const float along = std::clamp(degrees / sweep, 0.0f, 1.0f);
                     return Color{1.0f, 1.0f, 1.0f, 0.15f + 0.85f * along * along};
                 });
    return picture;
}

}  // namespace

SceneObject& buildPopupLayer(engine::Scene& scene, int sortingOrder) {
    auto& layer = scene.createRect("PopupCanvas");
    auto& canvas = layer.addComponent<engine::Canvas>();
    canvas.setReferenceResolution(referenceScreen);
    canvas.setMatchWidthOrHeight(0.5f);
    canvas.setSortingOrder(sortingOrder);
    return layer;
}

TransitionView& buildTransitionView(engine::Scene& scene, SceneObject* parent) {
    engine::Scene::Batch batch(scene);
    auto& curtain = stretched(scene, parent, "TransitionView");
    auto& group = curtain.addComponent<engine::CanvasGroup>();
    auto& fill = image(curtain, "ui/white", foundation::Colors::black(1.0f));
    auto& view = curtain.addComponent<TransitionView>();
    view.canvasGroup = &group;
    view.images = {&fill};
    return view;
}

LoadingScreenView& buildLoadingScreenView(engine::Scene& scene, SceneObject* parent,
                                          engine::PictureRegistry& pictures) {
    if (!pictures.has(spinnerPicture)) pictures.add(spinner());
    engine::Scene::Batch batch(scene);
    auto& overlay = stretched(scene, parent, "LoadingScreenView");
    auto& group = overlay.addComponent<engine::CanvasGroup>();
    image(overlay, "ui/white", rgb(0x0E141C, 0.88f));
    auto& ring = rect(scene, &overlay, "icon", {0.5f, 0.5f}, {0.0f, 40.0f}, {88.0f, 88.0f})
                     .addComponent<engine::Image>();
    ring.setSprite(pictures.sprite(spinnerPicture));
    ring.setColor(rgb(0x7FD8A0));
    ring.setRaycastTarget(false);
    auto& message = label(rect(scene, &overlay, "label", {0.5f, 0.5f}, {0.0f, -50.0f}, {460.0f, 44.0f}), "",
                          26.0f, rgb(0xE8EDF2));
    auto& view = overlay.addComponent<LoadingScreenView>();
    view.canvasGroup = &group;
    view.label = &message;
    view.icon = &ring;
    return view;
}

AlertDialogParts buildAlertDialog(engine::Scene& scene, SceneObject* parent,
                                  const AlertDialogContent& content) {
    constexpr Vec2 windowSize{450.0f, 330.0f};
    constexpr float margin = 36.0f;
    constexpr float gap = 18.0f;
    constexpr float buttonHeight = 74.0f;
    constexpr float fuseHeight = 8.0f;

    engine::Scene::Batch batch(scene);
    AlertDialogParts parts;
    auto& root = stretched(scene, parent, "AlertDialog");
    root.addComponent<engine::CanvasGroup>();
    image(root, "ui/white", rgb(0x05080C, 0.6f));

    auto& window = rect(scene, &root, "window", {0.5f, 0.5f}, {0.0f, 10.0f}, windowSize);
    image(window, "ui/panel", Color::white());
    parts.title =
        &label(rect(scene, &window, "title", {0.5f, 1.0f}, {0.0f, -58.0f}, {windowSize.x - 60.0f, 48.0f}),
               content.title, 34.0f, rgb(0x1F2A37));
    parts.title->setFontStyle(engine::FontStyle::Bold);
    parts.message =
        &label(rect(scene, &window, "message", {0.5f, 1.0f}, {0.0f, -142.0f}, {windowSize.x - 60.0f, 92.0f}),
               content.message, 22.0f, rgb(0x4B5563));
    shrinkToFit(*parts.message, 16.0f);

    const float count = static_cast<float>(content.buttons.size());
    const float width = count > 0.0f ? (windowSize.x - 2.0f * margin - gap * (count - 1.0f)) / count : 0.0f;
    float x = -windowSize.x / 2.0f + margin + width / 2.0f;
    for (const auto& spec : content.buttons) {
        auto& object = rect(scene, &window, spec.label, {0.5f, 0.0f}, {x, 72.0f}, {width, buttonHeight});
        image(object, "ui/button", spec.color);
        auto& button = object.addComponent<engine::Button>();
        if (spec.onClick) button.onClick().add(spec.onClick);
        auto& text = label(rect(scene, &object, "text", {0.5f, 0.5f}, {0.0f, 3.0f}, {width - 16.0f, 50.0f}),
                           spec.label, 26.0f, rgb(0x14261B));
        text.setFontStyle(engine::FontStyle::Bold);
        shrinkToFit(text, 16.0f);
        if (spec.fused) {
            // The fuse burns along a track just under the button.
            auto& track = rect(scene, &object, "fuseBG", {0.5f, 0.0f}, {0.0f, -fuseHeight - 2.0f},
                               {width - 24.0f, fuseHeight});
            auto& trackImage = image(track, "ui/white", rgb(0x1F2A37, 0.18f));
            trackImage.setRaycastTarget(false);
            auto& bar = stretched(scene, &track, "fuseFG");
            auto& barImage = image(bar, "ui/white", Color::lerp(spec.color, rgb(0x1F2A37), 0.35f));
            barImage.setRaycastTarget(false);
            auto& fuse = object.addComponent<foundation::ButtonFuse>();
            fuse.fuseBG = &trackImage;
            fuse.fuseFG = &barImage;
        }
        parts.buttons.push_back(&button);
        x += width + gap;
    }

    auto& dialog = root.addComponent<AlertDialog>();
    dialog.dialogTransform = &window;
    parts.dialog = &dialog;
    root.setActive(false);
    return parts;
}

}  // namespace app
