#include "app/services/ServicesStartup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/services/RemoteConfigStarter.h"
#include "app/services/ServicesFixture.h"
#include "platform/backend/LocalBackend.h"
#include "platform/metrics/LocalEngineAnalytics.h"
#include "platform/metrics/LocalMetrics.h"
#include "platform/os/ReadLines.h"
#include "support/TempFolder.h"

using platform::test::readJsonLines;

namespace app::test {
namespace {

// Used both as the installed setting and as the text searched for later, so the two cannot drift
// apart.
const std::string key = "5eed5eed5eed5eed5eed5eed5eed5eed";

std::string titleOf(std::string_view name) {
    return name == "GolfSolitaire" ? "Golf Solitaire" : std::string(name);
}

// The desktop stand-ins, writing their JSON-lines files into a fresh folder, as a run has them.
class ServicesStartupTest : public ServicesFixture {
protected:
    // The base SetUp must come first: it clears the settings and installs the recorders, so run
    // later it would undo the installs below. The recording OS service is the one that stays in
    // place.
    void SetUp() override {
        ServicesFixture::SetUp();
        platform::ServiceSettings settings;
        // Two products have keys, so start-up has to pick the entry of the configured one.
        settings.metricsKeys = {{"GolfSolitaire", key}, {"Spider", "ffffffffffffffffffffffffffffffff"}};
        platform::ServiceSettings::install(settings);
        platform::Backend::install(std::make_shared<platform::LocalBackend>(
            platform::LocalBackend::Options{dir / "backend.jsonl", dir / "remote.json"}));
        platform::Metrics::install(std::make_shared<platform::LocalMetrics>(dir / "metrics.jsonl"));
        platform::EngineAnalytics::install(
            std::make_shared<platform::LocalEngineAnalytics>(dir / "engine.jsonl"));
    }

    std::vector<nlohmann::ordered_json> lines(const char* file) {
        auto out = readJsonLines(dir / file);
        // The time differs from run to run; without it the rest of a line can be compared as exact
        // text.
        for (auto& line : out) line.erase("time");
        return out;
    }

    // TearDown runs before members are destroyed, so the services writing here are uninstalled
    // before the folder goes.
    engine::test::TempFolder dir;
};

TEST_F(ServicesStartupTest, AStartUpSceneBringsUpTheBackEndTheRemoteValuesAndAnalyticsInOrder) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // service reads it.
    std::ofstream(dir / "remote.json") << R"({"xpromo_Spider": 0.5})";
    ServicesStartup::configure({"GolfSolitaire", titleOf, [] { return true; }});
    ServicesStartup::addTo(t.create("startup"));
    Analytics::track("game Start", "mode", "golfSolitaire");

    t.step();  // the dependency check completes
    EXPECT_TRUE(BackendInit::initialized);
    t.step();  // the starter's callback installs the defaults and starts the fetch
    EXPECT_FALSE(RemoteConfigManager::initialized());
    EXPECT_EQ(platform::Backend::current().remoteConfig().getValue("xpromo_Spider").asDouble(), 1.0)
        << "the defaults come first";
    t.step();  // the fetched values are active
    ASSERT_TRUE(RemoteConfigManager::initialized());
    // Neither expected value is 0, so a lookup that wrote nothing would show. Spider changes from
    // the default 1.0 to the fetched 0.5, while the golf key is not in the remote file and keeps
    // its default.
    double spider = 0, golf = 0;
    RemoteConfigManager::GetValue("xpromo_Spider", spider);
    RemoteConfigManager::GetValue("xpromo_Golf Solitaire", golf);
    EXPECT_EQ(spider, 0.5);
    EXPECT_EQ(golf, 0.125);

    Analytics::track("game Done", "score", 1200, "isCash", false, "entryFee", "0");

    // The back end gets an app_open of its own and drops the bool isCash, while the other two
    // files hold both tracked events and all three properties.
    auto backendLines = lines("backend.jsonl");
    ASSERT_EQ(backendLines.size(), 2u) << "the event from before the check is not there";
    EXPECT_EQ(backendLines[0].dump(), R"({"event":"app_open","params":[]})");
    EXPECT_EQ(backendLines[1].dump(),
              R"({"event":"game Done","params":[{"name":"score","type":"int64","value":1200},)"
              R"({"name":"entryFee","type":"text","value":"0"}]})");

    const std::string all = R"([{"name":"score","type":"int64","value":1200},)"
                            R"({"name":"isCash","type":"bool","value":false},)"
                            R"({"name":"entryFee","type":"text","value":"0"}])";
    auto metricsLines = lines("metrics.jsonl");
    ASSERT_EQ(metricsLines.size(), 2u);
    EXPECT_EQ(metricsLines[0]["event"], "game Start");
    EXPECT_EQ(metricsLines[1]["properties"].dump(), all);
    auto engineLines = lines("engine.jsonl");
    ASSERT_EQ(engineLines.size(), 2u);
    EXPECT_EQ(engineLines[1]["parameters"].dump(), all);

    EXPECT_TRUE(Analytics::trackingInitiated) << "the product's key was found in the settings";
    EXPECT_FALSE(Ads::Instance().shouldShowInterstitial()) << "a tournament build";
}

TEST_F(ServicesStartupTest, TheAnalyticsKeyReachesNeitherTheLogNorAnyEventFile) {
    ServicesStartup::configure({"GolfSolitaire", titleOf, nullptr});
    ServicesStartup::addTo(t.create("startup"));
    t.step(3);
    Analytics::track("view Home");
    Analytics::setUserProperty("key", "none");
    Analytics::track("game Done", AnalyticsProperties{{"score", 1}});

    // Without a started tracker the key might never have been used, and its absence below would
    // prove nothing. The check for empty files guards against the same hollow pass.
    ASSERT_TRUE(Analytics::trackingInitiated);
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
    for (const char* file : {"backend.jsonl", "metrics.jsonl", "engine.jsonl"}) {
        std::string bytes = engine::test::readBytes(dir / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes.find(key), std::string::npos) << file;
    }
}

TEST_F(ServicesStartupTest, EachProductFamilyGetsItsStarter) {
    // Four products have a starter of their own; the last two rows fall back to the common one.
    const std::pair<const char*, const char*> rows[] = {
        {"Cribbage", "app::RemoteConfigCribbage"}, {"Poker", "app::RemoteConfigPoker"},
        {"Flenz21", "app::RemoteConfig21Flenz"},   {"Quintan", "app::RemoteConfigQuintan"},
        {"Klondike", "app::RemoteConfigCommon"},   {"Tandrel", "app::RemoteConfigCommon"},
    };
    for (const auto& [product, starter] : rows) {
        ServicesStartup::configure({product, titleOf, nullptr});
        auto& holder = t.create(product);
        ServicesStartup::addTo(holder);
        // Looked up by the base type, so a second starter of another kind would be counted too;
        // typeName then tells which one was added.
        auto starters = holder.getComponents<RemoteConfigStarter>();
        ASSERT_EQ(starters.size(), 1u) << product;
        EXPECT_EQ(starters[0]->typeName(), starter);
        EXPECT_NE(holder.getComponent<BackendInit>(), nullptr);
    }
}

}  // namespace
}  // namespace app::test
