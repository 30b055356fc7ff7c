/*
 * Checks the install, installed and current calls of six service interfaces through one template,
 * which takes each slot from empty to filled and back to empty.
 */
#include <gtest/gtest.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "platform/backend/RecordingBackend.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/metrics/RecordingMetrics.h"
#include "platform/os/RecordingOs.h"
#include "platform/social/RecordingSocial.h"

namespace {

// Every service is reached the same way; one template checks each slot.
template <class Interface, class Fake>
void checkSlot(const char* what) {
    // Starts from an empty slot, whatever ran earlier in the process, so that the throw from
    // current can be checked.
    Interface::install(nullptr);
    EXPECT_FALSE(Interface::installed()) << what;
    EXPECT_THROW(Interface::current(), std::logic_error) << what;
    auto fake = std::make_shared<Fake>();
    Interface::install(fake);
    EXPECT_TRUE(Interface::installed()) << what;
    // Comparing addresses proves that current hands out the very object installed, not a copy of
    // it.
    EXPECT_EQ(&Interface::current(), fake.get()) << what;
    // The slot is shared by the whole process, so it is emptied again for later tests.
    Interface::install(nullptr);
}

}  // namespace

TEST(InstalledServicesTest, EachServiceIsTheOneInstalledAndMissingOnesThrow) {
    checkSlot<platform::Backend, platform::RecordingBackend>("back-end");
    checkSlot<platform::Metrics, platform::RecordingMetrics>("metrics");
    checkSlot<platform::EngineAnalytics, platform::RecordingEngineAnalytics>("engine analytics");
    checkSlot<platform::Social, platform::RecordingSocial>("social");
    checkSlot<platform::AndroidBridge, platform::RecordingAndroidBridge>("android");
    checkSlot<platform::OsService, platform::RecordingOs>("os");
}
