#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

TEST(CanvasTest, ScaleWithScreenSizeFitsTheWholeReferenceOnAnyScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f, 2.0f},  // twice the reference width
        {1080, 1920, 1.0f, 2.0f},
        {1080, 1440, 1.0f, 1.5f},             // a wider screen: height match
        {1080, 1440, 0.0f, 1.5f},             //   width match would cut the top and bottom off
        {1080, 1440, 0.5f, 1.5f},             //   and so would the blend
        {1080, 2400, 0.0f, 2.0f},             // a narrower screen: width match
        {1080, 2400, 1.0f, 2.0f},             //   height match would cut the sides off
        {1080, 2400, 0.5f, 2.0f},             //   and so would the blend
        {420, 900, 0.5f, 420.0f / 540.0f},    // a 20:9 phone: letterboxed
        {640, 600, 0.5f, 600.0f / 960.0f},    // squat windows: pillarboxed
        {960, 540, 0.5f, 540.0f / 960.0f},
        {270, 480, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.engine.device().setScreenSize(c.width, c.height);
        auto& object = t.scene().createRect("canvas");
        auto& canvas = object.addComponent<Canvas>();
        canvas.setReferenceResolution({540, 960});
        canvas.setMatchWidthOrHeight(c.match);
        canvas.updateForScreen();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4)
            << c.width << "x" << c.height << " match " << c.match;
        // Canvas units times the scale cover the screen exactly, origin bottom-left.
        auto corners = object.rectTransform()->worldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2);
        EXPECT_NEAR(corners[0].y, 0, 1e-2);
        EXPECT_NEAR(corners[2].x, c.width, 1e-2);
        EXPECT_NEAR(corners[2].y, c.height, 1e-2);
    }
}

TEST(CanvasTest, FollowsTheScreenWhenItChangesAndLeavesWorldSpaceAlone) {
    TestEngine t;
    t.engine.device().setScreenSize(540, 960);
    auto& overlay = t.scene().createRect("overlay");
    auto& canvas = overlay.addComponent<Canvas>();
    canvas.setReferenceResolution({540, 960});
    t.step();
    t.engine.device().setScreenSize(1080, 1920);
    t.step();
    EXPECT_NEAR(canvas.scaleFactor(), 2.0f, 1e-4);
    EXPECT_NEAR(overlay.rectTransform()->worldCorners()[2].x, 1080, 1e-2);
    // Turned on its side the screen fits the portrait design by its height.
    t.engine.device().setScreenSize(960, 540);
    t.step();
    EXPECT_NEAR(canvas.scaleFactor(), 540.0f / 960.0f, 1e-4);
    EXPECT_NEAR(overlay.rectTransform()->worldCorners()[2].x, 960, 1e-2);

    auto& world = t.scene().createRect("world");
    world.transform().setPosition({5, 6, 7});
    {
        Scene::Batch batch(t.scene());
        world.addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
    }
    t.step();
    EXPECT_EQ(world.transform().position(), (Vec3{5, 6, 7}));
    EXPECT_EQ(world.getComponent<Canvas>()->scaleFactor(), 1.0f);
}
