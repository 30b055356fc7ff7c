#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/ui/Button.h"
#include "games/tripeaks/TriPeaksRules.h"
#include "games/tripeaks/TriPeaksScene.h"
#include "games/tripeaks/TriPeaksSolitaireGameController.h"
#include "games/tripeaks/TriPeaksSolitaireGameSession.h"
#include "tests/support/GameTable.h"

namespace tripeaks_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using tripeaks::TriPeaksSolitaireGameController;
using Suit = Card::Suit;
using Value = Card::Value;

inline bool same(const Card& a, const Card& b) { return a.val == b.val && a.suit == b.suit; }

inline Value valueAt(int v) { return static_cast<Value>(((v - 1) % 13 + 13) % 13 + 1); }

// A deck the deal lays out as a won game: the deal pile takes the deck first card at the bottom,
// so table stack i gets card 51 - i, and the stock ends with card 0 on top (the opening waste
// card) and card 1 under it. From the waste's 5 the bottom row plays up one rank at a time from
// left to right (6 up to 2 over the wrap); one draw then turns a 9, and rows 2, 1 and the peaks play
// down from it in stack order (8, 7, ... over the wrap), each uncovered by then.
inline std::vector<std::shared_ptr<Card>> wonDeck() {
    std::vector<Card> pool;
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        for (int v = 1; v <= 13; ++v) pool.emplace_back(static_cast<Value>(v), s);
    std::vector<std::shared_ptr<Card>> deck(52);
    auto take = [&](Value v) {
        auto it = std::find_if(pool.begin(), pool.end(), [v](const Card& c) { return c.val == v; });
        EXPECT_NE(it, pool.end());
        auto card = std::make_shared<Card>(*it);
        pool.erase(it);
        return card;
    };
    deck[0] = take(Value::Five);
    deck[1] = take(Value::Nine);
    for (int k = 0; k < 10; ++k) deck[static_cast<size_t>(51 - (18 + k))] = take(valueAt(6 + k));
    int v = 8;
    for (int stack : {9, 10, 11, 12, 13, 14, 15, 16, 17, 3, 4, 5, 6, 7, 8, 0, 1, 2})
        deck[static_cast<size_t>(51 - stack)] = take(valueAt(v--));
    for (auto& slot : deck)
        if (!slot) {
            slot = std::make_shared<Card>(pool.front());
            pool.erase(pool.begin());
        }
    return deck;
}

// The stack order of the won line, the draw after the bottom row.
inline std::vector<int> wonLine() {
    return {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, -1, 9, 10, 11, 12,
            13, 14, 15, 16, 17, 3,  4,  5,  6,  7,  8,  0, 1,  2};
}

// The TriPeaks scene of the product on its 960 x 540 landscape screen, headless, over a tournament
// platform stand-in and a recording analytics back-end, with the help already seen.
class TriPeaksTable : public testing_support::GameMatchTable<TriPeaksSolitaireGameController> {
protected:
    TriPeaksTable() : GameMatchTable(app::AppModel::GameConfig::TriPeaks, "FTUE_seen_TriPeaksSolitaire") {}

    void registerScenes() override { tripeaks::registerScenes(t.engine); }
    void SetUp() override {
        GameMatchTable::SetUp();
        t.engine.device().setScreenSize(960, 540);
    }

    // Loads the scene, with `deck` in place of the shuffle when given, and waits for the deal to
    // end.
    void start(std::vector<std::shared_ptr<Card>> deck = {}) {
        loadGame(tripeaks::triPeaksSceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        ASSERT_TRUE(waitDealt());
    }
    // Until input opens (or the time given runs out), then half a second for the cards to land.
    bool waitDealt(float seconds = 8.0f) {
        for (const float end = now() + seconds; !game->isInputActive() && now() < end;) t.step();
        if (!game->isInputActive()) return false;
        run(0.5f);
        return true;
    }
    // The clock run down to its last fifth of a second, past the start buffer, and on to time-up.
    void runOutOfTime() {
        game->timeBuffer = 0.0f;
        game->timeNow = 0.2f;
        run(0.3f);
    }

    // --- the player's hands ---
    using GameMatchTable::screenOf;
    using GameMatchTable::tap;
    engine::Vec2 screenOf(const engine::Button* button) const {
        return screenOf(button->transform().position());
    }
    // The top part of a card, which shows even while the row below lies over its lower half.
    void tapUpperHalf(const PlayingCard* card) {
        tap(screenOf(card->getPosition() + engine::Vec3{0.0f, game->cardH * 0.35f, 0.0f}));
    }
    void tapStack(int i) { tap(top(i)); }
    void tapStock() { tap(screenOf(game->drawStack->getPosition())); }
    // The scene's active button of that name.
    // --- what the table shows ---
    PlayingCard* top(int i) const { return table(i)->topCard(false); }
    PlayingCard* wasteTop() const { return game->wasteStack->topCard(false); }
    PlayingCard* freeCard() const { return game->freeStack->topCard(false); }
    tripeaks::TriPeaksSolitaireGameSession& session() const { return *game->triGame; }
    std::vector<CardStack*> allPiles() const {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->freeStack.get(),
                                      game->doneStack.get(), game->dealStack.get()};
        for (int i = 0; i < tripeaks::tableStackCount; ++i) piles.push_back(table(i));
        return piles;
    }

    // Lays out the table (stack index to card, none for an empty stack; face up unless listed
    // face down), the waste (bottom first), the free cell and the stock (bottom first); every
    // other card goes face down to the stock, or, with `emptyStock`, out of play to the done
    // pile. Undo is cleared and the marks redone.
    struct Layout {
        std::vector<std::pair<int, Card>> table = {};
        std::vector<int> faceDown = {};
        std::vector<Card> waste = {};
        std::vector<Card> free = {};
        std::vector<Card> stock = {};
        bool emptyStock = false;
    };
    void arrange(const Layout& layout) {
        std::vector<PlayingCard*> all = liftAll(allPiles());
        for (const auto& [i, card] : layout.table) {
            const bool down =
                std::find(layout.faceDown.begin(), layout.faceDown.end(), i) != layout.faceDown.end();
            lay(table(i), takeCard(all, card), !down);
        }
        for (const Card& c : layout.waste) lay(game->wasteStack.get(), takeCard(all, c), true);
        for (const Card& c : layout.free) lay(game->freeStack.get(), takeCard(all, c), true);
        for (const Card& c : layout.stock) lay(game->drawStack.get(), takeCard(all, c), false);
        CardStack* rest = layout.emptyStock ? game->doneStack.get() : game->drawStack.get();
        for (PlayingCard* c : all)
            if (c) lay(rest, c, false);
        for (CardStack* pile : allPiles()) pile->updateCards(0, false);
        game->undoTrackClear();
        game->updateCardsMoveable();
        t.step();
    }
};

}  // namespace tripeaks_testing
