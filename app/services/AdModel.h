#pragma once

#include <functional>
#include <memory>

#include "app/services/AdBannerControl.h"
#include "app/services/AdVideoControl.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varnex {

// A second ad model, with banner and video controls, that nothing in the app uses; the games go
// through app::Ads. The controls do nothing, as no ad network is built in.
class AdModel {
public:
    static inline bool adsDisabled = false;

    // A component that implements Varnex::IAdDisplayDelegate.
    engine::Ref<engine::Component> displayDelegate;
    // Made by init; until then the operations that would use them do nothing.
    std::unique_ptr<AdBannerControl> bannerControl;
    std::unique_ptr<AdVideoControl> videoControl;
    bool adVisible = false;
    bool ready = false;
    int gamesStarted = 0;
    int gamesUntilInterstitial = 3;
    // Hears whether the video ran to its end (true) or failed (false); cleared once called.
    std::function<void(bool)> actionOnVideoDone;

    static AdModel& Instance();

    void init();
    void reset(engine::Ref<engine::Component> del);
    void setVideoDelegate(engine::Ref<engine::Component> del);
    void setBannerDelegate(engine::Ref<engine::Component> del);
    void loadVideo();
    void loadRewardVideo();
    void showVideo(std::function<void(bool)> onDone = nullptr);
    void showRewardVideo(std::function<void(bool)> onDone = nullptr);
    void showBanner();
    void releaseBanner();
    void releaseVideo();
    void releaseDelegate();

    bool trackGameStart();
    bool shouldShowVideo() const;

    void adShown();
    void adHidden();
    void adFailed();

    // Back to the state before first use, for tests.
    static void resetClassState();

private:
    void videoDone(bool completed);

    static inline std::unique_ptr<AdModel> instance_;
};

}  // namespace Varnex
