#pragma once

#include <vector>

#include "cards/game/BonusBubbleFlight.h"
#include "cards/game/BonusBubbleQueue.h"
#include "cards/game/GameTimerView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace flenz21 {

// The Flenz21 clock and score. Beyond the shared display: the bonus bubbles that rise from a
// cleared stack (or sink, for a streak or an end bonus) and only then pay their points into the
// counter, spaced by one queue; the strike marks; the wild-card badge; the bust effect; and the
// effect layer the stack views draw their clear effects on.
class Flenz21TimerView : public cards::GameTimerView {
public:
    // The view that last warmed up; the stack views reach the effect layer through it.
    static inline engine::Ref<Flenz21TimerView> instance;

    float bonusScaleTime = 1.0f;
    foundation::Anims::Modes bonusScaleMode = foundation::Anims::Modes::Spring;
    float bonusMoveTime = 1.0f;
    foundation::Anims::Modes bonusMoveMode = foundation::Anims::Modes::EaseOut;
    // Set by the scene: the bubble carries a Flenz21StreakBonusView.
    foundation::Prefab streakPrefab;
    foundation::Prefab bustPrefab;
    // Start and end offsets along the world up axis: a stack bubble rises, a streak bubble sinks.
    engine::Vec2 bonusMove{0.0f, 100.0f};
    engine::Vec2 streakMove{0.0f, -200.0f};
    // How far the outermost stacks' bubbles end in toward the middle.
    float bonusSizeInset = 33.0f;
    // nextBonusTime and minBonusTime.
    cards::BonusBubbleQueue bonusQueue;
    float strikeTime = 1.0f;
    foundation::Anims::Modes strikemode = foundation::Anims::Modes::Spring;
    // Set by the scene: one slot per possible strike and the mark inside each, in the same order.
    std::vector<engine::Ref<engine::SceneObject>> strikeParents;
    std::vector<engine::Ref<engine::SceneObject>> strikeChildren;
    engine::Ref<engine::SceneObject> wildIndicator;

    void warmup() override;

    // The change up to newScore as a bubble over the stack, paid into the counter when the
    // bubble is done; returns the wait before it shows (0, and nothing shown, without a change).
    float setScoreWithStackBonus(float newScore, engine::Vec3 startPos, int bonusIndex, int speed, int stackIndex);
    // The same as a streak or end bubble, sinking from startPos.
    float setScoreWithStreakBonus(float newScore, engine::Vec3 startPos, int bonusIndex, int speed);
    // The wait of a bubble asked for now; books its place.
    float getBonusDelayTime();
    void spawnStackBonusEffect(float delay, float delta, engine::Vec3 startPos, int bonusIndex, int speed,
                               int stackIndex, cards::BonusPayOut onDone);
    void spawnStreakBonusEffect(float delay, float delta, engine::Vec3 startPos, int bonusIndex, int speed,
                                cards::BonusPayOut onDone);
    // 1 for no speed, else 0.9 to the power speed.
    static float getTimeScaleForSpeed(int speed);

    void showWild(bool animated);
    void hideWild(bool animated);
    void spawnBustEffect(engine::Vec3 startPos);
    void setMaxStrikes(int maxStrikes);
    // The first `strikes` marks shown; a mark appearing pops in, one already shown stays.
    void setStrikes(int strikes);
    // A pooled copy of the template on the effect layer, drawn over everything on it.
    engine::SceneObject* spawnEffect(const foundation::Prefab& prefab);
    // The bubbles in flight pay nothing more in, and the score shown is taken as what they have
    // paid so far: an undo or a new deal sets the score from there, so the counter never ends
    // above the session's score.
    void cancelPendingBonuses();

private:
    float now() const;
    // A pay-out that reaches the counter only while no cancel has come since it was asked for.
    cards::BonusPayOut unlessCancelled(cards::BonusPayOut payOut);
    cards::BonusBubbleFlight flight(int speed) const;
    void spawnBubble(float delay, float delta, engine::Vec3 start, engine::Vec3 end, const std::string& picture,
                     int speed, cards::BonusPayOut onDone);

    int bonusGeneration_ = 0;
};

}  // namespace flenz21
