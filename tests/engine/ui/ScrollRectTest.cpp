#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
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
    s.step(400);
    EXPECT_EQ(s.scroll->velocity().y, 0.0f);
    float rest = s.y();
    s.step(10);
    EXPECT_EQ(s.y(), rest);
}

TEST(ScrollRectTest, StopMovementEndsTheThrow) {
    ScrollScene s;
    s.dragTouch({200, 250}, {200, 350}, 4);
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
    s.scroll->setNormalizedPosition({0, 0});
    EXPECT_NEAR(s.y(), 400.0f, 1e-3);
    s.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.0f, 1e-4);
    s.scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(s.y(), 200.0f, 1e-3);
}
