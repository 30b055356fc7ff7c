#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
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
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloGameSession.h"
#include "games/hilo/HiloScene.h"
#include "games/hilo/HiloTableStack.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/TestEngine.h"

namespace hilo_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using hilo::HiloGameController;
using State = HiloGameController::State;
using Suit = Card::Suit;
using Value = Card::Value;

// A deck whose order the tests know: card k is dealt k-th.
inline std::vector<std::shared_ptr<Card>> knownDeck() {
    std::vector<std::shared_ptr<Card>> deck;
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // Ranks stride by 5 (coprime with 13), so neighbours differ and every answer is tested.
    for (int k = 0; k < 52; ++k)
        deck.push_back(std::make_shared<Card>(static_cast<Value>(1 + (k * 5) % 13), suits[k / 13]));
    return deck;
}

// The Hi-Lo scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end.
class HiloTable : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        platform::EngineAnalytics::install(analytics);
        app::VarnexBuildConfig::Instance().TourneyEnabled = tourney;
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Hilo;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        installPlatform();
        app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                         return std::shared_ptr<platform::MatchDelegate>(
                                             app::VarnexTourneyDelegateCommon::instance);
                                     }});
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        t.engine.device().setScreenSize(540, 960);
        hilo::registerScenes(t.engine);
        t.engine.scenes().add(app::AppModel::HomeScene(), [this](engine::Scene& scene) {
            app::buildAppStartup(scene);
            ++homeLoads;
        });
    }
    void TearDown() override {
        app::MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform::EngineAnalytics::install(nullptr);
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
    }
    virtual void installPlatform() { platform::TourneyPlatform::install(fake); }

    // Loads the scene with the known deck and waits for the first stage to open.
    void start() {
        t.engine.scenes().loadNow(hilo::hiloSceneName);
        game = HiloGameController::instance.get();
        ASSERT_TRUE(game);
        game->deck->cards = knownDeck();
        waitReady();
    }
    // Until answers are taken again (or the time given runs out).
    bool waitReady(float seconds = 8.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (game->state == State::Ready && game->isInputActive()) return true;
        return false;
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
    // A button of the table, which the camera shows.
    engine::Vec2 screenOf(const engine::Ref<engine::Button>& button) const {
        return screenOf(button->transform().position());
    }
    // A button of a screen overlay (a pop-up, the lobby), tapped where it lies.
    static engine::Vec2 overlayPoint(const engine::Button* button) {
        const engine::Vec3 at = button->transform().position();
        return {at.x, at.y};
    }
    void tap(engine::Vec2 at) {
        t.pointer.touchDown(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    // Taps stack k's Hi or Lo button where it shows on screen.
    void answer(int k, bool isHigh) {
        const auto& stack = view(k);
        tap(screenOf(isHigh ? stack->btnHi : stack->btnLo));
    }
    // The answer the rule takes for stack k.
    bool rightAnswer(int k) const {
        return HiloGameController::isRightAnswer(reference()->model->val, table(k)->topCard()->model->val,
                                                 true);
    }
    // Answers every active stack rightly, and waits for the next stage (or the end).
    void answerStage() {
        const int active = game->game->stageCardsActive;
        for (int k = 0; k < active; ++k) answer(k, rightAnswer(k));
    }
    void backKey() {
        t.pointer.key(engine::Key::Back);
        t.step();
    }

    // --- what the table shows ---
    CardStack* table(int k) const { return game->tableStacks[static_cast<size_t>(k)].get(); }
    hilo::HiloTableStack* view(int k) const { return game->tableStackViews[static_cast<size_t>(k)].get(); }
    PlayingCard* reference() const { return game->wasteStack->topCard(); }
    int stacks() const { return static_cast<int>(game->tableStacks.size()); }
    cards::ScoreSummaryView* summary() const { return game->scoreSummaryView.get(); }
    std::string text(const engine::Ref<engine::TextLabel>& label) const { return label ? label->text() : ""; }
    const platform::MetricProperties* doneEvent() const {
        const platform::MetricProperties* found = nullptr;
        for (const auto& e : analytics->events())
            if (e.name == "game Done") found = &e.parameters;
        return found;
    }

    testing_support::TestEngine t{frame};
    bool tourney = false;
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    HiloGameController* game = nullptr;
    int homeLoads = 0;
};

}  // namespace hilo_testing
