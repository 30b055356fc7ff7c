#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/tournament/AppStartup.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameSession.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfScene.h"
#include "games/golf/GolfSolitaireGameController.h"
#include "games/golf/GolfSolitaireGameSession.h"
#include "games/golf/GolfStreakView.h"
#include "games/golf/GolfTimerView.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/GameTable.h"

namespace golf_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using golf::GolfSolitaireGameController;
using Suit = Card::Suit;
using Value = Card::Value;

// Where the deal puts deck card k: the deal pile holds the deck bottom-up, the columns take its
// top 40 cards row by row, the stock the rest, and the opening turn takes the deck's first card
// onto the waste.
constexpr int deckIndexAt(int column, int row) { return 51 - (8 * row + column); }

// A deck that wins by taps alone: the waste opens on a King and every column, top card first,
// climbs one rank a card from there, column after column, so all 40 table cards go in one streak.
inline std::vector<std::shared_ptr<Card>> climbingDeck() {
    std::vector<std::shared_ptr<Card>> deck(52);
    int used[14] = {};
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    auto make = [&](int rank) {
        return std::make_shared<Card>(static_cast<Value>(rank), suits[used[rank]++]);
    };
    deck[0] = make(13);
    for (int k = 0; k < 40; ++k) {
        const int column = k / 5;
        const int row = 4 - k % 5;
        deck[static_cast<size_t>(deckIndexAt(column, row))] = make(k % 13 + 1);
    }
    // The stock: one each of Two to Queen.
    for (int i = 1; i <= 11; ++i) deck[static_cast<size_t>(i)] = make(i + 1);
    return deck;
}

// The Golf scene of the product, headless, over a tournament platform stand-in and a recording
// analytics back-end, with the help already seen.
class GolfTable : public testing_support::GameMatchTable<GolfSolitaireGameController> {
protected:
    GolfTable() : GameMatchTable(app::AppModel::GameConfig::GolfSolitaire, "FTUE_seen_GolfSolitaire") {}
    void registerScenes() override { golf::registerScenes(t.engine); }

    // Loads the scene, with `deck` in place of the shuffle when given, and waits for the deal.
    void start(std::vector<std::shared_ptr<Card>> deck = {}) {
        loadGame(golf::golfSceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        ASSERT_TRUE(waitDealt());
    }
    bool waitDealt(float seconds = 6.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->isInputActive()) {
                run(0.3f);
                return true;
            }
        return false;
    }

    // --- the player's hands ---
    using GameMatchTable::tap;
    // The upper strip of a card, which shows even when the next card of its column covers the rest.
    void tapUpperStrip(const PlayingCard* card) {
        tap(screenOf(card->getPosition() + engine::Vec3{0.0f, game->cardH * 0.3f, 0.0f}));
    }
    void tapButton(const std::string& name) {
        auto* object = t.scene().find(name);
        ASSERT_TRUE(object) << name;
        tap(screenOf(object->transform().position()));
    }

    // --- what the table shows ---
    CardStack* column(int i) const { return table(i); }
    PlayingCard* top(int i) const { return column(i)->topCard(false); }
    CardStack* stock() const { return game->drawStack.get(); }
    CardStack* waste() const { return game->wasteStack.get(); }
    CardStack* cell() const { return game->freeStack.get(); }
    PlayingCard* wasteTop() const { return waste()->topCard(false); }
    golf::GolfSolitaireGameSession& session() const { return *game->golfGame; }
    std::string streakText() const { return game->streakView->streakLabel->text(); }
    static std::string name(const Card& card) {
        static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
        static const char* suits = "cdhs";
        return std::string(ranks[static_cast<int>(card.val)]) + suits[static_cast<int>(card.suit)];
    }
    static std::string name(const PlayingCard* card) {
        return card && card->model ? name(*card->model) : "-";
    }
    static std::string contents(const CardStack* pile) {
        std::string out;
        for (const auto& card : pile->cards) out += name(card.get());
        return out;
    }

    // Lays out the columns (bottom first) and the waste (bottom first), then `stockCards` face
    // down (bottom first); every other card goes to the stock too, or with allOthersToStock false
    // out of play. The score, the streak and the undo start afresh.
    void arrange(const std::vector<std::vector<Card>>& columns, const std::vector<Card>& wasteCards,
                 const std::vector<Card>& stockCards = {}, bool allOthersToStock = true) {
        std::vector<CardStack*> piles{stock(), waste(), cell(), game->doneStack.get()};
        for (int c = 0; c < 8; ++c) piles.push_back(column(c));
        std::vector<PlayingCard*> all = liftAll(piles);
        for (size_t i = 0; i < columns.size(); ++i)
            for (const Card& c : columns[i]) lay(column(static_cast<int>(i)), takeCard(all, c), true);
        for (const Card& c : wasteCards) lay(waste(), takeCard(all, c), true);
        for (const Card& c : stockCards) lay(stock(), takeCard(all, c), false);
        for (PlayingCard* c : all)
            if (c) lay(allOthersToStock ? stock() : game->doneStack.get(), c, false);
        for (CardStack* pile : piles) pile->updateCards(0, false);
        game->undoTrackClear();
        game->updateCardsMoveable();
        game->game->resetScore();
        game->streakView->reset();
        game->golfTimerView->setScore(0.0f, false, "");
        t.step();
    }

};

inline Card C(Value v, Suit s = Suit::Spades) { return Card(v, s); }

}  // namespace golf_testing
