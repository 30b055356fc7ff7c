/*
 * Checks when the settings for the Android system bars are stored, when they are posted to the UI
 * thread and what finally reaches the window. The settings are static: setters store values, and
 * posted steps read those values when they run. A recording bridge notes the calls and holds
 * posted steps until the test runs them, so the tests can look at the state before and after. The
 * last test runs the steps on a second thread while the first keeps writing.
 */
#include "foundation/device/AndroidApplicationSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/android/RecordingAndroidBridge.h"

using namespace foundation;
using platform::AndroidCall;
using platform::RecordingAndroidBridge;
using Settings = AndroidApplicationSettings;
using States = AndroidApplicationSettings::States;

namespace {

constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t grey = 0xFF888888u;
constexpr int32_t defaultFlags = 0x800;
// The default flags with the top bit added, expected as soon as one bar is not opaque black. The
// cast is needed because the value is larger than a signed 32-bit integer can hold.
constexpr int32_t coloredFlags = static_cast<int32_t>(0x80000800u);

// Installs a fresh recording bridge for each test. The settings are class-wide and would outlive a
// test, so they are reset both before and after it.
class AndroidApplicationSettingsTest : public ::testing::Test {
public:
    // Shared with the installed bridge, so a test can read the calls that the settings class makes
    // through it.
    std::shared_ptr<RecordingAndroidBridge> bridge = std::make_shared<RecordingAndroidBridge>();

    void SetUp() override {
        platform::AndroidBridge::install(bridge);
        Settings::resetClassState();
    }
    void TearDown() override {
        Settings::resetClassState();
        platform::AndroidBridge::install(nullptr);
    }
    // Makes the first use, lets its posts run, and forgets the calls.
    void settle() {
        // Reading the flags counts as the first use and posts the initial steps. They have to run
        // before the calls are cleared, or they would still be waiting and mix with the steps of
        // the test. The capture takes the log lines they write.
        engine::LogCapture quiet;
        (void)Settings::flagsValue();
        bridge->runUiThread();
        bridge->clearCalls();
    }
    // Counts requests to post since the calls were last cleared, not steps that have run.
    size_t posted() const { return bridge->count(AndroidCall::RunOnUiThread); }
};

TEST_F(AndroidApplicationSettingsTest, FirstUseAppliesBlackBarsAndDefaultFlagsBeforeItself) {
    Settings::setStatusBarColor(grey);
    // Three pairs of an activity check and a post: flags, visibility and colors, all from the
    // first use. The color setter itself posts nothing.
    EXPECT_EQ(bridge->callTexts(),
              (std::vector<std::string>{"hasCurrentActivity()", "runOnUiThread()", "hasCurrentActivity()",
                                        "runOnUiThread()", "hasCurrentActivity()", "runOnUiThread()"}));
    EXPECT_EQ(bridge->windowFlags(), 0) << "nothing touches the window before the UI thread runs";
    engine::LogCapture log;
    bridge->runUiThread();
    EXPECT_EQ(bridge->callTexts(AndroidCall::SetWindowFlags),
              (std::vector<std::string>{"setWindowFlags(2048, -1)"}));
    EXPECT_EQ(bridge->systemUiVisibility(), 0x100);
    // The color step reads the color when it runs: the grey written after the post.
    EXPECT_EQ(bridge->statusBarColor(), static_cast<int32_t>(grey));
    EXPECT_EQ(bridge->navigationBarColor(), static_cast<int32_t>(black));
    // 4287137928 is 0xFF888888, the grey status color written as an unsigned number, while the
    // bridge takes the same bits as a signed one.
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"FLAGS: 2048", "SYSTEM FLAGS: 256", "Colors SET: 4287137928"}));
}

TEST_F(AndroidApplicationSettingsTest, WritingTheCurrentStateOrDimmingPostsNothing) {
    settle();
    Settings::setStatusBarState(States::Visible);
    Settings::setNavigationBarState(States::Visible);
    Settings::setDimmed(false);
    EXPECT_EQ(posted(), 0u);
}

TEST_F(AndroidApplicationSettingsTest, StatesAndDimmingReapplyButDoNotChangeWhatIsApplied) {
    settle();
    // The grey is just stored here. The state change after it works out the flags again, finds the
    // new bit and makes the single post.
    Settings::setStatusBarColor(grey);
    Settings::setStatusBarState(States::Hidden);
    EXPECT_EQ(Settings::statusBarState(), States::Hidden);
    EXPECT_EQ(posted(), 1u) << "the colour changed the flags; the visibility stays";
    Settings::setNavigationBarState(States::TranslucentOverContent);
    Settings::setDimmed(true);
    EXPECT_TRUE(Settings::dimmed());
    // The flags already hold the bit for the grey bar, so working them out again gives the same
    // value and nothing is posted.
    EXPECT_EQ(posted(), 1u);
    bridge->runUiThread();
    EXPECT_EQ(bridge->windowFlags(), coloredFlags);
    EXPECT_EQ(bridge->systemUiVisibility(), 0x100);
    EXPECT_EQ(Settings::systemUiVisibilityValue(), 0x100);
}

TEST_F(AndroidApplicationSettingsTest, AColorAloneChangesNothingUntilApplied) {
    settle();
    Settings::setNavigationBarColor(grey);
    EXPECT_EQ(posted(), 0u);
    bridge->runUiThread();
    EXPECT_EQ(bridge->navigationBarColor(), static_cast<int32_t>(black));
    // Posting the colors is a separate request, and even then the window keeps the old color until
    // the UI thread runs.
    Settings::applyColors();
    bridge->runUiThread();
    EXPECT_EQ(bridge->navigationBarColor(), static_cast<int32_t>(grey));
}

TEST_F(AndroidApplicationSettingsTest, AnyNonBlackBarDrawsTheBarBackgrounds) {
    struct Case {
        uint32_t status, navigation;
        int32_t flags;
    };
    const Case cases[] = {
        {black, black, defaultFlags},
        {grey, black, coloredFlags},
        {black, grey, coloredFlags},
        {0x00000000u, 0x00000000u, coloredFlags},  // transparent black is not the default color
        {black, black, defaultFlags},               // and back
    };
    settle();
    // The rows share one state and one window, so their order matters: the last row starts from
    // colored flags and must bring the default back.
    for (const auto& c : cases) {
        Settings::setStatusBarColor(c.status);
        Settings::setNavigationBarColor(c.navigation);
        // Needed because the color setters leave the flags as they are.
        Settings::applyStates();
        // The stored value changes at once, before the UI thread has run.
        EXPECT_EQ(Settings::flagsValue(), c.flags) << std::hex << c.status << " / " << c.navigation;
        bridge->runUiThread();
        // The mask -1 replaces every bit, so the bar-background bit also goes again.
        EXPECT_EQ(bridge->windowFlags(), c.flags) << std::hex << c.status << " / " << c.navigation;
    }
}

TEST_F(AndroidApplicationSettingsTest, StatesPostOnlyChangesWhileColorsPostEveryTime) {
    settle();
    // Flags and visibility are compared with the stored values first, so applying them unchanged
    // posts nothing. Colors have no such check, and two equal requests make two posts.
    Settings::applyStates();
    EXPECT_EQ(posted(), 0u);
    Settings::applyColors();
    Settings::applyColors();
    EXPECT_EQ(posted(), 2u);
    Settings::setFlags(Settings::flagsValue());
    Settings::setSystemUiVisibility(Settings::systemUiVisibilityValue());
    EXPECT_EQ(posted(), 2u);
}

TEST_F(AndroidApplicationSettingsTest, EarlierPostedStepsApplyTheLastRequestedValues) {
    settle();
    // Two different values make two posts, but a posted step carries no value of its own. Both
    // steps run after the second write, so both apply 2, and the visibility steps both apply 6.
    Settings::setFlags(1);
    Settings::setFlags(2);
    Settings::setSystemUiVisibility(4);
    Settings::setSystemUiVisibility(6);
    engine::LogCapture log;
    bridge->runUiThread();
    EXPECT_EQ(bridge->callTexts(AndroidCall::SetWindowFlags),
              (std::vector<std::string>{"setWindowFlags(2, -1)", "setWindowFlags(2, -1)"}));
    EXPECT_EQ(bridge->callTexts(AndroidCall::SetSystemUiVisibility),
              (std::vector<std::string>{"setSystemUiVisibility(6)", "setSystemUiVisibility(6)"}));
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"FLAGS: 2", "FLAGS: 2", "SYSTEM FLAGS: 6", "SYSTEM FLAGS: 6"}));
}

TEST_F(AndroidApplicationSettingsTest, WithoutARunningActivityNothingIsPostedButValuesAreKept) {
    // Set before the first use, so that even the initial steps find no activity and are not
    // posted.
    bridge->setHasCurrentActivity(false);
    Settings::setFlags(0x1234);
    Settings::applyColors();
    EXPECT_EQ(posted(), 0u);
    EXPECT_EQ(Settings::flagsValue(), 0x1234);
    // The result of 0 shows that no step was waiting.
    EXPECT_EQ(bridge->runUiThread(), 0);
}

TEST_F(AndroidApplicationSettingsTest, OnTheDesktopRequestsAreKeptAndNothingRuns) {
    // Replaces the recording bridge from the set-up before the settings are first used. The flags
    // are still worked out from the grey, although no window will receive them.
    platform::AndroidBridge::install(std::make_shared<platform::DesktopAndroidBridge>());
    engine::LogCapture log;
    Settings::setStatusBarColor(grey);
    Settings::applyColors();
    Settings::applyStates();
    EXPECT_EQ(Settings::flagsValue(), coloredFlags);
    EXPECT_TRUE(log.texts(engine::LogLevel::Info).empty()) << "no activity, so no posted step ran";
}

TEST_F(AndroidApplicationSettingsTest, BridgeFailuresPassOn) {
    settle();
    // Makes the post itself fail, so the error comes out of the setter that asked for it.
    bridge->failOn(AndroidCall::RunOnUiThread, "post refused");
    try {
        Settings::setFlags(7);
        FAIL() << "the posting failure reaches the caller";
    } catch (const platform::AndroidBridgeError& e) {
        EXPECT_STREQ(e.what(), "post refused");
    }
    EXPECT_EQ(Settings::flagsValue(), 7) << "stored before posting";
    bridge->clearFailures();

    // Here the post succeeds and the step fails later, so the error comes out of the call that
    // runs the UI thread and not out of applyColors.
    bridge->failOn(AndroidCall::SetStatusBarColor, "window gone");
    Settings::applyColors();
    EXPECT_THROW(bridge->runUiThread(), platform::AndroidBridgeError) << "the UI thread gets it";
}

// The main thread writes colors while the UI thread runs posted color steps; each step must
// read one whole value that was written, never a mix.
TEST_F(AndroidApplicationSettingsTest, PostedStepsReadValuesWrittenMeanwhile) {
    settle();
    constexpr int steps = 200;
    // The whole queue is filled before the second thread starts, so the thread has a fixed number
    // of steps to run.
    for (int i = 0; i < steps; ++i) Settings::applyColors();
    // Black belongs to the set because steps may run before the first write from the loop below.
    const std::set<int32_t> written{static_cast<int32_t>(black), static_cast<int32_t>(0x11223344u),
                                    static_cast<int32_t>(0xFFEEDDCCu)};
    engine::LogCapture log;
    // Written by one thread and read by the other, so it has to be atomic. It ends the writing
    // loop once the queue has been run.
    std::atomic<bool> done{false};
    std::thread ui([&] {
        bridge->runUiThread();
        done = true;
    });
    // The two colors differ in all four bytes, so a value put together from both would not be in
    // the set.
    for (uint32_t n = 0; !done; ++n) Settings::setStatusBarColor(n % 2 ? 0x11223344u : 0xFFEEDDCCu);
    ui.join();
    const auto colors = bridge->callTexts(AndroidCall::SetStatusBarColor);
    ASSERT_EQ(colors.size(), static_cast<size_t>(steps));
    for (const auto& text : colors) {
        // The call text holds the color as a signed decimal number after the bracket, and stoi
        // stops at the closing one.
        const int32_t value = std::stoi(text.substr(text.find('(') + 1));
        EXPECT_TRUE(written.count(value)) << text;
    }
}

}  // namespace
