#pragma once

#include <optional>
#include <string>

#include "app/sound/TimerAudioModel.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/GameViewTemplates.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {
class SolitaireAudioModel;
class SummaryAudioModel;
}  // namespace app

namespace foundation {
class CountDownView;
}  // namespace foundation

namespace cards {

class GameController;
class VisibleCards;

// What every card game's scene stands on: the world-space table under its camera, the sound
// holders and the card factory.
struct CardTableParts {
    engine::SceneObject* table = nullptr;
    app::SolitaireAudioModel* audio = nullptr;
    app::TimerAudioModel* timerSounds = nullptr;
    app::SummaryAudioModel* summarySounds = nullptr;
    VisibleCards* factory = nullptr;
};

// A table of `size` units centred on the world origin (540 x 960 portrait, 960 x 540
// landscape), framed by a perspective camera, covered with the felt and, unless `light` is
// left out, a soft light `lightY` above its middle; the game's, the clock's and the summary's
// sounds; and the card factory with the shared templates, reading the stored card back.
// The rest of a scene is built with a TableKit (the pieces), the clock below and the
// pop-up templates (GamePopupTemplates.h).
CardTableParts buildCardTable(engine::Engine& engine, engine::Scene& scene, engine::Vec2 size,
                              engine::Color felt, engine::Color feltDark, std::optional<engine::Color> light,
                              float lightY = 80.0f);

// Hands the controller what it takes from the engine (records and settings, scene loads,
// input) and the game's sounds.
void connectController(GameController& game, engine::Engine& engine, app::SolitaireAudioModel& audio);

// The clock-and-score bar of the heads-up bar `hud` (420 x 70, 60 left of its centre), its
// effects drawn on `fxLayer`, its ticks from `timerSounds`. A game with its own display passes
// the display's type.
template <class View = GameTimerView>
View& buildHudClock(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& fxLayer,
                    app::TimerAudioModel& timerSounds) {
    auto& view = buildGameTimerView<View>(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fxLayer);
    view.audioModel = &timerSounds;
    return view;
}

// The big count before a timed deal, on `fxLayer` over the table's middle, with its beeps.
foundation::CountDownView& buildCountdown(engine::Scene& scene, engine::SceneObject& fxLayer,
                                          app::TimerAudioModel& timerSounds);

// A light button of the bottom bar with an icon on its left and a bold label, in the default
// bar button look (TableKit::barButton with another look for other sizes).
engine::Button& buildBarButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                               engine::Vec2 at, const char* icon, const std::string& text, engine::Color ink);

}  // namespace cards
