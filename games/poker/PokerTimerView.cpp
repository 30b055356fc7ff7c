/*
 * Shows the stage pips and banner, and turns gains in score into effects that pay in when they
 * finish. A stack's gain goes from setScoreWithStackBonus through the shared bubble helper to
 * spawnStackBonusEffect, and the pay-out callback travels with the bubble's flight. A kicker's
 * gain goes round the bubble queue: setScoreForKicker raises currentScore first, and kickerScore
 * starts the collecting once its label has risen. Banner, bubbles and kicker objects come from
 * prefabPool.
 */
#include "games/poker/PokerTimerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/game/StreakBonusView.h"
#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/PrefabPool.h"
#include "games/poker/PokerStageView.h"
#include "games/poker/PokerStreakBonusView.h"

namespace poker {

using engine::Ref;
using engine::SceneObject;
using engine::Sequence;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// "+1,250": the gain rounded, saturating, with thousands separators.
std::string plus(float delta) {
    return "+" + foundation::Formatter::commaSep(engine::Mathf::roundToInt(delta));
}

}  // namespace

void PokerTimerView::warmup() {
    GameTimerView::warmup();
    if (!prefabPool) return;
    prefabPool->warmup(bonusPrefab, 2);
    prefabPool->warmup(stagePrefab, 1);
    prefabPool->warmup(kickerPrefab, 1);
}

float PokerTimerView::now() const { return scene().clock().timeSinceSceneLoad(); }

cards::BonusBubbleFlight PokerTimerView::flight() const {
    cards::BonusBubbleFlight how;
    how.bonusScaleTime = bonusScaleTime;
    how.bonusScaleMode = bonusScaleMode;
    how.bonusMoveTime = bonusMoveTime;
    how.bonusMoveMode = bonusMoveMode;
    return how;
}

void PokerTimerView::setMaxStages(int maxStages) {
    for (size_t i = 0; i < stageParents.size(); ++i)
        if (stageParents[i]) stageParents[i]->setActive(static_cast<int>(i) < maxStages);
}

void PokerTimerView::setStage(int stage, float bonus, bool animated) {
    for (size_t i = 0; i < stageParents.size(); ++i) {
        // stageChildren may be shorter than stageParents or hold empty entries; such slots are
        // passed over.
        SceneObject* pip = i < stageChildren.size() ? stageChildren[i].get() : nullptr;
        if (!pip) continue;
        if (static_cast<int>(i) >= stage) {
            pip->setActive(false);
        } else if (!pip->activeSelf()) {
            // A pip that is already showing is left alone, so going from stage 2 to 3 pops in just
            // the pip at index 2, and repeating a stage restarts nothing.
            pip->setActive(true);
            startSequence(Anims::scale(&pip->transform(), 0.0f, 1.0f, stageTime, 0.0f, stageMode));
        }
    }
    // The flag governs the banner alone; the pips above pop in whether or not it is set.
    if (!animated || !prefabPool || !stagePanel) return;
    SceneObject* banner = prefabPool->getInstance(stagePrefab);
    if (!banner) return;
    banner->setParent(stagePanel.get(), false);
    if (auto* view = banner->getComponent<PokerStageView>()) view->show(stage, bonus);
}

float PokerTimerView::getBonusDelayTime() { return bonusQueue.getBonusDelayTime(now()); }

float PokerTimerView::setScoreWithStackBonus(float newScore, Vec3 startPos, int bonusIndex, int whichStack) {
    // The helper supplies the wait, the gain and the pay-out; the lambda adds the stack's place
    // and picture, captured by value.
    return cards::scoreWithBonusBubble(
        *this, bonusQueue, now(), newScore,
        [this, startPos, bonusIndex, whichStack](float delay, float delta, cards::BonusPayOut payOut) {
            spawnStackBonusEffect(delay, delta, startPos, bonusIndex, whichStack, std::move(payOut));
        });
}

void PokerTimerView::spawnStackBonusEffect(float delay, float delta, Vec3 startPos, int bonusIndex,
                                           int whichStack, cards::BonusPayOut onDone) {
    foundation::DeviceMonitor::highFPS();
    PokerStreakBonusView* bubble =
        prefabPool ? cards::takeBonusBubble(*prefabPool, bonusPrefab, fxParent.get()) : nullptr;
    if (!bubble) {
        // A scene without a bubble still counts the points in, so the score shown stays true.
        if (onDone) onDone(startPos);
        return;
    }
    // The index is clamped to the list: with 9 pictures, 12 takes the last and -1 the first. With
    // no pictures the name stays empty.
    std::string picture;
    if (!comboSprites.empty())
        picture = comboSprites[static_cast<size_t>(
            std::clamp(bonusIndex, 0, static_cast<int>(comboSprites.size()) - 1))];
    bubble->show(plus(delta), picture);
    const engine::Transform& xform = bubble->transform();
    // The outer stacks' bubbles drift in towards the middle, the inner ones straight down.
    const float inward = whichStack == 0 ? bonusMove.z : whichStack == 3 ? -bonusMove.z : 0.0f;
    // With the default bonusMove the bubble starts 175 below the stack and ends 225 below it.
    // Stack 0 also ends 100 along the right axis and stack 3 100 against it.
    const Vec3 start = startPos + xform.up() * bonusMove.x;
    const Vec3 end = startPos + xform.up() * bonusMove.y + xform.right() * inward;
    startSequence(cards::flyBonusBubble(*this, bubble, start, end, delay, flight(), std::move(onDone)));
}

void PokerTimerView::setScoreForKicker(float newScore, Vec3 startPos) {
    // The gain has to be taken before currentScore is overwritten on the next line, or it would be
    // zero.
    const float delta = newScore - currentScore;
    currentScore = newScore;
    const Vec3 at = startPos + kickOffset;
    if (!prefabPool) return;
    if (SceneObject* marker = prefabPool->getInstance(kickerPrefab)) {
        marker->setParent(&sceneObject(), false);
        marker->transform().setPosition(at);
        Ref<SceneObject> held(marker);
        // The marker is passed as a parameter, not captured: a coroutine keeps its parameters in
        // its own frame, while captures would die with this temporary lambda at the end of the
        // statement.
        startSequence([](Ref<SceneObject> m) -> Sequence {
            co_await Anims::fadeIn(m.get(), 0.2f, 0.0f, Modes::EaseOut);
            co_await Anims::fadeOut(m.get(), 0.2f, 0.3f, Modes::EaseIn);
            // Hidden, it is back in the pool for the next kicker.
            if (m) m->setActive(false);
        }(held));
    }
    SceneObject* label = prefabPool->getInstance(scoreAddPrefab);
    if (!label) return;
    label->setParent(&sceneObject(), false);
    // The label comes from a pool, so scale, place, words and colour are set afresh for each use.
    label->transform().setLocalScale(Vec3::one());
    label->transform().setPosition(at);
    auto* text = label->getComponent<engine::TextLabel>();
    if (text) {
        text->setText(plus(delta));
        text->setColor(foundation::Colors::green());
    }
    startSequence(kickerScore(label, text, at, delta));
}

Sequence PokerTimerView::kickerScore(Ref<SceneObject> label, Ref<engine::TextLabel> text, Vec3 from,
                                     float delta) {
    // Not awaited, so the 0.3 s fade runs during the first half of the 0.6 s rise.
    if (text) startSequence(Anims::fadeIn(text.get(), 0.3f, 0.0f, Modes::EaseInOut));
    const Vec3 to = from + label->transform().up() * kickerScoreFloat;
    co_await Anims::move(&label->transform(), from, to, 0.6f, 0.0f, Modes::EaseOut);
    // The object may have gone while the move was awaited, so it is checked again before use. The
    // label is then hidden, and the gain is handed on from the point where it stopped.
    if (!label) co_return;
    label->setActive(false);
    spawnScoreDeltaEffect(delta, to, "");
    startCollecting(delta);
}

}  // namespace poker
