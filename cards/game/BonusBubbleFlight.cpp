/*
 * Readies a pooled bonus bubble under an effects parent, then flies it between two points and
 * reports its label position to a callback. The flight awaits only the movement; fades and scaling
 * run beside it as separate sequences on the host, so their delays must line up.
 */
#include "cards/game/BonusBubbleFlight.h"

#include "cards/game/StreakBonusView.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/PrefabPool.h"

namespace cards {

using foundation::Anims;

StreakBonusView* takeBonusBubble(foundation::PrefabPool& pool, const foundation::Prefab& bubbleTemplate,
                                 engine::SceneObject* fxParent) {
    if (!bubbleTemplate || !fxParent) return nullptr;
    engine::SceneObject* copy = pool.getInstance(bubbleTemplate);
    if (!copy) return nullptr;
    auto* face = copy->getComponent<StreakBonusView>();
    // A copy without the view is switched off here, since the caller gets null and could not do
    // it.
    if (!face) {
        copy->setActive(false);
        return nullptr;
    }
    copy->setParent(fxParent, false);
    copy->transform().setLocalScale(engine::Vec3::one());
    return face;
}

engine::Sequence flyBonusBubble(engine::Component& host, engine::Ref<StreakBonusView> bubble,
                                engine::Vec3 start, engine::Vec3 end, float delay, BonusBubbleFlight how,
                                BonusPayOut payOut) {
    if (!bubble) co_return;
    engine::Ref<engine::Component> self(&host);
    // Stretches the fades, the closing shrink and the pay-out wait, but not delay, bonusScaleTime
    // or bonusMoveTime.
    const float scale = how.timeScale;
    engine::Transform* xform = &bubble->transform();
    host.startSequence(bubble->fadeInLabel(0.25f * scale, delay));
    host.startSequence(
        Anims::scale(xform, 0.0f, how.scaleMax, how.bonusScaleTime, delay, how.bonusScaleMode));
    co_await Anims::move(xform, start, end, how.bonusMoveTime, delay, how.bonusMoveMode);
    // Either object may have gone during the move; xform points into the bubble, so it is used
    // again only after this check.
    if (!bubble || !self) co_return;
    foundation::DeviceMonitor::highFPS();
    engine::Ref<engine::SceneObject> object(&bubble->sceneObject());
    self->startSequence(bubble->fadeOutLabel(0.15f * scale, 0.5f * scale));
    self->startSequence(Anims::scale(xform, how.scaleMax, 0.0f, 0.4f * scale, 0.5f * scale,
                                     Anims::Modes::EaseIn,
                                     [object] { foundation::Extensions::Deactivate(object.get()); }));
    // Pays out as the bubble starts to vanish: with timeScale 2, at 1.0 s, while the shrink
    // deactivates it at 1.8 s.
    co_await engine::waitSeconds(0.5f * scale);
    if (bubble && payOut) payOut(bubble->getLabelPosition());
}

}  // namespace cards
