/*
 * Drives the home screen through three engine hooks: creation reports the view and starts the
 * social SDK, the first frame sets up panels, sound and overlay, and later frames poll the back
 * key. The game buttons all go through playGame, which turns a product into a scene name and
 * starts the load. They share the launching_ flag with the tournament button, so one accepted
 * launch blocks the others. Component references are tested before use, so a scene may leave out
 * parts it lacks, but the store and the scene manager are mandatory where they are needed.
 */
#include "app/home/HomeScreenController.h"

#include <stdexcept>
#include <string>

#include "app/home/HomeProductSlots.h"
#include "app/screens/ActionSheet.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/TransitionView.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/HomeAudioModel.h"
#include "app/tournament/MultiplayerModel.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Tools.h"
#include "platform/os/OsService.h"
#include "platform/social/Social.h"

namespace app {

using foundation::Anims;
using Product = AppModel::GameConfig;

namespace {

// An empty reference is skipped, so a layout without this panel needs no special case.
void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

}  // namespace

HomeScreenController::HomeScreenController() : transitionColor(foundation::Colors::green(1.0f)) {}

void HomeScreenController::onCreate() {
    Analytics::track("view Home");
    if (!platform::Social::installed()) return;
    auto& social = platform::Social::current();
    if (social.isInitialised()) return;
    // The callback captures nothing and looks the service up again, because it may have been
    // uninstalled by the time initialisation ends. An SDK that is already initialised is left
    // alone above, without another activation.
    social.init([] {
        if (!platform::Social::installed()) return;
        auto& sdk = platform::Social::current();
        if (sdk.isInitialised()) sdk.activateApp();
    });
}

void HomeScreenController::onFirstFrame() {
    const bool tourney = AppModel::TourneyEnabled();
    setShown(soloPanel, !tourney);
    setShown(multiplayerPanel, tourney);
    showProductPanels();
    // A missing store throws here, after the panels are set but before the settings panel and
    // overlay start. The stored settings are loaded before the panel is initialised.
    if (!store)
        throw std::logic_error("HomeScreenController: the scene gave it no store for the sound settings");
    AudioModel::loadSettings(*store);
    if (auto* panel = audioPanel.get()) panel->init(this, true);
    showOverlay();
}

// Each slot pairs a product with a member pointer to its panel list. With Spider active, the
// panels of Spider's slot are switched on and those of other slots off; a product without a slot
// leaves all the listed panels hidden.
void HomeScreenController::showProductPanels() {
    const Product active = AppModel::ActiveConfig();
    for (const auto& slot : homeProductSlots)
        for (const auto& panel : this->*slot.panels) setShown(panel, slot.product == active);
}

void HomeScreenController::onFrame() {
    if (!input || !input->backKeyDown()) return;
    if (closeOpenPopup()) return;
    platform::OsService::current().quit();
}

// Closes at most one window per press, in a fixed order: rules, score guide, then settings. With
// rules and settings both open, the first press hides the rules, the second the settings, and a
// third finds nothing and quits.
bool HomeScreenController::closeOpenPopup() {
    for (const auto& pages : {basicRules, scoreGuide}) {
        if (auto* view = pages.get(); view && view->isVisible()) {
            view->hideInstructions();
            return true;
        }
    }
    if (auto* panel = audioPanel.get(); panel && panel->sceneObject().activeSelf()) {
        panel->hide();
        return true;
    }
    return false;
}

// The guard and the scene manager check come first, so a refused press neither stops the sound nor
// reports an event.
void HomeScreenController::playGame(const char* event, Product product) {
    if (launching_) return;
    if (!scenes)
        throw std::logic_error("HomeScreenController: the scene gave it no scene manager to load games with");
    if (auto* sounds = audioModel.get()) {
        sounds->StopMusic(true);
        sounds->StopTrailingSounds();
    }
    Analytics::track(event);
    const std::string scene = AppModel::GameScene(product);
    // A game not built into this app starts no launch: its load logs the one error and the home
    // screen stays, its Play still there to press.
    launching_ = scenes->has(scene);
    TransitionView::LoadScene(*scenes, true, scene, transitionColor);
}

// The product is read at the moment of the press. With Spider active this loads Spider's scene but
// reports "home Singleplayer", while PlaySpider reports "home Spider".
void HomeScreenController::PlayCurrent() { playGame("home Singleplayer", AppModel::ActiveConfig()); }
void HomeScreenController::PlayKlondike() { playGame("home Singleplayer", Product::Klondike); }
void HomeScreenController::PlaySpider() { playGame("home Spider", Product::Spider); }
void HomeScreenController::PlayPyramid() { playGame("home Pyramid", Product::Pyramid); }
void HomeScreenController::PlayFreecell() { playGame("home Freecell", Product::Freecell); }
void HomeScreenController::PlayTriPeaks() { playGame("home TriPeaks", Product::TriPeaks); }
void HomeScreenController::PlayGolf() { playGame("home Golf", Product::GolfSolitaire); }

void HomeScreenController::PlayFlenz21() {
    engine::Log::info("PLAY FLENZ - I HOPE");
    playGame("home 21 Flenz", Product::Flenz21);
}

void HomeScreenController::PlayPoker() { playGame("home Poker", Product::Poker); }
void HomeScreenController::PlayCribbage() { playGame("home Cribbage", Product::Cribbage); }

void HomeScreenController::PlayMultiplayer() {
    if (launching_) return;
    launching_ = true;
    Analytics::track("home Multiplayer");
    if (auto* sounds = audioModel.get()) {
        sounds->StopMusic(false);
        sounds->StopTrailingSounds();
    }
    // The launch is passed as a callback that captures nothing, so it does not depend on this
    // controller still existing.
    TransitionView::ShowBlocker(
        transitionColor, [] { MultiplayerModel::Launch(); }, true);
}

void HomeScreenController::showRules() {
    if (auto* rules = basicRules.get()) {
        rules->sceneObject().setActive(true);
        rules->showInstructions(nullptr);
    }
}

void HomeScreenController::showScoreGuide() {
    if (auto* guide = scoreGuide.get()) {
        guide->sceneObject().setActive(true);
        guide->showInstructions(nullptr);
    }
}

void HomeScreenController::showPanel() {
    if (auto* sounds = audioModel.get()) sounds->Play(sounds->buttonTap);
}

void HomeScreenController::hidePanel() {
    if (auto* sheet = actionSheet.get()) sheet->hide(true);
}

void HomeScreenController::actionSheetSelected(int /*index*/) {}

void HomeScreenController::actionSheetCanceled() {
    if (auto* sounds = audioModel.get()) sounds->Play(sounds->buttonTap);
    hidePanel();
}

void HomeScreenController::TestAds() { Ads::Instance().showTest(); }

void HomeScreenController::showOverlay() {
    if (auto* bg = overlayBG.get()) {
        // Opacity is forced on a copy, leaving the configured color unchanged; the fades work on
        // the parent objects instead.
        engine::Color opaque = overlayColorBG;
        opaque.a = 1.0f;
        bg->setColor(opaque);
    }
    for (const auto& fg : overlayFG)
        if (auto* picture = fg.get()) picture->setColor(overlayColorFG);
    foundation::Tools::Hide(overlayFGParent.get());
    foundation::Tools::setAlpha(overlayBGParent.get(), 1.0f);
    // This test comes before the activation, so without a fade the background object keeps
    // whatever active state it had.
    if (fadeTime <= 0.0f || !overlayBG) return;
    overlayBG->sceneObject().setActive(true);
    engine::Ref<HomeScreenController> self(this);
    startSequence(Anims::fadeIn(overlayFGParent.get(), fadeTime, fadeDelayFG, Anims::Modes::EaseIn, [self] {
        if (self) self->hideOverlay();
    }));
}

// Runs when the foreground has faded in. The background fade starts only from the end of the
// foreground's, and its own end deactivates the background object. With the default times the
// whole opening takes 0.4 + 0.4 in, 0.4 + 0.4 out and 0.3 for the background, 1.9 in total. Each
// callback tests self first, since the controller may be gone by then.
void HomeScreenController::hideOverlay() {
    engine::Ref<HomeScreenController> self(this);
    startSequence(Anims::fadeOut(overlayFGParent.get(), fadeTime, fadeDelay, Anims::Modes::EaseIn, [self] {
        if (!self) return;
        self->startSequence(
            Anims::fadeOut(self->overlayBGParent.get(), self->fadeTimeBG, 0.0f, Anims::Modes::EaseIn, [self] {
                if (self && self->overlayBG) self->overlayBG->sceneObject().setActive(false);
            }));
    }));
}

}  // namespace app
