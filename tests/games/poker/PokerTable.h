#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "cards/model/Card.h"
#include "cards/model/CardDeck.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerGameSession.h"
#include "games/poker/PokerScene.h"
#include "games/poker/PokerScoreSummaryView.h"
#include "tests/support/GameTable.h"

namespace poker_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using poker::PokerGameController;
using Suit = Card::Suit;
using Value = Card::Value;
using HandType = poker::PokerGameSession::HandType;

inline Card C(Value v, Suit s) { return Card(v, s); }

// "As", "Td", "2c": a card's short name.
inline std::string name(const Card& card) {
    static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
    static const char* suits = "cdhs";
    const int v = static_cast<int>(card.val);
    return std::string(v >= 0 && v <= 13 ? ranks[v] : "?") + suits[static_cast<int>(card.suit) & 3];
}
inline std::string name(const PlayingCard* card) { return card && card->model ? name(*card->model) : "-"; }
inline std::string contents(const CardStack* pile) {
    std::string out;
    for (const auto& card : pile->cards) out += name(card.get());
    return out;
}

// The standard deck, clubs to spades, each ace to king: a deal that a test can read off.
inline std::vector<std::shared_ptr<Card>> orderedDeck() {
    std::vector<std::shared_ptr<Card>> out;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) out.push_back(std::make_shared<Card>(static_cast<Value>(v), static_cast<Suit>(s)));
    return out;
}

// The poker scene of the product, headless, over a tournament platform stand-in and a recording
// analytics back-end, with the help already seen.
class PokerTable : public testing_support::GameMatchTable<PokerGameController> {
protected:
    PokerTable() : GameMatchTable(app::AppModel::GameConfig::Poker, "FTUE_seen_Poker") {}
    void registerScenes() override { poker::registerScenes(t.engine); }

    // Loads the scene, with `deck` in place of the shuffle when given, and waits for the first
    // stage to open.
    void start(std::vector<std::shared_ptr<Card>> deck = {}) {
        loadGame(poker::pokerSceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        ASSERT_TRUE(awaitOpen(8.0f)) << "the first stage opens";
    }
    // Steps until play opens (at most `seconds`), then a little more for the cards to land.
    bool awaitOpen(float seconds = 10.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->inputOpen()) {
                run(0.2f);
                return true;
            }
        return false;
    }

    // --- the player's hands ---
    using GameMatchTable::tap;
    // The middle of hand i's tap target: on its cards when it has any, on the felt when not.
    engine::Vec2 handPoint(int i) {
        engine::SceneObject* target = t.scene().find("handTarget" + std::to_string(i));
        EXPECT_TRUE(target);
        return target ? screenOf(target->transform().position()) : engine::Vec2{};
    }
    void tapHand(int i) { tap(handPoint(i)); }
    // Taps hand i and waits for the placement to run its course.
    void place(int i) {
        tapHand(i);
        awaitOpen(12.0f);
    }
    // Drags play card `which` onto hand i.
    void dragOnto(int which, int i) {
        PlayingCard* card = play(which)->topCard(false);
        ASSERT_TRUE(card);
        drag(screenOf(card), handPoint(i));
    }

    // --- what the table shows ---
    CardStack* hand(int i) const { return game->tableStacks[static_cast<size_t>(i)].get(); }
    CardStack* play(int i) const { return game->playStacks[static_cast<size_t>(i)].get(); }
    CardStack* shared(int i) const { return game->sharedStacks[static_cast<size_t>(i)].get(); }
    CardStack* stock() const { return game->drawStack.get(); }
    CardStack* done() const { return game->doneStack.get(); }
    poker::PokerGameSession& session() const { return *game->game; }
    poker::PokerScoreSummaryView* pokerSummary() const { return game->pokerSummaryView.get(); }
    int faceUpShared() const {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            for (const auto& c : shared(i)->cards)
                if (c && c->faceUp) ++n;
        return n;
    }
    std::vector<CardStack*> allPiles() const {
        std::vector<CardStack*> piles{stock(), done(), game->dealStack.get(), game->dragStack.get()};
        for (int i = 0; i < 4; ++i) piles.push_back(hand(i));
        for (int i = 0; i < 2; ++i) piles.push_back(play(i));
        for (int i = 0; i < 5; ++i) piles.push_back(shared(i));
        return piles;
    }

    // Lays out a stage about to be completed: the shared cards face up, the hands (bottom
    // first), one play card waiting on play stack 0, and every other card in the stock. Seven
    // of the stage's placements count as made, so the next one scores the stage.
    void arrangeLastPlacement(const std::vector<Card>& sharedCards, const std::vector<std::vector<Card>>& hands,
                              const Card& waiting) {
        std::vector<CardStack*> piles = allPiles();
        std::vector<PlayingCard*> all = liftAll(piles);
        for (size_t i = 0; i < sharedCards.size(); ++i) lay(shared(static_cast<int>(i)), takeCard(all, sharedCards[i]), true);
        for (size_t i = 0; i < hands.size(); ++i)
            for (const Card& c : hands[i]) lay(hand(static_cast<int>(i)), takeCard(all, c), true);
        lay(play(0), takeCard(all, waiting), true);
        for (PlayingCard* c : all)
            if (c) lay(stock(), c, false);
        for (CardStack* pile : piles) pile->updateCards(0, false);
        session().cardsThisStage = 7;
        game->undoTrackClear();
        t.step();
    }

    int doneEvents() const {
        int n = 0;
        for (const auto& e : analytics->events())
            if (e.name.rfind("game Done", 0) == 0) ++n;
        return n;
    }
};

}  // namespace poker_testing
