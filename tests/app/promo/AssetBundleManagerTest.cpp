/*
 * Runs the daily manifest check and the bundle load behind it against a loopback server, with a
 * real download cache and a key-value store in place. The server's handlers read the fixture's
 * status and byte fields when a request comes in, so a test publishes good, damaged or missing
 * content by changing those fields between runs. Each run() starts a fresh Runner and steps the
 * engine until its sequence ends; the test then compares the request counts, the stored hash and
 * time, and the cached versions. The wall clock is fixed, so a day passes only when a test moves
 * it.
 */
#include "app/promo/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/OpenBundles.h"
#include "engine/net/DownloadCache.h"
#include "engine/store/KeyValueStore.h"
#include "platform/os/ServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace std::chrono_literals;

namespace app {
namespace {

using engine::Hash128;

// Builds a bundle with a single record, "unit", whose title is the caption. Different captions
// give different bytes and so different content hashes, which is how the tests tell one published
// version from another.
std::string unitsBundle(const std::string& caption) {
    engine::AssetBundleWriter writer;
    writer.addRecord("unit", "PromoUnitData", nlohmann::json{{"title", caption}});
    return writer.bytes();
}

// Holds the outcome of one load. Both optionals stay empty when no callback fires, so `ended` is
// what shows that the sequence is over.
struct Runner : engine::Component {
    std::optional<AssetBundleManager::Bundle> loaded;
    std::optional<std::string> failed;
    bool ended = false;
    // The name is taken by value because the coroutine keeps running after the call that made it
    // has returned; a reference to the caller's temporary string would dangle.
    engine::Sequence fetch(std::string name, bool withFailure) {
        co_await AssetBundleManager::CheckForeignManifestAndLoadBundle(
            this, name, false, [this](AssetBundleManager::Bundle b) { loaded = b; },
            withFailure ? AssetBundleManager::FailureCallback([this](const std::string& e) { failed = e; })
                        : AssetBundleManager::FailureCallback());
        // Reached after success and failure alike, also when no failure callback was given, so the
        // stepping loop in run() can stop in each case.
        ended = true;
    }
};

class AssetBundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manifest is itself a bundle, named like the platform folder it lies in. The test
        // that looks for an open bundle called "Android" relies on this.
        server.handle("GET", "/Android/Android",
                      [this](const engine::test::HttpRequest&, engine::test::HttpResponse& r) {
                          ++manifestRequests;
                          r.status = manifestStatus;
                          r.body = manifestBytes;
                      });
        server.handle("GET", "/Android/promounits",
                      [this](const engine::test::HttpRequest&, engine::test::HttpResponse& r) {
                          ++bundleRequests;
                          r.status = bundleStatus;
                          r.body = bundleBytes;
                      });
        server.start();
        platform::ServiceSettings settings;
        // The handlers' paths lie below this base address: "/" followed by "Android/promounits" is
        // what the second handler answers.
        settings.contentBaseUrl = server.url("/");
        platform::ServiceSettings::install(settings);
        cache.setTimeouts(1s, 2s);
        AssetBundleManager::UseCDN();
        // The manager is handed plain pointers to the fixture's members, so TearDown must
        // uninstall it before those members are destroyed.
        AssetBundleManager::install({&store, &cache, &bundles, folder.path().string(), ""});
        setContent("first");
        // With the clock standing still, the stored check time can be compared as exact text, and
        // the one-day limit can be tested to the second.
        engine::WallClock::setFixed(start);
    }
    void TearDown() override {
        bundles.closeAll(false);
        AssetBundleManager::uninstall();
        engine::WallClock::reset();
        platform::ServiceSettings::install({});
    }

    // Publishes a matching pair: the manifest names the hash of the very bytes that are served. A
    // test that needs a mismatch calls this first and then overwrites one of the two.
    void setContent(const std::string& caption) {
        bundleBytes = unitsBundle(caption);
        engine::BundleManifest manifest;
        manifest.set("promounits", Hash128::ofContent(bundleBytes));
        manifestBytes = manifest.bundleBytes();
    }

    // Each call adds a new Runner, so results of earlier runs in the same test stay readable and
    // are not mixed with this one. The returned reference points into the engine `e`, which lives
    // as long as the fixture.
    Runner& run(bool withFailure = true) {
        auto& runner = e.create("runner").addComponent<Runner>();
        runner.startSequence(runner.fetch("promounits", withFailure));
        EXPECT_TRUE(engine::test::stepUntil(e, [&] { return runner.ended; }));
        return runner;
    }

    std::string caption(const Runner& r) {
        if (!r.loaded || !*r.loaded) return "<none>";
        return (*r.loaded)->record("unit")->value.at("title");
    }

    testing_support::TestEngine e;
    engine::test::LoopbackServer server;
    engine::test::TempFolder folder;
    engine::KeyValueStore store{""};
    engine::DownloadCache cache{folder / "cache"};
    engine::OpenBundles bundles;
    const engine::WallClock::TimePoint start =
        std::chrono::system_clock::from_time_t(1767225600);  // 2026-01-01
    // The counters run on through the whole test and are not reset by run(). Tests that loop over
    // cases therefore compare differences.
    int manifestRequests = 0, bundleRequests = 0;
    int manifestStatus = 200, bundleStatus = 200;
    std::string manifestBytes, bundleBytes;
};

TEST_F(AssetBundleManagerTest, FirstRunChecksTheManifestAndStoresHashAndTime) {
    Runner& r = run();
    EXPECT_EQ(caption(r), "first");
    EXPECT_EQ(manifestRequests, 1);
    // The key carries the bundle's name, and the value is the hash as hex text, which the update
    // test turns back with Hash128::fromHex.
    EXPECT_EQ(store.getString("Assetbundle_cache_hash_promounits"), Hash128::ofContent(bundleBytes).toHex());
    EXPECT_EQ(store.getString("Assetbundle_promounits_last_checked_for_updates"), "2026-01-01T00:00:00Z");
    EXPECT_TRUE(AssetBundleManager::BundleIsLoaded("Android")) << "the manifest bundle stays open";
    EXPECT_EQ(cache.versions("promounits").size(), 1u);
}

TEST_F(AssetBundleManagerTest, ChecksAtMostOnceADayAndReusesTheStoredHash) {
    run();
    setContent("second");  // published, but not looked for until the day is over
    // The limit is strict: at exactly 24 hours the stored hash is still used, and one second later
    // the manifest is asked for again.
    engine::WallClock::setFixed(start + 24h);
    Runner& sameDay = run();
    EXPECT_EQ(caption(sameDay), "first") << "exactly one day is not yet due";
    EXPECT_EQ(manifestRequests, 1);
    EXPECT_EQ(bundleRequests, 1) << "served from the cache";

    engine::WallClock::setFixed(start + 24h + 1s);
    Runner& nextDay = run();
    EXPECT_EQ(caption(nextDay), "second");
    EXPECT_EQ(manifestRequests, 2);
    // The cache holds one version after the update: storing "second" removed "first". bundleBytes
    // still holds the bytes of "second" here.
    EXPECT_EQ(cache.versions("promounits"), std::vector<Hash128>{Hash128::ofContent(bundleBytes)});
}

// The first run leaves a good state and the clock then moves two days on, so the check is due.
// When the manifest fails, the load ends in the failure callback although an earlier copy was
// stored, and the old check time stays, which keeps the next check due.
TEST_F(AssetBundleManagerTest, FailedManifestIsLoggedAndChangesNothingStored) {
    run();
    engine::WallClock::setFixed(start + 48h);
    manifestStatus = 500;
    engine::LogCapture log;
    Runner& r = run();
    EXPECT_TRUE(log.contains("Network error while downloading manifest"));
    ASSERT_TRUE(r.failed);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(bundleRequests, 1) << "the bundle is not requested";
    EXPECT_EQ(store.getString("Assetbundle_promounits_last_checked_for_updates"), "2026-01-01T00:00:00Z");
    EXPECT_TRUE(AssetBundleManager::ItIsTimeToCheckForUpdates("promounits"));
}

// No failure callback is given here, so the outcome shows only in what is absent: no bundle, no
// warning or error in the log, and no cached version. A failed manifest, by contrast, is logged.
TEST_F(AssetBundleManagerTest, FailedBundleDownloadIsSilent) {
    bundleStatus = 404;
    engine::LogCapture log;
    Runner& r = run(false);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(log.contains("Network error"));
    EXPECT_TRUE(cache.versions("promounits").empty());
}

TEST_F(AssetBundleManagerTest, UnlistedBundleGetsTheZeroHashAndNoUnvouchedCopyIsOpened) {
    // An empty manifest still reads correctly, so what fails is the lookup of the name and not the
    // manifest itself.
    manifestBytes = engine::BundleManifest{}.bundleBytes();
    Runner& r = run();
    EXPECT_EQ(store.getString("Assetbundle_cache_hash_promounits"), "")
        << "no copy checked, so none is named";
    EXPECT_EQ(bundleRequests, 1) << "requested with the zero hash";
    EXPECT_FALSE(r.loaded) << "nothing vouches for the content";
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(cache.versions("promounits").empty());
}

// This is a first run with no earlier good copy to fall back on, so the refusal reaches the
// failure callback. With a good copy in the cache, the same mismatch shows that copy instead.
TEST_F(AssetBundleManagerTest, ABundleThatIsNotTheManifestsVersionIsRefused) {
    // setContent replaces the manifest too, so the one for "first" is saved and put back; its hash
    // then disagrees with the bytes served.
    const std::string vouchedManifest = manifestBytes;
    setContent("tampered");  // a well-formed bundle, but not the one the manifest names
    manifestBytes = vouchedManifest;
    Runner& r = run();
    EXPECT_FALSE(r.loaded);
    ASSERT_TRUE(r.failed);
    EXPECT_NE(r.failed->find("content hash"), std::string::npos) << *r.failed;
    EXPECT_FALSE(AssetBundleManager::BundleIsLoaded("promounits"));
    EXPECT_TRUE(cache.versions("promounits").empty());
}

TEST_F(AssetBundleManagerTest, DamagedBundlesAreRefused) {
    for (bool damageManifest : {true, false}) {
        // Rebuilds both the manifest and the bundle, so the damage of the first pass does not
        // carry over into the second.
        setContent("first");
        std::string& target = damageManifest ? manifestBytes : bundleBytes;
        // XOR with a non-zero value is certain to change the byte while the length stays the same,
        // so the damage can't be noticed by size.
        target[target.size() / 2] ^= 0x5a;
        // An empty time counts as due. Without this, a time stored by the first pass could make
        // the second one skip the manifest.
        store.setString("Assetbundle_promounits_last_checked_for_updates", "");
        engine::LogCapture log;
        Runner& r = run();
        EXPECT_FALSE(r.loaded) << damageManifest;
        EXPECT_TRUE(r.failed) << damageManifest;
        EXPECT_FALSE(AssetBundleManager::BundleIsLoaded("promounits"));
    }
    EXPECT_TRUE(cache.versions("promounits").empty()) << "a damaged copy is not kept";
}

// Each case goes through three points in time: a good load at the start, a bad update after 25
// hours, and a good update after 50. The steps are more than 24 hours apart, so the check is due
// each time, also when the bad update itself counted as the day's check.
TEST_F(AssetBundleManagerTest, AnUpdateThatDoesNotCheckKeepsTheLastGoodCopyAndItsHash) {
    struct Case {
        const char* name;
        std::function<void()> publishBadUpdate;
        // A copy that came and was refused ends the day's check; one that never came does not.
        bool dayChecked;
    };
    const Case cases[] = {
        {"content the manifest does not vouch for",
         [this] {
             setContent("second");
             // The manifest keeps the hash of "second" while other bytes are served, so the hash
             // comparison fails.
             bundleBytes = unitsBundle("tampered");
         },
         true},
        {"a vouched copy that does not parse",
         [this] {
             bundleBytes = unitsBundle("second");
             bundleBytes[bundleBytes.size() / 2] ^= 0x5a;
             engine::BundleManifest manifest;
             // The hash is taken after the damage, so the content matches the manifest and the
             // refusal has to come from reading the bundle.
             manifest.set("promounits", Hash128::ofContent(bundleBytes));
             manifestBytes = manifest.bundleBytes();
         },
         true},
        {"a download that fails",
         [this] {
             setContent("second");
             bundleStatus = 500;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings every case back to a first run. Without clearing both, the copy and the check
        // time of the case before would decide what is loaded here.
        cache.clear();
        store.deleteAll();
        bundleStatus = 200;
        engine::WallClock::setFixed(start);
        setContent("first");
        run();
        const std::string good = store.getString("Assetbundle_cache_hash_promounits");

        c.publishBadUpdate();
        engine::WallClock::setFixed(start + 25h);
        const int manifestsBefore = manifestRequests, bundlesBefore = bundleRequests;
        Runner& r = run();
        EXPECT_EQ(caption(r), "first") << "the last good copy still shows";
        EXPECT_EQ(manifestRequests - manifestsBefore, 1);
        EXPECT_EQ(bundleRequests - bundlesBefore, 1) << "only the update was downloaded";
        EXPECT_EQ(store.getString("Assetbundle_cache_hash_promounits"), good);
        EXPECT_EQ(cache.versions("promounits"), std::vector<Hash128>{*Hash128::fromHex(good)});
        // A refused copy stores the new check time although the hash stays the old one; a failed
        // download leaves the time alone, so the next run may try again.
        EXPECT_EQ(AssetBundleManager::ItIsTimeToCheckForUpdates("promounits"), !c.dayChecked);

        Runner& again = run();
        EXPECT_EQ(caption(again), "first");
        // After a failed download the check is still due and this run may ask the server again, so
        // the counts are compared only where the day was used up.
        if (c.dayChecked) {
            EXPECT_EQ(manifestRequests - manifestsBefore, 1) << "no check again that day";
            EXPECT_EQ(bundleRequests - bundlesBefore, 1) << "and no download again";
        }

        // Needed after the failed-download case, whose status of 500 would otherwise also stop the
        // good update.
        bundleStatus = 200;
        setContent("second");
        engine::WallClock::setFixed(start + 50h);
        EXPECT_EQ(caption(run()), "second") << "a good update replaces it";
        EXPECT_EQ(store.getString("Assetbundle_cache_hash_promounits"),
                  Hash128::ofContent(bundleBytes).toHex());
        EXPECT_EQ(cache.versions("promounits"), std::vector<Hash128>{Hash128::ofContent(bundleBytes)});
    }
}

// Text that can't be read as a time must lead to a check, not to an error or to a bundle that is
// never updated. Two of the bad texts, those starting with a blank and with a plus sign, have the
// same 20 characters as a good one, so a test of the length alone would let them through.
TEST_F(AssetBundleManagerTest, CheckTimeParsesBackAndBadTextMakesTheCheckDue) {
    EXPECT_EQ(AssetBundleManager::formatCheckTime(start), "2026-01-01T00:00:00Z");
    EXPECT_EQ(AssetBundleManager::parseCheckTime(AssetBundleManager::formatCheckTime(start)), start);
    // A culture's date text (an older build's, say), a half-written time, a day that does not
    // exist, blanks or signs where digits go.
    for (const char* bad : {"", "01/01/2026 00:00:00", "2026-01-01 00:00:00", "2026-13-01T00:00:00Z",
                            "2026-02-30T00:00:00Z", "2026-01-01", "2026-01-01T00:00:00",
                            " 2026-01-01T00:00:0Z", "+026-01-01T00:00:00Z", "2026-01-01T24:00:00Z"}) {
        store.setString("Assetbundle_x_last_checked_for_updates", bad);
        EXPECT_TRUE(AssetBundleManager::ItIsTimeToCheckForUpdates("x")) << bad;
    }
    // The clock stands at `start`, so the time written here is zero seconds old and no check is
    // due.
    AssetBundleManager::SetUpdatedNow("x");
    EXPECT_FALSE(AssetBundleManager::ItIsTimeToCheckForUpdates("x"));
    AssetBundleManager::SetUpdatedLastWeek("x");
    EXPECT_TRUE(AssetBundleManager::ItIsTimeToCheckForUpdates("x"));
}

// A stored time equal to now is fine, but one second ahead already makes the check due. If future
// times were accepted, a clock that was once set ten years ahead would hold back updates until
// that date had passed.
TEST_F(AssetBundleManagerTest, ACheckTimeInTheFutureMakesTheCheckDue) {
    struct Case {
        std::chrono::seconds ahead;
        bool due;
    };
    for (Case c : {Case{0s, false}, Case{1s, true}, Case{std::chrono::hours(24 * 365 * 10), true}}) {
        store.setString("Assetbundle_x_last_checked_for_updates",
                        AssetBundleManager::formatCheckTime(start + c.ahead));
        EXPECT_EQ(AssetBundleManager::ItIsTimeToCheckForUpdates("x"), c.due) << c.ahead.count();
    }
    // The same rule through a whole load: a time one hour ahead does not stop the manifest
    // request, and it is then overwritten with the present time.
    store.setString("Assetbundle_promounits_last_checked_for_updates",
                    AssetBundleManager::formatCheckTime(start + 1h));
    run();
    EXPECT_EQ(manifestRequests, 1);
    EXPECT_EQ(store.getString("Assetbundle_promounits_last_checked_for_updates"), "2026-01-01T00:00:00Z");
}

// Runs without the fixture, so nothing installs the manager. The first call makes that certain
// whatever test ran before.
TEST(AssetBundleManagerUninstalledTest, UseBeforeInstallIsAnErrorNotANullStore) {
    AssetBundleManager::uninstall();
    EXPECT_THROW(AssetBundleManager::ItIsTimeToCheckForUpdates("promounits"), std::logic_error);
    EXPECT_THROW(AssetBundleManager::SetUpdatedNow("promounits"), std::logic_error);
    EXPECT_THROW(AssetBundleManager::BundleIsLoaded("promounits"), std::logic_error);
}

}  // namespace
}  // namespace app
