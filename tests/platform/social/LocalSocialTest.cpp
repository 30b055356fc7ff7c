#include "platform/social/LocalSocial.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using platform::LocalSocial;

namespace {

class LocalSocialTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    engine::LogCapture log;
};

}  // namespace

TEST_F(LocalSocialTest, InitCompletesOnALaterFrameAndThenActivationsAreReported) {
    LocalSocial social("1234567890");
    int completions = 0;
    social.init([&] {
        ++completions;
        if (social.isInitialised()) social.activateApp();
    });
    EXPECT_FALSE(social.isInitialised());
    EXPECT_EQ(completions, 0);
    t.step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(social.isInitialised());
    EXPECT_EQ(social.activations(), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Social SDK: app activation reported"));
    EXPECT_FALSE(log.contains("1234567890"));
}

TEST_F(LocalSocialTest, WithoutAnAppIdInitCompletesButTheSdkStaysDown) {
    LocalSocial social("");
    bool completed = false;
    social.init([&] { completed = true; });
    social.activateApp();
    t.step();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(social.isInitialised());
    social.activateApp();
    EXPECT_EQ(social.activations(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u);
}
