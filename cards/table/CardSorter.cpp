/*
 * Keeps sibling order in step with drawing order through a sequence that starts on the first frame
 * and runs until isAlive is cleared. Each pass gathers the cards, describes them to DepthOrder and
 * writes the resulting order back.
 */
#include "cards/table/CardSorter.h"

#include <cstdint>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/DepthOrder.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace cards {

void CardSorter::onFirstFrame() { startSequence(sortEveryFrame()); }

engine::Sequence CardSorter::sortEveryFrame() {
    while (isAlive) {
        if (sceneObject().childCount() > 1) sortChildren();
        co_await engine::nextFrame();
    }
}

void CardSorter::sortChildren() {
    const std::vector<PlayingCard*> found = sceneObject().getComponentsInChildren<PlayingCard>(false);
    std::vector<DepthOrder::Item> items;
    items.reserve(found.size());
    for (const PlayingCard* card : found) {
        DepthOrder::Item item;
        // The pile's address is only a key that keeps cards of one pile together; it is not
        // followed.
        item.group = reinterpret_cast<uintptr_t>(card->parentStack.get());
        item.position = card->parentStackPosition;
        item.depth = card->transform().position().z;
        item.sibling = card->sceneObject().siblingIndex();
        items.push_back(item);
    }
    const std::vector<int> order = DepthOrder::sort(items);
    for (size_t i = 0; i < order.size(); ++i) {
        // order[i] is an index into found, so found must stay unchanged since items was filled.
        found[static_cast<size_t>(order[i])]->sceneObject().setSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace cards
