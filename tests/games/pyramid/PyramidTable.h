#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/GameSession.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Clock.h"
#include "engine/input/Camera.h"
#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidGameSession.h"
#include "games/pyramid/PyramidScene.h"
#include "tests/support/TestEngine.h"

namespace pyramid_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using pyramid::PyramidGameController;
using Suit = Card::Suit;
using Value = Card::Value;

// The Pyramid scene of the product, headless and solo, with the help already seen.
class PyramidTable : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Pyramid;
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        t.engine.device().setScreenSize(540, 960);
        t.engine.store().setInt("FTUE_seen_pyramid", 1);
        pyramid::registerScenes(t.engine);
        t.engine.scenes().add(app::AppModel::HomeScene(),
                              [](engine::Scene& scene) { app::buildAppStartup(scene); });
    }
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
    }

    void start() {
        t.engine.scenes().loadNow(pyramid::pyramidSceneName);
        game = PyramidGameController::instance.get();
        ASSERT_TRUE(game);
        for (const float end = now() + 5.0f; !game->isInputActive() && now() < end;) t.step();
        ASSERT_TRUE(game->isInputActive());
        run(0.5f);
    }

    float now() const { return t.engine.clock().timeSinceSceneLoad(); }
    void run(float seconds) {
        const float end = now() + seconds;
        while (now() < end) t.step();
    }

    engine::Vec2 screenOf(engine::Vec3 world) const {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vec2 screenOf(const PlayingCard* card) const { return screenOf(card->getPosition()); }
    engine::Vec2 screenOf(CardStack* pile) const { return screenOf(pile->getPosition()); }
    // The lower half of a pyramid card shows even while the next row still lies on its top half.
    engine::Vec2 lowerHalf(const PlayingCard* card) const {
        return screenOf(card->getPosition() - engine::Vec3{0.0f, game->cardH * 0.35f, 0.0f});
    }
    void tap(engine::Vec2 at) {
        t.pointer.touchDown(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    void tap(const PlayingCard* card) { tap(screenOf(card)); }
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

    CardStack* table(int i) const { return game->tableStacks[static_cast<size_t>(i)].get(); }
    CardStack* cell(int i) const { return game->foundationStacks[static_cast<size_t>(i)].get(); }
    PlayingCard* top(int i) const { return table(i)->topCard(false); }
    std::vector<CardStack*> allPiles() const {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (int i = 0; i < 28; ++i) piles.push_back(table(i));
        for (const auto& c : game->foundationStacks) piles.push_back(c.get());
        return piles;
    }

    // Lays out the pyramid (pile index to card) and the waste (bottom first); every other card goes
    // to the stock face down. Each card keeps the origin its pile gives it; undo is cleared.
    void arrange(const std::vector<Card>& pyramidCards, const std::vector<Card>& waste = {}) {
        std::vector<PlayingCard*> all;
        for (CardStack* pile : allPiles()) {
            for (auto& c : pile->cards) all.push_back(c.get());
            pile->removeAll();
        }
        auto place = [&](CardStack* pile, const Card& card, bool faceUp, CardStack* origin) {
            auto it = std::find_if(all.begin(), all.end(), [&](PlayingCard* c) {
                return c && c->model->val == card.val && c->model->suit == card.suit;
            });
            ASSERT_NE(it, all.end()) << "every card is laid once";
            PlayingCard* c = *it;
            *it = nullptr;
            if (faceUp)
                c->showFace(false, false, false, 0.0f);
            else
                c->hideFace(false, false, false, 0.0f);
            c->allowRaycasts(true);
            c->setOrigin(origin);
            pile->addCard(c, true, true);
            c->drop(pile, false, 0.0f, nullptr, false, false);
        };
        for (size_t i = 0; i < pyramidCards.size(); ++i)
            place(table(static_cast<int>(i)), pyramidCards[i], true, table(static_cast<int>(i)));
        for (const Card& c : waste) place(game->wasteStack.get(), c, true, game->drawStack.get());
        for (PlayingCard* c : all)
            if (c) place(game->drawStack.get(), *c->model, false, game->drawStack.get());
        for (CardStack* pile : allPiles()) pile->updateCards(0, false);
        game->undoTrackClear();
        game->updateCardsMoved();
        t.step();
    }

    testing_support::TestEngine t{frame};
    PyramidGameController* game = nullptr;
};

// A pyramid that clears row by row from the bottom: each row pairs within itself (or holds a
// King) once the row below is gone.
inline std::vector<Card> rowByRowPyramid() {
    using V = Value;
    const Suit h = Suit::Hearts;
    const Suit s = Suit::Spades;
    return {
        Card(V::King, h),  // row 0
        Card(V::Six, h),
        Card(V::Seven, h),  // row 1
        Card(V::Five, h),
        Card(V::Eight, h),
        Card(V::King, s),  // row 2
        Card(V::Three, h),
        Card(V::Ten, h),
        Card(V::Four, h),
        Card(V::Nine, h),  // row 3
        Card(V::King, Suit::Clubs),
        Card(V::Ace, h),
        Card(V::Queen, h),
        Card(V::Two, h),
        Card(V::Jack, h),  // row 4
        Card(V::Four, s),
        Card(V::Nine, s),
        Card(V::Five, s),
        Card(V::Eight, s),
        Card(V::Six, s),
        Card(V::Seven, s),  // row 5
        Card(V::King, Suit::Diamonds),
        Card(V::Ace, s),
        Card(V::Queen, s),
        Card(V::Two, s),
        Card(V::Jack, s),
        Card(V::Three, s),
        Card(V::Ten, s),  // row 6
    };
}

}  // namespace pyramid_testing
