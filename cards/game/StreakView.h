#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace cards {

// A streak counter: the number with thousands separators, "-" without a streak. The poker
// display names it as its own (PokerStreakView); Golf's GolfStreakView adds a score badge.
class StreakView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> streakLabel;
    int streak = 0;

    // `animated` changes nothing: the number is only written.
    void reset(bool animated = false);
    void setStreak(int newStreak, bool animated = false);
};

}  // namespace cards
