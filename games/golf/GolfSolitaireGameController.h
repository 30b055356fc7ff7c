#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "foundation/tween/Anims.h"
#include "games/golf/GolfPlayController.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace golf {

class GolfSolitaireGameSession;

// Golf: 40 cards face up in eight columns of five and 12 in the stock. A column's top card is
// the one to play; an emptied column pays a growing bonus and sweeps its flare. The clock waits
// for the first tap after the deal.
class GolfSolitaireGameController : public GolfPlayController {
public:
    static constexpr int columnCount = 8;
    static constexpr int columnDepth = 5;

    static inline engine::Ref<GolfSolitaireGameController> instance;

    // Set by the scene: one flare per column, left to right.
    std::vector<engine::Ref<engine::SceneObject>> tableFlares;
    // Start and end height of a column's flare.
    engine::Vec2 flareDist{-300.0f, 300.0f};
    float flareTime = 0.5f;
    foundation::Anims::Modes flareMode = foundation::Anims::Modes::Linear;

    std::shared_ptr<GolfSolitaireGameSession> golfGame;

    void updateCardsMoveable() override;

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    std::string gameMode() const override { return "golfSolitaire"; }
    const RecordKeys& recordKeys() const override;

    bool cardPlayable(int index, const cards::PlayingCard& card) const override;
    bool playClearsStack(int index) const override;
    bool stackBonusSideMove(int index) const override;
    void stackClearEffect(int index) override;
    engine::Sequence dealTable() override;
    engine::Vec2 gridSpacing(float W, float p, float w) const override;
    std::vector<cards::CardStack*> oneCardPiles() const override { return {dealStack.get()}; }
};

}  // namespace golf
