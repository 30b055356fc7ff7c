#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Sequence.h"

namespace cards {

// Re-sorts the on-screen cards among its object's descendants every frame, so that a card
// nearer the viewer is drawn over one further away and the cards of a pile are drawn in pile
// order, for cards that fly between piles, lift off the table or share a common parent.
class CardSorter : public engine::Component {
public:
    bool isAlive = true;
    float updateDelay = 0.05f;  // never read: the sorter runs every frame

    // Gives the i-th card of the drawing order the sibling index i under its parent.
    void sortChildren();

protected:
    void onFirstFrame() override;
    void onDestroy() override { isAlive = false; }

private:
    engine::Sequence sortEveryFrame();
};

}  // namespace cards
