/*
 * Posts actions to LaterFrame under an owner pointer and steps a test engine to see in which frame
 * they run. The actions append to a shared list, so its contents show both what ran and in which
 * order.
 */
#include "platform/os/LaterFrame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using platform::LaterFrame;

namespace {

class LaterFrameTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    std::vector<std::string> ran;
    // Its address serves as the owner key; the value is not used.
    int owner = 0;
};

}  // namespace

TEST_F(LaterFrameTest, RunsOnTheNextFrameNeverTheOneThatPostedIt) {
    LaterFrame::post(&owner, [&] {
        ran.push_back("first@" + std::to_string(t.frame()));
        // Posted while frame 1 is running its actions, so it has to wait for frame 2 instead of
        // joining the current batch.
        LaterFrame::post(&owner, [&] { ran.push_back("nested@" + std::to_string(t.frame())); });
    });
    EXPECT_TRUE(ran.empty());
    t.step(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "nested@2"}));
}

TEST_F(LaterFrameTest, CancelAllDropsOnlyThatOwnersActions) {
    int other = 0;
    LaterFrame::post(&owner, [&] { ran.push_back("mine"); });
    LaterFrame::post(&other, [&] { ran.push_back("other"); });
    LaterFrame::cancelAll(&owner);
    t.step(2);
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
}

TEST_F(LaterFrameTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    LaterFrame::post(&owner, [] { throw std::runtime_error("answer went wrong"); });
    // Queued behind the throwing action, so it runs only if the exception is caught per action.
    LaterFrame::post(&owner, [&] { ran.push_back("after"); });
    t.step();
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "answer went wrong"));
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}
