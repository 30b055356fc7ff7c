/*
 * Plays a whole Cribbage scene and checks when its hint tips come up and go away. Each test calls
 * start(), which returns with the discard open, then lets time pass or touches a card and reads
 * the tip view's state. A tip comes up only if its wait ends untouched; a touch, or the end of its
 * loops, leaves activeState at -1.
 */
#include "games/cribbage/CribbageStageTipView.h"

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "tests/games/cribbage/CribbageTable.h"

using namespace cribbage_testing;

namespace {

using cribbage::CribbageStageTipView;

class CribbageStageTipViewTest : public CribbageTable {
protected:
    // Usable only after start() has loaded the scene, since it dereferences the current game.
    CribbageStageTipView& tips() const { return *game->tipView; }
    bool showing(const engine::Ref<engine::SceneObject>& tip) const { return tip && tip->activeSelf(); }
};

TEST_F(CribbageStageTipViewTest, TheFirstSceneOnADeviceWaitsThreeSecondsAndEveryLaterOneFive) {
    start();
    EXPECT_EQ(t.engine.store().getInt(CribbageStageTipView::tipsSeenKey, 0), 1);
    EXPECT_FLOAT_EQ(tips().showDelay, 3.0f);
    loadGame(cribbage::cribbageSceneName);
    t.step();
    EXPECT_FLOAT_EQ(tips().showDelay, 5.0f);
    EXPECT_EQ(t.engine.store().getInt(CribbageStageTipView::tipsSeenKey, 0), 1) << "the count never grows";
}

TEST_F(CribbageStageTipViewTest, AHesitantPlayerSeesTheDiscardTipAndATouchClosesIt) {
    start();
    EXPECT_FALSE(showing(tips().parentDiscard)) << "the tip waits";
    EXPECT_EQ(tips().activeState, 1);
    run(3.0f);
    EXPECT_TRUE(showing(tips().parentDiscard));
    EXPECT_FALSE(tips().showCanCancel);
    tap(hand()->cards[0].get());
    EXPECT_EQ(tips().activeState, -1);
    run(0.5f);
    EXPECT_FALSE(showing(tips().parentDiscard)) << "faded out and put away";
    EXPECT_EQ(picked()->numCards(), 1) << "the touch is a move as well";
}

TEST_F(CribbageStageTipViewTest, ATouchBeforeTheWaitCancelsTheTipForTheWholeScene) {
    start();
    tap(hand()->cards[0].get());
    run(8.0f);
    EXPECT_FALSE(showing(tips().parentDiscard));
    // The touch marks the discard tip as seen though it has not come up, so the second discard
    // below gets none.
    EXPECT_TRUE(tips().stateSeenDiscard);
    // Another game in the same scene offers no tip of that kind again.
    game->setState(State::DiscardingCrib);
    run(8.0f);
    EXPECT_FALSE(showing(tips().parentDiscard));
    // Nothing in progress and no state change since: a touch changes nothing.
    tips().hide();
    EXPECT_EQ(tips().activeState, -1);
}

TEST_F(CribbageStageTipViewTest, APlayTipWaitsFromTheComputersTurnAndTextTipsRunTheirLoops) {
    start();
    tips().showState(State::PlayingCardsCPU);
    run(2.9f);
    EXPECT_FALSE(showing(tips().parentPlay));
    run(0.3f);
    EXPECT_TRUE(showing(tips().parentPlay));
    // Five loops of 3.8 s and the two fades of 0.3 s: 19.6 s in all.
    run(19.0f);
    // The tip came up about 3.0 s in and is due to end near 22.6 s; this look is at 22.2 s and the
    // last one at 23.2 s.
    EXPECT_TRUE(showing(tips().parentPlay));
    run(1.0f);
    EXPECT_FALSE(showing(tips().parentPlay));
    EXPECT_EQ(tips().activeState, -1);
}

}  // namespace
