#include "cards/table/CardStack.h"

#include <algorithm>

#include "cards/model/CardDeck.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace cards {

bool CardStack::addCard(PlayingCard*, bool, bool, bool) { return false; }
bool CardStack::addStack(CardStack*, bool) { return false; }
bool CardStack::removeCard(PlayingCard*, bool) { return false; }
void CardStack::removeAll() {
    cards.clear();
    gaps.clear();
}
bool CardStack::removeStack(CardStack*) { return false; }
PlayingCard* CardStack::topCard(bool, bool) { return nullptr; }
int CardStack::numCardsUp() const { return 0; }
int CardStack::numCardsDown() const { return 0; }
PlayingCard* CardStack::peekCard(int) const { return nullptr; }
bool CardStack::isTop(const PlayingCard*) const { return false; }
bool CardStack::isBot(const PlayingCard*) const { return false; }
int CardStack::getIndex(const PlayingCard*) const { return -1; }
PlayingCard* CardStack::findCard(Card::Suit, Card::Value) const { return nullptr; }
bool CardStack::canAdd(const PlayingCard*) const { return false; }
bool CardStack::canPickup(const PlayingCard*) const { return false; }
bool CardStack::split(int, CardStack*, bool, bool) { return false; }
bool CardStack::split(PlayingCard*, CardStack*, bool) { return false; }
bool CardStack::addCardAndSort(PlayingCard*, bool) { return false; }
void CardStack::sortCards() {}
void CardStack::sortToDeck(const CardDeck&) {}
bool CardStack::flipTop() { return false; }
bool CardStack::undoFlipTop() { return false; }
bool CardStack::willFlipAfter(const PlayingCard*) const { return false; }
int CardStack::blackjackSum(bool& hasPromotedAce) const {
    hasPromotedAce = false;
    return 0;
}
int CardStack::blackjackSum() const { return 0; }
int CardStack::lowestSum() const { return 0; }
bool CardStack::isStable() const { return true; }
void CardStack::clearGaps() { gaps.clear(); }
void CardStack::addGap(int) {}
void CardStack::removeGap(int) {}
void CardStack::updateCardSize(engine::Vec2) {}
void CardStack::updateCardSize(engine::Vec2, engine::Rect) {}
bool CardStack::updateStackOffsets() { return false; }
bool CardStack::updateStackOffsetsFan() { return false; }
bool CardStack::forceStackOffsets(int) { return false; }
void CardStack::copyStackOffsets(const CardStack&) {}
bool CardStack::nthPosition(int, engine::Vec3&, engine::Vec3&) const { return true; }
bool CardStack::cardPosition(const PlayingCard*, engine::Vec3&, engine::Vec3&) const { return false; }
bool CardStack::topPosition(engine::Vec3&, engine::Vec3&) const { return true; }
void CardStack::updateCards(int, bool, PlayingCard*, bool) {}
void CardStack::updateShadow() {}
bool CardStack::shouldShowShadow(const PlayingCard*) const { return false; }
engine::Sprite CardStack::getShadowSprite() const { return {}; }
void CardStack::requestReorder(int) { needsReorder = true; }
void CardStack::updateCardLayering() {}
bool CardStack::canTransition(const PlayingCard*) const { return true; }
engine::Rect CardStack::worldRect() const { return {}; }
engine::Vec3 CardStack::getPosition() const { return {}; }
engine::Vec2 CardStack::getSize() const { return {}; }
engine::Vec2 CardStack::getCardSize() const { return {}; }
void CardStack::onCreate() {}
void CardStack::onLateFrame() {}
PlayingCard* CardStack::cardAt(int) const { return nullptr; }
StackLayout CardStack::layout() const { return {}; }
LayoutFrame CardStack::layoutFrame() const { return {}; }
void CardStack::liftRun(const CardStack&, int) {}
bool CardStack::liftedSlot(int, engine::Vec3&, engine::Vec3&) const { return false; }
void CardStack::dropGapsAt(int) {}

}  // namespace cards
