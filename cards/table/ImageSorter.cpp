/*
 * Gathers the depth and sibling index of each image found among the descendants, has DepthOrder
 * rank them, and writes the ranks back as sibling indexes. The optional per-frame loop runs until
 * onDestroy clears isAlive.
 */
#include "cards/table/ImageSorter.h"

#include <vector>

#include "cards/table/DepthOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace cards {

void ImageSorter::onFirstFrame() {
    if (autoUpdate) startSequence(sortEveryFrame());
}

engine::Sequence ImageSorter::sortEveryFrame() {
    while (isAlive) {
        if (sceneObject().childCount() > 1) sortChildren();
        co_await engine::nextFrame();
    }
}

void ImageSorter::sortChildren() {
    const std::vector<engine::Image*> found = sceneObject().getComponentsInChildren<engine::Image>(false);
    std::vector<DepthOrder::Item> items;
    items.reserve(found.size());
    for (const engine::Image* image : found) {
        DepthOrder::Item item;
        item.depth = image->transform().position().z;
        item.sibling = image->sceneObject().siblingIndex();
        items.push_back(item);
    }
    const std::vector<int> order = DepthOrder::sortByDepth(items);
    // All depths and siblings were read before this loop, so these writes cannot disturb the
    // ranking; the farthest image gets index 0.
    for (size_t i = 0; i < order.size(); ++i) {
        found[static_cast<size_t>(order[i])]->sceneObject().setSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace cards
