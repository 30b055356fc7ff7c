#include "platform/tourney/FakeTourney.h"

#include <gtest/gtest.h>

#include "platform/tourney/SharedRandom.h"
#include "tests/platform/tourney/RecordingDelegate.h"
#include "tests/support/TestEngine.h"

using namespace platform;

TEST(FakeTourneyTest, RecordsEveryCallInOrderWithItsArguments) {
    FakeTourney fake;
    auto delegate = std::make_shared<test::RecordingDelegate>();
    fake.registerMatchDelegate(delegate);
    fake.launch(delegate);
    fake.launch(nullptr);
    fake.isMatchInProgress();
    fake.matchRules();
    fake.updateCurrentScore(12.5);
    fake.reportScore(734);
    fake.reportScore(12.6f);
    fake.abortMatch();
    fake.player();
    fake.setSoundVolume(0.0f);
    fake.soundVolume();
    fake.setMusicVolume(0.6f);
    fake.musicVolume();
    fake.randomValue();
    fake.randomRange(0, 52);
    fake.randomRange(0.5f, 2.0f);
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{
                  "registerMatchDelegate", "launch", "launch null", "isMatchInProgress", "matchRules",
                  "updateCurrentScore 12.5", "reportScore 734", "reportScore 12.600000381469727",
                  "abortMatch", "player", "setSoundVolume 0", "soundVolume", "setMusicVolume 0.6",
                  "musicVolume", "randomValue", "randomRange 0 52", "randomRange 0.5 2"}));
    EXPECT_EQ(fake.registeredDelegate, delegate);
    EXPECT_EQ(fake.launchedDelegate, nullptr);
    EXPECT_EQ(fake.reportedScores, (std::vector<double>{734, static_cast<double>(12.6f)}));
    EXPECT_EQ(fake.sound, 0.0f);
    EXPECT_EQ(fake.music, 0.6f);
}

TEST(FakeTourneyTest, PlaysThePlatformsSideForTheRegisteredDelegate) {
    testing_support::TestEngine te;  // the delegate notes frames
    FakeTourney fake;
    auto delegate = std::make_shared<test::RecordingDelegate>();
    fake.registerMatchDelegate(delegate);
    MatchInfo match;
    match.id = "m";
    match.seed = 77;
    match.rules.set("RoundTime", RuleValue::number(240));
    fake.beginMatch(match);
    ASSERT_EQ(delegate->events.size(), 1u);
    EXPECT_EQ(delegate->events[0].match, match);
    EXPECT_TRUE(fake.isMatchInProgress());
    EXPECT_EQ(fake.matchRules(), match.rules);

    SharedRandom same(77);
    EXPECT_EQ(fake.randomRange(0, 1000), same.range(0, 1000));
    fake.scriptedRanges = {0, 51};
    fake.scriptedValues = {0.99f};
    EXPECT_EQ(fake.randomRange(0, 52), 0);
    EXPECT_EQ(fake.randomRange(0, 52), 51);
    EXPECT_EQ(fake.randomValue(), 0.99f);
    EXPECT_EQ(fake.randomValue(), same.value()) << "the shared sequence answers once the script is used up";

    fake.reportScore(3);
    EXPECT_FALSE(fake.isMatchInProgress());
    fake.exitPlatform();
    EXPECT_EQ(delegate->events.back().what, "exit");
    EXPECT_TRUE(fake.matchRules().empty());
}
