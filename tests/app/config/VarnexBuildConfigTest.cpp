#include "app/config/VarnexBuildConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "support/TempFolder.h"

namespace {

using app::AppModel;
using app::PlatformEnvironment;
using app::VarnexBuildConfig;
using GameConfig = AppModel::GameConfig;
using Version = VarnexBuildConfig::Version;

const std::filesystem::path repoRoot = std::filesystem::path(__FILE__).parent_path() / "../../..";

TEST(VarnexBuildConfigTest, ANewConfigurationHasTheBuildDefaults) {
    const VarnexBuildConfig config;
    EXPECT_TRUE(config.TourneyEnabled);
    EXPECT_EQ(config.TourneyEnvironment, PlatformEnvironment::Production);
    EXPECT_EQ(config.ActiveConfig, GameConfig::Poker);

    const std::pair<GameConfig, Version> versions[] = {
        {GameConfig::Cribbage, {1, 0, 1}},   {GameConfig::Flenz21, {1, 6, 37}},
        {GameConfig::Freecell, {1, 24, 55}}, {GameConfig::Klondike, {1, 18, 65}},
        {GameConfig::Tandrel, {0, 0, 1}},    {GameConfig::GolfSolitaire, {1, 7, 27}},
        {GameConfig::Poker, {1, 4, 34}},     {GameConfig::Pyramid, {1, 17, 47}},
        {GameConfig::Spider, {1, 20, 44}},   {GameConfig::Hilo, {1, 0, 1}},
        {GameConfig::Quintan, {1, 0, 1}},    {GameConfig::TriPeaks, {0, 0, 0}},
        {GameConfig::Checkers, {0, 0, 0}},
    };
    for (const auto& [which, version] : versions) {
        EXPECT_EQ(config.getVersion(which), version) << AppModel::nameOf(which);
        const bool hasFields = version != Version{0, 0, 0};
        const auto* splash = config.getSplashScreenConfig(which);
        ASSERT_EQ(splash != nullptr, hasFields) << AppModel::nameOf(which);
        if (!splash) continue;
        EXPECT_EQ(splash->color, engine::Color::white());
        EXPECT_EQ(splash->nameSplashPhone, "white");
        EXPECT_EQ(splash->nameSplashTablet, "white");
    }
}

TEST(VarnexBuildConfigTest, AVersionIsWrittenOnlyForAProductThatHasOne) {
    VarnexBuildConfig config;
    config.setVersion(GameConfig::Klondike, {2, 1, 9});
    config.setVersion(GameConfig::TriPeaks, {3, 3, 3});
    EXPECT_EQ(config.versionKlondike, (Version{2, 1, 9}));
    EXPECT_EQ(config.getVersion(GameConfig::TriPeaks), (Version{0, 0, 0}));
    EXPECT_EQ(config.getVersion(GameConfig::Spider), (Version{1, 20, 44}));
}

TEST(VarnexBuildConfigTest, TheFilesFieldsOverrideAndTheRestKeepTheirDefaults) {
    auto loaded = VarnexBuildConfig::parse(R"({
        "ActiveConfig": "TriPeaks", "TourneyEnabled": false, "TourneyEnvironment": "Sandbox",
        "version21Flenz": [2, 0, 7], "versionCanfield": [0, 9, 2147483647],
        "splashConfigKlondike": {"color": [0, 0.5, 1, 0.25], "nameSplashPhone": "felt"}
    })",
                                           "build.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const VarnexBuildConfig& c = loaded.config;
    EXPECT_EQ(c.ActiveConfig, GameConfig::TriPeaks);
    EXPECT_FALSE(c.TourneyEnabled);
    EXPECT_EQ(c.TourneyEnvironment, PlatformEnvironment::Sandbox);
    EXPECT_EQ(c.getVersion(GameConfig::Flenz21), (Version{2, 0, 7}));
    EXPECT_EQ(c.getVersion(GameConfig::Canfield), (Version{0, 9, 2147483647}));
    EXPECT_EQ(c.getVersion(GameConfig::Klondike), (Version{1, 18, 65}));
    EXPECT_EQ(c.splashConfigKlondike.color, (engine::Color{0.0f, 0.5f, 1.0f, 0.25f}));
    EXPECT_EQ(c.splashConfigKlondike.nameSplashPhone, "felt");
    EXPECT_EQ(c.splashConfigKlondike.nameSplashTablet, "white");
    EXPECT_EQ(c.splashConfigSpider.nameSplashPhone, "white");

    auto empty = VarnexBuildConfig::parse("{}", "build.json");
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.config.TourneyEnabled);
    EXPECT_EQ(empty.config.ActiveConfig, GameConfig::Poker);
}

TEST(VarnexBuildConfigTest, ADamagedFileIsOneErrorNamingItAndTheFieldAndGivesTheDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ActiveConfig": "Klondike", "TourneyEnabled": fals})",
         "build.json: not valid JSON (near byte 52)"},
        {"", "build.json: not valid JSON (near byte 1)"},
        {R"(["Klondike"])", "build.json: must hold one JSON object"},
        {R"({"ActiveConfig": "Klondike", "TourneyEnabled": "no"})",
         "build.json: TourneyEnabled: must be true or false"},
        {R"({"TourneyEnabled": 0})", "build.json: TourneyEnabled: must be true or false"},
        {R"({"TourneyEnvironment": "production"})",
         "build.json: TourneyEnvironment: must be \"Sandbox\" or \"Production\""},
        {R"({"ActiveConfig": "Klondyke"})",
         "build.json: ActiveConfig: must be the name of a product of the catalogue, such as \"Klondike\""},
        {R"({"ActiveConfig": 0})",
         "build.json: ActiveConfig: must be the name of a product of the catalogue, such as \"Klondike\""},
        {R"({"TourneyEnable": false})", "build.json: a build configuration has no field \"TourneyEnable\""},
        {R"({"bad\nkey": 1})", "build.json: a build configuration has no field \"bad\\nkey\""},
        {R"({"versionKlondike": [1, 2]})",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)"},
        {R"({"versionKlondike": [1, 2, 3.5]})",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)"},
        {R"({"versionKlondike": [1, 2, 2147483648]})",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)"},
        {R"({"versionTriPeaks": [1, 2, 3]})",
         "build.json: a build configuration has no field \"versionTriPeaks\""},
        {R"({"splashConfigPoker": "white"})", "build.json: splashConfigPoker: must be an object"},
        {R"({"splashConfigPoker": {"color": [1, 1, 1]}})",
         "build.json: splashConfigPoker.color: must be a list of four numbers (red, green, blue, alpha)"},
        {R"({"splashConfigPoker": {"nameSplashTablet": null}})",
         "build.json: splashConfigPoker.nameSplashTablet: must be a text"},
        {R"({"splashConfigPoker": {"colour": [1, 1, 1, 1]}})",
         "build.json: splashConfigPoker: a splash setting has no field \"colour\""},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        // A good field before the bad one is not kept: the whole file is set aside.
        auto loaded = VarnexBuildConfig::parse(text, "build.json");
        EXPECT_EQ(loaded.error, error);
        EXPECT_TRUE(loaded.config.TourneyEnabled);
        EXPECT_EQ(loaded.config.ActiveConfig, GameConfig::Poker);
    }
}

TEST(VarnexBuildConfigTest, TheShippedFileOpensKlondikeForSoloPlay) {
    auto loaded = VarnexBuildConfig::load(repoRoot / "config/build.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.config.ActiveConfig, GameConfig::Klondike);
    EXPECT_FALSE(loaded.config.TourneyEnabled);
}

class BuildConfigLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "config");
        engine::Resources::setRoots({root.path()});
        VarnexBuildConfig::unload();
    }
    void TearDown() override {
        VarnexBuildConfig::unload();
        engine::Resources::setRoots({});
    }
    void writeFile(const std::string& text) {
        engine::test::writeBytes(root.path() / "config/build.json", text);
    }

    engine::test::TempFolder root;
};

TEST_F(BuildConfigLookupTest, TheFileIsReadOnFirstUseAndKeptUntilUnloaded) {
    writeFile(R"({"ActiveConfig": "Spider", "TourneyEnabled": false})");
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Spider);
    EXPECT_FALSE(AppModel::TourneyEnabled());

    writeFile(R"({"ActiveConfig": "Hilo"})");
    AppModel::setActiveConfig(GameConfig::Quintan);
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Quintan);
    EXPECT_EQ(&VarnexBuildConfig::Instance(), &VarnexBuildConfig::Instance());

    VarnexBuildConfig::unload();
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Hilo);
    EXPECT_TRUE(AppModel::TourneyEnabled());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(BuildConfigLookupTest, AMissingFileIsOneErrorNamingItAndTheDefaultsServe) {
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    EXPECT_TRUE(AppModel::TourneyEnabled());
    AppModel::HomeScene();
    auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Build configuration: resource 'config/build.json' not found"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("using the defaults (Poker, tournament mode on)"), std::string::npos)
        << errors[0];
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(BuildConfigLookupTest, ADamagedFileIsOneErrorNamingItAndTheDefaultsServe) {
    writeFile(R"({"ActiveConfig": "Klondike", "TourneyEnabled": "off"})");
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    EXPECT_TRUE(AppModel::TourneyEnabled());
    EXPECT_EQ(
        log.texts(engine::LogLevel::Error),
        std::vector<std::string>{"Build configuration: " + (root.path() / "config/build.json").string() +
                                 ": TourneyEnabled: must be true or false; using the defaults (Poker, "
                                 "tournament mode on)"});
}

TEST_F(BuildConfigLookupTest, AFileThatIsNotAFileIsRefusedUnread) {
    std::filesystem::create_directories(root.path() / "config/build.json");
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("config/build.json"), std::string::npos);

    VarnexBuildConfig::unload();
    std::filesystem::remove(root.path() / "config/build.json");
    writeFile(std::string(VarnexBuildConfig::maxFileBytes + 1, ' '));
    log.clear();
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("config/build.json"), std::string::npos);
}

TEST_F(BuildConfigLookupTest, AnInstalledConfigurationServesWithoutTheFile) {
    VarnexBuildConfig config;
    config.ActiveConfig = GameConfig::Cribbage;
    VarnexBuildConfig::install(config);
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Cribbage);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
