/*
 * Builds coroutine sequences that change a property of a target over time, together with the
 * easing maths behind them. A builder wraps its target in a Ref, fixes the start and end values,
 * and passes an update lambda and usually a begin lambda to one shared coroutine, tween. That
 * coroutine turns elapsed time into an eased fraction through getPct and hands it to the lambda,
 * which interpolates and writes if the target still exists. Current colors, volumes and positions
 * are read when a sequence is built, so sequences that follow each other on one target need to be
 * built in turn, not all up front.
 */
#include "foundation/tween/Anims.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"

namespace foundation {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;

namespace {

// Single precision on purpose: the easing values are matched to the float arithmetic.
constexpr float twoPi = 6.2831855f;

// Holds the scene object, not the transform; the lambdas fetch the transform again at each write.
// A null transform gives an empty Ref, so the tween runs its full time without writing and still
// calls onDone.
Ref<SceneObject> objectOf(engine::Transform* xform) {
    return xform ? Ref<SceneObject>(xform->sceneObject()) : nullptr;
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float positiveOr(float animTime, float fallback) { return animTime <= 0.0f ? fallback : animTime; }

// Tells whether x lies in an odd whole interval: 1.25 floors to 1 and is odd, 2.5 floors to 2 and
// is not. Comparing with zero instead of 1 also covers negative x, where fmod gives -1.
bool floorIsOdd(float x) { return std::fmod(std::floor(x), 2.0f) != 0.0f; }

// Top and Bottom fall to the default and give no offset here, although toVector treats them like
// Up and Down.
Vec3 slideOffset(Anims::SlideDir dir) {
    switch (dir) {
        case Anims::SlideDir::Left:
            return {-Anims::slideDistance, 0.0f, 0.0f};
        case Anims::SlideDir::Right:
            return {Anims::slideDistance, 0.0f, 0.0f};
        case Anims::SlideDir::Up:
            return {0.0f, Anims::slideDistance, 0.0f};
        case Anims::SlideDir::Down:
            return {0.0f, -Anims::slideDistance, 0.0f};
        default:
            return Vec3::zero();
    }
}

template <class B>
bool given(const B& begin) {
    // An empty std::function tests false, which skips the begin step. A capturing lambda has no
    // conversion to bool and counts as present; a captureless one converts through a function
    // pointer that is never null, so it counts as present too.
    if constexpr (std::is_constructible_v<bool, const B&>)
        return static_cast<bool>(begin);
    else
        return true;
}

// The one tween loop. The ready-made tweens hand their lambdas straight in, so the coroutine
// frame holds them and a running tween costs no extra allocations; interp passes its
// std::functions through the same loop, so every tween keeps the same frame contract.
template <class U, class B>
Sequence tween(float animTime, float animDelay, Anims::Modes mode, U update, B begin, Anims::Done onDone,
               std::optional<engine::AnimationCurve> curve = std::nullopt) {
    // Points into this coroutine's own copy of the curve, so it stays valid across every
    // suspension below.
    const engine::AnimationCurve* c = curve ? &*curve : nullptr;
    if (given(begin)) {
        // With animTime <= 0 getPct reports the end fraction even at time 0, so a begin callback
        // that uses its argument gets E(1) in that case.
        begin(Anims::getPct(0.0f, animTime, mode, c));
        co_await engine::nextFrame();
    }
    float time = 0.0f;
    if (animDelay > 0.0f) time = co_await engine::waitSeconds(animDelay);
    // The body runs before the test, so even a zero-length tween writes its end value once. With
    // animTime 0.25 and frames of 0.1 s, the updates see times 0.1, 0.2 and 0.3, that is fractions
    // 0.4, 0.8 and 1.
    do {
        time += engine::Time::deltaTime();
        update(Anims::getPct(time, animTime, mode, c));
        co_await engine::nextFrame();
    } while (time < animTime);
    if (onDone) onDone();
}

}  // namespace

// ---------------------------------------------------------------- engine and easing

Sequence Anims::interp(float animTime, float animDelay, Modes mode, Update update, Update begin, Done onDone,
                       std::optional<engine::AnimationCurve> curve) {
    // Not a coroutine itself: it moves the callbacks and the curve into the frame of tween, so the
    // caller's arguments need not outlive this call.
    return tween(animTime, animDelay, mode, std::move(update), std::move(begin), std::move(onDone),
                 std::move(curve));
}

float Anims::getPct(float time, float maxTime, Modes mode, const engine::AnimationCurve* animationCurve) {
    // The length is tested first to keep a zero maxTime out of the division. Clamping makes a late
    // last frame land exactly on 1.
    const float p = maxTime <= 0.0f ? 1.0f : engine::Mathf::clamp01(time / maxTime);
    switch (mode) {
        case Modes::EaseIn:
            // Halfway through, this gives 3 * 0.5 * 0.25 * 0.2 + 0.125 = 0.2, a slow start.
            // EaseOut mirrors it with 0.8 at the same point, and EaseInOut gives 0.5.
            return computeCubicBezier(p, 0.0f, 0.0f, 0.2f, 1.0f);
        case Modes::EaseOut:
            return computeCubicBezier(p, 0.0f, 0.8f, 1.0f, 1.0f);
        case Modes::EaseInOut:
            return computeCubicBezier(p, 0.0f, 0.0f, 1.0f, 1.0f);
        case Modes::Exp:
            return p * p;
        case Modes::Sqrt:
            return std::sqrt(p);
        case Modes::Spring:
            // The second argument sets how fast the swing dies away: SpringLoose at 8 swings
            // longest and SpringTight at 15 settles soonest. The exponent 1.25 of those two also
            // holds back the start.
            return computeElastic(p, 12.0f, 2, 1.0f);
        case Modes::SpringLoose:
            return computeElastic(p, 8.0f, 2, 1.25f);
        case Modes::SpringTight:
            return computeElastic(p, 15.0f, 2, 1.25f);
        case Modes::Clamp:
            // A step, not a ramp: the target stays at its start value until the end fraction is
            // reached, then jumps.
            return p >= 1.0f - engine::Mathf::Epsilon ? 1.0f : 0.0f;
        case Modes::Sine:
            // Runs 0, 1, 0, -1, 0 at quarter steps of p, so a tween in this mode finishes back at
            // its start value, not at its end value.
            return std::sin(twoPi * p);
        case Modes::ExpSCurve:
            return computeExpSCurve(p);
        // The fraction is stretched over the curve's own key times: with the last key at 2.0, p =
        // 0.5 evaluates the curve at 1.0. Only interp and scale can pass a curve; the other tweens
        // run linearly in this mode.
        case Modes::CustomCurve:
            // A curve without keys has no shape to follow; it eases like no curve at all.
            if (animationCurve && animationCurve->length() > 0)
                return animationCurve->evaluate(p * animationCurve->lastKeyTime());
            return p;
        default:
            return p;  // None, Linear and any stored value outside the list
    }
}

// With zero or less there is no suspension at all, and onDone runs in the very step that starts
// the sequence. This differs from tween, where at least one frame passes first.
Sequence Anims::delay(float delayTime, Done onDone) {
    if (delayTime > 0.0f) co_await engine::waitSeconds(delayTime);
    if (onDone) onDone();
}

// A one-dimensional Bezier in which pct is the curve parameter itself; no x coordinate is solved
// for. The weights leave cp0 alone at pct 0 and cp3 alone at pct 1, so the control points 0 and 1
// at the ends pin the easing there.
float Anims::computeCubicBezier(float pct, float cp0, float cp1, float cp2, float cp3) {
    const float q = 1.0f - pct;
    return q * q * q * cp0 + 3.0f * q * q * pct * cp1 + 3.0f * q * pct * pct * cp2 + pct * pct * pct * cp3;
}

float Anims::computeElastic(float pct, float falloff, int oscillations, float preExponent) {
    if (std::fabs(preExponent - 1.0f) > engine::Mathf::Epsilon) pct = std::pow(pct, preExponent);
    const float b = 1.0f / (static_cast<float>(oscillations) + 0.75f);
    return std::exp2(-pct * falloff) * std::sin((pct - b / 4.0f) * twoPi / b) + 1.0f;
}

// Two parabolas that meet at 0.5 with equal value and slope: 0.25 gives 0.125 and 0.75 gives
// 0.875.
float Anims::computeExpSCurve(float pct) {
    if (pct <= 0.5f) return 2.0f * pct * pct;
    const float q = 1.0f - pct;
    return 1.0f - 2.0f * q * q;
}

float Anims::getPctReflected(float time, float maxTime, Modes mode) {
    // Without a length every fraction is the end one; this also keeps the remainder finite.
    if (maxTime <= 0.0f) return getPct(time, maxTime, mode);
    float t = std::fmod(time, maxTime);
    // Odd passes run backwards. With maxTime 2, time 2.5 leaves 0.5 in pass 1, so t becomes 1.5
    // and the linear fraction 0.75. At exactly 2 the remainder 0 turns into 2, so the peak is
    // reached without a jump.
    if (floorIsOdd(time / maxTime)) t = maxTime - t;
    return getPct(t, maxTime, mode);
}

// ---------------------------------------------------------------- placements

namespace {

// A straight-line placement tween written through one of the transform's setters.
Sequence placement(engine::Transform* xform, void (engine::Transform::*set)(Vec3), Vec3 start, Vec3 end,
                   float animTime, float animDelay, Anims::Modes mode, Anims::Done onDone) {
    // The setter arrives as a member pointer, so world and local moves share this code. The begin
    // lambda ignores its argument and puts the object at start, where it also waits out the delay.
    auto target = objectOf(xform);
    return tween(
        animTime, animDelay, mode,
        [target, set, start, end](float v) {
            // Unclamped so that the springs can carry the object past end and back; a clamped lerp
            // would flatten the overshoot.
            if (auto* o = target.get()) (o->transform().*set)(Vec3::lerpUnclamped(start, end, v));
        },
        [target, set, start](float) {
            if (auto* o = target.get()) (o->transform().*set)(start);
        },
        std::move(onDone));
}

}  // namespace

Sequence Anims::move(engine::Transform* xform, Vec3 start, Vec3 end, float animTime, float animDelay,
                     Modes mode, Done onDone) {
    return placement(xform, &engine::Transform::setPosition, start, end, animTime, animDelay, mode,
                     std::move(onDone));
}

Sequence Anims::localMove(engine::Transform* xform, Vec3 start, Vec3 end, float animTime, float animDelay,
                          Modes mode, Done onDone) {
    return placement(xform, &engine::Transform::setLocalPosition, start, end, animTime, animDelay, mode,
                     std::move(onDone));
}

// During the begin frame and any delay the object keeps the rotation it already had; start only
// shows through the first update. At v = 0.5 a turn from 0 to 1080 writes 540.
Sequence Anims::rotate(engine::Transform* xform, Vec3 start, Vec3 end, float animTime, float animDelay,
                       Modes mode, Done onDone) {
    auto target = objectOf(xform);
    return tween(
        animTime, animDelay, mode,
        [target, start, end](float v) {
            if (auto* o = target.get()) o->transform().setEulerAngles(Vec3::lerpUnclamped(start, end, v));
        },
        // Writes nothing, but its presence gives the rotation the same begin frame as the others.
        [](float) {}, std::move(onDone));
}

Sequence Anims::spin(engine::Transform* xform, float start, float end, float animTime, float animDelay,
                     Modes mode, Done onDone) {
    auto target = objectOf(xform);
    // One lambda serves as both begin and update. Begin gets E(0) and writes start, except in a
    // zero-length spin, where E(1) already writes the end angle.
    auto write = [target, start, end](float v) {
        if (auto* o = target.get()) {
            Vec3 angles = o->transform().eulerAngles();
            angles.z = engine::Mathf::lerpUnclamped(start, end, v);
            o->transform().setEulerAngles(angles);
        }
    };
    return tween(animTime, animDelay, mode, write, write, std::move(onDone));
}

// The one ready-made tween that accepts a curve, for use with CustomCurve.
Sequence Anims::scale(engine::Transform* xform, float start, float end, float animTime, float animDelay,
                      Modes mode, Done onDone, std::optional<engine::AnimationCurve> curve) {
    auto target = objectOf(xform);
    return tween(
        animTime, animDelay, mode,
        [target, start, end](float v) {
            const float s = engine::Mathf::lerpUnclamped(start, end, v);
            if (auto* o = target.get()) o->transform().setLocalScale({s, s, 1.0f});
        },
        [target, start](float) {
            if (auto* o = target.get()) o->transform().setLocalScale({start, start, 1.0f});
        },
        std::move(onDone), std::move(curve));
}

Sequence Anims::scale2(engine::Transform* xform, Vec2 start, Vec2 end, float animTime, float animDelay,
                       Modes mode, Done onDone) {
    auto target = objectOf(xform);
    return tween(
        animTime, animDelay, mode,
        [target, start, end](float v) {
            // Written out by component and unclamped as well: from (1, 1) to (2, 0.5), v = 0.5
            // gives (1.5, 0.75).
            const Vec2 s = start + (end - start) * v;
            if (auto* o = target.get()) o->transform().setLocalScale({s.x, s.y, 1.0f});
        },
        [target, start](float) {
            if (auto* o = target.get()) o->transform().setLocalScale({start.x, start.y, 1.0f});
        },
        std::move(onDone));
}

// ---------------------------------------------------------------- colors and fades

Sequence Anims::color(engine::SpriteRenderer* item, Color start, Color end, float animTime, float animDelay,
                      Modes mode, Done onDone) {
    // Tracks the component itself, so writes also stop when only the renderer is destroyed and its
    // object lives on.
    Ref<engine::SpriteRenderer> target(item);
    // The default is a changeable static read here, at build time; changing it later leaves
    // sequences already built alone. The placement tweens have no such fallback and jump to their
    // end value at zero length.
    return tween(
        positiveOr(animTime, defaultAnimTime), animDelay, mode,
        [target, start, end](float v) {
            if (auto* s = target.get()) s->setColor(Color::lerpUnclamped(start, end, v));
        },
        [target, start](float) {
            if (auto* s = target.get()) s->setColor(start);
        },
        std::move(onDone));
}

Sequence Anims::color(engine::Graphic* item, Color start, Color end, float animTime, float animDelay,
                      Modes mode, Done onDone) {
    Ref<engine::Graphic> target(item);
    return tween(
        positiveOr(animTime, defaultAnimTime), animDelay, mode,
        [target, start, end](float v) {
            if (auto* g = target.get()) g->setColor(Color::lerpUnclamped(start, end, v));
        },
        [target, start](float) {
            if (auto* g = target.get()) g->setColor(start);
        },
        std::move(onDone));
}

Sequence Anims::color(engine::Graphic* item, Color end, float animTime, float animDelay, Modes mode,
                      Done onDone) {
    // A null item only needs some valid color here, since the empty Ref keeps it from being
    // written.
    const Color start = item ? item->color() : end;
    return color(item, start, end, animTime, animDelay, mode, std::move(onDone));
}

// Keeps the red, green and blue seen at the call and runs alpha from 0 to 1, whatever alpha was.
// Color changes made by others during the fade are overwritten at the next update.
Sequence Anims::fadeIn(engine::Graphic* item, float animTime, float animDelay, Modes mode, Done onDone) {
    const Color c = item ? item->color() : Color::white();
    return color(item, withAlpha(c, 0.0f), withAlpha(c, 1.0f), animTime, animDelay, mode, std::move(onDone));
}

Sequence Anims::fadeIn(engine::SpriteRenderer* item, float animTime, float animDelay, Modes mode,
                       Done onDone) {
    const Color c = item ? item->color() : Color::white();
    return color(item, withAlpha(c, 0.0f), withAlpha(c, 1.0f), animTime, animDelay, mode, std::move(onDone));
}

// Starts from the present alpha, unlike fadeIn: a graphic at 0.5 goes from 0.5 to 0 without first
// flashing to full.
Sequence Anims::fadeOut(engine::Graphic* item, float animTime, float animDelay, Modes mode, Done onDone) {
    const Color c = item ? item->color() : Color::white();
    return color(item, c, withAlpha(c, 0.0f), animTime, animDelay, mode, std::move(onDone));
}

Sequence Anims::fadeOut(engine::Graphic* item, Done onDone) {
    return fadeOut(item, defaultAnimTime, 0.0f, Modes::EaseInOut, std::move(onDone));
}

Sequence Anims::fadeOut(engine::SpriteRenderer* item, float animTime, float animDelay, Modes mode,
                        Done onDone) {
    const Color c = item ? item->color() : Color::white();
    return color(item, c, withAlpha(c, 0.0f), animTime, animDelay, mode, std::move(onDone));
}

Sequence Anims::fadeIn(SceneObject* item, float animTime, float animDelay, Modes mode, Done onDone) {
    // The empty sequence drops onDone, so nothing that must happen can depend on it here. The
    // graphic and sprite overloads behave differently: given null, they run their full time and
    // call onDone.
    if (!item) return {};
    // This branch passes animTime on as it is, so zero or less switches the group on in one
    // update, while the two branches below fall back to the default length.
    if (auto* group = item->getComponent<engine::CanvasGroup>()) {
        Ref<engine::CanvasGroup> target(group);
        return tween(
            animTime, animDelay, mode,
            [target](float v) {
                if (auto* g = target.get()) g->setAlpha(v);
            },
            [target](float) {
                if (auto* g = target.get()) g->setAlpha(0.0f);
            },
            std::move(onDone));
    }
    if (auto* graphic = item->getComponent<engine::Graphic>())
        return fadeIn(graphic, animTime, animDelay, mode, std::move(onDone));
    if (auto* sprite = item->getComponent<engine::SpriteRenderer>())
        return fadeIn(sprite, animTime, animDelay, mode, std::move(onDone));
    return {};
}

Sequence Anims::fadeOut(SceneObject* item, float animTime, float animDelay, Modes mode, Done onDone) {
    if (!item) return {};
    if (auto* group = item->getComponent<engine::CanvasGroup>()) {
        Ref<engine::CanvasGroup> target(group);
        return tween(
            animTime, animDelay, mode,
            [target](float v) {
                // A group always starts from 1, so one that is half transparent jumps to full
                // first. The graphic and sprite branches start from their own alpha instead.
                if (auto* g = target.get()) g->setAlpha(1.0f - v);
            },
            [target](float) {
                if (auto* g = target.get()) g->setAlpha(1.0f);
            },
            std::move(onDone));
    }
    if (auto* graphic = item->getComponent<engine::Graphic>())
        return fadeOut(graphic, animTime, animDelay, mode, std::move(onDone));
    if (auto* sprite = item->getComponent<engine::SpriteRenderer>())
        return fadeOut(sprite, animTime, animDelay, mode, std::move(onDone));
    return {};
}

Sequence Anims::fadeOut(SceneObject* item, Done onDone) {
    return fadeOut(item, defaultAnimTime, 0.0f, Modes::EaseInOut, std::move(onDone));
}

// ---------------------------------------------------------------- sound

float Anims::effectiveVolume(float pct) {
    // Held to 1 before the root: a position of 1.2 would otherwise take the root of 1 - 1.44 and
    // give NaN. A position of 0.8 gives 1 - sqrt(0.36) = 0.4.
    const float q = engine::Mathf::clamp01(pct * pct);
    return 1.0f - std::sqrt(1.0f - q);
}

Sequence Anims::fadeIn(engine::AudioSource* source, float volumeControl, float animTime, float animDelay,
                       Modes mode, Done onDone) {
    Ref<engine::AudioSource> target(source);
    // Worked out once at the call, so a volume control moved during the fade has no effect on it.
    // With 0.8 the top is 0.4, and an eased share of 0.5 sets 0.2.
    const float top = effectiveVolume(volumeControl);
    return tween(
        animTime, animDelay, mode,
        [target, top](float v) {
            if (auto* s = target.get()) s->setVolume(top * v);
        },
        [target](float) {
            if (auto* s = target.get()) s->setVolume(0.0f);
        },
        std::move(onDone));
}

Sequence Anims::fadeOut(engine::AudioSource* source, float animTime, float animDelay, Modes mode,
                        Done onDone) {
    Ref<engine::AudioSource> target(source);
    // For a null source the 0 is only a filler, since nothing will be written.
    const float start = source ? source->volume() : 0.0f;
    return tween(
        animTime, animDelay, mode,
        [target, start](float v) {
            // The empty Update passed as begin means no begin step and no extra frame: the source
            // keeps its volume through the delay, and without a delay the first drop comes in the
            // first step.
            if (auto* s = target.get()) s->setVolume((1.0f - v) * start);
        },
        Update{}, std::move(onDone));
}

// ---------------------------------------------------------------- slides

namespace {

// A slide moves from `from` to `to` while the alpha goes from a0 to a1. A slide out puts the
// item back where it rested once it is done, so a hidden view can come back in place.
Sequence slideGraphic(engine::Graphic* item, Vec3 from, Vec3 to, float a0, float a1, bool restoreFrom,
                      float animTime, float animDelay, Anims::Modes mode, Anims::Done onDone) {
    Ref<engine::Graphic> target(item);
    // Only the alpha differs between c0 and c1, so the tint read here is kept through the slide.
    const Color c = item ? item->color() : Color::white();
    const Color c0 = withAlpha(c, a0);
    const Color c1 = withAlpha(c, a1);
    return tween(
        animTime, animDelay, mode,
        [target, from, to, c0, c1](float v) {
            if (auto* g = target.get()) {
                g->transform().setLocalPosition(Vec3::lerpUnclamped(from, to, v));
                g->setColor(Color::lerpUnclamped(c0, c1, v));
            }
        },
        [target, from, c0](float) {
            if (auto* g = target.get()) {
                // Places and fades the item before any delay starts, so an item sliding in does
                // not show at rest while it waits.
                g->transform().setLocalPosition(from);
                g->setColor(c0);
            }
        },
        [target, from, restoreFrom, onDone = std::move(onDone)]() {
            // The position must be restored before onDone: a callback that builds the next slide
            // reads the local position as the new resting place, and would otherwise take the
            // displaced one. onDone runs even if the target is gone.
            if (auto* g = target.get(); g && restoreFrom) g->transform().setLocalPosition(from);
            if (onDone) onDone();
        });
}

Sequence slideObject(engine::Transform* xform, Vec3 from, Vec3 to, float a0, float a1, bool restoreFrom,
                     float animTime, float animDelay, Anims::Modes mode, Anims::Done onDone) {
    auto target = objectOf(xform);
    // Looked up once at the call and only on this object. Without a canvas group the slide still
    // moves but changes no alpha.
    Ref<engine::CanvasGroup> group(xform ? xform->sceneObject()->getComponent<engine::CanvasGroup>()
                                         : nullptr);
    return tween(
        animTime, animDelay, mode,
        [target, group, from, to, a0, a1](float v) {
            if (auto* o = target.get()) o->transform().setLocalPosition(Vec3::lerpUnclamped(from, to, v));
            if (auto* g = group.get()) g->setAlpha(a0 + (a1 - a0) * v);
        },
        [target, group, from, a0](float) {
            if (auto* o = target.get()) o->transform().setLocalPosition(from);
            if (auto* g = group.get()) g->setAlpha(a0);
        },
        [target, from, restoreFrom, onDone = std::move(onDone)]() {
            if (auto* o = target.get(); o && restoreFrom) o->transform().setLocalPosition(from);
            if (onDone) onDone();
        });
}

}  // namespace

// The direction names the side the item comes from: resting at x = 10, Left starts it at -40 and
// moves it right. Build this only while the item is at rest, because a position read in the middle
// of another slide would become its final place.
Sequence Anims::slideIn(engine::Graphic* item, SlideDir dir, float animTime, float animDelay, Modes mode,
                        Done onDone) {
    const Vec3 rest = item ? item->transform().localPosition() : Vec3::zero();
    return slideGraphic(item, rest + slideOffset(dir), rest, 0.0f, 1.0f, false, animTime, animDelay, mode,
                        std::move(onDone));
}

Sequence Anims::slideIn(engine::Transform* xform, SlideDir dir, float animTime, float animDelay, Modes mode,
                        Done onDone) {
    const Vec3 rest = xform ? xform->localPosition() : Vec3::zero();
    return slideObject(xform, rest + slideOffset(dir), rest, 0.0f, 1.0f, false, animTime, animDelay, mode,
                       std::move(onDone));
}

// Here the direction names the side the item leaves by, so the same value sends it back the way
// slideIn brought it. Alpha starts at 1 even if the item was partly transparent, which differs
// from fadeOut.
Sequence Anims::slideOut(engine::Graphic* item, SlideDir dir, float animTime, float animDelay, Modes mode,
                         Done onDone) {
    const Vec3 rest = item ? item->transform().localPosition() : Vec3::zero();
    return slideGraphic(item, rest, rest + slideOffset(dir), 1.0f, 0.0f, true, animTime, animDelay, mode,
                        std::move(onDone));
}

Sequence Anims::slideOut(engine::Transform* xform, SlideDir dir, float animTime, float animDelay, Modes mode,
                         Done onDone) {
    const Vec3 rest = xform ? xform->localPosition() : Vec3::zero();
    return slideObject(xform, rest, rest + slideOffset(dir), 1.0f, 0.0f, true, animTime, animDelay, mode,
                       std::move(onDone));
}

// Applying it twice gives the original direction. None, Center and unlisted values have no
// opposite and come back unchanged.
Anims::SlideDir Anims::flip(SlideDir dir) {
    switch (dir) {
        case SlideDir::Left:
            return SlideDir::Right;
        case SlideDir::Right:
            return SlideDir::Left;
        case SlideDir::Up:
            return SlideDir::Down;
        case SlideDir::Down:
            return SlideDir::Up;
        case SlideDir::Top:
            return SlideDir::Bottom;
        case SlideDir::Bottom:
            return SlideDir::Top;
        default:
            return dir;
    }
}

// Unit vectors with y pointing up. Multiplied by slideDistance they match slideOffset for Left,
// Right, Up and Down, but not for Top and Bottom, which do not move a slide.
Vec3 Anims::toVector(SlideDir dir) {
    switch (dir) {
        case SlideDir::Left:
            return {-1.0f, 0.0f, 0.0f};
        case SlideDir::Right:
            return {1.0f, 0.0f, 0.0f};
        case SlideDir::Up:
        case SlideDir::Top:
            return {0.0f, 1.0f, 0.0f};
        case SlideDir::Down:
        case SlideDir::Bottom:
            return {0.0f, -1.0f, 0.0f};
        default:
            return Vec3::zero();
    }
}

}  // namespace foundation
