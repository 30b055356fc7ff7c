#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/model/Card.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "games/cribbage/CribbageGameController.h"
#include "games/cribbage/CribbageGameSession.h"
#include "games/cribbage/CribbageScene.h"
#include "games/cribbage/CribbageScoreSummaryView.h"
#include "games/cribbage/CribbageSolver.h"
#include "games/cribbage/CribbageTimerView.h"
#include "tests/support/GameTable.h"

namespace cribbage_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using cribbage::CribbageGameController;
using State = CribbageGameController::State;
using Suit = Card::Suit;
using Value = Card::Value;

// "5H" and the like: the value ('A', '2'-'9', 'T', 'J', 'Q', 'K') and the suit letter.
inline Card cardOf(const std::string& text) {
    return Card(Card::StringToVal(text.at(0)), Card::StringToSuit(text.at(1)));
}

// A deck that deals `first` in order (the draws take the deck from its first card on) and then
// every other card of the 52 in suit and value order.
inline std::vector<std::shared_ptr<Card>> scriptedDeck(const std::vector<std::string>& first) {
    std::vector<std::shared_ptr<Card>> deck;
    std::vector<bool> used(52, false);
    auto slot = [](const Card& c) { return static_cast<int>(c.suit) * 13 + static_cast<int>(c.val) - 1; };
    for (const std::string& text : first) {
        const Card c = cardOf(text);
        EXPECT_FALSE(used[static_cast<std::size_t>(slot(c))]) << text << " is dealt once";
        used[static_cast<std::size_t>(slot(c))] = true;
        deck.push_back(std::make_shared<Card>(c));
    }
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v)
            if (!used[static_cast<std::size_t>(s * 13 + v - 1)])
                deck.push_back(std::make_shared<Card>(static_cast<Value>(v), static_cast<Suit>(s)));
    return deck;
}

// One round's thirteen draws: three to the hand, two to the computer, three to the hand, four
// burned, the starter.
inline std::vector<std::string> round(const std::vector<std::string>& hand,
                                      const std::vector<std::string>& cpu,
                                      const std::vector<std::string>& burned, const std::string& starter) {
    return {hand[0], hand[1],   hand[2],   cpu[0],    cpu[1],    hand[3], hand[4],
            hand[5], burned[0], burned[1], burned[2], burned[3], starter};
}

// The Cribbage scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end.
class CribbageTable : public testing_support::GameMatchTable<CribbageGameController> {
protected:
    CribbageTable() : GameMatchTable(app::AppModel::GameConfig::Cribbage, "FTUE_seen_Cribbage") {}
    void registerScenes() override { cribbage::registerScenes(t.engine); }

    // Loads the scene, with `deck` in place of the shuffle when given, and waits for the discard.
    void start(std::vector<std::shared_ptr<Card>> deck = {}) {
        loadGame(cribbage::cribbageSceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        ASSERT_TRUE(waitOpen(12.0f)) << "the first round is dealt";
    }
    // Until input opens (and the cards have landed); false after `seconds`.
    bool waitOpen(float seconds = 10.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->inputOpen()) {
                run(0.3f);
                return game->inputOpen();
            }
        return false;
    }
    bool waitState(State wanted, float seconds = 10.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->state == wanted && game->inputOpen()) {
                run(0.3f);
                return true;
            }
        return false;
    }

    // --- the player's hands ---
    using GameMatchTable::tap;
    void tapButton(const char* name) {
        engine::SceneObject* object = t.scene().find(name);
        ASSERT_TRUE(object) << name;
        tap(screenOf(object->transform().position()));
    }
    void next() { tapButton("next"); }
    // The hand's card of that text.
    PlayingCard* inHand(const std::string& text) const { return find(hand(), text); }
    static PlayingCard* find(const CardStack* pile, const std::string& text) {
        const Card wanted = cardOf(text);
        for (const auto& c : pile->cards)
            if (c && c->model && c->model->val == wanted.val && c->model->suit == wanted.suit) return c.get();
        return nullptr;
    }
    void tapCard(const std::string& text, const CardStack* pile) {
        PlayingCard* card = find(pile, text);
        ASSERT_TRUE(card) << text << " lies in " << contents(pile);
        tap(card);
        // Until the cards it moved have landed.
        run(0.8f);
    }
    // Picks the two crib cards by tap and presses Next; waits for the player's lead.
    void discard(const std::string& a, const std::string& b) {
        tapCard(a, hand());
        tapCard(b, hand());
        next();
        ASSERT_TRUE(waitState(State::PlayingCardsPlayer)) << "the pegging begins";
    }
    // Plays a hand card by tap and waits until the player may play again or the round moves on.
    void play(const std::string& text) {
        tapCard(text, hand());
        settle();
    }
    // Until input opens in a state where the player acts, or the game is over.
    void settle(float seconds = 15.0f) {
        for (const float end = now() + seconds; now() < end; t.step()) {
            if (game->gameDone) return;
            if (game->inputOpen() && game->state != State::PlayingCardsCPU) {
                run(0.2f);
                if (game->inputOpen()) return;
            }
        }
    }
    // Selects each combination's cards (the starter by "*") one after the other.
    void select(const std::vector<std::string>& combination) {
        for (const std::string& text : combination) {
            if (text == "*")
                tap(starter()->topCard());
            else
                tapCard(text, hand());
            t.step();
        }
        settle();
    }

    // A player who finds every combination of the count: each one's cards in turn, singles
    // first; a combination that a part of it completed on the way is tapped again, since what
    // was scored once never scores again.
    void countEverything() {
        cribbage::CribbageSolver& s = *game->solver;
        auto selectIndices = [&](const std::vector<int>& indices, const std::function<bool()>& found) {
            for (int attempt = 0; attempt < 3 && !found(); ++attempt) {
                for (const auto& c : hand()->cards)
                    if (c && c->selected) tap(c.get());
                if (PlayingCard* st = starter()->topCard(); st && st->selected) tap(st);
                for (int index : indices) {
                    tap(s.getCribCards()[static_cast<std::size_t>(index)].get());
                    t.step();
                }
                settle();
            }
            EXPECT_TRUE(found()) << "a combination of the count is taken";
        };
        if (s.cribNobs >= 0) selectIndices({s.cribNobs}, [&] { return s.foundNobs; });
        if (s.cribNibs >= 0) selectIndices({s.cribNibs}, [&] { return s.foundNibs; });
        for (std::size_t i = 0; i < s.cribQuads.size(); ++i) {
            const auto& q = s.cribQuads[i];
            selectIndices({q.a(), q.b(), q.c(), q.d()}, [&, i] { return bool(s.foundQuads[i]); });
        }
        for (std::size_t i = 0; i < s.cribTrips.size(); ++i) {
            const auto& q = s.cribTrips[i];
            selectIndices({q[0], q[1], q[2]}, [&, i] { return bool(s.foundTrips[i]); });
        }
        for (std::size_t i = 0; i < s.cribPairs.size(); ++i) {
            const auto& q = s.cribPairs[i];
            selectIndices({q[0], q[1]}, [&, i] { return bool(s.foundPairs[i]); });
        }
        for (std::size_t i = 0; i < s.crib15s.size(); ++i)
            selectIndices(s.crib15s[i], [&, i] { return bool(s.found15s[i]); });
        for (std::size_t i = 0; i < s.cribRuns.size(); ++i)
            selectIndices(s.cribRuns[i], [&, i] { return bool(s.foundRuns[i]); });
        if (s.cribFlush5) selectIndices({0, 1, 2, 3, 4}, [&] { return s.foundFlush5; });
        if (s.cribFlush4) {
            std::vector<int> four;
            for (int i = 0; i < 5; ++i)
                if (i != s.sharedCardIndex) four.push_back(i);
            selectIndices(four, [&] { return s.foundFlush4; });
        }
    }
    // Plays the pegging out, each turn the first hand card that fits.
    void pegOut() {
        for (int turns = 0;
             turns < 20 && !game->gameDone &&
             (game->state == State::PlayingCardsPlayer || game->state == State::PlayingCardsCPU);
             ++turns) {
            PlayingCard* fits = nullptr;
            for (const auto& c : hand()->cards)
                if (c && game->solver->canPlay(*c)) {
                    fits = c.get();
                    break;
                }
            if (!fits) {
                settle();
                continue;
            }
            tap(fits);
            t.step();
            settle();
        }
    }

    // --- what the table shows ---
    CardStack* hand() const { return game->handStack.get(); }
    CardStack* cpu() const { return game->cpuStack.get(); }
    CardStack* starter() const { return game->flopStack.get(); }
    CardStack* drawPile() const { return game->drawStack.get(); }
    CardStack* done() const { return game->doneStack.get(); }
    CardStack* picked() const { return game->playStackPlayer.get(); }
    CardStack* cpuRow() const { return game->playStackCPU.get(); }
    cribbage::CribbageGameSession& session() const { return *game->game; }
    std::string prompt() const { return text(game->labelInfoTop); }
    std::string count() const { return text(game->labelInfoSide); }
    bool nextEnabled() const { return game->nextBtn && game->nextBtn->interactable(); }
    static std::string name(const PlayingCard* card) {
        static const char* ranks = "?A23456789TJQK";
        static const char* suits = "CDHS";
        if (!card || !card->model) return "-";
        return std::string(1, ranks[static_cast<int>(card->model->val)]) +
               suits[static_cast<int>(card->model->suit)];
    }
    static std::string contents(const CardStack* pile) {
        std::string out;
        for (const auto& card : pile->cards) out += (out.empty() ? "" : " ") + name(card.get());
        return out;
    }
};

}  // namespace cribbage_testing
