/*
 * Tests an analytics sink that appends each custom event, with its typed parameters, as one line
 * to a local JSON file. Built with an empty path, it takes events but writes nothing.
 */
#include "platform/metrics/LocalEngineAnalytics.h"

#include <gtest/gtest.h>

#include "platform/os/ReadLines.h"
#include "support/TempFolder.h"

using platform::LocalEngineAnalytics;

TEST(LocalEngineAnalyticsTest, CustomEventsAreOneTypedLineEachInOrder) {
    engine::test::TempFolder dir;
    LocalEngineAnalytics analytics(dir / "analytics-engine.jsonl");
    analytics.customEvent("view App", {{"App", std::string("Spider Solitaire")}, {"slot", 3}});
    analytics.customEvent("view Home");
    auto lines = platform::test::readJsonLines(dir / "analytics-engine.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // The time varies between runs, so it is removed before the exact comparison, which also fixes
    // the parameter order and shows the plain int 3 written as int64.
    lines[0].erase("time");
    EXPECT_EQ(lines[0].dump(),
              R"({"event":"view App","parameters":[{"name":"App","type":"text","value":"Spider Solitaire"},)"
              R"({"name":"slot","type":"int64","value":3}]})");
    EXPECT_EQ(lines[1]["event"], "view Home");
}

TEST(LocalEngineAnalyticsTest, WithTheToggleOffNothingIsWritten) {
    engine::test::TempFolder dir;
    LocalEngineAnalytics analytics{std::filesystem::path()};
    analytics.customEvent("view Home");
    // Not even an empty file may appear.
    EXPECT_TRUE(dir.names().empty());
}
