/*
 * Exercises a fake Android bridge that answers queries from values the test sets, keeps a list of
 * the calls made on it, and copies the checks Android applies to vibration and window calls. A
 * call is recorded first and validated afterwards, so even a call that throws shows up in the
 * list. Posted UI actions wait in a queue until the test runs the UI thread, and window calls are
 * accepted only from inside such an action. Failures can also be injected for a chosen kind of
 * call.
 */
#include "platform/android/RecordingAndroidBridge.h"

#include <gtest/gtest.h>

using platform::AndroidBridgeError;
using platform::AndroidCall;
using platform::RecordingAndroidBridge;

namespace {

class RecordingAndroidBridgeTest : public ::testing::Test {
protected:
    RecordingAndroidBridge bridge;
};

}  // namespace

// The bridge starts out claiming to be Android. Each setter is then paired with its query, and the
// app query is checked with both a listed and an unlisted package, so a bridge that said yes to
// everything would fail.
TEST_F(RecordingAndroidBridgeTest, AnswersWhateverItIsSetTo) {
    EXPECT_TRUE(bridge.isAndroid());
    bridge.setApiLevel(25);
    bridge.setHasVibrator(false);
    bridge.setHasAmplitudeControl(false);
    bridge.setDefaultAmplitude(128);
    bridge.setHasCurrentActivity(false);
    bridge.setInstalledApps({"com.sec.android.app.samsungapps"});
    bridge.setDeviceModel("SM-G991B");
    bridge.setDeviceManufacturer("samsung");
    EXPECT_EQ(bridge.apiLevel(), 25);
    EXPECT_FALSE(bridge.hasVibrator());
    EXPECT_FALSE(bridge.hasAmplitudeControl());
    EXPECT_EQ(bridge.defaultAmplitude(), 128);
    EXPECT_FALSE(bridge.hasCurrentActivity());
    EXPECT_TRUE(bridge.canLaunchApp("com.sec.android.app.samsungapps"));
    EXPECT_FALSE(bridge.canLaunchApp("com.example.absent"));
    EXPECT_EQ(bridge.deviceModel(), "SM-G991B");
    EXPECT_EQ(bridge.deviceManufacturer(), "samsung");
    bridge.setAndroid(false);
    EXPECT_FALSE(bridge.isAndroid());
}

TEST_F(RecordingAndroidBridgeTest, RecordsEveryVibratorCallWithItsArguments) {
    bridge.vibrate(40);
    bridge.vibratePattern({100, 50, 100}, -1);
    bridge.vibrateOneShot(30, 60);
    // The default amplitude is recorded as -1. It is the one value outside 1 to 255 that a
    // one-shot accepts, which is why this call does not throw while amplitude 0 does in the
    // rejection test.
    bridge.vibrateOneShot(30, platform::AndroidBridge::androidDefaultAmplitude);
    bridge.vibrateWaveform({50, 50, 50, 50, 85}, {80, 0, 80, 0, 255}, -1);
    bridge.vibrateWaveform({40, 40}, 0);
    bridge.cancelVibration();
    // Texts come back in call order, and the two waveform overloads stay distinguishable: with
    // amplitudes there are two lists before the repeat index, without them only one.
    EXPECT_EQ(bridge.callTexts(), (std::vector<std::string>{
                                      "vibrate(40)",
                                      "vibratePattern([100, 50, 100], -1)",
                                      "vibrateOneShot(30, 60)",
                                      "vibrateOneShot(30, -1)",
                                      "vibrateWaveform([50, 50, 50, 50, 85], [80, 0, 80, 0, 255], -1)",
                                      "vibrateWaveform([40, 40], 0)",
                                      "cancelVibration()",
                                  }));
    // The enum argument narrows the list to one kind of call, so both one-shots count whatever
    // their amplitude.
    EXPECT_EQ(bridge.count(AndroidCall::VibrateOneShot), 2u);
    EXPECT_EQ(bridge.callTexts(AndroidCall::CancelVibration), std::vector<std::string>{"cancelVibration()"});
}

// Each case breaks one rule and names a fragment of the expected message, so a call rejected for
// the wrong reason fails too. The repeat index must lie inside the list: with two timings, 0 and 1
// are positions and 2 is already past the end. In a waveform amplitude 0 means off and is allowed,
// unlike in a one-shot, but a pattern whose timings are all zero is refused.
TEST_F(RecordingAndroidBridgeTest, EffectArgumentsAndroidWouldRejectThrowAfterBeingRecorded) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"amplitude 0", [&] { bridge.vibrateOneShot(30, 0); }, "amplitude must either be DEFAULT_AMPLITUDE"},
        {"amplitude 256", [&] { bridge.vibrateOneShot(30, 256); }, "between 1 and 255"},
        {"zero length", [&] { bridge.vibrateOneShot(0, 60); }, "timing must be > 0"},
        {"lengths differ",
         [&] {
             bridge.vibrateWaveform({50, 50}, {80}, -1);
         },
         "equal length"},
        {"amplitude -5", [&] { bridge.vibrateWaveform({50}, {-5}, -1); }, "between 0 and 255"},
        {"all off",
         [&] {
             bridge.vibrateWaveform({0, 0}, {0, 0}, -1);
         },
         "at least one timing"},
        {"negative time",
         [&] {
             bridge.vibrateWaveform({-1, 5}, -1);
         },
         ">= 0"},
        {"repeat past end",
         [&] {
             bridge.vibrateWaveform({50, 50}, 2);
         },
         "repeat index out of bounds"},
        {"legacy repeat past end", [&] { bridge.vibratePattern({50}, 1); }, "ArrayIndexOutOfBounds"},
    };
    for (const auto& c : cases) {
        // The list grows across the cases because they share one bridge, so each case compares
        // with the size just before its own call.
        size_t before = bridge.calls().size();
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const AndroidBridgeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        // Exactly one more entry proves that the rejected call was recorded before the exception
        // left it.
        EXPECT_EQ(bridge.calls().size(), before + 1) << c.what;
    }
}

TEST_F(RecordingAndroidBridgeTest, ChosenCallsFailWithTheGivenMessage) {
    bridge.failOn(AndroidCall::HasAmplitudeControl, "RemoteException: vibrator died");
    // Only the chosen kind of call fails; a neighbouring query still answers.
    EXPECT_TRUE(bridge.hasVibrator());
    try {
        bridge.hasAmplitudeControl();
        FAIL() << "no exception";
    } catch (const AndroidBridgeError& e) {
        EXPECT_STREQ(e.what(), "RemoteException: vibrator died");
    }
    // An injected failure counts as a call as well, so tests can tell that the caller did try.
    EXPECT_EQ(bridge.count(AndroidCall::HasAmplitudeControl), 1u);
    bridge.clearFailures();
    EXPECT_NO_THROW(bridge.hasAmplitudeControl());
}

TEST_F(RecordingAndroidBridgeTest, WindowCallsRunOnlyInPostedActionsWhichReadStateWhenTheyRun) {
    // Made outside a posted action, so it throws and leaves the flags alone, yet it is the first
    // entry in the recorded list at the end of this test.
    EXPECT_THROW(bridge.setWindowFlags(0x800, -1), AndroidBridgeError)
        << "Android refuses calls from other threads";

    int32_t requested = 0x800;
    // The lambda captures by reference, so it uses the value the variable holds when the queue
    // runs. The change below therefore wins over 0x800.
    bridge.runOnUiThread([&] { bridge.setWindowFlags(requested, -1); });
    bridge.runOnUiThread([&] {
        bridge.setSystemUiVisibility(0x100);
        // Posted from within a running action: it joins the queue and is still handled by the same
        // run.
        bridge.runOnUiThread([&] { bridge.addWindowFlags(0x400); });
    });
    requested = static_cast<int32_t>(0x80000800u);
    EXPECT_EQ(bridge.pendingUiActions(), 2u);
    EXPECT_EQ(bridge.windowFlags(), 0) << "nothing runs before the UI thread does";

    // Three actions run, the two queued ones and the nested one. The flags go from 0 to
    // 0x80000800, and adding 0x400 gives 0x80000C00.
    EXPECT_EQ(bridge.runUiThread(), 3);
    EXPECT_EQ(static_cast<uint32_t>(bridge.windowFlags()), 0x80000C00u);
    EXPECT_EQ(bridge.systemUiVisibility(), 0x100);
    bridge.runOnUiThread([&] {
        bridge.clearWindowFlags(static_cast<int32_t>(0x80000000u));
        bridge.setStatusBarColor(static_cast<int32_t>(0xFF888888u));
        bridge.setNavigationBarColor(static_cast<int32_t>(0xFF000000u));
    });
    bridge.runUiThread();
    // Clearing 0x80000000 from 0x80000C00 leaves 0xC00; the other bits must survive.
    EXPECT_EQ(bridge.windowFlags(), 0xC00);
    EXPECT_EQ(static_cast<uint32_t>(bridge.statusBarColor()), 0xFF888888u);
    EXPECT_EQ(static_cast<uint32_t>(bridge.navigationBarColor()), 0xFF000000u);
    // Adding and clearing are recorded as the set call they amount to, with flags and mask: adding
    // 0x400 is (1024, 1024) and clearing 0x80000000 is (0, -2147483648). Arguments print as signed
    // 32-bit numbers, so 0x80000800 reads -2147481600.
    EXPECT_EQ(bridge.callTexts(AndroidCall::SetWindowFlags),
              (std::vector<std::string>{"setWindowFlags(2048, -1)", "setWindowFlags(-2147481600, -1)",
                                        "setWindowFlags(1024, 1024)", "setWindowFlags(0, -2147483648)"}));
}
