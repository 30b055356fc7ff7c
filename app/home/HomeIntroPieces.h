#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Component;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace app {

// The pieces the games' own home intros share: two cards spinning in from the sides, letters
// popping in one by one, and two bullet marks that flip between pictures for as long as the
// home screen is open. Each runs as step sequences of the intro component that asks for it.

// Two cards fly in from the sides, spinning about the screen's normal: card 0 from
// (posStartCards.x, 0, 0) turned by -angStartCards, card 1 from (posStartCards.y, 0, 0) turned
// by +angStartCards. The flight is eased by moveModeCards, the spin always linear.
struct CardSpinIn {
    float angStartCards = 1080.0f;
    engine::Vec2 angEndCards{0.0f, 0.0f};
    engine::Vec2 posStartCards{-800.0f, 800.0f};
    engine::Vec2 posEndCards{0.0f, 0.0f};
    float animTimeCards = 0.5f;
    foundation::Anims::Modes moveModeCards = foundation::Anims::Modes::Linear;
};
// Shows both cards at their starting pose (local position and angle) at the call, then flies them
// in; the sequence ends with the flight, its last step at the end pose exactly.
engine::Sequence spinCardsIn(engine::Ref<engine::SceneObject> card0, engine::Ref<engine::SceneObject> card1,
                             CardSpinIn how);

// A uniform local scale (s, s, s) from 0 to 1 over `time`, s the share eased by `mode`, so a
// spring overshoots before it settles at 1.
engine::Sequence scaleInTile(engine::Transform* tile, float time, foundation::Anims::Modes mode,
                             std::optional<engine::AnimationCurve> curve = std::nullopt);

// How one letter pops in: its fade (a scene object's fade, Anims::fadeIn) and its scale-in.
struct LetterPop {
    float fadeTime = 0.2f;
    foundation::Anims::Modes fadeMode = foundation::Anims::Modes::EaseOut;
    float scaleTime = 0.7f;
    foundation::Anims::Modes scaleMode = foundation::Anims::Modes::Spring;
    std::optional<engine::AnimationCurve> scaleCurve;
};
// Starts one letter's fade and scale-in on `host`.
void popLetter(engine::Component& host, engine::SceneObject* letter, const LetterPop& how);
// Each letter in order pops in and is followed by a wait of `wait` (the last one too); an empty
// list passes at once.
engine::Sequence popLetters(engine::Component& host, std::vector<engine::Ref<engine::SceneObject>> letters,
                            LetterPop how, float wait);

// Two bullet marks that flip between the pictures of a list, each picture with its color.
struct BulletFlips {
    std::vector<engine::Sprite> bulletImages;
    // One color a picture, same indexing; a picture without one keeps the image's color.
    std::vector<engine::Color> bulletColors;
    float bulletScaleTime = 0.2f;
    foundation::Anims::Modes bulletScaleMode = foundation::Anims::Modes::Spring;
    // How far each bullet's picture index moves from one cycle to the next.
    int bulletOffset = 0;
    float bulletCycleTime = 1.0f;
    // The left bullet flips this long after the right one.
    float bulletDelayTime = 0.3f;
    float bulletAngTime = 0.3f;
    foundation::Anims::Modes bulletAngMode = foundation::Anims::Modes::EaseInOut;
    std::optional<engine::AnimationCurve> bulletAngCurve;
};
// One flip of `image` after `delay`: a half turn about the vertical axis, showing picture
// `index` up to 90 degrees and the next picture (wrapping) from there on.
engine::Sequence spinBullet(engine::Ref<engine::Image> image, int index, float delay, const BulletFlips& how);
// Shows both bullets and pops them in, then, until the host's sequences stop, flips the right
// one (from picture 0) and after bulletDelayTime the left one (from picture 1) every cycle.
engine::Sequence animateBullets(engine::Component& host, engine::Ref<engine::Image> bulletR,
                                engine::Ref<engine::Image> bulletL, BulletFlips how);

}  // namespace app
