/*
 * Moves one best hand between memory and the key-value store, with the key set choosing whether it
 * is today's or the all-time one. Reading and writing use the same keys and the same card
 * numbering from 0, so they must change together.
 */
#include "games/poker/PokerBestHandStore.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"

namespace poker {

using cards::Card;

void readBestHand(const engine::KeyValueStore& store, const PokerBestHandKeys& keys, PokerBestHand& hand) {
    hand.score = store.getInt(keys.score, hand.score);
    hand.type = static_cast<PokerGameSession::HandType>(store.getInt(keys.type, static_cast<int>(hand.type)));
    hand.size = std::clamp(store.getInt(keys.size, hand.size), 0, PokerBestHandKeys::maxCards);
    hand.cards.clear();
    for (int i = 0; i < hand.size; ++i)
        hand.cards.emplace_back(static_cast<Card::Value>(store.getInt(keys.valueKey(i), 2)),
                                static_cast<Card::Suit>(store.getInt(keys.suitKey(i), 0)));
}

void writeBestHand(engine::KeyValueStore& store, const PokerBestHandKeys& keys, const PokerBestHand& hand) {
    store.setInt(keys.score, hand.score);
    store.setInt(keys.type, static_cast<int>(hand.type));
    store.setInt(keys.size, hand.size);
    // Bounded by the real card count as well, so a larger size cannot read past the list. After a
    // shorter hand the old higher-numbered card keys remain, and the stored size keeps the reader
    // from them.
    for (int i = 0; i < hand.size && i < static_cast<int>(hand.cards.size()); ++i) {
        store.setInt(keys.suitKey(i), static_cast<int>(hand.cards[static_cast<size_t>(i)].suit));
        store.setInt(keys.valueKey(i), static_cast<int>(hand.cards[static_cast<size_t>(i)].val));
    }
}

}  // namespace poker
