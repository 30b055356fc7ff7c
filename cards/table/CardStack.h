#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cards/model/Card.h"
#include "cards/model/StackRule.h"
#include "cards/table/StackLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace cards {

class CardDeck;
class ParentSpace;
class PlayingCard;

// A pile of on-screen cards on the table: a tableau column, a foundation, a stock, a waste, a
// free cell, a hand, or the run under the player's finger. It owns the order of its cards,
// answers the two questions every move asks (may this card go here, may it be lifted from here)
// by its placement rule, and lays its cards out: it computes each card's slot and the card moves
// itself there. The game scene places the piles with their settings; controllers only hold them.
//
// Positions are world positions of the table's canvas (x right, y up, negative z toward the
// viewer); offsets are world units unless named as percentages.
class CardStack : public engine::Component {
public:
    using Rule = StackRule;
    using StackStyle = cards::StackStyle;
    // The pile never reads it; games score and route moves by it.
    enum class StackType : int32_t { Unknown = 0, Hand = 1, Waste = 2, Foundation = 3, Table = 4, Free = 5 };

    // --- fields, in the system's order; "scene" marks what the game scene sets ---

    Rule rule = Rule::SuitInOrderAK;  // scene
    // scene: an empty pile accepts any first card (the three ordering rules only).
    bool allowAnyRoot = false;
    StackStyle style = StackStyle::Flat;  // scene
    // scene: horizontal and diagonal piles grow leftwards (diagonal ones downwards too),
    // vertical piles upwards.
    bool stackReverse = false;
    // scene: slot n is laid where slot count - 1 - n would be, so the top card takes the first place.
    bool reverseIndices = false;
    // The pile's own rectangle, recorded on creation.
    engine::Transform* mTransform = nullptr;
    // The anchor resting cards are parented under and positions are measured from; the pile's own
    // transform when the scene leaves it empty. It must live as long as the pile (its own child).
    engine::Transform* cardTransform = nullptr;
    StackType type = StackType::Unknown;     // scene
    engine::Ref<engine::Image> backgroundH;  // scene; never read
    engine::Ref<engine::Image> backgroundV;  // scene; never read
    // Index 0 the bottom card, the last the top card. The factory owns the cards; a card
    // destroyed while listed reads as null.
    std::vector<engine::Ref<PlayingCard>> cards;
    // Card indexes before which the run leaves a gap; only with hasGaps (made on creation).
    std::vector<int> gaps;
    bool hasGaps = false;  // scene
    // scene: gap width as a share of the face-up horizontal offset.
    float gapSize = 0.5f;
    // scene and games: cards may be lifted from this pile at all.
    bool moveable = false;
    // scene: a pick-up lifts the touched card alone and leaves the cards above it in place (a
    // hand the player reorders), not the run from it to the top.
    bool liftsSingleCard = false;
    engine::Vec3 baseOffsetH;  // never read
    // scene: slot 0's offset from the card anchor, in the anchor's local space.
    engine::Vec3 baseOffsetV;
    // Copied from baseOffsetV on every card-size update.
    engine::Vec3 baseOffset;
    // scene: percent of the card width (H) or height (V) after a face-up (Up) or face-down (Down)
    // card; the X twins are added on screens with a safe area.
    float offsetUpH = 30.0f;
    float offsetDownH = 10.0f;
    float offsetUpV = 40.0f;
    float offsetDownV = 10.0f;
    float offsetUpHX = 0.0f;
    float offsetDownHX = 0.0f;
    float offsetUpVX = 0.0f;
    float offsetDownVX = 0.0f;
    // scene: extra space added to a fitted horizontal offset.
    float cardSpace = 0.0f;
    // Computed: the face-up offsets in world units, and those in use after fitting.
    float cardOffsetUpH = 10.0f;
    float cardOffsetUpV = 30.0f;
    float cardOffsetUpHCur = 10.0f;
    float cardOffsetUpVCur = 30.0f;
    // Computed: the length a vertical pile may grow to before it compresses.
    float stackSizeMax = 500.0f;
    // Computed: face-down offsets in world units; never fitted.
    float cardOffsetDownH = 5.0f;
    float cardOffsetDownV = 5.0f;
    // scene: only the top so many cards are spread; 0 spreads all.
    int maxVisibleCards = 0;
    // scene: face-up tilt (Horizontal, Diagonal: about y; Vertical: about x), the fan's step, or
    // with useCustomAngle the z angle of every card; degrees.
    float stackAngle = 0.0f;
    // scene: how far fanned cards drop with their angle.
    float stackRadius = 20.0f;
    // scene: face-up cards a vertical pile takes at full offset before it compresses.
    int freeStackCards = 6;
    int maxStackCards = 20;  // never read
    // scene: which cards show their own shadow.
    bool showShadowFaceUp = true;
    bool showShadowFaceDown = false;
    bool showShadowOnTopmost = false;
    int topmostCount = 0;
    // scene: an optional shadow under the whole pile.
    engine::Ref<engine::Image> stackShadow;
    engine::Vec2 stackShadowFixedOffset{-15.0f, 0.0f};
    engine::Vec2 stackShadowRelativeOffset{0.01f, 0.02f};
    // scene: every card's z angle is forced to stackAngle.
    bool useCustomAngle = false;
    bool useCustomScale = false;  // never read by the pile
    // scene: the scale cards take while they lie here (the card reads it).
    float customScale = 1.0f;
    // Computed on creation from the pile shadow's rectangle.
    engine::Vec2 stackShadowBaseSize;
    // Deferred work, done once in the late frame however often it was asked for.
    bool needsReorder = false;
    bool needsReposition = false;

    // --- contents and placement rules ---

    // Unless forced, false when canAdd refuses (asked first, also for a card already here);
    // true without change for a card already here; else the card goes on top and, unless
    // ignoreUpdate, every card but the new top card is laid out again (the caller moves it).
    virtual bool addCard(PlayingCard* card, bool forced = false, bool ignoreUpdate = false,
                         bool fadeOutShadows = false);
    // Appends the other pile's cards in order, without placement test; the other pile keeps its
    // list. False for an empty pile; true without change when its bottom card is already here.
    virtual bool addStack(CardStack* stack, bool forceUpdate = false);
    virtual bool removeCard(PlayingCard* card, bool ignoreUpdate = false);
    // Empties the pile and its gap list, refits the offsets and hides the pile shadow; no relayout.
    virtual void removeAll();
    // Removes every card of the other pile that lies here; false when none did.
    virtual bool removeStack(CardStack* stack);
    // The top card or null; with rem it is taken off too.
    virtual PlayingCard* topCard(bool rem = false, bool ignoreUpdate = false);
    int numCards() const { return static_cast<int>(cards.size()); }
    int numCardsUp() const;
    int numCardsDown() const;
    // The card offset places below the top (0 is the top); null outside the pile.
    PlayingCard* peekCard(int offset) const;
    bool isTop(const PlayingCard* card) const;
    bool isBot(const PlayingCard* card) const;
    // From the bottom; -1 when absent.
    int getIndex(const PlayingCard* card) const;
    // The lowest card with that suit and value, or null.
    PlayingCard* findCard(Card::Suit suit, Card::Value val) const;
    bool canAdd(const PlayingCard* card) const;
    bool canPickup(const PlayingCard* card) const;
    // Copies the cards from index to the top onto stack (when given) with forced adds, and with
    // removeCards takes them off this pile. False for an index outside the pile.
    bool split(int index, CardStack* stack, bool removeCards, bool ignoreUpdate = false);
    bool split(PlayingCard* onCard, CardStack* stack, bool removeCards);
    // What a pick-up of onCard lifts into the drag pile, the cards staying listed here: the run
    // split from it (split without removing), or with liftsSingleCard the card alone. False for
    // a card not in the pile.
    bool liftInto(PlayingCard* onCard, CardStack* dragStack);
    // As addCard, then the whole pile sorted from the highest value down, the ace highest.
    bool addCardAndSort(PlayingCard* card, bool forced = false);
    void sortCards();
    // Reorders the pile to the deck's order, matching cards by value and suit.
    void sortToDeck(const CardDeck& deck);
    // Turns the top card face up (animated); false when empty or already face up.
    bool flipTop();
    bool undoFlipTop();
    // Whether lifting this card and those above it uncovers a face-down card.
    bool willFlipAfter(const PlayingCard* card) const;
    // Aces 1, ten to king 10; one ace counted 11 when the sum is 11 or less.
    int blackjackSum(bool& hasPromotedAce) const;
    int blackjackSum() const;
    // Aces 1, ten to king 10, jokers 0.
    int lowestSum() const;
    // Every card at rest.
    bool isStable() const;
    void clearGaps();
    // A negative index means above the top card; the list stays sorted, duplicates kept.
    void addGap(int atIndex);
    void removeGap(int cardIndex);

    // --- layout ---

    void updateCardSize(engine::Vec2 cardSize);
    // The same, and the length a vertical pile may grow to is the table's height less a card.
    void updateCardSize(engine::Vec2 cardSize, engine::Rect tableRect);
    // Fits the face-up offset to the contents; true when it changed.
    bool updateStackOffsets();
    bool updateStackOffsetsFan();
    // Fits the horizontal face-up offset so that fitCards cards fill the pile's width; a count
    // of 0 or less keeps the pile's own spacing.
    bool forceStackOffsets(int fitCards);
    // A game's drag pile takes the layout of the pile a run is lifted from.
    void copyStackOffsets(const CardStack& other);
    // World position and Euler angles (degrees) of slot posIndex; always true.
    virtual bool nthPosition(int posIndex, engine::Vec3& pos, engine::Vec3& rot) const;
    // False, with the card's own placement, for a card not in the pile.
    bool cardPosition(const PlayingCard* card, engine::Vec3& pos, engine::Vec3& rot) const;
    // An empty pile gives the anchor.
    bool topPosition(engine::Vec3& pos, engine::Vec3& rot) const;
    // Hands every card but the top ignoreEnd ones and skipCard its slot.
    void updateCards(int ignoreEnd = 0, bool animated = true, PlayingCard* skipCard = nullptr,
                     bool fadeOutShadows = false);
    void updateShadow();
    bool shouldShowShadow(const PlayingCard* card) const;
    // The card factory's shadow picture for this style; none without a factory.
    engine::Sprite getShadowSprite() const;
    void requestPositionUpdate() { needsReposition = true; }
    // source is ignored.
    void requestReorder(int source);
    void updateCardLayering();
    // Whether a dropping card may land now: cards land in pile order.
    bool canTransition(const PlayingCard* card) const;
    // Covers the bottom and the top card; the card anchor's rectangle when empty.
    engine::Rect worldRect() const;
    engine::Vec3 getPosition() const;
    engine::Vec2 getSize() const;
    // The bottom card's size times its world scale; zero when empty.
    engine::Vec2 getCardSize() const;

protected:
    void onCreate() override;
    void onLateFrame() override;

private:
    PlayingCard* cardAt(int index) const;
    StackLayout layout() const;
    LayoutFrame layoutFrame() const;
    LayoutFrame layoutFrame(const ParentSpace& anchor) const;
    const engine::Transform& cardAnchor() const;
    // Whether a card of this pile is the card anchor or one of its ancestors.
    bool anchorRidesOnACard() const;
    std::span<const char> faceUpFlags() const;

    // A drag pile that took its layout from a pile and then a run split off it lays the run out
    // as that pile did, relative to the lifted card, so the cards stay under the finger: a
    // refit of its own (a vertical pile decompressing, a fan re-centring) would move them away.
    struct LiftedSlot {
        engine::Ref<PlayingCard> card;
        engine::Vec3 offset;
        engine::Vec3 rot;
    };
    // The source's cards from index up to, not including, end (its top when end is negative).
    void liftRun(const CardStack& source, int index, int end = -1);
    // False when slot n holds no card of the lifted run.
    bool liftedSlot(int n, const LayoutFrame& frame, SlotPose& pose) const;

    bool hasGapList_ = false;
    engine::Ref<const CardStack> layoutSource_;
    std::vector<LiftedSlot> lifted_;
    mutable std::vector<char> faceUp_;
};

}  // namespace cards
