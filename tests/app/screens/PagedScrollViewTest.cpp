#include "app/screens/PagedScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/PageControl.h"
#include "app/screens/ScreenTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using app::PagedScrollView;

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// The velocity of a drag is measured over this time at 60 frames per second.
constexpr float dragTime = 0.01667f;
constexpr float pageWidth = 400.0f;
constexpr int pageCount = 5;
// The window's middle on the 540 x 960 screen, where the pop-up layer's units are pixels.
constexpr Vec2 middle{270.0f, 480.0f};

class PageRecorder : public Component, public app::IPagedScrollDelegate {
public:
    void pageUpdated(int page) override { heard.push_back(page); }
    std::vector<int> heard;
};

// Five pages of 400 x 600 behind a window in the middle of the screen. Page 0 has a button
// whose label takes hits of its own.
class PagedScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine.device().setScreenSize(540, 960);
        build();
        recorder = &t.create("recorder").addComponent<PageRecorder>();
        view().pageDelegate = recorder;
        t.step();
    }
    void build() {
        Scene::Batch batch(t.scene());
        auto& layer = app::buildPopupLayer(t.scene());
        parts = app::buildPagedScrollView(t.scene(), &layer, Vec2::zero(), {pageWidth, 600.0f}, pageCount);
        for (auto& page : parts.pages) page->addComponent<Image>();

        auto& buttonObject = t.scene().createRect("pageButton", parts.pages[0].get());
        buttonObject.rectTransform()->setSizeDelta({200.0f, 80.0f});
        buttonObject.rectTransform()->setAnchoredPosition({0.0f, -200.0f});
        buttonObject.addComponent<Image>();
        button = &buttonObject.addComponent<Button>();
        button->onClick().add([this] { ++presses; });
        auto& labelObject = t.scene().createRect("label", &buttonObject);
        labelObject.rectTransform()->setSizeDelta({60.0f, 30.0f});
        labelObject.addComponent<TextLabel>().setText("Go");
    }

    PagedScrollView& view() { return *parts.scrollView; }
    // The strip's place in the window, in window units (screen pixels here).
    Vec3 strip() { return view().transform().inverseTransformPoint(view().content->transform().position()); }
    Vec2 buttonCentre() {
        auto c = button->sceneObject().rectTransform()->worldCorners();
        return {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
    }
    // Press at `from`, then one movement a frame by each step. Every drag here opens with a
    // first movement past the drag threshold: the strip starts following from there.
    void press(Vec2 from) {
        at_ = from;
        t.pointer.touchDown(at_);
        t.step();
    }
    void move(Vec2 by, int times = 1) {
        for (int i = 0; i < times; ++i) {
            at_ += by;
            t.pointer.touchMove(at_);
            t.step();
        }
    }
    void release() {
        t.pointer.touchUp();
        t.step();
    }
    void settle() {
        for (int i = 0; i < 600 && view().transActive; ++i) t.step();
        t.step();
    }

    testing_support::TestEngine t{frameTime};
    app::PagedScrollParts parts;
    PageRecorder* recorder = nullptr;
    Button* button = nullptr;
    int presses = 0;
    Vec2 at_;
};

TEST_F(PagedScrollViewTest, TheTemplateShowsTheFirstPageWithItsDots) {
    EXPECT_EQ(view().pageWidth, pageWidth);
    EXPECT_EQ(view().maxPages, pageCount);
    EXPECT_EQ(strip().x, 0.0f);
    ASSERT_EQ(parts.pageControl->sceneObject().childCount(), static_cast<size_t>(pageCount));
    // Page k sits k windows to the right of the window, page 0 in it.
    for (int k = 0; k < pageCount; ++k) {
        auto c = parts.pages[static_cast<size_t>(k)]->rectTransform()->worldCorners();
        EXPECT_NEAR((c[0].x + c[2].x) / 2.0f, middle.x + pageWidth * k, 1e-3f) << "page " << k;
        EXPECT_NEAR(c[2].x - c[0].x, pageWidth, 1e-3f) << "page " << k;
    }
}

TEST_F(PagedScrollViewTest, ASlowDragSnapsToThePageItEndsOnAndTheSpringSettlesThere) {
    struct Case {
        const char* name;
        int steps;  // of 10 px to the left after the opening movement
        int page;
    };
    // The release comes after a last nudge of 1 px, so the throw adds only 3.6 units.
    const Case cases[] = {
        {"just past the middle of the next page", 20, 1},
        {"before the middle", 19, 0},
        {"past the middle of the page after next", 100, 3},
    };
    for (const auto& c : cases) {
        view().setPage(0, false);
        t.step();
        press({450.0f, 480.0f});
        move({-12.0f, 0.0f});
        move({-10.0f, 0.0f}, c.steps);
        move({-1.0f, 0.0f});
        EXPECT_NEAR(strip().x, -10.0f * c.steps - 1.0f, 1e-3f) << c.name;
        release();
        settle();
        EXPECT_EQ(view().curPage, c.page) << c.name;
        EXPECT_EQ(strip().x, -pageWidth * c.page) << c.name;
        EXPECT_FALSE(view().transActive) << c.name;
    }
}

TEST_F(PagedScrollViewTest, AThrowProjectsTheStoppingDistanceCappedAtHalfTheScreen) {
    struct Case {
        const char* name;
        float speed;  // px a frame, leftwards
        int frames;   // after the opening movement
        int page;
    };
    // 500 units a second stop 250 units on: from 341.7 that is 591.7 (page 1), from 350.1 it
    // is 600.1, past the half-way to page 2. A flick of 6000 units a second would go 36000 on,
    // but half the screen, 270, takes it from 200 only to 470 (page 1).
    const Case cases[] = {
        {"500 units a second, short of one and a half pages", 500.0f * dragTime, 41, 1},
        {"500 units a second, past one and a half pages", 500.0f * dragTime, 42, 2},
        {"a hard flick", 100.0f, 2, 1},
    };
    for (const auto& c : cases) {
        view().setPage(0, false);
        t.step();
        press({460.0f, 480.0f});
        move({-12.0f, 0.0f});
        move({-c.speed, 0.0f}, c.frames);
        EXPECT_NEAR(view().dragVel.x, -c.speed / dragTime, 0.05f) << c.name;
        release();
        EXPECT_EQ(view().transPosTgt.x, middle.x - pageWidth * c.page) << c.name;
        settle();
        EXPECT_EQ(view().curPage, c.page) << c.name;
    }
}

TEST_F(PagedScrollViewTest, TheDelegateHearsOfEachPageChangeAsTheStripPassesHalfWay) {
    press({450.0f, 480.0f});
    move({-12.0f, 0.0f});
    move({-10.0f, 0.0f}, 19);
    EXPECT_TRUE(recorder->heard.empty());
    move({-10.0f, 0.0f}, 2);  // 210: past half-way
    EXPECT_EQ(recorder->heard, std::vector<int>{1});
    EXPECT_EQ(parts.pageControl->page, 1);
    move({10.0f, 0.0f}, 2);  // back to 190
    EXPECT_EQ(recorder->heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(parts.pageControl->page, 0);
    release();
    settle();
    EXPECT_EQ(recorder->heard, (std::vector<int>{1, 0}));
}

TEST_F(PagedScrollViewTest, PagesOfPositionsRoundHalvesToEvenAndStayInRange) {
    struct Case {
        float pages;  // to the left of the window
        int page;
    };
    const Case cases[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 2},
                          {2.5f, 2}, {3.5f, 4},  {9.0f, 4}, {-3.0f, 0}};
    for (const auto& c : cases) {
        const Vec3 world{middle.x - pageWidth * c.pages, 123.0f, 0.0f};
        EXPECT_EQ(view().getPageForPosition(world), c.page) << c.pages << " pages to the left";
    }
}

TEST_F(PagedScrollViewTest, PagePositionsAreClampedAndFollowTheScrollAxes) {
    EXPECT_EQ(view().getPagePosition(2), (Vec3{-800.0f, 0.0f, 0.0f}));
    EXPECT_EQ(view().getPagePosition(-1), Vec3::zero());
    EXPECT_EQ(view().getPagePosition(7), (Vec3{-1600.0f, 0.0f, 0.0f}));
    view().scrollHorizontal = false;
    view().scrollVertical = true;
    EXPECT_EQ(view().getPagePosition(2), (Vec3{0.0f, -1200.0f, 0.0f}));
    view().scrollVertical = false;
    EXPECT_EQ(view().getPagePosition(1), (Vec3{-400.0f, -600.0f, 0.0f}));
}

// The spring is under-damped (about 0.68 of critical). Stepped once a frame at 60 frames a
// second it overshoots by about 2 % of the distance, less than the 5 % of its continuous form.
TEST_F(PagedScrollViewTest, FromRestTheSpringOvershootsAndEndsExactlyOnThePage) {
    view().setPage(1, true);
    EXPECT_EQ(view().transVel, Vec3::zero());
    float furthest = 0.0f;
    int frames = 0;
    while (view().transActive && frames < 600) {
        t.step();
        ++frames;
        furthest = std::min(furthest, strip().x);
    }
    EXPECT_FALSE(view().transActive);
    EXPECT_EQ(strip().x, -pageWidth);
    const float overshoot = (-furthest - pageWidth) / pageWidth;
    EXPECT_GT(overshoot, 0.015f);
    EXPECT_LT(overshoot, 0.06f);
    EXPECT_LT(frames, 120) << "settles within two seconds";
    EXPECT_EQ(view().curPage, 1);
    EXPECT_EQ(recorder->heard, std::vector<int>{1});
}

// A loaded machine or a sanitizer build runs at a few frames a second: the page still turns,
// from rest or thrown hard, and the strip never leaves the pages on its way.
TEST_F(PagedScrollViewTest, TheSpringSettlesOnItsPageAtAnyFrameTime) {
    for (const float milliseconds : {16.0f, 50.0f, 100.0f, 250.0f}) {
        for (const float thrown : {0.0f, -3000.0f, 3000.0f}) {
            SCOPED_TRACE(testing::Message() << milliseconds << " ms frames, thrown at " << thrown);
            t.backend.setFrameTime(frameTime);
            view().setPage(0, false);
            t.step();
            t.backend.setFrameTime(milliseconds / 1000.0f);
            view().dragVel = {thrown, 0.0f, 0.0f};
            view().setPage(2, true);
            float furthest = 0.0f;
            float nearest = 0.0f;
            int frames = 0;
            const int limit = static_cast<int>(3000.0f / milliseconds);
            while (view().transActive && frames < limit) {
                t.step();
                ++frames;
                furthest = std::min(furthest, strip().x);
                nearest = std::max(nearest, strip().x);
            }
            EXPECT_FALSE(view().transActive) << "settles within three seconds";
            EXPECT_EQ(strip().x, -2.0f * pageWidth);
            EXPECT_EQ(view().curPage, 2);
            EXPECT_GT(furthest, -3.5f * pageWidth) << "never past the next page but one";
            EXPECT_LT(nearest, 1.5f * pageWidth) << "never off the first page's far side";
        }
    }
    t.backend.setFrameTime(frameTime);
}

TEST_F(PagedScrollViewTest, ASetPageFromCodeAfterAFlingStartsWithTheFlingsVelocity) {
    press({460.0f, 480.0f});
    move({-12.0f, 0.0f});
    move({-30.0f, 0.0f}, 3);
    const Vec3 fling = view().dragVel;
    ASSERT_LT(fling.x, -1000.0f);
    release();
    t.step(5);
    view().setPage(3, true);
    EXPECT_EQ(view().transVel, fling);
    EXPECT_TRUE(view().transActive);
    settle();
    EXPECT_EQ(view().curPage, 3);
}

TEST_F(PagedScrollViewTest, ADragThatBeginsOnAPageButtonLeavesTheStripAndPressesOnlyOverTheButton) {
    struct Case {
        const char* name;
        Vec2 releaseOffset;  // from the button's middle, after dragging away and back
        int presses;
    };
    const Case cases[] = {
        {"lifted over the button", {70.0f, 0.0f}, 1},
        {"lifted beside the button", {0.0f, 150.0f}, 0},
        {"lifted over the button's label", {0.0f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        presses = 0;
        const Vec2 centre = buttonCentre();
        press(centre);
        move({-40.0f, 0.0f}, 3);
        EXPECT_EQ(strip().x, 0.0f) << c.name;
        EXPECT_FALSE(view().dragging) << c.name;
        at_ = centre + c.releaseOffset;
        t.pointer.touchMove(at_);
        t.step();
        release();
        EXPECT_EQ(presses, c.presses) << c.name;
        EXPECT_FALSE(view().dragStartButton) << c.name;
        EXPECT_EQ(strip().x, 0.0f) << c.name;
    }
    // A plain tap is the button's own click.
    press(buttonCentre() + Vec2{70.0f, 0.0f});
    release();
    EXPECT_EQ(presses, 1);
}

TEST_F(PagedScrollViewTest, DraggingAsksForTheHighFrameRateAndCodeDoesNot) {
    foundation::DeviceMonitor::highFPSTime = -100.0f;
    view().setPage(2, true);
    settle();
    EXPECT_EQ(foundation::DeviceMonitor::highFPSTime, -100.0f);
    press({300.0f, 480.0f});
    move({-12.0f, 0.0f});
    EXPECT_GT(foundation::DeviceMonitor::highFPSTime, 0.0f);
    release();
}

TEST_F(PagedScrollViewTest, WithOnlyVerticalScrollingTheStripMovesUpAndDownButStaysOnPageZero) {
    view().scrollHorizontal = false;
    view().scrollVertical = true;
    press({270.0f, 600.0f});
    move({-5.0f, -12.0f});
    move({-30.0f, -40.0f}, 10);
    EXPECT_EQ(strip().x, 0.0f);
    EXPECT_NEAR(strip().y, -400.0f, 1e-3f);
    EXPECT_EQ(view().dragVel.x, 0.0f);
    release();
    EXPECT_EQ(view().curPage, 0);
    EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(PagedScrollViewTest, ASecondFingerTakesTheStripOverFromWhereItIs) {
    press({450.0f, 480.0f});
    move({-12.0f, 0.0f});
    move({-10.0f, 0.0f}, 5);
    t.pointer.touchDown({100.0f, 300.0f}, 1);
    t.step();
    t.pointer.touchMove({200.0f, 300.0f}, 1);
    t.step();
    EXPECT_NEAR(strip().x, -50.0f, 1e-3f) << "no jump when the second finger's drag begins";
    t.pointer.touchMove({220.0f, 300.0f}, 1);
    t.step();
    EXPECT_NEAR(strip().x, -30.0f, 1e-3f);
    move({-10.0f, 0.0f}, 2);
    EXPECT_NEAR(strip().x, -30.0f, 1e-3f) << "the first finger no longer moves it";
    t.pointer.touchUp(1);
    t.step();
    EXPECT_FALSE(view().dragging);
    EXPECT_TRUE(view().transActive);
    release();
    settle();
    EXPECT_EQ(strip().x, 0.0f);
}

TEST_F(PagedScrollViewTest, WithoutContentDragsAndTransitionsDoNothing) {
    auto content = view().content;
    view().content.reset();
    press({450.0f, 480.0f});
    move({-12.0f, 0.0f});
    move({-50.0f, 0.0f}, 4);
    EXPECT_FALSE(view().dragging);
    release();
    view().setPage(2, false);
    t.step();
    EXPECT_EQ(view().curPage, 0);
    EXPECT_EQ(content->transform().position().x, middle.x);
}

TEST_F(PagedScrollViewTest, NextAndPreviousStopAtTheEnds) {
    view().prevPage(false);
    t.step();
    EXPECT_EQ(view().curPage, 0);
    for (int i = 0; i < pageCount + 2; ++i) {
        view().nextPage(false);
        t.step();
    }
    EXPECT_EQ(view().curPage, pageCount - 1);
    EXPECT_EQ(strip().x, -pageWidth * (pageCount - 1));
    view().prevPage();
    settle();
    EXPECT_EQ(view().curPage, pageCount - 2);
}

TEST_F(PagedScrollViewTest, AutomaticTurnsGoBackAndForthWhileIdle) {
    view().maxPages = 3;
    view().autoTime = 0.5f;
    t.step(60 * 12);
    // Each turn waits half a second of rest; at each end a wait turns the direction round.
    ASSERT_GE(recorder->heard.size(), 5u);
    EXPECT_EQ(std::vector<int>(recorder->heard.begin(), recorder->heard.begin() + 5),
              (std::vector<int>{1, 2, 1, 0, 1}));
}

}  // namespace
