/*
 * Drives a RecordingMetrics through logging, init, track and user-property calls, then reads its
 * recorded lists back to check their order and contents.
 */
#include "platform/metrics/RecordingMetrics.h"

#include <gtest/gtest.h>

using platform::MetricProperty;
using platform::RecordingMetrics;

TEST(RecordingMetricsTest, RecordsKeysEventsAndWhetherTheClientHadAKeyYet) {
    RecordingMetrics metrics;
    metrics.setLoggingEnabled(false);
    metrics.track("early");
    metrics.init("");
    metrics.init("0123456789abcdef0123456789abcdef");
    metrics.track("late", {{"score", 5}});
    metrics.setUserProperty("sound", 0.5);

    EXPECT_EQ(metrics.loggingCalls(), std::vector<bool>{false});
    EXPECT_EQ(metrics.initKeys(), (std::vector<std::string>{"", "0123456789abcdef0123456789abcdef"}));
    EXPECT_EQ(metrics.eventNames(), (std::vector<std::string>{"early", "late"}));
    // The first event was tracked before either init call, so its flag is false, while the second
    // came after both; the flag is captured at track time and a later init leaves it unchanged.
    EXPECT_FALSE(metrics.events()[0].initialised);
    EXPECT_TRUE(metrics.events()[1].initialised);
    EXPECT_EQ(metrics.events()[1].properties,
              (platform::MetricProperties{MetricProperty{"score", int64_t{5}}}));
    EXPECT_EQ(metrics.userProperties(), (platform::MetricProperties{MetricProperty{"sound", 0.5}}));
}
