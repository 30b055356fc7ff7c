/*
 * Moves scroll content with simulated touches and with direct calls, and checks where it ends up.
 * Dragging, the throw after release, the spring back past an end and the normalised position are
 * read from the content's anchored position; the last test uses hit tests through a mask instead.
 * In the vertical scene y is 0 with the strip's top in view and grows as the strip moves up, to
 * 600 - 200 = 400 at its bottom.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Mask.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {
// A 200 x 200 window over a 200 x 600 strip that scrolls vertically, its top at the window's top.
struct ScrollScene : UiScene {
    ScrollScene() {
        view = &image("view", {200, 300}, {200, 200});
        scroll = &view->addComponent<ScrollRect>();
        content = &scene().createRect("content", view);
        auto* rt = content->rectTransform();
        // With anchor and pivot both at the top middle, the anchored y is simply how far the
        // strip's top lies above the window's top.
        rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->setPivot({0.5f, 1.0f});
        rt->setSizeDelta({200, 600});
        rt->setAnchoredPosition({0, 0});
        content->addComponent<Image>();
        scroll->setContent(content);
        scroll->setHorizontal(false);
        step();
    }
    float y() const { return content->rectTransform()->anchoredPosition().y; }
    SceneObject* view;
    SceneObject* content;
    ScrollRect* scroll;
};
}  // namespace

TEST(ScrollRectTest, DragMovesTheContentAndInertiaCarriesItOnUntilItStops) {
    ScrollScene s;
    s.pointer.touchDown({200, 250});
    s.step();
    for (int i = 1; i <= 4; ++i) {
        // The 3 px of sideways drift per move show that the switched-off horizontal axis stays
        // put.
        s.pointer.touchMove({200.0f + 3 * i, 250.0f + 25 * i});
        s.step();
    }
    // The strip follows the finger from where the drag began (25 px up), on its own axis only.
    EXPECT_NEAR(s.y(), 75.0f, 1e-3);
    EXPECT_EQ(s.content->rectTransform()->anchoredPosition().x, 0.0f);
    s.pointer.touchUp();
    s.step();
    float afterRelease = s.y();
    EXPECT_GT(s.scroll->velocity().y, 0.0f);
    s.step(10);
    EXPECT_GT(s.y(), afterRelease + 10.0f);
    // Long enough for the throw to die out. The speed must reach exactly zero, or the strip would
    // keep creeping and the exact comparison below would fail.
    s.step(400);
    EXPECT_EQ(s.scroll->velocity().y, 0.0f);
    float rest = s.y();
    s.step(10);
    EXPECT_EQ(s.y(), rest);
}

TEST(ScrollRectTest, StopMovementEndsTheThrow) {
    ScrollScene s;
    s.dragTouch({200, 250}, {200, 350}, 4);
    // Comes right after the release, while the throw would still carry the strip on.
    s.scroll->stopMovement();
    float y = s.y();
    s.step(20);
    EXPECT_EQ(s.y(), y);
}

TEST(ScrollRectTest, DraggedPastTheEndItStretchesAndSpringsBack) {
    ScrollScene s;
    s.dragTouch({200, 350}, {200, 250}, 4);  // pulls the strip's top down, into the window
    EXPECT_LT(s.y(), -5.0f);
    EXPECT_GT(s.y(), -100.0f);  // rubber band: less than the finger moved
    s.backend.stepSeconds(1.5f);
    EXPECT_NEAR(s.y(), 0.0f, 0.01f);
    EXPECT_EQ(s.scroll->velocity().y, 0.0f);
}

TEST(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    std::vector<Vec2> heard;
    s.scroll->onValueChanged().add([&](Vec2 p) { heard.push_back(p); });
    // Zero is the bottom end, so the strip moves up by the full 400. The setter moves it at once,
    // and by the end of the next step the listener has heard exactly one change.
    s.scroll->setNormalizedPosition({0, 0});
    EXPECT_NEAR(s.y(), 400.0f, 1e-3);
    s.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.0f, 1e-4);
    s.scroll->setNormalizedPosition({0, 0.5f});
    // Halfway along the range of 400.
    EXPECT_NEAR(s.y(), 200.0f, 1e-3);
}

TEST(ScrollRectTest, WithAMaskOnItsViewportOnlyWhatLiesInTheWindowTakesHits) {
    // A paged strip: a 200 x 200 window (x 100..300) over three pages of its size side by side.
    UiScene s;
    auto& window = s.rect("window", {200, 300}, {200, 200});
    auto& scroll = window.addComponent<ScrollRect>();
    scroll.setVertical(false);
    // Without inertia and with unrestricted movement the strip stays where the finger leaves it:
    // nothing throws it on or pulls it back.
    scroll.setInertia(false);
    scroll.setMovementType(ScrollRect::MovementType::Unrestricted);
    auto& viewport = s.rect("viewport", {200, 300}, {200, 200}, &window);
    viewport.addComponent<Mask>();
    scroll.setViewport(&viewport);
    // The strip covers x 100..700, so page 0 fills the window and pages 1 and 2 lie to its right.
    auto& strip = s.rect("strip", {400, 300}, {600, 200}, &viewport);
    scroll.setContent(&strip);
    for (int k = 0; k < 3; ++k)
        s.image("page " + std::to_string(k), {200.0f + 200.0f * k, 300}, {200, 200}, &strip);
    s.step();
    auto hit = [&](Vec2 at) {
        s.engine.events().invalidate();
        SceneObject* o = s.engine.events().raycast(at);
        return o ? o->name() : std::string("nothing");
    };
    EXPECT_EQ(hit({200, 300}), "page 0");
    EXPECT_EQ(hit({350, 300}), "nothing") << "the next page, beside the window";

    // Swiped one page on (the strip follows the finger from where the drag begins).
    s.pointer.touchDown({250, 300});
    s.step();
    // This small move only starts the drag. The next one, from 230 to 30, shifts the strip by 200,
    // exactly one page.
    s.pointer.touchMove({230, 300});
    s.step();
    s.pointer.touchMove({30, 300});
    s.step();
    s.pointer.touchUp();
    s.step();
    EXPECT_EQ(hit({200, 300}), "page 1");
    // Page 0 now covers x -100..100 and page 2 covers x 300..500, so both lie outside the window.
    EXPECT_EQ(hit({50, 300}), "nothing") << "the page before, beside the window";
    EXPECT_EQ(hit({350, 300}), "nothing") << "the page after, beside the window";
    // Just inside the window's right edge at 300.
    EXPECT_EQ(hit({299, 300}), "page 1");
}
