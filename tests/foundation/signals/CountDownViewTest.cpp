/*
 * Plays the countdown signal into a view and watches the label it drives, through its text, its
 * alpha and its scale. The view binds itself on its first frame, so a test steps the engine once
 * before expecting a reaction, and signals have to be registered before one is fired. Time
 * advances only through the fixture's stepping, which makes the animation repeatable.
 */
#include "foundation/signals/CountDownView.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/SignalContextCommon.h"
#include "foundation/signals/TandrelSignals.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "support/TestEngine.h"

using namespace foundation;

namespace {

class CountDownViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = t.engine.scene().createRect("countdown");
        label = &o.addComponent<engine::TextLabel>();
        // Starts with visible text so that the tests can see the view clear the label on its first
        // frame.
        label->setText("88");
        view = &o.addComponent<CountDownView>();
        // Has to be set before the first step, because that is when the view first works with its
        // label.
        view->Label = label;
    }
    void fire(int seconds) { GlobalContext::Invoke<Tandrel::TimerCountdownSignal>(seconds); }
    // Steps until `seconds` of scene time have passed since the call.
    void wait(float seconds) { t.step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float alpha() const { return label->color().a; }
    float scale() const { return label->transform().localScale().x; }

    testing_support::TestEngine t;
    engine::LogCapture capture;
    engine::TextLabel* label = nullptr;
    CountDownView* view = nullptr;
};

TEST_F(CountDownViewTest, OnlyTheLastFiveSecondsAreShown) {
    GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
    t.step();
    EXPECT_EQ(label->text(), "");
    struct Case {
        int seconds;
        const char* text;
        bool animates;
    };
    // The rows build on each other and must stay in this order. Six is above the range and leaves
    // the label empty; zero and below are ignored, so "1" remains as text from the row before,
    // though it has faded by then.
    const Case cases[] = {{6, "", false}, {5, "5", true}, {4, "4", true},  {3, "3", true},
                          {2, "2", true}, {1, "1", true}, {0, "1", false}, {-1, "1", false}};
    for (const auto& c : cases) {
        const float before = alpha();
        fire(c.seconds);
        EXPECT_EQ(label->text(), c.text) << c.seconds;
        if (c.animates)
            EXPECT_EQ(alpha(), 0.0f) << c.seconds;  // every appearance starts from transparent
        else
            EXPECT_EQ(alpha(), before) << c.seconds;
        // A full second lets one number finish fading before the next arrives.
        wait(1.0f);
    }
}

// The waits add up, so the checks fall at about 0.05, 0.15, 0.65, 0.75, 0.85 and 1.1 s after the
// signal. Changing one wait moves each check after it to another phase of the animation.
TEST_F(CountDownViewTest, EachNumberPopsInAndFadesOutWithinASecond) {
    GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
    t.step();
    fire(5);
    EXPECT_FLOAT_EQ(scale(), 0.2f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    wait(0.05f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    wait(0.1f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);  // the fade-in takes 0.1 s
    EXPECT_GT(scale(), 0.9f);        // the tight spring is nearly there, and overshoots
    wait(0.5f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);  // shown while the spring settles, 0.7 s
    wait(0.1f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    wait(0.1f);
    EXPECT_LT(alpha(), 1.0f);  // fading out over 0.3 s
    EXPECT_GT(alpha(), 0.0f);
    wait(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
}

TEST_F(CountDownViewTest, ItIsBoundOnItsFirstFrameEvenBeforeRegistration) {
    // The view asks to be bound while no signals exist yet. The request is kept, and registration
    // completes it, so the signal fired next is heard.
    t.step();
    EXPECT_EQ(label->text(), "");
    GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
    fire(3);
    EXPECT_EQ(label->text(), "3");
}

TEST_F(CountDownViewTest, AContextWithoutTheCountdownLeavesTheViewUnbound) {
    // The common context has no countdown signal, so binding logs one error naming the signal and
    // the view, and the later signal leaves the label empty.
    GlobalContext::RegisterSignals(std::make_unique<SignalContextCommon>());
    t.step();
    EXPECT_EQ(capture.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not map Tandrel.TimerCountdownSignal from CountDownView to any "
                                       "Signal in the SignalContext"});
    fire(3);
    EXPECT_EQ(label->text(), "");
}

}  // namespace
