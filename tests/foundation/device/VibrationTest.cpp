#include "foundation/device/Vibration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/DesktopAndroidBridge.h"
#include "platform/android/RecordingAndroidBridge.h"

using namespace foundation;
using platform::AndroidCall;
using platform::RecordingAndroidBridge;

namespace {

using Texts = std::vector<std::string>;

// Pairs a trigger with the name printed when its expectation fails.
struct Preset {
    const char* name;
    std::function<void()> trigger;
};

// The order is part of the contract: expectPresetCalls matches its expected lists to this table by
// index, so a preset inserted or moved here must be inserted or moved in each of those lists too.
const Preset presets[] = {
    {"ImpactLight", Vibration::TriggerImpactLight},
    {"ImpactMedium", Vibration::TriggerImpactMedium},
    {"ImpactHeavy", Vibration::TriggerImpactHeavy},
    {"SelectionChange", Vibration::TriggerSelectionChange},
    {"NotificationSuccess", Vibration::TriggerNotificationSuccess},
    {"NotificationWarning", Vibration::TriggerNotificationWarning},
    {"NotificationError", Vibration::TriggerNotificationError},
};

// Gives each test a fresh recording bridge and a service put back to its starting fields. The
// bridge is shared between the fixture, which scripts and reads it, and the installed slot that
// the service calls through.
class VibrationTest : public ::testing::Test {
public:
    std::shared_ptr<RecordingAndroidBridge> bridge = std::make_shared<RecordingAndroidBridge>();

    void SetUp() override {
        resetService();
        platform::AndroidBridge::install(bridge);
    }
    void TearDown() override {
        resetService();
        // The installed slot outlives the fixture, so it is emptied here; otherwise the next user
        // of the bridge would still reach this test's recorder.
        platform::AndroidBridge::install(nullptr);
    }
    // The service is class-wide; every test starts from a process that never initialised it.
    static void resetService() {
        // These values are the ones a test sees when Initialize learns nothing, such as API level
        // 1 and amplitude 255. A static field added to the service needs a line here, or its value
        // leaks from one test into the next.
        Vibration::allowHaptics = true;
        Vibration::isInitialized = false;
        Vibration::hasVibrator = false;
        Vibration::hasAmplitudeControl = false;
        Vibration::defaultAmplitude = 255;
        Vibration::ApiLevel = 1;
        Vibration::doesSupportVibrationEffect = false;
    }
    // Device settings must be made on the bridge before this call, since the service reads them
    // only while initialising. The queries are then cleared, leaving the record empty for the
    // playback calls under test.
    void initialize() {
        Vibration::Initialize();
        bridge->clearCalls();
    }
    // The calls each preset makes, in preset order.
    std::vector<Texts> playEachPreset() {
        std::vector<Texts> out;
        for (const auto& p : presets) {
            // Clearing before each trigger keeps one preset's calls out of the next one's entry.
            bridge->clearCalls();
            p.trigger();
            out.push_back(bridge->callTexts());
        }
        return out;
    }
    void expectPresetCalls(const std::vector<Texts>& expected) {
        const auto played = playEachPreset();
        // A fatal check, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(played.size(), expected.size());
        for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], expected[i]) << presets[i].name;
    }
};

TEST_F(VibrationTest, OffAndroidOnlyTheInitialisedFlagIsSet) {
    // Two ways of not being on Android: a desktop bridge is installed, or none at all. Both must
    // still end with the initialised flag set and the other fields at their reset values.
    for (bool desktop : {true, false}) {
        resetService();
        if (desktop)
            platform::AndroidBridge::install(std::make_shared<platform::DesktopAndroidBridge>());
        else
            platform::AndroidBridge::install(nullptr);
        Vibration::Initialize();
        EXPECT_TRUE(Vibration::isInitialized) << (desktop ? "desktop" : "no bridge");
        EXPECT_FALSE(Vibration::hasVibrator);
        EXPECT_EQ(Vibration::ApiLevel, 1);
        EXPECT_EQ(Vibration::defaultAmplitude, 255);
        for (const auto& p : presets) p.trigger();  // dropped, and nothing throws
        Vibration::Cancel();
    }
    // A recorder that denies being Android shows what the loop above cannot: that no device call
    // is even attempted, neither by Initialize nor by the presets.
    auto notAndroid = std::make_shared<RecordingAndroidBridge>();
    notAndroid->setAndroid(false);
    platform::AndroidBridge::install(notAndroid);
    // The loop left the service initialised, and a second Initialize does nothing, so without this
    // reset the new bridge would never be consulted.
    resetService();
    Vibration::Initialize();
    for (const auto& p : presets) p.trigger();
    EXPECT_TRUE(notAndroid->calls().empty());
}

TEST_F(VibrationTest, InitializeAsksTheDeviceOnceInOrder) {
    bridge->setDefaultAmplitude(180);
    Vibration::Initialize();
    // The sequence matters as well as the set: the activity is checked before the vibrator, and
    // the vibrator before its amplitude control. The recorder answers API level 33 unless told
    // otherwise.
    EXPECT_EQ(bridge->callTexts(), (Texts{"apiLevel()", "hasCurrentActivity()", "hasVibrator()",
                                          "hasAmplitudeControl()", "defaultAmplitude()"}));
    EXPECT_TRUE(Vibration::isInitialized);
    EXPECT_EQ(Vibration::ApiLevel, 33);
    EXPECT_TRUE(Vibration::hasVibrator);
    EXPECT_TRUE(Vibration::doesSupportVibrationEffect);
    EXPECT_TRUE(Vibration::hasAmplitudeControl);
    EXPECT_EQ(Vibration::defaultAmplitude, 180);

    bridge->clearCalls();
    // The device is changed so that a repeated query would show up twice over, in the recorded
    // calls and in fields moving away from 33 and true.
    bridge->setApiLevel(20);
    bridge->setHasVibrator(false);
    Vibration::Initialize();
    EXPECT_TRUE(bridge->calls().empty()) << "a second Initialize changes nothing";
    EXPECT_EQ(Vibration::ApiLevel, 33);
    EXPECT_TRUE(Vibration::hasVibrator);
}

TEST_F(VibrationTest, InitializeAnswersByDevice) {
    // One device and what Initialize should make of it: the first group of fields scripts the
    // bridge, then come the expected queries in order, then the expected service fields.
    struct Case {
        const char* device;
        int api;
        bool activity, vibrator, control;
        int platformDefault;
        Texts calls;
        bool hasVibrator, effects, hasControl;
        int defaultAmplitude;
    };
    // Each row stops the questioning at a different point. Without an activity only two calls are
    // made and the fields keep their reset values. Without a vibrator the amplitude control query
    // is skipped, so the field stays false although the device would say true, yet the default
    // amplitude of 100 is still read. API 25 and 26 straddle the level where vibration effects
    // begin: at 25 neither amplitude query is made and the default remains 255.
    const Case cases[] = {
        {"no activity",
         33,
         false,
         true,
         true,
         100,
         {"apiLevel()", "hasCurrentActivity()"},
         false,
         false,
         false,
         255},
        {"no vibrator",
         33,
         true,
         false,
         true,
         100,
         {"apiLevel()", "hasCurrentActivity()", "hasVibrator()", "defaultAmplitude()"},
         false,
         true,
         false,
         100},
        {"API 26, fixed strength",
         26,
         true,
         true,
         false,
         100,
         {"apiLevel()", "hasCurrentActivity()", "hasVibrator()", "hasAmplitudeControl()",
          "defaultAmplitude()"},
         true,
         true,
         false,
         100},
        {"API 25",
         25,
         true,
         true,
         true,
         100,
         {"apiLevel()", "hasCurrentActivity()", "hasVibrator()"},
         true,
         false,
         false,
         255},
        // Android's own DEFAULT_AMPLITUDE is -1; limited to 1..255 it becomes the weakest.
        {"platform default",
         33,
         true,
         true,
         true,
         RecordingAndroidBridge::androidDefaultAmplitude,
         {"apiLevel()", "hasCurrentActivity()", "hasVibrator()", "hasAmplitudeControl()",
          "defaultAmplitude()"},
         true,
         true,
         true,
         1},
        {"default above range",
         33,
         true,
         true,
         true,
         999,
         {"apiLevel()", "hasCurrentActivity()", "hasVibrator()", "hasAmplitudeControl()",
          "defaultAmplitude()"},
         true,
         true,
         true,
         255},
    };
    for (const auto& c : cases) {
        // Each row needs an uninitialised service, or Initialize would return at once and leave
        // the previous row's answers in place.
        resetService();
        bridge->clearCalls();
        bridge->setApiLevel(c.api);
        bridge->setHasCurrentActivity(c.activity);
        bridge->setHasVibrator(c.vibrator);
        bridge->setHasAmplitudeControl(c.control);
        bridge->setDefaultAmplitude(c.platformDefault);
        Vibration::Initialize();
        EXPECT_EQ(bridge->callTexts(), c.calls) << c.device;
        EXPECT_TRUE(Vibration::isInitialized) << c.device;
        EXPECT_EQ(Vibration::hasVibrator, c.hasVibrator) << c.device;
        EXPECT_EQ(Vibration::doesSupportVibrationEffect, c.effects) << c.device;
        EXPECT_EQ(Vibration::hasAmplitudeControl, c.hasControl) << c.device;
        EXPECT_EQ(Vibration::defaultAmplitude, c.defaultAmplitude) << c.device;
    }
}

// With full support, single pulses carry a duration and a strength, and patterns carry one
// amplitude per segment. In the success preset, [50, 50, 50, 50, 85] pairs with [80, 0, 80, 0,
// 255]: two weak pulses, each followed by a pause of amplitude 0, then a strong, longer one. The
// final -1 means the pattern does not repeat.
TEST_F(VibrationTest, PresetsOnARecentPhoneWithAmplitudeControl) {
    initialize();
    expectPresetCalls({
        {"vibrateOneShot(30, 60)"},
        {"vibrateOneShot(40, 120)"},
        {"vibrateOneShot(50, 255)"},
        {"vibrateOneShot(60, 75)"},
        {"vibrateWaveform([50, 50, 50, 50, 85], [80, 0, 80, 0, 255], -1)"},
        {"vibrateWaveform([100, 50, 100], [255, 0, 255], -1)"},
        {"vibrateWaveform([40, 40, 40, 40, 40, 40, 250], [255, 0, 255, 0, 255, 0, 255], -1)"},
    });
}

// A device with fixed strength gets 255 for each impact, so the light one goes from 60 to 255
// while its duration stays 30. Patterns switch to the form without amplitudes, in which Android
// alternates off and on times itself.
TEST_F(VibrationTest, WithoutAmplitudeControlImpactsPlayFullAndPatternsLoseTheirAmplitudes) {
    bridge->setApiLevel(26);
    bridge->setHasAmplitudeControl(false);
    initialize();
    expectPresetCalls({
        {"vibrateOneShot(30, 255)"},
        {"vibrateOneShot(40, 255)"},
        {"vibrateOneShot(50, 255)"},
        {"vibrateOneShot(60, 255)"},
        {"vibrateWaveform([50, 50, 50, 50, 85], -1)"},
        {"vibrateWaveform([100, 50, 100], -1)"},
        {"vibrateWaveform([40, 40, 40, 40, 40, 40, 250], -1)"},
    });
}

// Only durations survive here: the legacy calls have no place for a strength, so 60, 120 and 255
// are dropped and the impacts differ by length alone.
TEST_F(VibrationTest, BeforeApi26PresetsUseTheLegacyCalls) {
    bridge->setApiLevel(25);
    initialize();
    expectPresetCalls({
        {"vibrate(30)"},
        {"vibrate(40)"},
        {"vibrate(50)"},
        {"vibrate(60)"},
        {"vibratePattern([50, 50, 50, 50, 85], -1)"},
        {"vibratePattern([100, 50, 100], -1)"},
        {"vibratePattern([40, 40, 40, 40, 40, 40, 250], -1)"},
    });
}

// Zero asks for the device default, and that holds without amplitude control too, so both zero
// rows send 128. Otherwise a value outside the range becomes 255, as 300 and -5 do, and a device
// without control turns 1 and 254 into 255.
TEST_F(VibrationTest, OneShotAmplitudes) {
    struct Case {
        int amplitude;
        bool control;
        int sent;
    };
    const Case cases[] = {
        {0, true, 128},   {0, false, 128}, {300, true, 255}, {-5, true, 255},   {255, true, 255},
        {254, true, 254}, {1, true, 1},    {1, false, 255},  {254, false, 255},
    };
    for (const auto& c : cases) {
        resetService();
        bridge->setHasAmplitudeControl(c.control);
        // A default other than 255 is needed to tell "use the default" from "play at full
        // strength".
        bridge->setDefaultAmplitude(128);
        initialize();
        Vibration::Vibrate(25, c.amplitude, false);
        EXPECT_EQ(bridge->callTexts(), (Texts{"vibrateOneShot(25, " + std::to_string(c.sent) + ")"}))
            << "amplitude " << c.amplitude << (c.control ? " with" : " without") << " control";
    }
}

// Four requests lead to three calls. Two amplitudes for three segments are discarded and the
// pattern plays without them; the null pattern is dropped. Matching amplitudes are limited to
// 0..255, so {300, -4, 90} is sent as {255, 0, 90}. Here a negative value becomes 0, a pause,
// whereas a one-shot turns it into 255.
TEST_F(VibrationTest, WaveformAmplitudesMustMatchThePattern) {
    initialize();
    const std::vector<int64_t> pattern{10, 20, 30};
    const std::vector<int> shorter{100, 200};
    const std::vector<int> outOfRange{300, -4, 90};
    Vibration::Vibrate(&pattern, &shorter, -1, false);
    Vibration::Vibrate(&pattern, nullptr, 1, false);
    Vibration::Vibrate(&pattern, &outOfRange, -1, false);
    Vibration::Vibrate(nullptr, &shorter, -1, false);
    EXPECT_EQ(bridge->callTexts(),
              (Texts{"vibrateWaveform([10, 20, 30], -1)", "vibrateWaveform([10, 20, 30], 1)",
                     "vibrateWaveform([10, 20, 30], [255, 0, 90], -1)"}));
}

// The last argument puts a cancel directly before the new vibration, for one-shots and patterns
// alike.
TEST_F(VibrationTest, CancelFirstWhenAsked) {
    initialize();
    const std::vector<int64_t> pattern{10, 20};
    Vibration::Vibrate(15, 50, true);
    Vibration::Vibrate(&pattern, nullptr, -1, true);
    EXPECT_EQ(bridge->callTexts(), (Texts{"cancelVibration()", "vibrateOneShot(15, 50)", "cancelVibration()",
                                          "vibrateWaveform([10, 20], -1)"}));
}

TEST_F(VibrationTest, HapticsOffDropsEveryVibrationButNotCancel) {
    initialize();
    Vibration::allowHaptics = false;
    const std::vector<int64_t> pattern{10, 20};
    for (const auto& p : presets) p.trigger();
    // Asking for a cancel first makes no difference while haptics are off: the request is dropped
    // whole, so not even the cancel goes out. Only the explicit Cancel below reaches the device.
    Vibration::Vibrate(30, 60, true);
    Vibration::Vibrate(&pattern, nullptr, -1, true);
    EXPECT_TRUE(bridge->calls().empty());
    Vibration::Cancel();
    EXPECT_EQ(bridge->callTexts(), (Texts{"cancelVibration()"}));
}

TEST_F(VibrationTest, NothingPlaysBeforeInitializeOrWithoutAVibrator) {
    const std::vector<int64_t> pattern{10, 20};
    Vibration::hasVibrator = true;  // even so, not initialised
    Vibration::Vibrate(30, 60, false);
    Vibration::Vibrate(&pattern, nullptr, -1, false);
    EXPECT_TRUE(bridge->calls().empty());

    // Undoes the forced vibrator flag, so that the second half gets its answer from the device.
    // There, unlike with haptics off, Cancel is silent as well.
    resetService();
    bridge->setHasVibrator(false);
    initialize();
    for (const auto& p : presets) p.trigger();
    Vibration::Cancel();
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(VibrationTest, BridgeFailuresPassToTheCaller) {
    // Fails a query in the middle of initialising, after the vibrator has already been found, to
    // show that the initialised flag is set only once the questions have been answered.
    bridge->failOn(AndroidCall::HasAmplitudeControl, "DeadObjectException");
    EXPECT_THROW(Vibration::Initialize(), platform::AndroidBridgeError);
    EXPECT_FALSE(Vibration::isInitialized) << "so a later call tries again";
    // With the flag still false, the trigger is dropped quietly and does not throw or retry the
    // initialisation.
    Vibration::TriggerImpactHeavy();
    EXPECT_EQ(bridge->count(AndroidCall::VibrateOneShot), 0u);

    // The scripted failure has to be lifted before trying again, or the second Initialize would
    // meet it too.
    bridge->clearFailures();
    initialize();
    EXPECT_TRUE(Vibration::isInitialized);
    bridge->failOn(AndroidCall::VibrateWaveform, "vibrator busy");
    EXPECT_THROW(Vibration::TriggerNotificationError(), platform::AndroidBridgeError);
    // The platform's own argument checks fail the same way: an empty pattern has no "on" time.
    const std::vector<int64_t> empty;
    EXPECT_THROW(Vibration::Vibrate(&empty, nullptr, -1, false), platform::AndroidBridgeError);
}

}  // namespace
