/*
 * Hides a hand-placed unit in the app it advertises and, on a tap, reports first and resolves the
 * link second, so a title without a catalogue entry is still counted.
 */
#include "app/promo/PromoUnit.h"

#include <stdexcept>

#include "app/config/AppModel.h"
#include "app/promo/PromoUnitView.h"
#include "app/services/Analytics.h"
#include "engine/core/SceneObject.h"
#include "platform/os/OsService.h"

namespace app {

namespace {
bool isOwn(const std::string& title) { return title == AppModel::AppTitle(AppModel::ActiveConfig()); }
}  // namespace

void PromoUnit::onFirstFrame() {
    if (deactivateOnCurrent && isOwn(appTitle)) sceneObject().setActive(false);
}

void PromoUnit::loadApp() {
    Analytics::track(isOwn(appTitle) ? "view Ratings" : "view App", "App", appTitle, "slot",
                     int32_t(PromoUnitView::slotNumber(sceneObject())));
    std::string link;
    try {
        link = AppModel::AppTrackingLink(AppModel::GetGameConfigForAppTitle(appTitle), false);
    } catch (const std::invalid_argument&) {
        return;  // the tap is reported; there is no page to open
    }
    // Without an installed platform service the tap ends with the report and the link is dropped.
    if (platform::OsService::installed()) platform::OsService::current().openUrl(link);
}

}  // namespace app
