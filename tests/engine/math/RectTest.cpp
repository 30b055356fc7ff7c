/*
 * Checks a rectangle stored as its minimum corner plus a size: the derived edges, point
 * containment and overlap. Minimum edges belong to the rectangle and maximum edges do not, so
 * rectangles laid side by side share no point and do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Rect;
using engine::Vec2;

TEST(RectTest, EdgesCornersAndCentre) {
    Rect r{2, 3, 10, 4};
    EXPECT_EQ(r.xMin(), 2.0f);
    EXPECT_EQ(r.xMax(), 12.0f);
    EXPECT_EQ(r.yMin(), 3.0f);
    EXPECT_EQ(r.yMax(), 7.0f);
    EXPECT_EQ(r.min(), (Vec2{2, 3}));
    EXPECT_EQ(r.max(), (Vec2{12, 7}));
    // The centre is the corner plus half the size: 2 + 10 / 2 = 7 and 3 + 4 / 2 = 5.
    EXPECT_EQ(r.center(), (Vec2{7, 5}));
    EXPECT_EQ(r.position(), (Vec2{2, 3}));
    EXPECT_EQ(r.size(), (Vec2{10, 4}));
    // minMax takes two corners, whereas the constructors take a corner and a size.
    EXPECT_EQ(Rect::minMax(2, 3, 12, 7), r);
    EXPECT_EQ(Rect(Vec2{2, 3}, Vec2{10, 4}), r);
    EXPECT_NE(Rect(2, 3, 10, 5), r);
}

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r{0, 0, 4, 2};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // With width 4, x = 0 is inside and x = 4 is already outside.
    const Case cases[] = {
        {{0, 0}, true},  {{2, 1}, true},    {{3.999f, 1.999f}, true}, {{4, 1}, false},       {{2, 2}, false},
        {{4, 2}, false}, {{0, 1.5f}, true}, {{-0.001f, 1}, false},    {{2, -0.001f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << testing::PrintToString(c.p);
}

TEST(RectTest, OverlapsNeedsSharedAreaNotJustAnEdge) {
    const Rect r{0, 0, 4, 4};
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{2, 2, 4, 4}, true},   {{1, 1, 1, 1}, true},  // inside
        {{-1, -1, 6, 6}, true},                        // around
        {{4, 0, 2, 2}, false},                         // touching the right edge
        {{0, -2, 4, 2}, false},                        // touching the bottom edge
        {{5, 5, 1, 1}, false},  {{3.9f, 3.9f, 1, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y << " " << c.other.width;
        // Swapping the operands turns the inside case into the around case, so both must agree.
        EXPECT_EQ(c.other.overlaps(r), c.overlaps) << "symmetric";
    }
}
