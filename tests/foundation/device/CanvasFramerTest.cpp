/*
 * Checks where a CanvasFramer puts the camera of its own object: centred on the canvas and back
 * along z until the canvas's height, or its width on a narrower screen, just fills the view. The
 * first test moves and resizes the canvas, steps one frame and compares the camera's position, in
 * places also projecting canvas edges to screen pixels. The second leaves the canvas unset and
 * expects no movement.
 */
#include "foundation/device/CanvasFramer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::Vec3;
using testing_support::TestEngine;

namespace {

TEST(CanvasFramerTest, PlacesItsCameraSoTheCanvasHeightFillsTheViewEveryFrame) {
    TestEngine t;
    engine::SceneObject* tableObject = nullptr;
    engine::Canvas* table = nullptr;
    {
        engine::Scene::Batch batch(t.scene());  // world space before it first places itself
        tableObject = &t.scene().createRect("table");
        table = &tableObject->addComponent<engine::Canvas>();
        table->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    }
    auto& canvasObject = *tableObject;
    auto& canvas = *table;
    canvasObject.rectTransform()->setSizeDelta({5.0f, 10.0f});
    canvasObject.transform().setPosition({1.0f, 2.0f, 0.0f});

    auto& cameraObject = t.create("camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(60.0f);
    auto& framer = cameraObject.addComponent<CanvasFramer>();
    framer.canvas = &canvas;
    t.step();
    EXPECT_EQ(framer.cam.get(), &camera) << "found on its own object";
    // Half the height over the tangent of half the field of view: 5 / tan(30 degrees) is about
    // 8.66, the distance at which 10 units fill a 60 degree view.
    const float distance = 5.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    Vec3 at = cameraObject.transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, -distance, 1e-3f);
    // The canvas's top edge sits at the top of the view.
    const Vec3 top = camera.worldToScreenPoint({1.0f, 7.0f, 0.0f});
    EXPECT_NEAR(top.y, static_cast<float>(t.engine.device().screenHeight), 0.05f);

    canvasObject.transform().setPosition({-3.0f, 4.0f, 0.0f});
    // Twice the height at the same field of view doubles the distance, to about 17.32.
    canvasObject.rectTransform()->setSizeDelta({5.0f, 20.0f});
    t.step();
    at = cameraObject.transform().position();
    EXPECT_NEAR(at.x, -3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 4.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f * distance, 2e-3f);

    // A screen narrower than the canvas: the width fills the view, both sides in sight.
    canvasObject.rectTransform()->setSizeDelta({30.0f, 20.0f});
    t.step();
    const float aspect = camera.aspect();
    // The canvas is 30 / 20 = 1.5 times as wide as it is high. Only on a screen with a smaller
    // aspect does the width decide, and the distance then grows by 1.5 / aspect.
    ASSERT_LT(aspect, 1.5f);
    EXPECT_NEAR(cameraObject.transform().position().z, -2.0f * distance * 1.5f / aspect, 5e-3f);
    // Centred at x = -3 with a half width of 15, the canvas runs from -18 to 12, which must land
    // on pixel 0 and on the screen's full width.
    EXPECT_NEAR(camera.worldToScreenPoint({-18.0f, 4.0f, 0.0f}).x, 0.0f, 0.05f);
    EXPECT_NEAR(camera.worldToScreenPoint({12.0f, 4.0f, 0.0f}).x,
                static_cast<float>(t.engine.device().screenWidth), 0.05f);
}

TEST(CanvasFramerTest, WithoutACanvasItLeavesTheCameraWhereItIs) {
    TestEngine t;
    auto& cameraObject = t.create("camera");
    cameraObject.addComponent<engine::Camera>();
    cameraObject.transform().setPosition({1.0f, 1.0f, -5.0f});
    auto& framer = cameraObject.addComponent<CanvasFramer>();
    t.step(2);
    // Called before the comparison, so the one check covers both the two frames and a shake
    // without a canvas.
    framer.shake();
    EXPECT_EQ(cameraObject.transform().position(), (Vec3{1.0f, 1.0f, -5.0f}));
}

}  // namespace
