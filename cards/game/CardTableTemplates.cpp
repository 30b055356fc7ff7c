#include "cards/game/CardTableTemplates.h"

#include "app/screens/TemplateParts.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "cards/table/CardTemplates.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/CanvasFramer.h"

namespace cards {

namespace layout = app::layout;

CardTableParts buildCardTable(engine::Engine& engine, engine::Scene& scene, engine::Vec2 size,
                              engine::Color felt, engine::Color feltDark, engine::Color light) {
    CardTableParts parts;
    auto& cameraObject = scene.create("camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(60.0f);
    camera.setFarClipPlane(5000.0f);
    camera.setBackgroundColor(feltDark);
    engine::Camera::setMain(&camera);
    auto& table = scene.createRect("table");
    auto& canvas = table.addComponent<engine::Canvas>();
    canvas.setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas.setWorldCamera(&camera);
    table.rectTransform()->setSizeDelta(size);
    auto& framer = cameraObject.addComponent<foundation::CanvasFramer>();
    framer.canvas = &canvas;
    framer.cam = &camera;
    framer.frameCanvas();
    layout::image(layout::stretched(scene, &table, "felt"), "ui/white", felt).setRaycastTarget(false);
    auto& glow =
        layout::rect(scene, &table, "feltLight", {0.5f, 0.5f}, {0.0f, 80.0f}, {size.x * 1.3f, size.y * 0.9f});
    layout::image(glow, "ui/glow", light).setRaycastTarget(false);
    parts.table = &table;

    auto& sounds = scene.create("sounds");
    parts.audio = &sounds.addComponent<app::SolitaireAudioModel>();
    parts.audio->fillFromClips(sounds);
    parts.timerSounds = &sounds.addComponent<app::TimerAudioModel>();
    parts.timerSounds->fillFromClips(sounds);
    parts.summarySounds = &sounds.addComponent<app::SummaryAudioModel>();
    parts.summarySounds->fillFromClips(sounds);

    parts.factory = &scene.create("cardFactory").addComponent<VisibleCards>();
    parts.factory->store = &engine.store();
    CardTemplates::fill(*parts.factory, engine.pictures());
    return parts;
}

engine::Button& buildBarButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                               engine::Vec2 at, const char* icon, const std::string& text,
                               engine::Color ink) {
    auto& object = layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, {150.0f, 64.0f});
    layout::image(object, "ui/button", engine::Color{0.93f, 0.96f, 0.93f, 1.0f});
    auto& button = object.addComponent<engine::Button>();
    layout::image(layout::rect(scene, &object, "icon", {0.5f, 0.5f}, {-44.0f, 0.0f}, {30.0f, 30.0f}), icon,
                  ink)
        .setRaycastTarget(false);
    auto& label = layout::label(
        layout::rect(scene, &object, "text", {0.5f, 0.5f}, {18.0f, 2.0f}, {96.0f, 40.0f}), text, 24.0f, ink);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

}  // namespace cards
