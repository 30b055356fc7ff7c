/*
 * Turns hand texts into suit and face indices and plays them as a repeating deal on the home
 * screen. loadHands must run before the first frame, since onFirstFrame sets the first faces and
 * starts the loop, and the loop ends at once when there are no hands. Each round puts the cards
 * back at the start marker, picks a hand, then awaits the deal and the sweep in turn, so two
 * rounds never overlap. The hand on show is kept in whichHand.
 */
#include "games/cribbage/CribbageHomeCardAnimator.h"

#include "app/home/HomeCard.h"
#include "cards/model/Card.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace cribbage {

namespace {

// Cuts at each comma and trims spaces, so "5H, 5C" gives "5H" and "5C". Empty pieces are kept:
// "5H," gives a second, empty token, which handsError can then report. The tokens are views into
// the caller's text and must not outlive it.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view token = text.substr(0, comma);
        while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
        out.push_back(token);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// A hidden marker still does its job, because only its transform is read later.
void hideMarker(engine::Transform* marker) {
    if (marker && marker->sceneObject()) marker->sceneObject()->setActive(false);
}

}  // namespace

// Drops any token that is not two characters without a word, so a ten must be written "TC", not
// "10C"; handsError is the place where such texts are reported. "5H" becomes suit 2 and face 4, or
// face 5 with hasJokers, because the joker then takes face 0.
CribbageHomeCardAnimator::Hand CribbageHomeCardAnimator::parseHand(std::string_view text, bool hasJokers) {
    Hand hand;
    hand.str = std::string(text);
    for (std::string_view token : tokens(text)) {
        if (token.size() != 2) continue;
        const int value = static_cast<int>(cards::Card::StringToVal(token[0]));
        hand.cardVals.push_back(hasJokers ? value : value - 1);
        hand.cardSuits.push_back(static_cast<int>(cards::Card::StringToSuit(token[1])));
    }
    return hand;
}

// Stops at the first problem found. The length test comes before the value is read, so an empty
// token is never indexed. A hand of more than five cards passes, and swapHands leaves the extra
// ones out.
std::string CribbageHomeCardAnimator::handsError(const std::vector<std::string>& texts, bool hasJokers) {
    if (texts.empty()) return "Cribbage home cards: no hand to deal";
    for (const std::string& text : texts) {
        const std::vector<std::string_view> cardTexts = tokens(text);
        for (std::string_view token : cardTexts) {
            if (token.size() != 2)
                return "Cribbage home cards: \"" + std::string(token) + "\" in hand \"" + text +
                       "\" is not a card";
            if (!hasJokers && cards::Card::StringToVal(token[0]) == cards::Card::Value::Joker)
                return "Cribbage home cards: hand \"" + text + "\" holds a joker, and the faces have none";
        }
        if (cardTexts.size() < handCards)
            return "Cribbage home cards: hand \"" + text + "\" has fewer than " + std::to_string(handCards) +
                   " cards";
    }
    return {};
}

void CribbageHomeCardAnimator::loadHands() {
    hands.clear();
    for (const std::string& text : handStrings) hands.push_back(parseHand(text, hasJokers));
    engine::Log::info("Found hands " + std::to_string(hands.size()));
}

// The array order must match the suit indices, clubs 0 to spades 3. A suit or face out of range
// yields an empty sprite instead of reading past a list.
engine::Sprite CribbageHomeCardAnimator::getSpriteForCard(int suit, int val) const {
    const std::vector<engine::Sprite>* faces[] = {&spriteC, &spriteD, &spriteH, &spriteS};
    if (suit < 0 || suit > 3) return {};
    const std::vector<engine::Sprite>& list = *faces[suit];
    if (val < 0 || val >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(val)];
}

// Leaves the faces alone when the hand is already up, which is right because they were set when it
// was chosen. whichHand starts at -1, so the first call with 0 does set them.
void CribbageHomeCardAnimator::swapHands(int n) {
    if (n == whichHand || hands.empty()) return;
    // The double remainder also wraps negative numbers: with 5 hands, -1 gives 4 and 7 gives 2.
    whichHand = ((n % static_cast<int>(hands.size())) + static_cast<int>(hands.size())) %
                static_cast<int>(hands.size());
    const Hand& hand = hands[static_cast<std::size_t>(whichHand)];
    for (std::size_t i = 0; i < cards.size() && i < handCards && i < hand.cardVals.size(); ++i)
        if (cards[i]) cards[i]->setSprite(getSpriteForCard(hand.cardSuits[i], hand.cardVals[i]));
}

void CribbageHomeCardAnimator::onCreate() {
    hideMarker(referencePosStart);
    hideMarker(referencePosEnd);
    for (engine::Transform* marker : referencePosUp) hideMarker(marker);
}

void CribbageHomeCardAnimator::onFirstFrame() {
    swapHands(0);
    showCards(false);
    startSequence(loop());
}

void CribbageHomeCardAnimator::showCards(bool shown) {
    for (const auto& card : cards)
        if (card) card->sceneObject().setActive(shown);
}

// The cards are turned face down before the hand changes, so the new faces stay unseen until
// animateShow flips them. With the default delays a round waits 4 seconds in animateShow, 1 in
// animateHide and 2 between rounds.
engine::Sequence CribbageHomeCardAnimator::loop() {
    co_await engine::waitSeconds(startDelay);
    showCards(true);
    while (!hands.empty()) {
        resetCards();
        swapHands(engine::Random::shared().range(0, static_cast<int>(hands.size())));
        co_await animateShow();
        co_await animateHide();
        co_await engine::waitSeconds(loopDelayTime);
    }
}

void CribbageHomeCardAnimator::resetCards() {
    if (!referencePosStart) return;
    for (const auto& card : cards) {
        if (!card) continue;
        card->flipFace(false, false);
        card->setTargetAngle(referencePosStart->localEulerAngles().z, false);
        card->setTargetPos(referencePosStart->localPosition(), false);
        card->setTargetScale(referencePosStart->localScale().x, true);
    }
}

// Deals and flips from the last card to the first. With no cards `last` is -1 and just the two
// long waits remain; a card or marker that is missing still takes its share of the time, so the
// rhythm holds.
engine::Sequence CribbageHomeCardAnimator::animateShow() {
    const int last = std::min<int>(handCards, static_cast<int>(cards.size())) - 1;
    for (int i = last; i >= 0; --i) {
        app::HomeCard* card = cards[static_cast<std::size_t>(i)].get();
        engine::Transform* up = i < static_cast<int>(referencePosUp.size())
                                    ? referencePosUp[static_cast<std::size_t>(i)]
                                    : nullptr;
        if (card && up) {
            card->setTargetAngle(up->localEulerAngles().z, true);
            card->setTargetScale(up->localScale().x, true);
            card->setTargetPos(up->localPosition(), true);
        }
        co_await engine::waitSeconds(drawDelayTime);
    }
    co_await engine::waitSeconds(flipStartDelay);
    for (int i = last; i >= 0; --i) {
        if (app::HomeCard* card = cards[static_cast<std::size_t>(i)].get()) card->flipFace(true, true);
        co_await engine::waitSeconds(flipDelayTime);
    }
    co_await engine::waitSeconds(showDelayTime);
}

// Cards turn down from first to last but leave from last to first. The wait between the two passes
// lets the last flip get under way before the sweep begins.
engine::Sequence CribbageHomeCardAnimator::animateHide() {
    const int last = std::min<int>(handCards, static_cast<int>(cards.size())) - 1;
    co_await engine::waitSeconds(flipDelayTime);
    for (int i = 0; i <= last; ++i) {
        if (app::HomeCard* card = cards[static_cast<std::size_t>(i)].get()) card->flipFace(false, true);
        co_await engine::waitSeconds(flipDelayTime);
    }
    co_await engine::waitSeconds(flipHideDelay);
    for (int i = last; i >= 0; --i) {
        app::HomeCard* card = cards[static_cast<std::size_t>(i)].get();
        if (card && referencePosEnd) {
            card->setTargetAngle(referencePosEnd->localEulerAngles().z, true);
            card->setTargetScale(referencePosEnd->localScale().x, true);
            card->setTargetPos(referencePosEnd->localPosition(), true);
        }
        co_await engine::waitSeconds(hideDelayTime);
    }
}

}  // namespace cribbage
