/*
 * Keeps the score of one game and works out what a hand is worth on each row. The hand is first
 * loaded with `setupScoreCards`; `scoreHand` then values that list and, unless it is only a
 * preview, books the points. Whether the hand fits the row is not checked here, so the caller has
 * to settle that first. Bonuses are booked by separate calls, whereas the time bonus is only
 * worked out and is left for the caller to add.
 */
#include "games/quintan/QuintanGameSession.h"

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "foundation/util/Formatter.h"

namespace quintan {

using cards::Card;

QuintanGameSession::QuintanGameSession()
    : GameSession(Rounds{.tourney = fixedRoundTime, .solo = fixedRoundTime}) {}

// The same round in a tournament and out of one.
void QuintanGameSession::setDefaultParams() { setRoundDefault(false); }

// The base clears its own part first; the per-row tallies and bonus sums kept here would otherwise
// run on into the next game.
void QuintanGameSession::resetScore() {
    GameSession::resetScore();
    scoreFromTime = 0.0f;
    scoreBonusLower = 0.0f;
    scoredHands.fill(0);
    handScores.fill(0.0f);
}

// Replaces the previous hand, so cards from two hands are not counted together. Empty places and
// cards without a model are left out.
void QuintanGameSession::setupScoreCards(const cards::CardStack& stack) {
    scoreCards.clear();
    for (const auto& card : stack.cards)
        if (card && card->model) scoreCards.push_back(*card->model);
}

// Takes the rank numbering with the Ace as 0 and Ten to King as 1 to 4. Anything outside that
// range is worth nothing.
float QuintanGameSession::cardPoints(int quintanValue) {
    switch (quintanValue) {
        case 0:
            return scorePtsA;
        case 1:
            return scorePtsT;
        case 2:
            return scorePtsJ;
        case 3:
            return scorePtsQ;
        case 4:
            return scorePtsK;
        default:
            return 0.0f;
    }
}

// A Joker counts as the asked rank, whichever that is. For King, Ten, Ace, King and a Joker, the
// King row counts three cards and the Ten row two.
float QuintanGameSession::countCardValue(Card::Value which) const {
    const bool quintanRank = which == Card::Value::Ace || (which >= Card::Value::Ten && which <= Card::Value::King);
    if (!quintanRank) return 0.0f;
    int count = 0;
    for (const Card& card : scoreCards)
        if (card.val == which || card.val == Card::Value::Joker) ++count;
    return cardPoints(Card::GetQuintanValue(which)) * static_cast<float>(count);
}

// Adds up all the cards, with Jokers first filling the best rank up to `minCombo` and any left
// over paid as Aces. For Ace, Ten, King, King and a Joker with a `minCombo` of 3, the King wins
// with two, one more is needed, and the Joker pays as a King.
float QuintanGameSession::countHandValue(int minCombo) const {
    if (scoreCards.empty()) return 0.0f;
    std::array<int, 5> counts{};
    for (const Card& card : scoreCards) {
        const int q = card.QuintanValue();
        // Jokers stay out of the counts, because their rank is chosen from the result.
        if (card.val != Card::Value::Joker && q >= 0 && q < 5) ++counts[static_cast<size_t>(q)];
    }
    // Ace first, then Ten to King: a later value takes over on a larger count, and on an equal
    // one too unless the Ace holds it, so a tie goes to the Ace, else to the highest value.
    int best = 0;
    for (int q = 1; q < 5; ++q) {
        const int n = counts[static_cast<size_t>(q)];
        const int kept = counts[static_cast<size_t>(best)];
        // Two Queens and two Kings settle on the King, the later of equals; two Aces and two Kings
        // stay with the Ace.
        if (n > kept || (n == kept && best != 0)) best = q;
    }
    // May be zero or negative when the rank already has enough cards, as with four Kings for a
    // `minCombo` of 3. Every Joker then pays as an Ace, which is also what happens for a
    // `minCombo` of 0.
    int needed = minCombo - counts[static_cast<size_t>(best)];
    float total = 0.0f;
    for (const Card& card : scoreCards) {
        if (card.val != Card::Value::Joker) {
            total += cardPoints(card.QuintanValue());
        } else if (needed >= 1) {
            total += cardPoints(best);
            --needed;
        } else {
            total += scorePtsA;
        }
    }
    return total;
}

// Rows with a set price return it whatever cards are loaded, so this must not be used to test a
// hand. Types that are not listed, the bonus rows among them, return 0 and book nothing.
float QuintanGameSession::scoreHand(HandType type, bool previewOnly) {
    float value = 0.0f;
    switch (type) {
        case HandType::CardsT:
            value = countCardValue(Card::Value::Ten);
            break;
        case HandType::CardsJ:
            value = countCardValue(Card::Value::Jack);
            break;
        case HandType::CardsQ:
            value = countCardValue(Card::Value::Queen);
            break;
        case HandType::CardsK:
            value = countCardValue(Card::Value::King);
            break;
        case HandType::CardsA:
            value = countCardValue(Card::Value::Ace);
            break;
        case HandType::Hand3x:
            value = countHandValue(3);
            break;
        case HandType::Hand4x:
            value = countHandValue(4);
            break;
        case HandType::Hand5x:
            value = scorePtsHand5x;
            break;
        case HandType::HandFullHouse:
            value = scorePtsHandFullHouse;
            break;
        case HandType::HandStraightSm:
            value = scorePtsHandStraightSmall;
            break;
        case HandType::HandStraightLg:
            value = scorePtsHandStraightLarge;
            break;
        case HandType::HandRoyalFlush:
            value = scorePtsHandRoyalFlush;
            break;
        case HandType::HandRandom:
            value = countHandValue(0);
            break;
        default:
            return 0.0f;
    }
    // A preview leaves the totals alone, so it can be repeated freely. Otherwise the row's tally
    // and the game score move together.
    if (!previewOnly) {
        const auto row = static_cast<size_t>(type);
        ++scoredHands[row];
        handScores[row] += value;
        score += value;
    }
    return value;
}

// Added to the score and also to the lower bonus sum, from which the controller fills the bonus
// row.
float QuintanGameSession::scoreBonusRoyalFlush() {
    score += scorePtsBonusRoyalFlush;
    scoreBonusLower += scorePtsBonusRoyalFlush;
    return scorePtsBonusRoyalFlush;
}

float QuintanGameSession::scoreBonus5x() {
    score += scorePtsBonus5x;
    scoreBonusLower += scorePtsBonus5x;
    return scorePtsBonus5x;
}

// Nothing here remembers that the bonus was paid, so the caller must ask for it once per game. A
// total that does not qualify changes nothing.
float QuintanGameSession::scoreBonusUpper(float baseScore) {
    if (!checkBonusUpper(baseScore)) return 0.0f;
    score += scorePtsBonusUp;
    return scorePtsBonusUp;
}

// Pays by the time left, whatever the round's length: 30 units left give 30 times the rate. The
// result is stored but not added to the score.
float QuintanGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    scoreFromTime = scorePtsTimeRemain * timeRemain;
    return scoreFromTime;
}

// The line breaks split the longer names over two lines; types without a name give an empty text.
std::string QuintanGameSession::getHandName(HandType type) {
    switch (type) {
        case HandType::CardsT:
            return "10";
        case HandType::CardsJ:
            return "J";
        case HandType::CardsQ:
            return "Q";
        case HandType::CardsK:
            return "K";
        case HandType::CardsA:
            return "A";
        case HandType::Hand3x:
            return "3x";
        case HandType::Hand4x:
            return "4x";
        case HandType::Hand5x:
            return "5x";
        case HandType::HandFullHouse:
            return "Full\nHouse";
        case HandType::HandStraightSm:
            return "Small\nRun";
        case HandType::HandStraightLg:
            return "Large\nRun";
        case HandType::HandRoyalFlush:
            return "Royal\nFlush";
        case HandType::HandRandom:
            return "Any";
        default:
            return "";
    }
}

bool QuintanGameSession::isScoreValueFixed(HandType type) {
    const int t = static_cast<int>(type);
    // Tests the numeric values of the enum, so reordering `HandType` would change the answer.
    // Values 5, 6 and anything from 12 up count as not fixed.
    return (t >= 0 && t <= 4) || (t >= 7 && t <= 11);
}

std::string QuintanGameSession::getScoreValue(HandType type) {
    float points = 0.0f;
    switch (type) {
        case HandType::CardsT:
        case HandType::CardsJ:
        case HandType::CardsQ:
        case HandType::CardsK:
            // Adding one turns the row number into the card numbering, where 0 is the Ace, so
            // these four rows have to stay numbered 0 to 3 in this order. The result is the price
            // of a single card.
            points = cardPoints(static_cast<int>(type) + 1);
            break;
        case HandType::CardsA:
            points = scorePtsA;
            break;
        case HandType::Hand5x:
            points = scorePtsHand5x;
            break;
        case HandType::HandFullHouse:
            points = scorePtsHandFullHouse;
            break;
        case HandType::HandStraightSm:
            points = scorePtsHandStraightSmall;
            break;
        case HandType::HandStraightLg:
            points = scorePtsHandStraightLarge;
            break;
        case HandType::HandRoyalFlush:
            points = scorePtsHandRoyalFlush;
            break;
        // Rows whose worth depends on the hand keep the 0 set above, so their text is a formatted
        // zero; `isScoreValueFixed` tells them apart.
        default:
            break;
    }
    return foundation::Formatter::commaSep(points, 0);
}

}  // namespace quintan
