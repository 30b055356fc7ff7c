/*
 * Animates the pairing key. show picks the row for a card's value, and advance, run every frame,
 * moves each row's level up or down and derives its size and color from that level.
 */
#include "games/pyramid/PyramidScoringKeyView.h"

#include <algorithm>
#include <array>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"

namespace pyramid {

int PyramidScoringKeyView::rowOf(cards::Card::Value value) {
    // Indexed by value minus 1, so two values adding up to 13 share a row: 5 and 8 both give 5.
    static constexpr std::array<int, 13> rows{1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 0};
    const int v = static_cast<int>(value);
    return v >= 1 && v <= 13 ? rows[static_cast<size_t>(v - 1)] : 0;
}

void PyramidScoringKeyView::onCreate() { activeScales.assign(keyRows.size(), 0.0f); }

void PyramidScoringKeyView::show(const cards::Card& cardModel) {
    activeIndex = rowOf(cardModel.val);
    if (activeIndex >= static_cast<int>(keyRows.size())) return;
    engine::Graphic* row = keyRows[static_cast<size_t>(activeIndex)].get();
    if (!row) return;
    row->setColor(colorActive);
    row->sceneObject().transform().setLocalScale(engine::Vec3::one() * scaleActive);
}

void PyramidScoringKeyView::onFrame() { advance(scene().clock().deltaTime()); }

void PyramidScoringKeyView::advance(float dt) {
    // The scene adds this component before it fills keyRows, so the levels may have to catch up
    // with the rows here.
    if (activeScales.size() != keyRows.size()) activeScales.resize(keyRows.size(), 0.0f);
    for (size_t i = 0; i < keyRows.size(); ++i) {
        float& level = activeScales[i];
        // At 3 levels per second a full change takes a third of a second. After reset no row
        // matches -1, so all of them sink.
        level += static_cast<int>(i) == activeIndex ? dt * activeScaleUp : -dt * activeScaleDown;
        level = std::clamp(level, 0.0f, 1.0f);
        engine::Graphic* row = keyRows[i].get();
        if (!row) continue;
        row->sceneObject().transform().setLocalScale(engine::Vec3::one() *
                                                     engine::Mathf::lerp(scaleInactive, scaleActive, level));
        row->setColor(engine::Color::lerp(colorInactive, colorActive, level));
    }
}

}  // namespace pyramid
