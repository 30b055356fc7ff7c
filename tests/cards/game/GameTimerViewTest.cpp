/*
 * Drives the in-game clock and score display through simulated frames and checks what it shows:
 * clock text and color, time warnings with their sounds, the counting score, and the floating or
 * sweeping texts it spawns. The fixture builds a small canvas, wires labels, templates and sound
 * sources into the view, then runs one frame so that the view finds its effect layer. Effects are
 * copies from the view's prefab pool, which keeps finished copies inactive for reuse, so tests
 * look only at active ones and often deactivate leftovers between table rows. Animation checks
 * advance time slightly past the moment a movement should end. The last test builds its own scene,
 * because it needs a display without that layer.
 */
#include "cards/game/GameTimerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/TimerAudioModel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "tests/cards/game/SoundLog.h"
#include "tests/support/UiScene.h"

using cards::GameTimerView;
using engine::Color;
using engine::Vec3;
using foundation::Colors;

namespace {

// Alpha is not compared, so a text that is fading still matches its color.
void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
}

// The lambda keeps the pointer and not a copy of the text, so name must outlive the prefab; the
// callers pass literals. The width of 80 matters too: the one-line warning test relies on the
// template being too narrow for its text.
foundation::Prefab textTemplate(const char* name) {
    return foundation::Prefab([name](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect(name);
        o.rectTransform()->setSizeDelta({80.0f, 40.0f});
        o.addComponent<engine::TextLabel>();
        return o;
    });
}

// These copies carry no label, so activeTexts must not be used on this template: it reads a label
// from each active copy without checking for null.
foundation::Prefab pictureTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect("picture");
        o.addComponent<engine::Image>();
        return o;
    });
}

// A display on a 540 x 960 canvas: canvas > hud > display, so the canvas is its effect layer,
// with its clock and score texts and a score-text template.
class GameTimerViewTest : public ::testing::Test {
protected:
    // Everything the view uses is assigned before the single step at the end, since the first
    // frame is when it looks for its layer and writes the score. Each sound source gets its own
    // name, which lets a test tell from the log which warning was played.
    GameTimerViewTest() {
        hud = &ui.rect("hud", {270.0f, 900.0f}, {540.0f, 120.0f});
        view = &ui.rect("display", {270.0f, 900.0f}, {540.0f, 120.0f}, hud).addComponent<GameTimerView>();
        clock = &ui.rect("clock", {100.0f, 900.0f}, {120.0f, 50.0f}, hud).addComponent<engine::TextLabel>();
        icon = ui.image("clockIcon", {30.0f, 900.0f}, {40.0f, 40.0f}, hud).getComponent<engine::Image>();
        scoreLabel =
            &ui.rect("score", {400.0f, 900.0f}, {100.0f, 50.0f}, hud).addComponent<engine::TextLabel>();
        view->tm_timer = clock;
        view->timeIcon = icon;
        view->tm_score = scoreLabel;
        view->scoreAddPrefab = textTemplate("delta");
        view->infoPrefab = textTemplate("info");
        ui.audio.emplace(ui.scene());
        auto& holder = ui.create("timerSounds").addComponent<app::TimerAudioModel>();
        holder.timeWarnMinutes = sounds.source(ui.scene(), "timeWarnMinutes");
        holder.timeWarnMinute1 = sounds.source(ui.scene(), "timeWarnMinute1");
        holder.timeWarn30s = sounds.source(ui.scene(), "timeWarn30s");
        holder.timeWarn10s = sounds.source(ui.scene(), "timeWarn10s");
        view->audioModel = &holder;
        ui.step();  // the first frame: the score shows 0 and the effect layer is found
    }

    // The texts of the active copies of a template, oldest first.
    std::vector<std::string> activeTexts(const foundation::Prefab& prefab) const {
        std::vector<std::string> texts;
        for (auto* copy : view->prefabPool->instances(prefab))
            if (copy && copy->activeInHierarchy())
                texts.push_back(copy->getComponent<engine::TextLabel>()->text());
        return texts;
    }
    // The pool's list also holds finished copies, so its size says nothing about what is on
    // screen; filtering by active state does. The pointers stay usable after an effect ends,
    // because the copy is deactivated and not destroyed.
    std::vector<engine::SceneObject*> activeCopies(const foundation::Prefab& prefab) const {
        std::vector<engine::SceneObject*> copies;
        for (auto* copy : view->prefabPool->instances(prefab))
            if (copy && copy->activeInHierarchy()) copies.push_back(copy);
        return copies;
    }
    void stepSeconds(float seconds) { ui.backend.stepSeconds(seconds); }

    // Declared first, so it is built before the other members and destroyed after them; the raw
    // pointers below refer to objects in its scene.
    testing_support::UiScene ui;
    engine::SceneObject* hud = nullptr;
    GameTimerView* view = nullptr;
    engine::TextLabel* clock = nullptr;
    engine::Image* icon = nullptr;
    engine::TextLabel* scoreLabel = nullptr;
    cardstest::SoundLog sounds;
};

}  // namespace

TEST_F(GameTimerViewTest, TheClockReadsMinutesAndTwoDigitSeconds) {
    // Seconds are cut and not rounded: 299.99 reads 4:59 and 0.4 reads :00. Below one minute the
    // minute digit is dropped but the colon and both second digits stay.
    const std::pair<float, const char*> cases[] = {
        {300.0f, "5:00"}, {299.99f, "4:59"}, {65.0f, "1:05"},   {61.0f, "1:01"},
        {60.0f, "1:00"},  {59.5f, ":59"},    {10.0f, ":10"},    {9.9f, ":09"},
        {0.4f, ":00"},    {0.0f, ":00"},     {600.0f, "10:00"},
    };
    for (const auto& [time, text] : cases) {
        view->setTimer(time, 300.0f, false);
        EXPECT_EQ(clock->text(), text) << time;
    }
    view->clearTimer();
    EXPECT_EQ(clock->text(), "-");
    // No running clock has -1 minutes, so a cleared timer cannot be confused with one in its last
    // minute, where the count is 0.
    EXPECT_EQ(view->timerMins, -1);
}

TEST_F(GameTimerViewTest, TheClockColorFollowsTheShareOfTheRoundLeft) {
    view->resetTimer(300.0f);
    EXPECT_EQ(clock->text(), "5:00");
    expectColor(clock->color(), Colors::white(), "full round");
    // With a round of 300, exactly half (150) is still white and exactly a fifth (60) still
    // orange; the change comes only below each mark. The icon has to follow the clock text at each
    // step.
    const std::pair<float, Color> cases[] = {
        {151.0f, Colors::white()}, {150.0f, Colors::white()}, {149.0f, Colors::orange()},
        {61.0f, Colors::orange()}, {60.0f, Colors::orange()}, {59.5f, Colors::redLt()},
        {0.0f, Colors::redLt()},
    };
    for (const auto& [time, color] : cases) {
        view->setTimer(time, 300.0f, false);
        expectColor(clock->color(), color, std::to_string(time));
        expectColor(icon->color(), color, "icon at " + std::to_string(time));
    }
}

TEST_F(GameTimerViewTest, WarningsNameTheMinuteTheClockHasLeftAndTheFirstIsSilent) {
    // The times are fed in order after a reset to the round length; texts and sounds are what the
    // whole sequence must have produced by its end.
    struct Case {
        const char* name;
        float round;
        bool warnFirstTime;
        std::vector<float> times;
        std::vector<std::string> texts;
        std::vector<std::string> sounds;
    };
    // A minute warning comes when the clock's minute digit drops, and it names the digit just
    // left. In the three-minute round 179.9 reads 2:59 and gives "3 minutes left", 121 still reads
    // 2:01 and gives nothing, and 119.9 gives "2 minutes left". A jump from 5:00 to 1:01 therefore
    // names 5. The first minute warning has no sound unless warnFirstTime is set. The 30 and 10
    // second warnings appear once each, although several of the times lie close to the mark.
    const Case cases[] = {
        {"after 1:01",
         300.0f,
         false,
         {61.0f, 59.5f},
         {"5 minutes left", "1 minute left"},
         {"timeWarnMinute1"}},
        {"straight after the reset", 300.0f, false, {59.5f}, {"5 minutes left"}, {}},
        {"a three-minute round",
         180.0f,
         false,
         {179.9f, 121.0f, 119.9f, 60.5f, 59.9f},
         {"3 minutes left", "2 minutes left", "1 minute left"},
         {"timeWarnMinutes", "timeWarnMinute1"}},
        {"warn first time",
         180.0f,
         true,
         {179.9f, 119.9f},
         {"3 minutes left", "2 minutes left"},
         {"timeWarnMinutes", "timeWarnMinutes"}},
        {"the last seconds",
         45.0f,
         false,
         {31.2f, 30.7f, 30.1f, 29.0f, 10.9f, 10.2f, 9.0f},
         {"30 seconds left", "10 seconds left"},
         {"timeWarn30s", "timeWarn10s"}},
    };
    for (const auto& c : cases) {
        view->warnFirstTime = c.warnFirstTime;
        // Warning texts stay active while they sweep, and no frames pass between rows, so the
        // previous row's texts would otherwise be counted in this one.
        view->prefabPool->deactivateAll(view->scoreAddPrefab);
        sounds.clear();
        // The reset sets the minute that the first drop is measured from, so it must come before
        // the times are fed.
        view->resetTimer(c.round);
        for (float t : c.times) {
            view->setTimer(t, c.round, true);
            // Polling after each time lets the log pick up sounds in the order of the warnings.
            sounds.poll();
        }
        EXPECT_EQ(activeTexts(view->scoreAddPrefab), c.texts) << c.name;
        EXPECT_EQ(sounds.names(), c.sounds) << c.name;
    }
}

TEST_F(GameTimerViewTest, AWarningSweepsAsOneLineThoughTheScoreTemplateIsNarrow) {
    view->resetTimer(600.0f);
    // The clock goes from 10:00 to 9:59, which spawns the widest of the minute texts used here
    // from the same template as the small score changes.
    view->setTimer(599.5f, 600.0f, true);
    const auto copies = activeCopies(view->scoreAddPrefab);
    ASSERT_EQ(copies.size(), 1u);
    const auto* label = copies[0]->getComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "10 minutes left");
    EXPECT_EQ(label->layout().lines.size(), 1u) << "the 80-unit template would wrap it";
}

TEST_F(GameTimerViewTest, AWarningPulsesTheClock) {
    view->resetTimer(300.0f);
    view->setTimer(299.5f, 300.0f, true);
    // The scale jumps to its maximum in the call itself, before a frame has run, and then eases
    // back to 1 within the 1.1 seconds stepped below.
    EXPECT_FLOAT_EQ(clock->transform().localScale().x, GameTimerView::timeScaleMax);
    stepSeconds(1.1f);
    EXPECT_NEAR(clock->transform().localScale().x, 1.0f, 1e-4f);
    // After 299.5 the clock already reads four minutes and some seconds, so neither 299 nor 298
    // drops the minute digit, and the last call gives no warning even with warnings on.
    view->setTimer(299.0f, 300.0f, false);
    view->setTimer(298.0f, 300.0f, true);
    EXPECT_NEAR(clock->transform().localScale().x, 1.0f, 1e-4f) << "no warning, no pulse";
}

TEST_F(GameTimerViewTest, TheScoreCountsTowardEachNewScore) {
    EXPECT_EQ(scoreLabel->text(), "0");
    // The return value is the change from the previous score, here 100 - 0, and it is 0 when the
    // same score is set again.
    EXPECT_EQ(view->setScore(100.0f, true, ""), 100.0f);
    // The rate is in points per second. At 100 per second half a second shows about 50; the
    // tolerance of 2 allows for whole frames.
    EXPECT_FLOAT_EQ(view->collectionRate, 100.0f);
    stepSeconds(0.5f);
    EXPECT_NEAR(view->displayScore, 50.0f, 2.0f);
    EXPECT_TRUE(view->collecting);
    expectColor(scoreLabel->color(), Colors::green(), "counting up");
    // In all 1.1 seconds have passed, enough for 110 points, yet the count must stop on the target
    // and not run past it.
    stepSeconds(0.6f);
    EXPECT_FALSE(view->collecting);
    EXPECT_EQ(view->displayScore, 100.0f);
    EXPECT_EQ(scoreLabel->text(), "100");
    expectColor(scoreLabel->color(), Colors::white(), "at rest");
    EXPECT_EQ(view->setScore(100.0f, true, ""), 0.0f) << "the same score changes nothing";
    EXPECT_FALSE(view->collecting);

    // The display rests at 100, so the target of 40 makes it count down, and the color shows the
    // direction only once a frame has run.
    view->setScore(40.0f, true, "");
    ui.step();
    expectColor(scoreLabel->color(), Colors::red(), "counting down");
    // Passing false skips the count: the number is shown at once, and the unfinished count toward
    // 40 must end, or later frames would overwrite the -30.
    view->setScore(-30.0f, false, "");
    EXPECT_EQ(scoreLabel->text(), "-30");
    EXPECT_FALSE(view->collecting) << "shown at once, the count stopped";
    EXPECT_EQ(view->displayScore, -30.0f);
    EXPECT_EQ(view->currentScore, -30.0f);
}

TEST_F(GameTimerViewTest, CounterRatesFollowTheSizeOfTheLatestChange) {
    // The rate is the size of the change without its sign, held between 50 and 250. So 20 is
    // raised to 50, 300 is cut to 250, and -200 counts at 200.
    const std::pair<float, float> cases[] = {
        {20.0f, 50.0f},   {50.0f, 50.0f},   {100.0f, 100.0f}, {150.0f, 150.0f},
        {250.0f, 250.0f}, {300.0f, 250.0f}, {-30.0f, 50.0f},  {-200.0f, 200.0f},
    };
    for (const auto& [delta, rate] : cases) {
        view->startCollecting(delta);
        EXPECT_FLOAT_EQ(view->collectionRate, rate) << delta;
        view->stopCollecting();
    }
    // Setting 5 first makes the 0 a real change, as setting a score that is already current does
    // nothing.
    view->setScore(5.0f, false, "");
    view->setScore(0.0f, false, "");
    view->setScore(20.0f, true, "");
    // No frame has run since the target of 20, so the display still shows 0, but the rate comes
    // from the latest change: 320 - 20 is 300, cut to 250. After one second about 250 is shown,
    // and 0.4 seconds later the count has reached 320 and stopped.
    view->setScore(320.0f, true, "");
    EXPECT_EQ(view->collectTarget, 320.0f);
    EXPECT_FLOAT_EQ(view->collectionRate, 250.0f);
    stepSeconds(1.0f);
    EXPECT_NEAR(view->displayScore, 250.0f, 5.0f);
    stepSeconds(0.4f);
    EXPECT_EQ(scoreLabel->text(), "320");
}

TEST_F(GameTimerViewTest, ScoreTextsAreWholeWithThousandsAndHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Scores beyond the 32-bit
    // range are held at its ends, where a plain conversion to int would be undefined.
    const std::pair<float, const char*> cases[] = {
        {12345.5f, "12,346"},       {2.5f, "2"}, {3.5f, "4"}, {-2.5f, "-2"}, {1e12f, "2,147,483,647"},
        {-1e12f, "-2,147,483,648"},
    };
    for (const auto& [score, text] : cases) {
        view->setScore(score, false, "");
        EXPECT_EQ(scoreLabel->text(), text) << score;
    }
}

TEST_F(GameTimerViewTest, FloatingScoreTextsAreSignedAndRounded) {
    struct Case {
        float delta;
        const char* reason;
        const char* text;
        Color color;
    };
    // The sign is written for gains as well, rounding is the same half-to-even as in the score
    // label, and a reason follows after a space only when there is one. Color depends on the sign
    // of the change alone.
    const Case cases[] = {
        {12.6f, "Foundation", "+13 Foundation", Colors::green()},
        {-20.0f, "", "-20", Colors::red()},
        {2.5f, "", "+2", Colors::green()},
        {3.5f, "", "+4", Colors::green()},
        {-2.5f, "Undo", "-2 Undo", Colors::red()},
    };
    for (const auto& c : cases) {
        // Without this the previous row's text would still be active and the check for exactly one
        // copy would fail.
        view->prefabPool->deactivateAll(view->scoreAddPrefab);
        view->spawnScoreDeltaEffect(c.delta, Vec3(100.0f, 400.0f, 0.0f), c.reason);
        auto copies = activeCopies(view->scoreAddPrefab);
        ASSERT_EQ(copies.size(), 1u) << c.text;
        auto* label = copies[0]->getComponent<engine::TextLabel>();
        EXPECT_EQ(label->text(), c.text);
        expectColor(label->color(), c.color, c.text);
        EXPECT_EQ(copies[0]->parent(), ui.root) << "under the effect layer";
    }
}

TEST_F(GameTimerViewTest, ScoreTextsAreSpacedFromThePreviousRequest) {
    // Both styles are set to the falling one so that a drop in y is a sure sign that a text has
    // begun to move.
    view->scoreStyleGain = GameTimerView::ScoreStyle::SpringDown;
    view->scoreStyleLoss = GameTimerView::ScoreStyle::SpringDown;
    stepSeconds(1.0f);
    const Vec3 from(200.0f, 500.0f, 0.0f);
    // The three requests come at the same moment. The first starts at once; the second and the
    // third each wait 0.5 seconds from the request before them, which here is the same instant, so
    // both have started by 0.75 seconds.
    for (int i = 0; i < 3; ++i) view->spawnScoreDeltaEffect(-5.0f, from, "");
    auto copies = activeCopies(view->scoreAddPrefab);
    ASSERT_EQ(copies.size(), 3u);
    // Half a unit of movement is required, so a rounding difference in a waiting text's position
    // is not taken for a start.
    auto moved = [&](int i) { return copies[i]->transform().position().y < from.y - 0.5f; };
    stepSeconds(0.25f);
    EXPECT_TRUE(moved(0));
    EXPECT_FALSE(moved(1));
    EXPECT_FALSE(moved(2));
    stepSeconds(0.5f);
    EXPECT_TRUE(moved(1));
    EXPECT_TRUE(moved(2)) << "0.5 s after the second request, not after the second start";
}

TEST_F(GameTimerViewTest, ALossSpringsDownAHundredUnitsAndGoesBackToThePool) {
    stepSeconds(1.0f);
    const Vec3 from(200.0f, 500.0f, 0.0f);
    view->spawnScoreDeltaEffect(-20.0f, from, "");
    auto* copy = activeCopies(view->scoreAddPrefab).at(0);
    // A loss begins at its smallest scale and grows while it falls, the reverse of a gain, which
    // begins large and shrinks.
    EXPECT_FLOAT_EQ(copy->transform().localScale().x, view->scoreScaleMin);
    stepSeconds(1.02f);
    EXPECT_NEAR(copy->transform().position().y, from.y - 100.0f, 1e-3f);
    EXPECT_NEAR(copy->transform().localScale().x, view->scoreScaleMax, 1e-3f);
    EXPECT_TRUE(copy->activeSelf());
    // This brings the total to 1.42 seconds, past the end of the fade.
    stepSeconds(0.4f);
    EXPECT_FALSE(copy->activeSelf()) << "faded out at 1.3 s and handed back";
    view->spawnScoreDeltaEffect(-1.0f, from, "");
    // The comparison is by address: the second effect must take the same object out of the pool
    // and not create another.
    EXPECT_EQ(activeCopies(view->scoreAddPrefab).at(0), copy) << "the copy is reused";
}

TEST_F(GameTimerViewTest, AGainFliesToTheScoreThenSlidesAway) {
    stepSeconds(1.0f);
    // A positive change takes the gain style by default, so its end position depends on the score
    // label and not only on the starting point.
    view->spawnScoreDeltaEffect(40.0f, Vec3(100.0f, 300.0f, 0.0f), "");
    auto* copy = activeCopies(view->scoreAddPrefab).at(0);
    EXPECT_FLOAT_EQ(copy->transform().localScale().x, view->scoreScaleMax);
    stepSeconds(1.02f);
    // The score text spans x 350..450 and y 875..925: the change lands on a line of its own
    // under it, about its middle, so the two never read as one number.
    const Vec3 arrived = copy->transform().position();
    EXPECT_NEAR(arrived.x, 400.0f, 12.0f);
    // Half the height of one text line, with a line taken as 1.25 times the font size. Added to
    // the centre it gives the text's upper edge, which has to lie below the score's lower edge at
    // 900 - 50 / 2 = 875.
    const float halfLine = copy->getComponent<engine::TextLabel>()->fontSize() * 1.25f / 2.0f;
    EXPECT_LE(arrived.y + halfLine, 875.0f - view->scoreLandingGap + 5.01f);
    EXPECT_GT(arrived.y, 800.0f);
    EXPECT_NEAR(copy->transform().localScale().x, 1.0f, 1e-3f);
    stepSeconds(0.52f);
    // After landing, the text slides 30 units to the left of where it arrived, so the check is
    // relative to that measured position.
    EXPECT_NEAR(copy->transform().position().x, arrived.x - 30.0f, 0.5f);
    stepSeconds(0.15f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(GameTimerViewTest, ChangesFromTheEdgesStayWholeInsideTheLayer) {
    stepSeconds(1.0f);
    // A loss from the left edge grows to three times its size as it falls; a gain from the
    // right edge starts at three times its size; a float-up rises from the bottom-left corner.
    view->spawnScoreDeltaEffect(-50.0f, Vec3(0.0f, 500.0f, 0.0f), "");
    view->spawnScoreDeltaEffect(150.0f, Vec3(540.0f, 100.0f, 0.0f), "");
    view->setScoreAndFloatUpEffect(-30.0f, engine::Rect(0.0f, 0.0f, 20.0f, 0.0f));
    // Scale and position change together, so a text that fits at its start can still stick out
    // later in its flight; checking once at the end would miss that.
    for (int frame = 0; frame < 150; ++frame) {
        ui.step();
        for (auto* copy : activeCopies(view->scoreAddPrefab)) {
            auto* label = copy->getComponent<engine::TextLabel>();
            const Vec3 at = copy->transform().position();
            // The drawn width is the preferred width times the current scale, half of it on each
            // side of the position. A text 60 wide at three times its size thus needs its centre
            // 90 units from the edge. For the height only the centre is checked against the lower
            // border.
            const float half = label->preferredWidth() * copy->transform().localScale().x / 2.0f;
            ASSERT_GE(at.x - half, 0.0f) << label->text() << " at frame " << frame;
            ASSERT_LE(at.x + half, 540.0f) << label->text() << " at frame " << frame;
            ASSERT_GE(at.y, 0.0f) << label->text() << " at frame " << frame;
        }
    }
}

TEST_F(GameTimerViewTest, SettingTheScoreWithAFloatUpEffect) {
    view->setScore(50.0f, false, "");
    const engine::Rect waste(100.0f, 200.0f, 80.0f, 100.0f);
    // The unchanged score must neither spawn a text nor start a count.
    view->setScoreAndFloatUpEffect(50.0f, waste);
    EXPECT_TRUE(activeCopies(view->scoreAddPrefab).empty()) << "no change, no effect";
    EXPECT_FALSE(view->collecting);

    stepSeconds(1.0f);
    // One call does both jobs: the score goes from 50 to 30 and starts counting down, and the
    // difference of -20 becomes a floating text at the rectangle.
    view->setScoreAndFloatUpEffect(30.0f, waste);
    EXPECT_EQ(view->currentScore, 30.0f);
    EXPECT_TRUE(view->collecting);
    EXPECT_EQ(view->collectTarget, 30.0f);
    auto* copy = activeCopies(view->scoreAddPrefab).at(0);
    auto* label = copy->getComponent<engine::TextLabel>();
    EXPECT_EQ(label->text(), "-20");
    expectColor(label->color(), Colors::red(), "a loss");
    // From a quarter of the way to the rectangle's centre, at its top, up by 50.
    EXPECT_NEAR(copy->transform().position().x, 110.0f, 1e-3f);
    // The rectangle starts at x 100 and has its centre at 140, so a quarter of the way is 110. Its
    // top is 200 + 100 = 300, and the rise below ends at 350.
    EXPECT_NEAR(copy->transform().position().y, 300.0f, 1e-3f);
    stepSeconds(1.02f);
    EXPECT_NEAR(copy->transform().position().y, 350.0f, 1e-3f);
    EXPECT_NEAR(copy->transform().localScale().x, view->floatUpScaleMax, 1e-3f);
    // A change of 20 counts at the lowest rate of 50 per second and needs about 0.4 seconds, so
    // the label is at rest by now.
    ui.step(10);
    EXPECT_EQ(scoreLabel->text(), "30");
}

TEST_F(GameTimerViewTest, InfoSweepsTakeTheirColorByNumber) {
    // Only 0 and 1 have colors of their own; other numbers, including negative ones, give green
    // and are not an error.
    const std::pair<int, Color> cases[] = {
        {0, Colors::white()}, {1, Color(0.9f, 0.2475f, 0.2475f, 1.0f)},
        {2, Colors::green()}, {-1, Colors::green()},
        {7, Colors::green()},
    };
    for (const auto& [number, color] : cases) {
        view->prefabPool->deactivateAll(view->infoPrefab);
        view->spawnInfoEffect("Not enough free cells", number);
        auto copies = activeCopies(view->infoPrefab);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->getComponent<engine::TextLabel>()->text(), "Not enough free cells");
        expectColor(copies[0]->getComponent<engine::TextLabel>()->color(), color, std::to_string(number));
    }
}

TEST_F(GameTimerViewTest, ASweepCrossesTheLayerAtItsHeightShareAndEnds) {
    // The wait leaves time for earlier activity to settle before positions are measured.
    stepSeconds(2.0f);
    view->spawnInfoEffect("Hello", 0);
    auto* copy = activeCopies(view->infoPrefab).at(0);
    // The canvas is 540 x 960 with its middle at (270, 480); info sweeps -0.333 of its height
    // below that middle, from the left of it, starting inside the canvas.
    EXPECT_NEAR(copy->transform().position().y, 480.0f + 960.0f * view->infoAnimOffsetY, 1e-2f);
    EXPECT_LT(copy->transform().position().x, 270.0f);
    EXPECT_GT(copy->transform().position().x, 0.0f);
    // The sweep has three parts: in to the middle, a pause there, and out again. The small extra
    // time makes sure that the first part has ended, and as the pause keeps the text still, the
    // position can be compared closely.
    stepSeconds(GameTimerView::infoAnimTimeIn + 0.02f);
    EXPECT_NEAR(copy->transform().position().x, 270.0f, 1e-2f);
    stepSeconds(GameTimerView::infoAnimDelay + GameTimerView::infoAnimTimeOut + 0.1f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(GameTimerViewTest, EndPicturesComeFromThePoolOnTopOfTheLayer) {
    view->timesUpPrefab = pictureTemplate();
    view->spawnTimesUp({});
    // The first picture is still active and cannot be taken again, so the pool has to add a second
    // one.
    view->spawnTimesUp({});
    auto first = activeCopies(view->timesUpPrefab);
    ASSERT_EQ(first.size(), 2u) << "the first is still showing";
    EXPECT_EQ(first[1]->parent(), ui.root);
    // The last child of the layer is the place expected for a picture that must lie over what was
    // there before.
    EXPECT_EQ(first[1]->siblingIndex(), static_cast<int>(ui.root->childCount()) - 1);
    // Switching a copy off is all it takes to give it back: the next request finds it and the pool
    // stays at two.
    first[0]->setActive(false);
    view->spawnTimesUp({});
    EXPECT_EQ(view->prefabPool->instances(view->timesUpPrefab).size(), 2u) << "an inactive one is reused";

    view->spawnCelebrationPrefab(Vec3(1.0f, 2.0f, 3.0f));  // no template: nothing
    // A spawn without a template is a normal case and leaves the pool as it was.
    EXPECT_TRUE(view->prefabPool->instances(view->cardCelebrationPrefab).empty());
    view->cardCelebrationPrefab = pictureTemplate();
    view->spawnCelebrationPrefab(Vec3(10.0f, 20.0f, 0.0f));
    auto* celebration = activeCopies(view->cardCelebrationPrefab).at(0);
    EXPECT_NEAR(celebration->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(celebration->transform().position().y, 20.0f, 1e-4f);
}

TEST_F(GameTimerViewTest, WarmupFillsThePoolAheadForTheTemplatesSet) {
    view->timesUpPrefab = pictureTemplate();
    view->cardCelebrationPrefab = pictureTemplate();
    // The templates have to be set before this call, since warmup fills the pool only for those
    // that exist at that time.
    view->warmup();
    EXPECT_EQ(view->prefabPool->instances(view->infoPrefab).size(), 8u);
    EXPECT_EQ(view->prefabPool->instances(view->scoreAddPrefab).size(), 32u);
    EXPECT_EQ(view->prefabPool->instances(view->timesUpPrefab).size(), 1u);
    EXPECT_EQ(view->prefabPool->instances(view->cardCelebrationPrefab).size(), 4u);
    // This template was left unset, so warmup skips it without harm to the others.
    EXPECT_TRUE(view->prefabPool->instances(view->gameCompletePrefab).empty());
    // Copies made ahead must be inactive, or 32 empty score texts would show on screen.
    EXPECT_TRUE(activeCopies(view->scoreAddPrefab).empty());
}

// A plain test without the fixture, because the fixture's canvas would give the display a
// grandparent and with it a layer. Here the display stands at the top of the scene.
TEST(GameTimerViewLayerTest, ADisplayWithoutAnEffectLayerOrGrandparentShowsNoEffects) {
    testing_support::UiScene ui;
    auto& display = ui.scene().createRect("display");
    auto& view = display.addComponent<GameTimerView>();
    auto& score = ui.scene().createRect("score", &display).addComponent<engine::TextLabel>();
    view.tm_score = &score;
    view.scoreAddPrefab = textTemplate("delta");
    view.infoPrefab = textTemplate("info");
    view.timesUpPrefab = pictureTemplate();
    // The search for a layer takes place in this frame and finds nothing, which leaves fxParent
    // empty for the calls that follow.
    ui.step();
    EXPECT_FALSE(view.fxParent);
    view.spawnScoreDeltaEffect(10.0f, Vec3(), "");
    // The effect half of this call is dropped while the score half goes on, so a missing layer
    // costs only the floating text.
    view.setScoreAndFloatUpEffect(25.0f, engine::Rect(0.0f, 0.0f, 10.0f, 10.0f));
    view.spawnInfoEffect("x", 1);
    view.spawnTimeEffect("1 minute left");
    view.spawnTimesUp({});
    ui.step(5);
    // The pool itself stays empty, which shows that no copy was created and then hidden.
    EXPECT_TRUE(view.prefabPool->instances(view.scoreAddPrefab).empty());
    EXPECT_TRUE(view.prefabPool->instances(view.timesUpPrefab).empty());
    EXPECT_EQ(view.collectTarget, 25.0f) << "the score itself still counts";

    // A grandparent becomes the layer on the first frame.
    auto& layer = ui.scene().createRect("layer");
    auto& hud = ui.scene().createRect("hud", &layer);
    // The display lies two levels below layer, which makes layer its grandparent; no field names
    // it, so the view has to find it by walking up.
    auto& second = ui.scene().createRect("display2", &hud).addComponent<GameTimerView>();
    ui.step();
    EXPECT_EQ(second.fxParent.get(), &layer);
}
