#include "platform/tourney/LocalTourney.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/tourney/MatchFile.h"
#include "platform/tourney/TourneyLobby.h"
#include "tests/platform/tourney/RecordingDelegate.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

using namespace platform;
using platform::test::RecordingDelegate;

namespace {

class LocalTourneyTest : public ::testing::Test {
protected:
    LocalTourneyTest() {
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::milliseconds(1714564800000)));
        engine::test::writeBytes(matchFile(), platform::test::twoMatches);
    }
    ~LocalTourneyTest() override { engine::WallClock::reset(); }

    std::filesystem::path matchFile() const { return folder / "matches.json"; }
    std::filesystem::path stateFolder() const { return folder.path(); }

    std::shared_ptr<LocalTourney> open(std::filesystem::path file = {}) {
        auto tourney = std::make_shared<LocalTourney>(
            LocalTourney::Settings{file.empty() ? matchFile() : file, stateFolder(), {"p1", "Pat"}});
        TourneyLobby::registerScene(te.engine.scenes(), tourney);
        tourney->registerMatchDelegate(delegate);
        return tourney;
    }
    TourneyLobby* showLobby(LocalTourney& tourney) {
        tourney.launch(nullptr);
        te.step();
        return lobby();
    }
    TourneyLobby* lobby() { return te.scene().findObjectOfType<TourneyLobby>(); }
    // Plays `id` from the lobby: Play, then the frame in which the match begins.
    void begin(LocalTourney& tourney, const std::string& id) {
        auto* shown = showLobby(tourney);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(shown->playButton(id)) << id;
        shown->playButton(id)->click();
        te.step();
        ASSERT_TRUE(tourney.isMatchInProgress()) << id;
    }
    std::string results() const {
        return engine::test::readBytes(stateFolder() / LocalTourney::resultsFileName);
    }

    engine::test::TempFolder folder;
    testing_support::TestEngine te;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(LocalTourneyTest, LaunchShowsTheLobbyListingEveryMatch) {
    auto tourney = open();
    tourney->launch(nullptr);
    EXPECT_FALSE(lobby()) << "the lobby comes at the end of the frame";
    te.step();
    ASSERT_TRUE(lobby());
    EXPECT_EQ(te.engine.scenes().activeScene(), LocalTourney::lobbySceneName);
    EXPECT_EQ(lobby()->listedMatchIds(), (std::vector<std::string>{"k-points", "k-cash"}));
    EXPECT_EQ(lobby()->errorText(), "");
    EXPECT_EQ(lobby()->lastResultText(), "");
    EXPECT_TRUE(lobby()->exitButton());
}

TEST_F(LocalTourneyTest, PlayBeginsTheMatchOnTheNextFrameWithItsRecord) {
    auto tourney = open();
    auto* shown = showLobby(*tourney);
    ASSERT_TRUE(shown);
    int64_t pressedAt = te.frame();
    shown->playButton("k-points")->click();
    shown->playButton("k-points")->click();
    shown->playButton("k-cash")->click();
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_FALSE(tourney->isMatchInProgress());
    EXPECT_EQ(shown->statusText(), "Starting Klondike Sprint...");

    te.step();
    ASSERT_EQ(delegate->events.size(), 1u) << "presses before the begin start one match";
    const auto& event = delegate->events[0];
    EXPECT_EQ(event.what, "begin");
    EXPECT_EQ(event.frame, pressedAt + 1);
    EXPECT_EQ(event.match, MatchFile::load(matchFile()).matches[0]);
    EXPECT_EQ(event.match->seed, 1234u);
    EXPECT_EQ(event.match->entryPoints, 100);
    EXPECT_FALSE(event.match->isCash);
    te.step(3);
    EXPECT_EQ(delegate->events.size(), 1u);
}

TEST_F(LocalTourneyTest, AMatchIsInProgressFromItsBeginUntilTheReportOrTheExit) {
    auto tourney = open();
    EXPECT_FALSE(tourney->isMatchInProgress());
    EXPECT_TRUE(tourney->matchRules().empty());

    begin(*tourney, "k-points");
    EXPECT_EQ(tourney->currentMatch()->id, "k-points");
    auto rules = tourney->matchRules();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(*rules.find("RoundTime"), RuleValue::number(300));
    EXPECT_EQ(*rules.find("DrawMode"), RuleValue::text("three"));
    tourney->reportScore(734);
    EXPECT_FALSE(tourney->isMatchInProgress());
    EXPECT_TRUE(tourney->matchRules().empty());

    begin(*tourney, "k-cash");
    EXPECT_EQ(tourney->matchRules().find("RoundTime")->asNumber(), 240);
    tourney->abortMatch();
    EXPECT_FALSE(tourney->isMatchInProgress());

    begin(*tourney, "k-points");
    tourney->exitPlatform();
    EXPECT_FALSE(tourney->isMatchInProgress());
    EXPECT_TRUE(tourney->matchRules().empty());
    EXPECT_EQ(delegate->events.back().what, "exit");
}

TEST_F(LocalTourneyTest, RowsBelowTheListTakeNoPressesUntilScrolledIntoIt) {
    std::string matches = R"({"matches": [)";
    for (int i = 0; i < 6; ++i)
        matches +=
            std::string(i ? "," : "") + R"({"id": "m)" + std::to_string(i) + R"(", "name": "Match", "seed": 1,
            "rules": {}, "cash": false, "entryPoints": 10})";
    engine::test::writeBytes(matchFile(), matches + "]}");
    auto tourney = open();
    auto* shown = showLobby(*tourney);
    ASSERT_TRUE(shown);
    // An overlay canvas puts world units on pixels: the middle of the world corners is where a
    // finger lands on the button.
    auto centre = [](engine::Button& button) {
        auto corners = button.sceneObject().rectTransform()->worldCorners();
        return engine::Vec2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    };
    engine::Button& last = *shown->playButton("m5");
    engine::SceneObject* list = te.scene().find("List");
    ASSERT_TRUE(list);
    EXPECT_LT(centre(last).y, list->rectTransform()->worldCorners()[0].y)
        << "the sixth row lies below the list";
    te.pointer.touchDown(centre(last));
    te.step();
    te.pointer.touchUp();
    te.step(2);
    EXPECT_FALSE(tourney->isMatchInProgress()) << "a row outside the list is hidden and takes no press";

    auto* scroll = list->getComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    scroll->setNormalizedPosition({0, 0});  // scrolled to the end
    te.step();
    te.pointer.touchDown(centre(last));
    te.step();
    te.pointer.touchUp();
    te.step(2);
    ASSERT_TRUE(tourney->isMatchInProgress());
    EXPECT_EQ(tourney->currentMatch()->id, "m5");
}

TEST_F(LocalTourneyTest, RulesReadAsWrittenAndTheListShowsWholeRowsOnEitherScreenShape) {
    std::string matches = R"({"matches": [)";
    for (int i = 0; i < 6; ++i)
        matches += std::string(i ? "," : "") + R"({"id": "m)" + std::to_string(i) + R"(", "name": "Match", "seed": 1,
            "rules": {"ScoreTimeRemain": 100000, "Ratio": 0.5, "Tiny": 1e-9}, "cash": false})";
    engine::test::writeBytes(matchFile(), matches + "]}");
    auto tourney = open();
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        te.engine.device().setScreenSize(width, height);
        ASSERT_TRUE(showLobby(*tourney)) << shape;
        te.step();
        engine::SceneObject* list = te.scene().find("List");
        ASSERT_TRUE(list) << shape;
        auto* rules = te.scene().find("Match m0")->find("Rules")->getComponent<engine::TextLabel>();
        EXPECT_EQ(rules->text(), "ScoreTimeRemain 100000, Ratio 0.5, Tiny 1e-09") << shape;
        // Overlay canvases put world units on pixels.
        auto box = [](engine::SceneObject& object) {
            const auto corners = object.rectTransform()->worldCorners();
            return std::pair{corners[0].y, corners[2].y};
        };
        const auto [listBottom, listTop] = box(*list);
        EXPECT_GE(listBottom, 0.0f) << shape;
        EXPECT_LE(listTop, static_cast<float>(height)) << shape;
        int whole = 0;
        for (int i = 0; i < 6; ++i) {
            const auto [bottom, top] = box(*te.scene().find("Match m" + std::to_string(i)));
            const bool inside = bottom >= listBottom && top <= listTop;
            const bool outside = top <= listBottom || bottom >= listTop;
            EXPECT_TRUE(inside || outside) << shape << ": row " << i << " is cut by the list's edge";
            whole += inside ? 1 : 0;
        }
        EXPECT_GE(whole, width > height ? 3 : 4) << shape;
        const auto [exitBottom, exitTop] = box(lobby()->exitButton()->sceneObject());
        EXPECT_TRUE(exitTop <= listBottom || exitBottom >= listTop) << shape << ": Exit lies beside the list";
    }
}

TEST_F(LocalTourneyTest, ExitCallsTheDelegatesExitAtOnce) {
    auto tourney = open();
    auto* shown = showLobby(*tourney);
    int exits = 0;
    delegate->onExit = [&] { ++exits; };
    shown->exitButton()->click();
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(delegate->events.size(), 1u);
    EXPECT_EQ(delegate->events[0].what, "exit");
}

TEST_F(LocalTourneyTest, ScoreReportsAppendLinesThatSurviveReopeningAndTheLobbyShowsTheLast) {
    {
        auto tourney = open();
        begin(*tourney, "k-points");
        tourney->reportScore(734);
        te.step();
        EXPECT_EQ(lobby()->lastResultText(), "Last result: Klondike Sprint: 734");
        EXPECT_EQ(results(),
                  "{\"matchId\":\"k-points\",\"score\":734.0,\"utc\":\"2024-05-01T12:00:00.000Z\"}\n");
        std::string first = results();

        te.engine.scenes().add("game", [](engine::Scene& scene) { scene.create("table"); });
        delegate->onBegin = [&](const MatchInfo&) { te.engine.scenes().load("game"); };
        begin(*tourney, "k-cash");
        EXPECT_FALSE(lobby()) << "the game's scene replaced the lobby";
        tourney->reportScore(12.600000381469727);
        te.step();
        EXPECT_EQ(lobby()->lastResultText(), "Last result: Klondike Cash: 12.60");
        EXPECT_EQ(results().substr(0, first.size()), first);
        EXPECT_EQ(
            results().substr(first.size()),
            "{\"matchId\":\"k-cash\",\"score\":12.600000381469727,\"utc\":\"2024-05-01T12:00:00.000Z\"}\n");
    }
    std::string before = results();
    auto reopened = open();
    EXPECT_EQ(results(), before);
    ASSERT_TRUE(showLobby(*reopened));
    EXPECT_EQ(lobby()->lastResultText(), "Last result: Klondike Cash: 12.60");
}

TEST_F(LocalTourneyTest, AReportWithoutAMatchOrWithAScoreThatIsNotANumberWritesNothing) {
    auto tourney = open();
    engine::LogCapture log;
    tourney->reportScore(10);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, "a score report with no match in progress is ignored"));

    begin(*tourney, "k-points");
    EXPECT_THROW(tourney->reportScore(std::nan("")), std::invalid_argument);
    EXPECT_TRUE(tourney->isMatchInProgress()) << "a corrected report can still end the match";
    EXPECT_FALSE(std::filesystem::exists(stateFolder() / LocalTourney::resultsFileName));
    tourney->reportScore(5);
    EXPECT_EQ(results(), "{\"matchId\":\"k-points\",\"score\":5.0,\"utc\":\"2024-05-01T12:00:00.000Z\"}\n");
}

TEST_F(LocalTourneyTest, AResultThatCannotBeSavedIsLoggedAndShownNotPassedOffAsSaved) {
    auto missing = folder / "gone";
    auto tourney = std::make_shared<LocalTourney>(LocalTourney::Settings{matchFile(), missing, {}});
    TourneyLobby::registerScene(te.engine.scenes(), tourney);
    tourney->registerMatchDelegate(delegate);
    begin(*tourney, "k-points");
    engine::LogCapture log;
    tourney->reportScore(50);
    te.step();
    std::string reason = "cannot save the result in " + (missing / LocalTourney::resultsFileName).string() +
                         ": open: No such file or directory";
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"Tourney: " + reason});
    EXPECT_FALSE(tourney->isMatchInProgress());
    EXPECT_EQ(lobby()->lastResultText(), "Last result: Klondike Sprint: 50\nNot saved: " + reason);
}

TEST_F(LocalTourneyTest, AnAbortedMatchWritesNoLineAndTheLobbySaysSo) {
    auto tourney = open();
    begin(*tourney, "k-cash");
    tourney->updateCurrentScore(40);
    EXPECT_EQ(tourney->currentScore(), 40);
    tourney->abortMatch();
    te.step();
    EXPECT_EQ(lobby()->lastResultText(), "Last result: Klondike Cash: aborted");
    EXPECT_FALSE(std::filesystem::exists(stateFolder() / LocalTourney::resultsFileName));
    EXPECT_EQ(tourney->currentScore(), 0);
}

TEST_F(LocalTourneyTest, TheSharedSequenceFollowsTheMatchSeedAndIsSeedZeroWithoutAMatch) {
    auto tourney = open();
    auto draws = [](auto source, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(source(0, 52 - i % 51));
        return out;
    };
    SharedRandom zero(0);
    auto zeroDraws = draws([&](int a, int b) { return zero.range(a, b); }, 51);
    EXPECT_EQ(draws([&](int a, int b) { return tourney->randomRange(a, b); }, 51), zeroDraws);

    begin(*tourney, "k-points");
    SharedRandom matchSeed(1234);
    EXPECT_EQ(draws([&](int a, int b) { return tourney->randomRange(a, b); }, 51),
              draws([&](int a, int b) { return matchSeed.range(a, b); }, 51));
    EXPECT_EQ(tourney->randomValue(), matchSeed.value());
    tourney->reportScore(1);

    EXPECT_EQ(draws([&](int a, int b) { return tourney->randomRange(a, b); }, 51), zeroDraws)
        << "after a match the sequence of seed 0 starts again";
}

TEST_F(LocalTourneyTest, ABadOrMissingMatchFileIsLoggedOnceAndShownInsteadOfTheList) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        std::string error;
    };
    const Case cases[] = {
        {"bad.json",
         "{\"matches\": [{\"id\": \"a\", \"name\": \"A\", \"seed\": 1, \"rules\": {\"RoundTime\": false}, "
         "\"cash\": false}]}",
         (folder / "bad.json").string() + ": matches[0].rules.RoundTime: must be a number or a text"},
        {"cut.json", "{\"matches\": [{\"id\"",
         (folder / "cut.json").string() + ": not valid JSON: it ends too soon (line 1, column 19)"},
        {"none.json", nullptr, (folder / "none.json").string() + ": no such file"},
        {"twice.json",
         "{\"matches\": [{\"id\": \"a\", \"name\": \"A\", \"seed\": 1, \"seed\": 2, \"rules\": {}, "
         "\"cash\": false}]}",
         (folder / "twice.json").string() + ": matches[0].seed: is given more than once"},
    };
    for (const auto& c : cases) {
        if (c.text) engine::test::writeBytes(folder / c.name, c.text);
        engine::LogCapture log;
        auto tourney = open(folder / c.name);
        ASSERT_TRUE(showLobby(*tourney)) << c.name;
        EXPECT_EQ(lobby()->errorText(), c.error) << c.name;
        EXPECT_TRUE(lobby()->listedMatchIds().empty()) << c.name;
        showLobby(*tourney);
        EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"Tourney: " + c.error})
            << c.name;
        EXPECT_TRUE(lobby()->exitButton()) << "the player can still leave: " << c.name;
    }
}

TEST_F(LocalTourneyTest, APlayThatCannotBeginSaysWhyAndLeavesNoMatchInProgress) {
    struct Case {
        const char* name;
        std::function<void(LocalTourney&, RecordingDelegate&)> setup;
        const char* status;
    };
    const Case cases[] = {
        {"no delegate", [](LocalTourney& t, RecordingDelegate&) { t.registerMatchDelegate(nullptr); },
         "Cannot start: no game is registered to play match \"k-points\""},
        {"throwing delegate",
         [](LocalTourney&, RecordingDelegate& d) {
             d.onBegin = [](const MatchInfo&) { throw std::runtime_error("no"); };
         },
         "Cannot start: the game could not begin match \"k-points\""},
    };
    for (const auto& c : cases) {
        auto tourney = open();
        delegate->onBegin = nullptr;
        c.setup(*tourney, *delegate);
        auto* shown = showLobby(*tourney);
        engine::LogCapture log;
        shown->playButton("k-points")->click();
        te.step();
        EXPECT_FALSE(tourney->isMatchInProgress()) << c.name;
        EXPECT_EQ(shown->statusText(), c.status) << c.name;
        EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 1u) << c.name;
        EXPECT_FALSE(shown->beginPending()) << "Play works again: " << c.name;
    }
}

TEST_F(LocalTourneyTest, LaunchWithADelegateReplacesTheRegisteredOne) {
    auto tourney = open();
    auto other = std::make_shared<RecordingDelegate>();
    tourney->launch(other);
    te.step();
    lobby()->playButton("k-cash")->click();
    te.step();
    EXPECT_TRUE(delegate->events.empty());
    ASSERT_EQ(other->events.size(), 1u);
    EXPECT_EQ(other->events[0].match->id, "k-cash");
}

TEST_F(LocalTourneyTest, VolumesStartFullAndStayWithinZeroToOne) {
    auto tourney = open();
    EXPECT_EQ(tourney->soundVolume(), LocalTourney::defaultSoundVolume);
    EXPECT_EQ(tourney->musicVolume(), LocalTourney::defaultMusicVolume);
    struct Case {
        float set;
        float expected;
    };
    // Not a number keeps the volume it had.
    const Case cases[] = {{0.0f, 0.0f}, {0.6f, 0.6f}, {std::nanf(""), 0.6f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        tourney->setSoundVolume(c.set);
        tourney->setMusicVolume(c.set);
        EXPECT_EQ(tourney->soundVolume(), c.expected) << c.set;
        EXPECT_EQ(tourney->musicVolume(), c.expected) << c.set;
    }
    EXPECT_EQ(tourney->player(), (PlayerInfo{"p1", "Pat"}));
}
