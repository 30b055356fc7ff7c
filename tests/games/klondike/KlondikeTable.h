#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/klondike/KlondikeScene.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitaireGameSession.h"
#include "tests/games/klondike/KnownDeals.h"
#include "tests/support/GameTable.h"

namespace klondike_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using klondike::SolitaireGameController;
using Suit = Card::Suit;
using Value = Card::Value;

// A card of a laid-out table, face up or down.
struct Placed {
    Card card;
    bool faceUp = true;
};
using Pile = std::vector<Placed>;  // bottom first

inline Placed up(Value v, Suit s) { return {Card(v, s), true}; }
inline Placed down(Value v, Suit s) { return {Card(v, s), false}; }

// The Klondike scene of the product, headless, over a tournament platform and a recording
// analytics back-end, with the help already seen.
class KlondikeTable : public testing_support::GameMatchTable<SolitaireGameController> {
protected:
    explicit KlondikeTable(float frameTime = frame)
        : GameMatchTable(app::AppModel::GameConfig::Klondike, "FTUE_seen", frameTime) {}

    void registerScenes() override { klondike::registerScenes(t.engine); }

    // Loads the scene with `deck` (none: the scene's own shuffle) and waits out the deal.
    void start(const char* sceneName = klondike::solitaireSceneName,
               std::vector<std::shared_ptr<Card>> deck = winningDeck()) {
        loadGame(sceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        dealt();
    }
    // Waits out the deal: a second, then 28 cards a frame or more apart, and their landing.
    void dealt() { awaitDeal(5.0f); }

    // The card's upper edge, which shows even when other cards lie on it in its column.
    engine::Vec2 grab(const PlayingCard* card) const {
        return screenOf(card->getPosition() + engine::Vec3{0.0f, game->cardH * 0.38f, 0.0f});
    }

    // --- what the table shows ---
    PlayingCard* card(Value v, Suit s) const { return game->findCard(s, v, true); }
    int homeCount() const { return game->foundationCardCount(); }

    // Lays the cards out as given (each pile bottom first); every card not named goes to the
    // stock face down, in deck order. Undo is cleared and the score kept.
    void arrange(const std::vector<Pile>& tables, const Pile& waste = {}, const std::vector<Pile>& homes = {},
                 bool stockRest = true) {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (int i = 0; i < 7; ++i) piles.push_back(table(i));
        for (int i = 0; i < 4; ++i) piles.push_back(home(i));
        std::vector<PlayingCard*> all = liftAll(piles);
        auto place = [&](CardStack* pile, const Placed& p) { lay(pile, takeCard(all, p.card), p.faceUp); };
        for (size_t i = 0; i < tables.size(); ++i)
            for (const Placed& p : tables[i]) place(table(static_cast<int>(i)), p);
        for (const Placed& p : waste) place(game->wasteStack.get(), p);
        for (size_t i = 0; i < homes.size(); ++i)
            for (const Placed& p : homes[i]) place(home(static_cast<int>(i)), p);
        for (PlayingCard* c : all) {
            if (!c) continue;
            if (stockRest) {
                place(game->drawStack.get(), {*c->model, false});
            } else {
                place(game->doneStack.get(), {*c->model, true});
            }
        }
        for (CardStack* pile : piles) pile->updateCards(0, false);
        game->undoTrackClear();
        t.step();
    }
};

}  // namespace klondike_testing
