/*
 * Holds an on-screen pile as a bottom-first list of card references and turns that list into poses
 * on the table. Changes to the list are usually followed by updateStackOffsets, which squeezes the
 * spacing to the room available, and updateCards, which sends cards to their slots; callers that
 * pass ignoreUpdate take over that duty. A drag pile copies its source's spacing with
 * copyStackOffsets before cards are lifted into it, so that they keep the poses they had. Reorder
 * and reposition requests wait as flags for the late frame.
 */
#include "cards/table/CardStack.h"

#include <algorithm>
#include <cmath>

#include "cards/model/BlackjackTotal.h"
#include "cards/model/CardDeck.h"
#include "cards/model/PileRules.h"
#include "cards/table/ParentSpace.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "foundation/device/SmartCanvas.h"
#include "foundation/util/Extensions.h"

namespace cards {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;
using CardState = PlayingCard::CardState;

namespace {

// Folds a missing card and a card without a model into one null, so callers need a single test.
const Card* modelOf(const PlayingCard* card) { return card ? card->model.get() : nullptr; }

// Zero for an object that has no rect transform.
Vec2 rectSize(const engine::SceneObject& object) {
    const auto* rect = object.rectTransform();
    return rect ? rect->size() : Vec2{};
}

engine::Rect unite(engine::Rect a, engine::Rect b) {
    return engine::Rect::minMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                                std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

// False for a style number outside the five named ones; layoutFrame gives such a pile the anchor's
// angles, as it does a flat one.
bool isKnownStyle(StackStyle style) {
    return style == StackStyle::Horizontal || style == StackStyle::Vertical ||
           style == StackStyle::Diagonal || style == StackStyle::Fan || style == StackStyle::Flat;
}

engine::Rect worldRectOf(const engine::Transform& transform) {
    if (const auto* rect = transform.sceneObject()->rectTransform())
        return foundation::Extensions::worldRect(*rect);
    return foundation::Extensions::worldRect(transform);
}

}  // namespace

// --- contents ---

PlayingCard* CardStack::cardAt(int index) const {
    return index >= 0 && index < numCards() ? cards[static_cast<size_t>(index)].get() : nullptr;
}

// An unforced add asks the rule before it looks for the card, so a card that already lies here can
// still be refused. With `forced`, a card already here returns true and changes nothing.
bool CardStack::addCard(PlayingCard* card, bool forced, bool ignoreUpdate, bool fadeOutShadows) {
    if (!card) return false;
    if (!forced && !canAdd(card)) return false;
    if (getIndex(card) >= 0) return true;
    cards.emplace_back(card);
    if (!ignoreUpdate) {
        updateStackOffsets();
        // The 1 leaves out the last card, the one just added: the cards beneath it take their new
        // slots, while the newcomer is not posed here.
        updateCards(1, true, nullptr, fadeOutShadows);
    }
    return true;
}

// Joins a run without asking the placement rule. Its bottom card answers for the whole run: when
// that card is here already, nothing is appended and the result is still true. The cards are
// re-posed only when the spacing changed or `forceUpdate` asks for it.
bool CardStack::addStack(CardStack* stack, bool forceUpdate) {
    if (!stack || stack->cards.empty()) return false;
    if (getIndex(stack->cards.front().get()) >= 0) return true;
    const auto run = stack->cards;
    cards.insert(cards.end(), run.begin(), run.end());
    if (updateStackOffsets() || forceUpdate) updateCards(0, true, nullptr, false);
    return true;
}

bool CardStack::removeCard(PlayingCard* card, bool ignoreUpdate) {
    const int index = getIndex(card);
    if (index < 0) return false;
    cards.erase(cards.begin() + index);
    if (!ignoreUpdate) {
        updateStackOffsets();
        updateCards(0, true, nullptr, false);
    }
    removeGap(index);
    return true;
}

// Empties the lists without touching the cards themselves. The shadow is switched off here because
// updateCards, which otherwise hides an empty pile's shadow, does not run.
void CardStack::removeAll() {
    cards.clear();
    gaps.clear();
    lifted_.clear();
    updateStackOffsets();
    if (auto* shadow = stackShadow.get()) shadow->sceneObject().setActive(false);
}

bool CardStack::removeStack(CardStack* stack) {
    if (!stack) return false;
    bool removed = false;
    // A copy, so that a pile told to remove its own cards does not shrink the list it is walking.
    const auto run = stack->cards;
    for (const auto& card : run) {
        const int index = getIndex(card.get());
        if (index < 0) continue;
        cards.erase(cards.begin() + index);
        removeGap(index);
        removed = true;
    }
    if (!removed) return false;
    updateStackOffsets();
    updateCards(0, true, nullptr, false);
    return true;
}

// Without `rem` this only looks. Taking the top leaves the cards beneath in their slots unless the
// spacing changed, so only then are they re-posed.
PlayingCard* CardStack::topCard(bool rem, bool ignoreUpdate) {
    if (cards.empty()) return nullptr;
    PlayingCard* top = cards.back().get();
    if (rem) {
        const int index = numCards() - 1;
        cards.pop_back();
        removeGap(index);
        if (!ignoreUpdate && updateStackOffsets()) updateCards(0, true, nullptr, false);
    }
    return top;
}

int CardStack::numCardsUp() const {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c && c->faceUp; }));
}

int CardStack::numCardsDown() const {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c && !c->faceUp; }));
}

PlayingCard* CardStack::peekCard(int offset) const {
    // Offset 0 is the top: in a pile of 5, offset 1 reads index 3, and offset 5 gives index -1 and
    // so null.
    return offset < 0 ? nullptr : cardAt(numCards() - 1 - offset);
}

bool CardStack::isTop(const PlayingCard* card) const {
    return card && !cards.empty() && cards.back().get() == card;
}

bool CardStack::isBot(const PlayingCard* card) const {
    return card && !cards.empty() && cards.front().get() == card;
}

int CardStack::getIndex(const PlayingCard* card) const {
    if (!card) return -1;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].get() == card) return static_cast<int>(i);
    }
    return -1;
}

PlayingCard* CardStack::findCard(Card::Suit suit, Card::Value val) const {
    // Searched from the bottom, so of two equal cards the lower one is returned.
    for (const auto& card : cards) {
        const Card* model = modelOf(card.get());
        if (model && model->suit == suit && model->val == val) return card.get();
    }
    return nullptr;
}

// --- placement and lifting rules ---

bool CardStack::canAdd(const PlayingCard* card) const {
    // A card without a model has no value to judge, so it is refused even under rules that accept
    // any card.
    const Card* offered = modelOf(card);
    if (!offered) return false;
    const PlayingCard* top = cards.empty() ? nullptr : cards.back().get();
    // The total is counted only for the rule that reads it, as lowestSum walks the whole pile. An
    // empty pile passes topFaceUp as false, which does no harm because the rules test for a
    // missing top first.
    const PileRules::Pile pile{.rule = rule,
                               .allowAnyRoot = allowAnyRoot,
                               .top = modelOf(top),
                               .topFaceUp = top && top->faceUp,
                               .lowestSum = PileRules::readsTotal(rule) ? lowestSum() : 0};
    switch (PileRules::placement(pile, *offered)) {
        case PileRules::Placement::Accepted:
            return true;
        case PileRules::Placement::RefusedFaceDown:
            engine::Log::info("BADBAD FACEDOWN!!! ");
            return false;
        case PileRules::Placement::Refused:
            break;
    }
    return false;
}

// A face-down card or an immovable pile refuses at once. After that the top card may go under any
// rule, and a card further down only from a hand or when the cards above it carry on its run.
bool CardStack::canPickup(const PlayingCard* card) const {
    if (!moveable || !card || !card->faceUp) return false;
    const PileRules::Lift lift = PileRules::liftOf(rule);
    if (lift == PileRules::Lift::AnyCard || isTop(card)) return true;
    if (lift != PileRules::Lift::Run) return false;
    const int index = getIndex(card);
    // The index test comes first, as a card that is not here would put the iterator before the
    // list's start.
    return index >= 0 && PileRules::carriesRun(rule, cards.begin() + index, cards.end(),
                                               [](const auto& c) { return modelOf(c.get()); });
}

// --- runs, order and totals ---

bool CardStack::split(int index, CardStack* stack, bool removeCards, bool ignoreUpdate) {
    // An index outside the pile is refused here, unlike the model-only pile, which cuts one past
    // the top down to its size. With 7 cards, index 4 takes cards 4, 5 and 6.
    if (index < 0 || index >= numCards()) return false;
    const std::vector<engine::Ref<PlayingCard>> run(cards.begin() + index, cards.end());
    if (stack && stack != this) {
        // The poses must be recorded while the run still lies here and before the target receives
        // its first card. Only a target that took its spacing from this pile keeps them; another
        // lays the cards out by its own settings.
        if (stack->layoutSource_.get() == this && stack->cards.empty()) stack->liftRun(*this, index);
        // Added without a layout pass per card; the target's spacing is then worked out once, and
        // posing its cards is left to the caller.
        for (const auto& card : run) stack->addCard(card.get(), true, true, false);
        if (!ignoreUpdate) stack->updateStackOffsets();
    }
    if (removeCards) {
        cards.erase(cards.begin() + index, cards.end());
        // Gaps recorded at the removed indices go too: 7 cards cut at 4 drop the gaps at 6, 5 and
        // 4.
        for (int i = index + static_cast<int>(run.size()) - 1; i >= index; --i) removeGap(i);
        if (!ignoreUpdate && updateStackOffsets()) updateCards(0, true, nullptr, false);
    }
    return true;
}

bool CardStack::split(PlayingCard* onCard, CardStack* stack, bool removeCards) {
    // A card that is not here has index -1, which the other split refuses.
    return split(getIndex(onCard), stack, removeCards, false);
}

// Fills the drag pile but removes nothing from this one, so a card lies in both until the caller
// settles the move. A pile that lifts single cards gives up just `onCard`; any other gives up the
// cards above it as well.
bool CardStack::liftInto(PlayingCard* onCard, CardStack* dragStack) {
    if (!liftsSingleCard) return split(onCard, dragStack, false);
    const int index = getIndex(onCard);
    if (index < 0) return false;
    // With no separate pile to fill, a card found here already counts as a success.
    if (!dragStack || dragStack == this) return true;
    if (dragStack->layoutSource_.get() == this && dragStack->cards.empty())
        dragStack->liftRun(*this, index, index + 1);
    dragStack->addCard(onCard, true, true, false);
    dragStack->updateStackOffsets();
    return true;
}

// Accepts and refuses as addCard does, but then sorts and re-poses the whole pile, the new card
// included, since it may land anywhere in the order.
bool CardStack::addCardAndSort(PlayingCard* card, bool forced) {
    if (!card) return false;
    if (!forced && !canAdd(card)) return false;
    if (getIndex(card) >= 0) return true;
    cards.emplace_back(card);
    sortCards();
    return true;
}

void CardStack::sortCards() {
    // A stable sort keeps cards of equal value in the order they lay.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        const Card* ma = modelOf(a.get());
        const Card* mb = modelOf(b.get());
        // Highest first, so values lying as 5, 9, 9, 2 become 9, 9, 5, 2. A card without a model
        // counts as 0.
        return (ma ? ma->PokerValue() : 0) > (mb ? mb->PokerValue() : 0);
    });
    updateStackOffsets();
    updateCards(0, true, nullptr, false);
}

// Brings the pile into the deck's order by swapping and leaves the poses alone, so a caller that
// wants the cards moved must lay the pile out afterwards. For a pile A B C and a deck C A B, the
// first step gives C B A and the second C A B.
void CardStack::sortToDeck(const CardDeck& deck) {
    const int count = std::min(deck.numCards(), numCards());
    for (int i = 0; i < count; ++i) {
        const auto wanted = deck.cardAt(i);
        if (!wanted) continue;
        // The search starts at i, so places already settled stay put and equal cards are used up
        // one by one. A deck card that is not found leaves place i as it is.
        for (int j = i; j < numCards(); ++j) {
            const Card* model = modelOf(cardAt(j));
            if (model && model->Equals(*wanted)) {
                std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(j)]);
                break;
            }
        }
    }
}

bool CardStack::flipTop() {
    PlayingCard* top = cards.empty() ? nullptr : cards.back().get();
    // False means that nothing turned, so a caller can tell whether there is a flip to undo.
    if (!top || top->faceUp) return false;
    top->showFace(true, style == StackStyle::Vertical, false, 0.0f);
    return true;
}

bool CardStack::undoFlipTop() {
    PlayingCard* top = cards.empty() ? nullptr : cards.back().get();
    if (!top || !top->faceUp) return false;
    top->hideFace(true, style == StackStyle::Vertical, true, 0.0f);
    return true;
}

bool CardStack::willFlipAfter(const PlayingCard* card) const {
    // Works before and after the card has left: while it lies here, the card beneath it decides;
    // once it is gone, the present top does. A bottom card has nothing beneath it, so the answer
    // is false.
    const int index = getIndex(card);
    if (index < 0) {
        const PlayingCard* top = cards.empty() ? nullptr : cards.back().get();
        return top && !top->faceUp;
    }
    const PlayingCard* below = cardAt(index - 1);
    return below && !below->faceUp;
}

int CardStack::blackjackSum(bool& hasPromotedAce) const {
    BlackjackTotal total;
    for (const auto& card : cards) {
        if (const Card* model = modelOf(card.get())) total.add(*model);
    }
    // Set on every call, so the caller's flag needs no starting value.
    hasPromotedAce = total.soft();
    return total.blackjackSum();
}

int CardStack::blackjackSum() const {
    bool promoted = false;
    return blackjackSum(promoted);
}

int CardStack::lowestSum() const {
    // Each ace stays at 1: ace, king and 5 give 1 + 10 + 5 = 16. Cards without a model add
    // nothing.
    int sum = 0;
    for (const auto& card : cards) {
        if (const Card* model = modelOf(card.get())) sum += model->BlackjackValue();
    }
    return sum;
}

bool CardStack::isStable() const {
    // Missing cards count as at rest, and so does an empty pile.
    return std::all_of(cards.begin(), cards.end(),
                       [](const auto& c) { return !c || c->state == CardState::Static; });
}

// --- gaps ---

void CardStack::clearGaps() { gaps.clear(); }

void CardStack::addGap(int atIndex) {
    // Follows the setting as it stood in onCreate, not later changes to hasGaps.
    if (!hasGapList_) return;
    // A negative index means the place after the present last card: -1 on a pile of 4 stores 4.
    // The same index can be stored twice, and removeGap then drops both.
    gaps.push_back(atIndex < 0 ? numCards() : atIndex);
    std::sort(gaps.begin(), gaps.end());
}

void CardStack::removeGap(int cardIndex) { std::erase(gaps, cardIndex); }

// --- offsets ---

void CardStack::updateCardSize(Vec2 cardSize) {
    // The safe area adds the X variants to the base percentages. Horizontal offsets are then taken
    // from the card's width and vertical ones from its height.
    const bool safe = foundation::SmartCanvas::useSafeArea();
    const auto percent = [safe](float base, float extra) { return safe ? base + extra : base; };
    cardOffsetUpH = StackLayout::percentOffset(percent(offsetUpH, offsetUpHX), cardSize.x);
    cardOffsetDownH = StackLayout::percentOffset(percent(offsetDownH, offsetDownHX), cardSize.x);
    cardOffsetUpV = StackLayout::percentOffset(percent(offsetUpV, offsetUpVX), cardSize.y);
    cardOffsetDownV = StackLayout::percentOffset(percent(offsetDownV, offsetDownVX), cardSize.y);
    // Back to the unsqueezed spacing; for vertical and fan piles the next updateStackOffsets fits
    // it to the cards again.
    cardOffsetUpHCur = cardOffsetUpH;
    cardOffsetUpVCur = cardOffsetUpV;
    baseOffset = baseOffsetV;
}

void CardStack::updateCardSize(Vec2 cardSize, engine::Rect tableRect) {
    updateCardSize(cardSize);
    // The table's height less one card: a table 1000 high and a card 150 high leave 850, the limit
    // handed to the vertical squeeze.
    stackSizeMax = tableRect.height - cardSize.y;
}

// True only when the spacing really changed, which lets callers skip re-posing. Styles other than
// vertical and fan keep their spacing and report false.
bool CardStack::updateStackOffsets() {
    if (style == StackStyle::Vertical) {
        const float old = cardOffsetUpVCur;
        // Worked out from the full offset rather than the current one, so a squeezed column can
        // widen again once cards leave.
        cardOffsetUpVCur = StackLayout::compressedOffsetV(cardOffsetUpV, cardOffsetDownV, stackSizeMax,
                                                          freeStackCards, numCards(), numCardsUp());
        return std::fabs(cardOffsetUpVCur - old) > Mathf::Epsilon;
    }
    if (style == StackStyle::Fan) return updateStackOffsetsFan();
    return false;
}

bool CardStack::updateStackOffsetsFan() {
    // The card width is measured on the bottom card, so an empty fan has nothing to measure and
    // keeps its spacing.
    if (cards.empty()) return false;
    const float cardWidth = getCardSize().x;
    const float old = cardOffsetUpHCur;
    // The fan asks for a full card width between cards, where forceStackOffsets asks for the
    // configured offset.
    cardOffsetUpHCur = StackLayout::fittedOffsetH(cardWidth, getSize().x, cardWidth, numCards(), cardSpace);
    return !Mathf::approximately(cardOffsetUpHCur, old);
}

// Spaces the pile as if it held `fitCards` cards, whatever it holds now. On a fan this lasts only
// until the next updateStackOffsets, which counts the real cards.
bool CardStack::forceStackOffsets(int fitCards) {
    // No count to share the width among: the pile keeps its spacing rather than dividing by it.
    if (fitCards <= 0) return false;
    const float old = cardOffsetUpHCur;
    cardOffsetUpHCur =
        StackLayout::fittedOffsetH(cardOffsetUpH, getSize().x, getCardSize().x, fitCards, cardSpace);
    return !Mathf::approximately(cardOffsetUpHCur, old);
}

void CardStack::copyStackOffsets(const CardStack& other) {
    cardOffsetUpVCur = other.cardOffsetUpVCur;
    cardOffsetUpH = other.cardOffsetUpH;
    cardOffsetUpV = other.cardOffsetUpV;
    cardOffsetUpHCur = other.cardOffsetUpHCur;
    stackSizeMax = other.stackSizeMax;
    cardOffsetDownH = other.cardOffsetDownH;
    cardOffsetDownV = other.cardOffsetDownV;
    freeStackCards = other.freeStackCards;
    style = other.style;
    stackAngle = other.stackAngle;
    maxVisibleCards = other.maxVisibleCards;
    // Remembering the source is what lets split and liftInto record poses later, so this call has
    // to come before the lift. Poses from an earlier lift are dropped, as they belong to other
    // slots.
    layoutSource_ = &other;
    lifted_.clear();
}

// --- slots ---

StackLayout CardStack::layout() const {
    // The up offsets are the current, possibly squeezed ones; the down offsets have no squeezed
    // form.
    StackLayout layout;
    layout.style = style;
    layout.stackReverse = stackReverse;
    layout.reverseIndices = reverseIndices;
    layout.useCustomAngle = useCustomAngle;
    layout.maxVisibleCards = maxVisibleCards;
    layout.stackAngle = stackAngle;
    layout.stackRadius = stackRadius;
    layout.gapSize = gapSize;
    layout.offsetUpH = cardOffsetUpHCur;
    layout.offsetDownH = cardOffsetDownH;
    layout.offsetUpV = cardOffsetUpVCur;
    layout.offsetDownV = cardOffsetDownV;
    return layout;
}

LayoutFrame CardStack::layoutFrame() const { return layoutFrame(ParentSpace(&cardAnchor())); }

LayoutFrame CardStack::layoutFrame(const ParentSpace& anchor) const {
    LayoutFrame frame;
    // baseOffset is given in the anchor's own space, so it turns and scales with the anchor.
    frame.anchor = anchor.transformPoint(baseOffset);
    if (style == StackStyle::Fan) {
        const engine::Quat rotation = anchor.rotation();
        frame.anchorRight = rotation * Vec3::right();
        frame.anchorUp = rotation * Vec3::up();
        frame.cardWidth = getCardSize().x;
    }
    if (style == StackStyle::Flat || !isKnownStyle(style))
        frame.anchorAngles = anchor.rotation().eulerAngles();
    // Each world read walks the hierarchy: read only what this setting uses.
    if (useCustomAngle) frame.pileAngles = (mTransform ? *mTransform : transform()).eulerAngles();
    return frame;
}

const engine::Transform& CardStack::cardAnchor() const {
    // Before onCreate fills in cardTransform, the pile's own transform serves as the anchor.
    return cardTransform ? *cardTransform : transform();
}

bool CardStack::anchorRidesOnACard() const {
    // Climbs from the anchor to the root looking for a card of this pile; updateCards shares one
    // parent reading among the cards only when there is none.
    for (const engine::Transform* t = &cardAnchor(); t; t = t->parent()) {
        for (const auto& ref : cards) {
            if (const PlayingCard* card = ref.get(); card && &card->transform() == t) return true;
        }
    }
    return false;
}

std::span<const char> CardStack::faceUpFlags() const {
    // One buffer is reused across calls, so the span is good only until the next call. A missing
    // card reads as face down.
    faceUp_.resize(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) faceUp_[i] = cards[i] && cards[i]->faceUp ? 1 : 0;
    return faceUp_;
}

// Records the poses of the cards from `index` up to but not including `end`, or up to the top when
// `end` is negative, relative to the first card. Slots at heights 300, 270 and 240 are kept as 0,
// -30 and -60, so the run holds its shape wherever the drag pile goes. Rotations are kept as they
// are.
void CardStack::liftRun(const CardStack& source, int index, int end) {
    lifted_.clear();
    Vec3 origin;
    Vec3 originRot;
    source.nthPosition(index, origin, originRot);
    const int last = end < 0 ? source.numCards() : std::min(end, source.numCards());
    for (int i = index; i < last; ++i) {
        LiftedSlot slot;
        slot.card = source.cards[static_cast<size_t>(i)];
        source.nthPosition(i, slot.offset, slot.rot);
        slot.offset -= origin;
        lifted_.push_back(slot);
    }
}

bool CardStack::liftedSlot(int n, const LayoutFrame& frame, SlotPose& pose) const {
    if (n < 0 || n >= static_cast<int>(lifted_.size()) || n >= numCards()) return false;
    const LiftedSlot& slot = lifted_[static_cast<size_t>(n)];
    // A recorded pose holds only while the same card lies at the same index; after any other
    // change the slot is computed from the layout.
    if (!slot.card || slot.card != cards[static_cast<size_t>(n)]) return false;
    pose.pos = frame.anchor + slot.offset;
    pose.rot = slot.rot;
    return true;
}

bool CardStack::nthPosition(int posIndex, Vec3& pos, Vec3& rot) const {
    const LayoutFrame frame = layoutFrame();
    SlotPose pose;
    // A pose kept from a lift wins over the computed slot, as it does in updateCards, so both
    // agree on where a card belongs.
    if (!liftedSlot(posIndex, frame, pose)) pose = layout().slot(posIndex, faceUpFlags(), gaps, frame);
    pos = pose.pos;
    rot = pose.rot;
    return true;
}

bool CardStack::cardPosition(const PlayingCard* card, Vec3& pos, Vec3& rot) const {
    const int index = getIndex(card);
    // For a card that is not here the outputs get its present world pose and the result is false;
    // for null they stay untouched.
    if (index < 0) {
        if (card) {
            pos = card->transform().position();
            rot = card->transform().eulerAngles();
        }
        return false;
    }
    nthPosition(index, pos, rot);
    return true;
}

bool CardStack::topPosition(Vec3& pos, Vec3& rot) const { return nthPosition(numCards() - 1, pos, rot); }

// Sends the cards to their slots, passing over the top `ignoreEnd` cards and `skipCard`, then fits
// the pile's own shadow. The anchor, spacing and face flags are read once before the loop, so the
// slots all come from one state of the pile.
void CardStack::updateCards(int ignoreEnd, bool animated, PlayingCard* skipCard, bool fadeOutShadows) {
    const ParentSpace anchor(&cardAnchor());
    const LayoutFrame frame = layoutFrame(anchor);
    // Placing a card that carries the anchor moves the anchor: then each card reads its own parent.
    const ParentSpace* shared = anchorRidesOnACard() ? nullptr : &anchor;
    const StackLayout slots = layout();
    const auto faceUp = faceUpFlags();
    const int end = numCards() - ignoreEnd;
    for (int i = 0; i < end; ++i) {
        PlayingCard* card = cards[static_cast<size_t>(i)].get();
        if (!card || card == skipCard) continue;
        SlotPose pose;
        if (!liftedSlot(i, frame, pose)) pose = slots.slot(i, faceUp, gaps, frame);
        card->updateStackPosition(this, pose.pos, pose.rot, animated, shared);
        card->updateShadow(fadeOutShadows);
    }
    engine::Image* shadow = stackShadow.get();
    if (!shadow) return;
    engine::SceneObject& shadowObject = shadow->sceneObject();
    PlayingCard* bottom = cardAt(0);
    PlayingCard* top = cardAt(numCards() - 1);
    if (!bottom || !top) {
        shadowObject.setActive(false);
        return;
    }
    shadowObject.setActive(true);
    // The scale must be set before the height is worked out, because scaleY below is read back
    // from this object.
    shadowObject.transform().setLocalScale(bottom->transform().localScale());
    if (auto* rect = shadowObject.rectTransform()) {
        const float scaleY = rect->localScale().y;
        // The top card's y is brought into the shadow's scale. With a base height of 200 and the
        // top at -90, scale 1 gives 290 and scale 1.5 gives 260; a scale of zero adds no length.
        const float lengthen = scaleY != 0.0f ? top->transform().localPosition().y / scaleY : 0.0f;
        rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, stackShadowBaseSize.x);
        rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        stackShadowBaseSize.y - lengthen);
    }
}

void CardStack::updateShadow() {
    engine::Image* shadow = stackShadow.get();
    if (!shadow) return;
    auto* rect = shadow->sceneObject().rectTransform();
    if (!rect) return;
    const Vec3 local = (mTransform ? *mTransform : transform()).localPosition();
    // A fixed part plus a share of the pile's position: x 200 with a share of 0.1 and a fixed 5
    // gives 25.
    rect->setAnchoredPosition(stackShadowFixedOffset + Vec2{local.x * stackShadowRelativeOffset.x,
                                                            local.y * stackShadowRelativeOffset.y});
}

bool CardStack::shouldShowShadow(const PlayingCard* card) const {
    if (!card) return false;
    // Counts places from the top, the top being 1: with 5 cards and topmostCount 2, indices 4 and
    // 3 show a shadow and index 2 does not. The face settings are not read in this mode.
    if (showShadowOnTopmost) return topmostCount >= numCards() - getIndex(card);
    return card->faceUp ? showShadowFaceUp : showShadowFaceDown;
}

engine::Sprite CardStack::getShadowSprite() const {
    const VisibleCards* factory = VisibleCards::instance.get();
    // Without a card factory there are no pictures to choose from, so the sprite is empty.
    if (!factory) return {};
    switch (style) {
        case StackStyle::Horizontal:
        case StackStyle::Diagonal:
            return factory->leftCardShadow;
        case StackStyle::Vertical:
            return factory->topCardShadow;
        default:
            return factory->defaultCardShadow;
    }
}

// Only raises a flag, so several requests in one frame cost a single layering pass in onLateFrame.
void CardStack::requestReorder(int /*source*/) { needsReorder = true; }

void CardStack::updateCardLayering() {
    for (int i = 0; i < numCards(); ++i) {
        PlayingCard* card = cardAt(i);
        if (!card) continue;
        // A card that has landed waits until canTransition finds no card beneath it still on its
        // way.
        if (card->state == CardState::DroppingToStack && card->dropDone && canTransition(card))
            card->finishDrop();
        // In this mode a shadow depends on the distance from the top, which changes as cards come
        // and go.
        if (showShadowOnTopmost) card->updateShadow(false);
    }
    if (hasGaps || !cardTransform) return;
    for (const auto& ref : cards) {
        PlayingCard* card = ref.get();
        // Moved to the end in pile order, the cards finish with the top one last. Cards under
        // another parent, such as those still in flight, are left alone.
        if (card && card->transform().parent() == cardTransform) card->sceneObject().setAsLastSibling();
    }
}

bool CardStack::canTransition(const PlayingCard* card) const {
    const int index = getIndex(card);
    // Only cards beneath matter, and only those still dropping that have not yet come under
    // cardTransform. For a card that is not here the loop does not run and the answer is true.
    for (int k = 0; k < index; ++k) {
        const PlayingCard* below = cardAt(k);
        if (below && below->state == CardState::DroppingToStack &&
            below->transform().parent() != cardTransform) {
            return false;
        }
    }
    return true;
}

// --- extents ---

engine::Rect CardStack::worldRect() const {
    const PlayingCard* bottom = cardAt(0);
    // An empty pile still gives an area, that of its anchor.
    if (!bottom) return worldRectOf(cardTransform ? *cardTransform : transform());
    engine::Rect rect = worldRectOf(bottom->transform());
    if (numCards() >= 2) {
        // Only the two end cards are joined, which relies on the others lying between them.
        if (const PlayingCard* top = cardAt(numCards() - 1))
            rect = unite(rect, worldRectOf(top->transform()));
    }
    return rect;
}

Vec3 CardStack::getPosition() const { return (cardTransform ? *cardTransform : transform()).position(); }

Vec2 CardStack::getSize() const { return rectSize(sceneObject()); }

Vec2 CardStack::getCardSize() const {
    const PlayingCard* bottom = cardAt(0);
    // Zero for an empty pile, as the size is read from the bottom card.
    if (!bottom) return {};
    const Vec2 size = rectSize(bottom->sceneObject());
    const Vec3 scale = bottom->transform().lossyScale();
    // Scaled by the whole hierarchy: a width of 120 under a scale of 0.5 counts as 60.
    return {size.x * scale.x, size.y * scale.y};
}

// --- lifecycle ---

void CardStack::onCreate() {
    mTransform = &transform();
    if (!cardTransform) cardTransform = mTransform;
    // Fixed once here for addGap; updateCardLayering goes on reading hasGaps itself.
    hasGapList_ = hasGaps;
    if (auto* shadow = stackShadow.get()) {
        shadow->sceneObject().setActive(false);
        // Measured before updateCards first stretches the shadow, as later lengths are worked out
        // from this size.
        stackShadowBaseSize = rectSize(shadow->sceneObject());
    }
}

void CardStack::onLateFrame() {
    if (needsReorder) {
        // Cleared before the work, so a request raised during the pass is kept for the next frame.
        needsReorder = false;
        updateCardLayering();
    }
    if (needsReposition) {
        needsReposition = false;
        updateStackOffsets();
        updateCards(0, true, nullptr, false);
    }
}

}  // namespace cards
