/*
 * Checks the product catalogue behind AppModel: its order, names, titles, scenes, and the data
 * that follows the active product. Some lookups take the product as an argument, while others,
 * such as HomeScene or MerchantID, read the active one, so those tests call activate first. The
 * active product and the switches live in the process-wide VarnexBuildConfig, and keys and ids in
 * ServiceSettings, which is why the fixture resets both around the tests.
 */
#include "app/config/AppModel.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/VarnexBuildConfig.h"
#include "engine/base/Log.h"
#include "platform/os/ServiceSettings.h"

namespace {

using app::AppModel;
using app::VarnexBuildConfig;
using GameConfig = AppModel::GameConfig;

// Installs a default build configuration before each test, so results don't depend on a config
// file. Tests change the installed configuration and service settings in place; without the
// teardown those changes would reach the next test in the process.
class AppModelTest : public ::testing::Test {
protected:
    void SetUp() override { VarnexBuildConfig::install({}); }
    void TearDown() override {
        VarnexBuildConfig::unload();
        platform::ServiceSettings::install({});
    }

    static void activate(GameConfig config) { AppModel::setActiveConfig(config); }
};

TEST_F(AppModelTest, RowsRunInTheCataloguesOwnOrderAndEveryListIsNew) {
    std::vector<int> values;
    for (GameConfig config : AppModel::GameConfigs()) values.push_back(static_cast<int>(config));
    // The list does not follow the enum's numbers: 5, 8, 15, 18 and 19 come after 27, and then 28
    // to 32 close it. Values are compared as integers, so renumbering an enum member fails here as
    // much as moving a row.
    const std::vector<int> expected{0,  1,  2,  3,  4,  6,  7, 9, 10, 11, 12, 13, 14, 16, 17, 20, 21,
                                    22, 23, 24, 25, 26, 27, 5, 8, 15, 18, 19, 28, 29, 30, 31, 32};
    EXPECT_EQ(values, expected);

    // Emptying the returned list must leave the catalogue whole: the next call still gives 33
    // rows.
    auto first = AppModel::GameConfigs();
    first.clear();
    EXPECT_EQ(AppModel::GameConfigs().size(), 33u);

    auto titles = AppModel::GetAppTitles();
    ASSERT_EQ(titles.size(), 33u);
    auto configs = AppModel::GameConfigs();
    // Titles run parallel to GameConfigs, index for index, so one index serves both lists.
    for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], AppModel::AppTitle(configs[i])) << i;
    // A set drops duplicates, so equal sizes mean that no two products share a title. The lookup
    // from title to product needs this to have one answer.
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size()) << "titles repeat";
}

struct ProductCase {
    GameConfig config;
    const char* name;
    const char* home;
    const char* game;
    bool landscape;
};

// Row order matters: productsWithGameCode is compared with these configs as an ordered list.
// TriPeaks is the one landscape row, and Freecell has a home scene of its own, homeSceneShared.
const ProductCase twelve[] = {
    {GameConfig::Klondike, "Klondike", "homeScene", "solitaireScene", false},
    {GameConfig::Spider, "Spider", "homeScene", "spiderSolitaireScene", false},
    {GameConfig::Pyramid, "Pyramid", "homeScene", "pyramidSolitaireScene", false},
    {GameConfig::Freecell, "Freecell", "homeSceneShared", "freecellSolitaireScene", false},
    {GameConfig::GolfSolitaire, "GolfSolitaire", "homeScene", "golfSolitaireScene", false},
    {GameConfig::TriPeaks, "TriPeaks", "homeScene-landscape", "triPeaksSolitaireScene", true},
    {GameConfig::Flenz21, "Flenz21", "homeSceneFlenz", "flenz21GameScene", false},
    {GameConfig::Poker, "Poker", "homeScenePoker", "pokerGameScene", false},
    {GameConfig::Cribbage, "Cribbage", "homeSceneCribbage", "cribbageGameScene", false},
    {GameConfig::Tandrel, "Tandrel", "homeScene", "tandrelScene", false},
    {GameConfig::Hilo, "Hilo", "homeSceneHilo", "hiloGameScene", false},
    {GameConfig::Quintan, "Quintan", "homeSceneQuintan", "quintanGameScene", false},
};

TEST_F(AppModelTest, TheTwelveProductsWithGameCodeHaveTheirScenesAndOrientation) {
    std::vector<GameConfig> expected;
    for (const auto& c : twelve) expected.push_back(c.config);
    EXPECT_EQ(AppModel::productsWithGameCode(), expected);

    for (const auto& c : twelve) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppModel::nameOf(c.config), c.name);
        EXPECT_EQ(AppModel::configNamed(c.name), c.config);
        // The scene list holds exactly two names, home first and game second.
        EXPECT_EQ(AppModel::SceneList(c.config), (std::vector<std::string>{c.home, c.game}));
        EXPECT_EQ(AppModel::GameScene(c.config), c.game);
        EXPECT_EQ(AppModel::OrientationLandscape(c.config), c.landscape);
        // HomeScene takes no product, so it can only be checked after the product is made active.
        activate(c.config);
        EXPECT_EQ(AppModel::ActiveConfig(), c.config);
        EXPECT_EQ(AppModel::HomeScene(), c.home);
        // The game scene does not follow the active product.
        EXPECT_EQ(AppModel::GameScene(GameConfig::Klondike), "solitaireScene");
    }
}

TEST_F(AppModelTest, TheTwelveRowsCarryTheirProductDataTriPeaksWithoutItsOwnFiles) {
    for (const auto& c : twelve) {
        SCOPED_TRACE(c.name);
        activate(c.config);
        const bool tripeaks = c.config == GameConfig::TriPeaks;
        EXPECT_FALSE(AppModel::AppTitle(c.config).empty());
        EXPECT_FALSE(AppModel::ProductName(c.config).empty());
        EXPECT_FALSE(AppModel::EntitlementsFile().empty());
        EXPECT_FALSE(AppModel::MerchantID().empty());
        EXPECT_GT(AppModel::GameID(), 0);
        // Icon and link must exist for both platforms. The services file is missing on both for
        // TriPeaks and present on both for the other eleven, hence the comparison with tripeaks
        // instead of a plain check.
        for (bool iOS : {true, false}) {
            EXPECT_FALSE(AppModel::AppIcon(c.config, iOS).empty());
            EXPECT_FALSE(AppModel::AppTrackingLink(c.config, iOS).empty());
            EXPECT_EQ(
                AppModel::ServicesConfig(iOS ? AppModel::iPhonePlatform : AppModel::androidPlatform).empty(),
                tripeaks);
        }
    }
}

TEST_F(AppModelTest, EveryProductHasARowAndANameThatFindsIt) {
    engine::LogCapture log;  // TriPeaks warns of its theme file
    for (GameConfig config : AppModel::GameConfigs()) {
        const std::string name(AppModel::nameOf(config));
        // Going from product to name and back must end at the same product, which also rules out
        // two products with one name.
        EXPECT_EQ(AppModel::configNamed(name), config) << name;
        EXPECT_EQ(AppModel::SceneList(config).size(), 2u) << name;
        EXPECT_FALSE(AppModel::ThemeFile(config).empty()) << name;
    }
    // Names match by exact case, and an unknown name gives nullopt instead of an exception.
    EXPECT_EQ(AppModel::configNamed("klondike"), std::nullopt);
    EXPECT_EQ(AppModel::configNamed(""), std::nullopt);
    // The catalogue's values run from 0 to 32, so 33 is the first one past the end and -1 the
    // first one before it. Both the lookup and the setter refuse such a value by throwing.
    EXPECT_THROW(AppModel::AppTitle(static_cast<GameConfig>(33)), std::out_of_range);
    EXPECT_THROW(AppModel::setActiveConfig(static_cast<GameConfig>(-1)), std::out_of_range);
}

TEST_F(AppModelTest, ALinkOrIconAskedForAndroidComesFromTheAndroidTable) {
    const auto android = AppModel::AppTrackingLink(GameConfig::Klondike, false);
    const auto ios = AppModel::AppTrackingLink(GameConfig::Klondike, true);
    EXPECT_NE(android, ios);
    EXPECT_NE(android.find("android"), std::string::npos) << android;
    activate(GameConfig::Klondike);
    // ServicesConfig reads the active product, unlike the link above, which is given its product.
    EXPECT_NE(AppModel::ServicesConfig(AppModel::androidPlatform),
              AppModel::ServicesConfig(AppModel::iPhonePlatform));
    // Any code but the iPhone's reads the Android table.
    EXPECT_EQ(AppModel::ServicesConfig(0), AppModel::ServicesConfig(AppModel::androidPlatform));
}

TEST_F(AppModelTest, TitlesFindTheirProductExactly) {
    for (GameConfig config : AppModel::GameConfigs())
        EXPECT_EQ(AppModel::GetGameConfigForAppTitle(AppModel::AppTitle(config)), config);
    const std::string shouted = "KLONDIKE";
    // Guards the test's own premise: if the real title were in capitals, the lookup below would
    // rightly succeed.
    ASSERT_NE(AppModel::AppTitle(GameConfig::Klondike), shouted);
    try {
        AppModel::GetGameConfigForAppTitle(shouted);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message starts with the title as given, and its wording is compared in full.
        EXPECT_STREQ(e.what(), "KLONDIKE not found in AppModel.GameConfigs. Later Bro");
    }
    // A trailing space is enough to miss, so titles are not trimmed before the comparison.
    EXPECT_THROW(AppModel::GetGameConfigForAppTitle(AppModel::AppTitle(GameConfig::Spider) + " "),
                 std::invalid_argument);
}

TEST_F(AppModelTest, AProductWithoutAThemeFileWarnsAndGetsKlondikes) {
    engine::LogCapture log;
    // Only the TriPeaks call may warn. The log is compared as a whole list, so a warning from the
    // Klondike or Spider lookups, or a second one for TriPeaks, would fail the check below.
    EXPECT_EQ(AppModel::ThemeFile(GameConfig::TriPeaks), AppModel::ThemeFile(GameConfig::Klondike));
    EXPECT_NE(AppModel::ThemeFile(GameConfig::Spider), AppModel::ThemeFile(GameConfig::Klondike));
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              std::vector<std::string>{"No theme file defined in appmodel for TriPeaks"});
}

TEST_F(AppModelTest, KeysAndIdsComeFromTheServiceSettingsByProductName) {
    platform::ServiceSettings settings;
    // Both tables are keyed by the product's name, the text nameOf gives. Only the social ids have
    // a "default" entry here.
    settings.metricsKeys = {{"Klondike", "0123456789abcdef0123456789abcdef"},
                            {"TriPeaks", "fedcba9876543210fedcba9876543210"}};
    settings.socialAppIds = {{"Klondike", "1111"}, {"TriPeaks", ""}, {"default", "9999"}};
    platform::ServiceSettings::install(settings);

    activate(GameConfig::Klondike);
    EXPECT_EQ(AppModel::MetricsId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(AppModel::SocialAppID(), "1111");
    activate(GameConfig::TriPeaks);
    EXPECT_EQ(AppModel::MetricsId(), "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(AppModel::SocialAppID(), "9999");
    // Spider is in neither table: the social id falls back to "default", while the metrics id has
    // nothing to fall back on.
    activate(GameConfig::Spider);  // no entry at all
    EXPECT_EQ(AppModel::SocialAppID(), "9999");
    EXPECT_EQ(AppModel::MetricsId(), "");
}

TEST_F(AppModelTest, TheSwitchesAreReadFromTheBuildConfigurationOnEveryCall) {
    EXPECT_TRUE(AppModel::TourneyEnabled());
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    EXPECT_EQ(AppModel::TourneyEnvironment(), app::PlatformEnvironment::Production);
    // Instance returns the live object, so writing a field here changes what the next AppModel
    // call returns; a value cached inside AppModel would fail the two checks that follow.
    VarnexBuildConfig::Instance().TourneyEnabled = false;
    VarnexBuildConfig::Instance().TourneyEnvironment = app::PlatformEnvironment::Sandbox;
    EXPECT_FALSE(AppModel::TourneyEnabled());
    EXPECT_EQ(AppModel::TourneyEnvironment(), app::PlatformEnvironment::Sandbox);
    // The setter writes through to the build configuration, which holds the only active product
    // both classes read.
    AppModel::setActiveConfig(GameConfig::Hilo);
    EXPECT_EQ(VarnexBuildConfig::Instance().ActiveConfig, GameConfig::Hilo);
    EXPECT_EQ(&AppModel::Instance(), &AppModel::Instance());
}

}  // namespace
