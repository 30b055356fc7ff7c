/*
 * Tests remote configuration as a sequence: a fetch is requested, completes on a later engine
 * frame, and its values are read only after activation. Reads look in the active values first,
 * then in the defaults, and end at a static zero value. The fixture supplies the server as a
 * lambda that counts how often it is asked, and the wall clock can be fixed so that time stamps
 * and cache ages are exact. A failed fetch leaves the active values and the last fetch time as
 * they were.
 */
#include "platform/backend/RemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TestEngine.h"

using platform::ConfigValues;
using platform::FetchedConfig;
using platform::RemoteConfig;
using platform::ValueSource;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    // The fixed clock is global state; without this reset it would leak into later tests.
    ~RemoteConfigTest() override { engine::WallClock::reset(); }

    void fetch(std::chrono::seconds cacheAge = std::chrono::seconds(0)) {
        config.fetch(cacheAge, [this](RemoteConfig::FetchResult r) { results.push_back(r); });
    }

    testing_support::TestEngine t;
    FetchedConfig server{true, {{"xpromo_Spider", 0.5}, {"flag", true}}, {}};
    int asked = 0;
    // Returns whatever the server member holds when asked, so a test changes the next answer by
    // assigning to it.
    RemoteConfig config{[this] {
        ++asked;
        return server;
    }};
    std::vector<RemoteConfig::FetchResult> results;
};

}  // namespace

TEST_F(RemoteConfigTest, ReadsComeFromActiveValuesThenDefaultsThenStatic) {
    config.setDefaults(
        {{"xpromo_Spider", 1.0}, {"xpromo_Golf", 0.125}, {"count", int64_t{3}}, {"name", std::string("x")}});
    EXPECT_EQ(config.getValue("xpromo_Spider").source(), ValueSource::Default);
    EXPECT_EQ(config.getValue("xpromo_Spider").asDouble(), 1.0);

    fetch();
    t.step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].success);
    EXPECT_EQ(config.getValue("xpromo_Spider").asDouble(), 1.0) << "fetched values wait for activate()";
    // True means that newly fetched values became active; the second call further down returns
    // false because nothing was fetched in between.
    EXPECT_TRUE(config.activate());

    struct Case {
        const char* key;
        ValueSource source;
        double asDouble;
        std::string asText;
    };
    const Case cases[] = {
        {"xpromo_Spider", ValueSource::Remote, 0.5, "0.5"},
        {"flag", ValueSource::Remote, 1.0, "true"},
        {"xpromo_Golf", ValueSource::Default, 0.125, "0.125"},
        {"count", ValueSource::Default, 3.0, "3"},
        {"name", ValueSource::Default, 0.0, "x"},
        {"xpromo_Unknown", ValueSource::Static, 0.0, ""},
        {"XPROMO_SPIDER", ValueSource::Static, 0.0, ""},
    };
    // Keys are case sensitive, so the upper-case spelling finds neither the remote value nor the
    // default. Conversions apply whatever the source: the remote true reads as 1.0, and the text
    // "x" as 0.0.
    for (const auto& c : cases) {
        auto v = config.getValue(c.key);
        EXPECT_EQ(v.source(), c.source) << c.key;
        EXPECT_EQ(v.asDouble(), c.asDouble) << c.key;
        EXPECT_EQ(v.asText(), c.asText) << c.key;
    }
    EXPECT_FALSE(config.activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, AFetchCompletesOnALaterFrameAndStampsTheTime) {
    auto at = engine::WallClock::TimePoint(std::chrono::seconds(1700000000));
    engine::WallClock::setFixed(at);
    EXPECT_FALSE(config.lastFetchTime());
    fetch();
    EXPECT_TRUE(config.fetchPending());
    EXPECT_TRUE(results.empty());
    // Not only the callback waits for the frame; the server itself has not been asked yet.
    EXPECT_EQ(asked, 0);
    t.step();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_FALSE(config.fetchPending());
    EXPECT_EQ(config.lastFetchTime(), at);
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsWhatWasActiveAndTheLastFetchTime) {
    fetch();
    t.step();
    config.activate();
    auto firstTime = config.lastFetchTime();
    server = FetchedConfig::failure("remote configuration file not found: x.json");
    // Moves the clock an hour on, so a failed fetch that wrongly stamped the time would show up in
    // the last check.
    engine::WallClock::setFixed(engine::WallClock::utcNow() + std::chrono::hours(1));
    fetch();
    t.step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].success);
    EXPECT_EQ(results[1].reason, "remote configuration file not found: x.json");
    // There is nothing to activate after a failure, and the values from the first fetch stay
    // remote.
    EXPECT_FALSE(config.activate());
    EXPECT_EQ(config.getValue("xpromo_Spider").source(), ValueSource::Remote);
    EXPECT_EQ(config.lastFetchTime(), firstTime);
}

TEST_F(RemoteConfigTest, ACacheAgeSparesTheServerWhileTheLastFetchIsFresh) {
    engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::seconds(1700000000)));
    fetch();
    t.step();
    // The last fetch is 0 seconds old, under the limit of 60, so this one reports success without
    // asking the server.
    fetch(std::chrono::seconds(60));
    t.step();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(results.back().success);
    fetch(std::chrono::seconds(0));
    t.step();
    EXPECT_EQ(asked, 2) << "a cache age of zero always asks";
    // Now the last fetch is 61 seconds old, just over the limit, so the server is asked a third
    // time.
    engine::WallClock::setFixed(engine::WallClock::utcNow() + std::chrono::seconds(61));
    fetch(std::chrono::seconds(60));
    t.step();
    EXPECT_EQ(asked, 3);
}

TEST_F(RemoteConfigTest, AConfigDestroyedBeforeItsAnswerNeverCallsBack) {
    bool called = false;
    {
        // The inner scope destroys the configuration while its fetch is still pending. The
        // completion must be dropped with it, or the next frame would work on a dead object.
        RemoteConfig shortLived([] { return FetchedConfig{true, {}, {}}; });
        shortLived.fetch(std::chrono::seconds(0), [&](RemoteConfig::FetchResult) { called = true; });
    }
    // Steps two frames, one more than a normal fetch needs, to leave a late callback time to
    // appear.
    t.step(2);
    EXPECT_FALSE(called);
}
