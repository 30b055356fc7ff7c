/*
 * Checks the quads QuadMesh builds for sliced and partly filled sprites. The tests compare chosen
 * corners with values worked out by hand, and use the summed area to show that the pieces add up
 * to the expected share of the rect. Corner 0 is a quad's bottom-left and corner 2 its top-right,
 * with y growing upwards.
 */
#include "engine/render/QuadMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"

namespace {

using engine::QuadMesh;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

// The area a mesh covers, from its quads (triangles as quads with two equal corners).
float area(const QuadMesh& mesh) {
    float total = 0.0f;
    for (const auto& q : mesh.quads) {
        float a = 0.0f;
        for (size_t i = 0; i < 4; ++i) {
            Vec2 p = q.corners[i].position;
            Vec2 n = q.corners[(i + 1) % 4].position;
            // Shoelace sum: each edge adds a cross product, and two equal corners add zero, which
            // is why a triangle stored as a quad still measures right.
            a += p.x * n.y - n.x * p.y;
        }
        // The absolute value is taken per quad, so winding does not matter, but overlapping quads
        // count twice and make the total too large.
        total += std::abs(a) * 0.5f;
    }
    return total;
}

Sprite panelSprite() {
    Sprite s;
    s.texture = "ui/panel";
    s.size = {96.0f, 96.0f};
    // Borders of 32 on a 96 sprite cut it into equal thirds, so the texture cuts fall at 32/96 and
    // 64/96.
    s.border[0] = s.border[1] = s.border[2] = s.border[3] = 32.0f;
    return s;
}

TEST(QuadMeshTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    auto mesh = QuadMesh::sliced(Rect{0.0f, 0.0f, 300.0f, 200.0f}, panelSprite());
    ASSERT_EQ(mesh.quads.size(), 9u);
    const auto& corner = mesh.quads[0].corners;  // bottom-left cell
    EXPECT_EQ(corner[2].position, (Vec2{32.0f, 32.0f}));
    EXPECT_FLOAT_EQ(corner[2].uv.x, 32.0f / 96.0f);
    const auto& middle = mesh.quads[4].corners;
    EXPECT_EQ(middle[0].position, (Vec2{32.0f, 32.0f}));
    // The far borders keep their 32 units: 300 - 32 = 268 and 200 - 32 = 168, while the texture
    // cut stays at 64/96.
    EXPECT_EQ(middle[2].position, (Vec2{268.0f, 168.0f}));
    EXPECT_FLOAT_EQ(middle[2].uv.y, 64.0f / 96.0f);
    EXPECT_FLOAT_EQ(area(mesh), 300.0f * 200.0f);
}

TEST(QuadMeshTest, SlicedBordersShrinkInASmallRect) {
    auto mesh = QuadMesh::sliced(Rect{0.0f, 0.0f, 40.0f, 100.0f}, panelSprite());
    EXPECT_FLOAT_EQ(area(mesh), 40.0f * 100.0f);
    for (const auto& q : mesh.quads)
        for (const auto& c : q.corners) EXPECT_LE(c.position.x, 40.0f);
    // Two borders of 32 need 64 but only 40 is there, so each shrinks to 32 * 40 / 64 = 20 and the
    // middle column has no width left.
    EXPECT_EQ(mesh.quads[0].corners[2].position.x, 20.0f) << "two borders share the width";
}

TEST(QuadMeshTest, SpriteWithoutBordersIsOneQuad) {
    Sprite s;
    s.texture = "card/AS";
    s.uv = Rect{0.25f, 0.5f, 0.5f, 0.5f};
    auto mesh = QuadMesh::sliced(Rect{-1.0f, -1.0f, 2.0f, 2.0f}, s);
    ASSERT_EQ(mesh.quads.size(), 1u);
    EXPECT_EQ(mesh.quads[0].corners[0].uv, (Vec2{0.25f, 0.5f}));
    // The uv rect is origin plus size: 0.25 + 0.5 = 0.75 and 0.5 + 0.5 = 1.
    EXPECT_EQ(mesh.quads[0].corners[2].uv, (Vec2{0.75f, 1.0f}));
}

TEST(QuadMeshTest, FillsCoverTheirShareOfTheRect) {
    using M = QuadMesh::FillMethod;
    struct Case {
        M method;
        int origin;
        float amount;
        bool clockwise;
        float expectedArea;
    };
    // Radial fills sweep an angle, so on a square every eighth of a turn covers an eighth of it.
    const Rect bar{0.0f, 0.0f, 100.0f, 50.0f};
    const Rect square{0.0f, 0.0f, 100.0f, 100.0f};
    const Case bars[] = {
        {M::Horizontal, 0, 0.25f, true, 1250.0f},
        {M::Horizontal, 1, 0.5f, true, 2500.0f},
        {M::Vertical, 0, 0.1f, true, 500.0f},
        {M::Horizontal, 0, 0.0f, true, 0.0f},
    };
    const Case radials[] = {
        {M::Radial360, 0, 0.5f, true, 5000.0f},    {M::Radial360, 2, 0.25f, false, 2500.0f},
        {M::Radial360, 0, 0.125f, true, 1250.0f},  {M::Radial360, 1, 0.875f, true, 8750.0f},
        {M::Radial360, 3, 0.375f, false, 3750.0f}, {M::Radial360, 3, 1.0f, true, 10000.0f},
    };
    auto check = [](Rect r, const Case& c) {
        QuadMesh::Fill fill{c.method, c.origin, c.amount, c.clockwise};
        // Only the area is compared, so the fill may use any number of quads. The tolerance of 1
        // square unit absorbs rounding in the radial cuts.
        EXPECT_NEAR(area(QuadMesh::filled(r, Sprite{}, fill)), c.expectedArea, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    };
    for (const auto& c : bars) check(bar, c);
    for (const auto& c : radials) check(square, c);
}

TEST(QuadMeshTest, FillsStartFromTheirOrigin) {
    const Rect r{0.0f, 0.0f, 100.0f, 100.0f};
    auto right = QuadMesh::filled(r, Sprite{}, {QuadMesh::FillMethod::Horizontal, 1, 0.3f, true});
    ASSERT_EQ(right.quads.size(), 1u);
    // Origin 1 fills from the right: 30 of 100 units are kept, so the left edge moves to 100 - 30
    // = 70 and its u to 0.7.
    EXPECT_FLOAT_EQ(right.quads[0].corners[0].position.x, 70.0f);
    EXPECT_FLOAT_EQ(right.quads[0].corners[0].uv.x, 0.7f) << "the picture is cut, not squeezed";
    // A quarter clockwise from the top covers the top-right quadrant only.
    auto quarter = QuadMesh::filled(r, Sprite{}, {QuadMesh::FillMethod::Radial360, 0, 0.25f, true});
    for (const auto& q : quarter.quads)
        for (const auto& c : q.corners) {
            // The rect's centre is (50, 50), so both coordinates must stay at or above 50; the
            // small slack is for rounding at the cut.
            EXPECT_GE(c.position.x, 50.0f - 1e-3f);
            EXPECT_GE(c.position.y, 50.0f - 1e-3f);
        }
}

}  // namespace
