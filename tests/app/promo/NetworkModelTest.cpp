/*
 * Checks how NetworkModel turns the installed ServiceSettings into addresses for the API, images,
 * profile pictures and the website. Both the model and the settings are shared by the whole
 * process, so the fixture installs its own hosts before each test and puts the earlier settings
 * back afterwards. Order matters throughout: settings have to be installed before selectServer or
 * toggleServerMode runs, because those calls bring the API host into serverURL.
 */
#include "app/promo/NetworkModel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/ServiceSettings.h"

namespace app {
namespace {

class NetworkModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::ServiceSettings::current();
        platform::ServiceSettings settings;
        settings.apiHost = "api.example.invalid";
        settings.imageHost = "img.example.invalid:8443";
        settings.websiteHost = "www.example.invalid";
        platform::ServiceSettings::install(settings);
        // Has to follow install. Selecting first would leave serverURL on the host of the previous
        // settings.
        model.selectServer(true);
        model.serverDev = true;
    }
    void TearDown() override {
        // Restored before selectServer, so that the singleton picks up the restored API host
        // rather than keeping the example one for later tests.
        platform::ServiceSettings::install(previous_);
        model.selectServer(true);
        model.serverDev = true;
    }
    NetworkModel& model = NetworkModel::Instance();

private:
    platform::ServiceSettings previous_;
};

TEST_F(NetworkModelTest, EveryAddressIsBuiltOverHttpsOnTheHostsOfTheSettings) {
    EXPECT_EQ(model.serverURL, "//api.example.invalid/");
    for (bool dev : {true, false}) {
        model.serverDev = dev;
        for (bool https : {true, false}) {
            EXPECT_EQ(model.getEndpoint("users/login", https), "https://api.example.invalid/v1/users/login")
                << dev;
            EXPECT_EQ(model.getRawEndpoint("status", https), "https://api.example.invalid/status") << dev;
        }
        EXPECT_EQ(model.getImgEndpoint("topics/a.png"), "https://img.example.invalid:8443/topics/a.png")
            << dev;
        EXPECT_EQ(model.getProfileEndpoint("p/7.png"), "https://img.example.invalid:8443/p/7.png") << dev;
        EXPECT_EQ(model.getWebsite("privacy"), "https://www.example.invalid/privacy") << dev;
    }
}

TEST_F(NetworkModelTest, SelectingOrTogglingTheServerTakesTheOneApiHostFromTheSettingsAsTheyStand) {
    // A copy, so changing its host has no effect on the model or the global settings until it is
    // installed.
    auto settings = platform::ServiceSettings::current();
    settings.apiHost = "api2.example.invalid";
    platform::ServiceSettings::install(settings);
    EXPECT_EQ(model.serverURL, "//api.example.invalid/") << "read when selected, not on every address";

    // Passing false still takes the one apiHost and leaves serverDev as it was.
    model.selectServer(false);
    EXPECT_EQ(model.serverURL, "//api2.example.invalid/");
    EXPECT_TRUE(model.serverDev);

    settings.apiHost = "api3.example.invalid";
    platform::ServiceSettings::install(settings);
    model.toggleServerMode();
    EXPECT_FALSE(model.serverDev);
    EXPECT_EQ(model.getEndpoint("a", false), "https://api3.example.invalid/v1/a");
    model.toggleServerMode();
    EXPECT_TRUE(model.serverDev);
    EXPECT_EQ(model.getEndpoint("a", true), "https://api3.example.invalid/v1/a");
}

}  // namespace
}  // namespace app
