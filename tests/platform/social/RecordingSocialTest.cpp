#include "platform/social/RecordingSocial.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

using platform::RecordingSocial;

TEST(RecordingSocialTest, RecordsCallsAndCanBeToldToStayUninitialised) {
    testing_support::TestEngine t;
    for (bool succeeds : {true, false}) {
        RecordingSocial social;
        social.setInitSucceeds(succeeds);
        social.activateApp();
        social.init([&] { social.activateApp(); });
        EXPECT_EQ(social.initCompletions(), 0);
        t.step();
        EXPECT_EQ(social.initCalls(), 1);
        EXPECT_EQ(social.initCompletions(), 1);
        EXPECT_EQ(social.isInitialised(), succeeds);
        EXPECT_EQ(social.activations(), (std::vector<bool>{false, succeeds}));
    }
}
