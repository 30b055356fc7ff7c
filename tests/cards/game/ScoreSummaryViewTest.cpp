/*
 * Drives the score summary through its staged display and its buttons and checks what shows,
 * sounds and gets called at which time. The fixture builds the view by hand with all its rows, a
 * controller that records calls and a home scene that only counts loads. A test calls show, which
 * notes the start time, then run, which steps frames and logs sounds relative to that start. Texts
 * can be checked right after show, while colors, sounds and fuses need time to pass.
 */
#include "cards/game/ScoreSummaryView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/screens/ScreenTemplates.h"
#include "app/screens/TransitionView.h"
#include "app/sound/SummaryAudioModel.h"
#include "cards/game/IGameControllerDelegate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/ButtonFuse.h"
#include "foundation/util/Colors.h"
#include "tests/app/tournament/BridgeFixture.h"
#include "tests/cards/game/SoundLog.h"
#include "tests/support/UiScene.h"

using cards::IGameControllerDelegate;
using cards::ScoreSummaryView;
using Reason = cards::ScoreSummaryView::EndGameReason;

namespace {

// Notes the calls in the order they arrive. Being a component, it belongs to a scene object and
// can be destroyed with it, which one test relies on.
class RecordingController : public engine::Component, public IGameControllerDelegate {
public:
    std::vector<std::string> calls;
    void saveGame() override { calls.push_back("saveGame"); }
    void startNewGame() override { calls.push_back("startNewGame"); }
};

// A summary with every row, over a recording tournament platform, the three buttons bound as the scene binds
// them, and a controller.
class ScoreSummaryViewTest : public app::test::BridgeFixture {
protected:
    ScoreSummaryViewTest() {
        auto& object = ui.rect("summary", {270.0f, 480.0f}, {540.0f, 960.0f});
        view = &object.addComponent<ScoreSummaryView>();
        view->background = &ui.image("background", {270.0f, 480.0f}, {540.0f, 960.0f}, &object);
        auto& window = ui.rect("window", {270.0f, 480.0f}, {400.0f, 600.0f}, &object);
        window.addComponent<engine::CanvasGroup>();
        view->popupWindow = &window;
        // The labels share one position and size, because these tests look at text, color and
        // timing and not at layout.
        auto label = [this, &window](const char* name) {
            return &ui.rect(name, {270.0f, 480.0f}, {200.0f, 40.0f}, &window)
                        .addComponent<engine::TextLabel>();
        };
        view->windowTitle = label("title");
        view->scoreLabel = label("scoreLabel");
        view->scoreValue = label("scoreValue");
        view->cardsLabel = label("cardsLabel");
        view->cardsValue = label("cardsValue");
        view->timeLabel = label("timeLabel");
        view->timeValue = label("timeValue");
        view->timeSubtext = label("timeSubtext");
        // The view holds the separator as an Image, so the component is fetched from the object
        // that was just made.
        view->finalSeparator =
            ui.image("separator", {270.0f, 400.0f}, {300.0f, 4.0f}, &window).getComponent<engine::Image>();
        view->finalLabel = label("finalLabel");
        view->finalValue = label("finalValue");
        view->finalSubtext = label("finalSubtext");
        view->dayScoreLabel = label("dayLabel");
        view->dayScoreValue = label("dayValue");
        view->dayScoreNew = label("dayNew");
        view->highScoreLabel = label("highLabel");
        view->highScoreValue = label("highValue");
        view->highScoreNew = label("highNew");
        // Binds a click to one of the view's handlers, so a click, a fuse and a direct call to the
        // handler end in the same code. The view pointer is copied into the lambda because the
        // click comes long after this helper has gone out of scope.
        auto button = [this, &window](const char* name, void (ScoreSummaryView::*handler)()) {
            auto& b =
                ui.image(name, {270.0f, 100.0f}, {120.0f, 60.0f}, &window).addComponent<engine::Button>();
            b.onClick().add([summary = view, handler] { (summary->*handler)(); });
            return &b;
        };
        view->submitBtn = button("submit", &ScoreSummaryView::saveGame);
        view->restartBtn = button("restart", &ScoreSummaryView::newGame);
        view->quitBtn = button("quit", &ScoreSummaryView::exitGame);
        ui.audio.emplace(ui.scene());
        auto& holder = ui.create("summarySounds").addComponent<app::SummaryAudioModel>();
        // The name given to each source is the one that sounds.names() and sounds.at() use later.
        holder.scoreRow = sounds.source(ui.scene(), "scoreRow");
        holder.bonusRow = sounds.source(ui.scene(), "bonusRow");
        holder.separatorRow = sounds.source(ui.scene(), "separatorRow");
        holder.finalScoreRow = sounds.source(ui.scene(), "finalScoreRow");
        holder.highScoreRow = sounds.source(ui.scene(), "highScoreRow");
        holder.highScoreRowNewHigh = sounds.source(ui.scene(), "highScoreRowNewHigh");
        view->audioModel = &holder;
        view->scenes = &ui.engine.scenes();
        // Stands in for the home scene and only counts how often it is loaded.
        ui.engine.scenes().add(app::AppModel::HomeScene(), [this](engine::Scene&) { ++homeLoads; });
        controller = &ui.create("controller").addComponent<RecordingController>();
        ui.step();
    }

    // The start time is taken just before the view starts, so sound times count from the moment of
    // showing. The numbers are, in order, final score, time bonus, cards bonus, high score and
    // today's best.
    void show(Reason reason, int finalScore, int time, int cards, int high, int today) {
        shownAt = ui.engine.clock().timeSinceSceneLoad();
        view->show(controller, reason, finalScore, time, cards, high, today);
    }
    // Frame by frame, noting the sounds as they start.
    void run(float seconds) {
        const float end = ui.engine.clock().timeSinceSceneLoad() + seconds;
        while (ui.engine.clock().timeSinceSceneLoad() < end) {
            ui.step();
            // Polled after every frame, so a start time is known only to within a frame.
            sounds.poll(ui.engine.clock().timeSinceSceneLoad() - shownAt);
        }
    }
    static float alpha(const engine::Ref<engine::TextLabel>& label) { return label->color().a; }
    // Adds a new fuse on each call, so call it once per button. The tests do so before show, and
    // the view starts the fuse when the buttons have appeared.
    foundation::ButtonFuse& fuse(engine::Button* button) {
        return button->sceneObject().addComponent<foundation::ButtonFuse>();
    }

    testing_support::UiScene ui;
    ScoreSummaryView* view = nullptr;
    RecordingController* controller = nullptr;
    cardstest::SoundLog sounds;
    int homeLoads = 0;
    float shownAt = 0.0f;
};

}  // namespace

TEST_F(ScoreSummaryViewTest, TheTitleNamesWhyTheGameEnded) {
    // The last case is a value outside the named reasons; it falls back to the same title as
    // Unknown and Manual.
    const std::pair<Reason, const char*> cases[] = {
        {Reason::Unknown, "Game Over"},      {Reason::Timeout, "Time's Up"},
        {Reason::NoMoves, "Out of Moves"},   {Reason::Manual, "Game Over"},
        {Reason::Complete, "Game Complete"}, {static_cast<Reason>(9), "Game Over"},
    };
    for (const auto& [reason, title] : cases) {
        view->setTitle(reason);
        EXPECT_EQ(view->windowTitle->text(), title);
    }
}

TEST_F(ScoreSummaryViewTest, OnlySubmitInsideAMatchRestartAndQuitOutside) {
    fake->matchInProgress = true;
    view->setupButton();
    EXPECT_TRUE(view->submitBtn->sceneObject().activeSelf());
    EXPECT_FALSE(view->restartBtn->sceneObject().activeSelf());
    EXPECT_FALSE(view->quitBtn->sceneObject().activeSelf());
    fake->matchInProgress = false;
    // Run a second time on the same view, so setupButton has to switch buttons on as well as off.
    view->setupButton();
    EXPECT_FALSE(view->submitBtn->sceneObject().activeSelf());
    EXPECT_TRUE(view->restartBtn->sceneObject().activeSelf());
    EXPECT_TRUE(view->quitBtn->sceneObject().activeSelf());
    view->submitBtn = nullptr;
    view->setupButton();  // a missing button is skipped
}

TEST_F(ScoreSummaryViewTest, TheRowsBuildUpOneByOneWithTheirSounds) {
    // The final score includes both bonuses, so the points row shows 12,345 - 2,000 - 345 =
    // 10,000. The final score equals the high score but stays below today's 20,000, which decides
    // the last two sounds.
    show(Reason::Timeout, 12345, 2000, 345, 12345, 20000);
    EXPECT_EQ(view->windowTitle->text(), "Time's Up");
    EXPECT_TRUE(view->isVisible);
    // The texts are filled in at once and only the alpha is staged, so the checks below need no
    // time to pass.
    EXPECT_EQ(alpha(view->scoreValue), 0.0f) << "hidden before its row";
    EXPECT_EQ(view->finalValue->text(), "12,345");
    EXPECT_EQ(view->timeValue->text(), "2,000");
    EXPECT_EQ(view->cardsValue->text(), "345");
    EXPECT_EQ(view->scoreValue->text(), "10,000") << "the points scored during play";
    EXPECT_EQ(view->dayScoreValue->text(), "20,000");
    EXPECT_EQ(view->highScoreValue->text(), "12,345");

    run(4.2f);
    // The two bonusRow sounds are the cards row and then the time row. Today's row plays the plain
    // sound because 12,345 is below 20,000, and the high score row plays the other because it is
    // matched.
    EXPECT_EQ(sounds.names(),
              (std::vector<std::string>{"scoreRow", "bonusRow", "bonusRow", "separatorRow", "finalScoreRow",
                                        "highScoreRow", "highScoreRowNewHigh"}));
    // With the defaults (0.3 s fades, 0.8 s spring) the rows follow at these times.
    const float frame = ui.backend.frameTime() * 1.5f;
    // Rows of one group start 0.45 s apart: 0.95, 1.4 and 1.85 for points, cards and time, then
    // 2.6, 3.05 and 3.5 for final, today and high score. The separator falls between the groups.
    EXPECT_NEAR(sounds.at("scoreRow"), 0.95f, frame);
    EXPECT_NEAR(sounds.at("bonusRow", 0), 1.4f, frame);
    EXPECT_NEAR(sounds.at("bonusRow", 1), 1.85f, frame);
    EXPECT_NEAR(sounds.at("separatorRow"), 2.25f, 2.0f * frame) << "when the time value has faded in";
    EXPECT_NEAR(sounds.at("finalScoreRow"), 2.6f, frame);
    EXPECT_NEAR(sounds.at("highScoreRow"), 3.05f, frame);
    EXPECT_NEAR(sounds.at("highScoreRowNewHigh"), 3.5f, frame);
    EXPECT_NEAR(alpha(view->scoreValue), 1.0f, 1e-4f);
    EXPECT_NEAR(view->finalSeparator->color().a, 1.0f, 1e-4f);

    // Below today's best: grey and no badge; equal to the high score: yellow with its badge.
    EXPECT_NEAR(view->dayScoreLabel->color().r, foundation::Colors::grayVeryLight().r, 1e-4f);
    EXPECT_EQ(alpha(view->dayScoreNew), 0.0f);
    EXPECT_NEAR(view->highScoreLabel->color().b, foundation::Colors::yellowLt().b, 1e-4f);
    EXPECT_NEAR(alpha(view->highScoreNew), 1.0f, 1e-4f);
    // This display gives the two subtexts nothing to show, so they are still hidden at the end.
    EXPECT_EQ(alpha(view->timeSubtext), 0.0f);
    EXPECT_EQ(alpha(view->finalSubtext), 0.0f);
}

// With no cards row the points are 900 - 300 = 600, and the cards bonus of 50 is ignored. Without
// its label today's row is not staged either, although its value still gets its text.
TEST_F(ScoreSummaryViewTest, OptionalRowsAreSkipped) {
    view->cardsValue = nullptr;
    view->cardsLabel = nullptr;
    view->dayScoreLabel = nullptr;
    show(Reason::Complete, 900, 300, 50, 5000, 100);
    EXPECT_EQ(view->scoreValue->text(), "600") << "no cards row, so no cards bonus taken off";
    EXPECT_EQ(view->dayScoreValue->text(), "100") << "filled in all the same";
    run(4.0f);
    // The single highScoreRow belongs to the high score, where 900 stays below 5,000.
    EXPECT_EQ(sounds.names(), (std::vector<std::string>{"scoreRow", "bonusRow", "separatorRow",
                                                        "finalScoreRow", "highScoreRow"}));
    EXPECT_NEAR(sounds.at("bonusRow"), 1.4f, ui.backend.frameTime() * 1.5f)
        << "the time row right after the points";
}

TEST_F(ScoreSummaryViewTest, ATodaysBestReachedShowsItsBadge) {
    // 700 equals today's best and stays below the high score of 900, so only today's row gets the
    // badge and the yellow.
    show(Reason::Manual, 700, 100, 0, 900, 700);
    run(4.2f);
    EXPECT_NEAR(alpha(view->dayScoreNew), 1.0f, 1e-4f);
    EXPECT_NEAR(view->dayScoreValue->color().b, foundation::Colors::yellowLt().b, 1e-4f);
    EXPECT_EQ(alpha(view->highScoreNew), 0.0f);
    // Read from the end, so the rows before do not matter: today's row comes next to last and the
    // high score row last.
    EXPECT_EQ(sounds.names().at(sounds.names().size() - 2), "highScoreRowNewHigh");
    EXPECT_EQ(sounds.names().back(), "highScoreRow");
}

TEST_F(ScoreSummaryViewTest, ButtonsFadeInAndAFusePressesItsButton) {
    auto& restartFuse = fuse(view->restartBtn.get());
    auto& quitFuse = fuse(view->quitBtn.get());
    quitFuse.timeMax = 5.0f;  // Restart's fuse runs out first
    show(Reason::Timeout, 100, 0, 0, 100, 100);
    // The display has run 3.9 s here and the buttons are still clear; at 4.3 s they are fully in
    // and the fuse is burning.
    run(3.9f);
    EXPECT_EQ(view->restartBtn->getComponent<engine::Image>()->color().a, 0.0f);
    EXPECT_FALSE(restartFuse.timeFlowing);
    run(0.4f);
    EXPECT_NEAR(view->restartBtn->getComponent<engine::Image>()->color().a, 1.0f, 1e-4f);
    EXPECT_TRUE(restartFuse.timeFlowing);
    EXPECT_FALSE(view->submitBtn->getComponent<foundation::ButtonFuse>()) << "no fuse on a hidden button";

    // Brings the display to 9.8 s, just before Restart's fuse runs out; the next 0.6 s takes it
    // past that point.
    run(5.5f);
    EXPECT_TRUE(controller->calls.empty());
    run(0.6f);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"startNewGame"});
    EXPECT_FALSE(view->isVisible);
    EXPECT_FALSE(quitFuse.timeFlowing) << "the other fuse is stopped";
    // Long enough for Quit's fuse to have fired if it were still burning, and for the closing
    // animation to end.
    run(2.0f);
    EXPECT_EQ(homeLoads, 0);
    EXPECT_FALSE(view->sceneObject().activeSelf()) << "hidden once the window has shrunk";
}

TEST_F(ScoreSummaryViewTest, InsideAMatchOnlySubmitsFuseRuns) {
    fake->matchInProgress = true;
    auto& submitFuse = fuse(view->submitBtn.get());
    // Restart gets a fuse too, to show that a fuse on a hidden button is not started.
    fuse(view->restartBtn.get());
    show(Reason::Timeout, 100, 0, 0, 100, 100);
    run(4.0f);
    EXPECT_TRUE(submitFuse.timeFlowing);
    EXPECT_FALSE(view->restartBtn->getComponent<foundation::ButtonFuse>()->timeFlowing);
    // At 10.1 s in total Submit's fuse has run out and pressed its button exactly once.
    run(6.1f);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"saveGame"});
}

TEST_F(ScoreSummaryViewTest, OnlyTheFirstButtonHandledCounts) {
    auto& submitFuse = fuse(view->submitBtn.get());
    fake->matchInProgress = true;
    show(Reason::Timeout, 100, 0, 0, 100, 100);
    run(5.0f);
    view->submitBtn->click();
    view->submitBtn->click();
    // Called directly and not through the buttons, so it is the handlers themselves that must
    // ignore everything after the first press.
    view->newGame();
    view->exitGame();
    EXPECT_EQ(controller->calls, std::vector<std::string>{"saveGame"});
    EXPECT_FALSE(submitFuse.timeFlowing);
    // Reaches 12 s in total, past the 10.1 s by which Submit's fuse fires when nobody presses the
    // button.
    run(7.0f);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"saveGame"}) << "no second effect from the fuse";
    EXPECT_EQ(homeLoads, 0);
}

TEST_F(ScoreSummaryViewTest, QuitLeavesForHomeBehindTheCurtainInItsColor) {
    // The curtain has to be in the scene before exitGame, which leaves through it.
    auto& curtain = app::buildTransitionView(ui.scene(), nullptr);
    ui.step();
    show(Reason::NoMoves, 10, 0, 0, 10, 10);
    const engine::Color teal(0.1f, 0.5f, 0.5f, 1.0f);
    view->setTransitionColor(teal);
    // Called as a handler right after show, so it does not depend on the buttons having faded in.
    view->exitGame();
    EXPECT_EQ(curtain.images.at(0)->color(), teal);
    EXPECT_EQ(homeLoads, 0) << "the curtain slides in first";
    EXPECT_TRUE(controller->calls.empty());
    run(1.0f);  // the game scene, controller included, is gone after this
    // The counter belongs to the fixture and not to the scene, so it can still be read here.
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(ScoreSummaryViewTest, HidingAtOnceStopsTheStagedDisplay) {
    show(Reason::Timeout, 100, 10, 0, 100, 100);
    // One second is just past the first row at 0.95 s, so exactly one sound has started when the
    // view is hidden.
    run(1.0f);
    view->hide(false);
    EXPECT_FALSE(view->sceneObject().activeSelf());
    // Switched on again so that a display that was merely paused would resume and play its further
    // sounds.
    view->sceneObject().setActive(true);
    run(4.0f);
    EXPECT_EQ(sounds.names(), std::vector<std::string>{"scoreRow"}) << "the display does not go on";
}

TEST_F(ScoreSummaryViewTest, AControllerGoneWithItsSceneIsNoDelegate) {
    show(Reason::Timeout, 100, 0, 0, 100, 100);
    // The fixture's own controller pointer dangles from here on and must not be used; the view has
    // to notice the loss by itself.
    ui.scene().destroyNow(controller->sceneObject());
    EXPECT_EQ(view->gameDelegate(), nullptr);
    view->saveGame();
    EXPECT_FALSE(view->isVisible) << "only hides";
}

TEST_F(ScoreSummaryViewTest, SaturatedScoresDoNotWrapTheirRows) {
    // INT32_MIN - INT32_MAX is -4,294,967,295, far below the 32-bit range. The row shows the
    // lowest int instead, where wrapped arithmetic would show 1.
    show(Reason::Timeout, INT32_MIN, INT32_MAX, 0, 0, 0);
    EXPECT_EQ(view->scoreValue->text(), "-2,147,483,648");
}

TEST_F(ScoreSummaryViewTest, TheButtonsTakeNoTapBeforeTheyHaveFadedIn) {
    show(Reason::Manual, 100, 0, 0, 100, 100);
    run(1.0f);
    // These early clicks must not count as the one press the view accepts, or the restart at the
    // end would be ignored.
    view->restartBtn->click();
    view->quitBtn->click();
    EXPECT_TRUE(controller->calls.empty()) << "still hidden: a tap there does nothing";
    EXPECT_EQ(homeLoads, 0);
    // No fuse was added in this test, so the call recorded below can come only from the click.
    run(5.0f);
    view->restartBtn->click();
    EXPECT_EQ(controller->calls, std::vector<std::string>{"startNewGame"});
}
