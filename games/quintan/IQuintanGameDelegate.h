#pragma once

namespace quintan {

class QuintanScoreSlot;

// What a row of the score card asks of the game: the player tapped it to spend the hand there.
class IQuintanGameDelegate {
public:
    virtual ~IQuintanGameDelegate() = default;
    virtual void slotTapped(QuintanScoreSlot* slot) = 0;
};

}  // namespace quintan
