/*
 * Plays the animated aiming tip on a stage built by hand and checks what shows at chosen moments.
 * The view moves the pointer, arrow and texts on simulated time, and a test advances in 0.01 s
 * frames to a point inside a phase and reads positions and alphas. The advances add up, so
 * changing one shifts every later check in that test.
 */
#include "games/golf/GolfPregameTipView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "tests/support/TestEngine.h"

using golf::GolfPregameTipView;

namespace {

constexpr float frameTime = 0.01f;

class TipView : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = t.create("tip");
        // The root is off the origin so that local and world positions differ; a line drawn with
        // local points would then miss its ends.
        root.transform().setLocalPosition({40.0f, 60.0f, 0.0f});
        view = &root.addComponent<GolfPregameTipView>();
        view->dragText = image("dragText", root);
        view->shootText = image("shootText", root);
        view->dragCancelText = image("dragCancelText", root);
        view->cancelText = image("cancelText", root);
        // The plain and pressed pointers are children of one mover, so a single movement carries
        // both.
        auto& mover = t.create("mover", &root);
        view->pointerMover = &mover;
        view->pointer = image("pointer", mover);
        view->pointerPressed = image("pointerPressed", mover);
        view->aimCursor = image("aimCursor", root);
        view->aimArrow = image("aimArrow", root);
        line = &t.create("aimLine", &root).addComponent<engine::LineRenderer>();
        view->aimLine = line;
        // The step lets the view run its start-up, in which it hides itself.
        t.step();
    }
    engine::Image* image(std::string name, engine::SceneObject& parent) {
        auto* img = &t.create(std::move(name), &parent).addComponent<engine::Image>();
        // Images start opaque, so an alpha of 0 later can only come from the view.
        img->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        return img;
    }
    // Steps until `seconds` after the call.
    void advance(float seconds) { t.step(static_cast<int>(std::lround(seconds / frameTime))); }
    static float alpha(const engine::Ref<engine::Graphic>& g) { return g->color().a; }
    bool aimShown() const {
        // Asks for the hierarchy, so both count as hidden when the whole view is off.
        return view->aimArrow->sceneObject().activeInHierarchy() && line->sceneObject().activeInHierarchy();
    }
    engine::Vec3 moverAt() const { return view->pointerMover->transform().localPosition(); }
    engine::Vec3 arrowAt() const { return view->aimArrow->sceneObject().transform().localPosition(); }
    // Compares world positions, in x and y only: the line runs from the cursor to the arrow
    // wherever the drag has got to.
    void expectLineJoinsCursorAndArrow() const {
        ASSERT_EQ(line->points().size(), 2u);
        const engine::Vec3 cursor = view->aimCursor->sceneObject().transform().position();
        const engine::Vec3 arrow = view->aimArrow->sceneObject().transform().position();
        EXPECT_NEAR(line->points()[0].x, cursor.x, 1e-3f);
        EXPECT_NEAR(line->points()[0].y, cursor.y, 1e-3f);
        EXPECT_NEAR(line->points()[1].x, arrow.x, 1e-3f);
        EXPECT_NEAR(line->points()[1].y, arrow.y, 1e-3f);
    }
    // The look before a round's first movement: no aim, the mover at its origin, the pointer
    // tilted by 20 degrees and every text and pointer image transparent.
    void expectStageReset() const {
        EXPECT_FALSE(aimShown());
        EXPECT_EQ(moverAt().x, 0.0f);
        EXPECT_EQ(moverAt().y, 0.0f);
        EXPECT_NEAR(view->pointer->sceneObject().transform().eulerAngles().z, 20.0f, 1e-3f);
        for (const auto* g : {&view->pointer, &view->aimCursor, &view->pointerPressed, &view->dragText,
                              &view->shootText, &view->dragCancelText, &view->cancelText})
            EXPECT_EQ(alpha(*g), 0.0f) << (*g)->sceneObject().name();
    }

    testing_support::TestEngine t{frameTime};
    GolfPregameTipView* view = nullptr;
    engine::LineRenderer* line = nullptr;
};

}  // namespace

TEST_F(TipView, ItHidesItselfOnCreationUntilShown) {
    EXPECT_FALSE(view->sceneObject().activeSelf());
    EXPECT_EQ(GolfPregameTipView::instance.get(), view);
    view->show();
    EXPECT_TRUE(view->sceneObject().activeSelf());
    expectStageReset();
}

TEST_F(TipView, ARoundShootsThenCancelsAndTheLineFollowsTheArrow) {
    view->tipRepeats = 1;
    view->show();
    advance(1.9f);
    expectStageReset();

    // Shoot phase from 2 s: press at 2.667, drag from 4.667 to 6.667, hold until 8.667.
    advance(1.5f);  // 3.4 s
    EXPECT_GT(alpha(view->dragText), 0.9f);
    EXPECT_FALSE(aimShown());
    advance(2.3f);  // 5.7 s, mid-drag
    // The drag is about half done, 1.03 s into its 2 s. The bounds are open on both sides so that
    // the check does not depend on the easing, while the arrow must mirror the pointer exactly.
    EXPECT_TRUE(aimShown());
    EXPECT_LT(moverAt().x, 0.0f);
    EXPECT_GT(moverAt().x, -150.0f);
    EXPECT_FLOAT_EQ(moverAt().x, -arrowAt().x);
    expectLineJoinsCursorAndArrow();
    EXPECT_EQ(alpha(view->pointerPressed), 1.0f);
    advance(2.6f);  // 8.3 s, holding at full aim
    EXPECT_NEAR(moverAt().x, -150.0f, 1e-3f);
    EXPECT_NEAR(arrowAt().y, 150.0f, 1e-3f);
    EXPECT_EQ(alpha(view->dragText), 0.0f);
    EXPECT_EQ(alpha(view->shootText), 1.0f);
    expectLineJoinsCursorAndArrow();
    advance(1.0f);  // 9.3 s, released
    EXPECT_FALSE(aimShown());
    EXPECT_NEAR(view->pointer->sceneObject().transform().eulerAngles().z, 20.0f, 1e-3f);

    // Cancel phase from 10.667 s: drag back from 17.333 over 1 s.
    advance(1.9f);  // 11.2 s
    EXPECT_EQ(alpha(view->shootText), 0.0f);
    EXPECT_GT(alpha(view->dragCancelText), 0.0f);
    advance(6.5f);  // 17.7 s, dragging back
    // About 0.37 s into the one-second drag back, so the aim still shows and the pointer is
    // between full aim and the start.
    EXPECT_TRUE(aimShown());
    EXPECT_GT(moverAt().x, -150.0f);
    EXPECT_LT(moverAt().x, 0.0f);
    expectLineJoinsCursorAndArrow();
    advance(1.0f);  // 18.7 s, back at the start
    EXPECT_FALSE(aimShown());
    EXPECT_NEAR(moverAt().x, 0.0f, 1e-3f);
    EXPECT_EQ(alpha(view->cancelText), 1.0f);

    // The tip ends at about 21.3 s and leaves its last frame on screen.
    advance(5.0f);
    // The advances now add up to 23.7 s, some 2.4 s past the end, which leaves time for an
    // unwanted second round to begin.
    EXPECT_TRUE(view->sceneObject().activeSelf());
    EXPECT_EQ(alpha(view->cancelText), 0.0f);
    EXPECT_EQ(alpha(view->dragCancelText), 0.0f) << "no second round";
    EXPECT_EQ(alpha(view->dragText), 0.0f);
}

TEST_F(TipView, HideStopsARoundAtOnceAndShowStartsAgainFromTheFirstDelay) {
    view->show();
    // Stops in mid-drag, when a movement is under way that could run on after hide.
    advance(5.7f);
    ASSERT_TRUE(aimShown());
    view->hide();
    EXPECT_FALSE(view->sceneObject().activeSelf());
    const engine::Vec3 stoppedAt = moverAt();
    advance(2.0f);
    EXPECT_EQ(moverAt().x, stoppedAt.x) << "no tween runs on";

    view->show();
    expectStageReset();
    // Short of the 2 s delay again: a round that resumed where it was stopped would already show
    // its aim.
    advance(1.9f);
    expectStageReset();
    advance(1.5f);
    EXPECT_GT(alpha(view->dragText), 0.9f);
}

TEST_F(TipView, NoRoundIsPlayedWithoutRepeats) {
    view->tipRepeats = 0;
    view->show();
    // With a round playing, 6 s would be in the middle of the drag, so an untouched stage means
    // that none began.
    advance(6.0f);
    expectStageReset();
}
