/*
 * Builds the shared groundwork of a card table scene and wires it to the engine. buildCardTable
 * makes the camera first, then the canvas it views, the backdrop, the sound holders and the card
 * factory, and returns pointers to the parts that later steps need. Those pointers feed the other
 * functions: the sounds go to connectController and buildCountdown. The objects belong to the
 * scene, so the returned parts are usable just as long as the scene lives.
 */
#include "cards/game/CardTableTemplates.h"

#include "app/ui/TemplateParts.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "cards/game/GameController.h"
#include "cards/game/TableKit.h"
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
#include "foundation/signals/CountDownView.h"

namespace cards {

namespace layout = app::layout;

CardTableParts buildCardTable(engine::Engine& engine, engine::Scene& scene, engine::Vec2 size,
                              engine::Color felt, engine::Color feltDark, std::optional<engine::Color> light,
                              float lightY) {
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
    // The size has to be set before frameCanvas below, which fits the camera to this canvas.
    table.rectTransform()->setSizeDelta(size);
    auto& framer = cameraObject.addComponent<foundation::CanvasFramer>();
    framer.canvas = &canvas;
    framer.cam = &camera;
    // Called by hand once the canvas and camera are assigned, so the table is framed before the
    // rest of the scene is built on it.
    framer.frameCanvas();
    // The felt is made first so that later children of the table draw over it, and it ignores
    // raycasts so that it takes no touches meant for them.
    layout::image(layout::stretched(scene, &table, "felt"), "ui/white", felt).setRaycastTarget(false);
    if (light) {
        // The glow is wider than the table and a little lower: 702 x 864 on a 540 x 960 table.
        auto& glow = layout::rect(scene, &table, "feltLight", {0.5f, 0.5f}, {0.0f, lightY},
                                  {size.x * 1.3f, size.y * 0.9f});
        layout::image(glow, "ui/glow", *light).setRaycastTarget(false);
    }
    parts.table = &table;

    auto& sounds = scene.create("sounds");
    parts.audio = &sounds.addComponent<app::SolitaireAudioModel>();
    parts.audio->fillFromClips(sounds);
    parts.timerSounds = &sounds.addComponent<app::TimerAudioModel>();
    parts.timerSounds->fillFromClips(sounds);
    parts.summarySounds = &sounds.addComponent<app::SummaryAudioModel>();
    parts.summarySounds->fillFromClips(sounds);

    // The store is set before the templates are filled in, so the factory has its settings source
    // from the start.
    parts.factory = &scene.create("cardFactory").addComponent<VisibleCards>();
    parts.factory->store = &engine.store();
    CardTemplates::fill(*parts.factory, engine.pictures());
    return parts;
}

// The controller keeps plain addresses of the engine's services, so the engine must outlive it.
void connectController(GameController& game, engine::Engine& engine, app::SolitaireAudioModel& audio) {
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;
}

foundation::CountDownView& buildCountdown(engine::Scene& scene, engine::SceneObject& fxLayer,
                                          app::TimerAudioModel& timerSounds) {
    auto& count = layout::rect(scene, &fxLayer, "countdown", {0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 260.0f});
    auto& view = count.addComponent<foundation::CountDownView>();
    // The number starts empty and with alpha 0, so nothing shows over the table until the count
    // runs.
    auto& number = layout::label(layout::stretched(scene, &count, "number"), "", 220.0f,
                                 engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    number.setFontStyle(engine::FontStyle::Bold);
    view.Label = &number;
    view.audioModel = &timerSounds;
    return view;
}

engine::Button& buildBarButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                               engine::Vec2 at, const char* icon, const std::string& text,
                               engine::Color ink) {
    TableKit kit(scene, {});
    kit.buttonInk = ink;
    return kit.barButton(parent, name, at, icon, text);
}

}  // namespace cards
