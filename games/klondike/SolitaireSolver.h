#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "cards/model/Card.h"
#include "cards/model/SimCard.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"

namespace klondike {

// The model card of a pile's card. The solver runs on the table's piles and on the deal check's
// model piles alike; each card type of a pile offers this overload (found where its type is).
inline const cards::Card& cardModel(const cards::SimCard& card) { return card; }
// A card without a model reads as a new card, the Joker of Clubs.
inline const cards::Card& cardModel(const cards::PlayingCard& card) {
    static const cards::Card none;
    return card.model ? *card.model : none;
}

// The tests that read Klondike's table as it lies: a dead opening, and a game that only needs
// its cards played home. `Stack` is a pile type with numCards, numCardsDown, peekCard and
// canAdd, whose cards have a face-up flag and a cardModel overload: the table's CardStack, or
// the model's SimCardStack.
template <class Stack>
class SolitaireSolver {
public:
    // Null piles are passed over.
    std::array<Stack*, 7> tableStacks{};
    Stack* drawStack = nullptr;
    Stack* wasteStack = nullptr;

    // Keeps the table piles (the first seven), the stock and the waste; the foundations play no
    // part in the tests.
    void setupStacks(std::span<Stack* const> /*foundationStacks*/, std::span<Stack* const> newTableStacks,
                     Stack* newDrawStack, Stack* newWasteStack) {
        tableStacks.fill(nullptr);
        std::copy_n(newTableStacks.begin(), std::min(newTableStacks.size(), tableStacks.size()),
                    tableStacks.begin());
        drawStack = newDrawStack;
        wasteStack = newWasteStack;
    }
    // Klondike has no locked-table test: a table is over when it is dead or when the time is.
    bool checkGameLocked() const { return false; }

    // No face-up table card can move, and no card that plain draws of drawStep cards would turn
    // up in one pass of the stock can be played.
    bool checkDeadDeck(int drawStep) const { return !canMoveTableCards() && !canMoveDrawCards(drawStep); }

    bool canMoveTableCards() const {
        for (size_t i = 0; i < tableStacks.size(); ++i) {
            if (!tableStacks[i]) continue;
            const auto card = tableStacks[i]->peekCard(0);
            if (!card) {
                engine::Log::error("ERROR: Got null card checking dead decks");
                continue;
            }
            if (!card->faceUp) continue;
            if (cardModel(*card).val == cards::Card::Value::Ace) return true;
            for (size_t j = 0; j < tableStacks.size(); ++j)
                if (j != i && tableStacks[j] && tableStacks[j]->canAdd(card)) return true;
        }
        return false;
    }

    // The cards at stock positions size - drawStep, size - 2 x drawStep, ... down to the bottom
    // card: what each draw would leave on top of the waste with no play in between.
    bool canMoveDrawCards(int drawStep) const {
        if (!drawStack) return false;
        // A step of no cards would never reach the stock's bottom.
        const int step = std::max(1, drawStep);
        const int size = drawStack->numCards();
        for (int k = size; k > 0;) {
            k = std::max(0, k - step);
            const auto card = drawStack->peekCard(size - 1 - k);
            if (!card) continue;
            if (cardModel(*card).val == cards::Card::Value::Ace) return true;
            for (Stack* pile : tableStacks)
                if (pile && pile->canAdd(card)) return true;
        }
        return false;
    }

    // The stock is empty, the waste never rises from bottom to top, and every table pile is face
    // up and never rises: the rest can be played home in value order. Foundations and colors are
    // not looked at.
    bool checkGameComplete() const {
        if (drawStack && drawStack->numCards() > 0) return false;
        if (wasteStack && !neverRises(*wasteStack)) return false;
        return std::all_of(tableStacks.begin(), tableStacks.end(), [](const Stack* pile) {
            return !pile || (pile->numCardsDown() == 0 && neverRises(*pile));
        });
    }

private:
    static bool neverRises(const Stack& pile) {
        int bound = static_cast<int>(cards::Card::Value::King);
        for (int offset = pile.numCards() - 1; offset >= 0; --offset) {
            const auto card = pile.peekCard(offset);
            if (!card) continue;
            const int value = static_cast<int>(cardModel(*card).val);
            if (value > bound) return false;
            bound = value;
        }
        return true;
    }
};

}  // namespace klondike
