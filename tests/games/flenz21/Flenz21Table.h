#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards/model/Card.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21GameSession.h"
#include "games/flenz21/Flenz21Scene.h"
#include "games/flenz21/Flenz21StackView.h"
#include "games/flenz21/Flenz21TimerView.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "tests/support/GameTable.h"

namespace flenz21_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using flenz21::Flenz21GameController;
using Suit = Card::Suit;
using Value = Card::Value;

inline Card C(Value v, Suit s = Suit::Hearts) { return Card(v, s); }

// A deck whose cards turn in the order given: `first`, then every other card of a standard deck
// in suit order, Ace to King. The deal turns the deck's first card onto the waste and the rest
// come in list order.
inline std::vector<std::shared_ptr<Card>> deckStarting(const std::vector<Card>& first) {
    std::vector<std::shared_ptr<Card>> deck;
    for (const Card& c : first) deck.push_back(std::make_shared<Card>(c.val, c.suit));
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) {
            const Card card(static_cast<Value>(v), static_cast<Suit>(s));
            const bool listed = std::any_of(first.begin(), first.end(),
                                            [&](const Card& f) { return f.val == card.val && f.suit == card.suit; });
            if (!listed) deck.push_back(std::make_shared<Card>(card.val, card.suit));
        }
    return deck;
}

// The Flenz21 scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end.
class Flenz21Table : public testing_support::GameMatchTable<Flenz21GameController> {
protected:
    Flenz21Table() : GameMatchTable(app::AppModel::GameConfig::Flenz21, "FTUE_seen_Flenz21") {}
    void registerScenes() override { flenz21::registerScenes(t.engine); }

    // Loads the scene, with `deck` in place of the shuffle when given, and waits for the deal.
    void start(std::vector<std::shared_ptr<Card>> deck = {}) {
        loadGame(flenz21::flenz21SceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        awaitDeal(8.0f);
    }

    // --- the player's hands ---
    using GameMatchTable::tap;
    // A tap on a column's own button, where no card lies over it.
    void tapStack(int i) {
        engine::SceneObject* area = t.scene().find("tapStack" + std::to_string(i));
        ASSERT_TRUE(area);
        const engine::Vec3 at = area->transform().position();
        tap(screenOf(at + engine::Vec3{0.0f, -stackLength() / 2.0f + 8.0f, 0.0f}));
    }
    // Places the waste card on stack i and waits for the placement and its bonuses to finish.
    void place(int i, float wait = 1.4f) {
        tapStack(i);
        run(wait);
    }
    void tapDeck() {
        ASSERT_TRUE(stock()->topCard(false));
        tap(stock()->topCard(false));
        run(0.2f);
    }
    float stackLength() const { return table(0)->sceneObject().rectTransform()->sizeDelta().y; }

    // --- what the table shows ---
    CardStack* stock() const { return game->drawStack.get(); }
    CardStack* waste() const { return game->wasteStack.get(); }
    CardStack* done() const { return game->doneStack.get(); }
    PlayingCard* wasteTop() const { return waste()->topCard(false); }
    flenz21::Flenz21GameSession& session() const { return *game->game; }
    flenz21::Flenz21TimerView& display() const { return *game->flenzTimerView; }
    flenz21::Flenz21StackView& view(int i) const { return *game->tableStackViews[static_cast<size_t>(i)]; }
    static std::string name(const Card& card) {
        static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
        static const char* suits = "cdhs";
        return std::string(ranks[static_cast<int>(card.val)]) + suits[static_cast<int>(card.suit)];
    }
    static std::string name(const PlayingCard* card) { return card && card->model ? name(*card->model) : "-"; }
    static std::string contents(const CardStack* pile) {
        std::string out;
        for (const auto& card : pile->cards) out += name(card.get());
        return out;
    }
};

}  // namespace flenz21_testing
