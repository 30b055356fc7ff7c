/*
 * Checks the promotion records from JSON to loaded lists. The first tests parse records directly,
 * with a small function standing in for the lookup of units by name, and try the weight table and
 * the refresh clock. The packed tests write bundle files into a temporary folder and read them
 * back through AssetBundleManager. The loaded records live in static lists, so the packed fixture
 * clears them on both sides of each test, and the wall clock is likewise global and has to be
 * reset.
 */
#include "app/promo/PromoData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/config/AppModel.h"
#include "app/promo/AssetBundleManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/OpenBundles.h"
#include "engine/net/DownloadCache.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace app {
namespace {

using Unit = PromoData::Unit;

TEST(PromoDataTest, ARecordReadsItsSlotsByNameAndANewRecordGetsEveryProductAtWeightOne) {
    auto spider = std::make_shared<const PromoUnitData>(PromoUnitData::fromJson({{"appTitle", "Spider"}}));
    // Resolves a slot's name to a unit, and an empty pointer means the name is unknown. The record
    // keeps the very pointer returned here, which the comparison with spider below relies on.
    auto named = [&](const std::string& name) { return name == "spider" ? spider : Unit(); };
    PromoData d = PromoData::fromJson(
        {{"appTitle", "Klondike"}, {"motd", "Hi"}, {"promoUnits", {"spider", nullptr}}}, named);
    ASSERT_EQ(d.promoUnits.size(), 2u);
    EXPECT_EQ(d.promoUnits[0], spider);
    EXPECT_EQ(d.promoUnits[1], nullptr);
    // The JSON has no "randomPromoBag", so parsing fills the bag from InitializeAppWeights: one
    // entry of weight 1 for each game configuration.
    ASSERT_TRUE(d.randomPromoBag);
    EXPECT_EQ(*d.randomPromoBag, PromoData::InitializeAppWeights());
    EXPECT_EQ(d.randomPromoBag->size(), static_cast<size_t>(AppModel::gameConfigCount));
    EXPECT_EQ(d.randomPromoBag->front(),
              (PromoData::AppWeight{AppModel::AppTitle(AppModel::GameConfigs()[0]), 1}));
    EXPECT_TRUE(spider->ListContainsSimilarPromo(d.promoUnits));
}

TEST(PromoDataTest, RecordsOfTheWrongShapeAreRefusedNamingTheField) {
    auto none = [](const std::string&) { return Unit(); };
    struct Case {
        nlohmann::json json;
        const char* reason;
    };
    // Each record breaks one rule, and the message has to identify it. A weight of 1.5 is refused
    // for its fraction, and 1LL << 40 (1099511627776) because it does not fit 32 bits; neither is
    // rounded or cut down.
    for (const Case& c : std::vector<Case>{
             {{{"appTitle", 3}}, "\"appTitle\" is not text"},
             {{{"promoUnits", "spider"}}, "\"promoUnits\" is not a list"},
             {{{"promoUnits", {"ghost"}}}, "does not hold: \"ghost\""},
             {{{"randomPromoBag", {{{"appTitle", "Spider"}, {"weight", 1.5}}}}}, "whole 32-bit weights"},
             {{{"randomPromoBag", {{{"appTitle", "Spider"}, {"weight", 1LL << 40}}}}},
              "whole 32-bit weights"},
             {nlohmann::json::array(), "not an object"}}) {
        try {
            PromoData::fromJson(c.json, none);
            // Reached only when fromJson accepts the bad record, since a refusal jumps to the
            // handler.
            ADD_FAILURE() << c.json.dump();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Three colour components are too few; the alpha is not filled in.
    EXPECT_THROW(PromoUnitData::fromJson({{"maskColor", {1, 1, 1}}}), std::invalid_argument);
    EXPECT_THROW(PromoUnitData::fromJson({{"weight", "heavy"}}), std::invalid_argument);
}

TEST(PromoDataTest, WeightsAreLookedUpByExactTitleAndTheAuthoringButtonsEditTheBag) {
    engine::LogCapture log;
    PromoData d;
    // The title appears twice on purpose: the lookup stops at the first match, so Spider weighs 4
    // and not 9. A title that differs only in case counts as missing, which gives 0 and an error
    // in the log.
    d.randomPromoBag = {{{"Spider", 4}, {"Spider", 9}}};
    EXPECT_EQ(d.getWeightForApp("Spider"), 4);
    EXPECT_EQ(d.getWeightForApp("spider"), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Game wasn't found in weight table: spider"));

    auto unitOf = [](const char* title) {
        return std::make_shared<const PromoUnitData>(PromoUnitData::fromJson({{"appTitle", title}}));
    };
    // Titles already in the bag and empty units are skipped. Hilo is passed twice but added once,
    // at weight 1, so the check for presence also sees entries added during the same call. The
    // duplicate Spider entries stay untouched.
    d.AddMissingPromoWeight({unitOf("Spider"), nullptr, unitOf("Hilo"), unitOf("Hilo")});
    EXPECT_EQ(*d.randomPromoBag,
              (std::vector<PromoData::AppWeight>{{"Spider", 4}, {"Spider", 9}, {"Hilo", 1}}));
    // Removes the bag itself instead of leaving an empty list. A lookup without a bag still has to
    // answer 0.
    d.DitchTheBag();
    EXPECT_FALSE(d.randomPromoBag);
    EXPECT_EQ(d.getWeightForApp("Spider"), 0);
    d.ReInitializePromoWeights();
    EXPECT_EQ(*d.randomPromoBag, PromoData::InitializeAppWeights());
}

TEST(PromoDataTest, TheAuthorsRefreshClockStartsOnFirstUseAndRunsAMinute) {
    const auto start = std::chrono::system_clock::from_time_t(1767225600);
    engine::WallClock::setFixed(start);
    engine::KeyValueStore store{""};
    // With no time stored yet, the first call writes the current time and reports that no refresh
    // is due.
    EXPECT_FALSE(PromoUnitData::NeedsRefresh(store));
    EXPECT_EQ(store.getString(PromoUnitData::refreshKey), "2026-01-01T00:00:00Z");
    engine::WallClock::setFixed(start + std::chrono::seconds(60));
    EXPECT_FALSE(PromoUnitData::NeedsRefresh(store)) << "exactly the refresh time is not more than it";
    // The limit is strict: 60 seconds after the start is still fresh, 61 is not.
    engine::WallClock::setFixed(start + std::chrono::seconds(61));
    EXPECT_TRUE(PromoUnitData::NeedsRefresh(store));
    EXPECT_EQ(PromoUnitData::lastUpdatedTime, start);
    // The fixed time is global and would otherwise carry over into later tests.
    engine::WallClock::reset();
}

// The promotion bundle as the app packs it, read through the bundle manager.
class PackedPromoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager receives pointers to the fixture's members, so they have to outlive the
        // installation.
        AssetBundleManager::install({&store, &cache, &bundles, folder.path().string(), ""});
        PromoData::promoDatas.clear();
        PromoUnitData::promoUnitDatas.clear();
    }
    void TearDown() override {
        // Bundles are closed and the manager uninstalled here, while the members it points to
        // still exist.
        bundles.closeAll(false);
        AssetBundleManager::uninstall();
        PromoData::promoDatas.clear();
        PromoUnitData::promoUnitDatas.clear();
    }
    // Writes a file where the manager looks for packed copies, under AssetBundles and the
    // platform's name. Packing the same name again replaces the earlier content.
    void pack(const std::string& name, const std::string& bytes) {
        const auto path = folder.path() / "AssetBundles" / AssetBundleManager::platform / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Declared first and therefore destroyed last, after the cache that works inside this folder.
    engine::test::TempFolder folder;
    engine::KeyValueStore store{""};
    engine::DownloadCache cache{folder / "cache"};
    engine::OpenBundles bundles;
};

TEST_F(PackedPromoDataTest, TheRecordsAreReadOnceWithTheirUnitsFromThePackedCopy) {
    engine::AssetBundleWriter writer;
    writer.addRecord("spider", PromoUnitData::recordType, {{"appTitle", "Spider"}});
    writer.addRecord("klondike", PromoData::recordType,
                     {{"appTitle", "Klondike"}, {"motd", "Hi"}, {"promoUnits", {"spider", nullptr}}});
    pack("promounits", writer.bytes());
    const auto& all = PromoData::GetAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].motd, "Hi");
    ASSERT_EQ(all[0].promoUnits.size(), 2u);
    ASSERT_TRUE(all[0].promoUnits[0]);
    EXPECT_EQ(all[0].promoUnits[0]->appTitle, "Spider");
    // The result points into the loaded list and is not a copy, so it is valid only as long as
    // that list is.
    EXPECT_EQ(PromoData::ActivePromo(all), &all[0]);

    const auto& units = PromoData::AllPromoUnits(store);
    ASSERT_EQ(units.size(), 1u) << "the unit records, as PromoUnitData reads them";
    EXPECT_EQ(units[0]->appTitle, "Spider");

    // The file is now useless, so a second read could not yield the record. The same list with its
    // one record shows that the file was not read again.
    pack("promounits", "");
    EXPECT_EQ(&PromoData::GetAll(), &all) << "loaded once";
    EXPECT_EQ(PromoData::GetAll().size(), 1u);
}

TEST_F(PackedPromoDataTest, AMissingOrDamagedCopyGivesNoRecordsAndSaysWhy) {
    engine::LogCapture log;
    EXPECT_TRUE(PromoData::GetAll().empty());
    EXPECT_GT(log.count(engine::LogLevel::Error), 0u);

    engine::AssetBundleWriter writer;
    writer.addRecord("klondike", PromoData::recordType, {{"appTitle", "Klondike"}, {"promoUnits", {"gone"}}});
    pack("promounits", writer.bytes());
    // This call reads the bundle although the one above already came back empty: a failed load is
    // not remembered as done. One slot naming an unknown unit is enough to lose the whole list.
    EXPECT_TRUE(PromoData::GetAll().empty()) << "a slot naming no unit";
    EXPECT_TRUE(log.contains("names a unit the bundle does not hold"));
}

TEST_F(PackedPromoDataTest, TheManifestOfThePackedCopy) {
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundleManager::GetManifest()) << "none packed";
    engine::BundleManifest manifest;
    manifest.set("promounits", engine::Hash128::ofContent("x"));
    // The manifest is packed under the platform's own name, inside the folder of that name.
    pack(AssetBundleManager::platform, manifest.bundleBytes());
    const auto packed = AssetBundleManager::GetManifest();
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->hashFor("promounits"), engine::Hash128::ofContent("x"));

    // Closes what the first read may have left open, so the next GetManifest has to open the
    // replaced file.
    bundles.closeAll(false);
    engine::AssetBundleWriter notAManifest;
    notAManifest.addRecord("unit", PromoUnitData::recordType, {{"title", "x"}});
    pack(AssetBundleManager::platform, notAManifest.bytes());
    EXPECT_FALSE(AssetBundleManager::GetManifest());
    // Neither call has a manifest to work with here; the test requires only that they return
    // without throwing.
    AssetBundleManager::LoadBundleDebug();
    AssetBundleManager::TestCache();
}

}  // namespace
}  // namespace app
