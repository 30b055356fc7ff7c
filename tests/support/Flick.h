#pragma once

#include <initializer_list>

#include "cards/table/PlayingCard.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The card whose face lies under a screen point, or null.
inline const cards::PlayingCard* cardUnder(TestEngine& t, engine::Vec2 at) {
    const engine::SceneObject* hit = t.engine.events().raycast(at);
    return hit ? hit->getComponentInParent<cards::PlayingCard>() : nullptr;
}

// A finger pressed at `from` that moves through `path`, one point a frame (a flick covers a card's
// width in a step or two), and lifts at its end.
inline void flick(TestEngine& t, engine::Vec2 from, std::initializer_list<engine::Vec2> path) {
    t.pointer.touchDown(from);
    t.step();
    for (const engine::Vec2 at : path) {
        t.pointer.touchMove(at);
        t.step();
    }
    t.pointer.touchUp();
    t.step();
}

}  // namespace testing_support
