/*
 * Checks a profiler that adds up the time between checkpoints under labels and prints it as a
 * report. start sets the mark, snap books the time since the previous mark under its label, and
 * stop closes the total. The fixture's tests drive it from a clock moved by hand and compare exact
 * texts; the last test uses the shared instance on real time and can compare only bounds and
 * labels.
 */
#include "foundation/device/ProfileModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "tests/support/TestEngine.h"

using namespace foundation;

namespace {

// A profiler on a clock the test moves by hand, in quarter seconds so the sums stay exact in binary.
class ProfileModelTest : public ::testing::Test {
public:
    // Starts away from zero, so a profiler that reported clock readings in place of differences
    // would fail. Declared before the profiler, whose clock reads it.
    double seconds = 100.0;
    ProfileModel profile{[this] { return seconds; }};

    void pass(int quarters) { seconds += 0.25 * quarters; }
    void SetUp() override { profile.start(); }
};

// The marks fall 2, 1 and 4 quarters apart: "deal" gets 0.5 + 1.0 = 1.5 s, "solve" 0.25 s, and the
// total is 1.75 s.
TEST_F(ProfileModelTest, ALabelRecordedTwiceSumsBothIntervals) {
    pass(2);
    profile.snap("deal");
    pass(1);
    profile.snap("solve");
    pass(4);
    profile.snap("deal");
    profile.stop();
    ASSERT_EQ(profile.records.size(), 2u);
    EXPECT_EQ(profile.records[0].first, "deal") << "in the order first recorded";
    EXPECT_FLOAT_EQ(profile.records[0].second, 1.5f);
    EXPECT_EQ(profile.records[1].first, "solve");
    EXPECT_FLOAT_EQ(profile.records[1].second, 0.25f);
    EXPECT_EQ(profile.ToString(false), "Total Time: 1.7500\n\tdeal: 1.5000\n\tsolve: 0.2500");
    // Milliseconds with one decimal and a comma between thousands: 1.75 s becomes 1,750.0. The
    // report in seconds above uses four decimals.
    EXPECT_EQ(profile.ToString(true, 1), "Total Time: (ms) 1,750.0\n\tdeal: 1,500.0\n\tsolve: 250.0");
}

TEST_F(ProfileModelTest, StartWithoutResetKeepsTheRecords) {
    pass(1);
    profile.snap("load");
    // Passing false moves the mark but keeps the sums, so "load" reaches 0.25 + 0.25 = 0.5 s. The
    // plain start further down clears them.
    profile.start(false);
    pass(1);
    profile.snap("load");
    ASSERT_EQ(profile.records.size(), 1u);
    EXPECT_FLOAT_EQ(profile.records[0].second, 0.5f);
    profile.start();
    EXPECT_TRUE(profile.records.empty());
}

TEST_F(ProfileModelTest, StopWithALabelSnapsAndPrintsWhenAsked) {
    engine::LogCapture log;
    pass(2);
    profile.stop("frame", true);
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Total Time: 0.5000\n\tframe: 0.5000"}));
    log.clear();
    // The clock has not moved since the first stop, so the total is still 0.5 s.
    profile.stop("", true);
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Total Time: 0.5000\n\tframe: 0.5000"}))
        << "an empty label adds no checkpoint";
    log.clear();
    // Printing is off unless asked for; the label alone only adds a record.
    profile.stop("quiet");
    EXPECT_TRUE(log.texts(engine::LogLevel::Info).empty());
}

TEST_F(ProfileModelTest, AReportWithoutRecordsIsTheTotalAlone) {
    pass(4);
    profile.stop();
    EXPECT_EQ(profile.ToString(false), "Total Time: 1.0000");
    EXPECT_EQ(profile.ToString(true, 0), "Total Time: (ms) 1,000");
    engine::LogCapture log;
    profile.print(true, 2);
    EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{"Total Time: (ms) 1,000.00"}));
}

// The process-wide profiler runs on real time: work inside one frame is measured, not read as
// zero. Its twins reset on Start and print on Stop with a label.
TEST(ProfileModelInstanceTest, MeasuresRealTimeWithNoFrameBetweenCheckpoints) {
    testing_support::TestEngine t{0.25f};
    engine::LogCapture log;
    ProfileModel& profile = ProfileModel::Instance();
    ProfileModel::Start();
    EXPECT_TRUE(profile.records.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ProfileModel::Snap("work");
    ProfileModel::Stop("rest");
    ASSERT_EQ(profile.records.size(), 2u);
    // The sleep lasts at least 5 ms; the bound leaves a millisecond for rounding.
    EXPECT_GE(profile.records[0].second, 0.004f);
    EXPECT_GE(profile.timeStop - profile.timeStart, profile.records[0].second);
    const auto printed = log.texts(engine::LogLevel::Info);
    ASSERT_EQ(printed.size(), 1u);
    // rfind from position 0 tests for a prefix. Real durations differ from run to run, so the
    // numbers after it are not compared.
    EXPECT_EQ(printed[0].rfind("Total Time: ", 0), 0u) << printed[0];
    EXPECT_NE(printed[0].find("\n\twork: "), std::string::npos) << printed[0];
    EXPECT_NE(printed[0].find("\n\trest: "), std::string::npos) << printed[0];
    ProfileModel::Start();
    EXPECT_TRUE(profile.records.empty());
}

}  // namespace
