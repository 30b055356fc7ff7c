/*
 * Pays bonus points into the score counter by way of flying bubbles, and switches the strike
 * marks, the wild badge and one-off effects. A score call hands the shared bubble helper a lambda;
 * the helper supplies the delay, the delta and the pay-out, and the lambda sends the bubble off
 * with that pay-out as its ending. Both kinds of bubble book their time in the same bonusQueue. A
 * generation number ties each pay-out to the moment it was asked for, so a cancel can void those
 * still in the air. warmup has to come first for stack views to find this view.
 */
#include "games/flenz21/Flenz21TimerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/PrefabPool.h"
#include "games/flenz21/Flenz21StreakBonusView.h"

namespace flenz21 {

using engine::SceneObject;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// The index is clamped, so a bonus beyond the list reuses the last picture: with one picture,
// index 5 becomes 0. An empty list gives an empty name.
std::string pictureAt(const std::vector<std::string>& pictures, int index) {
    if (pictures.empty()) return {};
    return pictures[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1))];
}

// Rounds to a whole number before formatting, so 249.6 reads as +250.
std::string plus(float delta) { return "+" + foundation::Formatter::commaSep(engine::Mathf::roundToInt(delta)); }

}  // namespace

void Flenz21TimerView::warmup() {
    // Set before the pool test, so the stack views find this view even when it has no pool;
    // spawnEffect then returns null to them.
    instance = this;
    GameTimerView::warmup();
    if (!prefabPool) return;
    prefabPool->warmup(streakPrefab, 3);
    prefabPool->warmup(bustPrefab, 1);
}

// Bookings and direct delay requests both read this clock, which keeps their times in the queue
// comparable.
float Flenz21TimerView::now() const { return scene().clock().timeSinceSceneLoad(); }

float Flenz21TimerView::getBonusDelayTime() { return bonusQueue.getBonusDelayTime(now()); }

float Flenz21TimerView::getTimeScaleForSpeed(int speed) {
    return speed <= 0 ? 1.0f : std::pow(0.9f, static_cast<float>(speed));
}

cards::BonusBubbleFlight Flenz21TimerView::flight(int speed) const {
    cards::BonusBubbleFlight how;
    how.bonusScaleTime = bonusScaleTime;
    how.bonusScaleMode = bonusScaleMode;
    how.bonusMoveTime = bonusMoveTime;
    how.bonusMoveMode = bonusMoveMode;
    // Each step of speed multiplies the scale by 0.9: speed 3 gives 0.729, while zero or a
    // negative speed gives 1.
    how.timeScale = getTimeScaleForSpeed(speed);
    return how;
}

float Flenz21TimerView::setScoreWithStackBonus(float newScore, Vec3 startPos, int bonusIndex, int speed,
                                               int stackIndex) {
    return cards::scoreWithBonusBubble(
        *this, bonusQueue, now(), newScore,
        [this, startPos, bonusIndex, speed, stackIndex](float delay, float delta, cards::BonusPayOut payOut) {
            // The pay-out is wrapped here, before the bubble starts, so a cancel during the delay
            // or the flight still stops it.
            spawnStackBonusEffect(delay, delta, startPos, bonusIndex, speed, stackIndex,
                                  unlessCancelled(std::move(payOut)));
        });
}

float Flenz21TimerView::setScoreWithStreakBonus(float newScore, Vec3 startPos, int bonusIndex, int speed) {
    return cards::scoreWithBonusBubble(
        *this, bonusQueue, now(), newScore,
        [this, startPos, bonusIndex, speed](float delay, float delta, cards::BonusPayOut payOut) {
            spawnStreakBonusEffect(delay, delta, startPos, bonusIndex, speed, unlessCancelled(std::move(payOut)));
        });
}

cards::BonusPayOut Flenz21TimerView::unlessCancelled(cards::BonusPayOut payOut) {
    engine::Ref<Flenz21TimerView> self(this);
    // Copied at the time of asking. A pay-out made at generation 4 that lands after a cancel finds
    // 5 and adds nothing, though its bubble still flies to the end.
    const int generation = bonusGeneration_;
    return [self, generation, payOut = std::move(payOut)](Vec3 at) {
        if (self && self->bonusGeneration_ == generation && payOut) payOut(at);
    };
}

void Flenz21TimerView::cancelPendingBonuses() {
    // Voids the earlier pay-outs in one step, without tracking the bubbles themselves; later
    // requests take the new number and pay as usual.
    ++bonusGeneration_;
    currentScore = collectTarget;
}

void Flenz21TimerView::spawnStackBonusEffect(float delay, float delta, Vec3 startPos, int bonusIndex, int speed,
                                             int stackIndex, cards::BonusPayOut onDone) {
    const Vec3 up = transform().up();
    const Vec3 right = transform().right();
    // In bonusMove, x is the start offset and y the end offset, both along this view's up axis.
    // The defaults 0 and 100 start at startPos and end 100 above it.
    const Vec3 start = startPos + up * bonusMove.x;
    Vec3 end = startPos + up * bonusMove.y;
    // The outermost stacks' bubbles lean in, so they stay clear of the table's edges.
    if (stackIndex == 3) end = end - right * bonusSizeInset;
    // Only the end point shifts, so the bubble drifts sideways as it rises. With the default
    // inset, stack 0 ends 33 to the right, stack 3 ends 33 to the left, and stacks 1 and 2 go
    // straight up.
    if (stackIndex == 0) end = end + right * bonusSizeInset;
    spawnBubble(delay, delta, start, end, pictureAt(comboSprites, bonusIndex), speed, std::move(onDone));
}

void Flenz21TimerView::spawnStreakBonusEffect(float delay, float delta, Vec3 startPos, int bonusIndex, int speed,
                                              cards::BonusPayOut onDone) {
    const Vec3 up = transform().up();
    spawnBubble(delay, delta, startPos + up * streakMove.x, startPos + up * streakMove.y,
                pictureAt(streakSprites, bonusIndex), speed, std::move(onDone));
}

void Flenz21TimerView::spawnBubble(float delay, float delta, Vec3 start, Vec3 end, const std::string& picture,
                                   int speed, cards::BonusPayOut onDone) {
    foundation::DeviceMonitor::highFPS();
    Flenz21StreakBonusView* bubble =
        prefabPool ? cards::takeBonusBubble(*prefabPool, streakPrefab, fxParent.get()) : nullptr;
    if (!bubble) {
        // A scene without bubbles still counts the points in, so the score shown stays true.
        if (onDone) onDone(start);
        return;
    }
    bubble->show(plus(delta), picture);
    bubble->transform().setPosition(start);
    // onDone is handed over here or called in the branch above, never both, so the points are not
    // counted twice.
    startSequence(cards::flyBonusBubble(*this, bubble, start, end, delay, flight(speed), std::move(onDone)));
}

void Flenz21TimerView::showWild(bool animated) {
    SceneObject* badge = wildIndicator.get();
    if (!badge) return;
    badge->setActive(true);
    if (!animated) return;
    startSequence(Anims::fadeIn(badge, 0.3f, 0.0f, Modes::EaseInOut));
    // Started as a sequence of its own, so the spring runs alongside the fade instead of after it.
    startSequence(Anims::scale(&badge->transform(), 0.0f, 1.0f, 1.0f, 0.0f, Modes::Spring));
}

void Flenz21TimerView::hideWild(bool animated) {
    engine::Ref<SceneObject> badge = wildIndicator;
    if (!badge) return;
    // A badge that is already off has nothing to fade and takes the immediate path below.
    if (animated && badge->activeSelf()) {
        startSequence(Anims::fadeOut(badge.get(), 0.3f, 0.0f, Modes::EaseInOut, [badge] {
            foundation::Extensions::Deactivate(badge.get());
        }));
        return;
    }
    badge->setActive(false);
}

SceneObject* Flenz21TimerView::spawnEffect(const foundation::Prefab& prefab) {
    if (!prefab || !prefabPool) return nullptr;
    SceneObject* copy = prefabPool->getInstance(prefab);
    if (!copy) return nullptr;
    if (fxParent) copy->setParent(fxParent.get(), false);
    // A pooled copy may come back with an old place in the order, so it is moved to the front on
    // each use.
    copy->setAsLastSibling();
    return copy;
}

void Flenz21TimerView::spawnBustEffect(Vec3 startPos) {
    SceneObject* effect = spawnEffect(bustPrefab);
    if (!effect) return;
    // Clears any scale left on the copy by its parent change or an earlier use.
    effect->transform().setLocalScale(Vec3::one());
    effect->transform().setPosition(startPos);
}

void Flenz21TimerView::setMaxStrikes(int maxStrikes) {
    // Slots count from zero: with a maximum of 2, slots 0 and 1 show and slot 2 is hidden.
    for (size_t i = 0; i < strikeParents.size(); ++i)
        if (strikeParents[i]) strikeParents[i]->setActive(static_cast<int>(i) < maxStrikes);
}

void Flenz21TimerView::setStrikes(int strikes) {
    for (size_t i = 0; i < strikeParents.size(); ++i) {
        // The two lists may differ in length; a slot without a mark is skipped.
        SceneObject* mark = i < strikeChildren.size() ? strikeChildren[i].get() : nullptr;
        if (!mark) continue;
        // Going from one strike to two pops in only mark 1, since mark 0 is already active. Going
        // back to zero hides both at once.
        if (static_cast<int>(i) >= strikes) {
            mark->setActive(false);
        } else if (!mark->activeSelf()) {
            mark->setActive(true);
            startSequence(Anims::scale(&mark->transform(), 0.0f, 1.0f, strikeTime, 0.0f, strikemode));
        }
    }
}

}  // namespace flenz21
