/*
 * Flies a score badge out of a pool and reports where it ended. warmup must run first, as it makes
 * the pool; spawnStreakScore then fills a badge and works out its path, and streakScore plays the
 * animation and calls onDone at the end. Without a pool or a badge nothing is shown and onDone is
 * not called.
 */
#include "games/golf/GolfStreakView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Formatter.h"

namespace golf {

using engine::Color;
using engine::Ref;
using engine::Sequence;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

void GolfStreakView::warmup() {
    prefabPool = std::make_unique<foundation::PrefabPool>(fxParent ? &fxParent->transform() : nullptr);
    prefabPool->warmup(bonusPrefab, 4);
}

void GolfStreakView::spawnStreakScore(int bonusIndex, int score, std::function<void(Vec3)> onDone) {
    engine::SceneObject* badge = prefabPool ? prefabPool->getInstance(bonusPrefab) : nullptr;
    if (!badge) return;
    auto* text = badge->getComponent<engine::TextLabel>();
    if (text) text->setText(foundation::Formatter::commaSep(score));
    auto* picture = badge->getComponent<engine::Image>();
    if (picture && !bonusSprites.empty()) {
        const int last = static_cast<int>(bonusSprites.size()) - 1;
        // The index is held within the list: with three pictures, 5 shows the last and -1 the
        // first.
        picture->setSprite(
            engine::Art::sprite(bonusSprites[static_cast<size_t>(std::clamp(bonusIndex, 0, last))]));
    }
    badge->setAsLastSibling();
    engine::SceneObject* parent = badge->parent();
    const Vec3 at = parent ? parent->transform().position() : Vec3();
    badge->transform().setPosition(at);
    // Both ends are measured from the parent's position, so bonusMove {10, 60} travels 50 units
    // along the chosen axis.
    const Vec3 along = bonusMoveVertical ? badge->transform().up() : badge->transform().right();
    startSequence(streakScore(badge, text, picture, at + along * bonusMove.x, at + along * bonusMove.y,
                              std::move(onDone)));
}

Sequence GolfStreakView::streakScore(Ref<engine::SceneObject> badge, Ref<engine::TextLabel> text,
                                     Ref<engine::Image> picture, Vec3 start, Vec3 end,
                                     std::function<void(Vec3)> onDone) {
    if (!badge) co_return;
    // The image is passed as a parameter, which the coroutine keeps in its frame. A capture would
    // live in the lambda object, which is gone after this statement while the fade still runs. The
    // fade takes 0.2 s in, a 0.5 s hold and 0.3 s out.
    startSequence([](Ref<engine::Image> image) -> Sequence {
        const Color clear{1.0f, 1.0f, 1.0f, 0.0f};
        co_await Anims::color(image.get(), clear, Color::white(), 0.2f, 0.0f, Modes::EaseInOut);
        co_await Anims::color(image.get(), Color::white(), clear, 0.3f, 0.5f, Modes::EaseInOut);
    }(picture));
    startSequence(Anims::move(&badge->transform(), start, end, bonusAnimTime, 0.0f, Modes::EaseOut));
    auto grow = Anims::scale(&badge->transform(), bonusScale.x, bonusScale.y, 1.0f, 0.0f, Modes::Spring);
    // The one-second scaling sets the pace, with the fade and the move running beside it. With the
    // default bonusAnimDelay of 0.5, onDone comes after about 1.5 s.
    co_await std::move(grow);
    auto hold = engine::waitSeconds(bonusAnimDelay);
    co_await hold;
    if (onDone) onDone(text ? text->transform().position() : end);
}

}  // namespace golf
