/*
 * Stores the streak and writes it to the label if there is one; a negative streak is stored
 * unchanged but shown as a dash.
 */
#include "cards/game/StreakView.h"

#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"

namespace cards {

void StreakView::reset(bool animated) { setStreak(0, animated); }

void StreakView::setStreak(int newStreak, bool /*animated*/) {
    streak = newStreak;
    if (streakLabel) streakLabel->setText(newStreak <= 0 ? "-" : foundation::Formatter::commaSep(newStreak));
}

}  // namespace cards
