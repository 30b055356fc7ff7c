/*
 * Checks the build configuration at two levels. The first tests construct it or call parse and
 * load directly, looking at the returned config, error text and count of refused fields. The
 * BuildConfigLookupTest tests go through AppModel instead, where the first use finds
 * config/build.json under the resource roots, keeps the result for the process and logs at most
 * one error. The rule behind most cases is that unreadable text gives all the defaults, while a
 * bad field costs only itself.
 */
#include "app/config/VarnexBuildConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// Three levels up from tests/app/config, to reach the shipped configuration in the source tree.
const std::filesystem::path repoRoot = std::filesystem::path(__FILE__).parent_path() / "../../..";

TEST(VarnexBuildConfigTest, ANewConfigurationHasTheBuildDefaults) {
    const VarnexBuildConfig config;
    EXPECT_TRUE(config.TourneyEnabled);
    EXPECT_EQ(config.TourneyEnvironment, PlatformEnvironment::Production);
    EXPECT_EQ(config.ActiveConfig, GameConfig::Poker);

    // TriPeaks and Checkers have no version field in the configuration, and getVersion answers {0,
    // 0, 0} for them.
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
        // A zero version marks a product without fields, so the splash pointer must be null for
        // just those rows. Giving a product real fields with a version of {0, 0, 0} would break
        // this test's way of telling them apart.
        const bool hasFields = version != Version{0, 0, 0};
        const auto* splash = config.getSplashScreenConfig(which);
        // Stops the test on a mismatch; the loop then skips the null splash settings before
        // reading through the pointer.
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
    // TriPeaks has no field to write to, so the call is dropped without an error and the read
    // below still gives zeros.
    config.setVersion(GameConfig::TriPeaks, {3, 3, 3});
    EXPECT_EQ(config.versionKlondike, (Version{2, 1, 9}));
    EXPECT_EQ(config.getVersion(GameConfig::TriPeaks), (Version{0, 0, 0}));
    EXPECT_EQ(config.getVersion(GameConfig::Spider), (Version{1, 20, 44}));
}

TEST(VarnexBuildConfigTest, TheFilesFieldsOverrideAndTheRestKeepTheirDefaults) {
    // Keys are the configuration's field names, not product names: version21Flenz sets the version
    // of Flenz21. The build number 2147483647 is the largest int32_t and must still be accepted;
    // one more is refused in a later test.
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
    // These color values are exact in binary floating point, so comparing them for equality is
    // sound.
    EXPECT_EQ(c.splashConfigKlondike.color, (engine::Color{0.0f, 0.5f, 1.0f, 0.25f}));
    EXPECT_EQ(c.splashConfigKlondike.nameSplashPhone, "felt");
    // The file gives the Klondike splash no tablet name, so an object in the file is merged into
    // the defaults member by member and does not replace them whole.
    EXPECT_EQ(c.splashConfigKlondike.nameSplashTablet, "white");
    EXPECT_EQ(c.splashConfigSpider.nameSplashPhone, "white");

    // An empty object is a valid file: no error, and the defaults throughout.
    auto empty = VarnexBuildConfig::parse("{}", "build.json");
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.config.TourneyEnabled);
    EXPECT_EQ(empty.config.ActiveConfig, GameConfig::Poker);
}

TEST(VarnexBuildConfigTest, AFileThatCannotBeReadIsOneErrorAndGivesTheDefaults) {
    // The byte in the message counts from 1 and is where reading failed. In the first text "fals"
    // fills bytes 48 to 51, so the fault shows at the closing brace, byte 52. An empty text fails
    // at byte 1, and a valid list is refused for not being an object.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ActiveConfig": "Klondike", "TourneyEnabled": fals})",
         "build.json: not valid JSON (near byte 52)"},
        {"", "build.json: not valid JSON (near byte 1)"},
        {R"(["Klondike"])", "build.json: must hold one JSON object"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        auto loaded = VarnexBuildConfig::parse(text, "build.json");
        EXPECT_EQ(loaded.error, error);
        // The count covers single refused fields only. When the text as a whole fails it stays 0
        // although there is an error, so ok or the error must be checked, not the count.
        EXPECT_EQ(loaded.fieldsRefused, 0);
        EXPECT_TRUE(loaded.config.TourneyEnabled);
        EXPECT_EQ(loaded.config.ActiveConfig, GameConfig::Poker);
    }
}

// The shipped solo Klondike file with one field broken: that field keeps its default, every other
// field of the file holds, and the one error names the broken one.
TEST(VarnexBuildConfigTest, ABadFieldKeepsItsDefaultTheOthersHoldAndTheOneErrorNamesIt) {
    using Check = std::function<bool(const VarnexBuildConfig&)>;
    // One field of the file: its key, a valid value as JSON text, and a check that this value
    // reached the configuration.
    struct Field {
        const char* key;
        const char* good;
        Check holds;
    };
    // Each good value differs from the default, such as [2, 3, 4] against {1, 18, 65} for
    // Klondike. Otherwise holds could not tell a field that was read from one that was skipped.
    const Field fields[] = {
        {"ActiveConfig", R"("Klondike")", [](auto& c) { return c.ActiveConfig == GameConfig::Klondike; }},
        {"TourneyEnabled", "false", [](auto& c) { return !c.TourneyEnabled; }},
        {"TourneyEnvironment", R"("Sandbox")",
         [](auto& c) { return c.TourneyEnvironment == PlatformEnvironment::Sandbox; }},
        {"versionKlondike", "[2, 3, 4]",
         [](auto& c) {
             return c.versionKlondike == Version{2, 3, 4};
         }},
        {"splashConfigPoker", R"({"nameSplashPhone": "felt"})",
         [](auto& c) { return c.splashConfigPoker.nameSplashPhone == "felt"; }},
    };
    const VarnexBuildConfig defaults;
    // Leaves out nameSplashPhone on purpose: the cases that use this set it to "felt" beside the
    // bad member, and the splashConfigPoker entry in fields checks that it took effect.
    const Check defaultSplash = [&](auto& c) {
        return c.splashConfigPoker.color == defaults.splashConfigPoker.color &&
               c.splashConfigPoker.nameSplashTablet == defaults.splashConfigPoker.nameSplashTablet;
    };
    struct Case {
        // The field the case breaks (its good value is left out), or none for an extra key.
        const char* broken;
        // The members to put in the object, as JSON text without the outer braces.
        const char* text;
        const char* error;
        Check keptDefault;
    };
    // Each case breaks one thing: a wrong type, a name in the wrong case or misspelt, an unknown
    // key, or a list of the wrong length or range. Nothing is converted, so 0 is not false and
    // "production" is not "Production".
    const Case cases[] = {
        {"TourneyEnabled", R"("TourneyEnabled": "no")", "build.json: TourneyEnabled: must be true or false",
         [](auto& c) { return c.TourneyEnabled; }},
        {"TourneyEnabled", R"("TourneyEnabled": 0)", "build.json: TourneyEnabled: must be true or false",
         [](auto& c) { return c.TourneyEnabled; }},
        {"TourneyEnvironment", R"("TourneyEnvironment": "production")",
         "build.json: TourneyEnvironment: must be \"Sandbox\" or \"Production\"",
         [](auto& c) { return c.TourneyEnvironment == PlatformEnvironment::Production; }},
        {"ActiveConfig", R"("ActiveConfig": "Klondyke")",
         "build.json: ActiveConfig: must be the name of a product of the catalogue, such as \"Klondike\"",
         [](auto& c) { return c.ActiveConfig == GameConfig::Poker; }},
        {"ActiveConfig", R"("ActiveConfig": 0)",
         "build.json: ActiveConfig: must be the name of a product of the catalogue, such as \"Klondike\"",
         [](auto& c) { return c.ActiveConfig == GameConfig::Poker; }},
        {nullptr, R"("TourneyEnable": true)",
         "build.json: a build configuration has no field \"TourneyEnable\"", [](auto&) { return true; }},
        {nullptr, R"("bad\nkey": 1)", "build.json: a build configuration has no field \"bad\\nkey\"",
         [](auto&) { return true; }},
        {nullptr, R"("versionTriPeaks": [1, 2, 3])",
         "build.json: a build configuration has no field \"versionTriPeaks\"",
         [](auto& c) {
             return c.getVersion(GameConfig::TriPeaks) == Version{0, 0, 0};
         }},
        {"versionKlondike", R"("versionKlondike": [1, 2])",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)",
         [](auto& c) {
             // A version is taken whole or not at all: the valid 1 and 2 in the list don't replace
             // the default's major and minor numbers.
             return c.versionKlondike == Version{1, 18, 65};
         }},
        {"versionKlondike", R"("versionKlondike": [1, 2, 3.5])",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)",
         [](auto& c) {
             return c.versionKlondike == Version{1, 18, 65};
         }},
        {"versionKlondike", R"("versionKlondike": [1, 2, 2147483648])",
         "build.json: versionKlondike: must be a list of three whole numbers (major, minor, build)",
         [](auto& c) {
             // 2147483648 is one more than an int32_t holds; it is refused, not wrapped or
             // clamped.
             return c.versionKlondike == Version{1, 18, 65};
         }},
        {"splashConfigPoker", R"("splashConfigPoker": "white")",
         "build.json: splashConfigPoker: must be an object",
         [](auto& c) { return c.splashConfigPoker.nameSplashPhone == "white"; }},
        // A bad member of a splash setting costs that member only.
        {nullptr, R"("splashConfigPoker": {"nameSplashPhone": "felt", "color": [1, 1, 1]})",
         "build.json: splashConfigPoker.color: must be a list of four numbers (red, green, blue, alpha)",
         defaultSplash},
        {nullptr, R"("splashConfigPoker": {"nameSplashPhone": "felt", "nameSplashTablet": null})",
         "build.json: splashConfigPoker.nameSplashTablet: must be a text", defaultSplash},
        {nullptr, R"("splashConfigPoker": {"colour": [0, 0, 0, 1], "nameSplashPhone": "felt"})",
         "build.json: splashConfigPoker: a splash setting has no field \"colour\"", defaultSplash},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Builds the file from the good fields plus the case's text. For "TourneyEnabled": "no"
        // the result holds ActiveConfig, TourneyEnvironment, versionKlondike and splashConfigPoker
        // with good values, then the bad TourneyEnabled.
        std::string text = "{";
        for (const auto& field : fields) {
            // Leaves out the good value of the broken key, so the object doesn't hold that key
            // twice.
            if (c.broken && std::string(c.broken) == field.key) continue;
            // A case that rewrites the splash setting gives it whole.
            if (std::string(c.text).find(std::string("\"") + field.key + "\"") != std::string::npos) continue;
            // Each field ends with a comma, which is valid only because the case's own text always
            // follows.
            text += std::string("\"") + field.key + "\": " + field.good + ", ";
        }
        text += std::string(c.text) + "}";
        auto loaded = VarnexBuildConfig::parse(text, "build.json");
        EXPECT_EQ(loaded.error, c.error);
        // A bad member inside a splash setting counts as one refusal, the same as a bad top-level
        // field.
        EXPECT_EQ(loaded.fieldsRefused, 1);
        for (const auto& field : fields) {
            // With no broken field, as for an unknown key or a bad splash member, all the fields
            // must hold.
            if (!c.broken || std::string(c.broken) != field.key) {
                EXPECT_TRUE(field.holds(loaded.config)) << field.key << " should hold";
            }
        }
        EXPECT_TRUE(c.keptDefault(loaded.config)) << "the bad field keeps its default";
    }

    // With two bad fields the file name comes once, and the messages follow it, joined by "; ".
    // The good fields hold wherever they stand: ActiveConfig comes before the bad ones and
    // versionSpider after them.
    auto two = VarnexBuildConfig::parse(R"({"ActiveConfig": "Klondike", "TourneyEnabled": "off",
                                             "TourneyEnvironment": 1, "versionSpider": [3, 2, 1]})",
                                        "build.json");
    EXPECT_EQ(two.error,
              "build.json: TourneyEnabled: must be true or false; "
              "TourneyEnvironment: must be \"Sandbox\" or \"Production\"");
    EXPECT_EQ(two.fieldsRefused, 2);
    EXPECT_EQ(two.config.ActiveConfig, GameConfig::Klondike);
    EXPECT_EQ(two.config.versionSpider, (Version{3, 2, 1}));
}

// Reads the real config/build.json, so changing the shipped product or switching tournament mode
// on there means changing this test too.
TEST(VarnexBuildConfigTest, TheShippedFileOpensKlondikeForSoloPlay) {
    auto loaded = VarnexBuildConfig::load(repoRoot / "config/build.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.config.ActiveConfig, GameConfig::Klondike);
    EXPECT_FALSE(loaded.config.TourneyEnabled);
}

// Points the resource roots at a temporary folder, so the lookup finds only the file a test
// writes. The configuration is unloaded before each test to make the next use read again, and
// after it so that nothing read from this folder outlives the test.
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
    // Changes the file only. A configuration already loaded stays in use until unload is called.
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

    // The new file goes unnoticed: the setter works on the loaded configuration, and the read
    // after it gives Quintan, not Hilo.
    writeFile(R"({"ActiveConfig": "Hilo"})");
    AppModel::setActiveConfig(GameConfig::Quintan);
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Quintan);
    EXPECT_EQ(&VarnexBuildConfig::Instance(), &VarnexBuildConfig::Instance());

    VarnexBuildConfig::unload();
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Hilo);
    // The second file has no TourneyEnabled, so it is back at its default of true; the false from
    // the first file does not survive the unload.
    EXPECT_TRUE(AppModel::TourneyEnabled());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(BuildConfigLookupTest, AMissingFileIsOneErrorNamingItAndTheDefaultsServe) {
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    EXPECT_TRUE(AppModel::TourneyEnabled());
    // A third use after the failed load. The defaults are kept like a loaded file, so the missing
    // file is not looked up again and the log holds one error, not three.
    AppModel::HomeScene();
    auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Build configuration: resource 'config/build.json' not found"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("using the defaults (Poker, tournament mode on)"), std::string::npos)
        << errors[0];
    // Counts entries of all levels, so a warning beside the error would fail as well.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(BuildConfigLookupTest, ADamagedFieldIsOneErrorNamingItAndTheRestOfTheFileServes) {
    const std::string file = (root.path() / "config/build.json").string();
    // The misspelt word starts at byte 48, and its third letter, at byte 50, is the first that
    // cannot belong to "false". This breaks the whole text, so even the good ActiveConfig before
    // it is lost and Poker serves.
    writeFile(R"({"ActiveConfig": "Klondike", "TourneyEnabled": fasle, "TourneyEnvironment": "Production"})");
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker) << "text that is not JSON gives the defaults";
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Build configuration: " + file +
                                       ": not valid JSON (near byte 50); using the defaults (Poker, "
                                       "tournament mode on)"});

    // Each stage needs both steps: unload to have the new file read, and clear so the log holds
    // only that stage's error.
    VarnexBuildConfig::unload();
    log.clear();
    writeFile(R"({"ActiveConfig": "Klondyke", "TourneyEnabled": false})");
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    // The text parses this time, so the refused product name leaves the valid TourneyEnabled in
    // force. The brackets at the end of the message show the values that result: the default
    // Poker, with tournament mode off.
    EXPECT_FALSE(AppModel::TourneyEnabled()) << "a solo build stays solo";
    EXPECT_EQ(
        log.texts(engine::LogLevel::Error),
        std::vector<std::string>{
            "Build configuration: " + file +
            ": ActiveConfig: must be the name of a product of the catalogue, such as \"Klondike\"; that "
            "field keeps its default, the rest holds (Poker, tournament mode off)"});

    VarnexBuildConfig::unload();
    log.clear();
    writeFile(R"({"ActiveConfig": "Klondike", "TourneyEnabled": "off", "TourneyEnvironment": "prod"})");
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Klondike);
    // "off" is refused as not being a boolean, which leaves the default of true. Writing "off"
    // therefore does not turn tournament mode off.
    EXPECT_TRUE(AppModel::TourneyEnabled());
    // Two refused fields still make one log entry, and its ending changes from "that field keeps
    // its default" to "those fields keep their defaults".
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(
                  "TourneyEnvironment: must be \"Sandbox\" or \"Production\"; those fields keep their "
                  "defaults, the rest holds (Klondike, tournament mode on)"),
              std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
}

TEST_F(BuildConfigLookupTest, AFileThatIsNotAFileIsRefusedUnread) {
    // Creates a folder under the file's name, so the path exists but is not a regular file.
    std::filesystem::create_directories(root.path() / "config/build.json");
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Poker);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("config/build.json"), std::string::npos);

    VarnexBuildConfig::unload();
    // The empty folder has to go first, as a file cannot be written under its name while it
    // stands.
    std::filesystem::remove(root.path() / "config/build.json");
    // One byte over the limit, the smallest size that is too large.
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
    // No file was written in this test's folder, so a lookup would have logged an error. The empty
    // log shows that install alone was enough.
    engine::LogCapture log;
    EXPECT_EQ(AppModel::ActiveConfig(), GameConfig::Cribbage);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
