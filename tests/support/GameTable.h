#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/tournament/AppStartup.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameSession.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/model/Card.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/ResultsFile.h"
#include "platform/tourney/TourneyLobby.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/LocalTourneyLobby.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// One card game's scene of the product, headless and solo, on a fixed wall clock and the
// 540 x 960 reference screen, with the player's hands (taps, drags, the back key) and the
// pieces a fixture lays a table out with. A game's fixture derives from it (or from
// GameMatchTable), names its product and help key, registers its scenes and keeps its own
// starts and table views:
//
//     class GolfTable : public testing_support::GameTable<golf::GolfGameController> {
//     protected:
//         GolfTable() : GameTable(app::AppModel::GameConfig::GolfSolitaire, "FTUE_seen_golf") {}
//         void registerScenes() override { golf::registerScenes(t.engine); }
//     };
//
// The shared state every scene reads (the build config, the active game, the services) is
// reset before and after each test.
template <class Controller>
class GameTable : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    // `helpKey` is the stored key of the game's help counter, set to helpSeen before the scenes
    // are registered (empty: left alone, so the first play opens the help).
    GameTable(app::AppModel::GameConfig config, std::string helpKey, float frameTime = frame)
        : t(frameTime), config_(config), helpKey_(std::move(helpKey)) {}

    virtual void registerScenes() = 0;

    void SetUp() override {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        app::VarnexBuildConfig::Instance().ActiveConfig = config_;
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        t.engine.device().setScreenSize(540, 960);
        if (!helpKey_.empty()) t.engine.store().setInt(helpKey_, helpSeen);
        registerScenes();
        t.engine.scenes().add(app::AppModel::HomeScene(), [this](engine::Scene& scene) {
            app::buildAppStartup(scene);
            ++homeLoads;
        });
    }
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
    }

    // Loads `sceneName` and keeps its controller as `game` (null when the scene made none).
    void loadGame(const char* sceneName) {
        t.engine.scenes().loadNow(sceneName);
        game = Controller::instance.get();
    }
    // Waits out a deal (at most `limit` seconds) until input opens, then the last cards' landing.
    void awaitDeal(float limit) {
        for (const float end = now() + limit; !game->isInputActive() && now() < end;) t.step();
        ASSERT_TRUE(game->isInputActive());
        run(0.5f);
    }

    float now() const { return t.engine.clock().timeSinceSceneLoad(); }
    void run(float seconds) {
        const float end = now() + seconds;
        while (now() < end) t.step();
    }

    // --- the player's hands ---
    engine::Vec2 screenOf(engine::Vec3 world) const {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vec2 screenOf(const cards::PlayingCard* card) const { return screenOf(card->getPosition()); }
    // Where the pile's next card would lie.
    engine::Vec2 screenOf(const cards::CardStack* pile) const {
        engine::Vec3 pos;
        engine::Vec3 rot;
        pile->topPosition(pos, rot);
        return screenOf(pos);
    }
    void tap(engine::Vec2 at) {
        t.pointer.touchDown(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    void tap(const cards::PlayingCard* card) { tap(screenOf(card)); }
    // Slower than the tap window, so a drag that comes back is not taken for a tap.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 24) {
        t.pointer.touchDown(from);
        t.step();
        for (int i = 1; i <= steps; ++i) {
            t.pointer.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            t.step();
        }
        t.pointer.touchUp();
        t.step();
    }
    // Presses at `from` and drags toward `to`, keeping the finger down: the card there is held.
    void hold(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
        t.pointer.touchDown(from);
        t.step();
        for (int i = 1; i <= steps; ++i) {
            t.pointer.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            t.step();
        }
    }
    // The held finger lifts at `at`.
    void release(engine::Vec2 at) {
        t.pointer.touchMove(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    // A trip to the background and back.
    void trip() {
        t.engine.setAppPaused(true);
        t.step();
        t.engine.setAppPaused(false);
        t.step();
    }
    void backKey() {
        t.pointer.key(engine::Key::Back);
        t.step();
    }
    // A button of the scene by its object's name (null when there is none); click() presses it
    // as the event system does.
    engine::Button* button(const std::string& name) {
        engine::SceneObject* object = t.scene().find(name);
        return object ? object->getComponent<engine::Button>() : nullptr;
    }

    // --- what the table shows ---
    cards::CardStack* table(int i) const { return game->tableStacks[static_cast<size_t>(i)].get(); }
    cards::CardStack* home(int i) const { return game->foundationStacks[static_cast<size_t>(i)].get(); }
    cards::ScoreSummaryView* summary() const { return game->scoreSummaryView.get(); }
    std::string text(const engine::Ref<engine::TextLabel>& label) const { return label ? label->text() : ""; }

    // --- laying a table out ---
    // Takes every card off `piles`, in pile order, bottom first.
    static std::vector<cards::PlayingCard*> liftAll(const std::vector<cards::CardStack*>& piles) {
        std::vector<cards::PlayingCard*> all;
        for (cards::CardStack* pile : piles) {
            for (auto& c : pile->cards) all.push_back(c.get());
            pile->removeAll();
        }
        return all;
    }
    // The lifted card `card`, struck off `all` so that no card is laid twice (null, and a
    // failure, when it is not there).
    static cards::PlayingCard* takeCard(std::vector<cards::PlayingCard*>& all, const cards::Card& card) {
        auto it = std::find_if(all.begin(), all.end(), [&](cards::PlayingCard* c) {
            return c && c->model->val == card.val && c->model->suit == card.suit;
        });
        if (it == all.end()) {
            ADD_FAILURE() << "every card is laid once";
            return nullptr;
        }
        cards::PlayingCard* c = *it;
        *it = nullptr;
        return c;
    }
    // Lays `card` on `pile` at once, face up or down and touchable; `origin`, when given, is
    // the pile the card counts as coming from.
    static void lay(cards::CardStack* pile, cards::PlayingCard* card, bool faceUp,
                    cards::CardStack* origin = nullptr) {
        if (!card) return;
        if (faceUp)
            card->showFace(false, false, false, 0.0f);
        else
            card->hideFace(false, false, false, 0.0f);
        card->allowRaycasts(true);
        if (origin) card->setOrigin(origin);
        pile->addCard(card, true, true);
        card->drop(pile, false, 0.0f, nullptr, false, false);
    }

    TestEngine t;
    int helpSeen = 1;
    int homeLoads = 0;
    Controller* game = nullptr;

private:
    app::AppModel::GameConfig config_;
    std::string helpKey_;
};

// A GameTable over a tournament platform stand-in and a recording analytics back-end;
// `tourney` (set before SetUp) switches the build's tournament mode on for the whole test, and
// a fixture overrides installPlatform to run over another platform.
template <class Controller>
class GameMatchTable : public GameTable<Controller> {
protected:
    using GameTable<Controller>::GameTable;

    void SetUp() override {
        GameTable<Controller>::SetUp();
        platform::EngineAnalytics::install(analytics);
        app::VarnexBuildConfig::Instance().TourneyEnabled = tourney;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        installPlatform();
        app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                         return std::shared_ptr<platform::MatchDelegate>(
                                             app::VarnexTourneyDelegateCommon::instance);
                                     }});
    }
    void TearDown() override {
        app::MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        platform::EngineAnalytics::install(nullptr);
        GameTable<Controller>::TearDown();
    }
    virtual void installPlatform() { platform::TourneyPlatform::install(fake); }

    // A button of a screen overlay (a pop-up, the lobby), tapped where it lies.
    static engine::Vec2 overlayPoint(const engine::Button* button) {
        const engine::Vec3 at = button->transform().position();
        return {at.x, at.y};
    }
    // The last event named `name`'s parameters (null before the first).
    const platform::MetricProperties* event(const std::string& name) const {
        const platform::MetricProperties* found = nullptr;
        for (const auto& e : analytics->events())
            if (e.name == name) found = &e.parameters;
        return found;
    }
    // The last "game Done" event's parameters (null before the first).
    const platform::MetricProperties* doneEvent() const { return event("game Done"); }
    // An event's "score" parameter (-1 when it has none).
    static int64_t scoreOf(const platform::MetricProperties& props) {
        for (const auto& p : props)
            if (p.name == "score") return std::get<int64_t>(p.value);
        return -1;
    }
    // The parameter `key` of the last event named `eventName`, as text ("" when there is none).
    std::string eventValue(const char* key, const std::string& eventName = "game Done") const {
        const platform::MetricProperties* found = event(eventName);
        if (!found) return "";
        for (const auto& p : *found)
            if (p.name == key) {
                if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
                if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
                if (const auto* b = std::get_if<bool>(&p.value)) return *b ? "true" : "false";
            }
        return "";
    }

    // --- a match over the local platform, from the lobby to the results file ---
    // Installs the local platform with the match file `matches` (a fixture's installPlatform
    // calls it).
    void useLocalLobby(const std::string& matches) {
        lobbyFolder.emplace();
        local = installLocalTourney(this->t.engine.scenes(), lobbyFolder->path(), matches);
    }
    // From the home screen through the lobby's play button of `matchId` into the game's scene
    // `sceneName`; `game` is its controller. A failure when any step is missing.
    void enterMatchFromLobby(const std::string& matchId, const std::string& sceneName) {
        this->t.engine.scenes().loadNow(app::AppModel::HomeScene());
        app::MultiplayerModel::Launch();
        this->t.step();
        auto* lobby = this->t.scene().template findObjectOfType<platform::TourneyLobby>();
        ASSERT_TRUE(lobby);
        ASSERT_TRUE(lobby->playButton(matchId)) << matchId;
        this->tap(overlayPoint(lobby->playButton(matchId)));
        this->t.step();
        ASSERT_EQ(this->t.engine.scenes().activeScene(), sceneName);
        this->game = Controller::instance.get();
        ASSERT_TRUE(this->game);
    }
    // Submits the summary: the results file's last line is `matchId`'s with the score the
    // summary showed, and the player is back in the lobby.
    void submitToTheResultsLine(const std::string& matchId, double score) {
        this->tap(overlayPoint(this->summary()->submitBtn.get()));
        this->run(1.0f);
        const auto line = platform::ResultsFile(local->resultsPath()).readLast();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->matchId, matchId);
        EXPECT_DOUBLE_EQ(line->score, score) << "the score the summary showed";
        EXPECT_EQ(this->t.engine.scenes().activeScene(), platform::LocalTourney::lobbySceneName);
    }

    bool tourney = false;
    // The local platform's match file and results, once useLocalLobby made them.
    std::optional<engine::test::TempFolder> lobbyFolder;
    std::shared_ptr<platform::LocalTourney> local;
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
};

}  // namespace testing_support
