#pragma once

#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace pyramid {

// The key of the clears on the table: a row for the King and one per pair of values adding up
// to 13. The row of the card in hand grows and brightens; the others settle back at their own rate.
class PyramidScoringKeyView : public engine::Component {
public:
    // Set by the scene, in this order: King; Ace and Queen; 2 and Jack; 3 and 10; 4 and 9; 5 and 8;
    // 6 and 7.
    std::vector<engine::Ref<engine::Graphic>> keyRows;
    // Each row's level, 0 inactive to 1 fully active; one per row, made on creation.
    std::vector<float> activeScales;
    int activeIndex = -1;
    float scaleActive = 1.2f;
    float scaleInactive = 1.0f;
    engine::Color colorActive{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorInactive{1.0f, 1.0f, 1.0f, 0.5f};
    // Levels per second.
    float activeScaleUp = 3.0f;
    float activeScaleDown = 3.0f;

    // The key row of a card value; the King's row for anything that is no card value.
    static int rowOf(cards::Card::Value value);

    // The card's row becomes the active one, at once at full size and color.
    void show(const cards::Card& cardModel);
    void reset() { activeIndex = -1; }
    // One step of every row's level by `dt` seconds, and their looks.
    void advance(float dt);

protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace pyramid
