/*
 * Checks how SmartCanvas sorts screens into kinds and fits its rectangle to the screen once, on
 * creation. The static queries read the simulated device's size. A new canvas writes its own
 * override offsets into the class-wide ones, then takes either tablet anchors or the safe offsets
 * for the orientation, and becomes Instance. The class-wide offsets outlive a canvas, so the
 * fixture sets them before each test, and a test must set the screen size before it creates a
 * canvas.
 */
#include "foundation/device/SmartCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::RectTransform;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

class SmartCanvasTest : public ::testing::Test {
public:
    TestEngine t;

    void SetUp() override {
        SmartCanvas::sLandscapeSafeOffsetMin = {30.0f, 10.0f};
        SmartCanvas::sLandscapeSafeOffsetMax = {5.0f, 5.0f};
        // Deliberately unlike a new canvas's own portrait pair, whose lower offset is 10: a test
        // can tell whether a canvas has written its values yet.
        SmartCanvas::sPortraitSafeOffsetMin = {0.0f, 35.0f};
        SmartCanvas::sPortraitSafeOffsetMax = {0.0f, -50.0f};
    }
    // A stretched canvas rectangle as a scene builds it, with `setup` run before its creation.
    SmartCanvas& canvas(const std::function<void(SmartCanvas&)>& setup = {}) {
        // Lasts until the function returns, so the fields changed by setup are in place when the
        // canvas adjusts itself, and the caller receives it already adjusted. The scene owns it.
        engine::Scene::Batch batch(t.scene());
        auto& o = t.scene().createRect("canvas");
        o.rectTransform()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        o.rectTransform()->setSizeDelta({0.0f, 0.0f});
        auto& c = o.addComponent<SmartCanvas>();
        if (setup) setup(c);
        return c;
    }
};

TEST_F(SmartCanvasTest, ScreenKinds) {
    struct Case {
        int w, h;
        bool tablet, safeArea, landscape;
    };
    // A screen is tablet-like from a width of 197 / 300 of its height, about 0.657: 394 x 600 lies
    // exactly on the limit and counts, 196 x 300 lies just under it and does not. The safe area is
    // used on the screens below the limit and on three notched landscape sizes, which are
    // tablet-like as well, so neither answer can be derived from the other.
    const Case cases[] = {
        {540, 960, false, true, false},    // the desktop window: a phone
        {1080, 1920, false, true, false},  // 0.5625
        {1536, 2048, true, false, false},  // 0.75
        {2436, 1125, true, true, true},    // landscape, but a notched screen
        {1125, 2436, false, true, false},
        {2688, 1242, true, true, true},
        {1792, 828, true, true, true},
        {1920, 1080, true, false, true},  // every landscape screen is tablet-like
        {197, 300, true, false, false},   // exactly 197/300
        {394, 600, true, false, false},
        {196, 300, false, true, false},
        {1000, 1000, true, false, false},  // square: not landscape
    };
    for (const auto& c : cases) {
        t.engine.device().setScreenSize(c.w, c.h);
        const std::string screen = std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_EQ(SmartCanvas::isTablet(), c.tablet) << screen;
        EXPECT_EQ(SmartCanvas::useSafeArea(), c.safeArea) << screen;
        EXPECT_EQ(SmartCanvas::isLandscape(), c.landscape) << screen;
        EXPECT_EQ(SmartCanvas::resolution(), (Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}))
            << screen;
        EXPECT_FLOAT_EQ(SmartCanvas::aspect(), static_cast<float>(c.w) / static_cast<float>(c.h)) << screen;
    }
}

TEST_F(SmartCanvasTest, AdjustsItsRectangleOnceForTheScreen) {
    struct Case {
        int w, h;
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // On 1080 x 1920 the offsets are 10 and 0, not the 35 and -50 from SetUp, because the canvas
    // writes its own pair over the class-wide one before it applies it. The tablet anchors keep
    // the middle 80 percent of the width and leave the offsets at zero.
    const Case cases[] = {
        {1080, 1920, {0, 0}, {1, 1}, {0, 10}, {0, 0}},       // portrait safe offsets (Android pair)
        {1536, 2048, {0.1f, 0}, {0.9f, 1}, {0, 0}, {0, 0}},  // tablet anchors
        {2436, 1125, {0, 0}, {1, 1}, {30, 10}, {5, 5}},      // landscape safe offsets
        {1920, 1080, {0.1f, 0}, {0.9f, 1}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        t.engine.device().setScreenSize(c.w, c.h);
        RectTransform& rect = *canvas().mTransform;
        const std::string screen = std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_EQ(rect.anchorMin(), c.anchorMin) << screen;
        EXPECT_EQ(rect.anchorMax(), c.anchorMax) << screen;
        EXPECT_EQ(rect.offsetMin(), c.offsetMin) << screen;
        EXPECT_EQ(rect.offsetMax(), c.offsetMax) << screen;

        // Swapping the sides changes the kind: 1080 x 1920 becomes 1920 x 1080, where a second
        // adjustment would replace the offset of 10 with 0.
        t.engine.device().setScreenSize(c.h, c.w);
        t.step(3);
        EXPECT_EQ(rect.offsetMin(), c.offsetMin) << screen << ": a later turn does not redo it";
    }
}

TEST_F(SmartCanvasTest, EachCanvasSetsTheClassWideOffsetsFromItsOwn) {
    EXPECT_EQ(SmartCanvas::sPortraitSafeOffsetMin, (Vec2{0.0f, 35.0f})) << "before the first canvas";
    t.engine.device().setScreenSize(1080, 1920);
    auto& first = canvas([](SmartCanvas& c) {
        c.overridePortraitSafeMinAndroid = {4.0f, 20.0f};
        c.overridePortraitSafeMaxAndroid = {-4.0f, -8.0f};
        c.overridePortraitSafeMin = {99.0f, 99.0f};  // not read here
        c.overrideLandscapeSafeMin = {40.0f, 12.0f};
        c.overrideLandscapeSafeMax = {6.0f, 7.0f};
    });
    EXPECT_EQ(first.mTransform->offsetMin(), (Vec2{4.0f, 20.0f}));
    EXPECT_EQ(first.mTransform->offsetMax(), (Vec2{-4.0f, -8.0f}));
    EXPECT_EQ(SmartCanvas::sPortraitSafeOffsetMin, (Vec2{4.0f, 20.0f}));
    // The landscape pair is stored too, though this screen is portrait: a canvas writes both pairs
    // whatever the screen.
    EXPECT_EQ(SmartCanvas::sLandscapeSafeOffsetMin, (Vec2{40.0f, 12.0f}));
    EXPECT_EQ(SmartCanvas::sLandscapeSafeOffsetMax, (Vec2{6.0f, 7.0f}));

    // Created without overrides, yet it still writes: its defaults replace the first canvas's
    // values, they do not leave them standing.
    canvas();
    EXPECT_EQ(SmartCanvas::sPortraitSafeOffsetMin, (Vec2{0.0f, 10.0f})) << "the next one's defaults win";
    EXPECT_EQ(SmartCanvas::sLandscapeSafeOffsetMin, (Vec2{30.0f, 10.0f}));
}

TEST_F(SmartCanvasTest, InstanceIsTheLastCreatedUntilItIsDestroyed) {
    auto& first = canvas();
    EXPECT_EQ(SmartCanvas::Instance.get(), &first);
    auto& second = canvas();
    EXPECT_EQ(SmartCanvas::Instance.get(), &second);
    t.scene().destroyNow(first.sceneObject());
    // A canvas that goes clears Instance only if it is the one held there; otherwise destroying an
    // old canvas would drop the current one.
    EXPECT_EQ(SmartCanvas::Instance.get(), &second) << "another canvas going leaves it";
    t.scene().destroyNow(second.sceneObject());
    EXPECT_FALSE(SmartCanvas::Instance);
}

TEST_F(SmartCanvasTest, LimitScreenResolutionKeepsTheAspectAt1080High) {
    struct Case {
        int w, h, newW, newH;
    };
    // The new width is w * 1080 / h, rounded: 1440 * 1080 / 2960 = 525.4 gives 525. Screens at or
    // below 1080 high keep their size, so 540 x 960 is not scaled up.
    const Case cases[] = {
        {1440, 2960, 525, 1080},  {1080, 1920, 608, 1080},   // 607.5 rounds half to even
        {2560, 1440, 1920, 1080}, {1920, 1080, 1920, 1080},  // 1080 high already: unchanged
        {540, 960, 540, 960},
    };
    auto& c = canvas();
    for (const auto& k : cases) {
        // The call under test writes its result back to the device, so the size is set again for
        // each case; one canvas serves them all.
        t.engine.device().setScreenSize(k.w, k.h);
        c.limitScreenResolution();
        EXPECT_EQ(t.engine.device().screenWidth, k.newW) << k.w << " x " << k.h;
        EXPECT_EQ(t.engine.device().screenHeight, k.newH) << k.w << " x " << k.h;
    }
}

}  // namespace
