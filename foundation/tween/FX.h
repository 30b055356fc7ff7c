#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
}

namespace foundation {

// Suit symbol templates in four sizes, each list indexed by the card suit's number (0 to 3).
// The last one created is the class-wide instance.
class FX : public engine::Component {
public:
    static inline engine::Ref<FX> instance;

    std::vector<Prefab> suits150;
    std::vector<Prefab> suits80;
    std::vector<Prefab> suits40;
    std::vector<Prefab> suits20;

    // A new copy of the suit's template for the size (81 or more: suits150, from 40: suits80,
    // from 20: suits40, below: suits20), made in this component's scene; null when that list
    // has no template for the suit.
    engine::SceneObject* getSuit(int suit, float size) const;

protected:
    void onCreate() override;
};

}  // namespace foundation
