/*
 * Checks how the start scene is picked from three inputs: an optional scene name asked for, the
 * scenes registered with the engine, and the product and mode in the installed build config. The
 * result carries a name, a notice and an error: a missing home scene falls back to the test scene
 * with a notice, while an unregistered name that was asked for gives an error and no name. The
 * config is global state, so it has to be installed before the choice is made.
 */
#include "apps/cardgames/StartScene.h"

#include <gtest/gtest.h>

#include "app/config/VarnexBuildConfig.h"
#include "apps/cardgames/TestScene.h"
#include "support/TestEngine.h"

namespace {

using app::AppModel;
using app::VarnexBuildConfig;
using cardgames::chooseStartScene;
using GameConfig = AppModel::GameConfig;

class StartSceneTest : public ::testing::Test {
protected:
    // Leaves every home scene unregistered, so a test that needs one adds it. The last test's
    // error text lists these two names, so another registration here changes that text.
    void SetUp() override {
        auto& scenes = test.engine.scenes();
        scenes.add(cardgames::engineTestSceneName, [](engine::Scene&) {});
        scenes.add("tourneyLobby", [](engine::Scene&) {});
        use(GameConfig::Klondike, false);
    }
    // The installed config outlives the fixture object, so it is dropped here to keep it from
    // reaching the next test.
    void TearDown() override { VarnexBuildConfig::unload(); }

    static void use(GameConfig product, bool tournament) {
        VarnexBuildConfig build;
        build.ActiveConfig = product;
        build.TourneyEnabled = tournament;
        VarnexBuildConfig::install(build);
    }

    testing_support::TestEngine test;
};

TEST_F(StartSceneTest, AnUnbuiltHomeSceneStartsTheTestSceneAndSaysWhichAndWhy) {
    auto start = chooseStartScene(std::nullopt, test.engine.scenes());
    EXPECT_EQ(start.name, "engineTest");
    EXPECT_EQ(start.error, "");
    EXPECT_EQ(
        start.notice,
        "Klondike (solo): the home scene \"homeScene\" is not built yet; the engine's test scene starts "
        "instead");

    // Changing the product changes the home scene's name too: here it gains "-landscape".
    use(GameConfig::TriPeaks, true);
    start = chooseStartScene(std::nullopt, test.engine.scenes());
    EXPECT_EQ(start.name, "engineTest");
    EXPECT_EQ(
        start.notice,
        "TriPeaks (tournament mode): the home scene \"homeScene-landscape\" is not built yet; the engine's "
        "test scene starts instead");
}

TEST_F(StartSceneTest, ABuiltHomeSceneStartsWithoutANotice) {
    test.engine.scenes().add("homeScenePoker", [](engine::Scene&) {});
    use(GameConfig::Poker, false);
    auto start = chooseStartScene(std::nullopt, test.engine.scenes());
    EXPECT_EQ(start.name, "homeScenePoker");
    EXPECT_EQ(start.notice, "");
}

TEST_F(StartSceneTest, TheStartLineNamesTheProductItsModeAndTheScene) {
    // The product and mode come from the installed config; the scene name is just quoted,
    // registered or not.
    EXPECT_EQ(cardgames::startLine("homeScene"), "Klondike (solo): starts in \"homeScene\"");
    use(GameConfig::TriPeaks, true);
    EXPECT_EQ(cardgames::startLine("tourneyLobby"), "TriPeaks (tournament mode): starts in \"tourneyLobby\"");
}

TEST_F(StartSceneTest, SceneStartsARegisteredSceneAndRefusesAnyOther) {
    auto start = chooseStartScene("tourneyLobby", test.engine.scenes());
    EXPECT_EQ(start.name, "tourneyLobby");
    EXPECT_EQ(start.notice, "");
    EXPECT_EQ(start.error, "");

    // A name asked for outright gets no fallback, unlike the missing home scene above.
    start = chooseStartScene("homeScene", test.engine.scenes());
    EXPECT_EQ(start.name, "");
    EXPECT_EQ(
        start.error,
        "--scene: no scene \"homeScene\" is registered (the registered ones: engineTest, tourneyLobby)");
}

}  // namespace
