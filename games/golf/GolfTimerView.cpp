/*
 * Pays bonus points into the shown score through flying badges. A setScore call takes the
 * difference to the new score, a spawn method dresses a pooled badge and works out its path, and
 * flyBadge animates it. When the badge has landed, the callback made by countIn starts the visible
 * counting. currentScore therefore holds the target from the start, while the displayed number
 * catches up later.
 */
#include "games/golf/GolfTimerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/ColorController.h"
#include "foundation/util/Extensions.h"
#include "games/golf/GolfStreakBonusView.h"

namespace golf {

using engine::Ref;
using engine::SceneObject;
using engine::Sequence;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// The list's picture for a rank, the nearest end for a rank outside it; empty for no list.
std::string pictureAt(const std::vector<std::string>& pictures, int index) {
    // With one picture in the list, ranks 0, 1 and 7 all get that picture.
    if (pictures.empty()) return {};
    return pictures[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1))];
}

std::string plusWhole(float delta) { return "+" + std::to_string(engine::Mathf::roundToInt(delta)); }

}  // namespace

void GolfTimerView::warmup() {
    GameTimerView::warmup();
    // Streak badges are built ahead, so the first ones need not be made in the middle of play.
    // Without a pool spawnBadge returns nothing.
    if (prefabPool) prefabPool->warmup(streakPrefab, 3);
}

// Moving currentScore at once keeps overlapping bonuses apart: from 1200, a call with 1300 yields
// 100, and one with 1350 before the first badge lands yields 50, not 150.
bool GolfTimerView::takeDelta(float newScore, float& delta) {
    if (std::fabs(currentScore - newScore) < engine::Mathf::Epsilon) return false;
    delta = newScore - currentScore;
    currentScore = newScore;
    return true;
}

GolfTimerView::Landed GolfTimerView::countIn(float delta) {
    // The callback runs long after this call returns, so it holds a Ref and does nothing if the
    // view has gone by then.
    Ref<GolfTimerView> self(this);
    return [self, delta](Vec3 at) {
        if (!self) return;
        self->spawnScoreDeltaEffect(delta, at, "");
        self->startCollecting(delta);
    };
}

void GolfTimerView::setScoreWithStackBonus(float newScore, Vec3 startPos, int bonusIndex, bool sideMove) {
    float delta = 0.0f;
    if (takeDelta(newScore, delta))
        spawnStackBonusEffect(delta, startPos, bonusIndex, sideMove, countIn(delta));
}

void GolfTimerView::setScoreWithStreakBonus(float newScore, Vec3 startPos, int bonusIndex, float extraScale) {
    float delta = 0.0f;
    if (takeDelta(newScore, delta))
        spawnStreakBonusEffect(delta, startPos, bonusIndex, extraScale, countIn(delta));
}

SceneObject* GolfTimerView::spawnBadge(const foundation::Prefab& prefab) {
    if (!prefab || !prefabPool) return nullptr;
    SceneObject* parent = sceneObject().parent();
    SceneObject* copy = prefabPool->getInstance(prefab);
    if (!copy) return nullptr;
    copy->setParent(parent ? parent->parent() : nullptr, false);
    // flyBadge leaves a badge shrunk to zero, so the scale is put back before it is used again.
    copy->transform().setLocalScale(Vec3::one());
    copy->transform().setLocalPosition(Vec3());
    return copy;
}

float GolfTimerView::startBadge() {
    foundation::DeviceMonitor::highFPS();
    // The base spaces its info texts from this moment.
    lastInfoEffectTime = scene().clock().timeSinceSceneLoad();
    return bonusDelayMin;
}

void GolfTimerView::spawnStackBonusEffect(float delta, Vec3 startPos, int bonusIndex, bool sideMove,
                                          Landed onDone) {
    // This comes before the badge is made, so the info text timing is updated even if no badge can
    // be shown.
    const float delay = startBadge();
    SceneObject* badge = spawnBadge(bonusAddPrefab);
    if (!badge) return;
    auto* text = badge->getComponentInChildren<engine::TextLabel>();
    if (text) {
        text->setText(plusWhole(delta));
        text->setColor(foundation::ColorController::textPrimary());
    }
    if (auto* picture = badge->getComponentInChildren<engine::Image>())
        picture->setSprite(engine::Art::sprite(pictureAt(comboSprites, bonusIndex)));
    // The badge sinks by bonusMove.y. With bonusMove {60, 100} and the area's center at x 0, a
    // side column at x 200 ends at x 140, and one at -200 ends at -140.
    Vec3 end = startPos - badge->transform().up() * bonusMove.y;
    // An edge column's badge moves in toward the middle of the table.
    if (sideMove) end.x += startPos.x > effectArea().center().x ? -bonusMove.x : bonusMove.x;
    // Both ends are fitted to the badge's size, as a column at the rim would otherwise put part of
    // it outside.
    const engine::Vec2 half = halfExtent(*badge, nullptr, 1.0f);
    startSequence(flyBadge(badge, text, keepInside(startPos, half), keepInside(end, half), delay, 1.0f,
                           std::move(onDone)));
}

void GolfTimerView::spawnStreakBonusEffect(float delta, Vec3 startPos, int bonusIndex, float extraScale,
                                           Landed onDone) {
    const float delay = startBadge();
    SceneObject* badge = spawnBadge(streakPrefab);
    if (!badge) return;
    auto* view = badge->getComponentInChildren<GolfStreakBonusView>();
    if (view)
        view->show(plusWhole(delta), pictureAt(streakSprites, bonusIndex),
                   pictureAt(streakSpriteSubtext, bonusIndex));
    const Vec3 up = badge->transform().up();
    const engine::Vec2 half = halfExtent(*badge, nullptr, extraScale);
    // The end is taken from the adjusted start, so a start that had to shift keeps its full travel
    // where there is room. The default streakMove.y of -200 puts the end 200 below the start.
    const Vec3 start = keepInside(startPos + up * streakMove.x, half);
    const Vec3 end = keepInside(start + up * streakMove.y, half);
    startSequence(
        flyBadge(badge, view ? view->label : nullptr, start, end, delay, extraScale, std::move(onDone)));
}

Sequence GolfTimerView::flyBadge(Ref<SceneObject> badge, Ref<engine::TextLabel> text, Vec3 from, Vec3 to,
                                 float delay, float scale, Landed onDone) {
    if (!badge) co_return;
    engine::Transform* xform = &badge->transform();
    // Fade, growth and flight share the same delay and so begin together; only the flight is
    // awaited.
    startSequence(Anims::fadeIn(text.get(), 0.25f, delay, Modes::EaseInOut));
    startSequence(Anims::scale(xform, 0.0f, scale, bonusScaleTime, delay, bonusScaleMode));
    auto flight = Anims::move(xform, from, to, bonusMoveTime, delay, bonusMoveMode);
    co_await std::move(flight);
    // The badge may have been destroyed during the flight, so it is tested again and its transform
    // fetched anew rather than using xform.
    if (!badge) co_return;
    foundation::DeviceMonitor::highFPS();
    startSequence(Anims::fadeOut(text.get(), 0.15f, 0.5f, Modes::EaseInOut));
    // The pool takes the badge back once it is hidden.
    startSequence(Anims::scale(&badge->transform(), scale, 0.0f, 0.4f, 0.5f, Modes::EaseIn,
                               [badge] { foundation::Extensions::Deactivate(badge.get()); }));
    // This wait matches the 0.5 s delay of the fade and the shrinking, so the points are handed
    // over just as the badge starts to vanish. With the default times that is 1.5 s after the
    // start.
    auto landing = engine::waitSeconds(0.5f);
    co_await landing;
    if (!onDone) co_return;
    // The label's position is preferred, then the badge's, then the planned end, so the callback
    // has a place to start from even if both are gone.
    onDone(text ? text->transform().position() : (badge ? badge->transform().position() : to));
}

}  // namespace golf
