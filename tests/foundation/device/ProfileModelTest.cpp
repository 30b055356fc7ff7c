#include "foundation/device/ProfileModel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Frames of a quarter second keep the sums exact in binary.
class ProfileModelTest : public ::testing::Test {
public:
    TestEngine t{0.25f};
    ProfileModel& profile = ProfileModel::Instance();

    void SetUp() override { ProfileModel::Start(); }
};

TEST_F(ProfileModelTest, ALabelRecordedTwiceSumsBothIntervals) {
    t.step(2);
    ProfileModel::Snap("deal");
    t.step(1);
    ProfileModel::Snap("solve");
    t.step(4);
    ProfileModel::Snap("deal");
    ProfileModel::Stop();
    ASSERT_EQ(profile.records.size(), 2u);
    EXPECT_EQ(profile.records[0].first, "deal") << "in the order first recorded";
    EXPECT_FLOAT_EQ(profile.records[0].second, 1.5f);
    EXPECT_EQ(profile.records[1].first, "solve");
    EXPECT_FLOAT_EQ(profile.records[1].second, 0.25f);
    EXPECT_EQ(profile.ToString(false), "Total Time: 1.7500\n\tdeal: 1.5000\n\tsolve: 0.2500");
    EXPECT_EQ(profile.ToString(true, 1), "Total Time: (ms) 1,750.0\n\tdeal: 1,500.0\n\tsolve: 250.0");
}

TEST_F(ProfileModelTest, StartWithoutResetKeepsTheRecords) {
    t.step(1);
    ProfileModel::Snap("load");
    profile.start(false);
    t.step(1);
    profile.snap("load");
    ASSERT_EQ(profile.records.size(), 1u);
    EXPECT_FLOAT_EQ(profile.records[0].second, 0.5f);
    ProfileModel::Start();
    EXPECT_TRUE(profile.records.empty());
}

TEST_F(ProfileModelTest, StopWithALabelSnapsAndPrints) {
    engine::LogCapture log;
    t.step(2);
    ProfileModel::Stop("frame");
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Total Time: 0.5000\n\tframe: 0.5000"}));
    log.clear();
    profile.stop("", true);
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Total Time: 0.5000\n\tframe: 0.5000"}))
        << "an empty label adds no checkpoint";
    log.clear();
    profile.stop("quiet");
    EXPECT_TRUE(log.texts(engine::LogLevel::Info).empty());
}

TEST_F(ProfileModelTest, AReportWithoutRecordsIsTheTotalAlone) {
    t.step(4);
    ProfileModel::Stop();
    EXPECT_EQ(profile.ToString(false), "Total Time: 1.0000");
    EXPECT_EQ(profile.ToString(true, 0), "Total Time: (ms) 1,000");
    engine::LogCapture log;
    ProfileModel::Print(true, 2);
    EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{"Total Time: (ms) 1,000.00"}));
}

}  // namespace
