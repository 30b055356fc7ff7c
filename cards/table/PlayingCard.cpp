#include "cards/table/PlayingCard.h"

namespace cards {

const char* PlayingCard::stateName(CardState state) {
    switch (state) {
        case CardState::Static:
            return "Static";
        case CardState::Flipping:
            return "Flipping";
        case CardState::Dragging:
            return "Dragging";
        case CardState::DroppingToStack:
            return "DroppingToStack";
        case CardState::Moving:
            return "Moving";
        case CardState::Thrown:
            return "Thrown";
        case CardState::TearDropThrow:
            return "TearDropThrow";
        case CardState::DropFlipping:
            return "DropFlipping";
        case CardState::Shaking:
            return "Shaking";
        case CardState::BouncingToStack:
            return "BouncingToStack";
        case CardState::BouncingToCard:
            return "BouncingToCard";
        case CardState::Shifting:
            return "Shifting";
    }
    return "";
}

bool PlayingCard::setState(CardState newState, bool forced) {
    if (newState == state && !forced) return true;
    if (newState == CardState::DroppingToStack || newState == CardState::Moving) dropDone = false;
    if (newState != CardState::Dragging) smearDrag = false;
    state = newState;
    return true;
}

}  // namespace cards
