/*
 * Paints the pointing hand used for tips and builds two scene pieces: that hand and the bonus
 * bubble. The hand is drawn in code from distance functions, registered under two picture names,
 * then shown by two images hung so that the fingertip is the point that moves and turns. The
 * bubble is a prefab whose parts are all sized from the one size passed in, and whose view
 * component is given pointers to the picture and label it will fill.
 */
#include "cards/game/TableTipTemplates.h"

#include <algorithm>

#include "app/ui/TemplateParts.h"
#include "cards/game/StreakBonusView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cards {

namespace layout = app::layout;
using engine::Color;
using engine::Vec2;

namespace {

// Both pictures share this size, which lets one offset line them up. The shape's coordinates and
// the fingertip are written for a grid of 128, so they have to change along with it.
constexpr int handPixels = 128;
// The fingertip in the hand's picture, pixels from its top-left.
constexpr Vec2 fingertip{56.0f, 14.0f};

// The hand's outline as one shape: the raised index finger, the palm, the thumb and the
// knuckles of the folded fingers.
float handShape(Vec2 p) {
    using namespace engine::art;
    // The result is a signed distance in pixels, negative inside the hand. Taking the smallest of
    // several distances joins the parts into one outline, which is why each step folds into d.
    float d = capsule(p, {56.0f, 16.0f}, {56.0f, 70.0f}, 11.0f);
    d = std::min(d, roundedBox(p, {70.0f, 92.0f}, {30.0f, 26.0f}, 14.0f));
    d = std::min(d, capsule(p, {40.0f, 92.0f}, {26.0f, 70.0f}, 10.0f));
    for (float x : {76.0f, 90.0f}) d = std::min(d, circle(p, {x, 68.0f}, 9.5f));
    return d;
}

// Painted from back to front: soft shadow, dark outline, white hand. Each layer covers part of the
// one before, so the order matters.
engine::ArtPicture handArt() {
    engine::ArtPicture picture{
        TableTipTemplates::handPicture, engine::PixelBuffer(handPixels, handPixels), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    painter.fillSoft(
        [](Vec2 p) {
            return handShape(p - Vec2{3.0f, -4.0f}) - 2.0f;
        },
        painter.whole(), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f);
    // Subtracting 3.5 grows the shape by that many pixels: a point 3 outside the hand gives -0.5
    // and is painted dark. The white fill that follows stops at the true edge, leaving the rim
    // visible.
    painter.fill([](Vec2 p) { return handShape(p) - 3.5f; }, painter.whole(), layout::rgb(0x3A2A20));
    painter.fill(handShape, painter.whole(), Color::white());
    return picture;
}

// Holds a glow and a ring but no hand, so it is meant to lie over the hand picture instead of
// replacing it. Both are centred on the fingertip, so the mark meets the finger when the two
// images coincide.
engine::ArtPicture pressedArt() {
    engine::ArtPicture picture{
        TableTipTemplates::handPressedPicture, engine::PixelBuffer(handPixels, handPixels), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    painter.fillSoft([](Vec2 p) { return engine::art::circle(p, fingertip, 14.0f); }, painter.whole(),
                     Color{1.0f, 0.85f, 0.3f, 0.55f}, 6.0f);
    painter.fill([](Vec2 p) { return engine::art::arc(p, fingertip, 18.0f, 2.5f, 0.0f, 360.0f); },
                 painter.whole(), Color{1.0f, 0.9f, 0.45f, 1.0f});
    return picture;
}

engine::Image& handImage(engine::Scene& scene, engine::SceneObject& spinner, const char* name,
                         const char* picture, engine::PictureRegistry& pictures, float size) {
    // Placed so that the fingertip sits on the spinner's origin: the hand turns about it.
    const float scale = size / handPixels;
    // Pixels count down from the top while the layout counts up, hence the reversed y. At size 128
    // the offset is (8, -50): the fingertip lies 8 left of and 50 above the picture's centre,
    // which brings it to the origin. At size 64 both figures halve.
    const Vec2 offset{(handPixels * 0.5f - fingertip.x) * scale, (fingertip.y - handPixels * 0.5f) * scale};
    auto& object = layout::rect(scene, &spinner, name, {0.5f, 0.5f}, offset, {size, size});
    auto& image = object.addComponent<engine::Image>();
    image.setSprite(pictures.sprite(picture));
    // Starts at alpha zero, so a hand that has just been built stays unseen until its alpha is
    // raised.
    image.setColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

// The two pictures are added together, so finding the first stands for both and repeated calls do
// nothing. The painting functions are handed over uncalled, which keeps registration cheap.
void TableTipTemplates::registerPictures(engine::PictureRegistry& pictures) {
    if (pictures.has(handPicture)) return;
    pictures.addDeferred(handPicture, handPixels, handPixels, {}, handArt);
    pictures.addDeferred(handPressedPicture, handPixels, handPixels, {}, pressedArt);
}

// The size is captured by value, so the prefab can be used long after this call returns, each use
// building a separate bubble.
foundation::Prefab TableTipTemplates::bonusBubble(Vec2 size) {
    return foundation::Prefab([size](engine::Scene& scene) -> engine::SceneObject& {
        auto& bubble = scene.createRect("bonusBubble");
        bubble.rectTransform()->setSizeDelta(size);
        auto& face = bubble.addComponent<StreakBonusView>();
        // Created before the pill, picture and label so that it lies behind them; at one and a
        // half times the size it shows around the pill's edge.
        auto& glow = layout::rect(scene, &bubble, "glow", {0.5f, 0.5f}, {0.0f, 0.0f}, size * 1.5f);
        layout::image(glow, "ui/glow", Color{1.0f, 0.85f, 0.35f, 0.6f}).setRaycastTarget(false);
        // A dark pill under the points, so they read over any table.
        layout::image(layout::stretched(scene, &bubble, "pill"), "ui/button", Color{0.0f, 0.0f, 0.0f, 0.55f})
            .setRaycastTarget(false);
        // For a bubble of 200 by 80 the picture is 64 square and covers 8 to 72 from the left
        // edge.
        const float picture = size.y * 0.8f;
        auto& pictureObject =
            layout::rect(scene, &bubble, "picture", {0.0f, 0.5f}, {size.y * 0.5f, 0.0f}, {picture, picture});
        face.streakImg = &layout::image(pictureObject, "ui/dot", Color::white());
        face.streakImg->setRaycastTarget(false);
        // With the same 200 by 80 this gives 124, and the label ends 8 units before the right
        // edge. The bubble must be wider than 0.95 of its height, or no width is left for text.
        const float textWidth = size.x - size.y * 0.95f;
        auto& textObject =
            layout::rect(scene, &bubble, "label", {1.0f, 0.5f}, {-textWidth * 0.5f - size.y * 0.1f, 2.0f},
                         {textWidth, size.y * 0.8f});
        // Starts empty and transparent, since the points are not known yet. A height of 80 gives a
        // font size of 36, with 20 as the limit passed for shrinking longer text.
        auto& text = layout::label(textObject, "", size.y * 0.45f, Color{1.0f, 1.0f, 1.0f, 0.0f});
        text.setFontStyle(engine::FontStyle::Bold);
        layout::shrinkToFit(text, size.y * 0.25f);
        face.label = &text;
        return bubble;
    });
}

// The mover has no size and the spinner fills it, so both sit on a single point. Moving the mover
// carries the fingertip, and turning the spinner swings the hand about it.
TipHand TableTipTemplates::pointingHand(engine::Scene& scene, engine::SceneObject& parent,
                                        engine::PictureRegistry& pictures, float size) {
    // Has to come before the images are made, as they look their sprites up by name.
    registerPictures(pictures);
    TipHand hand;
    auto& mover = layout::rect(scene, &parent, "pointerMover", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& spinner = layout::stretched(scene, &mover, "pointerSpinner");
    hand.pointerMover = &mover.transform();
    hand.pointerSpinner = &spinner.transform();
    hand.pointer = &handImage(scene, spinner, "pointer", handPicture, pictures, size);
    hand.pointerPressed = &handImage(scene, spinner, "pointerPressed", handPressedPicture, pictures, size);
    // Runs once all four pointers are set, so the hand is handed back in its starting state.
    hand.reset();
    return hand;
}

}  // namespace cards
