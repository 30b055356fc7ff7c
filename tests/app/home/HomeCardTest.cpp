/*
 * Drives one card through flips, scaling, turning and moving, and reads the result back from its
 * transforms. SetUp builds a small hierarchy of card, spin, flip and two sides, so each motion can
 * be read from its own transform. A target set without animation holds at once, while an animated
 * one is approached as the engine steps, so those tests sample every frame.
 */
#include "app/home/HomeCard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"

namespace {

using app::HomeCard;

// A card as the home scenes build one: its own placement moves and scales, a spin child turns
// in the screen plane, a flip child turns about the vertical axis and carries both sides. The
// camera looks at it from in front, as the scenes' camera does.
class HomeCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The batch lasts until the end of SetUp, after the card's fields are set. The first test
        // reads placements derived from those fields without stepping, so the card must not be set
        // up before they are filled in.
        engine::Scene::Batch batch(t.scene());
        auto& cardObject = t.create("card");
        auto& spin = t.create("spin", &cardObject);
        auto& flip = t.create("flip", &spin);
        auto& back = t.create("back", &flip).addComponent<engine::Image>();
        auto& front = t.create("front", &flip).addComponent<engine::Image>();
        camera = &t.create("camera");
        camera->transform().setPosition({0.0f, 0.0f, -1000.0f});
        card = &cardObject.addComponent<HomeCard>();
        card->front = &front;
        card->back = &back;
        card->spinTransform = &spin.transform();
        card->flipTransform = &flip.transform();
        card->camTransform = &camera->transform();
    }

    // Goes through frontParent, which the card fills in itself from `front`; the fixture does not
    // set it.
    bool faceShown() const { return card->frontParent->activeSelf(); }
    bool backShown() const { return card->backParent->activeSelf(); }
    float z() const { return card->transform().localPosition().z; }
    float flipAngle() const { return card->flipTransform->localEulerAngles().y; }
    float spinAngle() const { return card->spinTransform->localEulerAngles().z; }

    testing_support::TestEngine t;
    engine::SceneObject* camera = nullptr;
    HomeCard* card = nullptr;
};

TEST_F(HomeCardTest, ItTakesItsOwnPlacementsAndBothSidesOnCreation) {
    EXPECT_TRUE(card->faceUp);
    EXPECT_EQ(card->frontParent.get(), &card->front->sceneObject());
    EXPECT_EQ(card->backParent.get(), &card->back->sceneObject());
    EXPECT_EQ(card->mTransform, &card->transform());
    EXPECT_EQ(card->scaleTransform, &card->transform());
}

TEST_F(HomeCardTest, TurningToTheSideAlreadyUpDoesNothingNotEvenTheLift) {
    card->flipFace(true, true);
    for (int i = 0; i < 10; ++i) {
        t.step();
        EXPECT_FLOAT_EQ(z(), 0.0f);
        EXPECT_NEAR(flipAngle(), 0.0f, 1e-4f);
    }
}

TEST_F(HomeCardTest, AFaceDownCardTurnedUpShowsItsBackUntilTheFaceTurnsToTheCamera) {
    // Without animation the side and the angle change within the call, so no step is needed before
    // the checks.
    card->flipFace(false, false);
    ASSERT_TRUE(backShown());
    ASSERT_FALSE(faceShown());
    EXPECT_NEAR(flipAngle(), 180.0f, 1e-3f);

    card->flipFace(true, true);
    float highest = 0.0f;
    bool faceSeenEarly = false;
    // 0.25 s at 60 frames a second, and one frame more for the end.
    for (int i = 0; i < 17; ++i) {
        t.step();
        highest = std::max(highest, z());
        // The flip angle read back lies in [0, 360): past 90 the back still faces the camera.
        const float angle = flipAngle();
        // Degrees left to face up, whichever way the card turns: a reading of 300 gives min(300,
        // 60) = 60, so the face should show.
        const float fromFaceUp = std::min(angle, 360.0f - angle);
        // Half a degree on either side of 90 is left unjudged, because there the card is edge-on
        // and rounding could decide the side.
        if (fromFaceUp > 90.5f && faceShown()) faceSeenEarly = true;
        if (fromFaceUp < 89.5f) {
            EXPECT_TRUE(faceShown()) << "angle " << angle;
        }
        // Exactly one side is active in every frame, so the card is neither blank nor showing
        // both.
        EXPECT_NE(faceShown(), backShown());
    }
    EXPECT_FALSE(faceSeenEarly);
    EXPECT_TRUE(faceShown());
    EXPECT_NEAR(flipAngle(), 0.0f, 1e-3f);
    EXPECT_NEAR(z(), 0.0f, 1e-3f) << "back on its plane at the end";
    // The peak is 25, but a frame need not fall exactly on the middle of the turn, so anything
    // above 20 will do.
    EXPECT_GT(highest, 20.0f) << "half of flipHeight at the turn's middle";
    EXPECT_LE(highest, 25.0f + 1e-3f);
}

TEST_F(HomeCardTest, ScaleTargetsAreReachedAtOnceOrSmoothly) {
    card->setTargetScale(2.0f, false);
    // Thirty more frames show that the scale stays put once it has been set at once.
    t.step(30);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(card->transform().localScale().z, 2.0f);

    card->setTargetScale(1.0f, true);
    t.step();
    const float afterOneFrame = card->transform().localScale().x;
    EXPECT_LT(afterOneFrame, 2.0f);
    EXPECT_GT(afterOneFrame, 1.5f) << "eased, not jumped";
    float last = afterOneFrame;
    for (int i = 0; i < 30; ++i) {
        t.step();
        // Compared with the previous frame, not with the target, so a single step back up would
        // fail.
        EXPECT_LE(card->transform().localScale().x, last + 1e-6f) << "no overshoot on the way";
        last = card->transform().localScale().x;
    }
    EXPECT_NEAR(last, 1.0f, 0.01f) << "within half a second";
}

TEST_F(HomeCardTest, AnAngleTargetTurnsTheShortWay) {
    card->setTargetAngle(10.0f, false);
    EXPECT_NEAR(spinAngle(), 10.0f, 1e-3f);
    // From 10 to 350 is 20 degrees backwards through 0, or 340 forwards. Readings lie in [0, 360),
    // so the short way gives only values up to 10 or from 350 on, while the long way would pass
    // through values such as 180.
    card->setTargetAngle(350.0f, true);
    for (int i = 0; i < 40; ++i) {
        t.step();
        const float a = spinAngle();
        EXPECT_TRUE(a <= 10.001f || a >= 349.9f) << "through 0, never the long way: " << a;
    }
    EXPECT_NEAR(spinAngle(), 350.0f, 0.2f);
}

TEST_F(HomeCardTest, AnimatedMovesEaseWithTheirModeAndSpringsOvershoot) {
    card->setTargetPos({0.0f, 100.0f, 0.0f}, false);
    EXPECT_FLOAT_EQ(card->transform().localPosition().y, 100.0f);

    // The mode is chosen before the target is set, so that this move uses it.
    card->moveMode = foundation::Anims::Modes::Spring;
    card->setTargetPos({0.0f, 0.0f, 0.0f}, true);
    float lowest = 100.0f;
    // 62 frames are just over a second, enough for the spring to swing below 0 and come to rest.
    for (int i = 0; i < 62; ++i) {
        t.step();
        lowest = std::min(lowest, card->transform().localPosition().y);
    }
    EXPECT_LT(lowest, 0.0f) << "the spring passes its end";
    EXPECT_NEAR(card->transform().localPosition().y, 0.0f, 1e-3f);
}

}  // namespace
