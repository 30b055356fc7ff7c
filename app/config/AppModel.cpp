/*
 * Holds the fixed product catalogue and answers questions about a given product or the active one.
 * A compact array of rows is expanded on first use into an iOS and an Android table, which then
 * stay unchanged until exit. A lookup checks the product value, finds its row in one of the tables
 * and returns a copy of the field asked for. The active product is not stored here: it is read
 * from the build configuration on each call, so a change shows in the next lookup. Social ids and
 * analytics keys are fetched from the service settings under the product's name.
 */
#include "app/config/AppModel.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/config/VarnexBuildConfig.h"
#include "engine/base/Log.h"
#include "platform/os/ServiceSettings.h"

namespace app {

namespace {

using GameConfig = AppModel::GameConfig;
using GameConfigData = AppModel::GameConfigData;

// Rows fill this aggregate by position, so a field added in the middle shifts the values after it.
// The last two fields have defaults and may be left out: Freecell sets the first of them, and
// TriPeaks passes nullptr there only to reach ownFiles.
struct Product {
    // Must match the row's position: product() finds a row by index while configNamed() answers
    // with this field, so a misplaced row would make the two disagree.
    GameConfig config;
    // Compared exactly with the ActiveConfig text of the build file and used as the key into the
    // service settings, so a rename has to reach both.
    std::string_view name;
    // The text GetGameConfigForAppTitle() searches. productName is not searched: "Blackjack" is
    // found, "Blackjack 21" is not.
    const char* title;
    const char* productName;
    // Names the product's package, files and links.
    const char* slug;
    // Decides only membership in productsWithGameCode(); the other lookups answer for a row
    // without it just the same.
    bool gameCode;
    bool landscape;
    // Becomes entry 0 of the scene list and gameScene entry 1; HomeScene() and GameScene() depend
    // on that order.
    const char* homeScene;
    const char* gameScene;
    // Set where the Android table's home scene differs; the scene lookups never read it.
    const char* androidHomeScene = nullptr;
    // Whether the product has a theme file and back-end configuration files of its own.
    bool ownFiles = true;
};

// In value order, so products[value] is that product.
const std::array<Product, AppModel::gameConfigCount> products{{
    {GameConfig::Klondike, "Klondike", "Klondike", "Klondike Solitaire", "klondike", true, false, "homeScene",
     "solitaireScene"},
    {GameConfig::Spider, "Spider", "Spider", "Spider Solitaire", "spider", true, false, "homeScene",
     "spiderSolitaireScene"},
    {GameConfig::Pyramid, "Pyramid", "Pyramid", "Pyramid Solitaire", "pyramid", true, false, "homeScene",
     "pyramidSolitaireScene"},
    {GameConfig::Freecell, "Freecell", "Freecell", "FreeCell Solitaire", "freecell", true, false,
     "homeSceneShared", "freecellSolitaireScene", "homeScene"},
    {GameConfig::Canfield, "Canfield", "Canfield", "Canfield Solitaire", "canfield", false, false,
     "homeSceneCanfield", "canfieldGameScene"},
    {GameConfig::Yukon, "Yukon", "Yukon", "Yukon Solitaire", "yukon", false, false, "homeSceneYukon",
     "yukonGameScene"},
    {GameConfig::Scorpion, "Scorpion", "Scorpion", "Scorpion Solitaire", "scorpion", false, false,
     "homeSceneScorpion", "scorpionGameScene"},
    {GameConfig::FortyThieves, "FortyThieves", "Forty Thieves", "Forty Thieves Solitaire", "fortythieves",
     false, false, "homeSceneFortyThieves", "fortyThievesGameScene"},
    {GameConfig::BakersDozen, "BakersDozen", "Bakers Dozen", "Baker's Dozen Solitaire", "bakersdozen", false,
     false, "homeSceneBakersDozen", "bakersDozenGameScene"},
    {GameConfig::GinRummy, "GinRummy", "Gin Rummy", "Gin Rummy", "ginrummy", false, false,
     "homeSceneGinRummy", "ginRummyGameScene"},
    {GameConfig::Hearts, "Hearts", "Hearts", "Hearts", "hearts", false, false, "homeSceneHearts",
     "heartsGameScene"},
    {GameConfig::Spades, "Spades", "Spades", "Spades", "spades", false, false, "homeSceneSpades",
     "spadesGameScene"},
    {GameConfig::Euchre, "Euchre", "Euchre", "Euchre", "euchre", false, false, "homeSceneEuchre",
     "euchreGameScene"},
    {GameConfig::Blackjack, "Blackjack", "Blackjack", "Blackjack 21", "blackjack", false, false,
     "homeSceneBlackjack", "blackjackGameScene"},
    {GameConfig::GolfSolitaire, "GolfSolitaire", "Golf Solitaire", "Golf Solitaire", "golf", true, false,
     "homeScene", "golfSolitaireScene"},
    {GameConfig::TriPeaks, "TriPeaks", "TriPeaks", "TriPeaks Solitaire", "tripeaks", true, true,
     "homeScene-landscape", "triPeaksSolitaireScene", nullptr, false},
    {GameConfig::Flenz21, "Flenz21", "21 Flenz", "21 Flenz", "flenz21", true, false, "homeSceneFlenz",
     "flenz21GameScene"},
    {GameConfig::Mahjong, "Mahjong", "Mahjong", "Mahjong Tiles", "mahjong", false, true, "homeSceneMahjong",
     "mahjongGameScene"},
    {GameConfig::Sudoku, "Sudoku", "Sudoku", "Sudoku", "sudoku", false, false, "homeSceneSudoku",
     "sudokuGameScene"},
    {GameConfig::Bingo, "Bingo", "Bingo", "Bingo", "bingo", false, false, "homeSceneBingo", "bingoGameScene"},
    {GameConfig::Poker, "Poker", "Poker", "Poker Solitaire", "poker", true, false, "homeScenePoker",
     "pokerGameScene"},
    {GameConfig::VideoPoker, "VideoPoker", "Video Poker", "Video Poker", "videopoker", false, false,
     "homeSceneVideoPoker", "videoPokerGameScene"},
    {GameConfig::Cribbage, "Cribbage", "Cribbage", "Cribbage Solitaire", "cribbage", true, false,
     "homeSceneCribbage", "cribbageGameScene"},
    {GameConfig::CrazyEights, "CrazyEights", "Crazy Eights", "Crazy Eights", "crazyeights", false, false,
     "homeSceneCrazyEights", "crazyEightsGameScene"},
    {GameConfig::Dominoes, "Dominoes", "Dominoes", "Dominoes", "dominoes", false, false, "homeSceneDominoes",
     "dominoesGameScene"},
    {GameConfig::WordSearch, "WordSearch", "Word Search", "Word Search", "wordsearch", false, false,
     "homeSceneWordSearch", "wordSearchGameScene"},
    {GameConfig::Backgammon, "Backgammon", "Backgammon", "Backgammon", "backgammon", false, true,
     "homeSceneBackgammon", "backgammonGameScene"},
    {GameConfig::Checkers, "Checkers", "Checkers", "Checkers", "checkers", false, false, "homeSceneCheckers",
     "checkersGameScene"},
    {GameConfig::Yatzy, "Yatzy", "Yatzy", "Yatzy Dice", "yatzy", false, false, "homeSceneYatzy",
     "yatzyGameScene"},
    {GameConfig::Tandrel, "Tandrel", "Tandrel", "Tandrel Card Games", "tandrel", true, false, "homeScene",
     "tandrelScene"},
    {GameConfig::Pinochle, "Pinochle", "Pinochle", "Pinochle", "pinochle", false, false, "homeScenePinochle",
     "pinochleGameScene"},
    {GameConfig::Hilo, "Hilo", "Hilo", "Hi-Lo Solitaire", "hilo", true, false, "homeSceneHilo",
     "hiloGameScene"},
    {GameConfig::Quintan, "Quintan", "Quintan", "Quintan", "quintan", true, false, "homeSceneQuintan",
     "quintanGameScene"},
}};

// The order rows go into both tables; the title lookup and the lists walk it, so a title two
// rows shared would resolve to the earlier one here.
constexpr std::array<int, AppModel::gameConfigCount> rowOrder{0,  1,  2,  3,  4,  6,  7,  9,  10, 11, 12,
                                                              13, 14, 16, 17, 20, 21, 22, 23, 24, 25, 26,
                                                              27, 5,  8,  15, 18, 19, 28, 29, 30, 31, 32};

// Guards the array index, since a cast can put any int into the enum. Values 0 to 32 pass; -1 or
// 33 throws, and the message carries the number. The sign is tested before the cast to size_t,
// which would turn -1 into a huge index.
const Product& product(GameConfig config) {
    const auto value = static_cast<int>(config);
    if (value < 0 || value >= AppModel::gameConfigCount)
        throw std::out_of_range("AppModel: no product has the value " + std::to_string(value));
    return products[static_cast<size_t>(value)];
}

// The analytics key and the social id are not kept in the rows: they are secrets and live in the
// service settings, looked up by product name when asked for.
GameConfigData makeRow(const Product& p, bool iOS) {
    const std::string slug = p.slug;
    // Ids follow from the enum value, so renumbering a product changes them. Golf Solitaire, value
    // 14, gets 1014, and its iOS app id becomes the text "1450001014"; its Android app id is the
    // bundle id instead.
    const int32_t gameId = 1000 + static_cast<int32_t>(p.config);
    const std::string bundleId = (iOS ? "com.varnex." : "com.varnex.android.") + slug;
    // Freecell is the row that makes a difference here: "homeSceneShared" on iOS, "homeScene" on
    // Android.
    const char* home = (!iOS && p.androidHomeScene) ? p.androidHomeScene : p.homeScene;
    // Arguments go by position and many are strings, so swapping two still compiles. A row without
    // ownFiles gets an empty theme file name, which is what ThemeFile() tests for its fallback.
    return GameConfigData(
        p.title, p.productName, gameId, iOS ? std::to_string(1450000000 + gameId) : bundleId, "",
        iOS ? AppModel::iPhonePlatform : AppModel::androidPlatform, bundleId, slug + ".entitlements",
        "merchant.com.varnex." + slug, p.landscape,
        "https://apps.example.invalid/" + std::string(iOS ? "ios/" : "android/") + slug,
        "icons/" + slug + ".png", p.ownFiles ? slug + "-theme" : "",
        p.ownFiles ? "backend-" + slug + (iOS ? ".ios.json" : ".android.json") : "", {home, p.gameScene}, "");
}

// One platform's rows, reachable in two ways: lists walk rows_ in rowOrder, while single lookups
// jump from the enum value to the position through rowOf_.
class Table {
public:
    explicit Table(bool iOS) {
        rows_.reserve(rowOrder.size());
        for (int value : rowOrder) {
            // Taken before the row is appended, when the size is still the index the new row will
            // get. Value 5 (Yukon) comes 24th in rowOrder, so rowOf_[5] is 23.
            rowOf_[static_cast<size_t>(value)] = rows_.size();
            const Product& p = products[static_cast<size_t>(value)];
            rows_.emplace_back(p.config, makeRow(p, iOS));
        }
    }

    // The reference points into the table, which lives until exit, so callers may hold it while
    // they copy a field.
    const GameConfigData& row(GameConfig config) const {
        product(config);  // refuses a value outside the catalogue
        return rows_[rowOf_[static_cast<size_t>(config)]].second;
    }
    const std::vector<std::pair<GameConfig, GameConfigData>>& rows() const { return rows_; }

private:
    std::vector<std::pair<GameConfig, GameConfigData>> rows_;
    // Starts as zeros, so a value left out of rowOrder would quietly resolve to row 0, Klondike.
    // rowOrder therefore has to hold each value from 0 to 32 once.
    std::array<size_t, AppModel::gameConfigCount> rowOf_{};
};

struct Tables {
    Table iOS{true};
    Table android{false};  // after the iOS table, as members initialise in declaration order
};

// A function-local static, so both tables are built together on the first lookup and the language
// makes concurrent first calls wait for that one build.
const Tables& tables() {
    static const Tables built;
    return built;
}

const Table& ios() { return tables().iOS; }
const Table& table(bool iOS) { return iOS ? tables().iOS : tables().android; }
// Asks for the active product anew each time. Caching the row here would make setActiveConfig()
// and VarnexBuildConfig::install() go unnoticed.
const GameConfigData& activeRow() { return ios().row(AppModel::ActiveConfig()); }

// The settings' entry that products without a social id of their own share.
constexpr const char* defaultSocialAppId = "default";

}  // namespace

// Strings are taken by value and moved into the fields, so the temporaries makeRow() builds are
// not copied again. Parameters and fields share one order; keep them in step.
AppModel::GameConfigData::GameConfigData(std::string appTitle, std::string productName, int32_t gameId,
                                         std::string appId, std::string socialAppId, int platform,
                                         std::string bundleId, std::string entitlementsFile,
                                         std::string merchantId, bool isLandscape,
                                         std::string appTrackingLink, std::string appIcon,
                                         std::string themeFile, std::string services_config,
                                         std::vector<std::string> sceneList, std::string metricsId)
    : _appTitle(std::move(appTitle)),
      _productName(std::move(productName)),
      _gameId(gameId),
      _appId(std::move(appId)),
      _socialAppId(std::move(socialAppId)),
      _platform(platform),
      _bundleId(std::move(bundleId)),
      _entitlementsFile(std::move(entitlementsFile)),
      _merchantId(std::move(merchantId)),
      _isLandscape(isLandscape),
      _appTrackingLink(std::move(appTrackingLink)),
      _appIcon(std::move(appIcon)),
      _themeFile(std::move(themeFile)),
      _servicesConfig(std::move(services_config)),
      _sceneList(std::move(sceneList)),
      _metricsId(std::move(metricsId)) {}

// Like the next two readers, this goes through Instance(), so the first call may read the
// configuration file and log its problems.
bool AppModel::TourneyEnabled() { return VarnexBuildConfig::Instance().TourneyEnabled; }

PlatformEnvironment AppModel::TourneyEnvironment() {
    return VarnexBuildConfig::Instance().TourneyEnvironment;
}

AppModel::GameConfig AppModel::ActiveConfig() { return VarnexBuildConfig::Instance().ActiveConfig; }

void AppModel::setActiveConfig(GameConfig config) {
    // Called for its range check alone. It throws before the assignment, so a bad value leaves the
    // active product as it was.
    product(config);
    VarnexBuildConfig::Instance().ActiveConfig = config;
}

// makeRow() puts exactly two scenes in a row, so at(0) and at(1) find theirs; a shorter list would
// throw rather than read past its end.
std::string AppModel::HomeScene() { return activeRow()._sceneList.at(0); }

std::string AppModel::GameScene(GameConfig config) { return ios().row(config)._sceneList.at(1); }

std::vector<std::string> AppModel::SceneList(GameConfig config) { return ios().row(config)._sceneList; }

std::string AppModel::AppTitle(GameConfig config) { return ios().row(config)._appTitle; }

std::string AppModel::ProductName(GameConfig config) { return ios().row(config)._productName; }

bool AppModel::OrientationLandscape(GameConfig config) { return ios().row(config)._isLandscape; }

// The link differs between the tables in its "ios/" or "android/" part, so the flag matters here.
std::string AppModel::AppTrackingLink(GameConfig config, bool iOS) {
    return table(iOS).row(config)._appTrackingLink;
}

// The icon path is built from the slug alone, so both tables give the same answer:
// "icons/golf.png" for Golf Solitaire.
std::string AppModel::AppIcon(GameConfig config, bool iOS) { return table(iOS).row(config)._appIcon; }

// Reads the iOS table, which is enough because makeRow() builds the same theme name for both.
// TriPeaks takes the fallback and gets "klondike-theme", with a warning on each call.
std::string AppModel::ThemeFile(GameConfig config) {
    const std::string& file = ios().row(config)._themeFile;
    if (!file.empty()) return file;
    engine::Log::warning("No theme file defined in appmodel for " + std::string(nameOf(config)));
    // Klondike's row has to keep ownFiles set, or the fallback itself would be empty.
    return ios().row(GameConfig::Klondike)._themeFile;
}

// Unlike ThemeFile(), there is no fallback: with TriPeaks active the result is empty. With
// Klondike active, platform code 8 gives "backend-klondike.ios.json" and another code
// "backend-klondike.android.json".
std::string AppModel::ServicesConfig(int platform) {
    return table(platform == iPhonePlatform).row(ActiveConfig())._servicesConfig;
}

// The number is the same in both tables, so reading the iOS row serves Android too. With Poker
// active, value 20, it is 1020.
int32_t AppModel::GameID() { return activeRow()._gameId; }

std::string AppModel::SocialAppID() {
    const auto& settings = platform::ServiceSettings::current();
    std::string id = settings.socialAppId(std::string(nameOf(ActiveConfig())));
    // An empty answer counts as having no id and leads to a second lookup under the shared entry;
    // that answer is returned even if it is empty too.
    return id.empty() ? settings.socialAppId(defaultSocialAppId) : id;
}

std::string AppModel::EntitlementsFile() { return activeRow()._entitlementsFile; }

std::string AppModel::MerchantID() { return activeRow()._merchantId; }

// Returns what the settings give for the product's own name; there is no shared entry to fall back
// on as there is for the social id.
std::string AppModel::MetricsId() {
    return platform::ServiceSettings::current().metricsKey(std::string(nameOf(ActiveConfig())));
}

// Walks the same rows as GetAppTitles(), so entry i of one list belongs to entry i of the other.
std::vector<AppModel::GameConfig> AppModel::GameConfigs() {
    std::vector<GameConfig> configs;
    for (const auto& entry : ios().rows()) configs.push_back(entry.first);
    return configs;
}

std::vector<std::string> AppModel::GetAppTitles() {
    std::vector<std::string> titles;
    for (const auto& entry : ios().rows()) titles.push_back(entry.second._appTitle);
    return titles;
}

// The match is exact, including case and spaces: "Golf Solitaire" is found, "GolfSolitaire"
// throws. Use configNamed() for the latter form.
AppModel::GameConfig AppModel::GetGameConfigForAppTitle(const std::string& appTitle) {
    for (const auto& entry : ios().rows())
        if (entry.second._appTitle == appTitle) return entry.first;
    throw std::invalid_argument(appTitle + " not found in AppModel.GameConfigs. Later Bro");
}

AppModel& AppModel::Instance() {
    static AppModel instance;
    return instance;
}

void AppModel::loadFromJson(const nlohmann::json&) {}

// The view points at a string literal and stays valid for the whole run. It reads the catalogue
// and not the build configuration, so VarnexBuildConfig can call it while still loading.
std::string_view AppModel::nameOf(GameConfig config) { return product(config).name; }

// The reverse of nameOf(), reporting an unknown name as an empty optional instead of throwing, so
// the configuration reader can word its own error.
std::optional<AppModel::GameConfig> AppModel::configNamed(std::string_view name) {
    for (const Product& p : products)
        if (p.name == name) return p.config;
    return std::nullopt;
}

const std::vector<AppModel::GameConfig>& AppModel::productsWithGameCode() {
    // Filled once by the lambda on first call; later calls return the same vector, so the
    // reference stays valid until exit.
    static const std::vector<GameConfig> withCode = [] {
        std::vector<GameConfig> list;
        for (const Product& p : products)
            if (p.gameCode) list.push_back(p.config);
        return list;
    }();
    return withCode;
}

}  // namespace app
