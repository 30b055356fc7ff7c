/*
 * Steps the home screen's poker intro to chosen moments and checks what is visible, moving or
 * transparent there. The fixture builds the intro into a small scene, at() advances the engine to
 * a time counted from the scene's opening, and alpha() reads how far an object has faded in. The
 * checks sit just before and just after each event, so a shifted delay makes one of them fail. The
 * bullet tests change the picture lists before the first step.
 */
#include "games/poker/PokerHomeAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/sound/HomeAudioModel.h"
#include "app/home/HomeIntro.h"
#include "app/home/HomeProducts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/AnimAutoBase.h"
#include "games/poker/PokerHomeIntro.h"
#include "tests/support/TestEngine.h"

using poker::PokerHomeAnimator;

namespace {

constexpr float frameTime = 0.01f;

// The intro built into a site of its own, as the home scene hands it one.
class PokerHomeAnimatorTest : public ::testing::Test {
protected:
    // No frame is stepped in here, so frames_ = 0 matches the opening of the scene and a test can
    // still edit the intro before it runs.
    void SetUp() override {
        auto& title = t.engine.scene().createRect("PokerTitle");
        auto& cards = t.engine.scene().createRect("PokerCards");
        auto& camera = t.create("camera");
        auto& audio = t.create("audio").addComponent<app::HomeAudioModel>();
        poker::buildPokerHomeIntro(app::HomeIntroSite{t.scene(), title, cards, camera.transform(), t.engine.pictures(),
                                                      audio, app::homeProduct(app::AppModel::GameConfig::Poker)});
        intro = t.scene().findObjectOfType<PokerHomeAnimator>();
        ASSERT_TRUE(intro);
    }
    // Takes an absolute time and steps only the difference: at(2.52) after at(2.1) runs 252 - 210
    // = 42 frames. Times within a test must therefore rise. Rounding keeps a quotient such as
    // 4.9999 from losing a frame.
    void at(float seconds) {
        const int target = static_cast<int>(std::lround(seconds / frameTime));
        t.step(target - frames_);
        frames_ = target;
    }
    // A label's own colour is preferred to a canvas group. An object with neither gives -1, which
    // fails the checks for zero as well as those for a visible alpha.
    static float alpha(const engine::SceneObject& object) {
        if (const auto* text = object.getComponent<engine::TextLabel>()) return text->color().a;
        if (const auto* group = object.getComponent<engine::CanvasGroup>()) return group->alpha();
        return -1.0f;
    }

    testing_support::TestEngine t{frameTime};
    PokerHomeAnimator* intro = nullptr;
    int frames_ = 0;
};

}  // namespace

TEST_F(PokerHomeAnimatorTest, TheKeyMomentsOfTheIntro) {
    at(0.05f);
    for (const auto& card : intro->pokerCards) EXPECT_FALSE(card->activeSelf()) << "hidden until the start";
    EXPECT_FALSE(intro->parentBroskBG->activeSelf());
    EXPECT_FLOAT_EQ(alpha(*intro->letterBrosk[0]), 0.0f);

    at(2.1f);
    ASSERT_TRUE(intro->pokerCards[0]->activeSelf());
    EXPECT_LT(intro->pokerCards[0]->transform().localPosition().x, -100.0f) << "card 0 flies in from the left";
    EXPECT_GT(intro->pokerCards[1]->transform().localPosition().x, 100.0f);
    EXPECT_FALSE(intro->flameScale->enabled()) << "the flame's loop waits for the intro";

    // The cards land 2.5 s after the scene opens.
    at(2.52f);
    // posEndCards holds two x positions, not a point: its x is where card 0 lands and its y is
    // where card 1 lands.
    EXPECT_NEAR(intro->pokerCards[0]->transform().localPosition().x, intro->cards.posEndCards.x, 0.01f);
    EXPECT_NEAR(intro->pokerCards[1]->transform().localPosition().x, intro->cards.posEndCards.y, 0.01f);
    EXPECT_TRUE(intro->parentChip->activeSelf()) << "the chip sprang up at 2.25 s";
    EXPECT_TRUE(intro->parentFX->activeSelf()) << "the splash at 2.35 s";
    EXPECT_TRUE(intro->flameScale->enabled());
    EXPECT_FALSE(intro->parentBroskBG->activeSelf());

    // The banners slide in from 2.6 s, the first word's letters pop from 3.1 s, 0.2 s apart.
    at(2.65f);
    ASSERT_TRUE(intro->parentBroskBG->activeSelf());
    // The slide has run for 0.05 s, so the banner has to be strictly between its rest at 0 and its
    // full width.
    const float x = intro->parentBroskBG->transform().localPosition().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, intro->bannerBGWidth);
    at(3.05f);
    EXPECT_FLOAT_EQ(alpha(*intro->letterBrosk[0]), 0.0f);
    // The first letter started at 3.1 s and the second is due at 3.3 s, so here exactly one of the
    // two shows.
    at(3.2f);
    EXPECT_GT(alpha(*intro->letterBrosk[0]), 0.0f);
    EXPECT_FLOAT_EQ(alpha(*intro->letterBrosk[1]), 0.0f);
    at(3.35f);
    EXPECT_GT(alpha(*intro->letterBrosk[1]), 0.0f);

    // Five letters and the wait after the last, 0.25 s, then the second word 0.05 s a letter;
    // the bullets right after it.
    at(4.3f);
    // The second word starts at 3.1 + 5 * 0.2 + 0.25 = 4.35 s, between this check and the next.
    EXPECT_FLOAT_EQ(alpha(*intro->letterSolitaire[0]), 0.0f);
    at(4.4f);
    EXPECT_GT(alpha(*intro->letterSolitaire[0]), 0.0f);
    EXPECT_FALSE(intro->bulletR->sceneObject().activeSelf());
    at(4.9f);
    EXPECT_TRUE(intro->bulletR->sceneObject().activeSelf());
    EXPECT_TRUE(intro->bulletL->sceneObject().activeSelf());
    // The studio line fades in 1.2 s after the second word began.
    at(5.5f);
    // The line is due at 4.35 + 1.2 = 5.55 s, so it is still fully transparent here.
    EXPECT_FLOAT_EQ(alpha(*intro->parentStudios), 0.0f);
    at(6.0f);
    EXPECT_GT(alpha(*intro->parentStudios), 0.9f);
}

TEST_F(PokerHomeAnimatorTest, BulletsWithOnePictureKeepShowingItAndWithoutAnyStayHidden) {
    intro->bullets.bulletImages.resize(1);
    // The colours are cut along with the pictures so that both lists keep one entry for index 0.
    intro->bullets.bulletColors.resize(1);
    const engine::Sprite only = intro->bullets.bulletImages[0];
    at(8.0f);
    EXPECT_EQ(intro->bulletR->sprite(), only);
    EXPECT_EQ(intro->bulletL->sprite(), only) << "the left bullet's picture 1 wraps to 0";
}

TEST_F(PokerHomeAnimatorTest, BulletsWithoutPicturesStayHidden) {
    // Only the pictures are removed. An empty list has no index to wrap to, so the bullets must
    // not be switched on at all.
    intro->bullets.bulletImages.clear();
    at(8.0f);
    EXPECT_FALSE(intro->bulletR->sceneObject().activeSelf());
    EXPECT_FALSE(intro->bulletL->sceneObject().activeSelf());
    EXPECT_TRUE(intro->parentFX->activeSelf()) << "the intro still ends";
}
