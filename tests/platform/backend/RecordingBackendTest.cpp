/*
 * Tests a fake backend that remembers the calls made on it and marks whether a real one would have
 * received them. Delivery follows the same gate as elsewhere: calls made before a successful
 * dependency check are kept but marked undelivered. The check's outcome and the fetch results are
 * set by the test, and both answers arrive when the engine is stepped.
 */
#include "platform/backend/RecordingBackend.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

using platform::BackendParameter;
using platform::DependencyStatus;
using platform::RecordingBackend;

namespace {

class RecordingBackendTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    RecordingBackend backend;
};

}  // namespace

TEST_F(RecordingBackendTest, RecordsEveryCallAndWhetherTheBackendWouldHaveReceivedIt) {
    backend.setLogLevel(platform::BackendLogLevel::Debug);
    backend.logEvent("before", {BackendParameter::integer("n", 1)});
    backend.setUserProperty("p", "1");
    std::vector<DependencyStatus> reported;
    backend.checkDependencies([&](DependencyStatus s) { reported.push_back(s); });
    EXPECT_TRUE(reported.empty());
    t.step();
    ASSERT_EQ(reported, std::vector<DependencyStatus>{DependencyStatus::Available});
    backend.logAppOpen();
    backend.logEvent("after", {BackendParameter::text("k", "v")});

    // All three events are kept, the early one included; only its delivered mark differs, so the
    // delivered names list just the last two.
    ASSERT_EQ(backend.events().size(), 3u);
    EXPECT_FALSE(backend.events()[0].delivered);
    EXPECT_EQ(backend.events()[0].parameters,
              std::vector<BackendParameter>{BackendParameter::integer("n", 1)});
    EXPECT_EQ(backend.deliveredEventNames(), (std::vector<std::string>{"app_open", "after"}));
    EXPECT_FALSE(backend.userProperties().at(0).delivered);
    EXPECT_EQ(backend.logLevels(), std::vector<platform::BackendLogLevel>{platform::BackendLogLevel::Debug});
    EXPECT_EQ(backend.dependencyChecks(), 1);
}

TEST_F(RecordingBackendTest, AnswersAsToldForTheDependencyCheckAndTheFetch) {
    backend.setDependencyOutcome(DependencyStatus::Missing);
    // Starts at the opposite answer, so the test passes only if the callback really reports
    // Missing.
    DependencyStatus got = DependencyStatus::Available;
    backend.checkDependencies([&](DependencyStatus s) { got = s; });
    backend.setFetchFailure("offline");
    std::vector<platform::RemoteConfig::FetchResult> results;
    backend.remoteConfig().fetch(std::chrono::seconds(0), [&](auto r) { results.push_back(r); });
    // One frame is enough for both the pending check and the pending fetch.
    t.step();
    EXPECT_EQ(got, DependencyStatus::Missing);
    EXPECT_FALSE(backend.initialised());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].reason, "offline");

    backend.setFetchValues({{"xpromo_Poker", 0.75}});
    // The configuration side works although the dependency check failed and the backend is not
    // initialised.
    backend.remoteConfig().fetch(std::chrono::seconds(0), [&](auto r) { results.push_back(r); });
    t.step();
    EXPECT_TRUE(results.at(1).success);
    backend.remoteConfig().activate();
    EXPECT_EQ(backend.remoteConfig().getValue("xpromo_Poker").asDouble(), 0.75);
    // The failed fetch counts as a request too, so the total is 2.
    EXPECT_EQ(backend.remoteConfig().serverRequests(), 2);
}
