/*
 * Runs model-only piles as vectors of borrowed pointers, the back being the top. Cards pass
 * between piles by pointer, so turning one over shows in every pile that holds it. Only an
 * unforced addCard asks the placement rule; addStack and split bypass it, leaving the legality of
 * a move to the caller.
 */
#include "cards/model/SimCardStack.h"

#include <algorithm>

namespace cards {

int SimCardStack::numCardsDown() const {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](const SimCard* c) { return !c->faceUp; }));
}

SimCard* SimCardStack::topCard(bool removeCard) {
    if (cards.empty()) return nullptr;
    SimCard* top = cards.back();
    if (removeCard) cards.pop_back();
    return top;
}

SimCard* SimCardStack::getCard(int index) const {
    if (index < 0 || index >= numCards()) return nullptr;
    return cards[static_cast<size_t>(index)];
}

SimCard* SimCardStack::peekCard(int offset) const {
    if (offset < 0 || offset >= numCards()) return nullptr;
    return cards[cards.size() - 1 - static_cast<size_t>(offset)];
}

int SimCardStack::getIndex(const SimCard* card) const {
    const auto it = std::find(cards.begin(), cards.end(), card);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}

bool SimCardStack::addCard(SimCard* card, bool forced) {
    if (!card) return false;
    if (!forced && !canAdd(card)) return false;
    if (getIndex(card) < 0) cards.push_back(card);
    return true;
}

bool SimCardStack::addStack(const SimCardStack& stack) {
    if (stack.cards.empty()) return false;
    // The bottom card answers for the whole run, so a run that only partly lies here must not be
    // passed.
    if (getIndex(stack.cards.front()) < 0) cards.insert(cards.end(), stack.cards.begin(), stack.cards.end());
    return true;
}

bool SimCardStack::removeCard(const SimCard* card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it == cards.end()) return false;
    cards.erase(it);
    return true;
}

bool SimCardStack::removeStack(const SimCardStack& stack) {
    const auto before = cards.size();
    std::erase_if(cards, [&](const SimCard* c) { return stack.getIndex(c) >= 0; });
    return cards.size() != before;
}

bool SimCardStack::split(int index, SimCardStack* stack, bool removeCards) {
    if (index < 0) return false;
    // An index past the top is cut to the pile's size: with 5 cards, 3 moves the top two, while 9
    // moves none and still returns true.
    const size_t from = std::min(static_cast<size_t>(index), cards.size());
    if (stack)
        for (size_t i = from; i < cards.size(); ++i) stack->addCard(cards[i], true);
    // Erased last, as the loop above still reads these cards.
    if (removeCards) cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(from), cards.end());
    return true;
}

void SimCardStack::flipTop() {
    if (!cards.empty() && !cards.back()->faceUp) cards.back()->faceUp = true;
}

}  // namespace cards
