#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace poker {

// A streak counter: the number with thousands separators, "-" without a streak. Nothing in
// the game calls it; a scene may hold it.
class PokerStreakView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> streakLabel;
    int streak = 0;

    void reset();
    void setStreak(int newStreak);
};

}  // namespace poker
