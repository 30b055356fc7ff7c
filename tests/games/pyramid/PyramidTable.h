#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidGameSession.h"
#include "games/pyramid/PyramidScene.h"
#include "tests/support/GameTable.h"

namespace pyramid_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using pyramid::PyramidGameController;
using Suit = Card::Suit;
using Value = Card::Value;

// The Pyramid scene of the product, headless and solo, with the help already seen.
class PyramidTable : public testing_support::GameTable<PyramidGameController> {
protected:
    PyramidTable() : GameTable(app::AppModel::GameConfig::Pyramid, "FTUE_seen_pyramid") {}

    void registerScenes() override { pyramid::registerScenes(t.engine); }

    void start() {
        loadGame(pyramid::pyramidSceneName);
        ASSERT_TRUE(game);
        awaitDeal(5.0f);
    }

    using GameTable::screenOf;
    // A pyramid pile's own place, not where its next card would go.
    engine::Vec2 screenOf(CardStack* pile) const { return screenOf(pile->getPosition()); }
    // The lower half of a pyramid card shows even while the next row still lies on its top half.
    engine::Vec2 lowerHalf(const PlayingCard* card) const {
        return screenOf(card->getPosition() - engine::Vec3{0.0f, game->cardH * 0.35f, 0.0f});
    }

    CardStack* cell(int i) const { return game->foundationStacks[static_cast<size_t>(i)].get(); }
    PlayingCard* top(int i) const { return table(i)->topCard(false); }
    std::vector<CardStack*> allPiles() const {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (int i = 0; i < 28; ++i) piles.push_back(table(i));
        for (const auto& c : game->foundationStacks) piles.push_back(c.get());
        return piles;
    }

    // Lays out the pyramid (pile index to card) and the waste (bottom first); every other card goes
    // to the stock face down. Each card keeps the origin its pile gives it; undo is cleared.
    void arrange(const std::vector<Card>& pyramidCards, const std::vector<Card>& waste = {}) {
        std::vector<PlayingCard*> all = liftAll(allPiles());
        auto place = [&](CardStack* pile, const Card& card, bool faceUp, CardStack* origin) {
            lay(pile, takeCard(all, card), faceUp, origin);
        };
        for (size_t i = 0; i < pyramidCards.size(); ++i)
            place(table(static_cast<int>(i)), pyramidCards[i], true, table(static_cast<int>(i)));
        for (const Card& c : waste) place(game->wasteStack.get(), c, true, game->drawStack.get());
        for (PlayingCard* c : all)
            if (c) place(game->drawStack.get(), *c->model, false, game->drawStack.get());
        for (CardStack* pile : allPiles()) pile->updateCards(0, false);
        game->undoTrackClear();
        game->updateCardsMoved();
        t.step();
    }
};

// A pyramid that clears row by row from the bottom: each row pairs within itself (or holds a
// King) once the row below is gone.
inline std::vector<Card> rowByRowPyramid() {
    using V = Value;
    const Suit h = Suit::Hearts;
    const Suit s = Suit::Spades;
    return {
        Card(V::King, h),  // row 0
        Card(V::Six, h),
        Card(V::Seven, h),  // row 1
        Card(V::Five, h),
        Card(V::Eight, h),
        Card(V::King, s),  // row 2
        Card(V::Three, h),
        Card(V::Ten, h),
        Card(V::Four, h),
        Card(V::Nine, h),  // row 3
        Card(V::King, Suit::Clubs),
        Card(V::Ace, h),
        Card(V::Queen, h),
        Card(V::Two, h),
        Card(V::Jack, h),  // row 4
        Card(V::Four, s),
        Card(V::Nine, s),
        Card(V::Five, s),
        Card(V::Eight, s),
        Card(V::Six, s),
        Card(V::Seven, s),  // row 5
        Card(V::King, Suit::Diamonds),
        Card(V::Ace, s),
        Card(V::Queen, s),
        Card(V::Two, s),
        Card(V::Jack, s),
        Card(V::Three, s),
        Card(V::Ten, s),  // row 6
    };
}

}  // namespace pyramid_testing
