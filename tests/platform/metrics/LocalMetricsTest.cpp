/*
 * Tests the product analytics sink that writes events and user properties as typed lines to a
 * local file. Tracking does not depend on initialisation: events are written either way, while the
 * key only decides whether the sink counts as initialised. The key must stay out of both the log
 * and the file.
 */
#include "platform/metrics/LocalMetrics.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "platform/os/ReadLines.h"
#include "support/TempFolder.h"

using platform::LocalMetrics;
using platform::MetricProperties;
using platform::test::readJsonLines;

namespace {

class LocalMetricsTest : public ::testing::Test {
protected:
    std::vector<nlohmann::ordered_json> lines() {
        auto out = readJsonLines(dir / "analytics-metrics.jsonl");
        // Drops the time, which changes from run to run, so that whole lines can be compared.
        for (auto& line : out) line.erase("time");
        return out;
    }

    engine::test::TempFolder dir;
    // Declared before the metrics, so it already captures while they are being constructed.
    engine::LogCapture log;
    LocalMetrics metrics{dir / "analytics-metrics.jsonl"};
};

}  // namespace

TEST_F(LocalMetricsTest, EventsKeepTheirPropertiesTypesAndOrder) {
    metrics.init("0123456789abcdef0123456789abcdef");
    // An int is widened to int64 and a float to double; 0.5 is exact in binary, so the widening
    // does not alter its digits.
    metrics.track("game End",
                  {{"score", 120}, {"isCash", true}, {"entryFee", std::string("0.50")}, {"ratio", 0.5f}});
    metrics.track("view Home");
    metrics.setUserProperty("haptics", false);
    // The names are deliberately out of alphabetical order, so any sorting of the properties would
    // put "a" first.
    metrics.track("zzz first", {{"z", int64_t{1}}, {"a", int64_t{2}}});

    auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(
        got[0].dump(),
        R"({"event":"game End","properties":[{"name":"score","type":"int64","value":120},)"
        R"({"name":"isCash","type":"bool","value":true},{"name":"entryFee","type":"text","value":"0.50"},)"
        R"({"name":"ratio","type":"double","value":0.5}]})");
    EXPECT_EQ(got[1].dump(), R"({"event":"view Home","properties":[]})");
    EXPECT_EQ(got[2].dump(), R"({"userProperty":"haptics","type":"bool","value":false})");
    EXPECT_EQ(got[3]["properties"][0]["name"], "z") << "properties stay in the caller's order";
}

TEST_F(LocalMetricsTest, AnEmptyKeyLeavesItUninitialisedButEventsAreStillTaken) {
    metrics.init("");
    EXPECT_FALSE(metrics.initialised());
    metrics.track("game Start");
    // The event was tracked while uninitialised and must still be in the file.
    EXPECT_EQ(lines().size(), 1u);
    metrics.init("0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(metrics.initialised());
}

TEST_F(LocalMetricsTest, TheKeyIsNeverLoggedOrWrittenAndLoggingCanBeSwitchedOff) {
    const std::string key = "c0ffeec0ffeec0ffeec0ffeec0ffee00";
    metrics.init(key);
    metrics.track("view Home", {{"k", std::string("v")}});
    EXPECT_TRUE(log.contains("Product analytics: initialised"));
    EXPECT_FALSE(log.contains(key));
    // Searches the raw bytes, so the key would be found in any field.
    EXPECT_EQ(engine::test::readBytes(dir / "analytics-metrics.jsonl").find(key), std::string::npos);

    // Removes the earlier messages, so that whatever is found below was logged after the switch.
    log.clear();
    metrics.setLoggingEnabled(false);
    metrics.track("quiet");
    metrics.init("");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(LocalMetricsTest, ANonFiniteNumberIsWrittenAsNullWithItsTypeKept) {
    // JSON has no way to write infinity, so the value becomes null while the type still says it
    // was a double.
    metrics.track("odd", {{"x", std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(lines().at(0)["properties"][0].dump(), R"({"name":"x","type":"double","value":null})");
}
