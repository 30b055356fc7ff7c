/*
 * Supplies the TriPeaks side of the play inherited from GolfPlayController: its session, record
 * keys, deal and rule of which card is free. isUncovered feeds both cardPlayable and
 * updateCardsMoveable and reads the stacks as they stand at that moment, so the moveable marks
 * hold only until cards move and must then be worked out again. dealTable runs as a coroutine, one
 * card per stack in index order.
 */
#include "games/tripeaks/TriPeaksSolitaireGameController.h"

#include "app/services/Analytics.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "games/tripeaks/TriPeaksRules.h"
#include "games/tripeaks/TriPeaksSolitaireGameSession.h"

namespace tripeaks {

using cards::CardStack;
using cards::PlayingCard;

void TriPeaksSolitaireGameController::takeSession() {
    // triGame keeps the session under its own type and game hands the same object to the shared
    // code, so the two must be set together and before startSession.
    triGame = activeOrNewSession<TriPeaksSolitaireGameSession>();
    game = triGame;
    startSession(triGame);
}

const cards::GameController::RecordKeys& TriPeaksSolitaireGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_TriPeaksSolitaire", "HIGHSCORE_TriPeaksSolitaire",
                                 "TriPeaksSolitaire_"};
    return keys;
}

void TriPeaksSolitaireGameController::trackGameDone(int /*reasonCode*/, int finalScore) {
    app::Analytics::track("game Done TriPeaksSolitaire", {{"multiplayer", triGame->multiplayer ? 1 : 0},
                                                          {"score", finalScore},
                                                          {"cards", triGame->solvedCards}});
}

// --- the table ---

bool TriPeaksSolitaireGameController::isUncovered(int which) const {
    // The namespace must be spelled out, because the bare name would find this member function
    // instead of the free rule.
    return tripeaks::isUncovered(which, [this](int i) {
        // An index off the table or a missing stack counts as empty and so covers nothing. For
        // stack 0 the rule asks about stacks 3 and 4.
        const CardStack* stack = i >= 0 && i < static_cast<int>(tableStacks.size())
                                     ? tableStacks[static_cast<size_t>(i)].get()
                                     : nullptr;
        return !stack || stack->numCards() == 0;
    });
}

// Both tests count: an undo can cover a card that stays face up, and a card just uncovered lies
// face down until updateCardsMoveable turns it.
bool TriPeaksSolitaireGameController::cardPlayable(int index, const PlayingCard& card) const {
    return card.faceUp && isUncovered(index);
}

bool TriPeaksSolitaireGameController::playClearsStack(int index) const { return isPeak(index); }

void TriPeaksSolitaireGameController::updateCardsMoveable() {
    if (drawStack)
        for (const auto& card : drawStack->cards)
            if (card) card->setMoveable(true, true);
    for (size_t i = 0; i < tableStacks.size(); ++i) {
        PlayingCard* card = tableStacks[i] ? tableStacks[i]->topCard(false) : nullptr;
        if (!card) continue;
        if (!isUncovered(static_cast<int>(i))) {
            card->setMoveable(false, false);
            continue;
        }
        // Only a card still face down is turned, so repeated calls leave an open card as it is.
        if (!card->faceUp) card->showFace(true, false, false, 0.0f);
        card->setMoveable(true, false);
    }
}

engine::Sequence TriPeaksSolitaireGameController::dealTable() {
    for (size_t i = 0; i < tableStacks.size(); ++i) {
        CardStack* stack = tableStacks[i].get();
        // The deal stack is asked for a card only when there is a stack to receive it; otherwise
        // this step is skipped along with its delay.
        PlayingCard* card = dealStack && stack ? dealStack->topCard(true) : nullptr;
        if (!card) continue;
        stack->addCard(card, true, true);
        liftToPlay(card);
        // Indexes 0 to 17 are dealt face down, 18 to 27 are turned up as they land.
        if (static_cast<int>(i) < coveredStackCount) {
            card->hideFace(false, false, false, 0.0f);
            card->drop(stack, true, 0.0f, travelLayer(), false, false);
        } else {
            card->dropAndFlip(stack, 0.0f, true, true, true, false);
        }
        card->allowRaycasts(true);
        co_await engine::waitSeconds(drawCardDelay);
    }
}

engine::Vec2 TriPeaksSolitaireGameController::gridSpacing(float /*W*/, float /*p*/, float w) const {
    // The sideways gap is a share of the card width: with a fitCardStackCount of 13, a card 70
    // wide gets 70 / 14 = 5.
    return {w / (fitCardStackCount + 1.0f), 5.0f};
}

// --- the end dialog ---

void TriPeaksSolitaireGameController::requestEndGame() {
    // The input check comes before the pause, so a refused request cannot leave the music silent
    // with no dialog whose cancelling would resume it.
    if (!inputOpen()) return;
    if (audioModel) audioModel->PauseMusic(false);
    GolfPlayController::requestEndGame();
}

void TriPeaksSolitaireGameController::cancelEndGame() {
    GolfPlayController::cancelEndGame();
    if (audioModel) audioModel->ResumeMusic(true);
}

}  // namespace tripeaks
