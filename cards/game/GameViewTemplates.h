#pragma once

#include <type_traits>

#include "cards/game/GameTimerView.h"
#include "cards/game/ScoreSummaryRows.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"

namespace engine {
class Scene;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace cards {

class ScoreSummaryView;

// The templates of the views every game scene shows, in the look of the shared screens. Each
// builds its view's tree under `parent`; the components wake when the caller's batch closes.

// The bar object of the heads-up display, and its parts and effects filled into `view`.
engine::SceneObject& gameTimerBar(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position,
                                  engine::Vec2 size);
void fillGameTimerView(engine::Scene& scene, engine::SceneObject& bar, GameTimerView& view,
                       engine::SceneObject& fxLayer);

// The heads-up bar: the clock with its icon on the left, the score with its icon on the right,
// and the floating score, info, end-of-game and celebration effects, which play on `fxLayer`.
// A game with a display of its own names its view type; the bar carries only that view.
template <class View = GameTimerView>
View& buildGameTimerView(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position,
                         engine::Vec2 size, engine::SceneObject& fxLayer) {
    static_assert(std::is_base_of_v<GameTimerView, View>, "the display must be a GameTimerView");
    auto& bar = gameTimerBar(scene, parent, position, size);
    auto& view = bar.addComponent<View>();
    fillGameTimerView(scene, bar, view, fxLayer);
    return view;
}

// The end-of-game summary over a dim, in the pop-up layer; built inactive. Quit goes home
// through `scenes`. `landscape` lays it out for a landscape pop-up layer.
ScoreSummaryView& buildScoreSummaryView(engine::Scene& scene, engine::SceneObject& popupLayer,
                                        engine::SceneManager* scenes, ScoreSummaryRows rows = {},
                                        bool landscape = false);

}  // namespace cards
