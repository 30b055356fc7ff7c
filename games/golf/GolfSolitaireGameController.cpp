/*
 * Deals a Golf table and answers the questions the base controller asks about its columns.
 * takeSession supplies the session, dealTable fills the columns from the deal stack, and
 * updateCardsMoveable opens the cards that can be used next. A column's index is its place in both
 * tableStacks and tableFlares, so the two lists must keep the same order.
 */
#include "games/golf/GolfSolitaireGameController.h"

#include "cards/table/CardStack.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "games/golf/GolfSolitaireGameSession.h"

namespace golf {

using cards::CardStack;
using cards::PlayingCard;

void GolfSolitaireGameController::takeSession() {
    golfGame = activeOrNewSession<GolfSolitaireGameSession>();
    game = golfGame;
    startSession(golfGame);
}

const cards::GameController::RecordKeys& GolfSolitaireGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_GolfSolitaire", "HIGHSCORE_GolfSolitaire", "GolfSolitaire_"};
    return keys;
}

// A negative index gives false; any other index must lie within tableStacks.
bool GolfSolitaireGameController::cardPlayable(int index, const PlayingCard& card) const {
    const CardStack* column = index >= 0 ? tableStacks[static_cast<size_t>(index)].get() : nullptr;
    return column && column->isTop(&card);
}

bool GolfSolitaireGameController::playClearsStack(int index) const {
    const CardStack* column = index >= 0 ? tableStacks[static_cast<size_t>(index)].get() : nullptr;
    // True once the column is empty, so this has to be asked after the played card has left it.
    return column && column->numCards() == 0;
}

bool GolfSolitaireGameController::stackBonusSideMove(int index) const {
    return index == 0 || index == static_cast<int>(tableStacks.size()) - 1;
}

void GolfSolitaireGameController::stackClearEffect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tableFlares.size() ||
        !tableFlares[static_cast<size_t>(index)])
        return;
    engine::Transform* flare = &tableFlares[static_cast<size_t>(index)]->transform();
    startSequence(foundation::Anims::localMove(flare, {0.0f, flareDist.x, 0.0f}, {0.0f, flareDist.y, 0.0f},
                                               flareTime, 0.0f, flareMode));
}

void GolfSolitaireGameController::updateCardsMoveable() {
    if (drawStack)
        for (const auto& card : drawStack->cards)
            if (card) card->setMoveable(true, true);
    for (const auto& column : tableStacks)
        if (PlayingCard* top = column ? column->topCard(false) : nullptr) top->setMoveable(true, false);
}

engine::Sequence GolfSolitaireGameController::dealTable() {
    // Deals across the columns row by row: five passes over eight columns take 40 cards, and the
    // rest stay on the deal stack. When the deal stack runs out, the remaining places are skipped
    // without a wait.
    for (int row = 0; row < columnDepth; ++row) {
        for (const auto& column : tableStacks) {
            PlayingCard* card = dealStack && column ? dealStack->topCard(true) : nullptr;
            if (!card) continue;
            column->addCard(card, true);
            liftToPlay(card);
            card->dropAndFlip(column.get(), 0.0f, true, true, true, false);
            card->allowRaycasts(true);
            co_await engine::waitSeconds(drawCardDelay);
        }
    }
}

engine::Vec2 GolfSolitaireGameController::gridSpacing(float W, float p, float /*w*/) const {
    // The width left over is shared among one more gap than there are stacks: W 540, p 0.8 and
    // eight stacks give 108 / 9 = 12.
    return {(W - p * W) / (fitCardStackCount + 1.0f), 5.0f};
}

}  // namespace golf
