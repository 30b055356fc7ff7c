/*
 * Turns two stored best hands into text for two labels. prepareView drives the work: readHand
 * copies each stored record into the component's fields, and typeName and cardsText then format
 * those fields. Without a store it returns at once, leaving fields and labels as they were.
 */
#include "games/poker/PokerHandDebugger.h"

#include <utility>

#include "engine/store/KeyValueStore.h"
#include "games/poker/PokerBestHandStore.h"
#include "engine/ui/TextLabel.h"

namespace poker {

using cards::Card;

namespace {

// Cards are numbered from 1, and an empty hand gives an empty text.
std::string cardsText(const std::vector<Card>& hand) {
    std::string out;
    for (size_t i = 0; i < hand.size(); ++i)
        out += " C" + std::to_string(i + 1) + "[" + Card::ToString(hand[i].val) + hand[i].SuitString() + "] ";
    return out;
}

}  // namespace

PokerHandDebugger::PokerHandDebugger() {
    bestHandToday.reserve(PokerBestHandKeys::maxCards);
    bestHandAlltime.reserve(PokerBestHandKeys::maxCards);
}

std::string PokerHandDebugger::typeName(HandType type) {
    static const char* const names[] = {"HighCard",      "OnePair",   "TwoPair",   "ThreeOfAKind",
                                        "Straight",      "Flush",     "FullHouse", "FourOfAKind",
                                        "StraightFlush", "RoyalFlush"};
    const int i = static_cast<int>(type);
    // The range test comes before the lookup, so a number outside the table is printed instead of
    // indexed: 3 gives "ThreeOfAKind", 12 gives "12". The names must stay in the order of
    // HandType's values.
    return i >= 0 && i < PokerGameSession::handTypeCount ? names[i] : std::to_string(i);
}

void PokerHandDebugger::readHand(const PokerBestHandKeys& keys, int& score, HandType& type, int& size,
                                 std::vector<Card>& hand) const {
    // The record starts from the caller's current score, size and type, so whatever readBestHand
    // leaves unwritten comes back unchanged. The cards start empty, so the old hand is replaced,
    // not extended.
    PokerBestHand stored{{}, score, size, type};
    readBestHand(*store, keys, stored);
    score = stored.score;
    type = stored.type;
    size = stored.size;
    hand = std::move(stored.cards);
}

void PokerHandDebugger::prepareView() {
    if (!store) return;
    const int day = store->getInt(PokerBestHandKeys::todayDay, -1);
    const int year = store->getInt(PokerBestHandKeys::todayYear, -1);
    readHand(PokerBestHandKeys::today(), bestHandScoreToday, bestHandTypeToday, bestHandSizeToday,
             bestHandToday);
    readHand(PokerBestHandKeys::alltime(), bestHandScoreAlltime, bestHandTypeAlltime, bestHandSizeAlltime,
             bestHandAlltime);
    // Each label is optional; the fields above are filled either way.
    if (debugTextToday)
        debugTextToday->setText("Today[" + std::to_string(day) + "/" + std::to_string(year) + "] T[" +
                                typeName(bestHandTypeToday) + "] S[" + std::to_string(bestHandScoreToday) +
                                "] Z[" + std::to_string(bestHandSizeToday) + "]:\n" +
                                cardsText(bestHandToday));
    if (debugTextAlltime)
        debugTextAlltime->setText("Alltime T[" + typeName(bestHandTypeAlltime) + "] S[" +
                                  std::to_string(bestHandScoreAlltime) + "] Z[" +
                                  std::to_string(bestHandSizeAlltime) + "]:\n" + cardsText(bestHandAlltime));
}

}  // namespace poker
