/*
 * Checks how a camera maps screen pixels to world positions and back, and which camera counts as
 * the main one. Each test builds its own CameraScene, moves the camera through the object's
 * transform, then compares conversions with positions worked out by hand. The expected pixels rest
 * on the 800 by 600 screen that the scene sets up.
 */
#include "engine/input/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {
// The pointers are borrowed from objects created through the engine member, so they are usable
// only while this struct lives and the object has not been destroyed.
struct CameraScene {
    CameraScene() {
        t.engine.device().setScreenSize(800, 600);
        object = &t.create("camera");
        camera = &object->addComponent<Camera>();
    }
    TestEngine t;
    SceneObject* object;
    Camera* camera;
};
}  // namespace

TEST(CameraTest, ScreenCentreLooksAlongForward) {
    CameraScene s;
    // An unturned camera looks along +Z, so the centre pixel (400, 300) meets the plane z = 0 at
    // the camera's own x and y.
    s.object->transform().setPosition({5, 6, -50});
    auto hit = s.camera->screenPointToWorldOnZ({400, 300});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, 5, 1e-3);
    EXPECT_NEAR(hit->y, 6, 1e-3);
    EXPECT_NEAR(hit->z, 0, 1e-3);
}

TEST(CameraTest, WorldToScreenAndBackRoundTrip) {
    CameraScene s;
    s.object->transform().setPosition({10, -20, -300});
    s.object->transform().setEulerAngles({10, -15, 5});
    const Vec3 points[] = {{0, 0, 0}, {40, 25, 0}, {-60, 80, 30}, {12, -7, -100}};
    for (Vec3 p : points) {
        Vec3 screen = s.camera->worldToScreenPoint(p);
        EXPECT_GT(screen.z, 0) << p.x << "," << p.y << "," << p.z;
        // The z from worldToScreenPoint must be passed on unchanged, because a pixel alone names a
        // whole ray and not one point.
        Vec3 back = s.camera->screenToWorldPoint(screen);
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
        EXPECT_NEAR(back.z, p.z, 1e-2);
        auto onPlane = s.camera->screenPointToPlane(screen.xy(), Plane(Vec3::forward(), p));
        ASSERT_TRUE(onPlane);
        EXPECT_NEAR(onPlane->x, p.x, 1e-2);
        EXPECT_NEAR(onPlane->y, p.y, 1e-2);
    }
}

TEST(CameraTest, ACanvasHeightAtTheFramingDistanceFillsTheView) {
    CameraScene s;
    const float h = 960.0f;
    // Half the height over the tangent of half the view angle, with degrees turned into radians.
    // At 60 degrees this would be 480 / 0.577, about 831 units.
    float distance = h * 0.5f / std::tan(s.camera->fieldOfView() * 0.017453292f * 0.5f);
    s.object->transform().setPosition({0, 0, -distance});
    EXPECT_NEAR(s.camera->worldToScreenPoint({0, h / 2, 0}).y, 600.0f, 1e-2);
    EXPECT_NEAR(s.camera->worldToScreenPoint({0, -h / 2, 0}).y, 0.0f, 1e-2);
    // The aspect comes from the screen: 800 x 600 shows 4/3 of the height across.
    EXPECT_NEAR(s.camera->worldToScreenPoint({h * 4 / 3 / 2, 0, 0}).x, 800.0f, 1e-1);
}

TEST(CameraTest, PlaneBehindOrParallelGivesNothing) {
    CameraScene s;
    s.object->transform().setPosition({0, 0, 10});
    // The camera stands at z = 10 facing +Z, so z = 0 lies behind it. The plane x = 50 below runs
    // parallel to the centre ray and is never met.
    EXPECT_FALSE(s.camera->screenPointToWorldOnZ({400, 300}, 0.0f));
    EXPECT_FALSE(s.camera->screenPointToPlane({400, 300}, Plane(Vec3::right(), Vec3{50, 0, 0})));
}

TEST(CameraTest, MainIsTheSetCameraWhileItLivesElseTheFirstEnabled) {
    CameraScene s;
    auto& other = s.t.create("other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), s.camera);
    Camera::setMain(&other);
    EXPECT_EQ(Camera::main(), &other);
    // Destroying the chosen camera must also drop it as main, so the choice falls back to the
    // first enabled one.
    s.t.scene().destroyNow(other.sceneObject());
    EXPECT_EQ(Camera::main(), s.camera);
    s.camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
