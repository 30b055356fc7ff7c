#pragma once

#include <string>
#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/poker/PokerBestHandKeys.h"
#include "games/poker/PokerGameSession.h"

namespace engine {
class KeyValueStore;
class TextLabel;
}  // namespace engine

namespace poker {

// A diagnostic panel: prints the stored best hand of today and of all time on its first frame.
// Nothing in the game calls it.
class PokerHandDebugger : public engine::Component {
public:
    using HandType = PokerGameSession::HandType;

    // Set by the scene.
    engine::Ref<engine::TextLabel> debugTextToday;
    engine::Ref<engine::TextLabel> debugTextAlltime;
    engine::KeyValueStore* store = nullptr;

    std::vector<cards::Card> bestHandToday;
    std::vector<cards::Card> bestHandAlltime;
    int bestHandScoreToday = 0;
    int bestHandSizeToday = 0;
    int bestHandScoreAlltime = 0;
    int bestHandSizeAlltime = 0;
    HandType bestHandTypeToday = HandType::HighCard;
    HandType bestHandTypeAlltime = HandType::HighCard;

    PokerHandDebugger();

    // Reads both hands and prints them. The stored day is printed, not compared with today.
    void prepareView();

    // "HighCard" ... "RoyalFlush": the enumeration's own names; the number outside the ten.
    static std::string typeName(HandType type);

protected:
    void onFirstFrame() override { prepareView(); }

private:
    void readHand(const PokerBestHandKeys& keys, int& score, HandType& type, int& size,
                  std::vector<cards::Card>& hand) const;
};

}  // namespace poker
