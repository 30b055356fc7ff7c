#pragma once

#include <vector>

#include "app/config/AppModel.h"
#include "app/screens/IActionSheetDelegate.h"
#include "app/sound/IAudioPanelDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Input;
class KeyValueStore;
class SceneManager;
}  // namespace engine

namespace app {

class ActionSheet;
class AudioPanel;
class HomeAudioModel;
class InstructionsView;

// Runs a product's home screen: it reports the view, shows the tournament or the solo panel
// and the active product's panels, loads the sound settings, prepares the settings panel and
// plays the opening overlay. Its play buttons leave for a game scene behind the curtain; the
// tournament button hands over to the tournament platform's screens. The back key closes an
// open help or settings window, and quits from the bare screen.
class HomeScreenController : public engine::Component,
                             public IActionSheetDelegate,
                             public IAudioPanelDelegate {
public:
    using Panels = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<ActionSheet> actionSheet;
    engine::Ref<HomeAudioModel> audioModel;
    engine::Ref<AudioPanel> audioPanel;
    Panels klondikePanels;
    Panels spiderPanels;
    Panels pyramidPanels;
    Panels freecellPanels;
    Panels triPeaksPanels;
    Panels golfPanels;
    Panels flenz21Panels;
    Panels tandrelPanels;
    engine::Ref<engine::SceneObject> soloPanel;
    engine::Ref<engine::SceneObject> multiplayerPanel;
    engine::Color transitionColor;
    engine::Ref<engine::Image> overlayBG;
    std::vector<engine::Ref<engine::Image>> overlayFG;
    engine::Ref<engine::SceneObject> overlayBGParent;
    engine::Ref<engine::SceneObject> overlayFGParent;
    float fadeDelayFG = 0.4f;
    // 0 or less: the overlay is only colored, nothing fades.
    float fadeTime = 0.4f;
    float fadeTimeBG = 0.3f;
    float fadeDelay = 0.4f;
    engine::Color overlayColorBG;
    engine::Color overlayColorFG;
    engine::Ref<InstructionsView> basicRules;
    engine::Ref<InstructionsView> scoreGuide;
    // What the scene hands in: the scene loads, the stored settings and the back key.
    engine::SceneManager* scenes = nullptr;
    engine::KeyValueStore* store = nullptr;
    const engine::Input* input = nullptr;

    HomeScreenController();

    void PlayCurrent();
    void PlayKlondike();
    void PlaySpider();
    void PlayPyramid();
    void PlayFreecell();
    void PlayTriPeaks();
    void PlayGolf();
    void PlayFlenz21();
    void PlayPoker();
    void PlayCribbage();
    void PlayMultiplayer();

    void showRules();
    void showScoreGuide();
    void showPanel();
    void hidePanel();
    void actionSheetSelected(int index) override;
    void actionSheetCanceled() override;
    void audioPanelShown() override {}
    void audioPanelHidden() override {}
    void TestAds();
    void OnFBHide(bool /*isGameShown*/) {}
    void showOverlay();
    void hideOverlay();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void playGame(const char* event, AppModel::GameConfig product);
    void showProductPanels();
    // The back key's first duty: true when it closed the help or the settings.
    bool closeOpenPopup();

    // Set by the first press that leaves the screen; a second tap before the curtain closes
    // must not start a second launch.
    bool launching_ = false;
};

}  // namespace app
