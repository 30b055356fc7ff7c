/*
 * Turns the platform's two callbacks into scene loads; the shared match record is written or
 * cleared before each load is requested, so it is already current by then.
 */
#include "app/tournament/VarnexMatchDelegate.h"

#include "app/config/AppModel.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "engine/core/SceneManager.h"

namespace app {

void VarnexMatchDelegate::onMatchWillBegin(const platform::MatchInfo& match) {
    VarnexTourneyDelegateCommon::lastMatchInfo = match;
    scenes_.load(AppModel::GameScene(AppModel::ActiveConfig()));
}

void VarnexMatchDelegate::onTourneyWillExit() {
    VarnexTourneyDelegateCommon::lastMatchInfo.reset();
    scenes_.load(AppModel::HomeScene());
}

}  // namespace app
