/*
 * Loads registered home scenes into a test engine and drives them with simulated touches, mouse
 * clicks and key presses, then checks what the player can see, press and start. Most tests go
 * through open(), which selects the product and mode, sizes the screen, loads the scene and lets
 * the overlay and intro run out; presses made sooner could land on the overlay. Objects are then
 * found by name and touched at their centre. Results are read back from the analytics events, the
 * `loaded` list filled by the stub game scenes, the tournament platform's calls, the settings
 * store and the log.
 */
#include "app/home/HomeScenes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/home/HomeCard.h"
#include "app/home/HomeProducts.h"
#include "app/screens/InstructionsView.h"
#include "app/sound/AudioModel.h"
#include "app/sound/AudioPanel.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyDriver.h"
#include "platform/tourney/TourneyOptions.h"
#include "support/TempFolder.h"
#include "tests/app/home/HomeTestSupport.h"

namespace {

using app::AppModel;
using Product = AppModel::GameConfig;

// The home scenes as the app registers them, on a phone-sized screen, played through the
// event system. The game scenes are stubs that only record their loads.
class HomeScenesTest : public hometest::HomeFixture {
protected:
    // The base fixture comes first because it prepares what the rest works on. The home scenes are
    // registered before the stubs, so the has() check below sees names that are already taken and
    // adds a stub only for the others.
    void SetUp() override {
        HomeFixture::SetUp();
        app::registerHomeScenes(t.engine);
        // Quintan's game is left out: its Play finds no scene, as a build without the game would.
        for (Product p : {Product::Klondike, Product::Tandrel, Product::TriPeaks, Product::Poker,
                          Product::Flenz21, Product::Cribbage}) {
            // The name is copied into the stub's callback, because the callback runs at a later
            // load, long after this loop variable is gone.
            const std::string name = AppModel::GameScene(p);
            if (!t.engine.scenes().has(name))
                t.engine.scenes().add(name, [this, name](engine::Scene&) { loaded.push_back(name); });
        }
    }

    // Loads the product's home scene and lets its overlay and intro finish.
    void open(Product product, bool tournament) {
        // The product must be selected first, since HomeScene() takes no argument and answers for
        // the current selection. The screen size is set before the load so that the scene is built
        // for the right shape: 960 by 540 for a landscape product, 540 by 960 otherwise. The 360
        // frames after it are six seconds at 60 frames a second.
        use(product, tournament);
        const bool landscape = AppModel::OrientationLandscape(product);
        t.engine.device().setScreenSize(landscape ? 960 : 540, landscape ? 540 : 960);
        t.engine.scenes().loadNow(AppModel::HomeScene());
        t.step(6 * 60);
    }

    // Throws instead of returning null, so a missing object ends the test with its name in the
    // message rather than with a crash. A hidden object counts as missing; use child() from a
    // visible parent to reach one.
    engine::SceneObject& named(const std::string& name) {
        auto* object = t.scene().find(name);
        if (!object) throw std::runtime_error("no active object named " + name);
        return *object;
    }

    // The first descendant of `object` with this name, or null.
    static engine::SceneObject* child(const engine::SceneObject& object, const std::string& name) {
        // The search goes depth first: a child is compared before its own descendants, and its
        // whole subtree is searched before the next sibling. Inactive objects are found too, which
        // the check of the hidden OverlayBG relies on.
        for (auto* c : object.children()) {
            if (c->name() == name) return c;
            if (auto* deeper = child(*c, name)) return deeper;
        }
        return nullptr;
    }

    // Corners 0 and 2 are diagonally opposite, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230). The object must have a rect transform. The result is used
    // directly as a pointer position.
    static engine::Vec2 centreOf(const engine::SceneObject& object) {
        auto corners = object.rectTransform()->worldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }

    // True when the whole rectangle lies on the screen and a touch at its middle reaches it.
    bool pressable(const engine::SceneObject& object) {
        // A corner exactly on the screen's edge still counts as inside. One corner beyond it is
        // enough to fail, even when the middle could be touched.
        auto corners = object.rectTransform()->worldCorners();
        const auto& screen = t.engine.device();
        for (const auto& c : corners)
            if (c.x < 0.0f || c.y < 0.0f || c.x > screen.screenWidth || c.y > screen.screenHeight)
                return false;
        // The hit must be this very object. If something lies over its middle, or a child takes
        // the touch instead, the object does not count as pressable.
        return t.engine.events().raycast(centreOf(object)) == &object;
    }

    // The touch goes down and up in different frames, so the event system gets a frame with the
    // finger down before the release. The second step lets the release take effect before the
    // caller checks anything.
    void press(const engine::SceneObject& object) {
        t.pointer.touchDown(centreOf(object));
        t.step();
        t.pointer.touchUp();
        t.step();
    }

    // True when an active label of the scene reads `text`.
    bool showsText(const std::string& text) {
        // Root objects are copied into a vector because labelUnder() uses its argument as the work
        // stack and empties it.
        return labelUnder(
            std::vector<engine::SceneObject*>(t.scene().roots().begin(), t.scene().roots().end()), text);
    }
    // True when a help window is up with a label that reads `text`.
    bool helpShows(const std::string& text) {
        // Only the part of the scene below a visible help view is searched for the text, so the
        // same words on the logo or on a button do not count as help.
        std::vector<engine::SceneObject*> stack(t.scene().roots().begin(), t.scene().roots().end());
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            if (auto* view = o->getComponent<app::InstructionsView>(); view && view->isVisible())
                if (labelUnder({o}, text)) return true;
            for (auto* c : o->children()) stack.push_back(c);
        }
        return false;
    }
    // Takes the starting objects by value and uses them as the stack of a depth-first walk. An
    // inactive object is dropped together with its children, since nothing below it can show. The
    // text must match exactly; part of a label is not enough.
    static bool labelUnder(std::vector<engine::SceneObject*> stack, const std::string& text) {
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            if (auto* label = o->getComponent<engine::TextLabel>(); label && label->text() == text)
                return true;
            for (auto* c : o->children()) stack.push_back(c);
        }
        return false;
    }

    // Counts objects that carry a T, whether active or not. The comparison adds 0 or 1, so an
    // object with two such components would still count once.
    template <class T>
    int countOf() {
        int n = 0;
        std::vector<engine::SceneObject*> stack(t.scene().roots().begin(), t.scene().roots().end());
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            n += o->getComponent<T>() != nullptr;
            for (auto* c : o->children()) stack.push_back(c);
        }
        return n;
    }

    // Names of the stub game scenes in the order they were loaded. Tests that run several cases
    // clear it before each one.
    std::vector<std::string> loaded;
};

// Runs through the home screens one after the other in a single engine. The product name is added
// to the messages because one loop covers the whole table.
TEST_F(HomeScenesTest, EveryHomeSceneShowsItsProductAndButtonsThePlayerCanPress) {
    struct Case {
        Product product;
        bool tournament;
        const char* playButtonPanel;
    };
    // A product with both modes has a row for each, since the mode decides which panel is shown.
    // The last column names the panel that must hold the three buttons; the other one must be
    // hidden.
    const Case cases[] = {
        {Product::Klondike, false, "SoloPanel"},      {Product::Spider, false, "SoloPanel"},
        {Product::Pyramid, false, "SoloPanel"},       {Product::GolfSolitaire, false, "SoloPanel"},
        {Product::Tandrel, true, "MultiplayerPanel"}, {Product::Freecell, false, "SoloPanel"},
        {Product::TriPeaks, false, "SoloPanel"},      {Product::TriPeaks, true, "MultiplayerPanel"},
        {Product::Hilo, false, "SoloPanel"},          {Product::Poker, false, "SoloPanel"},
        {Product::Poker, true, "MultiplayerPanel"},   {Product::Quintan, false, "SoloPanel"},
        {Product::Flenz21, false, "SoloPanel"},       {Product::Cribbage, false, "SoloPanel"},
    };
    for (const auto& c : cases) {
        const std::string product(AppModel::nameOf(c.product));
        open(c.product, c.tournament);
        EXPECT_EQ(t.engine.scenes().activeScene(), AppModel::HomeScene());
        for (const auto& kind : app::homeSceneKinds()) {
            // Only the scene kind that is loaded now matters. Within it, the active product's
            // title must be found and the titles of products sharing the scene must not, which
            // works because find() skips hidden objects.
            if (kind.name != AppModel::HomeScene()) continue;
            for (Product other : kind.products) {
                const std::string title = std::string(AppModel::nameOf(other)) + "Title";
                EXPECT_EQ(t.scene().find(title) != nullptr, other == c.product) << product << ": " << title;
            }
        }
        auto& panel = named(c.playButtonPanel);
        EXPECT_EQ(t.scene().find(c.tournament ? "SoloPanel" : "MultiplayerPanel"), nullptr) << product;
        for (const char* button : {"Play", "HowToPlay", "Scoring"}) {
            auto* object = child(panel, button);
            ASSERT_NE(object, nullptr) << product << ": " << button;
            EXPECT_TRUE(pressable(*object)) << product << ": " << button;
        }
        EXPECT_TRUE(pressable(named("SettingsButton"))) << product;
        EXPECT_TRUE(pressable(named("HelpButton"))) << product;
        auto& promotions = named(app::promotionAnchorName);
        EXPECT_NE(child(promotions, "PromoStrip"), nullptr) << product << ": the strip of further games";
        EXPECT_TRUE(pressable(*child(promotions, "MoreGamesButton"))) << product;
        // OverlayBG is fetched with child() because it should be inactive by now, and named()
        // would throw for it.
        EXPECT_EQ(child(named("Overlay"), "OverlayBG")->activeSelf(), false)
            << product << ": the overlay has uncovered the screen";
    }
}

// Steps frame by frame through the intro instead of calling open(), which would skip the very
// frames under test. A button growing into place must not lie over the middle of a neighbour, or a
// tap would start the wrong action.
TEST_F(HomeScenesTest, WhileTheButtonsPopInATapReachesOnlyTheButtonUnderIt) {
    use(Product::Klondike, false);
    t.engine.device().setScreenSize(540, 960);
    t.engine.scenes().loadNow("homeScene");
    t.step();
    auto& panel = named("SoloPanel");
    const char* names[] = {"Play", "HowToPlay", "Scoring"};
    // Starts at 1 because one frame has already run since the load.
    for (int frame = 1; frame < 6 * 60; ++frame) {
        t.step();
        for (const char* name : names) {
            auto* button = child(panel, name);
            auto* hit = t.engine.events().raycast(centreOf(*button));
            // No hit is fine while a button cannot be touched yet, and so is the overlay that
            // still covers the screen. The message may use hit->name() because it is built only on
            // failure, and a null hit passes.
            EXPECT_TRUE(hit == nullptr || hit == button || hit->name() == "OverlayBG")
                << name << " at frame " << frame << " is covered by " << hit->name();
        }
    }
}

TEST_F(HomeScenesTest, EndToEndPlayOnTheKlondikeHomeScreenLoadsTheSolitaireScene) {
    open(Product::Klondike, false);
    EXPECT_EQ(events(), std::vector<std::string>{"view Home"});
    // An assertion rather than an expectation, because the next line dereferences the music.
    ASSERT_TRUE(app::AudioModel::activeMusic);
    EXPECT_TRUE(sounding(*app::AudioModel::activeMusic)) << "the home music plays";

    press(*child(named("SoloPanel"), "Play"));
    EXPECT_EQ(events(), (std::vector<std::string>{"view Home", "home Singleplayer"}));
    // The load does not happen in the frame of the press, so the loop waits for it, at most 120
    // frames or two seconds, and stops as soon as the scene has changed.
    for (int i = 0; i < 120 && t.engine.scenes().activeScene() != "solitaireScene"; ++i) t.step();
    EXPECT_EQ(t.engine.scenes().activeScene(), "solitaireScene");
}

TEST_F(HomeScenesTest, EndToEndTheTournamentButtonOpensThePlatformBehindTheBlocker) {
    open(Product::TriPeaks, true);
    // Drops calls made while the home screen was opening, so the comparison below sees only what
    // the press caused.
    tourney->clearCalls();
    press(*child(named("MultiplayerPanel"), "Play"));
    EXPECT_EQ(events(), (std::vector<std::string>{"view Home", "home Multiplayer"}));
    EXPECT_FALSE(sounding(*app::AudioModel::activeMusic)) << "the music stopped at once";
    // A third of a second, enough for the blocker to cover the screen and the platform to be
    // called behind it.
    t.step(20);
    EXPECT_EQ(tourney->calls(), std::vector<std::string>{"launch null"});
    EXPECT_TRUE(loaded.empty()) << "the platform, not the home screen, starts the game";
}

TEST_F(HomeScenesTest, EndToEndTheSettingsPanelChangesAndStoresTheSound) {
    open(Product::Freecell, false);
    EXPECT_EQ(t.scene().find("AudioPanel"), nullptr) << "it starts hidden";
    press(named("SettingsButton"));
    t.step(30);
    press(named("SoundSwitch"));
    EXPECT_FALSE(app::AudioModel::audioEnabled);
    // The default of -1 differs from both on and off, so reading 0 proves that the switch wrote
    // the key.
    EXPECT_EQ(store().getInt("AudioEnabled", -1), 0);
    press(named("HapticSwitch"));
    EXPECT_EQ(store().getInt("Setting-haptic", -1), 0);
    press(named("Close"));
    t.step(30);
    EXPECT_EQ(t.scene().find("AudioPanel"), nullptr);

    // The next home screen starts from what the player chose.
    t.engine.scenes().loadNow(AppModel::HomeScene());
    t.step();
    EXPECT_FALSE(app::AudioModel::audioEnabled);
    EXPECT_FALSE(app::AudioModel::hapticEnabled());
}

// Takes these products through a whole visit: logo, help, scoring, settings, then Play. The
// product whose game scene is not registered must stay on its home screen and log one error that
// names the scene.
TEST_F(HomeScenesTest, EndToEndTheFourLastProductsHomeScreensShowTheirGameTheirHelpAndPlayIt) {
    struct Case {
        Product product;
        const char* event;
        const char* scene;
        bool built;
    };
    const Case cases[] = {
        {Product::Poker, "home Poker", "pokerGameScene", true},
        {Product::Quintan, "home Singleplayer", "quintanGameScene", false},
        {Product::Flenz21, "home 21 Flenz", "flenz21GameScene", true},
        {Product::Cribbage, "home Cribbage", "cribbageGameScene", true},
    };
    for (const auto& c : cases) {
        const std::string product(AppModel::nameOf(c.product));
        const app::HomeProduct& face = app::homeProduct(c.product);
        // A new capture for each row, so one product's log lines cannot count for the next.
        engine::LogCapture log;
        loaded.clear();
        open(c.product, false);
        EXPECT_EQ(t.engine.scenes().activeScene(), AppModel::HomeScene()) << product;
        ASSERT_NE(t.scene().find(product + "Title"), nullptr) << product;
        EXPECT_TRUE(showsText(face.title)) << product << ": its name on the logo";
        EXPECT_EQ(countOf<app::HomeCard>(), 5)
            << product << ": the shared card fan, with no intro of its own";

        press(*child(named("SoloPanel"), "HowToPlay"));
        t.step(30);
        EXPECT_TRUE(helpShows(face.rules.front().title)) << product;
        EXPECT_TRUE(helpShows(face.rules.front().body)) << product;
        // The back key must be used up by the open window. The quit count checked further down
        // covers the three back keys of this row together.
        t.pointer.backKey();
        t.step(30);
        EXPECT_FALSE(helpShows(face.rules.front().title)) << product << ": the back key closes the help";
        press(*child(named("SoloPanel"), "Scoring"));
        t.step(30);
        EXPECT_TRUE(helpShows(face.scoring.front().title)) << product;
        t.pointer.backKey();
        t.step(30);
        EXPECT_FALSE(helpShows(face.scoring.front().title)) << product;
        press(named("SettingsButton"));
        t.step(30);
        EXPECT_NE(t.scene().find("AudioPanel"), nullptr) << product;
        t.pointer.backKey();
        t.step(30);
        EXPECT_EQ(t.scene().find("AudioPanel"), nullptr) << product << ": the back key closes the settings";
        EXPECT_EQ(os->quitCount(), 0) << product;

        // Remembers how many events exist before the press, so that eventsSince() returns only
        // those it adds. The log is cleared for the same reason: errors counted below belong to
        // Play alone.
        const size_t before = analytics->events().size();
        log.clear();
        press(*child(named("SoloPanel"), "Play"));
        EXPECT_EQ(eventsSince(before), std::vector<std::string>{c.event}) << product;
        // For a registered game this ends at the load. For the missing one it runs the full two
        // seconds, which gives a late, unwanted load time to show up.
        for (int i = 0; i < 120 && loaded.empty(); ++i) t.step();
        if (c.built) {
            EXPECT_EQ(loaded, std::vector<std::string>{c.scene}) << product;
            EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << product;
        } else {
            EXPECT_TRUE(loaded.empty()) << product;
            EXPECT_EQ(t.engine.scenes().activeScene(), AppModel::HomeScene())
                << product << ": the home screen stays";
            EXPECT_EQ(log.count(engine::LogLevel::Error), 1u) << product;
            EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.scene)) << product;
        }
        if (c.product == Product::Flenz21) {
            EXPECT_TRUE(log.contains("PLAY FLENZ - I HOPE"));
        }
    }
}

// Registers an extra scene that is built with one custom intro for Poker. The intro gets the title
// and cards objects to fill, and the shared title, card fan and pop-in animation must then all
// stay away.
TEST_F(HomeScenesTest, AGamesOwnIntroTakesThePlaceOfTheSharedTitleAndCardFan) {
    int built = 0;
    std::string titleName;
    std::string cardsName;
    app::HomeIntros intros{{Product::Poker, [&](const app::HomeIntroSite& site) {
                                ++built;
                                titleName = site.title.name();
                                cardsName = site.cards.name();
                                site.scene.createRect("PokerIntroArt", &site.title);
                            }}};
    const app::HomeSceneServices services{t.engine.scenes(), t.engine.store(), t.engine.input(),
                                          t.engine.pictures()};
    const app::HomeSceneKind* poker = nullptr;
    for (const auto& kind : app::homeSceneKinds())
        if (kind.name == "homeScenePoker") poker = &kind;
    ASSERT_NE(poker, nullptr);
    // The callback holds references to locals of this test, as does the intro itself, so this
    // scene may be loaded only while the test is running.
    t.engine.scenes().add("pokerHomeWithIntro", [&](engine::Scene& scene) {
        app::buildHomeScene(scene, services, *poker, intros);
    });
    use(Product::Poker, false);
    t.engine.device().setScreenSize(540, 960);
    t.engine.scenes().loadNow("pokerHomeWithIntro");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(titleName, "PokerTitle");
    EXPECT_EQ(cardsName, "PokerCards");
    t.step();
    EXPECT_NE(t.scene().find("PokerIntroArt"), nullptr) << "the game's title art shows";
    EXPECT_EQ(countOf<app::HomeCard>(), 0) << "no shared card fan";
    EXPECT_FALSE(showsText("Poker")) << "no shared title";
    auto& logo = named("Logo");
    auto& play = *child(named("SoloPanel"), "Play");
    for (int frame = 0; frame < 5 * 60; ++frame) {
        t.step();
        // The shared intro would change these scales, so a constant 1 over five seconds shows that
        // it never ran. Asserting stops at the first bad frame instead of reporting up to 300 of
        // them.
        ASSERT_NEAR(logo.transform().localScale().x, 1.0f, 1e-5f)
            << "the shared intro leaves the logo at frame " << frame;
        ASSERT_NEAR(play.transform().localScale().x, 1.0f, 1e-5f) << "and the buttons at frame " << frame;
    }
    ASSERT_TRUE(app::AudioModel::activeMusic);
    EXPECT_TRUE(sounding(*app::AudioModel::activeMusic)) << "the home music still plays";
}

}  // namespace

namespace {

// The home screen over the local platform with its lobby, pressed with a finger as a player does.
TEST_F(HomeScenesTest, EndToEndTheLobbysExitComesBackToAnUntouchedHomeScreen) {
    engine::test::TempFolder folder;
    platform::TourneyOptions options;
    options.enabled = true;
    options.matchFile = folder / "matches.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the platform is installed with it.
    std::ofstream(options.matchFile)
        << R"({"matches": [{"id": "a", "name": "A", "seed": 1, "rules": {}, "cash": false}]})";
    auto local = options.install(t.engine.scenes(), folder.path());
    open(Product::Klondike, true);
    press(*child(named("MultiplayerPanel"), "Play"));
    t.step(20);
    ASSERT_EQ(t.engine.scenes().activeScene(), "tourneyLobby");

    // With the mouse, as on the desktop: the lobby's Exit under it.
    auto& exit = named("Exit");
    // Unlike press(), the move, the button down and the button up all come between two frames. The
    // 60 frames after them leave time for the return home and for a stray click to open something
    // there.
    t.pointer.mouseMove(centreOf(exit));
    t.pointer.mouseDown(centreOf(exit));
    t.pointer.mouseUp();
    t.step(60);
    EXPECT_EQ(t.engine.scenes().activeScene(), "homeScene");
    int helpShown = 0;
    std::vector<engine::SceneObject*> stack(t.scene().roots().begin(), t.scene().roots().end());
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        // Looks at hidden objects too and reads the view's own flag, so a help window that was
        // only asked to open is also counted.
        if (auto* view = o->getComponent<app::InstructionsView>()) helpShown += view->isShown;
        for (auto* c : o->children()) stack.push_back(c);
    }
    EXPECT_EQ(helpShown, 0) << "the tap on Exit opened nothing on the home screen";
    // The installed platform is global, so it is removed before `local` and the temporary folder
    // are destroyed at the end of the test.
    platform::TourneyPlatform::install(nullptr);
}

}  // namespace
