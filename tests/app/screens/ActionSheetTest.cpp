/*
 * Runs the action sheet frame by frame at 60 frames per second and checks its motion, its hidden
 * and shown states and the choices it passes on. The sheet is built in a popup layer over a scene
 * button, so a tap that gets past it is counted. Two logging delegates record what they hear,
 * which shows who receives a choice. Positions are compared with the panel's resting place,
 * measured once after the first frame.
 */
#include "app/screens/ActionSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/ActionSheetTemplate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "tests/app/screens/ScreenTestSupport.h"

using namespace engine;
using app::ActionSheet;
using foundation::Anims;

namespace {

constexpr float frameTime = 1.0f / 60.0f;

class ChoiceLog : public Component, public app::IActionSheetDelegate {
public:
    void actionSheetSelected(int index) override { heard.push_back("selected " + std::to_string(index)); }
    void actionSheetCanceled() override { heard.push_back("canceled"); }
    std::vector<std::string> heard;
};

// A sort-order sheet over a scene whose full-screen button counts its presses.
class ActionSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine.device().setScreenSize(540, 960);
        {
            Scene::Batch batch(t.scene());
            auto scene = screentest::buildSceneUnderPopups(t.scene(), scenePresses);
            parts =
                app::buildActionSheet(t.scene(), scene.popupLayer, {"Sort by", {"Name", "Score", "Date"}});
            log = &t.create("log").addComponent<ChoiceLog>();
            other = &t.create("other").addComponent<ChoiceLog>();
        }
        t.step();
        // Taken after a frame has run, and before a show can move the panel; the motion tests
        // measure their 100 unit offset from here.
        rest = panelPosition();
    }

    ActionSheet& sheet() { return *parts.sheet; }
    float alpha() { return sheet().canvasGroup->alpha(); }
    Vec3 panelPosition() { return sheet().dialogTransform->transform().position(); }
    bool active() { return sheet().sceneObject().activeSelf(); }
    static Vec2 centreOf(const SceneObject& object) {
        auto c = object.rectTransform()->worldCorners();
        return {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
    }

    testing_support::TestEngine t{frameTime};
    app::ActionSheetParts parts;
    ChoiceLog* log = nullptr;
    ChoiceLog* other = nullptr;
    Vec3 rest;
    int scenePresses = 0;
};

TEST_F(ActionSheetTest, TheTemplateIsBuiltHiddenWithTheHeaderOverItsButtons) {
    EXPECT_FALSE(active());
    EXPECT_FALSE(sheet().shown);
    EXPECT_EQ(parts.header->text(), "Sort by");
    EXPECT_EQ(sheet().header, parts.header);
    ASSERT_EQ(parts.options.size(), 3u);
    // Walks down the sheet: each centre must lie below the one before it, starting at the header
    // and ending with Cancel.
    float above = centreOf(parts.header->sceneObject()).y;
    for (const auto& option : parts.options) {
        const float y = centreOf(option->sceneObject()).y;
        EXPECT_LT(y, above);
        above = y;
    }
    EXPECT_LT(centreOf(parts.cancel->sceneObject()).y, above);
    // The sheet is still inactive here, so the search has to include inactive objects.
    EXPECT_EQ(parts.options[1]->sceneObject().getComponentInChildren<TextLabel>(true)->text(), "Score");
    // The panel stands on the bottom of the screen, inside it.
    auto c = sheet().sceneObject().rectTransform()->worldCorners();
    EXPECT_GT(c[0].x, 0.0f);
    EXPECT_LT(c[2].x, 540.0f);
    EXPECT_GT(c[0].y, 0.0f);
    EXPECT_LT(c[2].y, 480.0f);
}

TEST_F(ActionSheetTest, AnimatedShowRisesAndFadesInThenAnimatedHideSinksAndPutsThePanelBack) {
    sheet().show(true, log);
    EXPECT_TRUE(active());
    EXPECT_TRUE(sheet().shown);
    // The show takes 0.6 s, which is 36 frames. The values are checked before the step, so show
    // itself must already have applied frame 1. With v at 0.25 the alpha is 0.25 and the panel
    // sits 75 below its rest; at frame 36 v is 1 and the offset is 0.
    for (int frame = 1; frame <= 36; ++frame) {
        const float v = Anims::getPct(frame * frameTime, 0.6f, Anims::Modes::EaseOut);
        EXPECT_NEAR(alpha(), v, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(panelPosition().y, rest.y - 100.0f * (1.0f - v), 1e-3f) << "frame " << frame;
        t.step();
    }
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(panelPosition(), rest);

    sheet().hide(true);
    EXPECT_FALSE(sheet().shown);
    // The hide takes 0.3 s, or 18 frames. At frame 18 the panel is transparent and 100 below its
    // rest but still active; the step after that deactivates the sheet and puts the panel back,
    // ready for the next show.
    for (int frame = 1; frame <= 18; ++frame) {
        const float v = Anims::getPct(frame * frameTime, 0.3f, Anims::Modes::EaseIn);
        EXPECT_NEAR(alpha(), 1.0f - v, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(panelPosition().y, rest.y - 100.0f * v, 1e-3f) << "frame " << frame;
        EXPECT_TRUE(active()) << "frame " << frame;
        t.step();
    }
    EXPECT_FALSE(active());
    EXPECT_EQ(panelPosition(), rest);
    EXPECT_EQ(alpha(), 0.0f);

    // The hide left it transparent, and a plain show does not touch the alpha.
    sheet().show(false);
    t.step(5);
    EXPECT_TRUE(active());
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(ActionSheetTest, HideOnASheetThatIsNotShownChangesNothing) {
    sheet().hide(true);
    EXPECT_FALSE(active());
    // Activated from outside, the object is visible while shown stays false. Hide goes by shown,
    // so both calls are ignored, and 30 frames are enough to expose an 18 frame hide that had
    // started anyway.
    sheet().sceneObject().setActive(true);
    sheet().hide(false);
    sheet().hide(true);
    t.step(30);
    EXPECT_TRUE(active());
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(ActionSheetTest, ASecondShowOnlyReplacesTheDelegate) {
    sheet().show(true, log);
    t.step(10);
    const float midAlpha = alpha();
    const Vec3 midPosition = panelPosition();
    // The running motion is neither restarted nor jumped to its end. The 10 frames before and 40
    // after cover the 36 it needs.
    sheet().show(true, other);
    EXPECT_EQ(alpha(), midAlpha);
    EXPECT_EQ(panelPosition(), midPosition);
    t.step(40);
    EXPECT_EQ(panelPosition(), rest);
    sheet().optionSelected(2);
    EXPECT_TRUE(log->heard.empty());
    EXPECT_EQ(other->heard, std::vector<std::string>{"selected 2"});
}

TEST_F(ActionSheetTest, PlainHideGoesAtOnceAndTheDelegateStays) {
    sheet().show(false, log);
    sheet().hide(false);
    EXPECT_FALSE(active());
    EXPECT_FALSE(sheet().shown);
    // Hiding does not drop the delegate, so a choice made afterwards still reaches it.
    sheet().cancel();
    EXPECT_EQ(log->heard, std::vector<std::string>{"canceled"});
}

TEST_F(ActionSheetTest, ItsButtonsReportTheirChoiceToTheDelegate) {
    sheet().show(true, log);
    t.step(40);
    // The sheet does not close itself on a choice, which is why three taps in a row can be heard.
    // Closing it is left to the delegate.
    screentest::tap(t, centreOf(parts.options[0]->sceneObject()));
    screentest::tap(t, centreOf(parts.options[2]->sceneObject()));
    screentest::tap(t, centreOf(parts.cancel->sceneObject()));
    EXPECT_EQ(log->heard, (std::vector<std::string>{"selected 0", "selected 2", "canceled"}));
    screentest::tap(t, {270.0f, 900.0f});  // above the sheet: the scene's
    // A count of exactly 1 also proves that the three taps on the sheet did not fall through to
    // the scene.
    EXPECT_EQ(scenePresses, 1);

    // A destroyed delegate hears nothing and nothing breaks.
    t.scene().destroyNow(log->sceneObject());
    screentest::tap(t, centreOf(parts.options[1]->sceneObject()));
    screentest::tap(t, centreOf(parts.cancel->sceneObject()));
}

TEST_F(ActionSheetTest, WithoutADelegateChoicesGoNowhere) {
    sheet().show(false);
    sheet().optionSelected(1);
    sheet().cancel();
    EXPECT_TRUE(log->heard.empty());
}

TEST_F(ActionSheetTest, SetupKeepsOnlyTheHeaderWhateverTheOptions) {
    const std::vector<std::vector<std::string>> optionLists = {{}, {"One"}, {"A", "B", "C", "D", "E"}};
    for (const auto& options : optionLists) {
        sheet().sceneObject().setActive(true);
        auto& extra = t.scene().createRect("extra", &sheet().sceneObject());
        // Placed in front of the header, so that a setup which merely kept the first child would
        // be caught.
        extra.setSiblingIndex(0);
        sheet().setup(options);
        // The children are counted after a frame, so that removals have taken effect.
        t.step();
        ASSERT_EQ(sheet().sceneObject().childCount(), 1u) << options.size() << " options";
        EXPECT_EQ(sheet().sceneObject().child(0), &parts.header->sceneObject());
    }
    // The handle turns false once its button is destroyed.
    EXPECT_FALSE(parts.cancel);
}

TEST_F(ActionSheetTest, WithoutACanvasGroupOnlyThePanelMoves) {
    auto& bare = t.scene().createRect("bareSheet");
    auto& panel = t.scene().createRect("panel", &bare);
    panel.transform().setPosition({100.0f, 200.0f, 0.0f});
    bare.setActive(false);
    // The component is added while the object is inactive, and the panel is assigned before show
    // needs it.
    auto& plain = bare.addComponent<ActionSheet>();
    plain.dialogTransform = &panel;
    plain.show(true);
    EXPECT_FALSE(plain.canvasGroup);
    t.step();
    EXPECT_LT(panel.transform().position().y, 200.0f);
    // With the step above this makes 41 frames, past the 36 of the show; the 20 below likewise
    // pass the 18 of the hide.
    t.step(40);
    EXPECT_EQ(panel.transform().position().y, 200.0f);
    plain.hide(true);
    t.step(20);
    EXPECT_FALSE(bare.activeSelf());
    EXPECT_EQ(panel.transform().position().y, 200.0f);
}

}  // namespace
