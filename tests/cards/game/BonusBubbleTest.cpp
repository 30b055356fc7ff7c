// The bonus bubbles of the poker, Flenz21 and Cribbage displays: the queue that spaces them, the
// pay-out into the score, and the flight frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/game/BonusBubbleFlight.h"
#include "cards/game/BonusBubbleQueue.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/StreakBonusView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiScene.h"

namespace {

using cards::BonusBubbleFlight;
using cards::BonusBubbleQueue;
using cards::StreakBonusView;
using engine::Vec3;

// Each answer is the wait from `now` to the next free slot, and taking it moves that slot on by
// the spacing.
TEST(BonusBubbleQueue, BubblesStartAtLeastTheSpacingApartInTheOrderAskedFor) {
    struct Ask {
        float now;
        float delay;
        const char* why;
    };
    // With the default spacing of one second, the first bubble starts at 0.0 and frees the slot at
    // 1.0. Asking at 0.2 then waits 0.8 and moves the slot to 2.0; the two asks at 0.4 wait 1.6
    // and 2.6. By 10.0 the slot at 4.0 has passed, so there is no wait, and the ask at 10.5 waits
    // for 11.0.
    const Ask asks[] = {
        {0.0f, 0.0f, "an idle queue starts the bubble at once"},
        {0.2f, 0.8f, "one second after the first"},
        {0.4f, 1.6f, "one second after the second"},
        {0.4f, 2.6f, "asked for in the same frame"},
        {10.0f, 0.0f, "idle again: a new game in the same scene"},
        {10.5f, 0.5f, ""},
    };
    // One queue serves all the rows, so their order matters: each expected delay depends on the
    // asks before it.
    BonusBubbleQueue queue;
    for (const auto& ask : asks) EXPECT_NEAR(queue.getBonusDelayTime(ask.now), ask.delay, 1e-5f) << ask.why;

    // The spacing is set per queue: at 0.25 the second ask of the same moment waits a quarter
    // second.
    BonusBubbleQueue quick;
    quick.minBonusTime = 0.25f;
    EXPECT_EQ(quick.getBonusDelayTime(1.0f), 0.0f);
    EXPECT_NEAR(quick.getBonusDelayTime(1.0f), 0.25f, 1e-5f);
}

// The picture and the label are separate children, so the picture can be tinted and scaled without
// touching the text.
foundation::Prefab bubbleTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& bubble = scene.createRect("bubble");
        bubble.rectTransform()->setSizeDelta({120.0f, 60.0f});
        auto& face = bubble.addComponent<StreakBonusView>();
        auto& picture = scene.createRect("picture", &bubble);
        face.streakImg = &picture.addComponent<engine::Image>();
        auto& text = scene.createRect("label", &bubble);
        // Raises the label 10 units above the bubble's middle, which lets the flight test tell a
        // pay-out from the label from one at the bubble's own position.
        text.transform().setLocalPosition({0.0f, 10.0f, 0.0f});
        face.label = &text.addComponent<engine::TextLabel>();
        return bubble;
    });
}

// The label sits on the root object because floatingDeltas() reads it there without a null check.
foundation::Prefab deltaTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect("delta");
        o.addComponent<engine::TextLabel>();
        return o;
    });
}

// A display on a canvas with its score text, a bubble template and the canvas as effect layer.
class BonusBubbleTest : public ::testing::Test {
protected:
    BonusBubbleTest() {
        auto& hud = ui.rect("hud", {270.0f, 900.0f}, {540.0f, 120.0f});
        view = &ui.rect("display", {270.0f, 900.0f}, {540.0f, 120.0f}, &hud)
                    .addComponent<cards::GameTimerView>();
        view->tm_score =
            &ui.rect("score", {400.0f, 900.0f}, {100.0f, 50.0f}, &hud).addComponent<engine::TextLabel>();
        view->scoreAddPrefab = deltaTemplate();
        // takeBubble() uses the second entry, so the picture expected on a fresh bubble is
        // "ui/dot".
        view->comboSprites = {"ui/glow", "ui/dot"};
        fx = &ui.rect("fx", {270.0f, 480.0f}, {540.0f, 960.0f});
        view->fxParent = fx;
        ui.step();
    }

    // Seconds on the engine's clock, which moves only when the test steps frames, so two calls
    // without a step between them give the same time.
    float now() const { return ui.engine.clock().timeSinceSceneLoad(); }

    // Gives null when the pool refuses the bubble, so callers assert on the result before using
    // it.
    StreakBonusView* takeBubble() {
        StreakBonusView* face = cards::takeBonusBubble(*view->prefabPool, bubble, fx);
        if (face) face->show("+150", view->comboSprites[1]);
        return face;
    }

    // Texts of the score changes now on screen. Inactive copies are skipped because the pool keeps
    // returned ones for reuse.
    std::vector<std::string> floatingDeltas() const {
        std::vector<std::string> texts;
        for (auto* copy : view->prefabPool->instances(view->scoreAddPrefab))
            if (copy && copy->activeInHierarchy())
                texts.push_back(copy->getComponent<engine::TextLabel>()->text());
        return texts;
    }

    // Owns the scene that `view` and `fx` point into, so those pointers are good only as long as
    // this member.
    testing_support::UiScene ui;
    cards::GameTimerView* view = nullptr;
    engine::SceneObject* fx = nullptr;
    // Kept for the whole test, since the pool is asked for its copies by this same prefab.
    foundation::Prefab bubble = bubbleTemplate();
};

// The score is split in two: `currentScore` jumps to the new value at once, while the text waits
// for each pay-out to add its own delta.
TEST_F(BonusBubbleTest, AChangeOfScorePaysInThroughItsBubbleAndNoChangeShowsNothing) {
    BonusBubbleQueue queue;
    std::vector<float> delays;
    std::vector<float> deltas;
    cards::BonusPayOut payOut;
    // Stands in for starting a flight and records what it would be given. `payOut` keeps just the
    // latest callback, so the one for +150 is overwritten by the one for +50.
    auto launch = [&](float delay, float delta, cards::BonusPayOut paid) {
        delays.push_back(delay);
        deltas.push_back(delta);
        payOut = std::move(paid);
    };
    // Sets the text and the known score to 100 without a bubble, as the base for the deltas below.
    view->setScore(100.0f, false, "");
    EXPECT_EQ(cards::scoreWithBonusBubble(*view, queue, now(), 100.0f, launch), 0.0f);
    EXPECT_TRUE(delays.empty()) << "no bubble for no change";
    EXPECT_EQ(queue.nextBonusTime, 0.0f) << "and the queue is left as it was";

    // No frame runs between these two calls, so the second bubble waits the full one-second
    // spacing behind the first. Its delta is 300 - 250 = 50, measured from the score the display
    // already knows and not from the 100 it still shows.
    EXPECT_EQ(cards::scoreWithBonusBubble(*view, queue, now(), 250.0f, launch), 0.0f);
    EXPECT_NEAR(cards::scoreWithBonusBubble(*view, queue, now(), 300.0f, launch), 1.0f, 1e-5f);
    EXPECT_EQ(deltas, (std::vector<float>{150.0f, 50.0f}));
    EXPECT_EQ(view->currentScore, 300.0f) << "the display knows the new score at once";
    EXPECT_EQ(view->tm_score->text(), "100") << "but shows it only as the bubbles pay out";
    ASSERT_TRUE(payOut);
    // Pays the second bubble alone, so the text counts towards 100 + 50 = 150 and not towards the
    // full 300; the 150 of the first bubble is still owed.
    payOut(Vec3{270.0f, 400.0f, 0.0f});
    EXPECT_EQ(floatingDeltas(), std::vector<std::string>{"+50"});
    EXPECT_TRUE(view->collecting);
    EXPECT_EQ(view->collectTarget, 150.0f);
}

// Samples one flight at chosen moments: before the delay ends, halfway through the move, just
// after it, and after the bubble should be gone.
TEST_F(BonusBubbleTest, TheFlightWaitsPopsInDriftsHoldsPaysOutAndHandsTheBubbleBack) {
    struct Case {
        const char* name;
        BonusBubbleFlight how;
        // Both times are in seconds from the end of the move.
        float payOutAfterMove;
        float goneAfterMove;
    };
    BonusBubbleFlight poker;
    BonusBubbleFlight cribbage;
    cribbage.scaleMax = 0.75f;
    BonusBubbleFlight flenz;
    flenz.bonusScaleTime = 1.0f;
    flenz.bonusMoveTime = 1.0f;
    // Shortens the waits after the move but not the move itself: the pay-out comes 0.5 * 0.81 =
    // 0.405 s after a move that still takes its full second.
    flenz.timeScale = 0.81f;
    const Case cases[] = {
        {"poker", poker, 0.5f, 0.9f},
        {"cribbage, three quarters full size", cribbage, 0.5f, 0.9f},
        {"flenz21 after two bonuses of one clear", flenz, 0.5f * 0.81f, 0.9f * 0.81f},
    };
    const Vec3 start{200.0f, 600.0f, 0.0f};
    const Vec3 end{300.0f, 400.0f, 0.0f};
    const float delay = 0.5f;
    for (const auto& c : cases) {
        StreakBonusView* face = takeBubble();
        ASSERT_NE(face, nullptr) << c.name;
        engine::SceneObject& object = face->sceneObject();
        EXPECT_EQ(object.parent(), fx) << c.name;
        EXPECT_EQ(face->label->text(), "+150");
        EXPECT_EQ(face->streakImg->sprite().texture, "ui/dot");

        // The callback below writes to these locals by reference, so the flight has to pay out
        // within this pass of the loop.
        std::optional<float> paidAt;
        Vec3 paidFrom;
        const float t0 = now();
        view->startSequence(cards::flyBonusBubble(*view, face, start, end, delay, c.how, [&](Vec3 at) {
            paidAt = now() - t0;
            paidFrom = at;
        }));
        // Waiting: unseen at its start.
        ui.backend.stepSeconds(delay - 0.05f);
        EXPECT_EQ(object.transform().localScale().x, 0.0f) << c.name;
        EXPECT_NEAR(object.transform().position().x, start.x, 1e-3f) << c.name;
        EXPECT_NEAR(object.transform().position().y, start.y, 1e-3f) << c.name;
        EXPECT_EQ(face->label->color().a, 0.0f) << c.name;
        // Popping in while it drifts; settled at the end of the move.
        ui.backend.stepSeconds(c.how.bonusMoveTime * 0.5f);
        // The flight is now 0.05 s short of half its move, so the checks ask for a direction and
        // not for exact places.
        const Vec3 midway = object.transform().position();
        EXPECT_GT(midway.x, start.x) << c.name;
        EXPECT_LT(midway.y, start.y) << c.name;
        EXPECT_GT(object.transform().localScale().x, 0.0f) << c.name;
        // The extra 0.06 s makes up for the 0.05 s held back before the delay and lands 0.01 s
        // past the end of the move, well before the earliest pay-out at 0.405 s.
        ui.backend.stepSeconds(c.how.bonusMoveTime * 0.5f + 0.06f);
        EXPECT_NEAR(object.transform().position().x, end.x, 1e-3f) << c.name;
        EXPECT_NEAR(object.transform().position().y, end.y, 1e-3f) << c.name;
        EXPECT_NEAR(object.transform().localScale().x, c.how.scaleMax, 0.02f) << c.name;
        EXPECT_NEAR(face->label->color().a, 1.0f, 1e-3f) << c.name;
        EXPECT_FALSE(paidAt) << c.name;

        // Runs about 0.11 s past the expected end, so that waits rounded up to whole frames are
        // over too.
        ui.backend.stepSeconds(c.goneAfterMove + 0.1f);
        ASSERT_TRUE(paidAt) << c.name;
        // For the flenz21 case this is 0.5 + 1.0 = 1.5 s, so its pay-out is due near 1.905 s.
        const float moveEnd = delay + c.how.bonusMoveTime;
        // Within a few frames: the move ends a frame after its last step, and each wait ends on a frame.
        EXPECT_NEAR(*paidAt, moveEnd + c.payOutAfterMove, 4.0f / 60.0f) << c.name;
        EXPECT_NEAR(paidFrom.x, end.x, 1e-2f) << c.name << ": from the label";
        EXPECT_GT(paidFrom.y, end.y) << c.name << ": from the label, above the bubble's middle";
        EXPECT_FALSE(object.activeSelf()) << c.name << ": back in the pool";
    }
    // Each flight returned its bubble before the next was taken, so the pool had no need of a
    // second copy.
    EXPECT_EQ(view->prefabPool->instances(bubble).size(), 1u) << "one bubble served every flight";
}

// Two refusals, both answered with null: a prefab whose copy has no StreakBonusView, and a missing
// parent.
TEST_F(BonusBubbleTest, ABubbleWithoutAFaceIsRefused) {
    const foundation::Prefab plain(
        [](engine::Scene& scene) -> engine::SceneObject& { return scene.createRect("plain"); });
    EXPECT_EQ(cards::takeBonusBubble(*view->prefabPool, plain, fx), nullptr);
    // A copy made before the refusal must not stay active; the loop also passes if the pool holds
    // none.
    for (auto* copy : view->prefabPool->instances(plain)) EXPECT_FALSE(copy->activeSelf()) << "and left free";
    EXPECT_EQ(cards::takeBonusBubble(*view->prefabPool, bubble, nullptr), nullptr);
}

TEST_F(BonusBubbleTest, TheFaceShowsItsTextInTheThemeColorAndTakesItsTintAndSize) {
    StreakBonusView* face = takeBubble();
    ASSERT_NE(face, nullptr);
    // The size goes to the picture's own scale on all three axes, not to the bubble's, whose scale
    // the flight drives.
    face->customize(engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 1.5f);
    EXPECT_EQ(face->streakImg->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(face->streakImg->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    face->show("+2,000", "");
    EXPECT_EQ(face->label->text(), "+2,000");
    EXPECT_EQ(face->streakImg->sprite().texture, "ui/dot") << "an empty picture name keeps the picture";
    // A world position, so it includes the label's offset within the bubble.
    EXPECT_EQ(face->getLabelPosition(), face->label->transform().position());
}

}  // namespace
