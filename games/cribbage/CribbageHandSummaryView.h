#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Sequence.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/PrefabPool.h"
#include "games/cribbage/CribbageGameSession.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cribbage {

// The panel beside a count: the running total and one line per kind of combination found so far
// ("2 fifteens for 4", "run of 3 for 3"); after Next it lists, one by one, what the player missed,
// in the muggins color.
class CribbageHandSummaryView : public engine::Component {
public:
    using CribResult = CribbageGameSession::CribResult;
    static constexpr int rows = CribbageGameSession::cribScoreKinds;

    engine::Ref<engine::TextLabel> scoreLabel;
    // One row per combination kind, in CribScoreType order.
    std::array<engine::Ref<engine::TextLabel>, rows> formulaRows;
    engine::Ref<engine::TextLabel> instructionRow;
    // The small effect at a row when it first shows or grows.
    foundation::Prefab newRowPrefab;
    foundation::Prefab mugginsRowPrefab;
    // Exactly one shows, by mode.
    engine::Ref<engine::SceneObject> parentScoringHand;
    engine::Ref<engine::SceneObject> parentScoringCrib;
    engine::Ref<engine::SceneObject> parentMugginsHand;
    engine::Ref<engine::SceneObject> parentMugginsCrib;

    std::unique_ptr<foundation::PrefabPool> prefabPool;
    int runningScore = 0;
    std::vector<CribResult> shownResults;
    std::vector<int> shownResultVals;
    engine::Color currentColor;
    engine::Color activeColor{0.1254902f, 0.70980394f, 0.4509804f, 1.0f};
    engine::Color mugginsColor{0.96862745f, 0.57254905f, 0.11764706f, 1.0f};
    // Per row, the value at which its effect last played.
    std::array<int, rows> lastShownScore{};

    void reset();
    void setModeScoringHand();
    void setModeScoringCrib();
    void setModeMugginsHand();
    void setModeMugginsCrib();
    void addScoreToSum(int delta, const CribResult& result, bool isMuggins);
    int getScoringCount() const { return static_cast<int>(shownResults.size()); }
    int getScore() const { return runningScore; }
    // Fades the panel out, then puts it away at full opacity with its row effects back in the pool.
    void hide();
    void buildScoreRows(bool isMuggins);

protected:
    void onCreate() override;

private:
    void showOnly(const engine::Ref<engine::SceneObject>& header, const std::string& instruction, engine::Color color);
    void hideRows();
    engine::Sequence spawnEffectForRow(int rowIndex, bool isMuggins);
    std::string rowText(int kind, int found, int score, int count, const std::string& tag) const;

    engine::SequenceHandle hiding_{};
};

}  // namespace cribbage
