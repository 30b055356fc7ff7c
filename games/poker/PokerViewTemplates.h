#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "foundation/util/Prefab.h"

namespace engine {
class Engine;
class PictureRegistry;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {
class SummaryAudioModel;
}  // namespace app

namespace poker {

class PokerGameController;
class PokerPregameTipView;
class PokerScoreSummaryView;
class PokerStackView;
class PokerTimerView;

// The looks of the poker table's own views, in the style of the shared heads-up bar and pop-ups.

// The stage banner: "STAGE 2 of 4" over its bonus line, with its PokerStageView.
foundation::Prefab stageBanner();
// The kicker's marker: a small "KICKER" tag.
foundation::Prefab kickerMarker();
// Gives the display its bubble, banner and kicker templates, the banners' panel at `bannerAt`
// on `table`, the stage pips under `hud` at `pipsAt` and a picture per hand type.
void fillPokerTimerView(engine::Scene& scene, PokerTimerView& view, engine::SceneObject& hud,
                        engine::SceneObject& table, engine::Vec2 pipsAt, engine::Vec2 bannerAt);

// The decoration of one stack `size` big at `at`: the spotlight behind it and the arrow
// `arrowRise` above its centre, sinking onto it as it shows.
PokerStackView& buildStackView(engine::Scene& scene, engine::PictureRegistry& pictures, engine::SceneObject& parent,
                               const std::string& name, engine::Vec2 at, engine::Vec2 size, float arrowRise);

// The summary with its statistics and best-hand panels, kept as the controller's summary.
PokerScoreSummaryView& buildPokerSummary(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& popups,
                                         app::SummaryAudioModel& sounds, PokerGameController& game);

// The tip over `parent`: its captions along `captionY` and the hand dragging between `places`
// (world positions of objects given by the caller, in pairs).
PokerPregameTipView& buildPregameTip(engine::Scene& scene, engine::SceneObject& parent,
                                     engine::PictureRegistry& pictures, float captionY,
                                     const std::vector<engine::SceneObject*>& places);

}  // namespace poker
