#pragma once

#include "engine/math/Vec2.h"
#include "foundation/util/Prefab.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace golf {

class GolfStreakView;
class GolfTimerView;

// The badges of the Golf and TriPeaks score views, in the look of the shared heads-up bar.

// A clear badge: a picture for the clear's rank behind its "+points" text.
foundation::Prefab stackBonusBadge();
// A streak badge: a GolfStreakBonusView with its points, the level's picture and its caption.
foundation::Prefab streakBonusBadge();
// Gives the display its two badges and the picture lists they draw from.
void fillGolfBadges(GolfTimerView& view);

// The streak counter: a small panel with a caption and the number.
GolfStreakView& buildStreakView(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position,
                                engine::Vec2 size);

}  // namespace golf
