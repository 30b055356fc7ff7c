/*
 * Checks the DeviceDetection queries against a recording Android bridge whose installed apps,
 * model and failures are set by the tests. Each query goes through whichever bridge is installed,
 * and the tests compare its answer, the calls that reached the bridge and the info lines logged.
 * The installed bridge is shared by the whole process, so the fixture installs a new one before
 * each test and clears it afterwards.
 */
#include "foundation/device/DeviceDetection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::LogLevel;
using platform::AndroidCall;
using platform::RecordingAndroidBridge;
using Texts = std::vector<std::string>;

namespace {

class DeviceDetectionTest : public ::testing::Test {
public:
    testing_support::TestEngine t;
    std::shared_ptr<RecordingAndroidBridge> bridge = std::make_shared<RecordingAndroidBridge>();
    // Declared after the engine and so built after it: lines logged while the engine starts stay
    // out of the comparisons.
    engine::LogCapture log;

    void SetUp() override { platform::AndroidBridge::install(bridge); }
    void TearDown() override { platform::AndroidBridge::install(nullptr); }
};

TEST_F(DeviceDetectionTest, AppsThatCanBeLaunched) {
    bridge->setInstalledApps({"com.sec.android.app.samsungapps", "org.example.mail"});
    EXPECT_TRUE(DeviceDetection::CanOpenAndroidApp("org.example.mail"));
    EXPECT_TRUE(DeviceDetection::CanOpenSamsungStore());
    EXPECT_FALSE(DeviceDetection::CanOpenAndroidApp("org.example.missing"));
    EXPECT_EQ(bridge->callTexts(AndroidCall::CanLaunchApp),
              (Texts{"canLaunchApp(org.example.mail)", "canLaunchApp(com.sec.android.app.samsungapps)",
                     "canLaunchApp(org.example.missing)"}));
    // The count constructor, with parentheses: three copies of the line, one for each query,
    // whether or not the app was found.
    EXPECT_EQ(log.texts(LogLevel::Info), (Texts(3, " ********LaunchOtherApp "))) << "and no exception text";
}

TEST_F(DeviceDetectionTest, AFailedLaunchQueryIsLoggedAndAnswersFalse) {
    // The app is installed, so the false answer below can come only from the failing call.
    bridge->setInstalledApps({"org.example.mail"});
    bridge->failOn(AndroidCall::CanLaunchApp, "NameNotFoundException: org.example.mail");
    EXPECT_FALSE(DeviceDetection::CanOpenAndroidApp("org.example.mail"));
    EXPECT_EQ(log.texts(LogLevel::Info),
              (Texts{" ********LaunchOtherApp ", "exceptionNameNotFoundException: org.example.mail"}));
}

TEST_F(DeviceDetectionTest, WithoutAnActivityOrABridgeThereIsNothingToOpen) {
    bridge->setInstalledApps({"com.sec.android.app.samsungapps"});
    bridge->setHasCurrentActivity(false);
    EXPECT_FALSE(DeviceDetection::CanOpenSamsungStore());
    // Without a current activity the query gives up before it asks the bridge about the app.
    EXPECT_EQ(bridge->count(AndroidCall::CanLaunchApp), 0u);

    // The desktop bridge, and then no bridge at all, give the same answer. None of the three
    // refusals logs even the line that opens a launch query.
    platform::AndroidBridge::install(std::make_shared<platform::DesktopAndroidBridge>());
    EXPECT_FALSE(DeviceDetection::CanOpenSamsungStore());
    platform::AndroidBridge::install(nullptr);
    EXPECT_FALSE(DeviceDetection::CanOpenSamsungStore());
    EXPECT_TRUE(log.texts(LogLevel::Info).empty());
}

TEST_F(DeviceDetectionTest, SamsungModelsByTheirLetters) {
    struct Case {
        const char* model;
        bool samsung;
    };
    // The letters match in upper, lower or mixed case and also in the middle of the model, but the
    // hyphen must follow them directly: "SMG991B" and "S M-G" do not count.
    const Case cases[] = {
        {"SM-G991B", true}, {"sm-a515f", true}, {"Galaxy SM-X", true}, {"Sm-T", true},
        {"Pixel 7", false}, {"SMG991B", false}, {"S M-G", false},      {"", false},
    };
    for (const auto& c : cases) {
        bridge->setDeviceModel(c.model);
        EXPECT_EQ(DeviceDetection::IsSamsumgDevice(), c.samsung) << '"' << c.model << '"';
    }
    EXPECT_TRUE(log.texts(LogLevel::Info).empty());
}

TEST_F(DeviceDetectionTest, DeviceModelIsLogged) {
    bridge->setDeviceModel("SM-G991B");
    EXPECT_EQ(DeviceDetection::GetDeviceModel(), "SM-G991B");
    // Changing the bridge changes the next answer, so the model is read on each call and not kept
    // from the first.
    platform::AndroidBridge::install(std::make_shared<platform::DesktopAndroidBridge>());
    EXPECT_EQ(DeviceDetection::GetDeviceModel(), "Linux desktop");
    EXPECT_EQ(log.texts(LogLevel::Info), (Texts{"Device model: SM-G991B", "Device model: Linux desktop"}));
}

TEST_F(DeviceDetectionTest, TestLogsWhetherTheStoreOpens) {
    auto& detection = t.create("detection").addComponent<DeviceDetection>();
    detection.Test();
    // The same component now answers "Yes", so the earlier "No" was not remembered.
    bridge->setInstalledApps({"com.sec.android.app.samsungapps"});
    detection.Test();
    EXPECT_EQ(log.texts(LogLevel::Info),
              (Texts{" ********LaunchOtherApp ", "No", " ********LaunchOtherApp ", "Yes"}));
}

}  // namespace
