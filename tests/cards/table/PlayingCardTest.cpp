/*
 * Drives single cards through their states, tints, highlights, flips, shakes, shifts and throws,
 * and checks what a player would see after each frame. A fixture owns a CardTable and hands out
 * loose cards that lie in no pile, so no pile layout interferes. Timed tests note the clock, step
 * the engine frame by frame and compare the elapsed time with bounds that leave room for a frame
 * or so. Many tests set a card's public fields directly, to start from a state without running
 * through the motions that lead there.
 */
#include "cards/table/PlayingCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::PlayingCard;
using State = PlayingCard::CardState;
using engine::Vec3;
using Value = Card::Value;
using Suit = Card::Suit;

// Class-wide settings that a test may change, put back for the next one.
class CardFixture : public ::testing::Test {
protected:
    // Static members outlive the fixture, and this runs after a failed assertion too, so one
    // test's settings cannot reach the next.
    void TearDown() override {
        PlayingCard::setPickupTapTimeFast(false);
        PlayingCard::setSpringHardness(false);
        PlayingCard::throwGravityScale = 1.0f;
    }

    // A card on the table that lies in no pile.
    PlayingCard& loose(Value value = Value::Seven, Suit suit = Suit::Hearts, Vec3 at = {0.0f, 0.0f, 0.0f}) {
        // The same steps as CardTable::deal(), but without adding the card to a pile or dropping
        // it there.
        engine::SceneObject* obj = table.factory->getCard(table.game, Card(value, suit));
        obj->setParent(table.inPlay->sceneObject(), true);
        auto* card = obj->getComponent<PlayingCard>();
        card->setBaseSize();
        card->scaleToSize(cards_testing::CardTable::cardSize);
        card->transform().setPosition(at);
        return *card;
    }

    // Engine time, which moves only with the table's steps, so the timed tests do not depend on
    // how fast the machine runs.
    float now() const { return table.engine.clock().timeSinceSceneLoad(); }

    // Built anew for each test, since the test library makes a new fixture object every time.
    cards_testing::CardTable table;
};

// --- state rule ---

TEST_F(CardFixture, StateRuleClearsTheLandingAndSlideFlagsByTheStateEntered) {
    struct Row {
        State from;
        State to;
        bool forced;
        bool dropDoneAfter;
        bool smearDragAfter;
        const char* why;
    };
    // The rows together: entering DroppingToStack or Moving clears dropDone, entering anything but
    // Dragging clears smearDrag, and an unforced call for the present state clears neither. From
    // Dragging to Thrown, for example, dropDone stays and smearDrag goes.
    const Row rows[] = {
        {State::Static, State::DroppingToStack, false, false, false, "a new drop has not arrived yet"},
        {State::Static, State::Moving, false, false, false, "a new relayout spring has not arrived yet"},
        {State::DroppingToStack, State::DroppingToStack, false, true, true,
         "the same state unforced: no change"},
        {State::DroppingToStack, State::DroppingToStack, true, false, false, "forced: the rule runs again"},
        {State::Dragging, State::Dragging, true, true, true, "a drag keeps its slide-on flag"},
        {State::Dragging, State::Thrown, false, true, false, "leaving the drag ends the slide-on pick-up"},
        {State::Dragging, State::Static, false, true, false, "leaving the drag ends the slide-on pick-up"},
    };
    for (const Row& row : rows) {
        PlayingCard& card = loose();
        // Written directly, so that the rule does not run before the call under test. Both flags
        // start true, because only a clearing can then be seen.
        card.state = row.from;
        card.dropDone = true;
        card.smearDrag = true;
        // The answer is true even for the row where the state does not change.
        EXPECT_TRUE(card.setState(row.to, row.forced));
        EXPECT_EQ(card.state, row.to) << row.why;
        EXPECT_EQ(card.dropDone, row.dropDoneAfter) << row.why;
        EXPECT_EQ(card.smearDrag, row.smearDragAfter) << row.why;
    }
}

// The numbers are pinned, so inserting or reordering a state fails here instead of silently
// changing the values.
TEST_F(CardFixture, StateNumbersAreTheContract) {
    EXPECT_EQ(static_cast<int>(State::Static), 0);
    EXPECT_EQ(static_cast<int>(State::Dragging), 2);
    EXPECT_EQ(static_cast<int>(State::DroppingToStack), 3);
    EXPECT_EQ(static_cast<int>(State::Moving), 4);
    EXPECT_EQ(static_cast<int>(State::TearDropThrow), 6);
    EXPECT_EQ(static_cast<int>(State::BouncingToCard), 10);
    EXPECT_EQ(static_cast<int>(State::Shifting), 11);
}

// --- moveable and tint ---

TEST_F(CardFixture, SetMoveableAnswersTrueOnlyForTheFirstMoveSinceAReset) {
    enum class Start { Fresh, AfterReset };
    struct Row {
        Start start;
        std::vector<std::pair<bool, bool>> calls;  // (val, forced)
        std::vector<bool> results;
        const char* why;
    };
    // Each result belongs to the call at the same index. In the fourth row the first call makes
    // the card moveable and answers true; the second locks it, and the third unlocks it again but
    // answers false, since it had been moveable since the reset.
    const Row rows[] = {
        {Start::Fresh, {{true, false}}, {false}, "a fresh card is moveable already"},
        {Start::Fresh, {{true, true}}, {true}, "forced, and it was never moveable by a call"},
        {Start::AfterReset, {{true, false}, {true, false}}, {true, false}, "once after a reset"},
        {Start::AfterReset,
         {{true, false}, {false, false}, {true, false}},
         {true, false, false},
         "it was moveable before"},
        {Start::AfterReset, {{false, false}}, {false}, "no change, no result"},
    };
    for (const Row& row : rows) {
        PlayingCard& card = loose();
        if (row.start == Start::AfterReset) card.resetCard();
        for (size_t i = 0; i < row.calls.size(); ++i)
            EXPECT_EQ(card.setMoveable(row.calls[i].first, row.calls[i].second), row.results[i])
                << row.why << ", call " << i;
    }
}

TEST_F(CardFixture, TintFollowsMoveableOnlyWhenSomethingChangesOrIsForced) {
    PlayingCard& card = loose();
    card.setMoveable(false, false);
    EXPECT_EQ(card.front->color(), card.colorImmobile);
    // Painted by hand as a probe: if the next call wrote the tint, the black would be gone.
    card.front->setColor(engine::Color::black());
    card.setMoveable(false, false);
    EXPECT_EQ(card.front->color(), engine::Color::black()) << "no change: the tint is not refreshed";
    card.setMoveable(false, true);
    EXPECT_EQ(card.front->color(), card.colorImmobile) << "forced: refreshed";
    card.setMoveable(true, false);
    EXPECT_EQ(card.front->color(), card.colorNormal);
}

TEST_F(CardFixture, ResetCardRestoresTheRestingDefaultsAndTheThrowPull) {
    PlayingCard& card = loose();
    // Everything the reset should restore is first moved away from its default, or the checks
    // below would pass without it.
    card.setDropHeight(-40.0f);
    card.smearDrag = true;
    card.state = State::Thrown;
    // Shared by all cards, so resetting one card restores the pull for the others as well.
    PlayingCard::throwGravityScale = 3.0f;
    card.resetCard();
    EXPECT_EQ(card.state, State::Static);
    EXPECT_FALSE(card.dropHeightActive);
    EXPECT_EQ(card.dropHeight, 0.0f);
    EXPECT_FALSE(card.moveable);
    EXPECT_FALSE(card.wasMoveable);
    EXPECT_FALSE(card.smearDrag);
    EXPECT_EQ(card.front->color(), card.colorImmobile);
    EXPECT_EQ(PlayingCard::throwGravityScale, 1.0f);
}

TEST_F(CardFixture, TouchBlockingFollowsBothFlags) {
    PlayingCard& card = loose();
    engine::CanvasGroup* group = card.raycastGroup();
    ASSERT_NE(group, nullptr);
    card.activateRaycasts(false);
    EXPECT_FALSE(group->blocksRaycasts());
    card.activateRaycasts(true);
    EXPECT_TRUE(group->blocksRaycasts());
    // Touches are blocked by the group only while both flags are true. From here the game's flag
    // is false, so the motion's true cannot open the card until allowRaycasts(true).
    card.allowRaycasts(false);
    EXPECT_FALSE(group->blocksRaycasts()) << "the game's block wins over the motion's permission";
    card.activateRaycasts(true);
    EXPECT_FALSE(group->blocksRaycasts());
    card.allowRaycasts(true);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(CardFixture, SetModelNamesTheCardAndGivesItsOwnCopy) {
    PlayingCard& card = loose(Value::Ten, Suit::Hearts);
    EXPECT_EQ(card.sceneObject().name(), "Card 10H");
    auto other = std::make_shared<Card>(Value::Queen, Suit::Spades);
    card.setModel(other);
    EXPECT_EQ(card.sceneObject().name(), "Card QS");
    card.setModel(nullptr);
    EXPECT_EQ(card.sceneObject().name(), "Card QS") << "no model: the card keeps its name";
}

// --- highlight ---

TEST_F(CardFixture, DefaultHighlightEndsAtTheFirstCheckPastTwoSecondsAndIsRemovedAtTheNext) {
    table.step();
    PlayingCard& card = loose();
    // The start is read before the highlight is set, as the bounds below count from the same
    // moment.
    const float start = now();
    EXPECT_TRUE(card.setHighlight(0.0f));
    ASSERT_TRUE(card.highlightObj);
    EXPECT_EQ(card.front->color(), card.colorHighlight);
    std::optional<float> inactiveAt, removedAt;
    // 200 frames are about 3.3 seconds, well past the latest removal, so a highlight that stays on
    // ends the loop and fails the assertion below instead of hanging.
    for (int i = 0; i < 200 && !removedAt; ++i) {
        table.step();
        if (!inactiveAt && !card.highlightActive) inactiveAt = now() - start;
        if (!removedAt && !card.highlightObj) removedAt = now() - start;
    }
    ASSERT_TRUE(inactiveAt && removedAt);
    // The bounds fit a check every 0.2 seconds. The check at 2.0 is not yet past the end, the one
    // at 2.2 switches the highlight off, and the one at 2.4 removes the glow. The added fractions
    // allow for whole frames of 1/60 second.
    EXPECT_GT(*inactiveAt, 2.0f);
    EXPECT_LE(*inactiveAt, 2.2f + 1.5f / 60.0f);
    EXPECT_GE(*removedAt, 2.2f - 1e-3f);
    EXPECT_LE(*removedAt, 2.4f + 2.5f / 60.0f);
    EXPECT_EQ(card.front->color(), card.colorHighlight) << "the expiry does not refresh the tint";
}

TEST_F(CardFixture, SecondHighlightMovesTheEndAndSelectionHoldsIt) {
    table.step();
    PlayingCard& card = loose();
    card.setHighlight(0.0f);
    // False because the card is already highlighted; the call only moves the end.
    EXPECT_FALSE(card.setHighlight(5.0f));
    EXPECT_NEAR(card.highlightTime, now() + 5.0f, 1e-4f);
    // 240 frames are four seconds: past the default two, but short of the five asked for.
    table.step(60 * 4);
    EXPECT_TRUE(card.highlightActive) << "still inside the five seconds";

    PlayingCard& chosen = loose(Value::Ace, Suit::Spades);
    chosen.setSelected();
    // Six seconds would outlast a default highlight three times over, so only the selection can be
    // keeping this one.
    table.step(60 * 6);
    EXPECT_TRUE(chosen.highlightActive);
    EXPECT_TRUE(chosen.highlightObj);
    chosen.clearSelected();
    EXPECT_FALSE(chosen.highlightActive);
    EXPECT_FALSE(chosen.selected);
    EXPECT_FALSE(chosen.highlightObj);
    EXPECT_EQ(chosen.front->color(), chosen.colorNormal);
}

TEST_F(CardFixture, HighlightAgainAfterItTimedOutLeavesOneGlowUnderTheCard) {
    table.step();
    PlayingCard& card = loose();
    card.setHighlight(0.1f);
    while (card.highlightActive) table.step();
    // Timed out; its glow waits for the next check. A new highlight now must not leave it behind.
    EXPECT_TRUE(card.setHighlight(0.0f));
    table.step();
    // Counted by name among the children, because highlightObj can point to only one glow and
    // would not show a second one left behind.
    int glows = 0;
    for (auto* child : card.sceneObject().children())
        if (child->name() == "Highlight") ++glows;
    EXPECT_EQ(glows, 1);
}

TEST_F(CardFixture, SecondaryMarkerComesFromThePoolAndGoesBack) {
    table.step();
    PlayingCard& card = loose();
    card.setSecondaryHighlight(false);
    // Kept as a plain pointer, since the card drops its own reference on clearing while the pool
    // still holds the object.
    engine::SceneObject* marker = card.secondaryHighlight.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), &card.sceneObject());
    EXPECT_EQ(card.sceneObject().child(0), marker) << "drawn under the face";
    card.setSecondaryHighlight(true);
    EXPECT_EQ(card.secondaryHighlight.get(), marker) << "one marker at a time";
    card.clearSecondaryHighlight(true);
    EXPECT_FALSE(card.secondaryHighlight);
    EXPECT_TRUE(marker->activeSelf()) << "it fades first";
    // Twelve frames, 0.2 seconds, are enough for the fade to finish and the marker to be switched
    // off.
    table.step(12);
    EXPECT_FALSE(marker->activeSelf());
    PlayingCard& other = loose(Value::Two, Suit::Clubs);
    other.setSecondaryHighlight(false);
    EXPECT_EQ(other.secondaryHighlight.get(), marker) << "the pool hands the same marker out again";
}

// --- flips ---

TEST_F(CardFixture, ShowFaceTurnsAboutTheVerticalAxisAndSwapsSidesEdgeOn) {
    table.step();
    PlayingCard& card = loose();
    // A small z turn to begin with, so the end of the test can show that the flip leaves it alone.
    card.transform().setEulerAngles({0.0f, 0.0f, 10.0f});
    card.hideFace(false, false, false, 0.0f);
    EXPECT_FALSE(card.front->sceneObject().activeSelf());
    EXPECT_TRUE(card.back->sceneObject().activeSelf());
    EXPECT_NEAR(card.transform().eulerAngles().y, 180.0f, 1e-3f);

    // The lift is half the face's world bounds across the turning axis, measured at the start.
    const float halfWidth =
        foundation::Extensions::worldRect(*card.front->sceneObject().rectTransform()).width * 0.5f;
    // The first argument asks for the animated turn. faceUp changes at once, while the visible
    // side changes only when the card stands edge-on.
    card.showFace(true, false, false, 0.0f);
    EXPECT_TRUE(card.faceUp) << "the side changes at the start";
    const float start = now();
    float lowestZ = 0.0f;
    std::optional<float> swapAt;
    float swapAngle = 0.0f;
    while (now() - start < 0.4f) {
        table.step();
        lowestZ = std::min(lowestZ, card.getPosition().z);
        // Only the first frame with the front showing is recorded, together with the angle at that
        // moment.
        if (!swapAt && card.front->sceneObject().activeSelf()) {
            swapAt = now() - start;
            swapAngle = card.transform().eulerAngles().y;
            EXPECT_FALSE(card.back->sceneObject().activeSelf());
        }
    }
    ASSERT_TRUE(swapAt);
    // The turn runs from 180 to 0 degrees in whole frames, so the first frame past 90 may lie some
    // degrees beyond it.
    EXPECT_LT(std::fabs(swapAngle - 90.0f), 15.0f) << "the face shows from the frame it passes edge-on";
    // Nearer the viewer is negative z. The tolerance is there because no frame need fall exactly
    // on the highest point.
    EXPECT_NEAR(lowestZ, -halfWidth, halfWidth * 0.05f) << "rises by half its width";
    EXPECT_NEAR(card.getPosition().z, 0.0f, 1e-3f);
    EXPECT_NEAR(card.transform().eulerAngles().y, 0.0f, 1e-2f);
    EXPECT_NEAR(card.transform().eulerAngles().z, 10.0f, 1e-2f) << "its z rotation unchanged";
    EXPECT_EQ(card.state, State::Static) << "a flip keeps the state";
}

TEST_F(CardFixture, FlipLastsItsFlipSpeed) {
    table.step();
    PlayingCard& card = loose();
    // With the second argument true the card turns about its x axis, so this test reads x where
    // the one above reads y.
    card.hideFace(false, true, false, 0.0f);
    card.showFace(true, true, false, 0.0f);
    const float start = now();
    // Stays at -1 if the card does not settle within the loop, and the comparison at the end then
    // fails.
    float settledAt = -1.0f;
    while (now() - start < 0.5f) {
        table.step();
        const float x = card.transform().eulerAngles().x;
        // Angles wrap, so the distance to 0 is measured both ways round: 359.5 counts as 0.5, not
        // as almost a full turn.
        const float gap = std::min(x, 360.0f - x);
        if (settledAt < 0.0f && gap < 1e-3f) settledAt = now() - start;
    }
    EXPECT_NEAR(settledAt, PlayingCard::flipSpeed, 1.5f / 60.0f);
}

TEST_F(CardFixture, FlipsToTheSideAlreadyShownDoNothing) {
    table.step();
    PlayingCard& card = loose();
    // A flip lifts the card, so an unchanged depth after the call shows that no flip ran.
    const Vec3 before = card.getPosition();
    card.showFace(true, false, false, 0.0f);
    table.step(20);
    EXPECT_EQ(card.getPosition().z, before.z);
    EXPECT_TRUE(card.front->sceneObject().activeSelf());
    card.hideFace(false, false, false, 0.0f);
    // The back is already showing. A second turn would move the angle away from 180.
    card.hideFace(true, false, false, 0.0f);
    table.step(20);
    EXPECT_NEAR(card.transform().eulerAngles().y, 180.0f, 1e-3f);
}

// --- shake and shift ---

TEST_F(CardFixture, ShakeSwingsAndComesBackOnlyFromRest) {
    table.step();
    PlayingCard& card = loose(Value::Five, Suit::Clubs, {20.0f, 30.0f, 0.0f});
    card.shake();
    EXPECT_EQ(card.state, State::Shaking);
    float widest = 0.0f;
    const float start = now();
    // The time limit ends the loop if the card does not leave the state; the check after it then
    // fails.
    while (card.state == State::Shaking && now() - start < 1.0f) {
        table.step();
        widest = std::max(widest, std::fabs(card.getPosition().x - 20.0f));
    }
    EXPECT_LE(now() - start, PlayingCard::shakeMax + 1.5f / 60.0f);
    // A lower bound as well as an upper one, or a shake that does not move the card would pass.
    EXPECT_GT(widest, 10.0f);
    EXPECT_LE(widest, PlayingCard::shakeMag + 1e-3f);
    // Compared exactly: the card must be put back on its starting place, not merely swing close to
    // it.
    EXPECT_EQ(card.getPosition().x, 20.0f);

    // In these states another motion owns the card's position, so a shake must be ignored and
    // leave the state alone.
    for (State moving : {State::Dragging, State::DroppingToStack}) {
        card.state = moving;
        card.shake();
        EXPECT_EQ(card.state, moving);
    }
}

TEST_F(CardFixture, ShiftRisesHoldsFallsAndIsBackAfterItsTimes) {
    table.step();
    PlayingCard& card = loose(Value::Five, Suit::Clubs, {0.0f, -50.0f, 0.0f});
    // The argument is the hold time in the middle of the shift, and replaces the default of 0.7.
    card.startShift(0.5f);
    const float start = now();
    float highest = -50.0f;
    while (card.state == State::Shifting && now() - start < 2.0f) {
        table.step();
        highest = std::max(highest, card.getPosition().y);
        // This window lies within the hold, clear of the rise and the fall, so the depth must be
        // steady at its full 30 units toward the viewer.
        if (now() - start > 0.3f && now() - start < 0.7f) {
            EXPECT_NEAR(card.getPosition().z, -30.0f, 1e-3f);
        }
    }
    // 0.88 seconds in all: 0.5 of hold as asked for, and 0.38 for the rise and fall together.
    EXPECT_NEAR(now() - start, 0.88f, 1.5f / 60.0f);
    // Thirty units above the starting height of -50.
    EXPECT_NEAR(highest, -20.0f, 1e-3f);
    EXPECT_EQ(card.getPosition().y, -50.0f);
    EXPECT_EQ(card.getPosition().z, 0.0f);
    EXPECT_EQ(card.state, State::Static);
}

TEST_F(CardFixture, ShiftOfAFlyingCardIsRefusedAndLogged) {
    engine::LogCapture log;
    PlayingCard& card = loose();
    card.state = State::Thrown;
    card.startShift(0.5f);
    // The string has to match the logged text letter for letter, including the state's name.
    EXPECT_TRUE(log.contains("Error, tryign to start shift from state Thrown"));
    EXPECT_EQ(card.state, State::Thrown);
    // Still the default, so the 0.5 asked for was refused before anything was stored.
    EXPECT_NEAR(card.shiftTimes.y, 0.7f, 1e-6f) << "the hold time is not changed";
}

// --- tilt and a frame without time ---

TEST_F(CardFixture, AFrameWithoutTimeLeavesAFlyingCardFinite) {
    table.step();
    PlayingCard& card = loose();
    // Target and velocity are set by hand, so the card is in mid-flight without a real throw.
    card.dropTarget = {100.0f, 200.0f, 0.0f};
    card.dropVel = {50.0f, 400.0f, -200.0f};
    card.state = State::Thrown;
    // The frames that follow last no time at all. Anything divided by the frame time would become
    // infinite or not a number, and could then stay in the card's position or rotation.
    table.engine.clock().setTimeScale(0.0f);
    table.step(3);
    table.engine.clock().setTimeScale(1.0f);
    const Vec3 at = card.getPosition();
    const engine::Quat rot = card.transform().rotation();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_TRUE(std::isfinite(rot.x) && std::isfinite(rot.w));
    // Normal frames again, to show that the frames without time left nothing behind that spoils
    // the flight later.
    table.step(5);
    EXPECT_TRUE(std::isfinite(card.transform().rotation().w));
}

}  // namespace
