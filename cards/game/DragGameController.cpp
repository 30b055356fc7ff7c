/*
 * Carries cards from pick-up to drop through one shared drag pile. pickupCard lifts a card and the
 * run on it into that pile, dragCard follows the pointer, and dropCard asks bestDropStack for a
 * pile and either hands the cards to the game's moveDraggedCards or sends them home. A card
 * without a parent, or a table without a drag pile, travels alone on the travel layer, and the
 * return path handles that case separately. The drag pile must be empty again before the next
 * pick-up, so a leftover run is dropped first.
 */
#include "cards/game/DragGameController.h"

#include <algorithm>

#include "app/sound/SolitaireAudioModel.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cards {

bool DragGameController::isDraggingCard() { return dragStack && dragStack->numCards() > 0; }

PlayingCard* DragGameController::getDragCard() {
    if (!dragStack || dragStack->numCards() == 0) return nullptr;
    return dragStack->cards.front().get();
}

bool DragGameController::pickupCard(PlayingCard* card, bool /*forced*/) {
    if (!card) return false;
    registerFirstInput();
    // The old run gets a normal drop, so it may land as a move on the pile under it before the new
    // card is lifted.
    if (isDraggingCard()) {
        engine::Log::info("Dropping drag stack to pickup a new one");
        dropCard(getDragCard(), false);
    }
    if (audioModel) playRandomPitch(audioModel->pickupCard);
    CardStack* parent = card->parentStack.get();
    if (!parent || !dragStack) {
        // A null childStack marks a card dragged alone, and draggedArea then measures the card
        // itself.
        card->childStack = nullptr;
        card->pickup(travelLayer(), 0);
        return true;
    }
    // A card already hanging under the drag pile leaves the pile where it is. Otherwise the pile
    // takes over the source's offsets, so the run keeps its spacing, and moves to the card's spot
    // at depth 0.
    if (card->transform().parent() != &dragStack->transform()) {
        dragStack->copyStackOffsets(*parent);
        const engine::Vec3 at = card->getPosition();
        dragStack->transform().setPosition({at.x, at.y, 0.0f});
    }
    // Fills the drag pile, so it has to come before the loop that picks up the pile's cards.
    parent->liftInto(card, dragStack.get());
    card->childStack = dragStack;
    for (const auto& lifted : dragStack->cards)
        if (lifted) lifted->pickup(&dragStack->transform(), 1);
    dragStack->requestReorder(2);
    dragStack->updateCards();
    return true;
}

void DragGameController::dragCard(PlayingCard* card) {
    if (!card) return;
    card->drag();
    if (dragStack && dragStack->stackShadow) dragStack->updateShadow();
}

engine::Rect DragGameController::draggedArea(PlayingCard* card) const {
    if (card->childStack && dragStack && dragStack->numCards() > 0) return dragStack->worldRect();
    return foundation::Extensions::worldRect(card->transform());
}

engine::Rect DragGameController::dropReach(const CardStack* pile) const {
    engine::Rect reach = pile->worldRect();
    if (!dropsIntoLane(pile)) return reach;
    // Down to the foot of the view.
    const auto foot = PlayingCard::tablePointAt({0.0f, 0.0f});
    // The reach is stretched just when the foot lies lower: a pile ending at y 100 with the foot
    // at -300 reaches down to -300.
    if (foot && foot->y < reach.yMin())
        reach = engine::Rect::minMax(reach.xMin(), foot->y, reach.xMax(), reach.yMax());
    return reach;
}

namespace {

// The squared distance from `point` to the nearest point of `rect`; 0 inside it.
float squaredGap(const engine::Rect& rect, engine::Vec2 point) {
    // For a rectangle from (0, 0) to (10, 10) and the point (13, -4), dx is 3 and dy is 4, which
    // gives 25.
    const float dx = std::max({rect.xMin() - point.x, 0.0f, point.x - rect.xMax()});
    const float dy = std::max({rect.yMin() - point.y, 0.0f, point.y - rect.yMax()});
    return dx * dx + dy * dy;
}

}  // namespace

CardStack* DragGameController::bestDropStack(PlayingCard* card) {
    if (!card) return nullptr;
    const engine::Rect area = draggedArea(card);
    const engine::Vec2 aim = card->aimOnTable().value_or(area.center());
    CardStack* best = nullptr;
    float bestGap = 0.0f;
    float bestDistance = 0.0f;
    for (CardStack* pile : dropCandidates(card)) {
        if (!pile || !pile->canAdd(card)) continue;
        const engine::Rect reach = dropReach(pile);
        // A negative overlap rules the pile out, while a result of exactly 0 still counts.
        if (foundation::Tools::RectOverlap(reach, area) < 0.0f) continue;
        const float gap = squaredGap(reach, aim);
        const engine::Vec2 d = pile->worldRect().center() - aim;
        const float distance = d.x * d.x + d.y * d.y;
        // Two reaches that both hold the aimed point have a gap of exactly 0, so the equality test
        // is reliable there and the centres decide. The strict comparisons keep the earlier pile
        // on a full tie.
        if (!best || gap < bestGap || (gap == bestGap && distance < bestDistance)) {
            best = pile;
            bestGap = gap;
            bestDistance = distance;
        }
    }
    return best;
}

void DragGameController::dropCard(PlayingCard* card, bool onlyToParent) {
    if (!card) return;
    CardStack* target = onlyToParent ? nullptr : bestDropStack(card);
    CardStack* parent = card->parentStack.get();
    // A drop on the card's own pile is a return, not a move.
    if (target && target != parent)
        moveDraggedCards(card, parent, target);
    else
        returnDraggedCards(card, parent);
    afterDrop();
}

void DragGameController::returnDraggedCards(PlayingCard* card, CardStack* parent) {
    const bool run = dragStack && dragStack->numCards() > 1;
    if (audioModel) playRandomPitch(run ? audioModel->dropStack : audioModel->dropCard);
    // The parent takes the run back before the cards fly, so each drop below heads for a pile that
    // already counts it.
    if (parent && dragStack && dragStack->numCards() > 0) parent->addStack(dragStack.get(), false);
    if (dragStack && dragStack->numCards() > 0) {
        float delay = 0.0f;
        // The cards leave one after another, at 0, 1 and 2 times dropCardDelay for a run of three.
        // The pile is emptied after the loop because the loop walks its list.
        for (const auto& returning : dragStack->cards) {
            if (!returning) continue;
            returning->drop(parent, true, delay, travelLayer(), false, true);
            delay += dropCardDelay;
        }
        dragStack->removeAll();
    } else if (card->state == PlayingCard::CardState::Dragging) {
        card->drop(parent, true, 0.0f, travelLayer(), false, true);
    }
    card->childStack = nullptr;
}

void DragGameController::releaseHeldCards() {
    // Passing true skips the search for a pile, so stopping play cannot make a move.
    if (PlayingCard* held = getDragCard()) dropCard(held, true);
}

// Forgets the held cards without flying them home, which suits a new deal because all cards are
// reset right after.
void DragGameController::clearHeldCards() {
    if (!dragStack) return;
    for (const auto& card : dragStack->cards)
        if (card) card->childStack = nullptr;
    dragStack->removeAll();
}

void DragGameController::liftForThrow(PlayingCard* card) { pickupCard(card, true); }

void DragGameController::afterThrow(PlayingCard* card) {
    if (dragStack) dragStack->removeAll();
    card->childStack = nullptr;
}

}  // namespace cards
