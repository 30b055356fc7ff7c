#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/input/Camera.h"
#include "engine/ui/TextLabel.h"
#include "games/klondike/KlondikeScene.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitaireGameSession.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/games/klondike/KnownDeals.h"
#include "tests/support/TestEngine.h"

namespace klondike_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using klondike::SolitaireGameController;
using Suit = Card::Suit;
using Value = Card::Value;

// A card of a laid-out table, face up or down.
struct Placed {
    Card card;
    bool faceUp = true;
};
using Pile = std::vector<Placed>;  // bottom first

inline Placed up(Value v, Suit s) { return {Card(v, s), true}; }
inline Placed down(Value v, Suit s) { return {Card(v, s), false}; }

// The Klondike scene of the product, headless, over a tournament platform and a recording
// analytics back-end, with the help already seen.
class KlondikeTable : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    explicit KlondikeTable(float frameTime = frame) : t(frameTime) {}

    void SetUp() override {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        platform::EngineAnalytics::install(analytics);
        app::VarnexBuildConfig::Instance().TourneyEnabled = tourney;
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Klondike;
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
        t.engine.store().setInt("FTUE_seen", 1);
        klondike::registerScenes(t.engine);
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

    // Loads the scene with `deck` (none: the scene's own shuffle) and waits out the deal.
    void start(const char* sceneName = klondike::solitaireSceneName,
               std::vector<std::shared_ptr<Card>> deck = winningDeck()) {
        t.engine.scenes().loadNow(sceneName);
        game = SolitaireGameController::instance.get();
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
        dealt();
    }
    // Waits out the deal: a second, then 28 cards a frame or more apart, and their landing.
    void dealt() {
        for (const float end = now() + 5.0f; !game->isInputActive() && now() < end;) t.step();
        ASSERT_TRUE(game->isInputActive());
        run(0.5f);  // the last cards land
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
    engine::Vec2 screenOf(const PlayingCard* card) const { return screenOf(card->getPosition()); }
    engine::Vec2 screenOf(const CardStack* pile) const {
        engine::Vec3 pos;
        engine::Vec3 rot;
        pile->topPosition(pos, rot);
        return screenOf(pos);
    }
    // The card's upper edge, which shows even when other cards lie on it in its column.
    engine::Vec2 grab(const PlayingCard* card) const {
        return screenOf(card->getPosition() + engine::Vec3{0.0f, game->cardH * 0.38f, 0.0f});
    }
    void tap(engine::Vec2 at) {
        t.pointer.touchDown(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    void tap(const PlayingCard* card) { tap(screenOf(card)); }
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
    void backKey() {
        t.pointer.key(engine::Key::Back);
        t.step();
    }

    // --- what the table shows ---
    PlayingCard* card(Value v, Suit s) const { return game->findCard(s, v, true); }
    CardStack* table(int i) const { return game->tableStacks[static_cast<size_t>(i)].get(); }
    CardStack* home(int i) const { return game->foundationStacks[static_cast<size_t>(i)].get(); }
    cards::ScoreSummaryView* summary() const { return game->scoreSummaryView.get(); }
    std::string text(const engine::Ref<engine::TextLabel>& label) const { return label ? label->text() : ""; }
    int homeCount() const { return game->foundationCardCount(); }

    // Lays the cards out as given (each pile bottom first); every card not named goes to the
    // stock face down, in deck order. Undo is cleared and the score kept.
    void arrange(const std::vector<Pile>& tables, const Pile& waste = {}, const std::vector<Pile>& homes = {},
                 bool stockRest = true) {
        std::vector<PlayingCard*> all;
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (int i = 0; i < 7; ++i) piles.push_back(table(i));
        for (int i = 0; i < 4; ++i) piles.push_back(home(i));
        for (CardStack* pile : piles) {
            for (auto& c : pile->cards) all.push_back(c.get());
            pile->removeAll();
        }
        auto place = [&](CardStack* pile, const Placed& p) {
            auto it = std::find_if(all.begin(), all.end(), [&](PlayingCard* c) {
                return c && c->model->val == p.card.val && c->model->suit == p.card.suit;
            });
            ASSERT_NE(it, all.end()) << "every card is laid once";
            PlayingCard* c = *it;
            *it = nullptr;
            if (p.faceUp)
                c->showFace(false, false, false, 0.0f);
            else
                c->hideFace(false, false, false, 0.0f);
            c->allowRaycasts(true);
            pile->addCard(c, true, true);
            c->drop(pile, false, 0.0f, nullptr, false, false);
        };
        for (size_t i = 0; i < tables.size(); ++i)
            for (const Placed& p : tables[i]) place(table(static_cast<int>(i)), p);
        for (const Placed& p : waste) place(game->wasteStack.get(), p);
        for (size_t i = 0; i < homes.size(); ++i)
            for (const Placed& p : homes[i]) place(home(static_cast<int>(i)), p);
        for (PlayingCard* c : all) {
            if (!c) continue;
            if (stockRest) {
                place(game->drawStack.get(), {*c->model, false});
            } else {
                place(game->doneStack.get(), {*c->model, true});
            }
        }
        for (CardStack* pile : piles) pile->updateCards(0, false);
        game->undoTrackClear();
        t.step();
    }

    testing_support::TestEngine t;
    bool tourney = false;
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    SolitaireGameController* game = nullptr;
    int homeLoads = 0;
};

}  // namespace klondike_testing
