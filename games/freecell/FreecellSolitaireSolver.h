#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace cards {
class CardStack;
class PlayingCard;
}  // namespace cards

namespace Freecell {

// The two questions the controller asks after every move, answered from the piles as they lie
// without searching ahead: is the game as good as won, and is the player stuck.
class FreecellSolitaireSolver {
public:
    std::vector<engine::Ref<cards::CardStack>> foundationStacks;
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    std::vector<engine::Ref<cards::CardStack>> freeStacks;

    void setupStacks(std::vector<engine::Ref<cards::CardStack>> newFoundationStacks,
                     std::vector<engine::Ref<cards::CardStack>> newTableStacks,
                     std::vector<engine::Ref<cards::CardStack>> newFreeStacks);

    // Every column falls in value from bottom to top (equal values pass, colors and the free
    // cells are not looked at): the rest plays home in value order.
    bool checkGameComplete() const;
    // No empty free cell or column, no free-cell card that fits a foundation or a column, and no
    // column top that fits a foundation, or another column while it does not rest on a movable
    // run. Moves of several cards are not considered.
    bool checkGameLocked() const;
    // No column top is a face-up Ace and no face-up top fits another column; the count of cards
    // drawn plays no part.
    bool checkDeadDeck(int drawCardCount) const;

private:
    bool fitsAny(const cards::PlayingCard* card, const std::vector<engine::Ref<cards::CardStack>>& piles,
                 const cards::CardStack* except) const;
};

}  // namespace Freecell
