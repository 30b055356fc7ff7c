/*
 * Tests HomeScreenController on a small screen wired up by hand, calling its methods directly
 * instead of pressing buttons. build() creates the controller with its sounds, panels and overlay,
 * and the test then sets any further fields before its first step, because panels, settings and
 * overlay are applied from that step on. Game loads end in stubs that add their name to `loaded`,
 * and launches also show up in the analytics events and the tournament platform's calls. Times are
 * counted in frames, 60 to the second.
 */
#include "app/home/HomeScreenController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/screens/TransitionView.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/HomeAudioModel.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/app/home/HomeTestSupport.h"

namespace {

using app::AppModel;
using app::HomeScreenController;
using Product = AppModel::GameConfig;

// A home screen's controller with its panels, sounds, settings panel and overlay, over a
// pop-up layer with the curtain. Every game scene it can load is a stub that records its load.
class HomeScreenControllerTest : public hometest::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The callbacks keep only the pointer to the name, which is fine because string literals
        // live as long as the program. A game whose scene is not listed here cannot be loaded, and
        // two tests depend on that.
        for (const char* name : {"solitaireScene", "spiderSolitaireScene", "pyramidSolitaireScene",
                                 "freecellSolitaireScene", "triPeaksSolitaireScene", "golfSolitaireScene",
                                 "flenz21GameScene", "pokerGameScene", "cribbageGameScene", "tandrelScene"})
            t.engine.scenes().add(name, [this, name](engine::Scene&) { loaded.push_back(name); });
    }

    // Fills the current scene and points the fixture's members at the new objects, so after a
    // second call they describe the latest screen only. The batch stays open until the method
    // returns and so spans both the creation of the objects and the wiring of the controller's
    // fields.
    HomeScreenController& build() {
        engine::Scene::Batch batch(t.scene());
        // The curtain has to exist before a Play method is called, since launches wait until it
        // covers the screen.
        app::buildTransitionView(t.scene(), &app::buildPopupLayer(t.scene()));
        auto& soundsObject = t.create("sounds");
        sounds = &soundsObject.addComponent<app::HomeAudioModel>();
        sounds->music = &source("music_1", 1.0f, 60.0f, true);
        sounds->cardArrive = &source("cardArrive", 1.0f, 2.0f);
        sounds->buttonTap = &source("buttonTap", 1.0f, 0.2f);
        auto& c = t.create("controller").addComponent<HomeScreenController>();
        c.audioModel = sounds;
        c.scenes = &t.engine.scenes();
        c.store = &store();
        c.input = &t.engine.input();
        solo = &t.create("solo");
        multi = &t.create("multi");
        c.soloPanel = solo;
        c.multiplayerPanel = multi;
        auto& overlay = t.scene().createRect("overlay");
        overlayBG = &t.scene().createRect("overlayBG", &overlay);
        // Both overlay halves need a canvas group: the fades work on its alpha, and fgAlpha() and
        // bgAlpha() read it without a null check.
        overlayBG->addComponent<engine::CanvasGroup>();
        overlayImage = &overlayBG->addComponent<engine::Image>();
        overlayFG = &t.scene().createRect("overlayFG", &overlay);
        overlayFG->addComponent<engine::CanvasGroup>();
        overlayPicture = &t.create("picture", overlayFG).addComponent<engine::Image>();
        c.overlayBG = overlayImage;
        c.overlayFG = {overlayPicture};
        c.overlayBGParent = overlayBG;
        c.overlayFGParent = overlayFG;
        // The alpha of 0.5 is deliberately not 1, so the overlay test can tell that the controller
        // replaces it.
        c.overlayColorBG = {0.2f, 0.3f, 0.4f, 0.5f};
        c.overlayColorFG = {0.9f, 0.8f, 0.7f, 1.0f};
        return c;
    }

    // These read the alpha of the group, which the fades change, and not the alpha of the image's
    // colour, which is set once.
    float fgAlpha() const { return overlayFG->getComponent<engine::CanvasGroup>()->alpha(); }
    float bgAlpha() const { return overlayBG->getComponent<engine::CanvasGroup>()->alpha(); }

    // Steps until a load has been applied, at most two seconds.
    void stepUntilLoaded() {
        // Returns at once if `loaded` still holds an earlier name, so clear it first. When nothing
        // loads it simply gives up after 120 frames and leaves the failure to the caller's own
        // check.
        for (int i = 0; i < 120 && loaded.empty(); ++i) t.step();
    }

    std::vector<std::string> loaded;
    // The pointers from here on are null until build() runs and do not own what they point to.
    // After the scene is unloaded they must not be used until build() has run again.
    app::HomeAudioModel* sounds = nullptr;
    engine::SceneObject* solo = nullptr;
    engine::SceneObject* multi = nullptr;
    engine::SceneObject* overlayBG = nullptr;
    engine::SceneObject* overlayFG = nullptr;
    engine::Image* overlayImage = nullptr;
    engine::Image* overlayPicture = nullptr;
};

// The panels are switched by the first step, not by build(). Both modes are tried so that neither
// result can come from how the objects were created.
TEST_F(HomeScreenControllerTest, TheTournamentSwitchPicksThePanel) {
    for (bool tournament : {false, true}) {
        use(Product::Klondike, tournament);
        build();
        t.step();
        EXPECT_EQ(solo->activeSelf(), !tournament) << "tournament " << tournament;
        EXPECT_EQ(multi->activeSelf(), tournament) << "tournament " << tournament;
        // Clears the scene so that the next round does not find the first controller and its
        // panels still there.
        t.scene().unloadScene();
    }
}

TEST_F(HomeScreenControllerTest, OnlyTheActiveProductsPanelsShow) {
    use(Product::Tandrel, false);
    auto& c = build();
    auto& klondike = t.create("klondike");
    auto& tandrel = t.create("tandrel");
    auto& spider = t.create("spider");
    // The active product's panel starts hidden and the others start visible, so the test fails if
    // the controller only hides or only shows.
    tandrel.setActive(false);
    // The null entry checks that a gap in a panel list is skipped.
    c.klondikePanels = {&klondike, nullptr};
    c.tandrelPanels = {&tandrel};
    c.spiderPanels = {&spider};
    t.step();
    EXPECT_FALSE(klondike.activeSelf());
    EXPECT_TRUE(tandrel.activeSelf());
    EXPECT_FALSE(spider.activeSelf());
}

// The event and the SDK start are checked before any step, so they must come from creating the
// controller. The activation follows within the next three frames.
TEST_F(HomeScreenControllerTest, ItReportsTheViewAndStartsTheSocialSdkOnCreation) {
    build();
    EXPECT_EQ(events(), std::vector<std::string>{"view Home"});
    EXPECT_EQ(social->initCalls(), 1);
    t.step(3);
    EXPECT_EQ(social->activations(), std::vector<bool>{true});

    // A later home screen finds the SDK up and starts nothing.
    t.scene().unloadScene();
    build();
    t.step(3);
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations().size(), 1u);
}

// Pointers to member functions let one loop try the Play methods. Two rows share the single-player
// event, so the scene name is what tells them apart.
TEST_F(HomeScreenControllerTest, EachPlayButtonSendsItsEventAndLoadsItsGameBehindTheCurtain) {
    struct Case {
        void (HomeScreenController::*play)();
        const char* event;
        const char* scene;
    };
    const Case cases[] = {
        {&HomeScreenController::PlayCurrent, "home Singleplayer", "spiderSolitaireScene"},
        {&HomeScreenController::PlayKlondike, "home Singleplayer", "solitaireScene"},
        {&HomeScreenController::PlaySpider, "home Spider", "spiderSolitaireScene"},
        {&HomeScreenController::PlayPyramid, "home Pyramid", "pyramidSolitaireScene"},
        {&HomeScreenController::PlayFreecell, "home Freecell", "freecellSolitaireScene"},
        {&HomeScreenController::PlayTriPeaks, "home TriPeaks", "triPeaksSolitaireScene"},
        {&HomeScreenController::PlayGolf, "home Golf", "golfSolitaireScene"},
        {&HomeScreenController::PlayFlenz21, "home 21 Flenz", "flenz21GameScene"},
        {&HomeScreenController::PlayPoker, "home Poker", "pokerGameScene"},
        {&HomeScreenController::PlayCribbage, "home Cribbage", "cribbageGameScene"},
    };
    // Spider active: the main button plays Spider but reports a single-player game.
    use(Product::Spider, false);
    // A controller that has started a launch ignores further Play calls, so each row needs a new
    // one.
    for (const auto& c : cases) {
        auto& controller = build();
        t.step();
        loaded.clear();
        const size_t before = analytics->events().size();
        (controller.*c.play)();
        EXPECT_EQ(eventsSince(before), std::vector<std::string>{c.event}) << c.scene;
        t.step();
        EXPECT_TRUE(loaded.empty()) << "the curtain covers the screen first";
        stepUntilLoaded();
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    }
}

TEST_F(HomeScreenControllerTest, SoloPlayFadesTheMusicOutAndTheTournamentButtonStopsItAtOnce) {
    // Hi-Lo's game scene is not registered here, so the home screen stays and the whole fade
    // can be heard; the load's one error is the only trace of the missing game.
    use(Product::Hilo, false);
    engine::LogCapture log;
    auto& soloController = build();
    t.step();
    // Starts the music only if it is not already sounding, because either way the fade below needs
    // a playing source.
    ASSERT_TRUE(sounding(*sounds->music) || sounds->PlayMusic(sounds->music, false, true));
    sounds->Play(sounds->cardArrive);
    ASSERT_TRUE(sounding(*sounds->cardArrive));
    soloController.PlayCurrent();
    EXPECT_FALSE(sounding(*sounds->cardArrive)) << "the intro's trailing sounds stop";
    // 15 frames are 0.25 s, the middle of the 0.5 s fade, where the volume must be below full but
    // the source still playing. The 25 frames after it bring the total to 40, about 0.67 s, which
    // is past the end.
    t.step(15);
    EXPECT_TRUE(sounding(*sounds->music)) << "a quarter second into its fade";
    EXPECT_LT(sounds->music->volume(), app::AudioModel::EffectiveVolume(1.0f));
    t.step(25);
    EXPECT_FALSE(sounding(*sounds->music)) << "faded out by 0.5 s";
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);

    t.scene().unloadScene();
    loaded.clear();
    use(Product::Klondike, true);
    auto& tourneyController = build();
    t.step();
    sounds->PlayMusic(sounds->music, false, true);
    ASSERT_TRUE(sounding(*sounds->music));
    const size_t before = analytics->events().size();
    // Together with the event count taken just above, this limits the checks below to what
    // PlayMultiplayer() does.
    tourney->clearCalls();
    tourneyController.PlayMultiplayer();
    EXPECT_EQ(eventsSince(before), std::vector<std::string>{"home Multiplayer"});
    EXPECT_FALSE(sounding(*sounds->music)) << "stopped at once";
    EXPECT_TRUE(tourney->calls().empty()) << "the platform opens once the curtain covers the screen";
    t.step(20);
    EXPECT_EQ(tourney->calls(), std::vector<std::string>{"launch null"});
    EXPECT_FLOAT_EQ(app::TransitionView::Instance->canvasGroup->alpha(), 1.0f) << "the blocker stays up";
    EXPECT_TRUE(loaded.empty());
}

TEST_F(HomeScreenControllerTest, TheOverlayColorsThenFadesItsForegroundInAndOutAndUncoversTheScreen) {
    build();
    t.step();
    EXPECT_EQ(overlayImage->color(), (engine::Color{0.2f, 0.3f, 0.4f, 1.0f})) << "its alpha replaced by 1";
    EXPECT_EQ(overlayPicture->color(), (engine::Color{0.9f, 0.8f, 0.7f, 1.0f}));
    // A negative fg or bg stands for a value in the middle of a fade. For fg the test then asks
    // for something strictly between 0 and 1, for bg only for something below 1, so no exact
    // easing curve is fixed here.
    struct Moment {
        int frame;
        float fg;
        float bg;
        bool bgActive;
    };
    // At 60 frames a second: in from 0.4 s to 0.8 s, held to 1.2 s, out by 1.6 s, gone by 1.9 s.
    const Moment moments[] = {{20, 0.0f, 1.0f, true},   {40, -1.0f, 1.0f, true}, {60, 1.0f, 1.0f, true},
                              {70, 1.0f, 1.0f, true},   {85, -1.0f, 1.0f, true}, {95, -1.0f, 1.0f, true},
                              {103, 0.0f, -1.0f, true}, {125, 0.0f, 0.0f, false}};
    // One frame has already run above, so the first move is 20 - 1 = 19 steps. Row 40 is then
    // about 0.67 s, inside the fade in, and row 103 about 1.72 s, when the foreground is gone and
    // the background is still fading.
    int frame = 1;
    for (const auto& m : moments) {
        t.step(m.frame - frame);
        frame = m.frame;
        if (m.fg >= 0.0f) {
            EXPECT_NEAR(fgAlpha(), m.fg, 1e-3f) << "frame " << m.frame;
        } else {
            EXPECT_GT(fgAlpha(), 0.0f) << "frame " << m.frame;
            EXPECT_LT(fgAlpha(), 1.0f) << "frame " << m.frame;
        }
        if (m.bg >= 0.0f) {
            EXPECT_NEAR(bgAlpha(), m.bg, 1e-3f) << "frame " << m.frame;
        } else {
            EXPECT_LT(bgAlpha(), 1.0f) << "frame " << m.frame;
        }
        EXPECT_EQ(overlayBG->activeSelf(), m.bgActive) << "frame " << m.frame;
    }
}

TEST_F(HomeScreenControllerTest, WithNoFadeTimeTheOverlayIsOnlyColored) {
    auto& c = build();
    // Set before the first step, when the controller decides whether to fade.
    c.fadeTime = 0.0f;
    // Hidden on purpose: if the controller touched the background's active state, the last check
    // would notice.
    overlayBG->setActive(false);
    // 2.5 seconds, longer than the whole normal overlay takes, so a fade that ran anyway would
    // have changed the alphas by now.
    t.step(150);
    EXPECT_EQ(overlayImage->color().a, 1.0f);
    EXPECT_FLOAT_EQ(fgAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(bgAlpha(), 1.0f);
    EXPECT_FALSE(overlayBG->activeSelf()) << "left as the scene made it";
}

TEST_F(HomeScreenControllerTest, TheSettingsAndTheSettingsPanelAreReadyOnTheFirstFrame) {
    // Stored before the controller exists, so musicEnabled can turn false only by being read from
    // the store.
    store().setInt("MusicEnabled", 0);
    auto& c = build();
    auto& panelObject = t.create("panel");
    auto& panel = panelObject.addComponent<app::AudioPanel>();
    panel.store = &store();
    c.audioPanel = &panel;
    t.step();
    EXPECT_FALSE(app::AudioModel::musicEnabled);
    EXPECT_FALSE(panelObject.activeSelf()) << "the panel starts hidden";
    // The controller makes itself the panel's delegate, along with hiding the panel, during the
    // first step.
    EXPECT_EQ(panel.panelDelegate.get(), &c);
}

TEST_F(HomeScreenControllerTest, TheBackKeyClosesAnOpenHelpOrSettingsWindowFirstAndQuitsFromTheBareScreen) {
    auto& c = build();
    app::InstructionsContent content;
    content.pages.push_back({});
    content.pages[0].title = "Rules";
    auto rules = app::buildInstructionsView(t.scene(), nullptr, t.engine.pictures(), content);
    content.pages[0].title = "Scoring";
    auto guide = app::buildInstructionsView(t.scene(), nullptr, t.engine.pictures(), content);
    c.basicRules = rules.view;
    c.scoreGuide = guide.view;
    auto& panelObject = t.create("panel");
    auto& panel = panelObject.addComponent<app::AudioPanel>();
    panel.store = &store();
    c.audioPanel = &panel;
    t.step();
    // Hides both windows by hand after their first frame, so that the rows below start from the
    // bare screen and open one window at a time.
    rules.view->sceneObject().setActive(false);
    guide.view->sceneObject().setActive(false);

    // Pairs the way to open a window with the way to tell that it is open, because the settings
    // panel is judged by its object's active state and the help views by isVisible().
    struct Row {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const Row rows[] = {
        {"the rules", [&] { c.showRules(); }, [&] { return rules.view->isVisible(); }},
        {"the score guide", [&] { c.showScoreGuide(); }, [&] { return guide.view->isVisible(); }},
        {"the settings", [&] { panel.show(); }, [&] { return panelObject.activeSelf(); }},
    };
    for (const auto& row : rows) {
        row.open();
        t.step(30);
        ASSERT_TRUE(row.isOpen()) << row.name;
        t.pointer.backKey();
        t.step(30);
        EXPECT_FALSE(row.isOpen()) << row.name << " closed by the back key";
        EXPECT_EQ(os->quitCount(), 0) << row.name << ": the app stays";
    }
    // Nothing is open any more, so the same key that closed the windows now reaches the quit. The
    // count goes from 0 to exactly 1.
    t.pointer.backKey();
    t.step();
    EXPECT_EQ(os->quitCount(), 1) << "from the bare home screen the back key quits without asking";
}

TEST_F(HomeScreenControllerTest, OnePressStartsOneLaunchHoweverQuicklyASecondTapFollows) {
    use(Product::Klondike, false);
    // This local is the controller and hides the fixture's panel pointer of the same name.
    auto& solo = build();
    t.step();
    size_t before = analytics->events().size();
    solo.PlayCurrent();
    t.step(7);  // a second tap about 120 ms later
    solo.PlayCurrent();
    // A different button is refused as well: the guard belongs to the controller's launch, not to
    // one Play method.
    solo.PlaySpider();
    EXPECT_EQ(eventsSince(before), std::vector<std::string>{"home Singleplayer"});
    stepUntilLoaded();
    // One more second after the load, so that a second load queued behind the first would show up
    // in the list.
    t.step(60);
    EXPECT_EQ(loaded, std::vector<std::string>{"solitaireScene"});

    loaded.clear();
    use(Product::Klondike, true);
    auto& tournament = build();
    t.step();
    tourney->clearCalls();
    before = analytics->events().size();
    tournament.PlayMultiplayer();
    t.step(7);
    tournament.PlayMultiplayer();
    tournament.PlayCurrent();
    // 40 frames are twice the 20 after which the other test sees the platform called, so a second
    // launch would have been recorded too.
    t.step(40);
    EXPECT_EQ(eventsSince(before), std::vector<std::string>{"home Multiplayer"});
    EXPECT_EQ(tourney->calls(), std::vector<std::string>{"launch null"});
    EXPECT_TRUE(loaded.empty());
}

// The guard against double launches must not close when the scene is missing, or the button would
// stay dead on a screen that never goes away. The second press proves it: had the first one closed
// the guard, only one error would be logged.
TEST_F(HomeScreenControllerTest, AGameThatIsNotBuiltStartsNoLaunchSoItsPlayCanBePressedAgain) {
    use(Product::Quintan, false);
    engine::LogCapture log;
    auto& c = build();
    t.step();
    c.PlayCurrent();
    t.step(60);
    c.PlayCurrent();
    t.step(60);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u) << "one error a press";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "quintanGameScene"));
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
