#pragma once

#include <array>

#include "engine/math/Color.h"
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

namespace cards {
class CardStack;
}  // namespace cards

namespace flenz21 {

class Flenz21GameController;
class Flenz21PregameTipView;
class Flenz21ScoreSummaryView;
class Flenz21StackView;
class Flenz21TimerView;

// The looks of the Flenz21 table's own views, in the shared heads-up bar's style.

// A short text effect that pops, drifts up and hides itself (a bust, a clear's burst).
foundation::Prefab flashText(const char* name, const char* text, float size, engine::Color color);

// The decoration of the column `stack` heads (its top edge at `top`, `length` long): the total
// over it, the hint light that drops onto it, its flare behind a mask and its clear and bust
// effects.
Flenz21StackView& buildStackView(engine::Scene& scene, engine::SceneObject& parent, cards::CardStack& stack,
                                 engine::Vec2 top, engine::Vec2 columnSize);

// Fills the display's bubble, bust effect and picture lists, and builds its strike slots at
// `strikesAt` and its wild badge at `wildAt` on `parent`.
void fillFlenzTimer(engine::Scene& scene, engine::SceneObject& parent, Flenz21TimerView& view,
                    engine::Vec2 strikesAt, int strikeSlots, engine::Vec2 wildAt);

// The pregame tip over the table: the hand at height `handY` tapping the four columns at `columnX`,
// the captions at `captionY`.
Flenz21PregameTipView& buildPregameTip(engine::Scene& scene, engine::SceneObject& table,
                                       engine::PictureRegistry& pictures, const std::array<float, 4>& columnX,
                                       float handY, float captionY);

// The summary with its statistics panel, kept as the controller's summary.
Flenz21ScoreSummaryView& buildFlenzSummary(engine::Engine& engine, engine::Scene& scene,
                                           engine::SceneObject& popups, app::SummaryAudioModel& sounds,
                                           Flenz21GameController& game);

}  // namespace flenz21
