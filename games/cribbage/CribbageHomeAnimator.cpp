/*
 * Hides every piece of the title on the first frame, then brings them in through one timed
 * sequence. That sequence awaits the title's letters before it turns to the subtitle, while the
 * text lines and the ornaments run as sequences of their own beside it.
 */
#include "games/cribbage/CribbageHomeAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cribbage {

using foundation::Anims;

void CribbageHomeAnimator::onFirstFrame() {
    for (const auto* letters : {&letterTitle, &letterSubtitle})
        for (const auto& letter : *letters) foundation::Tools::Hide(letter.get());
    foundation::Tools::Hide(parentByline.get());
    foundation::Tools::Hide(parentStudios.get());
    foundation::Extensions::Deactivate(parentFX.get());
    for (engine::Image* bullet : {bulletR.get(), bulletL.get()})
        if (bullet) bullet->sceneObject().setActive(false);
    startSequence(intro());
}

engine::Sequence CribbageHomeAnimator::intro() {
    co_await engine::waitSeconds(startDelay);
    co_await app::popLetters(*this, letterTitle,
                             {fadeTimeTitle, Modes::EaseOut, scaleTimeTitle, scaleModeTitle, {}},
                             titleLetterWait);
    co_await engine::waitSeconds(subtitleDelay);
    // Started, not awaited, so both lines fade in while the subtitle's letters pop: by default
    // after 0.5 and 0.7 seconds.
    if (parentByline) startSequence(Anims::fadeIn(parentByline.get(), 0.3f, byLineDelay, Modes::EaseInOut));
    startSequence(Anims::fadeIn(parentStudios.get(), 0.3f, byLineDelay + 0.2f, Modes::EaseInOut));
    co_await app::popLetters(*this, letterSubtitle,
                             {fadeTimeSubtitle, Modes::EaseInOut, scaleTimeSubtitle, scaleModeSubtitle, {}},
                             subtitleLetterDelay);
    // The flipping goes on while the screen is open, so awaiting it would keep the effect below
    // from being switched on.
    startSequence(app::animateBullets(*this, bulletR, bulletL, bullets));
    foundation::Extensions::Activate(parentFX.get());
}

}  // namespace cribbage
