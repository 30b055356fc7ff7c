/*
 * Checks that an Animator records triggers in order, keeps each one set until it is reset, and
 * runs the callback registered for its name.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

using namespace engine;

TEST(AnimatorTest, TriggersAreRecordedStaySetUntilResetAndCallTheirCallback) {
    testing_support::TestEngine t;
    auto& animator = t.create("newsletter").addComponent<Animator>();
    int sent = 0;
    animator.onTrigger("Send", [&] { ++sent; });
    animator.setTrigger("Send");
    animator.setTrigger("Open");
    animator.setTrigger("Send");
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(animator.isTriggerSet("Send"));
    animator.resetTrigger("Send");
    EXPECT_FALSE(animator.isTriggerSet("Send"));
    EXPECT_TRUE(animator.isTriggerSet("Open"));
    EXPECT_EQ(animator.triggerHistory(), (std::vector<std::string>{"Send", "Open", "Send"}));
    // A null callback removes the earlier one, so sent stays at 2 after this third trigger.
    animator.onTrigger("Send", nullptr);
    animator.setTrigger("Send");
    EXPECT_EQ(sent, 2);
}
