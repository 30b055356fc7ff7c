/*
 * Checks that ParentSpace, which places children through their shared parent, gives bit for bit
 * the results of the transforms' own world getters and setters. Each case builds a chain of two
 * parents and two identical children: one is read and written through the space, the other
 * directly, and the two must end up the same.
 */
#include "cards/table/ParentSpace.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using cards::ParentSpace;
using engine::Quat;
using engine::Vec3;

namespace {

struct Placement {
    Vec3 position;
    Vec3 angles;
    Vec3 scale = Vec3::one();
};

// One chain to test: outer holds inner, and inner holds the children.
struct SpaceCase {
    Placement outer;
    Placement inner;
    bool rectChild;
    const char* why;
    // Makes both children parentless and gives the space a null parent. The two parents are still
    // created but take no part.
    bool atRoot = false;
};

// These are local values, so inner's placement comes on top of outer's, and the children's on top
// of both.
void place(engine::Transform& t, const Placement& p) {
    t.setLocalPosition(p.position);
    t.setLocalEulerAngles(p.angles);
    t.setLocalScale(p.scale);
}

// Exact equality: a relayout through the space must leave a card exactly where placing it
// directly would.
void expectSame(Vec3 actual, Vec3 expected, const std::string& why) {
    EXPECT_EQ(actual.x, expected.x) << why;
    EXPECT_EQ(actual.y, expected.y) << why;
    EXPECT_EQ(actual.z, expected.z) << why;
}

void expectSame(Quat actual, Quat expected, const std::string& why) {
    EXPECT_EQ(actual, expected) << why << ": " << actual.x << ' ' << actual.y << ' ' << actual.z << ' '
                                << actual.w << " vs " << expected.x << ' ' << expected.y << ' ' << expected.z
                                << ' ' << expected.w;
}

}  // namespace

TEST(ParentSpaceTest, ChildPlacementMatchesTheTransformsOwnExactly) {
    // The cases grow from no offset to uneven scale under rotation, where rounding is likeliest to
    // differ. In the small canvas case inner's (-130, 250) shrinks by 0.01 to (-1.3, 2.5) and
    // lands at (-1.3, 302.5) in the world.
    const SpaceCase cases[] = {
        {{}, {}, false, "an unmoved parent"},
        {{{120.0f, -40.0f, 3.0f}, {0.0f, 0.0f, 30.0f}, {1.0f, 1.0f, 1.0f}},
         {{-7.5f, 12.25f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
         false,
         "a turned parent on a moved one"},
        {{{10.0f, 20.0f, -5.0f}, {15.0f, 40.0f, 75.0f}, {0.8f, 1.3f, 1.0f}},
         {{33.0f, -2.0f, 9.0f}, {-20.0f, 170.0f, 5.0f}, {0.5f, 0.5f, 2.0f}},
         false,
         "a chain turned about every axis, scaled unevenly"},
        {{{0.0f, 300.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.01f, 0.01f, 0.01f}},
         {{-130.0f, 250.0f, 0.0f}, {0.0f, 0.0f, 6.0f}, {1.0f, 1.0f, 1.0f}},
         true,
         "a small world canvas holding a rectangle child"},
        {{}, {}, false, "no parent at all", true},
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        engine::Scene& scene = t.scene();
        auto& outer = scene.createRect("outer");
        auto& inner = scene.createRect("inner", &outer);
        place(outer.transform(), c.outer);
        place(inner.transform(), c.inner);
        // Both children get the same placement, so any later difference between them comes from
        // the way they were set.
        auto make = [&](const char* name) -> engine::Transform& {
            engine::SceneObject* parent = c.atRoot ? nullptr : &inner;
            engine::SceneObject& o =
                c.rectChild ? scene.createRect(name, parent) : scene.create(name, parent);
            place(o.transform(), {{4.0f, -9.0f, 1.5f}, {10.0f, 20.0f, 200.0f}, {1.0f, 2.0f, 1.0f}});
            return o.transform();
        };
        engine::Transform& viaSpace = make("via space");
        engine::Transform& direct = make("direct");

        // Built after place() has set both parents, so that it sees their final placement.
        const ParentSpace space(c.atRoot ? nullptr : &inner.transform());
        // Fatal, because the comparisons below mean nothing for a child that is not in this space.
        ASSERT_TRUE(space.holds(viaSpace)) << c.why;
        expectSame(space.position(viaSpace), viaSpace.position(), std::string(c.why) + ", position");
        expectSame(space.rotation(viaSpace), viaSpace.rotation(), std::string(c.why) + ", rotation");
        // Without a parent the space has nothing to do with inner, so these comparisons hold only
        // for the other cases.
        if (!c.atRoot) {
            expectSame(space.transformPoint({1.0f, 2.0f, 3.0f}),
                       inner.transform().transformPoint({1.0f, 2.0f, 3.0f}),
                       std::string(c.why) + ", the parent's own point");
            expectSame(space.rotation(), inner.transform().rotation(),
                       std::string(c.why) + ", the parent's rotation");
        }

        // World values. Each path has to turn them into local ones by undoing the parents'
        // placement.
        const Vec3 to{-61.0f, 145.5f, -30.0f};
        const Quat turn = Quat::euler({0.0f, 8.0f, -12.0f});
        space.setPosition(viaSpace, to);
        space.setRotation(viaSpace, turn);
        direct.setPosition(to);
        direct.setRotation(turn);
        // The local values are compared, since they are what the setters work out; reading world
        // values back would add a second conversion.
        expectSame(viaSpace.localPosition(), direct.localPosition(), std::string(c.why) + ", position set");
        expectSame(viaSpace.localRotation(), direct.localRotation(), std::string(c.why) + ", rotation set");
    }
}
