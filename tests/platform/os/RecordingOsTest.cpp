/*
 * Checks that RecordingOs notes link requests and quit calls, gives a verdict on each link and
 * passes quit on to a running engine.
 */
#include "platform/os/RecordingOs.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using platform::RecordingOs;

TEST(RecordingOsTest, RecordsEveryRequestWithTheDesktopsVerdictAndSpawnsNothing) {
    engine::LogCapture log;
    RecordingOs os;
    EXPECT_TRUE(os.openUrl("https://example.invalid/a"));
    EXPECT_FALSE(os.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(os.openUrl("http://example.invalid/b"));
    ASSERT_EQ(os.openRequests().size(), 3u);
    // A refused link stays in the request list, marked as not allowed, but is left out of
    // openedUrls: three requests, two opened.
    EXPECT_FALSE(os.openRequests()[1].allowed);
    EXPECT_EQ(os.openedUrls(),
              (std::vector<std::string>{"https://example.invalid/a", "http://example.invalid/b"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "scheme 'file'"));
}

TEST(RecordingOsTest, QuitIsCountedAndStillEndsAHeadlessRun) {
    RecordingOs os;
    os.quit();  // without an engine: only counted
    testing_support::TestEngine t;
    os.quit();
    // The count includes the call made before the engine existed.
    EXPECT_EQ(os.quitCount(), 2);
    EXPECT_TRUE(t.engine.quitRequested());
}
