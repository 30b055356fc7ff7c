/*
 * Empties the stock onto the waste in eight draws of three, then checks that the waste's fanned
 * top cards, and none below them, have an active shadow.
 */
#include "games/klondike/KlondikeScene.h"

#include <gtest/gtest.h>

#include "tests/games/klondike/KlondikeTable.h"

using namespace klondike_testing;

namespace {

class KlondikeSceneTest : public KlondikeTable {};

}  // namespace

TEST_F(KlondikeSceneTest, OnlyTheWastesFannedCardsCastAShadow) {
    start();
    for (int draw = 0; draw < 8; ++draw) {
        tap(screenOf(game->drawStack->getPosition()));
        run(0.6f);
    }
    const CardStack& waste = *game->wasteStack;
    ASSERT_GT(waste.numCards(), waste.maxVisibleCards);
    for (int i = 0; i < waste.numCards(); ++i) {
        const PlayingCard* card = waste.cards[static_cast<size_t>(i)].get();
        // With 24 cards and three visible, indexes 21 to 23 count as fanned.
        const bool fanned = i >= waste.numCards() - waste.maxVisibleCards;
        EXPECT_EQ(card->shadow->activeSelf(), fanned) << "waste card " << i << " of " << waste.numCards();
    }
}
