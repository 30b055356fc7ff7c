#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloGameSession.h"
#include "games/hilo/HiloScene.h"
#include "games/hilo/HiloTableStack.h"
#include "tests/support/GameTable.h"

namespace hilo_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using hilo::HiloGameController;
using State = HiloGameController::State;
using Suit = Card::Suit;
using Value = Card::Value;

// A deck whose order the tests know: card k is dealt k-th.
inline std::vector<std::shared_ptr<Card>> knownDeck() {
    std::vector<std::shared_ptr<Card>> deck;
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // Ranks stride by 5 (coprime with 13), so neighbours differ and every answer is tested.
    for (int k = 0; k < 52; ++k)
        deck.push_back(std::make_shared<Card>(static_cast<Value>(1 + (k * 5) % 13), suits[k / 13]));
    return deck;
}

// The Hi-Lo scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end.
class HiloTable : public testing_support::GameMatchTable<HiloGameController> {
protected:
    HiloTable() : GameMatchTable(app::AppModel::GameConfig::Hilo, "") {}

    void registerScenes() override { hilo::registerScenes(t.engine); }

    // Loads the scene with the known deck and waits for the first stage to open.
    void start() {
        loadGame(hilo::hiloSceneName);
        ASSERT_TRUE(game);
        game->deck->cards = knownDeck();
        waitReady();
    }
    // Until answers are taken again (or the time given runs out).
    bool waitReady(float seconds = 8.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->state == State::Ready && game->isInputActive()) return true;
        return false;
    }

    // --- the player's hands ---
    using GameMatchTable::screenOf;
    // A button of the table, which the camera shows.
    engine::Vec2 screenOf(const engine::Ref<engine::Button>& button) const {
        return screenOf(button->transform().position());
    }
    // Taps stack k's Hi or Lo button where it shows on screen.
    void answer(int k, bool isHigh) {
        const auto& stack = view(k);
        tap(screenOf(isHigh ? stack->btnHi : stack->btnLo));
    }
    // The answer the rule takes for stack k.
    bool rightAnswer(int k) const {
        return HiloGameController::isRightAnswer(reference()->model->val, table(k)->topCard()->model->val,
                                                 true);
    }
    // Answers every active stack rightly, and waits for the next stage (or the end).
    void answerStage() {
        const int active = game->game->stageCardsActive;
        for (int k = 0; k < active; ++k) answer(k, rightAnswer(k));
    }

    // --- what the table shows ---
    hilo::HiloTableStack* view(int k) const { return game->tableStackViews[static_cast<size_t>(k)].get(); }
    PlayingCard* reference() const { return game->wasteStack->topCard(); }
    int stacks() const { return static_cast<int>(game->tableStacks.size()); }
};

}  // namespace hilo_testing
