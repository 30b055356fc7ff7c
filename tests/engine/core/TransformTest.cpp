/*
 * Compares transforms with fixed expected poses: Euler angle order and read-back, world pose
 * through a parent, reparenting, and rectangles placed by anchors, pivot and size. The numbers
 * assume that a parent scales first, then rotates, then translates, and that a positive angle in
 * degrees about z turns x towards y. Results that pass through rotation are compared with a
 * tolerance, as rounding makes exact equality unreliable.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

void expectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(TransformTest, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    // readBack is separate from euler because several angle triples describe one rotation: -90
    // about z reads back as 270, and 450 as 90.
    struct Case {
        Vec3 euler;
        Vec3 point;
        Vec3 rotated;
        Vec3 readBack;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 90}},
        {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}, {0, 0, 270}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 90, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}, {90, 0, 0}},
        // Z first (x axis → y), then X (y → z), then Y (z → x).
        // At X = 90 only Y − Z is determined; the read-back puts it all in Y.
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}, {90, 0, 0}},
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}, {0, 180, 0}},
        {{0, 0, 450}, {1, 0, 0}, {0, 1, 0}, {0, 0, 90}},
    };
    TestEngine t;
    auto& o = t.create("o");
    for (const auto& c : cases) {
        o.transform().setLocalEulerAngles(c.euler);
        std::string what = "euler " + std::to_string(c.euler.x) + "," + std::to_string(c.euler.y) + "," +
                           std::to_string(c.euler.z);
        expectNear(o.transform().transformPoint(c.point), c.rotated, what);
        Vec3 back = o.transform().localEulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f) << what;
            EXPECT_LT(a, 360.0f) << what;
        }
        expectNear(back, c.readBack, what, 1e-2f);
        // The angles read back must turn the point as the originals did, even where the numbers
        // differ, as with {90, 90, 90} read back as {90, 0, 0}.
        o.transform().setLocalEulerAngles(back);
        expectNear(o.transform().transformPoint(c.point), c.rotated, what + " (read back)");
    }
}

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
    TestEngine t;
    auto& parent = t.create("parent");
    auto& child = t.create("child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({1, 0, 0});

    // The local (1,0,0) is scaled to (2,0,0), turned to (0,2,0) and moved by the parent's position
    // to (10,2,0).
    expectNear(child.transform().position(), {10, 2, 0}, "position");
    expectNear(child.transform().lossyScale(), {2, 2, 2}, "scale");
    expectNear(child.transform().inverseTransformPoint({10, 2, 0}), {0, 0, 0}, "inverse");
    expectNear(child.transform().right(), {0, 1, 0}, "right");

    child.transform().setPosition({10, 4, 0});
    // The same steps undone: (10,4,0) less the parent's position is (0,4,0), turned back it is
    // (4,0,0), and halved it is (2,0,0).
    expectNear(child.transform().localPosition(), {2, 0, 0}, "world set");
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    TestEngine t;
    auto& a = t.create("a");
    auto& b = t.create("b");
    auto& o = t.create("o", &a);
    a.transform().setLocalPosition({5, 5, 0});
    b.transform().setLocalPosition({-3, 0, 0});
    b.transform().setLocalEulerAngles({0, 0, 90});
    b.transform().setLocalScale({0.5f, 0.5f, 1});
    o.transform().setLocalPosition({1, 0, 0});

    o.setParent(&b, true);
    expectNear(o.transform().position(), {6, 5, 0}, "kept world position");
    expectNear(o.transform().lossyScale(), {1, 1, 1}, "kept world scale");
    expectNear(o.transform().eulerAngles(), {0, 0, 0}, "kept world rotation", 1e-2f);

    // Keeping the world pose gave o a local position under b: (6,5) less (-3,0) is (9,5), turned
    // back (5,-9), divided by 0.5 (10,-18). Passing false carries those local numbers over to a
    // unchanged, so the world position moves.
    o.setParent(&a, false);
    expectNear(o.transform().localPosition(), {10, -18, 0}, "local kept", 1e-3f);
}

TEST(TransformTest, RectTransformPlacesByAnchorsPivotAndSize) {
    TestEngine t;
    auto& canvas = t.scene().createRect("canvas");
    auto* root = canvas.rectTransform();
    ASSERT_NE(root, nullptr);
    root->setSizeDelta({400, 200});  // pivot at the centre: rect (-200,-100)..(200,100)

    auto* r = t.scene().createRect("panel", &canvas).rectTransform();
    // Stretched over the top half, inset 10 on each side.
    r->setAnchors({0, 0.5f}, {1, 1});
    r->setOffsetMin({10, 10});
    r->setOffsetMax({-10, -10});
    // The anchors span x -200..200 and y 0..100 of the canvas; the offsets pull that in to
    // -190..190 and 10..90, which is 380 by 80.
    EXPECT_EQ(r->size(), Vec2(380, 80));
    auto corners = r->worldCorners();
    expectNear(corners[0], {-190, 10, 0}, "bottom-left");
    expectNear(corners[2], {190, 90, 0}, "top-right");

    // Resizing the parent moves and stretches the anchored child.
    root->setSizeDelta({600, 200});
    // The offsets stay fixed while the anchors follow the canvas, so the width becomes 600 - 20
    // and the height does not change.
    EXPECT_EQ(r->size(), Vec2(580, 80));

    auto* button = t.scene().createRect("button", &canvas).rectTransform();
    button->setAnchors({1, 0}, {1, 0});  // bottom-right corner
    button->setPivot({1, 0});
    button->setSizeDelta({50, 20});
    button->setAnchoredPosition({-5, 5});
    // The canvas now reaches from (-300,-100) to (300,100), so the anchor is at (300,-100), and
    // the pivot lands at (300 - 5, -100 + 5).
    expectNear(button->localPosition(), {295, -95, 0}, "anchored");
    // The rect is measured from the pivot, and a pivot on the right edge puts the left edge a full
    // width, 50, to its left.
    EXPECT_EQ(button->rect().x, -50.0f);
    button->setLocalPosition({0, 0, 3});
    // Setting the local position rewrites the anchored one: (0,0) less the anchor at (300,-100) is
    // (-300,100).
    EXPECT_EQ(button->anchoredPosition(), Vec2(-300, 100));
    button->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
    EXPECT_EQ(button->size().x, 70.0f);
}

TEST(TransformTest, RotatedRectHasRotatedWorldCorners) {
    TestEngine t;
    auto* r = t.scene().createRect("card").rectTransform();
    r->setSizeDelta({2, 4});
    r->setLocalEulerAngles({0, 0, 90});
    auto corners = r->worldCorners();
    // Corners keep their index as the rect turns: (-1,-2) about the centre pivot becomes (2,-1),
    // still entry 0 although it now lies at the lower right.
    expectNear(corners[0], {2, -1, 0}, "bottom-left after a quarter turn");
    expectNear(corners[2], {-2, 1, 0}, "top-right after a quarter turn");
}

}  // namespace
