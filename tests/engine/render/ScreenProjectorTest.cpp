/*
 * Checks how ScreenProjector turns points and quads on a local plane into pixels and draw
 * commands. The tests share one camera matrix, multiplied by a model matrix where the quad must be
 * tilted or moved. They first check single projected points, then emit meshes into a DrawList and
 * look at its triangles, vertices and commands.
 */
#include "engine/render/ScreenProjector.h"

#include <gtest/gtest.h>

#include "engine/math/Quat.h"

namespace {

using engine::DrawList;
using engine::Mat4;
using engine::QuadMesh;
using engine::Rect;
using engine::ScreenProjector;
using engine::Vec2;
using engine::Vec3;

// A camera 10 units in front of the z = 0 plane, 90 degrees of view on a square screen:
// the plane shows from -10 to 10 on both axes.
Mat4 camera() {
    // The right-hand matrix applies first: a point goes into camera space, then through the
    // projection. At distance 10 the half extent is 10 * tan(45 degrees) = 10.
    return Mat4::perspective(90.0f, 1.0f, 0.1f, 100.0f) *
           Mat4::worldToCamera({0, 0, -10}, engine::Quat::identity());
}

TEST(ScreenProjectorTest, MapsThePlaneToPixelsFromTheTopLeft) {
    ScreenProjector p(camera(), {200.0f, 200.0f});
    struct Case {
        Vec2 local;
        Vec2 pixel;
    };
    // Pixel y grows downwards, so local (-10, 10) lands on (0, 0). Local x = 5 is halfway from the
    // centre to the right edge: 100 + 100 * 5 / 10 = 150.
    const Case cases[] = {
        {{0, 0}, {100, 100}}, {{-10, 10}, {0, 0}}, {{10, -10}, {200, 200}}, {{5, 0}, {150, 100}}};
    for (const auto& c : cases) {
        auto got = p.project(c.local);
        EXPECT_NEAR(got.pixel.x, c.pixel.x, 1e-3f) << c.local.x << ", " << c.local.y;
        EXPECT_NEAR(got.pixel.y, c.pixel.y, 1e-3f) << c.local.x << ", " << c.local.y;
        // For points on the plane, w is their distance along the view direction, 10 for each case.
        EXPECT_NEAR(got.w, 10.0f, 1e-4f);
    }
}

TEST(ScreenProjectorTest, FlatQuadIsTwoTrianglesAndATiltedOneAGrid) {
    QuadMesh mesh;
    mesh.add(Rect{-2, -3, 4, 6}, Rect{0, 0, 1, 1});
    DrawList flat;
    ScreenProjector(camera(), {200, 200}).emit(mesh, "card/AS", engine::Color::white(), flat);
    ASSERT_EQ(flat.commands().size(), 1u);
    EXPECT_EQ(flat.triangleCount(), 2u);
    EXPECT_EQ(flat.commands()[0].vertices[0].uv, (Vec2{0.0f, 1.0f}))
        << "bottom-left of the sprite is the texture's last row";

    DrawList tilted;
    // Turning about the y axis puts the left and right edges at different depths, so two plain
    // triangles would no longer carry the picture evenly.
    Mat4 lift = camera() * Mat4::TRS({}, engine::Quat::euler({0.0f, 50.0f, 0.0f}), Vec3::one());
    ScreenProjector(lift, {200, 200}).emit(mesh, "card/AS", engine::Color::white(), tilted);
    EXPECT_GT(tilted.triangleCount(), 2u) << "a slanted card is cut up so its picture does not bend";
}

TEST(ScreenProjectorTest, DropsQuadsBehindTheCameraAndInvisibleTints) {
    QuadMesh mesh;
    mesh.add(Rect{-1, -1, 2, 2}, Rect{0, 0, 1, 1});
    DrawList out;
    // The camera sits at z = -10 and looks towards +z, so z = -20 is 10 units behind it.
    Mat4 behind = camera() * Mat4::TRS({0, 0, -20}, engine::Quat::identity(), Vec3::one());
    ScreenProjector(behind, {100, 100}).emit(mesh, "a", engine::Color::white(), out);
    ScreenProjector(camera(), {100, 100}).emit(mesh, "a", engine::Color{1, 1, 1, 0}, out);
    EXPECT_EQ(out.triangleCount(), 0u);
}

TEST(ScreenProjectorTest, RunsOfOneTextureShareACommand) {
    QuadMesh mesh;
    mesh.add(Rect{-1, -1, 2, 2}, Rect{0, 0, 1, 1});
    DrawList out;
    ScreenProjector p(camera(), {100, 100});
    for (const char* t : {"a", "a", "b", "a"}) p.emit(mesh, t, engine::Color::white(), out);
    // The last "a" cannot join the first command, because "b" is drawn between them and the order
    // must hold: a a, b, a.
    ASSERT_EQ(out.commands().size(), 3u);
    // Two flat quads of two triangles give 2 * 6 = 12 indices. The first quad owns vertices 0 to
    // 3, so the second starts at 4.
    EXPECT_EQ(out.commands()[0].indices.size(), 12u);
    EXPECT_EQ(out.commands()[0].indices[6], 4) << "indices of the second quad point past the first";
}

}  // namespace
