#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "games/quintan/QuintanGameController.h"
#include "games/quintan/QuintanGameSession.h"
#include "games/quintan/QuintanScene.h"
#include "games/quintan/QuintanScoreCard.h"
#include "games/quintan/QuintanScoreSlot.h"
#include "tests/support/GameTable.h"

namespace quintan_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using quintan::HandType;
using quintan::QuintanGameController;
using quintan::QuintanScoreSlot;
using State = QuintanGameController::State;

// "TH", "AS", "XH" (the Hearts joker): a card of the Quintan deck.
inline Card cardOf(const std::string& text) {
    return Card(Card::StringToVal(text[0]), Card::StringToSuit(text[1]));
}

inline std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

// The deck as the deal draws it, first card first: the draw pile holds the deck's list bottom
// first, so its last card is drawn first.
inline std::vector<std::shared_ptr<Card>> deckDrawnAs(const std::string& order) {
    std::vector<std::shared_ptr<Card>> deck;
    for (const std::string& w : words(order)) deck.insert(deck.begin(), std::make_shared<Card>(cardOf(w)));
    return deck;
}

// The 22 cards drawn as: a first hand of a royal flush draw and two jokers, then the rest.
inline constexpr const char* knownOrder =
    "TH JH QH KH AC  XH XS AD AH AS  TC TD TS JC JD  JS QC QD QS KC  KD KS";

inline std::string nameOf(const PlayingCard* card) {
    if (!card || !card->model) return "?";
    if (card->model->val == Card::Value::Joker) return std::string("X") + card->model->SuitString();
    const std::string v = card->model->val == Card::Value::Ten ? "T" : Card::ToString(card->model->val);
    return v + card->model->SuitString();
}

// The Quintan scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end.
class QuintanTable : public testing_support::GameMatchTable<QuintanGameController> {
protected:
    QuintanTable() : GameMatchTable(app::AppModel::GameConfig::Quintan, "QUINTAN_FTUE_seen") {}

    void registerScenes() override { quintan::registerScenes(t.engine); }

    // Loads the scene, with the deck drawn in `order` when given, and waits for the discard phase.
    void start(const std::string& order = knownOrder) {
        loadGame(quintan::quintanSceneName);
        ASSERT_TRUE(game);
        if (!order.empty()) game->deck->cards = deckDrawnAs(order);
        ASSERT_TRUE(waitPlay()) << "the first deal ends";
    }
    // Until the hand takes input again in the discard or play phase (or the time runs out).
    bool waitPlay(float seconds = 12.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if ((game->state == State::DiscardingHand || game->state == State::PlayingHand) && game->inputOpen())
                return true;
        return false;
    }

    // --- the player's hands ---
    using GameMatchTable::screenOf;
    using GameMatchTable::tap;
    engine::Vec2 screenOf(const engine::SceneObject& object) const {
        return screenOf(object.transform().position());
    }
    PlayingCard* handCard(int i) const { return game->handStack->cards[static_cast<size_t>(i)].get(); }
    void tapCard(int i) { tap(handCard(i)); }
    QuintanScoreSlot* row(HandType type) const { return game->scoreCard->getSlot(type); }
    void tapRow(HandType type) { tap(screenOf(row(type)->sceneObject())); }
    void pressDiscard() { tap(screenOf(game->discardBtn->sceneObject())); }
    void pressScoreIt() { tap(screenOf(*game->tapInfoParent->find("scoreNow"))); }

    // --- what the table shows ---
    std::string handText() const {
        std::string out;
        for (const auto& card : game->handStack->cards) out += (out.empty() ? "" : " ") + nameOf(card.get());
        return out;
    }
    std::string heldText() const {
        std::string out;
        for (const auto& card : game->handStack->cards) out += card->selected ? "H" : "-";
        return out;
    }
    std::string markers(const std::vector<engine::Ref<engine::SceneObject>>& list) const {
        std::string out;
        for (size_t i = 0; i < game->handStack->cards.size(); ++i) out += list[i]->activeSelf() ? "1" : "0";
        return out;
    }
    std::string shown(HandType type) const {
        const QuintanScoreSlot* slot = row(type);
        if (slot->parentPreview && slot->parentPreview->activeSelf()) return slot->labelPreview->text();
        if (slot->imageBurn && slot->imageBurn->activeSelf()) return "burn";
        return slot->labelScore->text();
    }

    // Lays the hand out as `cards` (every card taken from wherever it lies), face up, unheld,
    // and has the card previewed anew: a hand the tests want, in place of the one dealt.
    void setHand(const std::string& cards) {
        std::vector<PlayingCard*> all =
            liftAll({game->drawStack.get(), game->handStack.get(), game->wasteStack.get()});
        for (const std::string& w : words(cards)) {
            PlayingCard* card = takeCard(all, cardOf(w));
            if (card) card->clearSelected();
            lay(game->handStack.get(), card, true);
        }
        for (PlayingCard* rest : all)
            if (rest) lay(game->drawStack.get(), rest, false);
        game->handStack->updateCards(0, false);
        game->scoreCard->highlightSlots();
    }
};

}  // namespace quintan_testing
