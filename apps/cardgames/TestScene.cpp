/*
 * Builds a small scene by hand that brings together perspective sprites, a coroutine animation, an
 * overlay canvas, a button and sound. The builder sets up the camera first, then the table with
 * its cards, then the panel, using small helpers that create an object, place it and return it for
 * further set-up. Two components carry the behaviour afterwards: one runs an endless sequence that
 * turns a card, the other checks the button each frame and swaps its picture.
 */
#include "apps/cardgames/TestScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/loop/Time.h"
#include "engine/render/Art.h"
#include "engine/routine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"

namespace cardgames {

namespace {

using engine::Vec2;
using engine::Vec3;

// Turns a card over and back about its vertical axis, showing the back while it faces away.
class Turner : public engine::Component {
public:
    // Both names are looked up on every step of a turn, so they must be set before the first turn
    // begins, 1.2 seconds after the sequence starts.
    std::string face;
    std::string back;

protected:
    void onFirstFrame() override { startSequence(turn()); }

private:
    // One round takes about 3.6 seconds: wait 1.2, turn to the back in 0.6, wait 1.2, turn on to
    // the face in 0.6. The loop has no exit of its own.
    engine::Sequence turn() {
        for (;;) {
            co_await engine::waitSeconds(1.2f);
            // Progress follows elapsed time, not frame count: at 60 frames a second t grows by
            // about 0.028 a frame, so a half turn takes about 36 frames.
            for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / 0.6f) {
                show(t * 180.0f);
                co_await engine::nextFrame();
            }
            // The loop stops once t reaches 1 without showing that step, so the exact end angle is
            // set here; otherwise the card would rest slightly askew.
            show(180.0f);
            co_await engine::waitSeconds(1.2f);
            for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / 0.6f) {
                show(180.0f + t * 180.0f);
                co_await engine::nextFrame();
            }
            // 0 degrees is the same pose as 360, so the next round starts without a jump.
            show(0.0f);
        }
    }
    void show(float degrees) {
        transform().setLocalEulerAngles({0.0f, degrees, 0.0f});
        // The cosine's sign tells which side faces the viewer: 60 degrees gives 0.5 and the face,
        // 120 gives -0.5 and the back. The swap falls at 90 and 270, when the card is edge-on.
        float facing = std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
        auto* sprite = getComponent<engine::SpriteRenderer>();
        sprite->setSprite(engine::Art::sprite(facing >= 0.0f ? face : back));
        // Seen from behind the picture would read mirrored; the back is drawn the right way round.
        sprite->setFlipX(facing < 0.0f);
    }
};

// Shows the pressed picture while the button is held.
class PressedLook : public engine::Component {
protected:
    void onLateFrame() override {
        auto* button = getComponent<engine::Button>();
        auto* image = getComponent<engine::Image>();
        // Without both components on the same object this does nothing.
        if (button && image)
            image->setSprite(engine::Art::sprite(button->pressed() ? "ui/button_pressed" : "ui/button"));
    }
};

// The name serves both as the object's name and as the key of its picture, so it must be a sprite
// name.
engine::SceneObject& card(engine::Scene& scene, engine::SceneObject& table, const std::string& name, Vec3 at,
                          Vec3 euler, int order) {
    auto& object = scene.create(name, &table);
    object.transform().setLocalPosition(at);
    object.transform().setLocalEulerAngles(euler);
    auto& sprite = object.addComponent<engine::SpriteRenderer>();
    sprite.setSprite(engine::Art::sprite(name));
    sprite.setSortingOrder(order);
    return object;
}

engine::SceneObject& rect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                          Vec2 anchor, Vec2 position, Vec2 size) {
    auto& object = scene.createRect(name, &parent);
    auto* rt = object.rectTransform();
    // Both anchors get the same point, so the rectangle is pinned to one spot of its parent: {0.5,
    // 1} is the middle of the top edge, {0.5, 0} the middle of the bottom edge.
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return object;
}

engine::TextLabel& label(engine::SceneObject& object, const std::string& text, float size,
                         engine::Color color) {
    auto& label = object.addComponent<engine::TextLabel>();
    label.setText(text);
    label.setFontSize(size);
    label.setColor(color);
    label.setAlignment(engine::Alignment::MiddleCenter);
    return label;
}

}  // namespace

void buildEngineTestScene(engine::Scene& scene) {
    // Stays alive until the function returns, so it spans the creation of every object below.
    engine::Scene::Batch batch(scene);

    // One world unit a pixel at z = 0 for the 960-pixel-high portrait screen.
    constexpr float fov = 60.0f;
    // Half the screen height over the tangent of half the angle: 480 / tan(30°) is about 831, so
    // the camera stands at z = -831.
    const float distance = 480.0f / std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f);
    auto& cameraObject = scene.create("camera");
    cameraObject.transform().setLocalPosition({0.0f, 0.0f, -distance});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(fov);
    camera.setFarClipPlane(4000.0f);
    camera.setBackgroundColor(*engine::Color::fromHex("16502C"));

    auto& table = scene.create("table");
    // The felt: a soft pool of lighter green under the cards.
    auto& felt = scene.create("felt", &table);
    felt.transform().setLocalPosition({0.0f, 60.0f, 0.0f});
    felt.transform().setLocalScale({7.0f, 9.0f, 1.0f});
    auto& light = felt.addComponent<engine::SpriteRenderer>();
    light.setSprite(engine::Art::sprite("ui/glow"));
    light.setColor(*engine::Color::fromHex("3FA765A0"));
    // Below the cards, whose orders start at 0.
    light.setSortingOrder(-10);

    const Vec3 small{0.62f, 0.62f, 1.0f};
    struct Placed {
        const char* name;
        Vec3 at;
        Vec3 euler;
    };
    // Columns are 150 apart in two rows; the slot at (150, 40) is left for the turning card. The
    // tilted queen sits 40 units nearer the camera, so she looks about 5% larger (831 / 791).
    const Placed cards[] = {
        {"card/AS", {-150.0f, 270.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"card/10H", {0.0f, 270.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"card/KD", {150.0f, 270.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"back/blue", {-150.0f, 40.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"card/QC", {0.0f, 40.0f, -40.0f}, {20.0f, -28.0f, 8.0f}},
    };
    // Each card gets its own order, 0 to 4 here and 5 for the turning card, so overlaps are drawn
    // in a fixed sequence.
    int order = 0;
    for (const auto& c : cards)
        card(scene, table, c.name, c.at, c.euler, order++).transform().setLocalScale(small);
    auto& turning = card(scene, table, "card/7S", {150.0f, 40.0f, 0.0f}, {}, order++);
    turning.transform().setLocalScale(small);
    auto& turner = turning.addComponent<Turner>();
    // The same picture the card was created with, so nothing changes before the first turn.
    turner.face = "card/7S";
    turner.back = "back/red";

    auto& canvasObject = scene.createRect("overlay");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    // The portrait shape the camera distance assumes, 960 units high, so panel sizes and table
    // positions are on the same scale.
    canvas.setReferenceResolution({540.0f, 960.0f});
    canvas.setMatchWidthOrHeight(0.5f);

    auto& panel = rect(scene, canvasObject, "panel", {0.5f, 0.0f}, {0.0f, 190.0f}, {470.0f, 270.0f});
    panel.addComponent<engine::Image>().setSprite(engine::Art::sprite("ui/panel_dark"));
    label(rect(scene, panel, "title", {0.5f, 1.0f}, {0.0f, -58.0f}, {420.0f, 44.0f}), "Engine test scene",
          30.0f, engine::Color::white());
    label(rect(scene, panel, "subtitle", {0.5f, 1.0f}, {0.0f, -98.0f}, {420.0f, 30.0f}),
          "<color=#9FE0B4>cards</color>, panels, <color=#FFD166>text</color> and buttons", 19.0f,
          *engine::Color::fromHex("C9D3DD"));
    auto& button = rect(scene, panel, "button", {0.5f, 0.0f}, {0.0f, 70.0f}, {230.0f, 76.0f});
    auto& buttonImage = button.addComponent<engine::Image>();
    buttonImage.setSprite(engine::Art::sprite("ui/button"));
    buttonImage.setColor(*engine::Color::fromHex("5CCB7A"));
    auto& press = button.addComponent<engine::Button>();
    // Finds the Image and Button added above on this same object.
    button.addComponent<PressedLook>();
    // The button sounds, so a desktop run shows that audio plays.
    auto& voice = button.addComponent<engine::AudioSource>();
    // The handler keeps a reference to the source, so the source must exist for as long as clicks
    // can arrive. The audio system is looked up at each click; if there is none, the click is
    // silent.
    press.onClick().add([&voice] {
        if (auto* audio = engine::AudioSystem::find()) voice.playOneShot(audio->clip("deal"));
    });
    label(rect(scene, button, "text", {0.5f, 0.5f}, {0.0f, 2.0f}, {220.0f, 60.0f}), "Play", 28.0f,
          *engine::Color::fromHex("123A22"));
}

}  // namespace cardgames
