#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/config/PlatformEnvironment.h"

namespace app {

// The product catalogue: which product this build is, whether it runs tournaments, and every
// product's title, ids, links, files and scenes. Rows come in two tables, iOS and Android; the
// scene lookups read the iOS one on every platform. Everything is class-wide and needs no set-up.
class AppModel {
public:
    // Every product of the catalogue. Only twelve have game code here (productsWithGameCode());
    // the others keep their rows so titles, links and promotions can still name them.
    enum class GameConfig {
        Klondike = 0,
        Spider = 1,
        Pyramid = 2,
        Freecell = 3,
        Canfield = 4,
        Yukon = 5,
        Scorpion = 6,
        FortyThieves = 7,
        BakersDozen = 8,
        GinRummy = 9,
        Hearts = 10,
        Spades = 11,
        Euchre = 12,
        Blackjack = 13,
        GolfSolitaire = 14,
        TriPeaks = 15,
        Flenz21 = 16,
        Mahjong = 17,
        Sudoku = 18,
        Bingo = 19,
        Poker = 20,
        VideoPoker = 21,
        Cribbage = 22,
        CrazyEights = 23,
        Dominoes = 24,
        WordSearch = 25,
        Backgammon = 26,
        Checkers = 27,
        Yatzy = 28,
        Tandrel = 29,
        Pinochle = 30,
        Hilo = 31,
        Quintan = 32,
    };
    static constexpr int gameConfigCount = 33;

    // The engine's platform codes that the two tables carry.
    static constexpr int iPhonePlatform = 8;
    static constexpr int androidPlatform = 11;

    // One product's row; lookups hand out copies.
    struct GameConfigData {
        GameConfigData(std::string appTitle, std::string productName, int32_t gameId, std::string appId,
                       std::string socialAppId, int platform, std::string bundleId,
                       std::string entitlementsFile, std::string merchantId, bool isLandscape,
                       std::string appTrackingLink, std::string appIcon, std::string themeFile,
                       std::string services_config, std::vector<std::string> sceneList,
                       std::string metricsId);

        std::string _appTitle;
        std::string _productName;
        int32_t _gameId;
        std::string _appId;
        std::string _socialAppId;
        int _platform;
        std::string _bundleId;
        std::string _entitlementsFile;
        std::string _merchantId;
        bool _isLandscape;
        std::string _appTrackingLink;
        std::string _appIcon;
        std::string _themeFile;
        std::string _servicesConfig;
        std::vector<std::string> _sceneList;  // [0] the home scene, [1] the game scene
        std::string _metricsId;
    };

    // The build configuration's switches, read from it on every call.
    static bool TourneyEnabled();
    static PlatformEnvironment TourneyEnvironment();
    static GameConfig ActiveConfig();
    // Changes the loaded build configuration for the rest of the run.
    static void setActiveConfig(GameConfig config);

    static std::string HomeScene();
    static std::string GameScene(GameConfig config);
    static std::vector<std::string> SceneList(GameConfig config);
    static std::string AppTitle(GameConfig config);
    static std::string ProductName(GameConfig config);
    static bool OrientationLandscape(GameConfig config);
    static std::string AppTrackingLink(GameConfig config, bool iOS);
    static std::string AppIcon(GameConfig config, bool iOS);
    // A product without a theme file warns and gets Klondike's.
    static std::string ThemeFile(GameConfig config);
    // The active product's back-end file for the platform code (iPhonePlatform, else Android).
    static std::string ServicesConfig(int platform);

    // The active product's ids and files.
    static int32_t GameID();
    // The social-SDK id from the service settings, by product name; products without one share
    // the settings' "default" id.
    static std::string SocialAppID();
    static std::string EntitlementsFile();
    static std::string MerchantID();
    // The product-analytics key from the service settings, by product name.
    static std::string MetricsId();

    // Row order, which is neither value order nor alphabetical; each call makes a new list.
    static std::vector<GameConfig> GameConfigs();
    static std::vector<std::string> GetAppTitles();
    // The first product in row order with exactly this title; throws std::invalid_argument naming
    // the title when none has it.
    static GameConfig GetGameConfigForAppTitle(const std::string& appTitle);

    static AppModel& Instance();
    // Answers of the web API carry nothing the catalogue keeps.
    void loadFromJson(const nlohmann::json& apiData);

    // The enumeration name ("GolfSolitaire"), the name that the build configuration, the command
    // line and the service settings use.
    static std::string_view nameOf(GameConfig config);
    static std::optional<GameConfig> configNamed(std::string_view name);
    // In value order.
    static const std::vector<GameConfig>& productsWithGameCode();
};

}  // namespace app
