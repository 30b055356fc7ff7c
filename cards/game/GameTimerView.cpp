/*
 * Turns clock and score values into label texts, colours and pooled, tweened effects. For the
 * score, currentScore is the value last set, collectTarget is where the counter is heading and
 * displayScore is what it shows; onFrame moves displayScore while `collecting` is true. For the
 * clock, each setTimer call is compared with lastTime to decide whether a warning is due. A
 * floating text takes a copy through spawnUnderFx, gets its waiting time from effectDelay, then
 * runs as a coroutine that awaits groups of tweens and finally deactivates the copy. onCreate must
 * have built the pool before warmup or any effect can do its work, and a round should begin with
 * resetTimer.
 */
#include "cards/game/GameTimerView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"

namespace cards {

using engine::Mathf;
using engine::Ref;
using engine::Sequence;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// Looks on the object itself first, then among its children, so a template may carry its label at
// either level. The result can be null, and the callers check it before writing.
engine::TextLabel* textLabelOf(engine::SceneObject& object) {
    if (auto* label = object.getComponent<engine::TextLabel>()) return label;
    return object.getComponentInChildren<engine::TextLabel>();
}

// "+13" for a gain, "-20" for a loss, "0" for none; halves go to the even neighbour.
std::string signedWhole(float delta) {
    const std::string number = std::to_string(Mathf::roundToInt(delta));
    return delta > 0.0f ? "+" + number : number;
}

// Accepts null, so callers can pass optional icons, backgrounds and texts without checking each
// one.
void setColor(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->setColor(color);
}

// Both parameters are taken by value, so the coroutine's own frame keeps the tween and the counter
// alive while it is suspended.
Sequence countDown(Sequence tween, std::shared_ptr<int> running) {
    co_await std::move(tween);
    --*running;
}

// Several tweens of one effect run side by side on this view; the effect goes on (and at its end
// hands its copy back to the pool) only when the last of them has ended, so a copy taken again
// from the pool is never written by the tweens of the effect before.
Sequence together(engine::Component& owner, std::vector<Sequence> tweens) {
    // The counter starts at the full number before any tween is started, so one that ends early
    // cannot bring it to 0 while others still have to start. With an empty list it is 0 and the
    // wait's condition holds at its first check.
    auto running = std::make_shared<int>(static_cast<int>(tweens.size()));
    for (auto& tween : tweens) owner.startSequence(countDown(std::move(tween), running));
    // By pointer, owning nothing: g++ 12 destroys a closure made inside a co_await expression a
    // second time when the waiting frame is destroyed (a stopped effect), and a shared_ptr held
    // there would be released twice. The condition runs only while this frame, and so `running`,
    // lives.
    const int* left = running.get();
    co_await engine::waitUntil([left] { return *left <= 0; });
}

}  // namespace

void GameTimerView::onCreate() { prefabPool = std::make_unique<foundation::PrefabPool>(&transform()); }

void GameTimerView::onFirstFrame() {
    // The score starts from 0 here whatever was set before, so a starting score has to be set
    // after this has run.
    displayScore = 0.0f;
    currentScore = 0.0f;
    collectTarget = 0.0f;
    showScore(0.0f);
    if (!fxParent) {
        // A display with no grandparent has no effect layer, and its effects do nothing.
        engine::SceneObject* parent = sceneObject().parent();
        // Only reached when the scene assigned no layer; one that was assigned is kept.
        fxParent = parent ? parent->parent() : nullptr;
    }
}

void GameTimerView::onFrame() {
    if (collecting) updateScoreCollection();
}

void GameTimerView::warmup() {
    // The pool exists only from onCreate on; an earlier call does nothing.
    if (!prefabPool) return;
    prefabPool->warmup(infoPrefab, poolSizeInfo);
    prefabPool->warmup(scoreAddPrefab, poolSizeScoreAdd);
    prefabPool->warmup(bonusAddPrefab, poolSizeBonusAdd);
    prefabPool->warmup(timesUpPrefab, 1);
    prefabPool->warmup(outOfMovesPrefab, 1);
    prefabPool->warmup(gameCompletePrefab, 1);
    prefabPool->warmup(cardCelebrationPrefab, 4);
}

// The clock text and its icon keep colorText only until the next setTimer, which colours them by
// the time left, and the score text only until its counter starts or stops. The score icon and the
// backgrounds are not recoloured elsewhere here.
void GameTimerView::setColors(engine::Color colorText, engine::Color colorBackground) {
    setColor(clockText(), colorText);
    setColor(timeIcon.get(), colorText);
    setColor(scoreText(), colorText);
    setColor(scoreIcon.get(), colorText);
    setColor(timeBG.get(), colorBackground);
    setColor(scoreBG.get(), colorBackground);
}

// ---------------------------------------------------------------- clock

engine::TextLabel* GameTimerView::clockText() const { return tm_timer ? tm_timer.get() : timer.get(); }

engine::TextLabel* GameTimerView::scoreText() const { return tm_score ? tm_score.get() : score.get(); }

void GameTimerView::resetTimer(float timeMax) {
    // Lets the new round silence its first minutes warning again.
    firstWarningSkipped = false;
    setTimer(timeMax, timeMax, false);
}

void GameTimerView::setTimer(float time, float timeMax, bool animated) {
    // Both parts round down: 125.7 seconds gives m = 2 and s = floor(5.7) = 5, shown as "2:05".
    const int m = Mathf::floorToInt(time / 60.0f);
    const int s = Mathf::floorToInt(time - 60.0f * static_cast<float>(m));
    if (animated) {
        // The warning names the minute the clock has just left.
        const int lastMinute = Mathf::floorToInt(lastTime / 60.0f);
        // Rounding down makes this 30 as soon as the time falls below 31. Comparing it with the
        // whole second of lastTime below lets the warning fire on the first call within that
        // second and not on the calls that follow.
        const int whole = Mathf::floorToInt(time);
        // Going from 60.01 to 59.99 takes lastMinute = 1 to m = 0 and gives "1 minute left". The
        // test needs lastTime from the previous call, so lastTime is overwritten only after this
        // block.
        if (lastMinute > m) {
            if (lastMinute == 1) {
                warnTime("1 minute left", true, &app::TimerAudioModel::timeWarnMinute1);
            } else if (lastMinute >= 2) {
                bool withSound = true;
                // A round of 300 seconds starts with lastTime = 300, so the next call at 299.98
                // already moves from minute 5 to minute 4 and announces "5 minutes left". Unless
                // warnFirstTime is set, this first announcement of the round shows its text
                // without a sound; later ones have both.
                if (!warnFirstTime && !firstWarningSkipped) {
                    withSound = false;
                    firstWarningSkipped = true;
                }
                warnTime(std::to_string(lastMinute) + " minutes left", withSound,
                         &app::TimerAudioModel::timeWarnMinutes);
            }
        } else if (m == 0 && whole != Mathf::floorToInt(lastTime) && (whole == 30 || whole == 10)) {
            warnTime(std::to_string(whole) + " seconds left", true,
                     whole == 30 ? &app::TimerAudioModel::timeWarn30s : &app::TimerAudioModel::timeWarn10s);
        }
    }
    // Stored for calls without animation too, so resetTimer gives the warnings their starting
    // point.
    lastTime = time;

    engine::TextLabel* text = clockText();
    // The text is rebuilt only when the visible minute or second changes, though this may be
    // called far more often. The colour below is applied on each call.
    if (m != timerMins || s != timerSecs) {
        timerMins = m;
        timerSecs = s;
        const std::string secs = (s < 10 ? "0" : "") + std::to_string(s);
        if (text) text->setText(m >= 1 ? std::to_string(m) + ":" + secs : ":" + secs);
    }
    // With 300 seconds in all, 150 is a share of 0.5 and still takes colorTimeMax, 120 (0.4) takes
    // colorTimeMid and 50 (about 0.17) takes colorTimeMin. Exactly 0.2 counts as the middle range.
    const float share = time / timeMax;
    const engine::Color color = share < 0.2f ? colorTimeMin : (share < 0.5f ? colorTimeMid : colorTimeMax);
    setColor(text, color);
    setColor(timeIcon.get(), color);
}

// The sound comes as a pointer to a member, so setTimer can choose one without touching
// audioModel, which may be null; it is applied only after that check. The clock springs back from
// timeScaleMax to its normal size even when the warning is silent.
void GameTimerView::warnTime(const std::string& text, bool withSound,
                             app::AudioModel::Source app::TimerAudioModel::*sound) {
    if (withSound && audioModel) audioModel->Play((*audioModel).*sound, 0.0f);
    if (engine::TextLabel* clock = clockText())
        startSequence(Anims::scale(&clock->transform(), timeScaleMax, 1.0f, 1.0f, 0.0f, Modes::Spring));
    spawnTimeEffect(text);
}

void GameTimerView::clearTimer() {
    if (engine::TextLabel* text = clockText()) text->setText("-");
    // No real time gives -1, so the next setTimer is certain to replace the dash. lastTime is left
    // as it was, which is why a new round should go through resetTimer before animated calls.
    timerMins = -1;
    timerSecs = -1;
    firstWarningSkipped = false;
}

Vec3 GameTimerView::getTimerPosition() const {
    engine::TextLabel* text = clockText();
    return text ? text->transform().position() : Vec3();
}

// ---------------------------------------------------------------- score

float GameTimerView::setScore(float newScore, bool animated, const std::string& reason) {
    return setScore(newScore, animated, Vec3(), reason);
}

float GameTimerView::setScore(float newScore, bool animated, Vec3 atPos, const std::string& reason) {
    // Differences below Epsilon count as no change, so no counter or effect starts.
    if (std::fabs(newScore - currentScore) < Mathf::Epsilon) return 0.0f;
    const float delta = newScore - currentScore;
    if (animated) {
        // The counter continues from whatever it shows now. If the score goes 100 to 150 and then
        // to 170 before the count ends, collectTarget becomes 150, then 170, and two texts show
        // "+50" and "+20".
        startCollecting(delta);
        spawnScoreDeltaEffect(delta, atPos, reason);
        currentScore = newScore;
    } else {
        displayScore = newScore;
        currentScore = newScore;
        // Must be set before stopCollecting, which copies collectTarget into displayScore; an old
        // target would undo the jump.
        collectTarget = newScore;
        showScore(newScore);
        stopCollecting();
    }
    return delta;
}

// Works out the counting speed and moves the target by delta. It leaves currentScore alone, so the
// caller must update that itself to keep it equal to collectTarget.
void GameTimerView::startCollecting(float delta) {
    const float size = std::fabs(delta);
    // The speed in points per second equals the size of the change, held between 50 and 250. A
    // change of 100 gives t = 0.25 and a rate of 100, so it takes about one second; 20 runs at 50
    // and takes 0.4 seconds; 1000 runs at 250 and takes 4.
    const float t = size < collectionRateMin
                        ? 0.0f
                        : (size > collectionRateMax
                               ? 1.0f
                               : (size - collectionRateMin) / (collectionRateMax - collectionRateMin));
    collectionRate = collectionRateMin + (collectionRateMax - collectionRateMin) * t;
    collecting = true;
    collectTarget += delta;
    // Only the first colour: updateScoreCollection recolours by the direction the counter really
    // moves, so a small loss during a large gain still counts up in colorScoreAdd.
    setScoreColor(delta > 0.0f ? colorScoreAdd : colorScoreRemove);
}

// Jumps displayScore to the target but does not write the label; callers do that with showScore.
void GameTimerView::stopCollecting() {
    setScoreColor(foundation::Colors::white());
    collecting = false;
    displayScore = collectTarget;
}

void GameTimerView::updateScoreCollection() {
    const float step = collectionRate * scene().clock().deltaTime();
    if (collectTarget < displayScore) {
        displayScore -= step;
        // Passing the target ends the count and snaps to it, so the counter cannot swing back and
        // forth. Counting up works the same way: at 148 with a target of 150 and a step of 5, 153
        // is past the target and 150 is shown.
        if (displayScore < collectTarget)
            stopCollecting();
        else
            setScoreColor(colorScoreRemove);
    } else if (collectTarget > displayScore) {
        displayScore += step;
        if (displayScore > collectTarget)
            stopCollecting();
        else
            setScoreColor(colorScoreAdd);
    } else {
        // Reached when a step landed exactly on the target, or when opposite changes cancelled
        // out.
        stopCollecting();
    }
    // Comes after a possible stopCollecting, so the last text written is the exact target and not
    // the overshoot.
    showScore(displayScore);
}

void GameTimerView::setScoreColor(engine::Color color) { setColor(scoreText(), color); }

void GameTimerView::showScore(float value) {
    if (engine::TextLabel* text = scoreText())
        text->setText(foundation::Formatter::commaSep(Mathf::roundToInt(value)));
}

// ---------------------------------------------------------------- effects

float GameTimerView::effectDelay(float& lastRequest, float minTime) {
    foundation::DeviceMonitor::highFPS();
    const float now = scene().clock().timeSinceSceneLoad();
    // With minTime 0.5, a request at 10.0 followed by one at 10.2 gives since = 0.2 and a delay of
    // 0.3. lastRequest holds the time of asking, not the delayed start.
    const float since = now - lastRequest;
    lastRequest = now;
    return since < minTime ? minTime - since : 0.0f;
}

engine::SceneObject* GameTimerView::spawnUnderFx(const foundation::Prefab& prefab, bool keepWorld) {
    engine::SceneObject* layer = fxParent.get();
    if (!layer || !prefab || !prefabPool) return nullptr;
    engine::SceneObject* copy = prefabPool->getInstance(prefab);
    // The texts pass true because their tweens place them in world space afterwards; the pictures
    // pass false to keep the layout their template has inside the layer.
    if (copy) copy->setParent(layer, keepWorld);
    return copy;
}

engine::Rect GameTimerView::effectArea() const {
    if (!fxParent) return {};
    engine::Rect area = foundation::Extensions::worldRect(fxParent->transform());
    // Capped at half of each side, so a small layer cannot give a negative size: 10 wide with a
    // margin of 8 uses 5 and leaves a width of 0.
    const float margin = std::min({effectMargin, area.width / 2.0f, area.height / 2.0f});
    return {area.x + margin, area.y + margin, area.width - 2.0f * margin, area.height - 2.0f * margin};
}

Vec3 GameTimerView::keepInside(Vec3 at, engine::Vec2 half) const {
    return fxParent ? keepInside(at, half, effectArea()) : at;
}

Vec3 GameTimerView::keepInside(Vec3 at, engine::Vec2 half, const engine::Rect& area) {
    // std::clamp requires low <= high, so a box larger than the area is handled apart. In an area
    // from 0 to 100, half = 20 allows 20 to 80 and moves 95 to 80; half = 60 gives low = 60 and
    // high = 40, and the result is their middle, 50. z passes through unchanged.
    auto within = [](float v, float low, float high) { return low > high ? (low + high) / 2.0f : std::clamp(v, low, high); };
    return {within(at.x, area.xMin() + half.x, area.xMax() - half.x),
            within(at.y, area.yMin() + half.y, area.yMax() - half.y), at.z};
}

engine::Vec2 GameTimerView::halfExtent(const engine::SceneObject& object, const engine::TextLabel* label,
                                       float scale) const {
    const Vec3 world = fxParent ? fxParent->transform().lossyScale() : Vec3::one();
    engine::Vec2 size;
    if (label) {
        // A line's height with room for its descenders.
        size = {label->preferredWidth(), label->fontSize() * 1.25f};
    } else if (const engine::RectTransform* box = object.rectTransform()) {
        size = box->sizeDelta();
    }
    // The size is in the layer's local units, so the layer's world scale is applied as well; fabs
    // keeps the result positive under a mirrored layer. A text 200 wide at font size 40 is 50
    // high, and at scale 3 in an unscaled layer gives (300, 75).
    return {size.x * scale * std::fabs(world.x) / 2.0f, size.y * scale * std::fabs(world.y) / 2.0f};
}

void GameTimerView::spawnScoreDeltaEffect(float delta, Vec3 fromPos, const std::string& reason) {
    engine::TextLabel* target = scoreText();
    // Without a score text there is no rectangle to fly to, so no effect is made.
    if (!target) return;
    std::string content = signedWhole(delta);
    if (!reason.empty()) content += " " + reason;
    spawnDeltaEffect(delta, content, delta > 0.0f ? colorScoreAdd : colorScoreRemove, fromPos,
                     foundation::Extensions::worldRect(target->transform()));
}

void GameTimerView::spawnDeltaEffect(float delta, const std::string& content, engine::Color color,
                                     Vec3 fromPos, engine::Rect toRect) {
    engine::SceneObject* copy = spawnUnderFx(scoreAddPrefab, true);
    if (!copy) return;
    // A copy may still have the scale its last tween ended with, and being reparented with its
    // world placement kept can change the local scale too. Text and colour are written anew for
    // the same reason.
    copy->transform().setLocalScale(Vec3::one());
    engine::TextLabel* label = textLabelOf(*copy);
    if (label) {
        label->setText(content);
        label->setColor(color);
    }
    // Asked for only once a copy exists, so a request that produced nothing does not delay the
    // next one.
    const float delay = effectDelay(lastEffectTime, minEffectTime);
    switch (delta > 0.0f ? scoreStyleGain : scoreStyleLoss) {
        case ScoreStyle::FlyToScore:
            animateDeltaFlyToScore(*copy, label, delay, fromPos, toRect);
            break;
        case ScoreStyle::SpringUp:
            animateDeltaSpringUp(*copy, label, delay, fromPos);
            break;
        case ScoreStyle::SpringDown:
            animateDeltaSpringDown(*copy, label, delay, fromPos);
            break;
    }
}

void GameTimerView::animateDeltaFlyToScore(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                                           Vec3 fromPos, engine::Rect toRect) {
    startSequence(flyToScore(text, graphic, delay, fromPos, toRect));
}

void GameTimerView::animateDeltaSpringUp(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                                         Vec3 fromPos) {
    startSequence(
        springTo(text, graphic, delay, fromPos, fromPos + Vec3(0.0f, floatUpDistance, 0.0f), scoreScaleMax));
}

// The distance is added just as for the upward spring; floatDownDistance is negative by default,
// and that sign makes the text sink.
void GameTimerView::animateDeltaSpringDown(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                                           Vec3 fromPos) {
    startSequence(springTo(text, graphic, delay, fromPos, fromPos + Vec3(0.0f, floatDownDistance, 0.0f),
                           scoreScaleMax));
}

// Runs in two stages: the text shrinks, fades in and flies to its place under the score, then
// slides left while fading out. The object is held by Ref and tested again after the first wait,
// since it may be gone by then.
Sequence GameTimerView::flyToScore(Ref<engine::SceneObject> text, Ref<engine::TextLabel> graphic, float delay,
                                   Vec3 fromPos, engine::Rect toRect) {
    auto& random = engine::Random::shared();
    const float jitterY = random.range(-10.0f, 10.0f);
    const float side = random.range(scoreSideOffsetMin, scoreSideOffsetMax);
    if (!text) co_return;
    // The change lands on a line of its own under the score (and under its box), centred on it,
    // so "+100" never reads as part of "500"; the jitter stays inside the gap.
    float under = toRect.yMin();
    // Takes the lower of the two bottom edges, so the text clears the box even when the box
    // reaches below the score.
    if (scoreBG) under = std::min(under, foundation::Extensions::worldRect(scoreBG->transform()).yMin());
    const engine::Vec2 landed = halfExtent(*text, graphic.get(), 1.0f);
    // The default offsets 75 to 120 have their middle at 97.5, so this is at most about 5.6 to
    // either side.
    const float wobble = (side - (scoreSideOffsetMin + scoreSideOffsetMax) / 2.0f) * 0.25f;
    // y is the text's centre, hence the extra landed.y. With under = 500, a gap of 14 and a half
    // height of 25 the centre is at 461, moved by up to 5 by the jitter, so the space above the
    // text stays between 9 and 19.
    Vec3 end(toRect.center().x + wobble, under - scoreLandingGap - landed.y + jitterY * 0.5f, 0.0f);
    end = keepInside(end, landed);
    // Both landing points are measured at scale 1, the size the text has by then, while the start
    // below is measured at scoreScaleMax because it begins that large. Near the left edge the
    // slide may come out shorter than 30.
    const Vec3 slideEnd = keepInside(end - Vec3(30.0f, 0.0f, 0.0f), landed);
    fromPos = keepInside(fromPos, halfExtent(*text, graphic.get(), scoreScaleMax));
    engine::Transform* xform = &text->transform();
    std::vector<Sequence> flight;
    flight.push_back(Anims::scale(xform, scoreScaleMax, 1.0f, scoreAnimTime, delay, Modes::EaseOut));
    flight.push_back(Anims::fadeIn(graphic.get(), 0.2f, delay, Modes::EaseInOut));
    flight.push_back(Anims::move(xform, fromPos, end, scoreAnimTime, delay, scoreMoveMode));
    co_await together(*this, std::move(flight));
    if (!text) co_return;
    std::vector<Sequence> slide;
    slide.push_back(Anims::move(&text->transform(), end, slideEnd, scoreAnimSlideTime, 0.0f, Modes::Linear));
    // Ends 0.05 seconds after the slide; the wait below lasts until the later of the two is done.
    slide.push_back(Anims::fadeOut(graphic.get(), scoreAnimSlideTime, 0.05f, Modes::EaseIn));
    co_await together(*this, std::move(slide));
    foundation::Extensions::Deactivate(text.get());
}

Sequence GameTimerView::springTo(Ref<engine::SceneObject> text, Ref<engine::TextLabel> graphic, float delay,
                                 Vec3 fromPos, Vec3 toPos, float scaleEnd) {
    if (!text) co_return;
    // Both ends hold the text at its largest, so the whole straight path does.
    const engine::Vec2 largest = halfExtent(*text, graphic.get(), std::max(scoreScaleMin, scaleEnd));
    fromPos = keepInside(fromPos, largest);
    toPos = keepInside(toPos, largest);
    engine::Transform* xform = &text->transform();
    std::vector<Sequence> tweens;
    tweens.push_back(Anims::scale(xform, scoreScaleMin, scaleEnd, scoreScaleTime, delay, scoreScaleMode));
    tweens.push_back(Anims::move(xform, fromPos, toPos, scoreAnimTime, delay, Modes::EaseOut));
    // The lambda captures nothing and takes all it needs as parameters, because the closure is
    // destroyed at the end of this statement while the coroutine runs on. Parameters are kept in
    // the coroutine's frame; captures would be left dangling.
    tweens.push_back([](GameTimerView& view, Ref<engine::TextLabel> label, float wait) -> Sequence {
        co_await Anims::fadeIn(label.get(), view.scoreFadeTime, wait, Modes::EaseInOut);
        // With the defaults the fade-in ends 0.3 seconds after the delay, then 0.7 pass, so the
        // fade-out runs from 1.0 to 1.3. It begins just as the movement ends, and the text is gone
        // 1.3 seconds after the delay.
        co_await Anims::fadeOut(label.get(), view.scoreFadeTime, scoreAnimTime - view.scoreFadeTime,
                                Modes::EaseIn);
    }(*this, graphic, delay));
    co_await together(*this, std::move(tweens));
    foundation::Extensions::Deactivate(text.get());
}

void GameTimerView::setScoreAndFloatUpEffect(float newScore, engine::Rect fromRect) {
    const float delta = newScore - currentScore;
    if (delta == 0.0f) return;
    // The score and its counter are updated before a copy is asked for, so the change counts even
    // when no effect can be shown. The text springs upward for losses as well, whatever the score
    // styles say.
    currentScore = newScore;
    startCollecting(delta);
    engine::SceneObject* copy = spawnUnderFx(scoreAddPrefab, true);
    if (!copy) return;
    copy->transform().setLocalScale(Vec3::one());
    engine::TextLabel* label = textLabelOf(*copy);
    if (label) {
        label->setText(signedWhole(delta));
        label->setColor(delta > 0.0f ? colorScoreAdd : colorScoreRemove);
    }
    const float delay = effectDelay(lastEffectTime, minEffectTime);
    const float left = fromRect.xMin();
    // Starts at the rectangle's top edge, a quarter of the way from its left side to its centre:
    // for x from 100 to 300 that is 125.
    const Vec3 from(left + (fromRect.center().x - left) * 0.25f, fromRect.yMax(), 0.0f);
    startSequence(
        springTo(*copy, label, delay, from, from + Vec3(0.0f, floatUpDistance, 0.0f), floatUpScaleMax));
}

void GameTimerView::spawnTimeEffect(const std::string& text) {
    spawnSweep(scoreAddPrefab, text, foundation::Colors::white(), clockAnimDist, clockAnimOffsetY,
               clockAnimTimeIn, clockAnimTimeOut, clockAnimDelay, clockAnimScaleMin, clockAnimScaleMax);
}

void GameTimerView::spawnInfoEffect(const std::string& text, int color) {
    using foundation::Colors;
    // Hue 0 at the palette's random saturation and value.
    const float v = Colors::randomVal;
    // Green and blue are equal, which gives hue 0: a value of 0.9 and a saturation of 0.6 give
    // 0.9, 0.36, 0.36.
    const engine::Color red{v, v * (1.0f - Colors::randomSat), v * (1.0f - Colors::randomSat), 1.0f};
    const engine::Color tint = color == 0 ? Colors::white() : (color == 1 ? red : Colors::green());
    spawnSweep(infoPrefab, text, tint, infoAnimDist, infoAnimOffsetY, infoAnimTimeIn, infoAnimTimeOut,
               infoAnimDelay, infoAnimScaleMin, infoAnimScaleMax);
}

// Prepares a copy, works out a left, middle and right point inside the band, and hands them to
// sweep. Clock warnings and info texts both come through here and differ only in template, colour
// and numbers.
void GameTimerView::spawnSweep(const foundation::Prefab& prefab, const std::string& text, engine::Color color,
                               float dist, float offsetY, float timeIn, float timeOut, float delay,
                               float scaleMin, float scaleMax) {
    engine::SceneObject* copy = spawnUnderFx(prefab, true);
    if (!copy) return;
    engine::TextLabel* label = textLabelOf(*copy);
    if (label) {
        label->setText(text);
        label->setColor(color);
        // A sweep is one line: the clock's warning shares the small score-change template,
        // whose box would otherwise wrap "10 minutes left" into three lines.
        if (engine::RectTransform* box = label->sceneObject().rectTransform()) {
            const engine::Vec2 size = box->sizeDelta();
            if (size.x < label->preferredWidth()) box->setSizeDelta({label->preferredWidth(), size.y});
        }
    }
    // Measured after the text is set and its box widened, so longer texts travel further: a width
    // of 200 with dist 1.5 aims 300 to each side, before the band limits it.
    const float w = foundation::Extensions::screenRect(label ? label->transform() : copy->transform(),
                                                       engine::Camera::main())
                        .width;
    // The sweep runs along its band's middle (the scene's band, else the layer at the height
    // share), and its ends stay where the whole text, at its largest, is inside the band.
    const engine::Rect layer = foundation::Extensions::worldRect(fxParent->transform());
    const engine::Rect band = sweepBand ? foundation::Extensions::worldRect(sweepBand->transform()) : effectArea();
    engine::Vec2 largest = halfExtent(*copy, label, scaleMax);
    // A text wider or higher than its band is shown smaller, never over its edges.
    const float fit = std::min({1.0f, band.width / std::max(2.0f * largest.x, 1.0f),
                                band.height / std::max(2.0f * largest.y, 1.0f)});
    largest = largest * fit;
    const Vec3 middle = keepInside(
        {band.center().x, sweepBand ? band.center().y : layer.center().y + layer.height * offsetY, 0.0f},
        largest, band);
    // A text that fills the band's width leaves no room to travel, so start, middle and end share
    // one x and it appears and fades in place.
    const Vec3 start = keepInside(middle - Vec3(dist * w, 0.0f, 0.0f), largest, band);
    const Vec3 end = keepInside(middle + Vec3(dist * w, 0.0f, 0.0f), largest, band);
    // Clock warnings and info texts share this time, so either kind also holds back the other.
    const float wait = effectDelay(lastInfoEffectTime, minInfoEffectTime);
    startSequence(sweep(*copy, label, wait, start, middle, end, timeIn, timeOut, delay, scaleMin * fit,
                        scaleMax * fit));
}

Sequence GameTimerView::sweep(Ref<engine::SceneObject> text, Ref<engine::TextLabel> graphic, float delay,
                              Vec3 start, Vec3 middle, Vec3 end, float timeIn, float timeOut,
                              float sweepDelay, float scaleMin, float scaleMax) {
    if (!text) co_return;
    engine::Transform* xform = &text->transform();
    std::vector<Sequence> in;
    in.push_back(Anims::fadeIn(graphic.get(), 0.25f, delay, Modes::EaseInOut));
    in.push_back(Anims::scale(xform, scaleMin, scaleMax, 0.25f, delay, Modes::EaseOut));
    in.push_back(Anims::move(xform, start, middle, timeIn, delay, Modes::SpringTight));
    co_await together(*this, std::move(in));
    if (!text) co_return;
    xform = &text->transform();
    // Fading and shrinking take the second half of the way out and end together with the movement.
    // For a clock warning they wait 0.5 + 0.25 = 0.75 seconds and last 0.25, while the move waits
    // 0.5 and lasts 0.5.
    const float fadeWait = sweepDelay + timeOut * 0.5f;
    std::vector<Sequence> out;
    out.push_back(Anims::fadeOut(graphic.get(), timeOut * 0.5f, fadeWait, Modes::EaseIn));
    out.push_back(Anims::scale(xform, scaleMax, scaleMin, timeOut * 0.5f, fadeWait, Modes::EaseIn));
    out.push_back(Anims::move(xform, middle, end, timeOut, sweepDelay, Modes::EaseIn));
    co_await together(*this, std::move(out));
    foundation::Extensions::Deactivate(text.get());
}

void GameTimerView::spawnEndPicture(const foundation::Prefab& prefab) {
    if (engine::SceneObject* copy = spawnUnderFx(prefab, false)) copy->setAsLastSibling();
}

void GameTimerView::spawnTimesUp(std::function<void()>) { spawnEndPicture(timesUpPrefab); }

void GameTimerView::spawnOutOfMoves(std::function<void()>) {
    // Play may go on (an undo can free a move), so the notice takes the band that holds no
    // control, where the scene has one, rather than the middle of the cards.
    engine::SceneObject* copy = spawnUnderFx(outOfMovesPrefab, false);
    if (!copy) return;
    copy->setAsLastSibling();
    if (sweepBand) {
        const engine::Rect band = foundation::Extensions::worldRect(sweepBand->transform());
        // Only x and y move to the band's centre; the depth from the template's layout is kept.
        copy->transform().setPosition({band.center().x, band.center().y, copy->transform().position().z});
    }
}

void GameTimerView::spawnGameComplete(std::function<void()>) { spawnEndPicture(gameCompletePrefab); }

void GameTimerView::spawnCelebrationPrefab(Vec3 pos) {
    engine::SceneObject* copy = spawnUnderFx(cardCelebrationPrefab, false);
    if (!copy) return;
    copy->setAsLastSibling();
    // Set after the copy has joined the layer, so this world position replaces the template's
    // local placement.
    copy->transform().setPosition(pos);
}

}  // namespace cards
