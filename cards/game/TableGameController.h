#pragma once

#include <vector>

#include "app/sound/AudioModel.h"
#include "cards/game/GameController.h"
#include "cards/model/Card.h"
#include "cards/table/ICardGameDelegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace cards {

class CardStack;
class PlayingCard;

// What every card table on the shared flow shares: the cards made face down into the deal pile
// and gathered back there for a new deal, the fade of the table while the help is up, the draw
// from a stock to its waste and back, the recycle of the waste, and the automatic finish with
// its closing celebration. Its cards' touches pass the flow's one input gate; a tap-only game
// answers taps alone, and a drag game builds on DragGameController.
class TableGameController : public GameController, public ICardGameDelegate {
public:
    // The card size in layout units; computeCardSize sets it.
    float cardW = 0.0f;
    float cardH = 0.0f;

    bool acceptsInput() const override { return inputOpen(); }
    // Cards that take no touches answer no tap.
    bool tapCard(PlayingCard* /*card*/) override { return false; }

    // --- layout operations the flow itself never calls ---
    // Every card of `stack` scaled to the table's card size.
    void rescaleCardStack(CardStack* stack);
    // Every card of the game's layout piles (with the stock) scaled to the table's card size.
    void rescaleAllCards();
    // The cards of the game's layout piles laid out again.
    void updateCardStacks();
    // The travel layer a lifted run rides in; dropStack plays the dropStack sound (random
    // pitch) first.
    engine::Transform* pickupStack(CardStack* stack);
    engine::Transform* dropStack(CardStack* stack);
    // The top edge of the controller's own layout rectangle down by the banner's height when
    // enabled, back at the top when not.
    void adjustLayoutForBanner(bool enabled);

    // The closing celebration: passes over the celebration piles in order, each pass throwing
    // the top card of every pile that has one to the done pile, until a pass finds them empty.
    engine::Sequence throwCardCelebration();
    void throwCardToDoneStack(PlayingCard* card);

protected:
    // The pile the cards are made in and gathered back to.
    virtual CardStack* dealPile() = 0;
    // The piles whose cards fade while the help is up.
    virtual std::vector<CardStack*> fadingPiles() = 0;
    // The piles the layout operations reach, each game's own: those scaled, those laid out
    // again, and whether they move there animated.
    struct LayoutPiles {
        std::vector<CardStack*> scaled;
        std::vector<CardStack*> laidOut;
        bool animated = true;
    };
    virtual LayoutPiles layoutPiles() { return {}; }

    // --- a stock and its waste ---
    // Up to `num` cards off the top of `stock`, turned face up onto `waste` `drawCardDelay`
    // apart, the first drawn landing first; the count drawn.
    int drawToWaste(CardStack* stock, CardStack* waste, int num);
    // Every waste card back into `stock`, untouchable: animated, each turns face down on its way
    // `dropCardDelay` after the one before; else each lands at once, turned face down only with
    // `instantFaceDown`.
    void recycleWaste(CardStack* waste, CardStack* stock, bool animated, bool instantFaceDown);
    // How a draw taken back turns its cards, and whether its sound varies in pitch.
    struct UndrawStyle {
        bool ccw = true;
        bool bottomSorted = false;
        bool randomPitch = true;
    };
    // Up to `num` cards off the top of `waste` back onto `stock`, unselected, each turning face
    // down on its way `drawCardDelay` after the one before; the count moved.
    int undrawToStock(CardStack* waste, CardStack* stock, int num, UndrawStyle style);

    // --- the automatic finish ---
    // The order of the suits within one value.
    static constexpr Card::Suit suitOrder[] = {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts,
                                               Card::Suit::Spades};
    // The card of `suit` and `value` the finish has still to send home; null when none.
    virtual PlayingCard* cardToFinish(Card::Suit /*suit*/, Card::Value /*value*/) { return nullptr; }
    // Sends a card that lies on top of its pile home; false when it cannot go.
    virtual bool sendHome(PlayingCard* /*card*/) { return false; }
    // The piles the celebration throws from, and the pile it throws to.
    virtual std::vector<engine::Ref<CardStack>> celebrationPiles() { return {}; }
    virtual CardStack* donePile() { return nullptr; }
    // A thrown card is picked up where it lies and only then leaves its pile, rather than
    // leaving it first.
    bool throwFromPile_ = false;
    // Every card left sent home, value by value from the Ace and within a value in suit order,
    // `cardDelay` apart; a card under another of the same value waits until that one has gone.
    // Then the celebration starts and the game ends as complete: the completion test has passed,
    // so even a card that cannot be sent ends it as one.
    engine::Sequence sendAllHome(float cardDelay);
    // The lift of a card the celebration throws, and what follows its landing order.
    virtual void liftForThrow(PlayingCard* card);
    virtual void afterThrow(PlayingCard* /*card*/) {}

    // A new on-screen card for `card`, under the travel layer and at the table's card size;
    // null when the factory has none.
    PlayingCard* dealCard(const Card& card);
    void spawnCards() override;
    // Every card of `stack` back into the deal pile, face down and touchable.
    void resetStackCards(CardStack* stack);
    void toggleActiveCards(bool visible) override;
    // A card lifted under the travel layer; the drop that follows flies it there.
    void liftToPlay(PlayingCard* card);
    engine::Transform* travelLayer() const;
    void playRandomPitch(const app::AudioModel::Source& source);
};

}  // namespace cards
