/*
 * Publishes the latest created component as the shared instance and makes suit symbols from
 * size-graded template lists.
 */
#include "foundation/tween/FX.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace foundation {

void FX::onCreate() { instance = this; }

engine::SceneObject* FX::getSuit(int suit, float size) const {
    const std::vector<Prefab>& suits = size >= 81.0f   ? suits150
                                       : size >= 40.0f ? suits80
                                       : size >= 20.0f ? suits40
                                                       : suits20;
    // Lists may be short or have empty slots; both give null, as does a negative suit.
    if (suit < 0 || static_cast<size_t>(suit) >= suits.size() || !suits[suit]) return nullptr;
    return &suits[suit].instantiate(scene());
}

}  // namespace foundation
