#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace poker {

class PokerSummaryChipView;

// One hand type's row of the summary's statistics: how many hands of the type were scored,
// their points, and a pile of pips that pop in one by one. Pips are made on demand and kept
// for the next game of the scene.
class PokerSummaryHandView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> valueCount;
    engine::Ref<engine::TextLabel> valueScore;
    foundation::Prefab cardPipPrefab;
    engine::Ref<engine::SceneObject> cardPipParent;
    float pointsPerChip = 150.0f;
    float delayTimeMax = 0.6f;
    float delayTimeMin = 0.0333f;
    float animTime = 0.666f;
    foundation::Anims::Modes animMode = foundation::Anims::Modes::Spring;
    // One pip a hand, else one a pointsPerChip points, rounded up.
    bool showChipsByCount = true;
    int numActiveChips = 0;
    // Same indexing as cardPips; null for a pip without a chip.
    std::vector<engine::Ref<PokerSummaryChipView>> pipChips;
    std::vector<engine::Ref<engine::SceneObject>> cardPips;
    bool animatePips = false;

    // The two values, and exactly as many pips ready (hidden chips, unscaled pips) as they call for.
    void setLabels(float scoreValue, int countValue);
    // The pips popping in, the smaller of delayTimeMin and delayTimeMax / pips made apart.
    engine::Sequence show();
    bool shouldShow() const { return animatePips; }
    int numChips() const { return numActiveChips; }
};

}  // namespace poker
