#include "apps/cardgames/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/VarnexBuildConfig.h"
#include "app/home/HomeScenes.h"
#include "games/freecell/FreecellScene.h"
#include "games/golf/GolfScene.h"
#include "games/hilo/HiloScene.h"
#include "games/klondike/KlondikeScene.h"
#include "games/pyramid/PyramidScene.h"
#include "games/spider/SpiderScene.h"
#include "games/tripeaks/TriPeaksScene.h"
#include "support/TestEngine.h"

namespace {

using app::AppModel;
using app::VarnexBuildConfig;
using cardgames::parseOptions;
using GameConfig = AppModel::GameConfig;

const std::string twelve =
    "Klondike, Spider, Pyramid, Freecell, GolfSolitaire, TriPeaks, Flenz21, Poker, Cribbage, Tandrel, Hilo "
    "or "
    "Quintan";

TEST(OptionsTest, ProductTakesOnlyTheTwelveProductsWithGameCode) {
    for (GameConfig config : AppModel::productsWithGameCode()) {
        const std::string name(AppModel::nameOf(config));
        auto parsed = parseOptions({"--product", name});
        ASSERT_EQ(parsed.error, "") << name;
        EXPECT_EQ(parsed.options.product, config) << name;
    }
    const std::vector<std::vector<std::string>> refused = {
        {"--product", "Canfield"},  // in the catalogue, but without a game here
        {"--product", "Yatzy"},
        {"--product", "klondike"},
        {"--product", "Klondike "},
        {"--product", ""},
        {"--product"},
    };
    for (const auto& args : refused) {
        auto parsed = parseOptions(args);
        EXPECT_EQ(parsed.error, "--product takes " + twelve) << args.back();
        EXPECT_EQ(parsed.options.product, std::nullopt);
    }
}

TEST(OptionsTest, TheUsageNamesEveryProductItTakes) {
    const std::string text = cardgames::usage();
    for (GameConfig config : AppModel::productsWithGameCode())
        EXPECT_NE(text.find(std::string(AppModel::nameOf(config))), std::string::npos)
            << AppModel::nameOf(config);
}

// The usage tells what the run can show: every scene the executable registers, and which
// products play their game; it must not fall behind as games land.
TEST(OptionsTest, TheUsageSaysWhichGamesAreBuiltAndNamesEveryRegisteredScene) {
    testing_support::TestEngine t;
    app::registerHomeScenes(t.engine);
    klondike::registerScenes(t.engine);
    pyramid::registerScenes(t.engine);
    spider::registerScenes(t.engine);
    Freecell::registerScenes(t.engine);
    hilo::registerScenes(t.engine);
    golf::registerScenes(t.engine);
    tripeaks::registerScenes(t.engine);
    const std::string text = cardgames::usage();
    for (const std::string& scene : t.engine.scenes().names())
        EXPECT_NE(text.find(scene), std::string::npos) << scene;

    const size_t built = text.find("Built:");
    const size_t notBuilt = text.find("Not built yet:");
    ASSERT_NE(built, std::string::npos);
    ASSERT_NE(notBuilt, std::string::npos);
    ASSERT_LT(built, notBuilt);
    const std::string builtPart = text.substr(built, notBuilt - built);
    const std::string notBuiltPart = text.substr(notBuilt);
    for (GameConfig config : AppModel::productsWithGameCode()) {
        const std::string name(AppModel::nameOf(config));
        const bool playable = t.engine.scenes().has(AppModel::GameScene(config));
        EXPECT_EQ(builtPart.find(name) != std::string::npos, playable) << name << " in the built list";
        EXPECT_EQ(notBuiltPart.find(name) != std::string::npos, !playable) << name << " in the list to come";
    }
}

struct OverrideCase {
    std::vector<std::string> args;
    bool fileTournament;
    GameConfig product;
    bool tournament;
};

TEST(OptionsTest, ProductTournamentAndSoloOverrideTheBuildConfigurationOnlyWhenGiven) {
    const OverrideCase cases[] = {
        {{}, true, GameConfig::Spider, true},
        {{}, false, GameConfig::Spider, false},
        {{"--solo"}, true, GameConfig::Spider, false},
        {{"--tournament"}, false, GameConfig::Spider, true},
        {{"--product", "TriPeaks"}, true, GameConfig::TriPeaks, true},
        {{"--product", "Hilo", "--solo"}, true, GameConfig::Hilo, false},
        {{"--tournament", "--match-file", "m.json", "--product", "Poker"}, false, GameConfig::Poker, true},
    };
    for (const auto& c : cases) {
        auto parsed = parseOptions(c.args);
        ASSERT_EQ(parsed.error, "");
        VarnexBuildConfig build;
        build.ActiveConfig = GameConfig::Spider;
        build.TourneyEnabled = c.fileTournament;
        build.versionKlondike = {9, 9, 9};
        parsed.options.overrideBuild(build);
        EXPECT_EQ(build.ActiveConfig, c.product);
        EXPECT_EQ(build.TourneyEnabled, c.tournament);
        EXPECT_EQ(build.versionKlondike, (VarnexBuildConfig::Version{9, 9, 9}));
    }
}

TEST(OptionsTest, BadCombinationsAndMissingValuesAreRefused) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--solo", "--tournament"}, "--solo and --tournament do not go together"},
        {{"--tournament", "--solo"}, "--solo and --tournament do not go together"},
        {{"--solo", "--match-file", "m.json"}, "--match-file goes with --tournament"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name"},
    };
    for (const auto& [args, error] : cases) EXPECT_EQ(parseOptions(args).error, error) << args[0];
}

TEST(OptionsTest, SceneIsKeptForTheStartUpToCheck) {
    auto parsed = parseOptions({"--scene", "noSuchScene", "--headless"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, "noSuchScene");
    EXPECT_EQ(parseOptions({}).options.scene, std::nullopt);
}

}  // namespace
