/*
 * Checks how a help page and its intro variant spread one overall alpha over their texts, rule and
 * button, and how showing a page fades other scene objects in or out. The fixture is a template
 * over the page type, so both types run against the same hand-wired scene. Preparing and setting
 * up act on the page's own parts, while showing also acts on the groups of hideObjs and showObjs.
 * Values are read straight after a call when the effect is immediate, and frame by frame when it
 * is a fade.
 */
#include "app/screens/InstructionPage.h"

#include <gtest/gtest.h>

#include "app/screens/InstructionPageIntro.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using app::InstructionPage;
using app::InstructionPageIntro;
using foundation::Anims;

namespace {

constexpr float frameTime = 1.0f / 60.0f;

// A graphic that is neither text nor image.
class Swatch : public Graphic {};

// A page's parts, wired by hand as a scene would: texts, the rule, the button with its canvas
// group, and objects it fades as it shows.
template <class Page>
class PageFixture : public ::testing::Test {
protected:
    // The lists cover the cases showPage has to cope with: a group that must change, a group
    // already at its end value, an object without a group, and a null entry.
    void SetUp() override {
        {
            Scene::Batch batch(t.scene());
            auto& root = t.scene().createRect("page");
            page = &root.addComponent<Page>();
            page->title = &text(root, "title");
            page->subtitle = &text(root, "subtitle");
            page->body = &text(root, "body");
            page->separator = &t.scene().createRect("separator", &root).template addComponent<Image>();
            auto& buttonObject = t.scene().createRect("button", &root);
            buttonGroup = &buttonObject.addComponent<CanvasGroup>();
            page->button = &buttonObject.addComponent<Button>();
            fadingOut = &group(root, "fadingOut", 1.0f);
            alreadyOut = &group(root, "alreadyOut", 0.0f);
            fadingIn = &group(root, "fadingIn", 0.0f);
            alreadyIn = &group(root, "alreadyIn", 1.0f);
            bare = &t.scene().createRect("bare", &root).addComponent<Image>();
            // Half alpha is neither end of a fade, so a fade applied to this image's colour would
            // show.
            bare->setColor({1.0f, 1.0f, 1.0f, 0.5f});
            page->hideObjs = {&fadingOut->sceneObject(), &alreadyOut->sceneObject(), &bare->sceneObject(),
                              nullptr};
            page->showObjs = {&fadingIn->sceneObject(), &alreadyIn->sceneObject(), &bare->sceneObject()};
        }
        // The inner scope has ended the batch by now, so this frame runs on a fully wired page.
        t.step();
    }

    TextLabel& text(SceneObject& parent, const char* name) {
        return t.scene().createRect(name, &parent).addComponent<TextLabel>();
    }
    CanvasGroup& group(SceneObject& parent, const char* name, float alpha) {
        auto& g = t.scene().createRect(name, &parent).addComponent<CanvasGroup>();
        g.setAlpha(alpha);
        return g;
    }

    testing_support::TestEngine t{frameTime};
    Page* page = nullptr;
    CanvasGroup* buttonGroup = nullptr;
    CanvasGroup* fadingOut = nullptr;
    CanvasGroup* alreadyOut = nullptr;
    CanvasGroup* fadingIn = nullptr;
    CanvasGroup* alreadyIn = nullptr;
    Image* bare = nullptr;
};

using InstructionPageTest = PageFixture<InstructionPage>;

TEST_F(InstructionPageTest, PrepareSetsEveryPartForAnOverallAlpha) {
    // At 0.5 the subtitle must read 0.5 * 0.667 = 0.3335 and the rule 0.5 * 0.4 = 0.2. The
    // comparison is exact, so the page has to arrive at the same float products.
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        page->preparePage(alpha);
        EXPECT_EQ(page->title->color(), (Color{1.0f, 1.0f, 1.0f, alpha})) << alpha;
        EXPECT_EQ(page->subtitle->color(), (Color{1.0f, 1.0f, 1.0f, alpha * 0.667f})) << alpha;
        EXPECT_EQ(page->body->color(), (Color{1.0f, 1.0f, 1.0f, alpha})) << alpha;
        EXPECT_EQ(page->separator->color(), (Color{1.0f, 1.0f, 1.0f, alpha * 0.4f})) << alpha;
        EXPECT_EQ(buttonGroup->alpha(), alpha) << alpha;
    }
    page->preparePage(0.0f);
    page->setupPage();
    EXPECT_EQ(page->title->color().a, 1.0f) << "a plain page is set up fully visible";
}

TEST_F(InstructionPageTest, AbsentTextsAreSkipped) {
    // The rule and the button stay wired, so the button's group shows that preparePage carries on
    // past the missing texts.
    page->title.reset();
    page->subtitle.reset();
    page->body.reset();
    page->preparePage(0.25f);
    EXPECT_EQ(buttonGroup->alpha(), 0.25f);
}

TEST_F(InstructionPageTest, ShownAnimatedItFadesOnlyTheGroupsThatNeedIt) {
    page->showPage(true);
    // A group's fade starts from its end value, then a frame passes before the first step.
    for (int frame = 0; frame <= 6; ++frame) {
        // Frame 0 is read before any step and gives v = 0; frame 6 lies at 6/60 = 0.1 s, the whole
        // duration, and gives v = 1. The two groups mirror each other on the way.
        const float v = Anims::getPct(frame * frameTime, 0.1f, Anims::Modes::EaseInOut);
        EXPECT_NEAR(fadingOut->alpha(), 1.0f - v, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(fadingIn->alpha(), v, 1e-5f) << "frame " << frame;
        t.step();
    }
    EXPECT_EQ(fadingOut->alpha(), 0.0f);
    EXPECT_EQ(fadingIn->alpha(), 1.0f);
    EXPECT_EQ(alreadyOut->alpha(), 0.0f);
    EXPECT_EQ(alreadyIn->alpha(), 1.0f);
    EXPECT_EQ(bare->color().a, 0.5f) << "an object without a group is left alone";
}

TEST_F(InstructionPageTest, ShownWithoutAnimationItSetsTheGroupsAtOnce) {
    // Both groups are moved off their end values, so the call has to write them: 0.6 goes to 0 and
    // 0.2 goes to 1, with no frame in between.
    alreadyOut->setAlpha(0.6f);
    alreadyIn->setAlpha(0.2f);
    page->showPage(false);
    EXPECT_EQ(fadingOut->alpha(), 0.0f);
    EXPECT_EQ(alreadyOut->alpha(), 0.0f);
    EXPECT_EQ(fadingIn->alpha(), 1.0f);
    EXPECT_EQ(alreadyIn->alpha(), 1.0f);
    EXPECT_EQ(bare->color().a, 0.5f);
}

using InstructionPageIntroTest = PageFixture<InstructionPageIntro>;

TEST_F(InstructionPageIntroTest, PrepareSetsTheIconAndEachRevealedEntry) {
    auto& root = page->sceneObject();
    auto& iconObject = t.scene().createRect("icon", &root);
    iconObject.addComponent<CanvasGroup>();
    page->dorvIcon = &iconObject.addComponent<Image>();
    auto& line = text(root, "line");
    auto& picture = t.scene().createRect("picture", &root).addComponent<Image>();
    auto& strokeObject = t.scene().createRect("stroke", &root);
    auto& strokeGroup = strokeObject.addComponent<CanvasGroup>();
    auto& stroke = strokeObject.addComponent<Swatch>();
    stroke.setColor({0.2f, 0.4f, 0.6f, 1.0f});
    page->animateObjs = {&line, nullptr, &picture, &stroke};

    page->preparePage(0.3f);
    EXPECT_EQ(page->dorvIcon->color(), (Color{1.0f, 1.0f, 1.0f, 0.3f}));
    EXPECT_EQ(line.color(), (Color{1.0f, 1.0f, 1.0f, 0.3f}));
    EXPECT_EQ(picture.color(), (Color{1.0f, 1.0f, 1.0f, 0.3f}));
    // This graphic keeps its own tint and alpha; the page's alpha goes to the canvas group beside
    // it, whereas texts and images take it in their colour.
    EXPECT_EQ(stroke.color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(strokeGroup.alpha(), 0.3f);
    EXPECT_NEAR(page->separator->color().a, 0.12f, 1e-6f);
    EXPECT_EQ(buttonGroup->alpha(), 0.3f);
}

TEST_F(InstructionPageIntroTest, SetUpItIsTransparentAndShownWithoutAnimationItIsWhole) {
    // Set by hand so that the next check can show setupPage clearing it.
    page->hasAnimated = true;
    page->setupPage();
    EXPECT_FALSE(page->hasAnimated);
    EXPECT_EQ(page->title->color().a, 0.0f);
    EXPECT_EQ(buttonGroup->alpha(), 0.0f);
    page->showPage(false);
    EXPECT_EQ(page->title->color().a, 1.0f);
    EXPECT_EQ(buttonGroup->alpha(), 1.0f);
    // Showing without animation makes the page whole but does not count as a reveal, so the flag
    // stays clear.
    EXPECT_FALSE(page->hasAnimated);
    EXPECT_EQ(fadingIn->alpha(), 1.0f) << "the plain page's part still runs";
}

}  // namespace
