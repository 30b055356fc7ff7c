/*
 * Fills one row of the statistics and then plays its pips. setLabels has to run before show: it
 * makes the missing pips, hides their chips or shrinks the plain ones, and sets animatePips,
 * without which show ends at once. The list of pips never shrinks; those beyond the present number
 * are switched off.
 */
#include "games/poker/PokerSummaryHandView.h"

#include <algorithm>
#include <cmath>

#include "app/sound/AudioModel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"
#include "games/poker/PokerSummaryChipView.h"

namespace poker {

using foundation::Anims;

void PokerSummaryHandView::setLabels(float scoreValue, int countValue) {
    if (valueScore) valueScore->setText(foundation::Formatter::commaSep(engine::Mathf::roundToInt(scoreValue)));
    if (valueCount) valueCount->setText(foundation::Formatter::commaSep(countValue));
    // By points, 400 at 150 a chip is 2.67 and so 3 pips. The 1e-6 floor keeps a zero or negative
    // pointsPerChip out of the division.
    const int n = showChipsByCount ? countValue
                                   : engine::Mathf::roundToInt(std::ceil(scoreValue / std::max(pointsPerChip, 1e-6f)));
    numActiveChips = n;
    while (static_cast<int>(cardPips.size()) < n && cardPipPrefab && cardPipParent) {
        engine::SceneObject& pip = cardPipPrefab.instantiate(scene());
        pip.setParent(cardPipParent.get(), false);
        pip.setAsLastSibling();
        cardPips.emplace_back(&pip);
        pipChips.emplace_back(pip.getComponentInChildren<PokerSummaryChipView>());
    }
    if (n <= 0) {
        sceneObject().setActive(false);
        animatePips = false;
        for (const auto& pip : cardPips)
            if (pip) pip->setActive(false);
        return;
    }
    sceneObject().setActive(true);
    animatePips = true;
    for (size_t i = 0; i < cardPips.size(); ++i) {
        engine::SceneObject* pip = cardPips[i].get();
        if (!pip) continue;
        const bool used = static_cast<int>(i) < n;
        pip->setActive(used);
        if (!used) continue;
        if (PokerSummaryChipView* chip = pipChips[i].get())
            chip->hide();
        else
            pip->transform().setLocalScale(engine::Vec3{0.0f, 0.0f, 1.0f});
    }
}

engine::Sequence PokerSummaryHandView::show() {
    if (!animatePips || cardPips.empty()) co_return;
    // The divisor counts the hidden pips too. At the default times, up to 18 pips start 0.0333 s
    // apart; 19 bring the wait down to 0.6 / 19, about 0.0316 s.
    const float wait = std::min(delayTimeMin, delayTimeMax / static_cast<float>(cardPips.size()));
    for (size_t i = 0; i < cardPips.size(); ++i) {
        engine::SceneObject* pip = cardPips[i].get();
        // setLabels activates the pips from the front, so the first inactive one ends the row.
        if (!pip || !pip->activeSelf()) break;
        if (PokerSummaryChipView* chip = pipChips[i].get()) {
            chip->show(true);
        } else {
            startSequence(Anims::scale(&pip->transform(), 0.0f, 1.0f, animTime, 0.0f, animMode));
            app::AudioModel::TriggerImpact(app::AudioModel::Impact::Light, 0.0f);
        }
        co_await engine::waitSeconds(wait);
    }
}

}  // namespace poker
