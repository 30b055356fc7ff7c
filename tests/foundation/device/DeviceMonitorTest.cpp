/*
 * Checks how a DeviceMonitor switches between 60 and 30 frames a second and reports changes of
 * screen size and orientation. The tests alter the simulated device, step the engine to a chosen
 * level time, then read the target frame rate and the events the fixture collected. Unless always
 * on, the monitor looks at the device in steps updateDelay apart, so the tests wait longer than
 * that before expecting a change. The last test, apart from the fixture, checks the window flags
 * and bar colours posted to Android's UI thread.
 */
#include "foundation/device/DeviceMonitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "foundation/device/AndroidApplicationSettings.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::ScreenOrientation;
using engine::Time;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

// An orientation reading the engine has no name for (the device lying flat, or unknown).
constexpr auto flatOrUnknown = static_cast<ScreenOrientation>(99);

class DeviceMonitorTest : public ::testing::Test {
public:
    // The frame time is a parameter so that a derived fixture can run the same set-up with longer
    // frames.
    explicit DeviceMonitorTest(float frameTime = engine::HeadlessBackend::defaultFrameTime) : t(frameTime) {}

    TestEngine t;
    DeviceMonitor* monitor = nullptr;
    std::vector<Vec2> sizes;
    std::vector<ScreenOrientation> turns;
    // The handlers capture this fixture but are registered on static events that outlive it, so
    // the tokens are kept for TearDown to remove them.
    AtomicEvent<Vec2>::Token sizeToken = 0;
    AtomicEvent<ScreenOrientation>::Token turnToken = 0;

    void SetUp() override {
        // Static, so a boost end left by one test would otherwise hold the next one at 60.
        DeviceMonitor::highFPSTime = 0.0f;
        DeviceMonitor::highFPSDelay = 1.0f;
        sizeToken = DeviceMonitor::onResolutionChanged.add([this](Vec2 s) { sizes.push_back(s); });
        turnToken =
            DeviceMonitor::onOrientationChanged.add([this](ScreenOrientation o) { turns.push_back(o); });
    }
    void TearDown() override {
        DeviceMonitor::onResolutionChanged.remove(sizeToken);
        DeviceMonitor::onOrientationChanged.remove(turnToken);
    }

    // As the start-up component adds it: on a kept object, fields set before its first frame.
    void build(bool alwaysOn, float updateDelay = 0.2f) {
        auto& o = t.create("startup");
        // Kept so that one monitor can be followed from one scene into the next.
        o.keepAcrossLoads();
        monitor = &o.addComponent<DeviceMonitor>();
        monitor->alwaysOn = alwaysOn;
        monitor->updateDelay = updateDelay;
        Time::setTargetFrameRate(25);  // neither of the monitor's rates, so any change shows
        t.step();
    }
    float levelTime() const { return Time::timeSinceSceneLoad(); }
    // Steps until the level time reaches `until`.
    void runTo(float until) {
        while (levelTime() < until) t.step();
    }
};

TEST_F(DeviceMonitorTest, AlwaysOnHoldsSixtyAndReportsNothing) {
    build(true);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(monitor->resolution.has_value()) << "no monitor loop runs";

    // A running loop would report both changes well within the three seconds, at a delay of 0.2 s.
    t.engine.device().setScreenSize(1080, 1920);
    t.engine.device().orientation = ScreenOrientation::LandscapeLeft;
    runTo(3.0f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_TRUE(sizes.empty());
    EXPECT_TRUE(turns.empty());

    // No frame is stepped between here and the check, so only the highFPS call itself can bring
    // back 60.
    Time::setTargetFrameRate(30);
    DeviceMonitor::highFPS();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(DeviceMonitorTest, AtRestRunsAtThirtyFromTheFirstStep) {
    build(false);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    // The size is empty until the loop's first step; the assertion guards the dereference below.
    ASSERT_TRUE(monitor->resolution.has_value());
    EXPECT_EQ(*monitor->resolution, (Vec2{540.0f, 960.0f}));
    EXPECT_EQ(monitor->orientation, ScreenOrientation::Portrait);
    runTo(2.0f);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

TEST_F(DeviceMonitorTest, BoostTakesEffectAtOnceAndEndsAtTheFirstStepPastIt) {
    build(false);
    DeviceMonitor::highFPS(0.5f);
    // No frame passes between the call and this line, so the end worked out here is the one
    // highFPS stored.
    const float end = levelTime() + 0.5f;
    EXPECT_EQ(Time::targetFrameRate(), 60) << "the call itself sets 60";
    EXPECT_FLOAT_EQ(DeviceMonitor::highFPSTime, end);
    while (Time::targetFrameRate() == 60 && levelTime() < 10.0f) t.step();
    // The loop above gives up at 10 s, so a boost that never ended would fail the upper bound
    // below and not hang the test.
    EXPECT_GT(levelTime(), end);
    // The rate drops only at a monitor step, which can come up to one updateDelay, plus the frame
    // that reaches it, after the end.
    EXPECT_LE(levelTime(), end + monitor->updateDelay + Time::deltaTime());
}

TEST_F(DeviceMonitorTest, ALaterShorterBoostCutsAnEarlierLongerOne) {
    build(false);
    DeviceMonitor::highFPS(5.0f);
    runTo(levelTime() + 1.0f);
    // Without an argument the boost lasts highFPSDelay, here 1 s. The end moves from 5 s after the
    // first call to about 2 s after it: the latest call replaces the end even when that makes it
    // earlier.
    DeviceMonitor::highFPS();
    const float end = levelTime() + 1.0f;
    // runTo may overshoot by up to one frame; the 0.05 s margin keeps it short of the end.
    runTo(end - 0.05f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    while (Time::targetFrameRate() == 60 && levelTime() < 10.0f) t.step();
    EXPECT_GT(levelTime(), end);
    EXPECT_LE(levelTime(), end + monitor->updateDelay + Time::deltaTime()) << "not the 5 s boost";
}

TEST_F(DeviceMonitorTest, ReportsAScreenSizeChangeOnceAtTheNextStep) {
    build(false);
    t.engine.device().setScreenSize(1920, 1080);
    t.step();
    EXPECT_TRUE(sizes.empty()) << "reported at a monitor step, not every frame";
    // One full delay and a little more, so that a monitor step is sure to fall within the wait.
    runTo(levelTime() + monitor->updateDelay + 0.05f);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (Vec2{1920.0f, 1080.0f}));
    EXPECT_EQ(*monitor->resolution, (Vec2{1920.0f, 1080.0f}));
    // About five more steps find the size already recorded and stay silent.
    runTo(levelTime() + 1.0f);
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(DeviceMonitorTest, OrientationEventsIgnoreFlatAndUnknownReadings) {
    build(false);
    auto turnTo = [&](ScreenOrientation o) {
        t.engine.device().orientation = o;
        // Longer than two delays of 0.2 s, so at least one monitor step sees this reading before
        // the next replaces it.
        runTo(levelTime() + 0.5f);
    };
    turnTo(flatOrUnknown);
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(monitor->orientation, ScreenOrientation::Portrait) << "not recorded either";
    turnTo(ScreenOrientation::Portrait);
    EXPECT_TRUE(turns.empty()) << "back to the recorded orientation tells nothing";
    turnTo(ScreenOrientation::LandscapeRight);
    turnTo(flatOrUnknown);
    // The flat reading left LandscapeRight recorded, so returning to it is no change: the last
    // four turns give two events.
    turnTo(ScreenOrientation::LandscapeRight);
    turnTo(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(turns, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight,
                                                     ScreenOrientation::PortraitUpsideDown}));
}

TEST_F(DeviceMonitorTest, DestroyingTheMonitorEndsItsLoop) {
    build(false);
    t.scene().destroy(monitor->sceneObject());
    t.step();
    // Set after the step that follows the destruction. The monitor uses only 60 and 30, so 25
    // still standing a second later shows that no step of its loop has run.
    Time::setTargetFrameRate(25);
    t.engine.device().setScreenSize(800, 600);
    runTo(levelTime() + 1.0f);
    EXPECT_EQ(Time::targetFrameRate(), 25);
    EXPECT_TRUE(sizes.empty());
}

// Long level times are reached quicker with long frames.
class DeviceMonitorSceneTest : public DeviceMonitorTest {
public:
    // At 0.1 s a frame, 300 s of level time take about 3000 steps.
    DeviceMonitorSceneTest() : DeviceMonitorTest(0.1f) {}
};

TEST_F(DeviceMonitorSceneTest, ABoostAskedLateInOneSceneHoldsInTheNext) {
    t.engine.scenes().add("next", [](engine::Scene&) {});
    build(false);
    runTo(300.0f);
    DeviceMonitor::highFPS();
    // About 301 s, the level time plus the 1 s delay; read before the load sets the level time
    // back.
    const float end = DeviceMonitor::highFPSTime;
    t.engine.scenes().load("next");
    t.step();
    EXPECT_LT(levelTime(), 1.0f) << "the level time starts again";
    // The stored end does not move with the load. On a level time counting from zero again it is
    // still about 301 s away, so the new scene runs at 60 until then.
    runTo(150.0f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    runTo(end - 0.5f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // Half a second past the end leaves room for a whole 0.2 s delay and the frame that completes
    // it.
    runTo(end + 0.5f);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

TEST(DeviceMonitorNavColor, PostsGreyBarsWithTheDefaultsFirst) {
    TestEngine t;
    auto bridge = std::make_shared<platform::RecordingAndroidBridge>();
    platform::AndroidBridge::install(bridge);
    // Static settings: reset here so that the defaults apply, and again at the end so that nothing
    // reaches later tests.
    AndroidApplicationSettings::resetClassState();

    auto& monitor = t.create("startup").addComponent<DeviceMonitor>();
    monitor.setNavColor();
    EXPECT_EQ(bridge->count(platform::AndroidCall::RunOnUiThread), 5u)
        << "flags, visibility, colours, colours, flags";
    engine::LogCapture log;
    // The five steps are only queued until this call, so a capture begun after setNavColor still
    // sees the lines they log.
    bridge->runUiThread();
    // The log shows the flags as a signed number: 0x80000800 is 2147485696, less 4294967296 gives
    // -2147481600. The colours are logged unsigned, 0xFF888888 as 4287137928.
    EXPECT_EQ(bridge->windowFlags(), static_cast<int32_t>(0x80000800u));
    EXPECT_EQ(bridge->systemUiVisibility(), 0x100);
    EXPECT_EQ(bridge->statusBarColor(), static_cast<int32_t>(0xFF888888u));
    EXPECT_EQ(bridge->navigationBarColor(), static_cast<int32_t>(0xFF888888u));
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"FLAGS: -2147481600", "SYSTEM FLAGS: 256", "Colors SET: 4287137928",
                                        "Colors SET: 4287137928", "FLAGS: -2147481600"}))
        << "each posted step applies the values in force when it runs";

    AndroidApplicationSettings::resetClassState();
    platform::AndroidBridge::install(nullptr);
}

}  // namespace
