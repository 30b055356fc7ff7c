/*
 * Runs the backend that writes analytics events to a local JSON-lines file and reads remote
 * configuration from a local JSON file. The dependency check gates the event side: it reports a
 * configured outcome on a later engine frame, and only Available makes the backend initialised,
 * with anything logged earlier being dropped. The tests therefore start the check, step the
 * engine, log, and then read the file back. Configuration fetches also complete on a later frame,
 * and their values take effect once activated.
 */
#include "platform/backend/LocalBackend.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/os/ReadLines.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using platform::BackendParameter;
using platform::DependencyStatus;
using platform::LocalBackend;
using platform::ValueSource;
using platform::test::readJsonLines;

namespace {

class LocalBackendTest : public ::testing::Test {
protected:
    // The events file sits in a subfolder that the fixture does not create, so the backend has to
    // make it when it writes.
    LocalBackend::Options options(DependencyStatus outcome = DependencyStatus::Available) {
        return {dir / "state" / "analytics-backend.jsonl", dir / "remote.json", outcome};
    }

    // Runs the dependency check to its end and returns what it reported.
    DependencyStatus initialise(LocalBackend& backend) {
        // Starts at a status the tests never configure, so a callback that fails to arrive cannot
        // look like a real answer.
        DependencyStatus got = DependencyStatus::Invalid;
        backend.checkDependencies([&](DependencyStatus s) { got = s; });
        t.step();
        return got;
    }

    std::vector<nlohmann::ordered_json> lines() {
        return readJsonLines(dir / "state" / "analytics-backend.jsonl");
    }

    engine::test::TempFolder dir;
    // Declared after the folder, so the engine is destroyed first and the folder outlives it.
    testing_support::TestEngine t;
};

}  // namespace

TEST_F(LocalBackendTest, TheDependencyCheckAnswersOnALaterFrameWithTheConfiguredOutcome) {
    for (auto outcome :
         {DependencyStatus::Available, DependencyStatus::Missing, DependencyStatus::UpdateRequired}) {
        LocalBackend backend(options(outcome));
        int calls = 0;
        DependencyStatus got = DependencyStatus::Invalid;
        backend.checkDependencies([&](DependencyStatus s) {
            ++calls;
            got = s;
        });
        // The callback must not run inside the call itself; callers may rely on finishing their
        // own setup first.
        EXPECT_EQ(calls, 0) << platform::dependencyStatusName(outcome);
        t.step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, outcome);
        // Reporting an outcome is not enough to be initialised: Missing and UpdateRequired are
        // delivered too, but leave the backend closed.
        EXPECT_EQ(backend.initialised(), outcome == DependencyStatus::Available);
    }
}

TEST_F(LocalBackendTest, EventsAreOneTypedLineEachInOrderAndNoneFromBeforeInitialisation) {
    LocalBackend backend(options());
    // These three calls come before the check has finished. They are dropped for good, not queued,
    // which is why only the four later calls are found in the file.
    backend.logEvent("too early", {BackendParameter::integer("n", 1)});
    backend.logAppOpen();
    backend.setUserProperty("early", "x");
    ASSERT_EQ(initialise(backend), DependencyStatus::Available);

    backend.logAppOpen();
    // INT64_MAX would be rounded if integers passed through a double, so its exact digits in the
    // output show that they do not. The text "0.50" must also keep its trailing zero.
    backend.logEvent("game End",
                     {BackendParameter::integer("score", -120), BackendParameter::text("entryFee", "0.50"),
                      BackendParameter::real("ratio", 0.25), BackendParameter::integer("big", INT64_MAX)});
    backend.setUserProperty("theme", "dark");
    backend.logEvent("no params");

    auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    for (auto& line : got) {
        // The time differs on every run, so only its type is checked before it is removed for the
        // exact comparison.
        EXPECT_TRUE(line["time"].is_string());
        line.erase("time");
    }
    // The ordered JSON type keeps keys as they were written, so comparing the dumped text also
    // fixes the key order.
    EXPECT_EQ(got[0].dump(), R"({"event":"app_open","params":[]})");
    EXPECT_EQ(
        got[1].dump(),
        R"({"event":"game End","params":[{"name":"score","type":"int64","value":-120},)"
        R"({"name":"entryFee","type":"text","value":"0.50"},{"name":"ratio","type":"double","value":0.25},)"
        R"({"name":"big","type":"int64","value":9223372036854775807}]})");
    EXPECT_EQ(got[2].dump(), R"({"userProperty":"theme","value":"dark"})");
    EXPECT_EQ(got[3].dump(), R"({"event":"no params","params":[]})");
}

TEST_F(LocalBackendTest, AFailedDependencyCheckLeavesTheBackendDroppingEverything) {
    LocalBackend backend(options(DependencyStatus::Disabled));
    ASSERT_EQ(initialise(backend), DependencyStatus::Disabled);
    backend.logAppOpen();
    // The file must not exist at all; an empty one would mean the backend had opened it despite
    // the failed check.
    EXPECT_FALSE(std::filesystem::exists(dir / "state" / "analytics-backend.jsonl"));
}

TEST_F(LocalBackendTest, WithTheToggleOffEventsAreTakenButWrittenNowhere) {
    auto o = options();
    // A cleared path is how the toggle is switched off.
    o.eventsFile.clear();
    LocalBackend backend(o);
    initialise(backend);
    backend.logAppOpen();
    // Looks at the whole folder, so a leftover "state" subfolder would fail as well.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(LocalBackendTest, AtDebugLevelTheLogNamesEventsAndDropsButNeverParameterValues) {
    // Capturing starts before the backend is built, so its messages are seen from the first one
    // on.
    engine::LogCapture log;
    LocalBackend backend(options());
    backend.setLogLevel(platform::BackendLogLevel::Debug);
    backend.logEvent("early bird");
    initialise(backend);
    backend.logEvent("view Home", {BackendParameter::text("email", "player@example.invalid")});
    EXPECT_TRUE(log.contains("dropped event 'early bird'"));
    EXPECT_TRUE(log.contains("event 'view Home'"));
    // Event names may reach the log, but parameter values can hold personal data and must not.
    EXPECT_FALSE(log.contains("player@example.invalid"));
}

TEST_F(LocalBackendTest, RemoteConfigurationComesFromTheLocalFile) {
    engine::test::writeBytes(dir / "remote.json", R"({"xpromo_Spider": 0.5, "xpromo_Klondike": 2})");
    LocalBackend backend(options());
    auto& config = backend.remoteConfig();
    config.setDefaults({{"xpromo_Spider", 1.0}, {"xpromo_Golf", 0.125}});
    std::vector<platform::RemoteConfig::FetchResult> results;
    // A cache age of zero makes each fetch read the file again, which the edits below depend on.
    auto fetch = [&] { config.fetch(std::chrono::seconds(0), [&](auto r) { results.push_back(r); }); };
    fetch();
    t.step();
    ASSERT_TRUE(results.at(0).success) << results.at(0).reason;
    config.activate();
    // The file's 0.5 wins over the default 1.0, while the Golf key, missing from the file, still
    // falls back to its default.
    EXPECT_EQ(config.getValue("xpromo_Spider").asDouble(), 0.5);
    EXPECT_EQ(config.getValue("xpromo_Klondike").asInt64(), 2);
    EXPECT_EQ(config.getValue("xpromo_Golf").source(), ValueSource::Default);

    // Edited while the game runs: a damaged file is a failed fetch and the values stay.
    engine::test::writeBytes(dir / "remote.json", R"({"xpromo_Spider": )");
    fetch();
    t.step();
    EXPECT_FALSE(results.at(1).success);
    EXPECT_NE(results.at(1).reason.find("not valid JSON"), std::string::npos) << results.at(1).reason;
    // Activating after a failed fetch must not wipe or replace the values from the earlier good
    // one.
    config.activate();
    EXPECT_EQ(config.getValue("xpromo_Spider").asDouble(), 0.5);

    std::filesystem::remove(dir / "remote.json");
    fetch();
    t.step();
    EXPECT_FALSE(results.at(2).success);
    // A missing file gives a different reason from a damaged one, so the two can be told apart.
    EXPECT_NE(results.at(2).reason.find("not found"), std::string::npos) << results.at(2).reason;
}
