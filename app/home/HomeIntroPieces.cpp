/*
 * Builds the shared intro animations as sequences. The short pieces wrap a single tween whose
 * callback poses the object, while popLetters and animateBullets are coroutines that start those
 * pieces on the host and wait between them. Objects are held through Ref and checked again at each
 * step, because they may vanish while a sequence is running.
 */
#include "app/home/HomeIntroPieces.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace app {

using foundation::Anims;
using Modes = foundation::Anims::Modes;
using engine::Mathf;
using engine::Vec3;

namespace {

// The remainder of a negative number is negative in C++, hence the added count: -1 of 3 gives 2.
// An empty list gives 0, which is then no valid index.
int wrapped(int index, int count) { return count > 0 ? ((index % count) + count) % count : 0; }

void place(engine::SceneObject* card, float x, float angle) {
    if (!card) return;
    card->transform().setLocalPosition({x, 0.0f, 0.0f});
    card->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace

// The x and y of the position and end angle pairs belong to card 0 and card 1, not to two axes.
// With the defaults, t = 0.5 puts card 0 at -400 turned by -540 degrees and card 1 at 400 turned
// by 540.
engine::Sequence spinCardsIn(engine::Ref<engine::SceneObject> card0, engine::Ref<engine::SceneObject> card1,
                             CardSpinIn how) {
    for (auto* card : {card0.get(), card1.get()})
        if (card) card->setActive(true);
    auto pose = [card0, card1, how](float t) {
        const float e = Anims::getPct(t, 1.0f, how.moveModeCards);
        place(card0.get(), Mathf::lerpUnclamped(how.posStartCards.x, how.posEndCards.x, e),
              Mathf::lerpUnclamped(-how.angStartCards, how.angEndCards.x, t));
        place(card1.get(), Mathf::lerpUnclamped(how.posStartCards.y, how.posEndCards.y, e),
              Mathf::lerpUnclamped(how.angStartCards, how.angEndCards.y, t));
    };
    // Posed right at the call, so the cards are not seen at their old places before the sequence
    // takes its first step.
    pose(0.0f);
    return Anims::interp(how.animTimeCards, 0.0f, Modes::Linear, pose);
}

engine::Sequence scaleInTile(engine::Transform* tile, float time, Modes mode,
                             std::optional<engine::AnimationCurve> curve) {
    engine::Ref<engine::SceneObject> object(tile ? tile->sceneObject() : nullptr);
    // The tween is linear because getPct does the easing; easing in both would apply it twice. A
    // null tile still takes the full time but changes nothing.
    return Anims::interp(time, 0.0f, Modes::Linear, [object, mode, curve](float p) {
        if (!object) return;
        const float s = Anims::getPct(p, 1.0f, mode, curve ? &*curve : nullptr);
        object->transform().setLocalScale(Vec3::one() * s);
    });
}

void popLetter(engine::Component& host, engine::SceneObject* letter, const LetterPop& how) {
    if (!letter) return;
    // Set to zero at once, so the letter does not show at full size before the scale-in begins.
    letter->transform().setLocalScale(Vec3::zero());
    host.startSequence(Anims::fadeIn(letter, how.fadeTime, 0.0f, how.fadeMode));
    host.startSequence(scaleInTile(&letter->transform(), how.scaleTime, how.scaleMode, how.scaleCurve));
}

engine::Sequence popLetters(engine::Component& host, std::vector<engine::Ref<engine::SceneObject>> letters,
                            LetterPop how, float wait) {
    engine::Ref<engine::Component> self(&host);
    for (const auto& letter : letters) {
        if (!self) co_return;
        popLetter(*self, letter.get(), how);
        co_await engine::waitSeconds(wait);
    }
}

engine::Sequence spinBullet(engine::Ref<engine::Image> image, int index, float delay,
                            const BulletFlips& how) {
    const int count = static_cast<int>(how.bulletImages.size());
    // With nothing to flip, the sequence still lasts for the delay.
    if (!image || count == 0) return Anims::delay(delay);
    const int first = wrapped(index, count);
    // shared_ptr lets the callback, which cannot change its own captures, remember the picture
    // across steps; -1 matches no index, so the first step sets one.
    const int next = wrapped(first + 1, count);
    // The picture is set only when it changes: the color goes with it.
    auto shown = std::make_shared<int>(-1);
    return Anims::interp(how.bulletAngTime, delay, Modes::Linear, [image, shown, how, first, next](float p) {
        if (!image) return;
        const auto* curve = how.bulletAngCurve ? &*how.bulletAngCurve : nullptr;
        const float a = Mathf::lerpUnclamped(0.0f, 180.0f, Anims::getPct(p, 1.0f, how.bulletAngMode, curve));
        // The swap falls at 90 degrees, where the image is edge-on and the change is not seen.
        const int picture = a < 90.0f ? first : next;
        if (*shown != picture) {
            *shown = picture;
            image->setSprite(how.bulletImages[static_cast<size_t>(picture)]);
            if (picture < static_cast<int>(how.bulletColors.size()))
                image->setColor(how.bulletColors[static_cast<size_t>(picture)]);
        }
        image->transform().setLocalEulerAngles({0.0f, a, 0.0f});
    });
}

// Each flip starts again at 0 degrees, so bulletOffset decides what carries over: with 1, a flip
// from picture 0 to 1 is followed by one from 1 to 2; with 0, the same flip repeats.
engine::Sequence animateBullets(engine::Component& host, engine::Ref<engine::Image> bulletR,
                                engine::Ref<engine::Image> bulletL, BulletFlips how) {
    engine::Ref<engine::Component> self(&host);
    for (auto* bullet : {bulletR.get(), bulletL.get()}) {
        if (!bullet) continue;
        bullet->sceneObject().setActive(true);
        host.startSequence(
            Anims::scale(&bullet->transform(), 0.0f, 1.0f, how.bulletScaleTime, 0.0f, how.bulletScaleMode));
    }
    const int count = static_cast<int>(how.bulletImages.size());
    int r = 0;
    int l = wrapped(1, count);
    while (self) {
        self->startSequence(spinBullet(bulletR, r, 0.0f, how));
        self->startSequence(spinBullet(bulletL, l, how.bulletDelayTime, how));
        r = wrapped(r + how.bulletOffset, count);
        l = wrapped(l + how.bulletOffset, count);
        // The cycle is counted from the start of the flips, so bulletDelayTime plus bulletAngTime
        // must fit into it, or two flips would turn the left bullet at once. The defaults take 0.6
        // of 1.0.
        co_await engine::waitSeconds(how.bulletCycleTime);
    }
}

}  // namespace app
