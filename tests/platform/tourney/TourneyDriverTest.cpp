/*
 * Drives a whole tournament visit through TourneyDriver: pick a match in the lobby, play it,
 * report a score, return to the lobby and leave. A small engine with stub "game" and "home" scenes
 * stands in for the product, and the recording delegate switches between them. The tests follow
 * the active scene, the delegate's events and the results file, then check the logged errors when
 * a press is impossible.
 */
#include "platform/tourney/TourneyDriver.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyLobby.h"
#include "tests/platform/tourney/RecordingDelegate.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

using namespace platform;
using platform::test::RecordingDelegate;

namespace {

// A stand-in game: the delegate loads its table when a match begins and the home screen when
// the player leaves the platform.
struct DriverScene {
    DriverScene() {
        engine::test::writeBytes(folder / "matches.json", platform::test::twoMatches);
        tourney = std::make_shared<LocalTourney>(
            LocalTourney::Settings{folder / "matches.json", folder.path(), {}});
        TourneyLobby::registerScene(te.engine.scenes(), tourney);
        te.engine.scenes().add("game", [](engine::Scene& scene) { scene.create("table"); });
        te.engine.scenes().add("home", [](engine::Scene& scene) { scene.create("home"); });
        // Both callbacks capture this, so a DriverScene must not be copied or moved once built.
        delegate->onBegin = [this](const MatchInfo&) { te.engine.scenes().load("game"); };
        delegate->onExit = [this] { te.engine.scenes().load("home"); };
        tourney->registerMatchDelegate(delegate);
        // The delegate and the scenes are in place before the launch, since the match and the exit
        // run through them.
        tourney->launch(nullptr);
    }
    std::string active() { return te.engine.scenes().activeScene(); }

    // Members are destroyed in reverse order, so the folder outlives the platform and the engine
    // that were given its paths.
    engine::test::TempFolder folder;
    testing_support::TestEngine te;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<LocalTourney> tourney;
};

}  // namespace

TEST(TourneyDriverTest, PlaysAMatchThroughTheLobbysButtonsFromCodeOrWithAFinger) {
    // Each way of pressing gets a fresh scene and must lead to the same results.
    for (auto press : {TourneyDriver::Press::Click, TourneyDriver::Press::Pointer}) {
        const char* how = press == TourneyDriver::Press::Click ? "click" : "finger";
        DriverScene s;
        TourneyDriver driver(s.te.backend, *s.tourney, press);

        ASSERT_TRUE(driver.playMatch("k-cash")) << how;
        EXPECT_EQ(s.active(), "game") << how;
        ASSERT_EQ(s.delegate->events.size(), 1u) << how;
        EXPECT_EQ(s.delegate->events[0].match->id, "k-cash") << how;
        EXPECT_EQ(s.tourney->matchRules().find("RoundTime")->asNumber(), 240) << how;

        ASSERT_TRUE(driver.finishMatch(980)) << how;
        EXPECT_EQ(s.active(), LocalTourney::lobbySceneName) << how;
        EXPECT_FALSE(s.tourney->isMatchInProgress()) << how;
        EXPECT_EQ(driver.lobby()->lastResultText(), "Last result: Klondike Cash: 980") << how;

        ASSERT_TRUE(driver.exitPlatform()) << how;
        EXPECT_EQ(s.active(), "home") << how;
        // The two events are the begin and the exit; finishing the match adds none to the
        // delegate's list.
        ASSERT_EQ(s.delegate->events.size(), 2u) << how;
        EXPECT_EQ(s.delegate->events[1].what, "exit") << how;
        auto results = engine::test::readBytes(s.folder / LocalTourney::resultsFileName);
        // rfind with position 0 tests for a prefix. The time that follows is left out because it
        // differs from run to run.
        EXPECT_EQ(results.rfind("{\"matchId\":\"k-cash\",\"score\":980.0,", 0), 0u) << how << ": " << results;
    }
}

TEST(TourneyDriverTest, SaysWhatWentWrongWhenThereIsNothingToPress) {
    DriverScene s;
    TourneyDriver driver(s.te.backend, *s.tourney);
    engine::LogCapture log;
    EXPECT_FALSE(driver.playMatch("no-such-match"));
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "TourneyDriver: the lobby lists no match \"no-such-match\""));

    // This match stays open, so the game's scene replaces the lobby and the next call has no
    // button to find.
    ASSERT_TRUE(driver.playMatch("k-points"));
    log.clear();
    // The lobby will not come back by itself, so a small limit is enough here.
    driver.maxFrames = 3;
    EXPECT_FALSE(driver.playMatch("k-points")) << "the game's table is up, not the lobby";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TourneyDriver: the lobby is not shown"));
}
