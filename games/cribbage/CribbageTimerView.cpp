/*
 * Keeps the number, the two pegs and the pop-ups in step with scores decided elsewhere. A new
 * score enters through one of three setters; two of them start animatePegs, which swaps leadPeg,
 * books the destination in pegScores and hands the travel to moveAlongPath, while the end bonus
 * leaves the pegs alone. Hole positions come from the list that maxPegs selects, so maxPegs must
 * be set before a peg moves. resetPegs and animatePegs share moves_ and movedSinceReset_, which
 * lets a move begun during the one-frame wait of a reset win over it. The bubbles of both bonus
 * setters go through bonusQueue and end in animateEffect.
 */
#include "games/cribbage/CribbageTimerView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "app/sound/AudioModel.h"
#include "cards/game/BonusBubbleFlight.h"
#include "cards/game/StreakBonusView.h"
#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Trail.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"

namespace cribbage {

namespace {

using foundation::Anims;
using foundation::Extensions;
using engine::Vec3;

// Does not clamp t; the peg path passes the fraction above a floor, which stays from 0 up to but
// not including 1.
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

// --- the board ---

const CribbageTimerView::HoleList& CribbageTimerView::holes() const {
    // These are thresholds, not exact matches: a maxPegs of 110 would pick the 101 list, and
    // anything below 101 the 71 list.
    if (maxPegs >= 121) return parentHoles121;
    if (maxPegs >= 101) return parentHoles101;
    return parentHoles71;
}

// A missing hole stands where the last one before it does, so a short list never reads past its end.
Vec3 CribbageTimerView::holePosition(int index) const {
    // With 71 holes an index of 80 reads entry 70 and a negative one reads entry 0. The empty list
    // has to be answered first, because last would be -1 and std::clamp needs its low bound not to
    // exceed its high one.
    const HoleList& list = holes();
    if (list.empty()) return Vec3::zero();
    const int last = static_cast<int>(list.size()) - 1;
    const auto& hole = list[static_cast<std::size_t>(std::clamp(index, 0, last))];
    return hole ? hole->transform().position() : Vec3::zero();
}

// Scores count from 1 and list entries from 0. On a 71-hole board a score of 5 gives index 4,
// while 71 and 90 both give 70; 0 and below give index 0, the same as a score of 1.
int CribbageTimerView::holeIndexFor(float score) const {
    const int hole = std::min(maxPegs, engine::Mathf::roundToInt(score));
    return std::max(hole, 1) - 1;
}

// Checks the list that maxPegs selects and no other, so call it after maxPegs is set.
std::string CribbageTimerView::contentError() const {
    const HoleList& list = holes();
    // resetPegs works out the starting places from the gap between the first two holes, hence the
    // minimum of two.
    if (list.size() < 2) {
        return "Cribbage peg board: the " + std::to_string(maxPegs) + "-hole board needs at least two holes, it has " +
               std::to_string(list.size());
    }
    if (std::ranges::any_of(list, [](const auto& hole) { return !hole; })) {
        return "Cribbage peg board: a hole of the " + std::to_string(maxPegs) + "-hole board is missing";
    }
    for (std::size_t i = 0; i < pegs.size(); ++i) {
        if (!pegs[i] || !pegImages[i]) return "Cribbage peg board: peg " + std::to_string(i) + " or its image is missing";
    }
    return {};
}

void CribbageTimerView::warmup() {
    GameTimerView::warmup();
    prefabPool->warmup(bonusPrefab, 2);
    prefabPool->warmup(goPrefab, 2);
    prefabPool->warmup(pegLandEffect, 1);
    if (outOfCardsPrefab) prefabPool->warmup(outOfCardsPrefab, 1);
    if (!pegTrail1 && pegs[0]) pegTrail1 = pegs[0]->getComponentInChildren<engine::Trail>(true);
    if (!pegTrail2 && pegs[1]) pegTrail2 = pegs[1]->getComponentInChildren<engine::Trail>(true);
    // The pegs take their starting places a frame after this call, not during it.
    startSequence(resetPegs());
}

// --- scores and pegs ---

void CribbageTimerView::setScoreAndUpdatePegs(float newScore, bool animated, Vec3 pos) {
    // The old score has to be read before setScore runs, or the comparison below would have
    // nothing to compare with. setScore in turn comes before animatePegs, which takes its
    // destination from currentScore.
    const float before = currentScore;
    setScore(newScore, animated, pos, "");
    // From 10, a new score of 12 moves a peg and 8 moves none. A score of 0 takes this branch even
    // when the score was 0 already.
    if (newScore <= 0.0f) {
        startSequence(resetPegs());
    } else if (newScore > before) {
        startSequence(animatePegs());
    }
}

// newScore is a gain here, not a total: with 10 on the board, a value of 2 puts the marker on
// index 11. The marker stays until a peg lands or a reset hides it.
void CribbageTimerView::showPreviewScore(float newScore) {
    if (!pegTarget) return;
    pegTarget->transform().setPosition(holePosition(holeIndexFor(currentScore + newScore)));
    Extensions::Activate(pegTarget.get());
}

engine::Sequence CribbageTimerView::resetPegs() {
    // A new game starts both pegs from hole 1 with peg 0 in front; a move still running from the
    // last game stops where it is.
    for (auto& move : moves_) stopSequence(move);
    // The state is cleared before the wait, so a score arriving in the same frame already starts
    // from it: leadPeg turns from 0 to 1 and peg 1 sets off from index 0.
    pegScores = {0, 0};
    leadPeg = 0;
    movedSinceReset_ = {false, false};
    co_await engine::nextFrame();
    const Vec3 h = holePosition(0);
    // The waiting places are extended backwards from the first gap. With holes 10 units apart, peg
    // 0 waits 15 units before the first hole and peg 1 waits 30.
    const Vec3 step = holePosition(1) - h;
    const std::array<Vec3, 2> behind = {h - step * 1.5f, h - step * 3.0f};
    // A peg that has started its first move since the reset was asked for is left to that move.
    for (std::size_t i = 0; i < pegs.size(); ++i) {
        if (movedSinceReset_[i]) continue;
        if (pegs[i]) pegs[i]->transform().setPosition(behind[i]);
        if (pegImages[i]) pegImages[i]->setColor(pegColorTrail);
    }
    // After a first move the marker shows that move's destination, so it is hidden only when
    // neither peg has set off.
    if (!movedSinceReset_[0] && !movedSinceReset_[1]) Extensions::Deactivate(pegTarget.get());
    // Cleared after the pegs have jumped, so no streak is left from the old place to the new one.
    // Both trails are cleared, even that of a peg already on its way.
    for (const auto* trail : {&pegTrail1, &pegTrail2}) {
        if (*trail) (*trail)->clear();
    }
}

// Say leadPeg is 0, pegScores is {4, 1} and the score is now 9. Peg 0 fades to the trailing
// colour, peg 1 becomes the lead and travels from index 1 to index 8, and pegScores ends as {4,
// 8}. There is no wait in here, so the whole booking is done in one go.
engine::Sequence CribbageTimerView::animatePegs() {
    const auto lead = static_cast<std::size_t>(leadPeg);
    if (pegImages[lead]) {
        startSequence(Anims::color(pegImages[lead].get(), pegColorLead, pegColorTrail, 0.2f, 0.0f,
                                   Anims::Modes::EaseInOut));
    }
    leadPeg = 1 - leadPeg;
    const auto mover = static_cast<std::size_t>(leadPeg);
    if (pegImages[mover]) {
        startSequence(Anims::color(pegImages[mover].get(), pegColorTrail, pegColorLead, 0.2f, 0.0f,
                                   Anims::Modes::EaseInOut));
    }
    // The lead has changed hands by now, so the turns keep alternating even if this peg is
    // missing.
    if (!pegs[mover]) co_return;
    pegs[mover]->setAsLastSibling();
    const int destination = holeIndexFor(currentScore);
    // Read before it is overwritten. It is the booked hole, not the place on screen: after a move
    // that was cut short, the next one begins at the hole the first was heading for.
    const int fromHole = pegScores[mover];
    pegScores[mover] = destination;
    movedSinceReset_[mover] = true;
    // The peg's newer move takes over from its older one, which would otherwise fight it for
    // the peg's place until it ended.
    stopSequence(moves_[mover]);
    // The handle is kept so that both the peg's next move and a reset can stop this one.
    moves_[mover] = startSequence(moveAlongPath(&pegs[mover]->transform(), fromHole, destination));
}

// Linear between the two ranges. With 3 to 10 holes and 0.5 to 2 seconds, up to 3 holes take 0.5,
// 10 or more take 2, and 5 holes take 0.5 + 1.5 * 2 / 7, about 0.93.
float CribbageTimerView::moveDuration(float dist) const {
    const float near = static_cast<float>(pegMoveDistRange[0]);
    const float far = static_cast<float>(pegMoveDistRange[1]);
    // When far is not above near, the division is skipped and the duration becomes a step: the
    // short time below far, the long one from far on.
    const float u = far > near ? std::clamp((dist - near) / (far - near), 0.0f, 1.0f) : (dist >= far ? 1.0f : 0.0f);
    return pegMoveSpeedRange.x + (pegMoveSpeedRange.y - pegMoveSpeedRange.x) * u;
}

// tf is a plain pointer used across the whole wait, so the peg must outlive the move.
engine::Sequence CribbageTimerView::moveAlongPath(engine::Transform* tf, int fromHole, int toHole) {
    const float dist = static_cast<float>(toHole - fromHole);
    const Vec3 destination = holePosition(toHole);
    if (pegTarget) {
        pegTarget->transform().setPosition(destination);
        Extensions::Activate(pegTarget.get());
    }
    const int last = maxPegs - 1;
    // Built apart from the co_await: g++ 12 may destroy a closure made inside a co_await expression
    // twice when the move is stopped.
    engine::Sequence travel = Anims::interp(moveDuration(dist), 0.0f, Anims::Modes::EaseInOut, [this, tf, dist, fromHole, last](float p) {
        // s is 0 at the resting size and 1 at the travelling size. By default it climbs over the
        // first tenth of the way, holds, and falls over the last tenth: at p = 0.95 it is given
        // 0.05 out of 0.1, half way down before easing.
        float s = 1.0f;
        if (p < pegScaleUpPct) {
            s = Anims::getPct(p, pegScaleUpPct, pegscaleUpMode);
        } else if (p > pegScaleDownPct) {
            s = Anims::getPct(1.0f - p, 1.0f - pegScaleDownPct, pegScaleDownMode);
        }
        const float scale = pegScaleRest + (pegScaleMove - pegScaleRest) * s;
        tf->setLocalScale({scale, scale, scale});
        // Hole to hole along the board's path, round its corners, never straight to the end.
        const float x = dist * p;
        const float f = std::floor(x);
        const float c = std::ceil(x);
        const int a = std::clamp(fromHole + static_cast<int>(f), 0, last);
        // At a whole x floor and ceil are equal, and the extra 1 keeps b on the next hole; the
        // fraction is 0 then, so the peg stands exactly on a. The clamp matters on the last hole,
        // which has no next one.
        const int b = std::clamp(fromHole + static_cast<int>(c) + (c == f ? 1 : 0), 0, last);
        tf->setPosition(lerp(holePosition(a), holePosition(b), x - f));
    });
    // A stopped move never gets past this wait: no impact, no landing effect, and the marker is
    // left to the newer move or the reset.
    co_await std::move(travel);
    app::AudioModel::TriggerImpact(app::AudioModel::Impact::Light, 0.0f);
    Extensions::Deactivate(pegTarget.get());
    if (prefabPool) {
        if (engine::SceneObject* land = prefabPool->getInstance(pegLandEffect)) land->transform().setPosition(destination);
    }
    tf->setPosition(destination);
    tf->setLocalScale({pegScaleRest, pegScaleRest, pegScaleRest});
}

// --- bubbles, Go, the banner and the strikes ---

float CribbageTimerView::now() const { return scene().clock().timeSinceSceneLoad(); }

float CribbageTimerView::getBonusDelayTime() { return bonusQueue.getBonusDelayTime(now()); }

float CribbageTimerView::setScoreWithPlayBonus(float newScore, Vec3 startPos, const PlayResult& playResult) {
    // Kept so that an unchanged score moves no peg.
    const float before = currentScore;
    const float delay =
        cards::scoreWithBonusBubble(*this, bonusQueue, now(), newScore, [&](float wait, float delta, cards::BonusPayOut payOut) {
            spawnBonusEffect(wait, delta, startPos, playResult, std::move(payOut));
        });
    // The pegs move from the call, not after the bubble.
    if (currentScore != before) startSequence(animatePegs());
    return delay;
}

float CribbageTimerView::setScoreWithEndGameBonus(float newScore, Vec3 startPos, bool isPerfect) {
    return cards::scoreWithBonusBubble(*this, bonusQueue, now(), newScore,
                                       [&](float wait, float delta, cards::BonusPayOut payOut) {
                                           spawnStreakEffect(wait, delta, startPos, isPerfect, std::move(payOut));
                                       });
}

// A picture index past the scene's list (a run longer than seven) takes its last picture.
const std::string& CribbageTimerView::pictureAt(const std::vector<std::string>& pictures, int index) {
    // The function returns a reference, so the answer for an empty list must outlive the call; a
    // local string would not.
    static const std::string none;
    if (pictures.empty()) return none;
    return pictures[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1))];
}

void CribbageTimerView::spawnBonusEffect(float delay, float delta, Vec3 startPos, const PlayResult& result,
                                         cards::BonusPayOut onDone) {
    if (!prefabPool) return;
    cards::StreakBonusView* bubble = cards::takeBonusBubble(*prefabPool, bonusPrefab, fxParent.get());
    if (!bubble) return;
    // The amount comes from delta and the picture from the kind of score, so the two are
    // independent of each other.
    bubble->show("+" + foundation::Formatter::commaSep(delta, 0), pictureAt(comboSprites, getIndexForResult(result)));
    animateEffect(*bubble, delay, startPos, std::move(onDone));
}

void CribbageTimerView::spawnStreakEffect(float delay, float delta, Vec3 startPos, bool isPerfect,
                                          cards::BonusPayOut onDone) {
    if (!prefabPool) return;
    cards::StreakBonusView* bubble = cards::takeBonusBubble(*prefabPool, bonusPrefab, fxParent.get());
    if (!bubble) return;
    // The perfect game takes the second picture; if the list has just one, pictureAt falls back to
    // it.
    bubble->show("+" + foundation::Formatter::commaSep(delta, 0), pictureAt(streakSprites, isPerfect ? 1 : 0));
    bubble->customize(engine::Color::white(), 1.0f);
    animateEffect(*bubble, delay, startPos, std::move(onDone));
}

void CribbageTimerView::animateEffect(cards::StreakBonusView& bubble, float delay, Vec3 startPos,
                                      cards::BonusPayOut onDone) {
    // A pooled bubble can come back with the scale its last use left.
    bubble.transform().setLocalScale(Vec3::one());
    // bonusMove is not a direction: z is the sideways shift, x the starting height and y the final
    // one. With the defaults a bubble goes from (100, -175) to (100, -225), both relative to
    // startPos.
    const Vec3 start = startPos + Vec3{bonusMove.z, bonusMove.x, 0.0f};
    const Vec3 end = startPos + Vec3{bonusMove.z, bonusMove.y, 0.0f};
    cards::BonusBubbleFlight how;
    how.bonusScaleTime = bonusScaleTime;
    how.bonusScaleMode = bonusScaleMode;
    how.bonusMoveTime = bonusMoveTime;
    how.bonusMoveMode = bonusMoveMode;
    how.scaleMax = bonusScaleMax;
    // The flight outlasts this call, so it gets a Ref to the bubble and not the reference.
    startSequence(cards::flyBonusBubble(*this, engine::Ref<cards::StreakBonusView>(&bubble), start, end, delay, how,
                                        std::move(onDone)));
}

// The result indexes comboSprites, whose order must match: 0 to 2 are fifteen, thirty-one and last
// card, 3 to 5 the pairs of two to four cards, 6 to 10 the runs of three to seven. So a pair of 2
// gives 3 and a run of 3 gives 6. A result without a score gives 0, the same as fifteen.
int CribbageTimerView::getIndexForResult(const PlayResult& result) {
    switch (result.type) {
        case PlayScoreType::Play15:
            return 0;
        case PlayScoreType::Play31:
            return 1;
        case PlayScoreType::PlayLastCard:
            return 2;
        case PlayScoreType::PlayPair:
            return result.count + 1;
        case PlayScoreType::PlayRun:
            return result.count + 3;
        case PlayScoreType::PlayInvalid:
        case PlayScoreType::PlayNoScore:
            break;
    }
    return 0;
}

std::string CribbageTimerView::getLabelForResult(const PlayResult& result) {
    static const char* const pairs[] = {"Pair", "Three of a Kind", "Four of a Kind"};
    static const char* const runs[] = {"Run of Three", "Run of Four", "Run of Five", "Run of Six", "Run of Seven"};
    switch (result.type) {
        case PlayScoreType::Play15:
            return "15";
        case PlayScoreType::Play31:
            return "31";
        case PlayScoreType::PlayLastCard:
            return "Last Card";
        case PlayScoreType::PlayPair:
            // count is tested before it is used as an index: 2 reads pairs[0] and 4 reads
            // pairs[2], and likewise 3 to 7 read runs[0] to runs[4].
            return result.count >= 2 && result.count <= 4 ? pairs[result.count - 2] : "wut??";
        case PlayScoreType::PlayRun:
            return result.count >= 3 && result.count <= 7 ? runs[result.count - 3] : "";
        case PlayScoreType::PlayInvalid:
        case PlayScoreType::PlayNoScore:
            break;
    }
    return "";
}

void CribbageTimerView::spawnGo(Vec3 pos, bool moveUp) {
    foundation::DeviceMonitor::highFPS();
    engine::SceneObject* go = spawnUnderFx(goPrefab, false);
    if (!go) return;
    go->transform().setLocalScale(Vec3::one());
    // The default heights in goMove are negative, so a factor of -1 turns them round: moving up
    // goes from 175 to 225, otherwise from -175 to -225. The sideways shift in z is not affected.
    const float g = moveUp ? -1.0f : 1.0f;
    const Vec3 start = pos + Vec3{goMove.z, g * goMove.x, 0.0f};
    const Vec3 end = pos + Vec3{goMove.z, g * goMove.y, 0.0f};
    startSequence(Anims::fadeIn(go, 0.3f, 0.0f, Anims::Modes::EaseInOut));
    startSequence(Anims::scale(&go->transform(), 0.0f, goScaleMax, goScaleTime, 0.0f, goScaleMode));
    // Captured in place of the raw pointer, because the object may be gone by the time a callback
    // runs.
    engine::Ref<engine::SceneObject> bubble(go);
    startSequence(Anims::move(&go->transform(), start, end, goMoveTime, 0.0f, goMoveMode, [this, bubble] {
        if (!bubble) return;
        foundation::DeviceMonitor::highFPS();
        startSequence(Anims::fadeOut(bubble.get(), 0.3f, goFadeOutDelay, Anims::Modes::EaseInOut));
        startSequence(Anims::scale(&bubble->transform(), goScaleMax, 0.0f, goScaleOutTime, goFadeOutDelay,
                                   Anims::Modes::EaseIn, [bubble] {
                                       // Switched off at the end of the scaling, which by default
                                       // outlasts the fade: 0.5 + 0.4 seconds against 0.5 + 0.3.
                                       if (bubble) bubble->setActive(false);
                                   }));
    }));
}

void CribbageTimerView::spawnOutOfCards(std::function<void(Vec3)> /*onDone*/) {
    foundation::DeviceMonitor::highFPS();
    if (engine::SceneObject* banner = spawnUnderFx(outOfCardsPrefab, false)) banner->setAsLastSibling();
}

void CribbageTimerView::setMaxStrikes(int maxStrikes) {
    for (std::size_t i = 0; i < strikeParents.size(); ++i) {
        if (!strikeParents[i]) continue;
        // With three slots, a maxStrikes of 2 shows slots 0 and 1 and hides slot 2; 0 hides them
        // all.
        strikeParents[i]->setActive(static_cast<int>(i) < maxStrikes);
    }
}

void CribbageTimerView::setStrikes(int strikes) {
    for (std::size_t i = 0; i < strikeParents.size() && i < strikeChildren.size(); ++i) {
        engine::SceneObject* mark = strikeChildren[i].get();
        if (!mark) continue;
        // The active flag serves as the memory of what is shown. Going from 1 strike to 3 pops in
        // marks 1 and 2 and leaves mark 0 alone; going back to 1 switches both off without an
        // animation.
        if (static_cast<int>(i) >= strikes) {
            mark->setActive(false);
        } else if (!mark->activeSelf()) {
            mark->setActive(true);
            startSequence(Anims::scale(&mark->transform(), 0.0f, 1.0f, strikeTime, 0.0f, strikemode));
        }
    }
}

// --- layouts ---

void CribbageTimerView::configure121() { configure(121); }
void CribbageTimerView::configure101() { configure(101); }
void CribbageTimerView::configure71() { configure(71); }

void CribbageTimerView::configure(int n) {
    // Must come first, because holes() below chooses its list by maxPegs.
    maxPegs = n;
    const std::array<std::pair<int, engine::Ref<engine::SceneObject>*>, 3> corners = {
        std::pair{121, &corner121}, std::pair{101, &corner101}, std::pair{71, &corner71}};
    for (const auto& [size, corner] : corners) {
        if (*corner) (*corner)->setActive(size == n);
    }
    const HoleList& list = holes();
    const Vec3 finalPos = n == 121 ? finalPos121 : (n == 101 ? finalPos101 : finalPos71);
    engine::RectTransform* lastHole = !list.empty() && list.back() ? list.back()->rectTransform() : nullptr;
    if (lastHole) {
        // Anchored to the middle of the parent's right edge. The anchors are set before the
        // position, since an anchored position is measured from them.
        lastHole->setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        lastHole->setAnchoredPosition({finalPos.x, finalPos.y});
    }
    // The 121 board shares the insets of the 101 board. x is the left inset and y the right one,
    // which is why y is negated for the upper offset; the vertical offsets are kept.
    const engine::Vec2 inset = n == 71 ? boardOffset71 : boardOffset101;
    auto rect = [](const engine::Ref<engine::SceneObject>& obj) { return obj ? obj->rectTransform() : nullptr; };
    for (const auto* row : {&parentRow1, &parentRow2, &parentRow3}) {
        engine::RectTransform* r = rect(*row);
        if (!r) continue;
        r->setOffsetMin({inset.x, r->offsetMin().y});
        r->setOffsetMax({-inset.y, r->offsetMax().y});
    }
    // Rows move up and down only: a sideways anchored position would undo the insets just set.
    auto placeRow = [](engine::RectTransform* row, float y) {
        if (row) row->setAnchoredPosition({row->anchoredPosition().x, y});
    };
    // Rows 2 and 3 trade places: on the 121 board row 2 takes the height in finalPos101 and row 3
    // sits at 0, on the others it is the reverse.
    placeRow(rect(parentRow2), n == 121 ? finalPos101.y : 0.0f);
    placeRow(rect(parentRow3), n == 121 ? 0.0f : finalPos101.y);
    if (parentRow3) parentRow3->setActive(true);
    const float separatorScale = n == 121 ? separatorScale121 : (n == 101 ? separatorScale101 : separatorScale71);
    for (const auto& mark : allSeparators) {
        if (mark) mark->transform().setLocalScale({separatorScale, 1.0f, 1.0f});
    }
    auto showAll = [](const auto& objects, bool shown) {
        for (const auto& obj : objects) {
            if (obj) obj->setActive(shown);
        }
    };
    showAll(parentHoles121, n == 121);
    showAll(parentHoles101, n == 101);
    showAll(parentHoles71, n == 71);
    for (const auto& [size, marks] : {std::pair{121, &separators121}, std::pair{101, &separators101},
                                      std::pair{71, &separators71}}) {
        for (const auto& mark : *marks) {
            if (mark) mark->setActive(size == n);
        }
    }
    const float pegSize = n == 121 ? pegSize121 : (n == 101 ? pegSize101 : pegSize71);
    auto setSize = [](engine::RectTransform* hole, float size) {
        if (!hole) return;
        hole->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size);
        hole->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size);
    };
    for (const auto& hole : list) setSize(rect(hole), pegSize);
    // Has to follow the loop, which gives each hole of the list, this one included, the common
    // size.
    if (n == 71) setSize(lastHole, 30.0f);
}

namespace {

// The whole number after "Peg ", if there is one.
std::optional<long long> pegNumber(const std::string& name) {
    // The first four characters are skipped, not compared. "Peg 12" gives 12, while "Peg 12a"
    // gives nothing because the digits must reach the end of the name; a number too large for long
    // long gives nothing either.
    if (name.size() <= 4) return std::nullopt;
    long long n = 0;
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return n;
}

}  // namespace

// Compares numbers, so "Peg 10" comes after "Peg 9", where comparing the text would put it before.
// The result has three values; std::sort needs it wrapped as "less than 0".
int CribbageTimerView::CompareByPegName(const engine::Transform& a, const engine::Transform& b) {
    if (!a.sceneObject() || !b.sceneObject()) return 0;
    const auto x = pegNumber(a.sceneObject()->name());
    const auto y = pegNumber(b.sceneObject()->name());
    if (!x || !y || *x == *y) return 0;
    return *x > *y ? 1 : -1;
}

}  // namespace cribbage
