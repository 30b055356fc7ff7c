#pragma once

#include <cstdint>

namespace cards {

// A pile's placement rule. The on-screen pile (CardStack::Rule) and the model-only pile of the
// deal check share it, so a rule number means the same thing in both. The numbers are part of
// the contract: scenes and games store and compare them.
enum class StackRule : int32_t {
    SuitInOrderAK = 0,
    SuitInOrderKA = 1,
    AlternatingColors = 2,
    OnlyOne = 3,
    Random = 4,
    Blackjack = 5,
    Poker = 6,
    CribbageHand = 7,
    QuintanHand = 8,
};

}  // namespace cards
