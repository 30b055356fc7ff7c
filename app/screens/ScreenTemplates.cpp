/*
 * Assembles the object trees of the shared screens in code: a pop-up canvas, a curtain, a loading
 * overlay and an alert dialog. The three view builders share one order: open a scene batch, create
 * the objects, add the view component and hand it references to the parts it drives. Components
 * wake when the batch closes, by which time those references are set. The loading overlay also
 * registers its ring picture, painted by a local function, in the given registry.
 */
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

using namespace layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Used both for the pixel buffer and for the size announced to the registry, so the two cannot
// drift apart.
constexpr int spinnerSide = 96;

// A ring with a tail that fades towards its start, white so that the image color tints it.
engine::ArtPicture spinner() {
    constexpr int side = spinnerSide;
    // The ring's outer edge lies at 36 + 6 = 42 from the centre at 48, which leaves a 6-pixel
    // margin inside the picture.
    constexpr float radius = 36.0f;
    constexpr float halfWidth = 6.0f;
    // The arc stops 60 degrees short of a full circle; the gap makes the rotation visible.
    constexpr float sweep = 300.0f;
    engine::ArtPicture picture{spinnerPicture, engine::PixelBuffer(side, side), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 centre{side / 2.0f, side / 2.0f};
    painter.fill([=](Vec2 p) { return engine::art::arc(p, centre, radius, halfWidth, 0.0f, sweep); },
                 painter.whole(),
                 [=](Vec2 p) {
                     // Picture rows run down, so the angle counts the other way round from the arc's.
                     float degrees = std::atan2(centre.y - p.y, p.x - centre.x) * engine::Mathf::Rad2Deg;
                     // atan2 yields -180 to 180 degrees; the lower half is shifted so that angles
                     // run from 0 to 360, as -90 becomes 270.
                     if (degrees < 0.0f) degrees += 360.0f;
                     // The clamp gives edge pixels just past the 300-degree end full strength
                     // instead of overshooting.
                     const float along = std::clamp(degrees / sweep, 0.0f, 1.0f);
                     // Squaring keeps the tail faint for longer: at 150 degrees along is 0.5 and
                     // alpha 0.15 + 0.85 * 0.25 = 0.3625, while the head reaches 1.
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
    // Delays the view's onCreate until canvasGroup and images are set; onCreate hides the curtain
    // through canvasGroup and would otherwise find it null.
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
    // Later builds with the same registry reuse the picture. The painter is passed as a function
    // with its size stated up front, and this must precede the sprite lookup below.
    if (!pictures.has(spinnerPicture))
        pictures.addDeferred(spinnerPicture, spinnerSide, spinnerSide, {}, spinner);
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
    constexpr float fuseHeight = 8.0f;

    engine::Scene::Batch batch(scene);
    AlertDialogParts parts;
    const auto modal =
        modalWindow(scene, parent, "AlertDialog", windowSize, {content.title, content.message});
    parts.title = modal.title;
    parts.message = modal.message;

    std::vector<ButtonLook> looks;
    // Looks keep the order of content.buttons, because the loop below pairs each built button with
    // its spec by index.
    for (const auto& spec : content.buttons) looks.push_back({spec.label, spec.color});
    const auto buttons = buttonRow(scene, *modal.window, windowSize, looks);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& spec = content.buttons[i];
        auto& button = *buttons[i];
        auto& object = button.sceneObject();
        // An empty callback is not registered, since calling an empty std::function throws. Such a
        // button simply has no listener from here.
        if (spec.onClick) button.onClick().add(spec.onClick);
        if (spec.fused) {
            // The fuse burns along a track just under the button.
            const float width = object.rectTransform()->sizeDelta().x;
            // Anchored to the middle of the button's bottom edge and shifted down by 8 + 2 = 10; a
            // button 200 wide gets a track of 176.
            auto& track = rect(scene, &object, "fuseBG", {0.5f, 0.0f}, {0.0f, -fuseHeight - 2.0f},
                               {width - 24.0f, fuseHeight});
            auto& trackImage = image(track, "ui/white", rgb(0x1F2A37, 0.18f));
            trackImage.setRaycastTarget(false);
            auto& bar = stretched(scene, &track, "fuseFG");
            auto& barImage = image(bar, "ui/white", Color::lerp(spec.color, rgb(0x1F2A37), 0.35f));
            barImage.setRaycastTarget(false);
            // Sits on the button's own object, and the open batch lets both fuse images be
            // assigned before it wakes.
            auto& fuse = object.addComponent<foundation::ButtonFuse>();
            fuse.fuseBG = &trackImage;
            fuse.fuseFG = &barImage;
        }
        parts.buttons.push_back(&button);
    }

    auto& dialog = modal.root->addComponent<AlertDialog>();
    dialog.dialogTransform = modal.window;
    parts.dialog = &dialog;
    // Switched off while this batch is still open, so the dialog is already inactive when its
    // components are due to wake.
    modal.root->setActive(false);
    return parts;
}

}  // namespace app
