#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureSeesEveryLevelWithExactText) {
    LogCapture capture;
    Log::info("hello");
    Log::warning("careful");
    Log::error("broken");
    Log::exception(std::runtime_error("boom"), "onFrame of Dealer");

    auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[3].level, LogLevel::Exception);
    EXPECT_EQ(entries[3].text, "onFrame of Dealer: boom");
    EXPECT_EQ(capture.texts(LogLevel::Error), std::vector<std::string>{"broken"});
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "care"));
    EXPECT_FALSE(capture.contains(LogLevel::Error, "care"));
}

TEST(LogTest, CaptureMutesStderrOnlyWhileItLives) {
    bool before = Log::stderrEnabled();
    {
        LogCapture capture;
        EXPECT_FALSE(Log::stderrEnabled());
    }
    EXPECT_EQ(Log::stderrEnabled(), before);
}
