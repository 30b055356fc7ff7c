/*
 * Fills a strip unit from one record and answers its taps. SetFields copies the title and the
 * chosen link into the unit, and loadApp works from those copies, so SetFields has to come before
 * the first tap.
 */
#include "app/promo/PromoUnitView.h"

#include "app/services/Analytics.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceDetection.h"
#include "platform/os/OsService.h"

namespace app {

void PromoUnitView::SetFields(std::shared_ptr<const PromoUnitData> data) {
    if (!data) {
        engine::Log::error("Where's the data?");
        return;
    }
    // Each visual part is optional: a missing object or component is passed over and the remaining
    // fields are still set.
    if (auto* t = text.get())
        if (auto* label = t->getComponent<engine::TextLabel>()) label->setText(data->title);
    if (auto* i = image.get())
        if (auto* picture = i->getComponent<engine::Image>()) picture->setSprite(data->sprite);
    if (auto* m = mask.get())
        if (auto* tint = m->getComponent<engine::Image>()) tint->setColor(data->maskColor);
    appTitle_ = data->appTitle;
    webUrl_ = foundation::DeviceDetection::CanOpenSamsungStore() ? data->galaxyStoreUrl : data->androidWebUrl;
}

int PromoUnitView::slotNumber(const engine::SceneObject& unit) {
    const auto* rect = unit.rectTransform();
    // A unit without a rectangle counts as anchored at 0, which is slot 1; an anchor x of 0.3
    // gives 3 + 1 = 4.
    const float x = rect ? rect->anchorMin().x : 0.0f;
    return engine::Mathf::roundToInt(10.0f * x) + 1;
}

void PromoUnitView::loadApp() {
    Analytics::track("view App", "App", appTitle_, "slot", int32_t(slotNumber(sceneObject())));
    // The link comes from downloaded content: the platform hands on web links only, never
    // through a shell.
    if (platform::OsService::installed()) platform::OsService::current().openUrl(webUrl_);
}

}  // namespace app
