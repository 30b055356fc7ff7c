/*
 * Checks the bridge that stands in where there is no Android. Queries answer false or zero, and
 * vibration and window calls pass without throwing. Two parts do real work: actions posted to the
 * UI thread run before the posting call returns, and the device model comes from the engine's
 * device once an engine exists.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

using platform::DesktopAndroidBridge;

TEST(DesktopAndroidBridgeTest, AnswersNotAndroidAndEveryActionIsANoOp) {
    DesktopAndroidBridge bridge;
    EXPECT_FALSE(bridge.isAndroid());
    EXPECT_EQ(bridge.apiLevel(), 0);
    EXPECT_FALSE(bridge.hasCurrentActivity());
    EXPECT_FALSE(bridge.hasVibrator());
    EXPECT_FALSE(bridge.hasAmplitudeControl());
    EXPECT_FALSE(bridge.canLaunchApp("com.sec.android.app.samsungapps"));
    EXPECT_EQ(bridge.deviceManufacturer(), "");
    EXPECT_EQ(bridge.deviceModel(), "") << "no engine, no model";
    EXPECT_NO_THROW({
        bridge.vibrate(30);
        bridge.vibratePattern({0, 50}, -1);
        bridge.vibrateOneShot(30, 60);
        bridge.vibrateWaveform({50, 50}, {80, 0}, -1);
        bridge.vibrateWaveform({50, 50}, 7);
        bridge.cancelVibration();
        bridge.setWindowFlags(0x800, -1);
        bridge.addWindowFlags(0x400);
        bridge.clearWindowFlags(0x400);
        bridge.setSystemUiVisibility(0x100);
        bridge.setStatusBarColor(static_cast<int32_t>(0xFF888888u));
        bridge.setNavigationBarColor(0);
    });
}

TEST(DesktopAndroidBridgeTest, PostedActionsRunAtOnceAndTheModelIsTheEnginesDevice) {
    DesktopAndroidBridge bridge;
    int ran = 0;
    bridge.runOnUiThread([&] { ++ran; });
    // An empty action is accepted and skipped, so the count below stays at 1.
    bridge.runOnUiThread({});
    EXPECT_EQ(ran, 1);
    // The engine is created after the bridge, so the model must be looked up on each call and not
    // stored at construction.
    testing_support::TestEngine t;
    t.engine.device().model = "Desk 9000";
    EXPECT_EQ(bridge.deviceModel(), "Desk 9000");
}
