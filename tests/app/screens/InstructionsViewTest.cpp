/*
 * Drives a four-page help view through opening, swiping, page buttons and closing, and checks what
 * is seen and heard on the way. The fixture builds the view over a small scene, and
 * showInstructions and hideInstructions then start fades and reveals that advance as the engine is
 * stepped. Sounds are observed through the captured log, which heard() empties on each call, so a
 * test must drain it before the part it wants to measure. Values read before the next step show
 * what a call does at once; settle() runs long enough for the timed parts to finish.
 */
#include "app/screens/InstructionsView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/screens/CommonDialogTemplates.h"
#include "app/screens/CommonHelpStepsDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionPage.h"
#include "app/screens/InstructionPageIntro.h"
#include "app/screens/PageControl.h"
#include "app/screens/PagedScrollView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/sound/FTUEAudioModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SignalContextCommon.h"
#include "foundation/tween/Anims.h"
#include "tests/app/screens/ScreenTestSupport.h"
#include "tests/app/sound/SoundTestSupport.h"

using namespace engine;
using app::InstructionPage;
using app::InstructionPageIntro;
using app::InstructionsView;
using foundation::Anims;

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// Frames in one second at frameTime. The two constants must change together, since the tests turn
// seconds into step counts with this one.
constexpr int perSecond = 60;

// A delegate that is also a component, as showInstructions demands. Living on a scene object also
// lets a test destroy it while the view still refers to it.
class DoneCounter : public Component, public app::IInstructionViewDelegate {
public:
    void instructionsDone() override { ++done; }
    int done = 0;
};

// The intro flag makes the builder create an InstructionPageIntro. The button label is left at its
// default, which the template test expects to read "Next".
app::InstructionPageContent introPage(std::string title, std::string picture,
                                      std::vector<std::string> lines) {
    app::InstructionPageContent page;
    page.title = std::move(title);
    page.picture = std::move(picture);
    page.intro = true;
    page.lines = std::move(lines);
    return page;
}

app::InstructionPageContent plainPage(std::string title, std::string subtitle, std::string body,
                                      std::string button = "Next") {
    app::InstructionPageContent page;
    page.title = std::move(title);
    page.subtitle = std::move(subtitle);
    page.body = std::move(body);
    page.buttonLabel = std::move(button);
    return page;
}

// Implements the delegate interface without being a component, so that showInstructions can be
// seen to refuse it.
class NotAComponent : public app::IInstructionViewDelegate {
public:
    void instructionsDone() override {}
};

// The help of a game: an intro page, a plain page, a second intro page and a last plain page,
// over a scene whose display groups it fades out. Its sounds log what they play.
class InstructionsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sound state is shared by the whole class, so it is reset both here and in TearDown to
        // keep one test from affecting the next.
        soundtest::resetClassWideSound();
        // The swipe coordinates and the clip conversion further down assume this size.
        t.engine.device().setScreenSize(540, 960);
        {
            Scene::Batch batch(t.scene());
            auto scene = screentest::buildSceneUnderPopups(t.scene(), scenePresses);
            hud = &t.scene().createRect("hud").addComponent<CanvasGroup>();
            table = &t.scene().createRect("table").addComponent<CanvasGroup>();
            plain = &t.scene().createRect("plain");

            auto& holder = t.create("ftue");
            sounds = &holder.addComponent<app::FTUEAudioModel>();
            // heard() rebuilds the order of play from log lines, so this logging has to be on.
            sounds->debugSounds = true;
            sounds->pageChanged = &source(holder, "pageChanged");
            sounds->helpShown = &source(holder, "helpShown");
            sounds->helpHide = &source(holder, "helpHide");
            sounds->revealIcon = &source(holder, "revealIcon");
            sounds->revealText = &source(holder, "revealText");
            sounds->revealButton = &source(holder, "revealButton");

            app::InstructionsContent content;
            content.pages = {
                introPage("Klondike", "icon/help",
                          {"Build the foundations up by suit", "Move runs of alternating colours"}),
                plainPage("Moves", "What you can do",
                          "Drag a card or a run onto a card one higher of the other colour. Tap the stock "
                          "to turn cards over; an empty column takes a King."),
                introPage("Scoring", "icon/star",
                          {"Points for every card home", "A bonus for the time left"}),
                plainPage("Ready?", "", "The clock starts with your first move.", "Play"),
            };
            // The null entry and the object without a group sit at positions 1 and 3. Tests look
            // up hideGroups by these positions, so the order matters.
            content.hideObjs = {&hud->sceneObject(), nullptr, &table->sceneObject(), plain};
            content.audioModel = sounds;
            parts = app::buildInstructionsView(t.scene(), scene.popupLayer, t.engine.pictures(), content);
            delegate = &t.create("controller").addComponent<DoneCounter>();
        }
        t.step();
        // Drops whatever was logged during construction and the first frame, so each test starts
        // with nothing heard.
        log.clear();
    }
    void TearDown() override { soundtest::resetClassWideSound(); }

    // The same name goes to the object and to its silent clip; the clip's name is what the tests
    // later compare with heard().
    AudioSource& source(SceneObject& holder, const std::string& name) {
        auto& object = t.create(name, &holder);
        return object.addComponent<AudioSource>(soundtest::silence(name, 0.2f));
    }

    InstructionsView& view() { return *parts.view; }
    app::PagedScrollView& strip() { return *parts.scrollView; }
    // The cast is to a reference, so it throws for a plain page. With the content above, only 0
    // and 2 are valid.
    InstructionPageIntro& intro(size_t k) { return dynamic_cast<InstructionPageIntro&>(*parts.pages[k]); }
    float viewAlpha() { return view().getComponent<CanvasGroup>()->alpha(); }
    // Position of the strip's content in the strip's own space: 0 with the first page in the
    // window, and negative once it has moved on to later pages.
    float stripX() {
        return strip().transform().inverseTransformPoint(strip().content->transform().position()).x;
    }
    static Vec2 centreOf(const SceneObject& object) {
        // Corners 0 and 2 are diagonal opposites, so their average is the centre.
        auto c = object.rectTransform()->worldCorners();
        return {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
    }
    // The sounds played since the last call, in order.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const auto& text : log.texts(LogLevel::Info)) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test: "Playing Clip: helpHide" yields "helpHide". No line can match
            // both prefixes.
            for (const char* prefix : {"Playing Clip: ", "Playing Delayed Clip: "})
                if (text.rfind(prefix, 0) == 0) out.push_back(text.substr(std::string(prefix).size()));
        }
        // Clearing here is what limits the next call to newer sounds; a bare heard() is used to
        // discard.
        log.clear();
        return out;
    }
    // Three seconds by default, which outlasts both the intro reveal, whose last sound comes at
    // 1.8 s, and the 0.3 s closing fade.
    void settle(int frames = 3 * perSecond) { t.step(frames); }

    // Members are destroyed in reverse order, so the engine and its scene outlive the log and the
    // parts declared after it.
    testing_support::TestEngine t{frameTime, testing_support::Sound::HeadlessMixer};
    LogCapture log;
    app::InstructionsParts parts;
    app::FTUEAudioModel* sounds = nullptr;
    CanvasGroup* hud = nullptr;
    CanvasGroup* table = nullptr;
    SceneObject* plain = nullptr;
    DoneCounter* delegate = nullptr;
    int scenePresses = 0;
};

TEST_F(InstructionsViewTest, TheTemplateIsBuiltClosedWithItsPages) {
    EXPECT_FALSE(view().sceneObject().activeSelf());
    EXPECT_FALSE(view().isShown);
    EXPECT_FALSE(view().isVisible());
    ASSERT_EQ(parts.pages.size(), 4u);
    EXPECT_NE(dynamic_cast<InstructionPageIntro*>(parts.pages[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<InstructionPageIntro*>(parts.pages[1].get()), nullptr);
    EXPECT_EQ(parts.pages[1]->title->text(), "Moves");
    EXPECT_EQ(parts.pages[1]->body->overflow(), TextOverflow::ShrinkToFit);
    // An intro page brings every text in with its reveal.
    EXPECT_FALSE(intro(0).title);
    // The title and the two lines, in that order; each becomes one step of the reveal.
    ASSERT_EQ(intro(0).animateObjs.size(), 3u);
    EXPECT_EQ(dynamic_cast<TextLabel*>(intro(0).animateObjs[0].get())->text(), "Klondike");
    EXPECT_TRUE(intro(0).dorvIcon);
    EXPECT_EQ(strip().maxPages, 4);
    EXPECT_EQ(view().scrollView, parts.scrollView);
    EXPECT_EQ(parts.buttons[0]->sceneObject().getComponentInChildren<TextLabel>(true)->text(), "Next");
    EXPECT_EQ(parts.buttons[3]->sceneObject().getComponentInChildren<TextLabel>(true)->text(), "Play");
    // A view needs a layer to live in, so a null one is refused with an exception.
    EXPECT_THROW(app::buildInstructionsView(t.scene(), nullptr, t.engine.pictures(), {}),
                 std::invalid_argument);
}

TEST_F(InstructionsViewTest, OpeningSetsEveryPageUpAndFadesTheDisplayGroupsOut) {
    view().showInstructions(delegate);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(viewAlpha(), 1.0f);
    // No frame has run since the call: the groups drop to 0 at once on opening, whereas closing
    // brings them back over 0.3 s.
    EXPECT_EQ(hud->alpha(), 0.0f);
    EXPECT_EQ(table->alpha(), 0.0f);
    ASSERT_TRUE(view().hideGroups);
    // One slot for each entry of hideObjs, so positions in both lists correspond even where there
    // is nothing to fade.
    EXPECT_EQ(view().hideGroups->size(), 4u);
    EXPECT_FALSE((*view().hideGroups)[1]);
    EXPECT_FALSE((*view().hideGroups)[3]) << "an object without a group has an empty slot";
    // The plain page is whole; the intro page that is not first waits, transparent.
    EXPECT_EQ(parts.pages[1]->body->color().a, 1.0f);
    EXPECT_EQ(intro(2).animateObjs[0]->color().a, 0.0f);
    EXPECT_EQ(intro(2).button->getComponent<CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FALSE(intro(2).hasAnimated);
    // The first page starts its reveal inside the call, which is also why its icon sound comes
    // before the view's own helpShown.
    EXPECT_TRUE(intro(0).hasAnimated);
    EXPECT_EQ(intro(2).audioModel, view().audioModel) << "given the view's sounds";
    EXPECT_EQ(heard(), (std::vector<std::string>{"revealIcon", "helpShown"}));

    t.step();
    EXPECT_EQ(parts.pageControl->sceneObject().childCount(), 4u);
    EXPECT_EQ(parts.pageControl->page, 0);
    EXPECT_EQ(stripX(), 0.0f);
}

TEST_F(InstructionsViewTest, AnIntroPageRevealsItsIconThenALineEveryUnitThenItsButton) {
    auto& page = intro(0);
    auto* iconGroup = page.dorvIcon->getComponent<CanvasGroup>();
    // Taken before the opening, because the reveal lifts the icon and lets it come down to this
    // place.
    const Vec3 rest = page.dorvIcon->transform().localPosition();
    view().showInstructions(delegate);
    const float start = t.engine.clock().time();
    struct Heard {
        std::string sound;
        float at;
    };
    std::vector<Heard> timeline;
    // These were played during the call itself, before any step, so they count as time 0.
    for (const auto& sound : heard()) timeline.push_back({sound, 0.0f});
    for (int frame = 1; frame <= 3 * perSecond; ++frame) {
        t.step();
        const float at = t.engine.clock().time() - start;
        for (const auto& sound : heard()) timeline.push_back({sound, at});
        // After nine steps the expected value is that of ten frames, 10/60 s, so the motion runs
        // one frame ahead of the step count. Doubling the fraction makes the icon opaque when v
        // reaches 0.5, while the drop of 50 units lasts until v is 1.
        if (frame == 9) {
            // 0.15 s into the 0.6 s spin: the group is at twice the eased fraction.
            const float v = Anims::getPct(10 * frameTime, 0.6f, Anims::Modes::EaseInOut);
            EXPECT_NEAR(iconGroup->alpha(), std::min(1.0f, 2.0f * v), 1e-4f);
            EXPECT_NEAR(page.dorvIcon->transform().localPosition().y, rest.y + 50.0f * (1.0f - v), 1e-3f);
        }
        // Frame 50 is at 50/60 = 0.833 s, still short of the first text.
        if (frame == 50) {
            EXPECT_EQ(page.animateObjs[0]->color().a, 0.0f) << "not before 0.9 s";
        }
    }
    // Each sound on the first frame at or past its time.
    const std::vector<std::pair<std::string, float>> expected = {
        {"revealIcon", 0.0f}, {"helpShown", 0.0f},  {"revealText", 0.9f},
        {"revealText", 1.2f}, {"revealText", 1.5f}, {"revealButton", 1.8f},
    };
    // The loop below indexes the timeline by the expected list, so a missing sound has to end the
    // test here. In that list the 0.6 s spin and one 0.3 s unit give 0.9 s for the first text, and
    // each later entry adds another 0.3 s.
    ASSERT_EQ(timeline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timeline[i].sound, expected[i].first) << i;
        // Allows one frame of lateness: for 0.9 s, anything from just under 0.9 to just over 0.917
        // passes.
        EXPECT_GE(timeline[i].at, expected[i].second - 1e-4f) << i;
        EXPECT_LT(timeline[i].at, expected[i].second + frameTime + 1e-4f) << i;
    }
    EXPECT_EQ(iconGroup->alpha(), 1.0f);
    EXPECT_NEAR(page.dorvIcon->transform().localPosition().y, rest.y, 1e-3f);
    EXPECT_NEAR(page.dorvIcon->transform().eulerAngles().z, 0.0f, 1e-2f);
    EXPECT_NEAR(page.dorvIcon->transform().localScale().x, 1.0f, 1e-3f);
    for (const auto& entry : page.animateObjs) EXPECT_EQ(entry->color().a, 1.0f);
    // The rule's full strength is 0.4, not 1, even on a completely revealed page.
    EXPECT_NEAR(page.separator->color().a, 0.4f, 1e-5f);
    EXPECT_EQ(page.button->getComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(InstructionsViewTest, SwipingToTheSecondIntroPageRevealsItOnceAndEachChangeIsHeard) {
    view().showInstructions(delegate);
    settle();
    heard();
    // Two swipes to the left through the event system, each well past half a page.
    for (int swipe = 0; swipe < 2; ++swipe) {
        t.pointer.touchDown({450.0f, 400.0f});
        t.step();
        // Twelve moves of 25 carry the finger from x = 450 to 150, a distance of 300. A frame runs
        // after each one, so the strip follows a gradual drag rather than a jump.
        for (int i = 1; i <= 12; ++i) {
            t.pointer.touchMove({450.0f - 25.0f * i, 400.0f});
            t.step();
        }
        t.pointer.touchUp();
        // Lets the strip come to rest before the next swipe, and after the second one lets page 2
        // finish its reveal.
        settle();
    }
    EXPECT_EQ(strip().curPage, 2);
    EXPECT_TRUE(intro(2).hasAnimated);
    EXPECT_EQ(intro(2).animateObjs[2]->color().a, 1.0f);
    auto first = heard();
    // Page 2 reveals itself as it is reported, before its page sound.
    EXPECT_EQ(first, (std::vector<std::string>{"pageChanged", "revealIcon", "pageChanged", "revealText",
                                               "revealText", "revealText", "revealButton"}));

    // Leaving and returning does not clear hasAnimated, so just the two page changes are heard.
    // Opening the view again is what clears it.
    strip().setPage(1);
    settle();
    strip().setPage(2);
    settle();
    EXPECT_EQ(heard(), (std::vector<std::string>{"pageChanged", "pageChanged"})) << "no second reveal";
}

TEST_F(InstructionsViewTest, ReopeningAfterClosingOnTheThirdPageStartsAgainFromTheFirst) {
    view().showInstructions(delegate);
    // Jumps without animation, so the view is closed while standing on a page other than the
    // first.
    strip().setPage(2, false);
    settle();
    view().hideInstructions();
    settle();
    heard();
    ASSERT_FALSE(view().sceneObject().activeSelf());

    view().showInstructions(delegate);
    EXPECT_EQ(stripX(), 0.0f) << "at once";
    EXPECT_FALSE(intro(2).hasAnimated);
    EXPECT_EQ(intro(2).animateObjs[0]->color().a, 0.0f);
    EXPECT_EQ(heard(), (std::vector<std::string>{"revealIcon", "helpShown"}));
    // The strip is moved back within the call, but the change of page is reported on the following
    // frame, after helpShown.
    t.step();
    EXPECT_EQ(strip().curPage, 0);
    EXPECT_EQ(heard(), std::vector<std::string>{"pageChanged"});
    settle();
    EXPECT_EQ(heard(), (std::vector<std::string>{"revealText", "revealText", "revealText", "revealButton"}));
}

TEST_F(InstructionsViewTest, ClosingFadesTheGroupsBackWithoutLoweringAnyThenTellsTheDelegateOnce) {
    view().showInstructions(delegate);
    settle();
    // The fade back takes the larger of the current alpha and its own progress, so this group
    // holds 0.8 until v passes it, while hud climbs from 0.
    table->setAlpha(0.8f);  // the scene brought it up meanwhile
    heard();
    view().hideInstructions();
    // Closing has two stages: the view stops counting as visible at once, but its object stays
    // active until the fade is over.
    EXPECT_FALSE(view().isVisible()) << "not while closing";
    EXPECT_TRUE(view().sceneObject().activeSelf());
    EXPECT_EQ(heard(), std::vector<std::string>{"helpHide"});
    // The first check comes before any step and already expects one frame of progress, so the call
    // itself makes the first move. Frame 18 is 18/60 = 0.3 s, the end value, and the step after it
    // completes the closing.
    for (int frame = 1; frame <= 18; ++frame) {
        const float v = Anims::getPct(frame * frameTime, 0.3f, Anims::Modes::EaseInOut);
        EXPECT_NEAR(hud->alpha(), v, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(table->alpha(), std::max(0.8f, v), 1e-5f) << "frame " << frame;
        EXPECT_NEAR(viewAlpha(), 1.0f - v, 1e-5f) << "frame " << frame;
        t.step();
    }
    EXPECT_EQ(delegate->done, 1);
    EXPECT_FALSE(view().sceneObject().activeSelf());
    EXPECT_EQ(hud->alpha(), 1.0f);
    EXPECT_EQ(table->alpha(), 1.0f);
    EXPECT_EQ(view().viewDelegate.get(), delegate) << "the delegate stays set";
    // Runs well past the end to show that the delegate is not told a second time.
    settle();
    EXPECT_EQ(delegate->done, 1);
}

TEST_F(InstructionsViewTest, ASecondCloseDuringTheFadeIsHeardButTheDelegateIsToldOnce) {
    view().showInstructions(delegate);
    settle();
    heard();
    view().hideInstructions();
    // Six of the first fade's 18 frames have gone by when the second close arrives.
    t.step(6);
    view().hideInstructions();
    EXPECT_EQ(heard(), (std::vector<std::string>{"helpHide", "helpHide"}));
    // Makes 20 steps since the first close, enough for its fade to finish; the second, begun six
    // steps later, would need about 24. The object is switched off in between, which leaves the
    // view's alpha above 0.
    t.step(14);
    EXPECT_FALSE(view().sceneObject().activeSelf()) << "the first fade's end";
    EXPECT_EQ(delegate->done, 1);
    settle();
    EXPECT_EQ(delegate->done, 1);
    EXPECT_GT(viewAlpha(), 0.0f) << "the second fade ended unfinished";
}

TEST_F(InstructionsViewTest, ClosingAViewThatIsNotUpDoesNothing) {
    view().hideInstructions();
    settle();
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(delegate->done, 0);
    EXPECT_FALSE(view().hideGroups) << "no groups before the first show";
}

TEST_F(InstructionsViewTest, TheDisplayGroupsAreCollectedOnceAtTheFirstShow) {
    view().showInstructions();
    view().hideInstructions();
    settle();
    // Added after the groups were gathered, so the second opening does not see it: its alpha stays
    // at 1 and its slot stays empty.
    auto& late = plain->addComponent<CanvasGroup>();
    view().showInstructions();
    EXPECT_EQ(late.alpha(), 1.0f);
    EXPECT_FALSE((*view().hideGroups)[3]);
}

TEST_F(InstructionsViewTest, ThePageButtonsTurnThePagesAndTheLastOneCloses) {
    view().showInstructions(delegate);
    for (size_t k = 0; k < 3; ++k) {
        // Pages 0 and 2 bring their button in last, so the reveal has to finish before the tap;
        // the settle after the tap lets the page turn end.
        settle();
        screentest::tap(t, centreOf(parts.buttons[k]->sceneObject()));
        settle();
        EXPECT_EQ(strip().curPage, static_cast<int>(k) + 1);
    }
    settle();
    screentest::tap(t, centreOf(parts.buttons[3]->sceneObject()));
    settle();
    EXPECT_EQ(delegate->done, 1);
    EXPECT_FALSE(view().sceneObject().activeSelf());
    EXPECT_EQ(scenePresses, 0) << "the dim kept every touch from the scene";
}

TEST_F(InstructionsViewTest, PagesBesideTheWindowNeverShowNorTakeTouches) {
    view().showInstructions(delegate);
    strip().setPage(1, false);
    settle();
    // World y grows upwards and clip y downwards, so top and bottom trade places: the clip's upper
    // edge is 960 minus the y of corner 2.
    auto window = strip().sceneObject().rectTransform()->worldCorners();
    // Clips are in pixels from the top-left.
    const Rect clip = Rect::minMax(window[0].x, 960.0f - window[2].y, window[2].x, 960.0f - window[0].y);
    // A command without a clip counts as not inside, and edges may differ by up to a hundredth of
    // a pixel.
    auto inside = [&](const std::optional<Rect>& c) {
        auto close = [](float a, float b) { return std::abs(a - b) < 1e-2f; };
        return c && close(c->xMin(), clip.xMin()) && close(c->yMin(), clip.yMin()) &&
               close(c->xMax(), clip.xMax()) && close(c->yMax(), clip.yMax());
    };
    // Half-way through a swipe as well as at rest.
    for (float x : {-500.0f, -800.0f}) {
        // Places the strip directly: -500 is page 1 at rest, and -800 is 300 further on, with
        // parts of pages 1 and 2 in the window together.
        strip().content->transform().setPosition(strip().transform().transformPoint({x, 0.0f, 0.0f}));
        SceneDrawer drawer;
        DrawList list;
        drawer.build(t.scene(), {540, 960}, list);
        size_t unclipped = 0;
        for (const DrawCommand& c : list.commands()) {
            if (c.indices.empty()) continue;
            if (c.clip) {
                EXPECT_TRUE(inside(c.clip)) << "at " << x;
            } else {
                // Six indices make one quad of two triangles, so this counts quads and does not
                // depend on how they are batched into commands.
                unclipped += c.indices.size() / 6;
            }
        }
        // The scene's button, the dim and the four dots.
        EXPECT_EQ(unclipped, 6u) << "at " << x;
    }
    // Page 2's button, across the window's right edge at that point of the swipe, answers only
    // where it shows.
    t.step();
    // The strip is still at -800 from the loop's last pass. The two assertions make sure that both
    // taps, 10 outside the edge and 20 inside it, land within the button's 150 either side of its
    // centre.
    const Vec2 button = centreOf(parts.buttons[2]->sceneObject());
    ASSERT_GT(button.x + 150.0f, clip.xMax() + 10.0f);
    ASSERT_LT(button.x - 150.0f, clip.xMax() - 20.0f);
    screentest::tap(t, {clip.xMax() + 10.0f, button.y});
    settle();
    // At -800 the strip is 800/500 = 1.6 pages along, nearest to page 2, so reading 2 means the
    // button did not act; a press leads on to 3.
    EXPECT_EQ(strip().curPage, 2) << "not pressed beside the window";
    screentest::tap(t, {clip.xMax() - 20.0f, button.y});
    settle();
    EXPECT_EQ(strip().curPage, 3) << "pressed where it shows";
}

TEST_F(InstructionsViewTest, DelegatesMustBeComponentsAndAGoneOneIsToldNothing) {
    NotAComponent loose;
    // The refusal comes before any change of state, so the view is still closed afterwards.
    EXPECT_THROW(view().showInstructions(&loose), std::invalid_argument);
    EXPECT_FALSE(view().isShown);
    EXPECT_FALSE(view().sceneObject().activeSelf());

    view().showInstructions(delegate);
    // The fixture's raw pointer dangles from here on, so the remaining check looks at the view
    // alone.
    t.scene().destroyNow(delegate->sceneObject());
    view().hideInstructions();
    settle();
    EXPECT_FALSE(view().sceneObject().activeSelf());
}

TEST_F(InstructionsViewTest, AnIconCutShortByClosingRevealsFromItsRestingPlaceNextTime) {
    const Vec3 rest = intro(0).dorvIcon->transform().localPosition();
    view().showInstructions(delegate);
    // Three frames are 0.05 s of the 0.6 s motion, so the icon is still well above its place when
    // the view closes.
    t.step(3);
    view().hideInstructions();
    settle();
    // Confirms the starting point of the second half: a reveal that took the current position as
    // its goal would end too high.
    ASSERT_GT(intro(0).dorvIcon->transform().localPosition().y, rest.y + 1.0f) << "stopped on its way down";
    view().showInstructions(delegate);
    settle();
    EXPECT_NEAR(intro(0).dorvIcon->transform().localPosition().y, rest.y, 1e-3f);
}

TEST_F(InstructionsViewTest, TheHelpDialogOpensAndClosesThePagesOnTheCommonSignals) {
    using foundation::GlobalContext;
    // The signals invoked below go through this global context, so it must be registered first.
    GlobalContext::RegisterSignals(std::make_unique<foundation::SignalContextCommon>());
    // The dialog goes on the view's object while it is active; it closes it as it wakes.
    view().sceneObject().setActive(true);
    auto& help = app::buildCommonHelpStepsDialog(view());
    EXPECT_FALSE(view().sceneObject().activeSelf());
    t.step();
    // Discards anything heard while the dialog was being built.
    heard();

    GlobalContext::Invoke<foundation::RequestHelpStepsSignal>();
    EXPECT_TRUE(view().isVisible());
    EXPECT_TRUE(help.IsVisible());
    EXPECT_EQ(viewAlpha(), 1.0f);
    EXPECT_EQ(hud->alpha(), 0.0f);
    settle();
    EXPECT_EQ(intro(0).button->getComponent<CanvasGroup>()->alpha(), 1.0f);
    heard();

    GlobalContext::Invoke<foundation::ResumeGameSignal>();
    EXPECT_FALSE(view().isVisible());
    EXPECT_EQ(heard(), std::vector<std::string>{"helpHide"});
    settle();
    EXPECT_FALSE(view().sceneObject().activeSelf());
    EXPECT_EQ(hud->alpha(), 1.0f);
    EXPECT_EQ(delegate->done, 0) << "opened without a delegate, it tells nobody";
}

}  // namespace
