/*
 * Drives the shared game flow from first frame to reported score, using a tiny TrialGame in a real
 * UI scene with a recorder in place of analytics. Tests build the scene, step it through simulated
 * seconds, then call the controller or send app pauses and Back keys. They read the outcome from
 * the hook log, the input and clock flags, the store and the recorded events. Much of the state is
 * global (active session, build config, wall clock, last match), so the fixture sets it before
 * each test and puts it back afterwards. Later fixtures add a stop-by-phase table and real audio
 * voices on the same base.
 */
#include "cards/game/GameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/services/Analytics.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "tests/app/sound/SoundTestSupport.h"
#include "tests/app/tournament/BridgeFixture.h"
#include "tests/support/StopPhaseTable.h"
#include "tests/support/UiScene.h"

using cards::GameController;
using cards::GameSession;
using Reason = cards::ScoreSummaryView::EndGameReason;

namespace {

// Adds nothing, but gives the game a session type of its own, which is what activeGameOf looks up
// in takeSession.
class TrialSession : public GameSession {};

// The smallest game on the shared flow: a deal that takes half a second, a fixed time bonus,
// and an end panel that is only a flag.
class TrialGame : public GameController {
public:
    // Shared with GameSession's active game, so a session installed before the build is the same
    // object the game plays.
    std::shared_ptr<TrialSession> game;
    // The hooks log themselves here in call order, and tests compare the whole list or its last
    // entry to tell which stage the flow has reached.
    std::vector<std::string> steps;
    // Added to the score by scoreTimeBonus each time it is called, so a bonus granted twice would
    // show in the score.
    float bonus = 0.0f;
    bool endPanelUp = false;
    // The end code the bonus was asked for, and the reasons of the summaries presented.
    int bonusCode = -1;
    // Grows across games; a test that counts summaries per end clears it first.
    std::vector<Reason> presented;

    // The automatic finish: a second of cards going home, then the end as complete.
    void finish() {
        // The sequence started next ends the game by itself after a second, with no further call
        // from the test.
        beginFinish();
        startSequence(finishing());
    }

protected:
    void publishInstance() override { steps.push_back("instance"); }
    void takeSession() override {
        // An active session of this type is adopted as it stands, including its round time; a new
        // one is made and registered when there is none.
        game = GameSession::activeGameOf<TrialSession>();
        if (!game) {
            game = std::make_shared<TrialSession>();
            GameSession::setActiveGame(game);
        }
        // Runs on both paths, so the base gets the session whether it was found or made.
        useSession(game);
    }
    std::string gameMode() const override { return "trial"; }
    const RecordKeys& recordKeys() const override {
        // Static because the function returns a reference, which must outlive the call. The tests
        // see "FTUE_seen" as the count of help openings, "HIGHSCORE_trial" as the best score, and
        // "TRIAL_" as the prefix of the day's record keys, as in "TRIAL_TopScoreTodayDay".
        static const RecordKeys keys{"FTUE_seen", "HIGHSCORE_trial", "TRIAL_"};
        return keys;
    }
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override {
        game->readRoundTime(rules);
    }
    void spawnCards() override { steps.push_back("spawn"); }
    void resetAllCards() override { steps.push_back("reset"); }
    // Logs at both ends of its half second, so a test can place an event inside the deal: last
    // step "deal" means it is still running, "dealt" that it is over.
    engine::Sequence dealSequence() override {
        steps.push_back("deal");
        co_await engine::waitSeconds(0.5f);
        steps.push_back("dealt");
    }
    void presentSummary(Reason reason, int finalScore, int fromTime, int cards, int best, int today) override {
        // Notes the reason and then lets the base do its work, so the real summary view still
        // opens and can be checked.
        presented.push_back(reason);
        GameController::presentSummary(reason, finalScore, fromTime, cards, best, today);
    }
    // A marker property that lets a test check where the game's own properties land in the "game
    // Done" event.
    void addDoneEventProperties(app::AnalyticsProperties& props) const override { props.add("trial", 1); }
    // The bonus is both put into the session's score and returned. With a score of 1134.5 and a
    // bonus of 100 the session holds 1234.5 before the summary is made.
    float scoreTimeBonus(int reasonCode) override {
        bonusCode = reasonCode;
        game->score += bonus;
        return bonus;
    }
    // Goes through confirmEndGame like a player's own end, so the rule of one end per game covers
    // the automatic finish too.
    engine::Sequence finishing() {
        co_await engine::waitSeconds(1.0f);
        confirmEndGame(endComplete);
    }
    // The flow asks this to learn whether the end dialog holds play, so the flag must follow the
    // show and hide calls below.
    bool endGameDialogActive() const override { return endPanelUp; }
    void showEndGameDialog() override { endPanelUp = true; }
    void hideEndGameDialog(bool) override { endPanelUp = false; }
};

class GameControllerTest : public app::test::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // Class-wide state outlives a test, so it is cleared before the recorder goes in; the
        // event lists compared later must start empty.
        app::Analytics::resetClassState();
        platform::EngineAnalytics::install(analytics);
        // Solo play is the starting point; a match test switches over with tourneyMode.
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        tourneyOn = false;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        // With no active session takeSession makes a new one, so no score or round time carries
        // over from the test before.
        GameSession::setActiveGame(nullptr);
        GameSession::appInForeground = true;
        // A fixed wall clock keeps the day and year the same from the moment a test reads them to
        // the moment a record is written, even around midnight. Scene time is separate and still
        // advances with each step.
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20000)));
    }
    void TearDown() override {
        // Undoes the global settings of SetUp before the base tears down; the build config goes
        // back to tournaments enabled.
        engine::WallClock::reset();
        GameSession::setActiveGame(nullptr);
        GameSession::appInForeground = true;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform::EngineAnalytics::install(nullptr);
        app::Analytics::resetClassState();
        BridgeFixture::TearDown();
    }

    // The scene with every view the flow reaches; the help has been seen `helpSeen` times.
    void build(int helpSeen = 1) {
        // Must be stored before the controller's first frame, which reads it: 0 opens the help in
        // place of the deal, 1 goes straight to the deal.
        store().setInt("FTUE_seen", helpSeen);
        {
            // The batch spans all creation and wiring, and the first step comes after it closes,
            // so the controller starts with its view, store and input pointers set.
            engine::Scene::Batch batch(ui.scene());
            auto& popups = app::buildPopupLayer(ui.scene());
            app::buildTransitionView(ui.scene(), &popups);
            timer = &ui.rect("timer", {270.0f, 900.0f}, {200.0f, 60.0f}).addComponent<cards::GameTimerView>();
            auto& summaryObject = ui.rect("summary", {270.0f, 480.0f}, {540.0f, 960.0f});
            summary = &summaryObject.addComponent<cards::ScoreSummaryView>();
            // The summary starts inactive, so a test can tell from activeSelf() that the end
            // switched it on.
            summaryObject.setActive(false);
            app::InstructionsContent help;
            help.pages = {{"Trial", "", "How to play.", "", false, {}, "Play", {}}};
            helpView = app::buildInstructionsView(ui.scene(), &popups, ui.engine.pictures(), help).view.get();
            // The button captures this and reads game when pressed, because the controller does
            // not exist yet at this point.
            pause = app::buildAlertDialog(ui.scene(), &popups,
                                          {"Paused", "", {{"Resume", [this] { game->unpauseGame(); }}}})
                        .dialog.get();
            auto& controllerObject = ui.rect("controller", {270.0f, 480.0f}, {540.0f, 960.0f});
            game = &controllerObject.addComponent<TrialGame>();
            game->timerView = timer;
            game->scoreSummaryView = summary;
            game->helpView = helpView;
            game->pauseGameDialog = pause;
            game->store = &store();
            game->scenes = &ui.engine.scenes();
            game->input = &ui.engine.input();
        }
        // This first frame publishes the instance, spawns the cards and sends "game Start"; the
        // one-second wait for the deal counts from here.
        ui.step();
    }
    engine::KeyValueStore& store() { return ui.engine.store(); }
    float now() const { return ui.engine.clock().timeSinceSceneLoad(); }
    // Steps whole frames until the time is reached, so it can overshoot by part of a frame. Waits
    // in the tests therefore leave about a tenth of a second of margin.
    void run(float seconds) {
        const float end = now() + seconds;
        while (now() < end) ui.step();
    }
    // Built, dealt, and the player has touched the table.
    void playing() {
        build();
        // One second of waiting and half a second of dealing make 1.5, so 1.6 lands just after
        // play opens.
        run(1.6f);
        ASSERT_TRUE(game->isInputActive());
        // Without this touch the round clock would stand still, and tests that wait for time to
        // pass or run out would see nothing happen.
        game->registerFirstInput();
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events()) names.push_back(e.name);
        return names;
    }
    // Scans to the end so that the latest event of that name wins, which matters where one test
    // plays several games. Null means none was recorded.
    const platform::MetricProperties* lastEvent(const std::string& name) const {
        const platform::MetricProperties* found = nullptr;
        for (const auto& e : analytics->events())
            if (e.name == name) found = &e.parameters;
        return found;
    }
    static platform::MetricValue valueOf(const platform::MetricProperties& props, const std::string& name) {
        for (const auto& p : props)
            if (p.name == name) return p.value;
        // A missing property comes back as a text that matches no expected value, so the
        // comparison fails and shows the reason in its output.
        return std::string("<missing>");
    }
    // Sets the build config and the bridge fixture's switch together, since they have to agree.
    // The tests call it before building the scene.
    void tourneyMode(bool on) {
        app::VarnexBuildConfig::Instance().TourneyEnabled = on;
        tourneyOn = on;
    }

    testing_support::UiScene ui;
    // Shared with EngineAnalytics, which gets it in SetUp and is given null in TearDown.
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    // This and the pointers below are borrowed from the scene inside ui and stay null until
    // build() has run.
    TrialGame* game = nullptr;
    cards::GameTimerView* timer = nullptr;
    cards::ScoreSummaryView* summary = nullptr;
    app::InstructionsView* helpView = nullptr;
    app::AlertDialog* pause = nullptr;
};

}  // namespace

TEST_F(GameControllerTest, TheDealWaitsASecondWithInputOffAndTheClockWaitsForTheFirstTouch) {
    build();
    EXPECT_EQ(game->steps, (std::vector<std::string>{"instance", "spawn"}));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"game Start"}));
    // Still 0.1 s short of the one-second wait; the next 0.3 s crosses it and stops inside the
    // half-second deal.
    run(0.9f);
    EXPECT_EQ(game->steps.size(), 2u) << "the deal starts a second after the first frame";
    run(0.3f);
    EXPECT_EQ(game->steps.back(), "deal");
    EXPECT_FALSE(game->isInputActive());
    // Brings the total to 1.7 s, past the deal's end at about 1.5.
    run(0.5f);
    EXPECT_EQ(game->steps.back(), "dealt");
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);

    // timeFlowing is already true here, so it is the missing touch alone that holds the clock at
    // its maximum for twenty seconds.
    run(20.0f);
    EXPECT_FLOAT_EQ(game->timeNow, game->timeMax) << "no time runs before the first touch";
    game->registerFirstInput();
    run(10.0f);
    EXPECT_NEAR(game->timeNow, game->timeMax - 10.0f, 0.1f);
}

TEST_F(GameControllerTest, FirstPlayOpensTheHelpBeforeAnyDealAndClosingItDeals) {
    build(0);
    EXPECT_TRUE(helpView->isVisible());
    // Showing the help raises the count from 0 to 1, so it will not open by itself at the next
    // start.
    EXPECT_EQ(store().getInt("FTUE_seen"), 1);
    // Twice the usual wait, to show that the deal is held back by the help and not merely late.
    run(2.0f);
    EXPECT_EQ(game->steps, (std::vector<std::string>{"instance", "spawn"}));

    ui.pointer.key(engine::Key::Back);
    run(0.5f);
    EXPECT_FALSE(helpView->isVisible());
    // "dealt" is absent because the deal began after the key press and its own half second is not
    // over yet.
    EXPECT_EQ(game->steps, (std::vector<std::string>{"instance", "spawn", "reset", "deal"}))
        << "closing the help deals at once";
    run(0.6f);
    EXPECT_TRUE(game->isInputActive());
}

TEST_F(GameControllerTest, HelpInPlayPausesTheClockAndItsCloseResumesWithoutANewDeal) {
    playing();
    run(1.0f);
    game->viewHelp(false);
    // Each opening counts, also one asked for during play: build() stored 1, so this makes 2.
    EXPECT_EQ(store().getInt("FTUE_seen"), 2);
    const float held = game->timeNow;
    run(3.0f);
    EXPECT_FLOAT_EQ(game->timeNow, held);
    game->hideHelp(true);
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
    // The last entry still comes from the opening deal; a new deal would have added its own steps.
    EXPECT_EQ(game->steps.back(), "dealt");
}

TEST_F(GameControllerTest, SoloTripToTheBackgroundResumesPlayButNotTheMusic) {
    playing();
    ui.engine.setAppPaused(true);
    // Checked before any further frame: the stop has to happen inside the pause call itself, as a
    // backgrounded app may get no more frames.
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    // In solo play there is no dialog to answer, so the return alone must reopen play.
    EXPECT_FALSE(pause->shown);
    ui.engine.setAppPaused(false);
    ui.step();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
}

TEST_F(GameControllerTest, TournamentTripToTheBackgroundWaitsBehindThePauseDialog) {
    tourneyMode(true);
    playing();
    ui.engine.setAppPaused(true);
    // The dialog goes up on the way out, so the table is already covered when the player returns.
    EXPECT_TRUE(pause->shown);
    ui.engine.setAppPaused(false);
    // A full second back in the foreground shows that the return does not reopen play in a match,
    // however long it lasts.
    run(1.0f);
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    // The same call the dialog's Resume button makes.
    game->unpauseGame();
    ui.step();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
}

// A trip that starts during the deal: play opens only when the player can see the table, and
// the opening comes from one place (the return in solo play, the dialog's resume in a match).
struct DealTrip {
    const char* name;
    bool tourney;
    // Picks which happens first, the return or the end of the deal. Both orders must end in the
    // same state, but a different event does the opening in each.
    bool backBeforeTheDealEnds;
};

class DealTripTest : public GameControllerTest, public ::testing::WithParamInterface<DealTrip> {};

TEST_P(DealTripTest, ADealThatEndsAwayOrBehindThePauseDialogOpensPlayOnlyOnTheReturn) {
    const DealTrip& c = GetParam();
    tourneyMode(c.tourney);
    build();
    // About 0.2 s into the deal, which leaves some 0.3 s for the trip to overlap it.
    run(1.2f);
    ASSERT_EQ(game->steps.back(), "deal");
    ui.engine.setAppPaused(true);
    if (c.backBeforeTheDealEnds) ui.engine.setAppPaused(false);
    // The frames keep running while the app is paused, so the deal can finish in the background.
    run(1.0f);
    ASSERT_EQ(game->steps.back(), "dealt");
    if (!c.backBeforeTheDealEnds) {
        EXPECT_FALSE(game->isInputActive()) << "nothing opens in the background";
        EXPECT_FALSE(game->timeFlowing);
        ui.engine.setAppPaused(false);
        ui.step();
    }
    // Solo play is open by now in both orders; a match stays shut until its dialog is answered.
    EXPECT_EQ(game->isInputActive(), !c.tourney);
    EXPECT_EQ(game->timeFlowing, !c.tourney);
    if (!c.tourney) return;
    EXPECT_TRUE(pause->shown);
    run(1.0f);
    EXPECT_FALSE(game->isInputActive()) << "behind the pause dialog play stays stopped";
    EXPECT_FALSE(game->timeFlowing);
    game->unpauseGame();
    ui.step();
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
}

INSTANTIATE_TEST_SUITE_P(Trips, DealTripTest,
                         ::testing::Values(DealTrip{"SoloBackDuringTheDeal", false, true},
                                           DealTrip{"SoloStillAwayAtTheDealsEnd", false, false},
                                           DealTrip{"MatchBackDuringTheDeal", true, true},
                                           DealTrip{"MatchStillAwayAtTheDealsEnd", true, false}),
                         [](const ::testing::TestParamInfo<DealTrip>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // just letters, digits and underscores, hence the run-together words
                             // in the table.
                             return std::string(info.param.name);
                         });

TEST_F(GameControllerTest, TheDialogsResumeDuringTheDealLeavesTheOpeningToTheDealsEnd) {
    tourneyMode(true);
    build();
    run(1.2f);
    ASSERT_EQ(game->steps.back(), "deal");
    ui.engine.setAppPaused(true);
    ui.engine.setAppPaused(false);
    ASSERT_TRUE(pause->shown);
    // The dialog is answered while about 0.3 s of the deal remain, so the deal is now what keeps
    // play shut.
    game->unpauseGame();
    ui.step();
    EXPECT_FALSE(pause->shown);
    EXPECT_FALSE(game->isInputActive()) << "no card moves while the cards are dealt";
    EXPECT_FALSE(game->timeFlowing);
    run(1.0f);
    ASSERT_EQ(game->steps.back(), "dealt");
    // No call was made after the resume: the deal's own end has to open play once nothing else
    // holds it.
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(GameControllerTest, ATripWhileTheHelpIsUpStillLeavesTheNextTripStoppingThePlay) {
    playing();
    game->viewHelp(false);
    ui.engine.setAppPaused(true);
    ui.engine.setAppPaused(false);
    // If the flag stayed false here, the flow would go on believing the app is away after the
    // player is back.
    EXPECT_TRUE(GameSession::appInForeground) << "the return is recorded even with the help up";
    game->hideHelp(false);
    run(0.5f);
    ASSERT_TRUE(game->timeFlowing);

    // The second trip is the real check: it must stop input and clock just as a first one would.
    ui.engine.setAppPaused(true);
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
}

TEST_F(GameControllerTest, AfterTheEndATripToTheBackgroundChangesNothing) {
    tourneyMode(true);
    playing();
    // The game is over from here, so neither half of the trip may stop, reopen or cover anything.
    game->confirmEndGame(GameController::endManual);
    ui.engine.setAppPaused(true);
    ui.engine.setAppPaused(false);
    EXPECT_FALSE(pause->shown) << "no pause dialog over the summary";
    EXPECT_FALSE(game->isInputActive());
}

TEST_F(GameControllerTest, TheBackKeyTakesTheFirstThatApplies) {
    playing();
    // The key is delivered through the engine's input on the next step, so each press is followed
    // by one before the check.
    ui.pointer.key(engine::Key::Back);
    ui.step();
    EXPECT_TRUE(game->endPanelUp) << "during play it asks to end the game";
    EXPECT_FALSE(game->isInputActive());
    ui.pointer.key(engine::Key::Back);
    ui.step();
    EXPECT_FALSE(game->endPanelUp) << "on the end panel it cancels";
    EXPECT_TRUE(game->isInputActive());

    // Ends the game directly and restarts it from the summary, to reach a deal that follows an
    // earlier game.
    game->confirmEndGame(GameController::endManual);
    summary->newGame();
    // Short enough to stay within the half-second deal, where Back has nothing to open, cancel or
    // leave.
    run(0.1f);
    ui.pointer.key(engine::Key::Back);
    ui.step();
    EXPECT_FALSE(game->endPanelUp) << "during the deal it does nothing";
    EXPECT_FALSE(summary->isVisible);
}

TEST_F(GameControllerTest, TheEndShowsTheSummaryOnceWithTheBonusAndTellsAnalyticsOfTheMatch) {
    struct Case {
        const char* name;
        std::optional<platform::MatchInfo> match;
        bool isCash;
        const char* fee;
    };
    // The fee is reported as text in hundredths: "0.5" in cash gives "50" and 7 points give "700".
    // A cash match without an amount gives "0", even though it carries 7 points, because the cash
    // flag decides which field is read.
    platform::MatchInfo cash{"c", "Cash", 1, {}, true, "0.5", std::nullopt};
    platform::MatchInfo points{"p", "Points", 1, {}, false, std::nullopt, 7};
    platform::MatchInfo cashWithoutAmount{"n", "Cash", 1, {}, true, std::nullopt, 7};
    playing();
    game->bonus = 100.0f;
    game->game->score = 1134.5f;
    app::VarnexTourneyDelegateCommon::lastMatchInfo = cash;
    game->confirmEndGame(GameController::endComplete);
    // This second end must add no bonus, event or summary; a repeated bonus would take the score
    // to 1334.5.
    game->confirmEndGame(GameController::endManual);
    EXPECT_TRUE(summary->sceneObject().activeSelf());
    EXPECT_TRUE(summary->isVisible);
    EXPECT_FLOAT_EQ(game->game->score, 1234.5f);
    const auto* done = lastEvent("game Done");
    ASSERT_TRUE(done);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"game Start", "game Done"}))
        << "a second end is ignored";
    // The score 1234.5 becomes 1234, while rounding halves upward would give 1235. The stored
    // record uses the same rounding, so the two agree.
    EXPECT_EQ(valueOf(*done, "score"), platform::MetricValue(int64_t{1234})) << "halves round to even";
    EXPECT_EQ(store().getInt("HIGHSCORE_trial"), 1234);

    for (const Case& c :
         {Case{"no record", std::nullopt, false, "0"}, Case{"cash", cash, true, "50"},
          Case{"points", points, false, "700"}, Case{"cash, no amount", cashWithoutAmount, true, "0"}}) {
        SCOPED_TRACE(c.name);
        // Set before the end because the match's details are read when "game Done" is built, not
        // when the game starts.
        app::VarnexTourneyDelegateCommon::lastMatchInfo = c.match;
        game->startNewGame();
        // A restart deals at once, without the one-second wait of the first start, so 0.6 s covers
        // the half-second deal.
        run(0.6f);
        game->confirmEndGame(GameController::endManual);
        const auto* props = lastEvent("game Done");
        ASSERT_TRUE(props);
        EXPECT_EQ(valueOf(*props, "isCash"), platform::MetricValue(c.isCash));
        EXPECT_EQ(valueOf(*props, "entryFee"), platform::MetricValue(std::string(c.fee)));
    }
}

TEST_F(GameControllerTest, ATimeoutShowsTheSummaryTwoSecondsLaterAndNothingReopensPlay) {
    playing();
    game->timeNow = 1.0f;
    // Time runs out after one second, leaving about 0.1 s of the two-second delay used up, so the
    // summary must still be hidden.
    run(1.1f);
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(summary->sceneObject().activeSelf());
    // Each of these three calls can reopen play during a normal round, so all are tried in the gap
    // between time-up and summary.
    game->cancelEndGame();
    game->unpauseGame();
    game->instructionsDone();
    EXPECT_FALSE(game->isInputActive()) << "after time-up nothing reopens input";
    EXPECT_FALSE(game->timeFlowing);
    // Together with the 0.1 s already gone this passes the two-second delay.
    run(2.0f);
    EXPECT_TRUE(summary->isVisible);
    EXPECT_EQ(valueOf(*lastEvent("game Done"), "score"), platform::MetricValue(int64_t{0}));
    game->cancelEndGame();
    EXPECT_FALSE(game->isInputActive()) << "nor after the end";
}

TEST_F(GameControllerTest, RecordsOfTheDayAndOfAllTime) {
    // A row stores the records left by earlier games, then gives the new score and the two records
    // expected after it. A stored day and year of -1 stand for no earlier game, as they match no
    // real date.
    struct Case {
        const char* name;
        int storedBest;
        int storedToday;
        int storedDay;
        int storedYear;
        float score;
        int best;
        int today;
    };
    build();
    // Taken from the fixed clock, so the rows can place a stored record on today, on another day,
    // or on this day in another year.
    const int day = engine::WallClock::localDayOfYear();
    const int year = engine::WallClock::localYear();
    for (const Case& c : {
             Case{"first game", 0, 0, -1, -1, 500.0f, 500, 500},
             Case{"a better day, a worse all time", 900, 300, day, year, 500.0f, 900, 500},
             Case{"a worse game today", 900, 700, day, year, 500.0f, 900, 700},
             Case{"another day of the year", 900, 700, day - 1, year, 500.0f, 900, 500},
             Case{"the same day of another year", 900, 700, day, year - 1, 200.0f, 900, 200},
             Case{"half to even", 0, 0, -1, -1, 1234.5f, 1234, 1234},
         }) {
        SCOPED_TRACE(c.name);
        // Every row writes all four keys afresh, so no row depends on what the one before it
        // saved.
        store().setInt("HIGHSCORE_trial", c.storedBest);
        store().setInt("TRIAL_TopScoreToday", c.storedToday);
        store().setInt("TRIAL_TopScoreTodayDay", c.storedDay);
        store().setInt("TRIAL_TopScoreTodayYear", c.storedYear);
        game->game->score = c.score;
        // recordHiScore is called directly, without ending the game. It returns the all-time best:
        // with 900 stored and 500 scored it stays 900, while the day's record moves from 300 to
        // 500.
        EXPECT_EQ(game->recordHiScore(), c.best);
        EXPECT_EQ(game->topScoreToday, c.today);
        EXPECT_EQ(store().getInt("HIGHSCORE_trial"), c.best);
        EXPECT_EQ(store().getInt("TRIAL_TopScoreToday"), c.today);
        // When the day's record stands, its stored day stands with it; when the record changes,
        // today is written. A stored 700 from another day gives way even to a lower score of 500.
        EXPECT_EQ(store().getInt("TRIAL_TopScoreTodayDay"), c.today == c.storedToday ? c.storedDay : day);
    }
}

TEST_F(GameControllerTest, SubmitInAMatchReportsTheSummarysScoreOnlyOnceTheCurtainHasClosed) {
    tourneyMode(true);
    fake->matchInProgress = true;
    playing();
    // The half is deliberate: the report must show 40, rounded to even as in the summary.
    game->game->score = 40.5f;
    game->confirmEndGame(GameController::endManual);
    game->game->score = 99.0f;  // whatever lands after the summary is not reported
    game->saveGame();
    // Saving starts the closing curtain and reports nothing yet; the score goes out during the
    // second that follows.
    EXPECT_TRUE(fake->reportedScores.empty());
    run(1.0f);
    EXPECT_EQ(fake->reportedScores, (std::vector<double>{40.0}));
    // Submitting does not drop the session, so the active game is still the one just played.
    EXPECT_EQ(GameSession::ActiveGame(), game->game);
}

TEST_F(GameControllerTest, RestartKeepsTheSessionAndSendsNoSecondStart) {
    playing();
    // A second owner of the session, so the later comparison is against a live object even if the
    // game had let go of its own.
    auto session = game->game;
    game->confirmEndGame(GameController::endManual);
    game->startNewGame();
    // No step has run since startNewGame, so the deal begins inside that call.
    EXPECT_EQ(game->steps.back(), "deal");
    EXPECT_FALSE(game->gameDone);
    run(0.6f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_EQ(game->game, session);
    // "game Start" belongs to the scene's first start; a restart adds none, and the one "game
    // Done" comes from the end above.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"game Start", "game Done"}));
}

// --- the one test and the one opener ---

TEST_F(GameControllerTest, PlayOpensOnlyWhenNothingHoldsItAndTheLastCloserOpensIt) {
    playing();
    // The baseline: with nothing holding play the gate is open, so each refusal further down comes
    // from the hold just added.
    ASSERT_TRUE(game->playMayRun());
    // A sequence holding play shuts the gate at once; its release opens it again.
    game->holdPlay();
    EXPECT_FALSE(game->inputOpen());
    game->releasePlay();
    EXPECT_TRUE(game->inputOpen());

    // A sequence that ends behind a window leaves the opening to the window's close.
    game->holdPlay();
    game->viewHelp(true);
    game->releasePlay();
    EXPECT_FALSE(game->isInputActive()) << "the help is still up";
    EXPECT_FALSE(game->timeFlowing);
    game->hideHelp(false);
    // The help's close is given half a second to take effect, whereas the sound window below is
    // checked at once.
    run(0.5f);
    EXPECT_TRUE(game->isInputActive()) << "the help's close was the last closer";
    EXPECT_TRUE(game->timeFlowing);

    // The settings or sound window stops play as any window does.
    game->audioPanelShown();
    EXPECT_FALSE(game->playMayRun());
    EXPECT_FALSE(game->timeFlowing);
    // One matching call is enough, and play opens inside it without a step.
    game->audioPanelHidden();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->inputOpen());
}

TEST_F(GameControllerTest, ATripWithTheEndDialogUpAddsNoPauseDialogAndKeepPlayingOpensPlay) {
    tourneyMode(true);
    playing();
    // Asking to end puts the panel up and stops play, but the game is not over and can still be
    // kept.
    game->requestEndGame();
    ASSERT_TRUE(game->endPanelUp);
    ui.engine.setAppPaused(true);
    ui.engine.setAppPaused(false);
    ui.step();
    EXPECT_FALSE(pause->shown) << "the end dialog already holds play";
    EXPECT_FALSE(game->timeFlowing);
    // A single answer must be enough to get back to play; a pause dialog left underneath would
    // need a second one.
    game->cancelEndGame();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
}

TEST_F(GameControllerTest, ResumeRestoresWhatThePauseFoundAndRunsNothingBehindAnotherWindow) {
    tourneyMode(true);
    playing();
    // During a sequence that holds play the pause's Resume leaves it shut.
    game->holdPlay();
    ui.engine.setAppPaused(true);
    ui.engine.setAppPaused(false);
    ASSERT_TRUE(pause->shown);
    // This closes the dialog, but the hold taken before the trip is still there.
    game->unpauseGame();
    EXPECT_FALSE(game->timeFlowing) << "the sequence still runs";
    // The hold was the last thing stopping play, so its release opens it without another call to
    // unpauseGame.
    game->releasePlay();
    EXPECT_TRUE(game->timeFlowing);
    // Time-up latches: no closer reopens play.
    game->timeNow = 0.1f;
    // The clock was set to 0.1, so 0.2 s is enough to reach time-up.
    run(0.2f);
    ASSERT_TRUE(game->timedOut());
    game->cancelEndGame();
    game->unpauseGame();
    game->instructionsDone();
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
}

TEST_F(GameControllerTest, TheClockShowsTheRoundItWillPlayBehindTheFirstPlayHelp) {
    auto session = std::make_shared<TrialSession>();
    // Installed before the build, so takeSession adopts this session and its 60 seconds in place
    // of making a new one.
    session->roundTime = 60.0f;
    GameSession::setActiveGame(session);
    // The first-play help keeps the deal from starting, so the time checked below must have been
    // set at the scene's start and not by a deal.
    build(0);
    ASSERT_TRUE(helpView->isVisible());
    EXPECT_FLOAT_EQ(game->timeNow, 60.0f) << "the round read from the rules, not the default";
    EXPECT_FLOAT_EQ(timer->lastTime, 60.0f) << "and the clock shows it";
}

// --- one end ---

TEST_F(GameControllerTest, EveryEndCodeReachesTheBonusTheSummaryAndTheEventThroughOneReasonName) {
    // Five codes map to four reasons: running out of cards is shown and reported as NoMoves, while
    // the bonus still receives the exact code.
    struct Case {
        int code;
        Reason reason;
        const char* name;
    };
    playing();
    for (const Case& c : {Case{GameController::endTimeout, Reason::Timeout, "Timeout"},
                          Case{GameController::endNoMoves, Reason::NoMoves, "NoMoves"},
                          Case{GameController::endManual, Reason::Manual, "Manual"},
                          Case{GameController::endComplete, Reason::Complete, "Complete"},
                          Case{GameController::endOutOfCards, Reason::NoMoves, "NoMoves"}}) {
        SCOPED_TRACE(c.name);
        // Clears the end of the previous round, as a game that is done ignores further ends.
        game->startNewGame();
        run(0.6f);
        game->presented.clear();
        // The first of these three calls counts. Had the last one got through, bonusCode would
        // read endManual and a second reason would be listed.
        game->showGameSummary(c.code);
        game->showGameSummary(c.code);
        game->confirmEndGame(GameController::endManual);
        EXPECT_EQ(game->bonusCode, c.code) << "the bonus knows how the game ended";
        EXPECT_EQ(game->presented, (std::vector<Reason>{c.reason})) << "one summary, whatever calls it";
        const auto* done = lastEvent("game Done");
        ASSERT_TRUE(done);
        std::vector<std::string> names;
        for (const auto& p : *done) names.push_back(p.name);
        // The order is part of the check: the game's own "trial" sits after the score and before
        // the reason.
        EXPECT_EQ(names, (std::vector<std::string>{"multiplayer", "score", "trial", "reason", "isCash", "entryFee"}));
        EXPECT_EQ(valueOf(*done, "reason"), platform::MetricValue(std::string(c.name)));
        EXPECT_EQ(valueOf(*done, "multiplayer"), platform::MetricValue(int64_t{0}));
    }
    int doneEvents = 0;
    // The comparison adds 1 for each "game Done" and 0 otherwise; five rounds with three end calls
    // each must leave five.
    for (const auto& e : analytics->events()) doneEvents += e.name == "game Done";
    EXPECT_EQ(doneEvents, 5);
}

TEST_F(GameControllerTest, GoingBackInAMatchAsksToEndTheGameAndNeverLeavesWithoutAReport) {
    tourneyMode(true);
    fake->matchInProgress = true;
    playing();
    game->goBack();
    EXPECT_TRUE(game->endPanelUp) << "the way out of a match is the end dialog";
    EXPECT_FALSE(game->timeFlowing);
    // Leaves time for a curtain or a report to show up if going back had begun to leave the match.
    run(1.0f);
    EXPECT_TRUE(fake->reportedScores.empty());
    EXPECT_FALSE(game->gameDone);
}

// --- the stop x phase table over the stand-in game ---

namespace {

// Connects the trial game to the shared table of stops and phases: the table calls the driver's
// methods, and each one is turned into a call on the game or the engine.
class FlowStopPhaseTest : public GameControllerTest,
                          public testing_support::StopPhaseDriver,
                          public ::testing::WithParamInterface<testing_support::StopPhase> {
protected:
    cards::GameController& flow() override { return *game; }
    // The qualified name is needed: a plain run(seconds) would call this override again without
    // end.
    void run(float seconds) override { GameControllerTest::run(seconds); }
    void load() override { build(); }
    bool startMove() override {
        // A half-second hold stands in for a card in motion, as this game has no cards to move.
        game->holdPlayFor(0.5f);
        return true;
    }
    bool startFinish() override {
        game->finish();
        return true;
    }
    // The action is wrapped by whenOpen and called at once, so the count rises just when the gate
    // lets it through.
    void tryChange() override { game->whenOpen([this] { ++changes; })(); }
    // The count as text serves as the table's layout: equal texts before and after mean that no
    // change got through.
    std::string tableLayout() override { return std::to_string(changes); }
    void backKey() override {
        ui.pointer.key(engine::Key::Back);
        ui.step();
    }
    void setAppPaused(bool paused) override {
        ui.engine.setAppPaused(paused);
        ui.step();
    }
    void openSoundWindow() override { game->audioPanelShown(); }
    void closeSoundWindow() override { game->audioPanelHidden(); }
    int64_t reportedScore() override {
        const auto* done = lastEvent("game Done");
        // -1 says that no end was reported, and no score in these tests is negative. The event's
        // score must be a 64-bit integer, or std::get throws.
        return done ? std::get<int64_t>(valueOf(*done, "score")) : -1;
    }
    int changes = 0;
};

}  // namespace

TEST_P(FlowStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) {
    // The shared runner does the checking for one row; this fixture only supplies the actions and
    // readings.
    testing_support::runStopPhaseRow(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, FlowStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);

// --- the game's music across a trip ---

namespace {

// Adds real audio voices to the flow's fixture, so a test can ask the mixer whether the music is
// heard and need not trust a flag of the game.
class GameMusicTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        // Audio is put in after the base set-up and before build(), so the sound objects created
        // later find it in the scene.
        ui.audio.emplace(ui.engine.scene());
        soundtest::resetClassWideSound();
    }
    void TearDown() override {
        // Class-wide sound state is cleared while the scene still exists, before the base tears
        // the rest down.
        soundtest::resetClassWideSound();
        GameControllerTest::TearDown();
    }
    // Play under way with the game's looping track sounding.
    void playingWithMusic() {
        // Repeats the steps of playing(), with the audio model and music attached between the
        // build and the deal.
        build();
        auto& sounds = ui.create("sounds").addComponent<app::SolitaireAudioModel>();
        game->audioModel = &sounds;
        // Silence is enough because the tests look at voices, not samples; the loop keeps the
        // voice alive however long a test runs.
        music = &ui.create("music").addComponent<engine::AudioSource>(soundtest::silence("music", 30.0f));
        music->setLoop(true);
        sounds.PlayMusic(music, false, false);
        run(1.6f);
        ASSERT_TRUE(game->isInputActive());
        game->registerFirstInput();
        // Makes sure the track is heard at the start, since a later "not sounding" would otherwise
        // prove nothing.
        ASSERT_TRUE(sounding());
    }
    // Looks for the voice by its clip. A paused voice and a missing one both count as not
    // sounding, so this tells whether music is heard and not why it stopped.
    bool sounding() {
        for (const auto& [id, v] : ui.mixer().voices())
            if (v.clip == music->clip()) return !v.paused;
        return false;
    }
    void away(bool paused) {
        ui.engine.setAppPaused(paused);
        // Gives the engine a frame to act on the change before the voices are read.
        ui.step();
    }

    engine::AudioSource* music = nullptr;
};

}  // namespace

TEST_F(GameMusicTest, ASoloReturnResumesTheMusicThePauseStopped) {
    playingWithMusic();
    away(true);
    EXPECT_FALSE(sounding()) << "nothing plays in the background";
    away(false);
    // A solo return needs no call from the player, so a short wait is all that separates it from
    // the music.
    run(0.2f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(sounding()) << "the return resumes the game's music";
}

TEST_F(GameMusicTest, AfterASoloReturnUnderTheHelpTheMusicWaitsForItsClose) {
    playingWithMusic();
    game->viewHelp(false);
    away(true);
    away(false);
    // Back in the foreground for half a second with the help still up: the return must not start
    // the music on its own.
    run(0.5f);
    EXPECT_FALSE(sounding()) << "the help still holds play";
    // Closing the help is what reopens play, and the music has to follow from that same opening.
    game->hideHelp(false);
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(sounding()) << "the music comes back with play";
}

TEST_F(GameMusicTest, AfterAMatchReturnTheMusicWaitsForThePauseDialogsResume) {
    tourneyMode(true);
    playingWithMusic();
    away(true);
    away(false);
    // Long enough for music tied to the return alone to be caught playing behind the dialog.
    run(0.5f);
    EXPECT_FALSE(sounding()) << "\"Paused\" holds play";
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(sounding());
}
