/*
 * Stores the streak count and updates its label with it, showing a dash for zero or less.
 */
#include "games/poker/PokerStreakView.h"

#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"

namespace poker {

void PokerStreakView::reset() { setStreak(0); }

void PokerStreakView::setStreak(int newStreak) {
    streak = newStreak;
    if (streakLabel) streakLabel->setText(newStreak <= 0 ? "-" : foundation::Formatter::commaSep(newStreak));
}

}  // namespace poker
