#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"

namespace engine {
class AudioSource;
class Graphic;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace foundation {

// The tween engine: every timed motion of the games is a step sequence built here. A tween
// captures its target (weakly: a destroyed target's writes are skipped, the tween still ends
// and calls onDone) and its start and end values when it is built; nothing runs until the
// caller starts or awaits the sequence.
//
// Frame contract of interp, which card motions and timed views rely on:
//   - with a begin callback, begin(E(0)) runs in the first step, then one frame passes;
//   - a positive delay waits that long; its overshoot counts as elapsed tween time;
//   - every step adds the frame time and calls update(E(time)), so the first update already
//     includes one frame and the last one (the first with time >= animTime) gets E(1);
//   - onDone runs one frame after the last update, never in the same frame.
class Anims {
public:
    // Stored as integers in tuning fields; any value outside 1..13 eases like None.
    enum class Modes : int32_t {
        None = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        Exp = 4,
        Sqrt = 5,
        Linear = 6,
        Spring = 7,
        SpringLoose = 8,
        SpringTight = 9,
        Clamp = 10,
        Sine = 11,
        ExpSCurve = 12,
        CustomCurve = 13,
    };

    // Only Left, Right, Up and Down move a slide; the others fade without moving.
    enum class SlideDir : int32_t {
        None = -1,
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        Top = 4,
        Bottom = 5,
        Center = 6
    };

    using Update = std::function<void(float)>;
    using Done = std::function<void()>;

    // The length that the color and fade tweens take when given zero or less.
    static inline float defaultAnimTime = 0.3f;
    // How far a slide travels, in parent-local units.
    static constexpr float slideDistance = 50.0f;

    // --- engine and easing ---

    static engine::Sequence interp(float animTime, float animDelay, Modes mode, Update update,
                                   Update begin = {}, Done onDone = {},
                                   std::optional<engine::AnimationCurve> curve = std::nullopt);
    // time / maxTime clamped to 0..1 (1 when maxTime <= 0), eased by mode. No clamping after the
    // easing: the springs overshoot 1 and Sine swings to -1.
    static float getPct(float time, float maxTime, Modes mode,
                        const engine::AnimationCurve* animationCurve = nullptr);
    static engine::Sequence delay(float delayTime, Done onDone = {});
    static float computeCubicBezier(float pct, float cp0, float cp1, float cp2, float cp3);
    static float computeElastic(float pct, float falloff, int oscillations, float preExponent);
    static float computeExpSCurve(float pct);
    // A growing time as a back-and-forth fraction: 0 -> 1 over one maxTime, 1 -> 0 over the next.
    static float getPctReflected(float time, float maxTime, Modes mode);

    // --- placements ---

    static engine::Sequence move(engine::Transform* xform, engine::Vec3 start, engine::Vec3 end,
                                 float animTime, float animDelay, Modes mode, Done onDone = {});
    static engine::Sequence localMove(engine::Transform* xform, engine::Vec3 start, engine::Vec3 end,
                                      float animTime, float animDelay, Modes mode, Done onDone = {});
    // World Euler angles in degrees, each interpolated on its own without wrapping (1080 is three turns).
    static engine::Sequence rotate(engine::Transform* xform, engine::Vec3 start, engine::Vec3 end,
                                   float animTime, float animDelay, Modes mode, Done onDone = {});
    // The world angle about z; x and y keep whatever they are at each step.
    static engine::Sequence spin(engine::Transform* xform, float start, float end, float animTime,
                                 float animDelay, Modes mode, Done onDone = {});
    // Local scale (s, s, 1): z is always written as 1.
    static engine::Sequence scale(engine::Transform* xform, float start, float end, float animTime,
                                  float animDelay, Modes mode, Done onDone = {},
                                  std::optional<engine::AnimationCurve> curve = std::nullopt);
    static engine::Sequence scale2(engine::Transform* xform, engine::Vec2 start, engine::Vec2 end,
                                   float animTime, float animDelay, Modes mode, Done onDone = {});

    // --- colors and fades (animTime <= 0 means defaultAnimTime, except the canvas-group fades) ---

    static engine::Sequence color(engine::SpriteRenderer* item, engine::Color start, engine::Color end,
                                  float animTime, float animDelay, Modes mode, Done onDone = {});
    static engine::Sequence color(engine::Graphic* item, engine::Color start, engine::Color end,
                                  float animTime, float animDelay, Modes mode, Done onDone = {});
    // From the graphic's color at the call.
    static engine::Sequence color(engine::Graphic* item, engine::Color end, float animTime, float animDelay,
                                  Modes mode, Done onDone = {});

    static engine::Sequence fadeIn(engine::Graphic* item, float animTime, float animDelay, Modes mode,
                                   Done onDone = {});
    static engine::Sequence fadeIn(engine::SpriteRenderer* item, float animTime, float animDelay, Modes mode,
                                   Done onDone = {});
    static engine::Sequence fadeOut(engine::Graphic* item, float animTime, float animDelay, Modes mode,
                                    Done onDone = {});
    static engine::Sequence fadeOut(engine::Graphic* item, Done onDone);
    static engine::Sequence fadeOut(engine::SpriteRenderer* item, float animTime, float animDelay, Modes mode,
                                    Done onDone = {});
    // Canvas group first, else UI graphic, else sprite, chosen at the call. A group's alpha runs
    // 0 -> 1 (1 -> 0) whatever it was. An object with none of the three gives an empty sequence.
    static engine::Sequence fadeIn(engine::SceneObject* item, float animTime, float animDelay, Modes mode,
                                   Done onDone = {});
    static engine::Sequence fadeOut(engine::SceneObject* item, float animTime, float animDelay, Modes mode,
                                    Done onDone = {});
    static engine::Sequence fadeOut(engine::SceneObject* item, Done onDone);

    // --- sound ---

    // The volume factor of a slider position p: 1 - sqrt(1 - p²) with p² held to 0..1, a quarter
    // circle that keeps the low positions quiet (0.6 gives 0.2). The sound fades sit below the
    // sound model, so the curve lives here and the model uses it.
    static float effectiveVolume(float pct);
    // The begin step silences the source; each frame then sets effectiveVolume(volumeControl)
    // times the eased share. The source's own (scene) volume plays no part.
    static engine::Sequence fadeIn(engine::AudioSource* source, float volumeControl, float animTime,
                                   float animDelay, Modes mode, Done onDone = {});
    // From the source's volume at the call down to 0; the source keeps playing.
    static engine::Sequence fadeOut(engine::AudioSource* source, float animTime, float animDelay, Modes mode,
                                    Done onDone = {});

    // --- slides (slideDistance units off the resting place, which is read at the call) ---

    static engine::Sequence slideIn(engine::Graphic* item, SlideDir dir, float animTime, float animDelay,
                                    Modes mode, Done onDone = {});
    static engine::Sequence slideIn(engine::Transform* xform, SlideDir dir, float animTime, float animDelay,
                                    Modes mode, Done onDone = {});
    // On completion the target is put back at its resting place (still transparent), then onDone runs.
    static engine::Sequence slideOut(engine::Graphic* item, SlideDir dir, float animTime, float animDelay,
                                     Modes mode, Done onDone = {});
    static engine::Sequence slideOut(engine::Transform* xform, SlideDir dir, float animTime, float animDelay,
                                     Modes mode, Done onDone = {});

    static SlideDir flip(SlideDir dir);
    static engine::Vec3 toVector(SlideDir dir);
};

}  // namespace foundation
