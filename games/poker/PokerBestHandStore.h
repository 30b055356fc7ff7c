#pragma once

#include <vector>

#include "cards/model/Card.h"
#include "games/poker/PokerBestHandKeys.h"
#include "games/poker/PokerGameSession.h"

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace poker {

// One best single hand as the store keeps it: its points, type, card count and cards.
struct PokerBestHand {
    std::vector<cards::Card> cards;
    int score = 0;
    int size = 0;
    PokerGameSession::HandType type = PokerGameSession::HandType::HighCard;

    void clear() { *this = PokerBestHand{}; }
};

// Reads the hand stored under `keys` into `hand`: a missing score, type or size keeps the
// hand's own, a missing card reads as the Two of Clubs. A damaged store cannot drive the card
// loop: the size is held to 0..maxCards. A type outside the ten stays as it is (its name is
// empty), so a diagnostic can show what was stored.
void readBestHand(const engine::KeyValueStore& store, const PokerBestHandKeys& keys, PokerBestHand& hand);
// Writes the score, type, size and each card's suit and value.
void writeBestHand(engine::KeyValueStore& store, const PokerBestHandKeys& keys, const PokerBestHand& hand);

}  // namespace poker
