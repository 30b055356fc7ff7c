#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/config/AppModel.h"
#include "app/config/PlatformEnvironment.h"
#include "app/config/SplashScreenConfig.h"

namespace app {

// The build configuration: which product this build is and whether it plays tournaments, with
// every product's version and splash settings. One per build, in config/build.json among the
// app's resources, a JSON object of these fields by name; a field the file leaves out keeps the
// default here:
//   {"ActiveConfig": "Klondike", "TourneyEnabled": false, "TourneyEnvironment": "Production",
//    "versionKlondike": [1, 18, 65],
//    "splashConfigKlondike": {"color": [1, 1, 1, 1], "nameSplashPhone": "white",
//                             "nameSplashTablet": "white"}}
class VarnexBuildConfig {
public:
    using Version = std::array<int32_t, 3>;  // major, minor, build
    struct Loaded;

    static constexpr const char* resourcePath = "config/build.json";
    // Far above any real configuration; a larger file is refused unread.
    static constexpr size_t maxFileBytes = size_t{64} << 10;

    bool TourneyEnabled = true;
    PlatformEnvironment TourneyEnvironment = PlatformEnvironment::Production;
    AppModel::GameConfig ActiveConfig = AppModel::GameConfig::Poker;

    Version versionCribbage{1, 0, 1};
    Version version21Flenz{1, 6, 37};
    Version versionFreecell{1, 24, 55};
    Version versionKlondike{1, 18, 65};
    Version versionTandrel{0, 0, 1};
    Version versionGolfSolitaire{1, 7, 27};
    Version versionPoker{1, 4, 34};
    Version versionPyramid{1, 17, 47};
    Version versionSpider{1, 20, 44};
    Version versionHilo{1, 0, 1};
    Version versionQuintan{1, 0, 1};
    Version versionCanfield{1, 0, 0};
    Version versionYukon{1, 0, 0};
    Version versionScorpion{1, 0, 0};
    Version versionFortyThieves{1, 0, 0};
    Version versionBakersDozen{1, 0, 0};
    Version versionGinRummy{1, 0, 0};
    Version versionHearts{1, 0, 0};
    Version versionSpades{1, 0, 0};
    Version versionEuchre{1, 0, 0};
    Version versionBlackjack{1, 0, 0};
    Version versionMahjong{1, 0, 0};
    Version versionSudoku{1, 0, 0};
    Version versionBingo{1, 0, 0};
    Version versionVideoPoker{1, 0, 0};

    SplashScreenConfig splashConfigTandrel;
    SplashScreenConfig splashConfig21Flenz;
    SplashScreenConfig splashConfigFreecell;
    SplashScreenConfig splashConfigGolfSolitaire;
    SplashScreenConfig splashConfigKlondike;
    SplashScreenConfig splashConfigPyramid;
    SplashScreenConfig splashConfigSpider;
    SplashScreenConfig splashConfigCribbage;
    SplashScreenConfig splashConfigPoker;
    SplashScreenConfig splashConfigHilo;
    SplashScreenConfig splashConfigQuintan;
    SplashScreenConfig splashConfigCanfield;
    SplashScreenConfig splashConfigYukon;
    SplashScreenConfig splashConfigScorpion;
    SplashScreenConfig splashConfigFortyThieves;
    SplashScreenConfig splashConfigBakersDozen;
    SplashScreenConfig splashConfigGinRummy;
    SplashScreenConfig splashConfigHearts;
    SplashScreenConfig splashConfigSpades;
    SplashScreenConfig splashConfigEuchre;
    SplashScreenConfig splashConfigBlackjack;
    SplashScreenConfig splashConfigMahjong;
    SplashScreenConfig splashConfigSudoku;
    SplashScreenConfig splashConfigBingo;
    SplashScreenConfig splashConfigVideoPoker;

    // The build's configuration, read from config/build.json on first use and kept. A file that
    // is missing or damaged is logged once, naming it and why: a field that does not read keeps
    // its default and the others hold; a file that cannot be read at all gives the defaults.
    static VarnexBuildConfig& Instance();
    // Puts `config` in place of the loaded one (tests, and runs that choose their own).
    static void install(VarnexBuildConfig config);
    // Forgets the loaded configuration; the next use reads the file again.
    static void unload();

    // (0, 0, 0), and nothing written, for a product without a version field (TriPeaks among them).
    Version getVersion(AppModel::GameConfig which) const;
    void setVersion(AppModel::GameConfig which, Version vers);
    // Null for a product without a splash field.
    const SplashScreenConfig* getSplashScreenConfig(AppModel::GameConfig which) const;

    // `fileName` only names the file in errors.
    static Loaded parse(std::string_view text, const std::string& fileName);
    static Loaded load(const std::filesystem::path& file);

private:
    static std::unique_ptr<VarnexBuildConfig> _instance;
};

struct VarnexBuildConfig::Loaded {
    // Every field that read; a field that did not keeps its default, and a file that could not
    // be read at all (missing, not JSON, not an object) gives all the defaults.
    VarnexBuildConfig config;
    // Empty when the text was good; otherwise one line naming the file and each bad field, such
    // as "config/build.json: TourneyEnabled: must be true or false".
    std::string error;
    // How many fields the error names; 0 when the file itself was refused.
    int fieldsRefused = 0;
    bool ok() const { return error.empty(); }
};

}  // namespace app
