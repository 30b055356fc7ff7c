#include "app/home/HomeScenes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/screens/InstructionsView.h"
#include "app/sound/AudioModel.h"
#include "app/sound/AudioPanel.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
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
    void SetUp() override {
        HomeFixture::SetUp();
        app::registerHomeScenes(t.engine);
        for (Product p : {Product::Klondike, Product::Tandrel, Product::TriPeaks}) {
            const std::string name = AppModel::GameScene(p);
            if (!t.engine.scenes().has(name))
                t.engine.scenes().add(name, [this, name](engine::Scene&) { loaded.push_back(name); });
        }
    }

    // Loads the product's home scene and lets its overlay and intro finish.
    void open(Product product, bool tournament) {
        use(product, tournament);
        const bool landscape = AppModel::OrientationLandscape(product);
        t.engine.device().setScreenSize(landscape ? 960 : 540, landscape ? 540 : 960);
        t.engine.scenes().loadNow(AppModel::HomeScene());
        t.step(6 * 60);
    }

    engine::SceneObject& named(const std::string& name) {
        auto* object = t.scene().find(name);
        if (!object) throw std::runtime_error("no active object named " + name);
        return *object;
    }

    // The first descendant of `object` with this name, or null.
    static engine::SceneObject* child(const engine::SceneObject& object, const std::string& name) {
        for (auto* c : object.children()) {
            if (c->name() == name) return c;
            if (auto* deeper = child(*c, name)) return deeper;
        }
        return nullptr;
    }

    static engine::Vec2 centreOf(const engine::SceneObject& object) {
        auto corners = object.rectTransform()->worldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }

    // True when the whole rectangle lies on the screen and a touch at its middle reaches it.
    bool pressable(const engine::SceneObject& object) {
        auto corners = object.rectTransform()->worldCorners();
        const auto& screen = t.engine.device();
        for (const auto& c : corners)
            if (c.x < 0.0f || c.y < 0.0f || c.x > screen.screenWidth || c.y > screen.screenHeight)
                return false;
        return t.engine.events().raycast(centreOf(object)) == &object;
    }

    void press(const engine::SceneObject& object) {
        t.pointer.touchDown(centreOf(object));
        t.step();
        t.pointer.touchUp();
        t.step();
    }

    std::vector<std::string> loaded;
};

TEST_F(HomeScenesTest, EveryHomeSceneShowsItsProductAndButtonsThePlayerCanPress) {
    struct Case {
        Product product;
        bool tournament;
        const char* playButtonPanel;
    };
    const Case cases[] = {
        {Product::Klondike, false, "SoloPanel"},      {Product::Spider, false, "SoloPanel"},
        {Product::Pyramid, false, "SoloPanel"},       {Product::GolfSolitaire, false, "SoloPanel"},
        {Product::Tandrel, true, "MultiplayerPanel"}, {Product::Freecell, false, "SoloPanel"},
        {Product::TriPeaks, false, "SoloPanel"},      {Product::TriPeaks, true, "MultiplayerPanel"},
        {Product::Hilo, false, "SoloPanel"},
    };
    for (const auto& c : cases) {
        const std::string product(AppModel::nameOf(c.product));
        open(c.product, c.tournament);
        EXPECT_EQ(t.engine.scenes().activeScene(), AppModel::HomeScene());
        for (const auto& kind : app::homeSceneKinds()) {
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
        EXPECT_EQ(child(named("Overlay"), "OverlayBG")->activeSelf(), false)
            << product << ": the overlay has uncovered the screen";
    }
}

TEST_F(HomeScenesTest, WhileTheButtonsPopInATapReachesOnlyTheButtonUnderIt) {
    use(Product::Klondike, false);
    t.engine.device().setScreenSize(540, 960);
    t.engine.scenes().loadNow("homeScene");
    t.step();
    auto& panel = named("SoloPanel");
    const char* names[] = {"Play", "HowToPlay", "Scoring"};
    for (int frame = 1; frame < 6 * 60; ++frame) {
        t.step();
        for (const char* name : names) {
            auto* button = child(panel, name);
            auto* hit = t.engine.events().raycast(centreOf(*button));
            EXPECT_TRUE(hit == nullptr || hit == button || hit->name() == "OverlayBG")
                << name << " at frame " << frame << " is covered by " << hit->name();
        }
    }
}

TEST_F(HomeScenesTest, EndToEndPlayOnTheKlondikeHomeScreenLoadsTheSolitaireScene) {
    open(Product::Klondike, false);
    EXPECT_EQ(events(), std::vector<std::string>{"view Home"});
    ASSERT_TRUE(app::AudioModel::activeMusic);
    EXPECT_TRUE(sounding(*app::AudioModel::activeMusic)) << "the home music plays";

    press(*child(named("SoloPanel"), "Play"));
    EXPECT_EQ(events(), (std::vector<std::string>{"view Home", "home Singleplayer"}));
    for (int i = 0; i < 120 && t.engine.scenes().activeScene() != "solitaireScene"; ++i) t.step();
    EXPECT_EQ(t.engine.scenes().activeScene(), "solitaireScene");
}

TEST_F(HomeScenesTest, EndToEndTheTournamentButtonOpensThePlatformBehindTheBlocker) {
    open(Product::TriPeaks, true);
    tourney->clearCalls();
    press(*child(named("MultiplayerPanel"), "Play"));
    EXPECT_EQ(events(), (std::vector<std::string>{"view Home", "home Multiplayer"}));
    EXPECT_FALSE(sounding(*app::AudioModel::activeMusic)) << "the music stopped at once";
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

}  // namespace

namespace {

// The home screen over the local platform with its lobby, pressed with a finger as a player does.
TEST_F(HomeScenesTest, EndToEndTheLobbysExitComesBackToAnUntouchedHomeScreen) {
    engine::test::TempFolder folder;
    platform::TourneyOptions options;
    options.enabled = true;
    options.matchFile = folder / "matches.json";
    std::ofstream(options.matchFile)
        << R"({"matches": [{"id": "a", "name": "A", "seed": 1, "rules": {}, "cash": false}]})";
    auto local = options.install(t.engine.scenes(), folder.path());
    open(Product::Klondike, true);
    press(*child(named("MultiplayerPanel"), "Play"));
    t.step(20);
    ASSERT_EQ(t.engine.scenes().activeScene(), "tourneyLobby");

    // With the mouse, as on the desktop: the lobby's Exit under it.
    auto& exit = named("Exit");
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
        if (auto* view = o->getComponent<app::InstructionsView>()) helpShown += view->isShown;
        for (auto* c : o->children()) stack.push_back(c);
    }
    EXPECT_EQ(helpShown, 0) << "the tap on Exit opened nothing on the home screen";
    platform::TourneyPlatform::install(nullptr);
}

}  // namespace
