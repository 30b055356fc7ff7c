#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Scene;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace cards {

class GameTimerView;
class ScoreSummaryView;

// The templates of the views every game scene shows, in the look of the shared screens. Each
// builds its view's tree under `parent`; the components wake when the caller's batch closes.

// The heads-up bar: the clock with its icon on the left, the score with its icon on the right,
// and the floating score, info, end-of-game and celebration effects, which play on `fxLayer`.
GameTimerView& buildGameTimerView(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position,
                                  engine::Vec2 size, engine::SceneObject& fxLayer);

// The end-of-game summary over a dim, in the pop-up layer; built inactive. Quit goes home
// through `scenes`.
ScoreSummaryView& buildScoreSummaryView(engine::Scene& scene, engine::SceneObject& popupLayer,
                                        engine::SceneManager* scenes);

}  // namespace cards
