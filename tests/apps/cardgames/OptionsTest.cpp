/*
 * Checks how the command line becomes options and how those options change the build
 * configuration. parseOptions returns an error text beside the options, and an empty error means
 * the options can be used, so tests look at the error first. overrideBuild then writes the given
 * choices over a configuration that already has values. The usage text is held against the
 * products with game code and the scenes the program registers, so all three have to change
 * together.
 */
#include "apps/cardgames/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/VarnexBuildConfig.h"
#include "apps/cardgames/Scenes.h"
#include "support/TestEngine.h"

namespace {

using app::AppModel;
using app::VarnexBuildConfig;
using cardgames::parseOptions;
using GameConfig = AppModel::GameConfig;

// The error text is compared whole, so the order of the names and the closing "or" count as much
// as the names themselves.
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
    // Names must match exactly: a wrong case, a trailing space, an empty value and a missing value
    // all get the same message as an unknown name.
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
        // A refused product leaves the option unset, so no earlier or default choice appears in
        // its place.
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
    cardgames::registerScenes(t.engine);
    const std::string text = cardgames::usage();
    for (const std::string& scene : t.engine.scenes().names())
        EXPECT_NE(text.find(scene), std::string::npos) << scene;

    const size_t built = text.find("Built:");
    ASSERT_NE(built, std::string::npos);
    // Leaving off the first letter catches both "Not built" and "not built".
    EXPECT_EQ(text.find("ot built"), std::string::npos) << "every product plays its game";
    // Searching only from "Built:" onwards keeps a name that appears earlier in the usage from
    // passing as a built game.
    const std::string builtPart = text.substr(built);
    for (GameConfig config : AppModel::productsWithGameCode()) {
        const std::string name(AppModel::nameOf(config));
        EXPECT_TRUE(t.engine.scenes().has(AppModel::GameScene(config))) << name << " has its game scene";
        EXPECT_NE(builtPart.find(name), std::string::npos) << name << " in the built list";
    }
}

// The arguments and the tournament setting the configuration held before, then the product and
// setting expected after the override.
struct OverrideCase {
    std::vector<std::string> args;
    bool fileTournament;
    GameConfig product;
    bool tournament;
};

TEST(OptionsTest, ProductTournamentAndSoloOverrideTheBuildConfigurationOnlyWhenGiven) {
    // The configuration starts as Spider in each case. With {"--product", "Hilo", "--solo"} over a
    // tournament setting of true, the result is Hilo and false; with no arguments both values stay
    // as they were.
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
        // A marker in a field that no option here names, to show that overrideBuild leaves it
        // alone.
        build.versionKlondike = {9, 9, 9};
        parsed.options.overrideBuild(build);
        EXPECT_EQ(build.ActiveConfig, c.product);
        EXPECT_EQ(build.TourneyEnabled, c.tournament);
        EXPECT_EQ(build.versionKlondike, (VarnexBuildConfig::Version{9, 9, 9}));
    }
}

TEST(OptionsTest, BadCombinationsAndMissingValuesAreRefused) {
    // The two mode flags are given in both orders, since neither may win by coming last.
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
    // The parser accepts a scene name it cannot know to be wrong, and the flag after it must not
    // be taken as part of the value.
    auto parsed = parseOptions({"--scene", "noSuchScene", "--headless"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, "noSuchScene");
    EXPECT_EQ(parseOptions({}).options.scene, std::nullopt);
}

}  // namespace
