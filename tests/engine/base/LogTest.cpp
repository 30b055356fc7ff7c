/*
 * Checks where log entries go: into a LogCapture, to stderr and to an optional file. The file and
 * the stderr level are static settings that outlast a test, so tests that change them put them
 * back, and they detach the file before reading its contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "support/TempFolder.h"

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
    // The context comes first, then a colon and the exception's what() text.
    EXPECT_EQ(entries[3].text, "onFrame of Dealer: boom");
    // texts compares whole entries, while contains below accepts a part of one and looks only at
    // the given level.
    EXPECT_EQ(capture.texts(LogLevel::Error), std::vector<std::string>{"broken"});
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "care"));
    EXPECT_FALSE(capture.contains(LogLevel::Error, "care"));
}

TEST(LogTest, CaptureMutesStderrOnlyWhileItLives) {
    // Read rather than assumed, since what counts is that the earlier setting returns, whichever
    // it was.
    bool before = Log::stderrEnabled();
    {
        LogCapture capture;
        EXPECT_FALSE(Log::stderrEnabled());
    }
    EXPECT_EQ(Log::stderrEnabled(), before);
}

TEST(LogTest, ALogFileThatCannotBeOpenedIsSaidOnceOnStderr) {
    engine::test::TempFolder folder;
    // The folders above the file do not exist, so opening it has to fail.
    const auto missing = folder / "no/such/folder/game.log";
    // Capturing starts before setFile so that a complaint made during the call itself is included.
    testing::internal::CaptureStderr();
    Log::setFile(missing);
    Log::info("after the failed open");
    Log::info("and again");
    std::string said = testing::internal::GetCapturedStderr();
    Log::setFile({});

    const std::string line = "[error] cannot open log file " + missing.string();
    ASSERT_NE(said.find(line), std::string::npos) << said;
    // Searching again from one character past the first hit finds nothing only if the message was
    // written once.
    EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
    EXPECT_NE(said.find("and again"), std::string::npos) << "the log goes on without its file";
}

TEST(LogTest, StderrCanKeepToWarningsWhileTheFileGetsEverything) {
    engine::test::TempFolder folder;
    const auto file = folder / "game.log";
    Log::setFile(file);
    Log::setStderrLevel(engine::LogLevel::Warning);
    // This captures the real stderr stream; a LogCapture would mute the very output being checked.
    testing::internal::CaptureStderr();
    Log::info("an ordinary step");
    Log::warning("something odd");
    Log::error("something wrong");
    std::string said = testing::internal::GetCapturedStderr();
    Log::setStderrLevel(engine::LogLevel::Info);
    Log::setFile({});

    // Exact equality shows both the line format and that the info entry was left out.
    EXPECT_EQ(said, "[warning] something odd\n[error] something wrong\n");
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("[info] an ordinary step"), std::string::npos) << all;
    EXPECT_NE(all.find("[warning] something odd"), std::string::npos) << all;
}

TEST(LogTest, ALogFileThatOpensGetsEveryEntryAndNoComplaint) {
    engine::test::TempFolder folder;
    // Muting stderr through the capture must not keep entries from the file.
    LogCapture capture;
    Log::setFile(folder / "game.log");
    Log::warning("kept");
    Log::setFile({});
    std::ifstream in(folder / "game.log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[warning] kept\n");
    EXPECT_EQ(capture.count(LogLevel::Error), 0u);
}
