/*
 * Drives the static calls of TransitionView one frame at a time and compares the curtain's place,
 * colour and blocking with the eased curves. Scenes are registered as builders that count their
 * runs, so a test can name the very frame in which a load happens. The curtain is found through
 * TransitionView::Instance, which a scene load can empty or point at another curtain. A second
 * fixture keeps one curtain alive across loads instead of building one with each scene.
 */
#include "app/screens/TransitionView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/screens/ScreenTemplates.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"
#include "tests/app/screens/ScreenTestSupport.h"

using namespace engine;
using app::TransitionView;
using foundation::Anims;
using foundation::Colors;

namespace {

// At this step a 0.4 s slide takes 24 frames and a 0.1 s slide 6. Whatever follows a slide, a
// load, a completion or the hiding, comes one frame later, which gives the steps of 25 and 7
// below.
constexpr float frameTime = 1.0f / 60.0f;
// The pop-up layer's reference screen is 540 wide, so on this screen the curtain is 540 of
// the layer's units wide and the screen 1080 pixels: the two slide distances differ.
constexpr int screenW = 1080;
constexpr int screenH = 1920;
constexpr float curtainWidth = 540.0f;
// This point lies on the scene's full-screen button and, once the slide is over, on the curtain,
// so a tap here shows which of the two takes the touch.
const Vec2 screenCentre{screenW / 2.0f, screenH / 2.0f};

// Starts in "home". "home" and "game" each build a curtain of their own, while "bare" has none and
// stands for a scene without a transition.
class TransitionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine.device().setScreenSize(screenW, screenH);
        addScene("home", true);
        addScene("game", true);
        addScene("bare", false);
        scenes().loadNow("home");
    }

    void addScene(const std::string& name, bool withCurtain) {
        // The builder runs at each load, long after addScene has returned, so it holds its own
        // copy of the name.
        scenes().add(name, [this, name, withCurtain](Scene& scene) {
            ++builds[name];
            auto parts = screentest::buildSceneUnderPopups(scene, presses);
            if (withCurtain) app::buildTransitionView(scene, parts.popupLayer);
        });
    }

    SceneManager& scenes() { return t.engine.scenes(); }
    // Needs a live Instance, so tests in "bare" must not call it, nor covering() or hidden(),
    // which go through it. After a load it gives the new scene's curtain.
    TransitionView& curtain() { return *TransitionView::Instance; }
    float curtainX() { return curtain().transform().localPosition().x; }
    Color curtainColor() { return curtain().images.at(0)->color(); }
    // Position is left out on purpose: a curtain still waiting beside the screen already counts,
    // because it blocks touches from the start of its slide.
    bool covering() {
        auto& c = curtain();
        return c.sceneObject().activeSelf() && c.canvasGroup->alpha() == 1.0f &&
               c.canvasGroup->blocksRaycasts();
    }
    // Not simply the opposite of covering(): all three settings must be off, so a curtain left
    // half switched fails both checks.
    bool hidden() {
        auto& c = curtain();
        return !c.sceneObject().activeSelf() && c.canvasGroup->alpha() == 0.0f &&
               !c.canvasGroup->blocksRaycasts();
    }

    testing_support::TestEngine t{frameTime};
    // Reading a name that was never built gives 0, which lets tests ask for a count before the
    // first load.
    std::map<std::string, int> builds;
    int presses = 0;
};

TEST_F(TransitionViewTest, ANewCurtainIsTheInstanceAndHidden) {
    ASSERT_TRUE(TransitionView::Instance);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(curtain().images.size(), 1u);
}

TEST_F(TransitionViewTest, SceneChangeSlidesTheCurtainInThenLoadsBehindIt) {
    // Set low so that the 60 expected below can only come from the scene change.
    t.engine.clock().setTargetFrameRate(30);
    TransitionView::LoadScene(scenes(), true, "game");

    EXPECT_TRUE(covering());
    EXPECT_EQ(curtainColor(), Colors::black(1.0f));
    EXPECT_EQ(curtainX(), curtainWidth);
    EXPECT_EQ(t.engine.clock().targetFrameRate(), 60);
    // A Ref turns false once its object is destroyed, which is how the end of the old curtain is
    // seen after the load.
    const Ref<TransitionView> old = TransitionView::Instance;
    // 0.4 s of frames, each placing the curtain along the ease-out curve; the load waits for
    // the frame after the last one.
    for (int frame = 1; frame <= 24; ++frame) {
        t.step();
        const float expected =
            curtainWidth * (1.0f - Anims::getPct(frame * frameTime, 0.4f, Anims::Modes::EaseOut));
        EXPECT_NEAR(curtainX(), expected, 0.01f) << "frame " << frame;
        EXPECT_EQ(builds["game"], 0) << "frame " << frame;
    }
    // 24 frames of 1/60 s make up the full 0.4 s, so the curtain is exactly in place while the
    // load is still one frame away.
    EXPECT_EQ(curtainX(), 0.0f);
    t.step();
    EXPECT_EQ(builds["game"], 1);
    EXPECT_EQ(scenes().activeScene(), "game");
    // The old curtain went with its scene; the new scene shows its own, hidden.
    EXPECT_FALSE(old);
    ASSERT_TRUE(TransitionView::Instance);
    EXPECT_NE(TransitionView::Instance, old);
    EXPECT_TRUE(hidden());
}

TEST_F(TransitionViewTest, SceneChangeTakesTheGivenColor) {
    // An alpha below one shows that the colour is taken as given, alpha included.
    const Color teal{0.1f, 0.5f, 0.5f, 0.8f};
    TransitionView::LoadScene(scenes(), true, "game", teal);
    EXPECT_EQ(curtainColor(), teal);
}

TEST_F(TransitionViewTest, LoadsAtOnceWhenNotAnimatedOrWithoutACurtain) {
    // Even without animation the load is only requested here; the scene is built in the next step.
    TransitionView::LoadScene(scenes(), false, "game");
    EXPECT_TRUE(hidden());  // untouched
    EXPECT_EQ(scenes().pendingLoad(), "game");
    t.step();
    EXPECT_EQ(builds["game"], 1);

    // Leaves Instance empty, so the animated change that follows has nothing to slide and requests
    // its load at once.
    TransitionView::LoadScene(scenes(), false, "bare");
    t.step();
    ASSERT_FALSE(TransitionView::Instance);
    TransitionView::LoadScene(scenes(), true, "home");
    EXPECT_EQ(scenes().pendingLoad(), "home");
    t.step();
    EXPECT_EQ(scenes().activeScene(), "home");
}

TEST_F(TransitionViewTest, AnUnknownSceneIsLoggedOnceAndTheScreenStaysAsItWas) {
    struct Case {
        const char* name;
        bool animated;
        bool withCurtain;
    };
    const Case cases[] = {
        {"animated, behind the curtain", true, true},
        {"not animated", false, true},
        {"animated without a curtain", true, false},
    };
    for (const auto& c : cases) {
        scenes().loadNow(c.withCurtain ? "home" : "bare");
        const std::string before = scenes().activeScene();
        // A reload of the same scene would leave its name unchanged; only the build count would
        // show it.
        const int buildsBefore = builds[before];
        LogCapture log;
        TransitionView::LoadScene(scenes(), c.animated, "nowhere");
        // hidden() needs an Instance, and "bare" has none.
        if (c.withCurtain) {
            EXPECT_TRUE(hidden()) << c.name;
        }
        // Longer than the 25 frames of an animated change, so a late load or a second error would
        // still be caught.
        t.step(40);
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.contains(LogLevel::Error, "'nowhere'")) << c.name;
        EXPECT_EQ(scenes().activeScene(), before) << c.name;
        EXPECT_EQ(builds[before], buildsBefore) << c.name;
        if (c.withCurtain) {
            EXPECT_TRUE(hidden()) << c.name;
        }
    }
}

TEST_F(TransitionViewTest, BlockerCoversThenCallsItsCompletion) {
    const Color red = Colors::red(1.0f);
    int calls = 0;
    TransitionView::ShowBlocker(
        red, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);  // before it returns
    EXPECT_TRUE(covering());
    EXPECT_EQ(curtainX(), 0.0f);
    EXPECT_EQ(curtainColor(), red);

    // Back to hidden, so that the animated run below starts afresh; ShowBlocker animates when its
    // last argument is left out.
    TransitionView::HideBlocker(false);
    calls = 0;
    TransitionView::ShowBlocker(red, [&] { ++calls; });
    EXPECT_TRUE(covering());
    EXPECT_EQ(curtainX(), static_cast<float>(screenW));  // the screen width, not its own
    EXPECT_EQ(calls, 0);
    // 0.1 s of eased frames, then the completion one frame after the last.
    for (int frame = 1; frame <= 6; ++frame) {
        t.step();
        const float expected =
            screenW * (1.0f - Anims::getPct(frame * frameTime, 0.1f, Anims::Modes::EaseInOut));
        EXPECT_NEAR(curtainX(), expected, 0.01f) << "frame " << frame;
        EXPECT_EQ(calls, 0) << "frame " << frame;
    }
    t.step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(covering());
    // Goes on well past the slide to show that the completion is not called again.
    t.step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionViewTest, BlockerWithoutACompletionOnlyCovers) {
    TransitionView::ShowBlocker(Colors::blue(1.0f), nullptr);
    t.step(20);
    EXPECT_TRUE(covering());
    EXPECT_EQ(curtainX(), 0.0f);
    // A blocker by itself asks for no scene load.
    EXPECT_EQ(scenes().pendingLoad(), std::nullopt);
}

TEST_F(TransitionViewTest, BlockerWithoutACurtainStillRunsItsCompletion) {
    scenes().loadNow("bare");
    ASSERT_FALSE(TransitionView::Instance);
    for (bool animated : {true, false}) {
        LogCapture log;
        int calls = 0;
        // With nothing to slide, the completion runs before the call returns, animated or not, so
        // no caller is left waiting for it.
        TransitionView::ShowBlocker(
            Colors::black(1.0f), [&] { ++calls; }, animated);
        EXPECT_EQ(calls, 1) << animated;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << animated;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "no curtain")) << animated;
        // A capture of its own, so that the count is for the call without a completion, which must
        // warn as well.
        LogCapture quiet;
        TransitionView::ShowBlocker(Colors::black(1.0f), nullptr, animated);
        EXPECT_EQ(quiet.count(LogLevel::Warning), 1u) << animated;
    }
}

TEST_F(TransitionViewTest, AnimatedRemovalTurnsBlackAndSlidesOutToTheRight) {
    TransitionView::ShowBlocker(Colors::orange(1.0f), nullptr, false);
    t.engine.clock().setTargetFrameRate(30);
    TransitionView::HideBlocker(true);
    // The change from orange to black comes at once, before the first frame of the slide.
    EXPECT_EQ(curtainColor(), Colors::black(1.0f));
    EXPECT_TRUE(covering());
    EXPECT_EQ(t.engine.clock().targetFrameRate(), 60);
    for (int frame = 1; frame <= 6; ++frame) {
        t.step();
        const float expected = screenW * Anims::getPct(frame * frameTime, 0.1f, Anims::Modes::EaseIn);
        EXPECT_NEAR(curtainX(), expected, 0.01f) << "frame " << frame;
        EXPECT_TRUE(covering()) << "frame " << frame;
    }
    // Frame 6 ends the slide with the curtain a full 1080 units out yet still blocking; it is
    // switched off only in this seventh frame.
    t.step();
    EXPECT_TRUE(hidden());
}

TEST_F(TransitionViewTest, PlainRemovalHidesWithoutMoving) {
    TransitionView::ShowBlocker(Colors::green(1.0f), nullptr);
    // Half of the six-frame slide, so the curtain is caught on its way; plain removal must leave
    // both its place and its colour alone.
    t.step(3);
    const float x = curtainX();
    TransitionView::HideBlocker(false);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(curtainX(), x);
    EXPECT_EQ(curtainColor(), Colors::green(1.0f));
}

// Unlike ShowBlocker, which warns when there is no curtain, these calls stay silent. The ten steps
// give any delayed effect time to reach the log.
TEST_F(TransitionViewTest, RemovalAndPreparationDoNothingWithoutACurtain) {
    scenes().loadNow("bare");
    LogCapture log;
    TransitionView::HideBlocker(true);
    TransitionView::HideBlocker(false);
    TransitionView::PrepareForGame();
    t.step(10);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TransitionViewTest, PreparingForAGameStopsAPendingSceneChange) {
    // A view placed in the layer after the curtain; the curtain must come back on top of it.
    t.engine.scene().createRect("late", curtain().sceneObject().parent());
    ASSERT_EQ(curtain().sceneObject().siblingIndex(), 0);
    TransitionView::LoadScene(scenes(), true, "game");
    // Only 10 of the 24 slide frames have passed, so the load has not been requested yet when the
    // preparation cancels it.
    t.step(10);
    TransitionView::PrepareForGame();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(curtain().sceneObject().siblingIndex(), 1);
    // Far beyond the frame in which the load would have come.
    t.step(60);
    EXPECT_EQ(builds["game"], 0);
    EXPECT_EQ(scenes().activeScene(), "home");
    EXPECT_TRUE(hidden());
}

TEST_F(TransitionViewTest, APlainCurtainSlidesByTheScreenWidth) {
    // Made with create, not createRect, so the slide starts from the screen's 1080 and not from a
    // width of its own. Adding the component also takes Instance over from the curtain of "home".
    auto& object = t.engine.scene().create("plainCurtain");
    auto& plain = object.addComponent<TransitionView>();
    ASSERT_EQ(TransitionView::Instance, Ref<TransitionView>(plain));
    TransitionView::LoadScene(scenes(), true, "game");
    EXPECT_EQ(plain.transform().localPosition().x, static_cast<float>(screenW));
    t.step(25);
    EXPECT_EQ(scenes().activeScene(), "game");
}

TEST_F(TransitionViewTest, TouchesStopAtTheCurtainWhileItCovers) {
    // First a tap with the curtain hidden, to show that the button can be reached at all.
    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 1);

    TransitionView::ShowBlocker(Colors::black(1.0f), nullptr);
    t.step(7);
    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 1);

    TransitionView::HideBlocker(true);
    t.step(7);
    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 2);

    // Behind a scene change the old scene takes no touch either, up to its end.
    TransitionView::LoadScene(scenes(), true, "game");
    // The tap itself takes two frames, so 22 + 2 = 24: the release falls on the last frame before
    // the load, with the old scene still in place.
    t.step(22);
    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 2);
}

// A curtain in a pop-up layer kept across loads: the same curtain covers the change, is
// still the instance in the new scene and still covers it, until that scene clears it.
class KeptCurtainTest : public TransitionViewTest {
protected:
    // Leaves out the base SetUp, whose scenes bring their own curtains. Here neither scene has
    // one, so the kept curtain has no rival for Instance.
    void SetUp() override {
        t.engine.device().setScreenSize(screenW, screenH);
        scenes().add("game", [this](Scene& scene) {
            ++builds["game"];
            screentest::buildSceneUnderPopups(scene, presses);
        });
        scenes().add("home", [this](Scene& scene) {
            ++builds["home"];
            screentest::buildSceneUnderPopups(scene, presses);
        });
        scenes().loadNow("home");
        // One above the sorting order of the scenes' own pop-up layers, so that the kept curtain
        // lies over those too.
        auto& layer = app::buildPopupLayer(t.engine.scene(), app::popupSortingOrder + 1);
        layer.keepAcrossLoads();
        kept = &app::buildTransitionView(t.engine.scene(), &layer);
    }
    // Turns false if the curtain is ever destroyed, so the tests can tell that it outlived a load.
    Ref<TransitionView> kept;
};

TEST_F(KeptCurtainTest, TheSameCurtainServesEverySceneChange) {
    for (const char* next : {"game", "home", "game"}) {
        TransitionView::LoadScene(scenes(), true, next);
        t.step(25);
        ASSERT_EQ(scenes().activeScene(), next);
        ASSERT_TRUE(kept);
        EXPECT_EQ(TransitionView::Instance, kept);
        // The load does not clear a kept curtain: the new scene stays covered and takes no taps
        // until HideBlocker is called.
        EXPECT_TRUE(covering()) << next;
        screentest::tap(t, screenCentre);
        EXPECT_EQ(presses, 0) << next;
        TransitionView::HideBlocker(true);
        t.step(7);
        EXPECT_TRUE(hidden()) << next;
    }
    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 1);
}

// The curtain built during the load becomes the Instance although the kept one is still alive.
// hidden() therefore looks at the new scene's curtain here.
TEST_F(KeptCurtainTest, ASceneWithItsOwnCurtainTakesOver) {
    scenes().add("own", [this](Scene& scene) {
        auto parts = screentest::buildSceneUnderPopups(scene, presses);
        app::buildTransitionView(scene, parts.popupLayer);
    });
    TransitionView::LoadScene(scenes(), true, "own");
    t.step(25);
    ASSERT_TRUE(kept);
    EXPECT_NE(TransitionView::Instance, kept);
    EXPECT_TRUE(hidden());
}

}  // namespace
