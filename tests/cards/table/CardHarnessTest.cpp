// The on-screen card played through the event system the way a player plays it: scripted
// touches and mouse on a small drag game with three piles and a drag pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/PointerEventData.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using cards_testing::CardTable;
using State = PlayingCard::CardState;
using engine::Vec2;
using engine::Vec3;
using Value = Card::Value;
using Suit = Card::Suit;

// Joins the recorded calls in order, so one string comparison checks which calls came, how often
// and in what sequence. The separator is left out while out is still empty: "pickup Card QH" and
// "drop Card QH" give "pickup Card QH, drop Card QH". An empty list gives "", which the tests read
// as nothing having reached the game.
std::string joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : ", ") + c;
    return out;
}

// Gives each test its own table with piles, pointer and recording game. A test sends pointer
// input, runs table.step() so the frame can act on it, and then reads card states, pile counts and
// game->calls. Some tests skip the pointer and call the card directly, to reach a state or an
// argument that touches would not give exactly.
class Harness : public ::testing::Test {
protected:
    // The default style lets TEST_F build the fixture without arguments. One step runs before the
    // layout, so the scene is past its first frame when a test deals; the FirstFrame test at the
    // end builds its table without that step.
    explicit Harness(cards::StackStyle style = cards::StackStyle::Vertical) : table(style) {
        table.step();
        table.layOut();
    }
    // These settings are static members, shared by all cards and not tied to the table. Left
    // changed, they would carry over into the next test in the same process.
    void TearDown() override {
        PlayingCard::setPickupTapTimeFast(false);
        PlayingCard::setSpringHardness(false);
        PlayingCard::throwGravityScale = 1.0f;
    }

    float now() const { return table.engine.clock().timeSinceSceneLoad(); }
    // Steps until the card rests or the time runs out; the seconds it took.
    float settle(const PlayingCard& card, float limit = 3.0f) {
        // A card that is already Static takes no step and gives 0, so settling twice does no harm.
        const float start = now();
        while (card.state != State::Static && now() - start < limit) table.step();
        // Running out of time is no failure here: the result is then simply at least limit. A test
        // that depends on the landing has to check the state or the position itself.
        return now() - start;
    }
    // A point on the card's visible top strip, where a run's lower card can be touched.
    Vec2 topStrip(const PlayingCard& card) {
        // Measured from the card's position, 0.4 of a card height up. In a vertical pile the next
        // card covers the lower part, so a touch at the position itself would hit that card
        // instead.
        const Vec3 at = card.getPosition();
        return table.screenOf(Vec3{at.x, at.y + CardTable::cardSize.y * 0.4f, at.z});
    }
    // Moves a finger that is already down in equal parts, with one frame for each part. Counting
    // starts at 1, so the starting point is not sent again and the last move ends on the target:
    // 80 pixels in 4 steps gives offsets 20, 40, 60 and 80. The caller must press first and
    // release afterwards.
    void touchPath(Vec2 from, Vec2 to, int steps, int finger = 0) {
        for (int i = 1; i <= steps; ++i) {
            table.pointer.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                                    finger);
            table.step();
        }
    }

    CardTable table;
};

// --- taps and presses ---

TEST_F(Harness, TapOnlyGameTapsOnPressAndIgnoresEverythingElse) {
    // Has to exist before the drag below, so that the refusal is captured.
    engine::LogCapture log;
    PlayingCard& card = table.deal(*table.left, Value::Five, Suit::Hearts);
    table.game->allowDrag = false;
    const Vec2 at = table.screenOf(card);
    table.pointer.touchDown(at);
    table.step();
    EXPECT_EQ(joined(table.game->calls), "tap Card 5H") << "a press taps at once";
    touchPath(at, at + Vec2{80.0f, 0.0f}, 4);
    table.pointer.touchUp();
    table.step();
    EXPECT_EQ(joined(table.game->calls), "tap Card 5H") << "no click, drag or drop follows";
    // Shows that the drag did reach the card and was turned down there, rather than not being sent
    // at all.
    EXPECT_TRUE(log.contains(" -OnBeginDrag Card 5H - FAIL 1"));
    EXPECT_EQ(card.state, State::Static);

    // A finger sliding onto the card picks nothing up either.
    table.game->calls.clear();
    // Pressed 200 pixels below the card and then moved up onto it, which in a drag game would pick
    // the card up.
    table.pointer.touchDown(at + Vec2{0.0f, -200.0f});
    table.step();
    touchPath(at + Vec2{0.0f, -200.0f}, at, 4);
    table.pointer.touchUp();
    table.step();
    EXPECT_EQ(joined(table.game->calls), "");
}

TEST_F(Harness, DragGameTapsOnClickOnly) {
    PlayingCard& card = table.deal(*table.left, Value::Five, Suit::Hearts);
    const Vec2 at = table.screenOf(card);
    table.pointer.touchDown(at);
    table.step();
    EXPECT_EQ(joined(table.game->calls), "") << "a press does nothing in a drag game";
    table.pointer.touchUp();
    table.step();
    EXPECT_EQ(joined(table.game->calls), "tap Card 5H");

    table.game->calls.clear();
    // The state is set by hand and the click is sent straight to the card, because a real drag
    // would go through the pointer and record calls of its own.
    card.state = State::Dragging;
    engine::PointerEventData data;
    card.onPointerClick(data);
    EXPECT_EQ(joined(table.game->calls), "") << "a click on a dragged card does nothing";
    card.state = State::Static;
}

// Lifts a card, holds it for a set time and lets go over its own pile, which counts as a tap if it
// was quick enough. The same 0.25 s is inside the normal window and outside the fast one, so those
// two rows show that the setting itself makes the difference.
TEST_F(Harness, QuickReturnOffersTheTapInsideTheWindowOnly) {
    struct Row {
        bool fast;
        float heldFor;  // seconds between the pick-up and the release
        bool offered;
        const char* why;
    };
    const Row rows[] = {
        {false, 0.25f, true, "inside the normal window"},
        {true, 0.25f, false, "past the fast window"},
        {true, 0.15f, true, "inside the fast window"},
        {false, 0.4f, false, "past the normal window"},
    };
    for (const Row& row : rows) {
        PlayingCard::setPickupTapTimeFast(row.fast);
        PlayingCard& card = table.deal(*table.left, Value::Nine, Suit::Spades);
        table.game->calls.clear();
        const Vec2 at = table.screenOf(card);
        table.pointer.touchDown(at);
        table.step();
        table.pointer.touchMove(at + Vec2{20.0f, 0.0f});
        table.step();
        // Without a real pick-up the release would be an ordinary click, which also taps, and the
        // row would pass or fail for the wrong reason.
        ASSERT_EQ(card.state, State::Dragging) << row.why;
        // The hold is timed from the card's own pick-up time, which is what the window is measured
        // from, and not from the press a frame earlier. The small slack in the loop below keeps
        // float rounding from adding a frame: 0.25 s is 15 frames of 1/60 s.
        const float picked = card.pickupTime;
        while (now() - picked < row.heldFor - 1e-4f) table.step();
        table.pointer.touchUp();
        table.step();
        // Searches instead of comparing the whole text, since the pick-up and the drop are
        // recorded as well.
        const bool tapped = joined(table.game->calls).find("tap Card 9S") != std::string::npos;
        EXPECT_EQ(tapped, row.offered) << row.why << ": " << joined(table.game->calls);
        settle(card);
        // The pile has to let go of the card before the card is destroyed, and the next row needs
        // an empty pile.
        table.left->removeCard(&card, false);
        table.scene().destroyNow(card.sceneObject());
    }
}

// Pins the edge of the normal window: 0.25 s still offers the tap, while exactly 0.3 s does not.
// State and pick-up time are set by hand because real frames would not hit that value exactly.
TEST_F(Harness, TapWindowIsStrict) {
    PlayingCard& card = table.deal(*table.left, Value::Nine, Suit::Spades);
    while (now() < 1.0f) table.step();
    struct Row {
        float elapsed;
        bool offered;
    };
    // Scene time and the pick-up time are floats; pick values the subtraction gives exactly.
    for (const Row& row : {Row{0.3f, false}, Row{0.25f, true}}) {
        table.game->calls.clear();
        card.state = State::Dragging;
        card.pickupTime = now() - row.elapsed;
        // Guards the premise of the row. If rounding moved the difference even slightly off 0.3,
        // the check would no longer be about the limit itself.
        ASSERT_EQ(now() - card.pickupTime, row.elapsed);
        card.drop(table.left, true, 0.0f, nullptr, false, true);
        // Any recorded call counts as an offer. That works because a direct drop outside the
        // window records nothing at all.
        EXPECT_EQ(!table.game->calls.empty(), row.offered) << row.elapsed;
        settle(card);
    }
}

// The game's answer to the tap decides what the drop does next. If the game acted on it, drop
// leaves the card's state and place alone, since the game may already have moved it; if it
// refused, the card starts its way back.
TEST_F(Harness, TappedQuickReturnIsLeftAsTheGamePutIt) {
    PlayingCard& card = table.deal(*table.left, Value::Nine, Suit::Spades);
    table.game->tapAnswer = true;
    card.state = State::Dragging;
    card.pickupTime = now() - 0.1f;
    // A place far from the slot, so that a drop that went ahead anyway would show.
    card.transform().setPosition({5.0f, 5.0f, -30.0f});
    card.drop(table.left, true, 0.0f, nullptr, false, true);
    EXPECT_EQ(card.state, State::Dragging) << "the game acted on the tap; no return drop";
    EXPECT_EQ(card.getPosition().x, 5.0f);
    table.game->tapAnswer = false;
    // No step has run since the first drop, so the pick-up is still about 0.1 s old and the game
    // is asked a second time.
    card.drop(table.left, true, 0.0f, nullptr, false, true);
    EXPECT_EQ(card.state, State::DroppingToStack) << "refused tap: it springs back";
    settle(card);
}

// --- dragging runs ---

TEST_F(Harness, RunIsPickedUpDraggedAndDroppedOnAnotherPileLowestCardFirst) {
    table.left->rule = CardStack::Rule::AlternatingColors;  // lets the run lift
    table.deal(*table.left, Value::King, Suit::Spades);
    PlayingCard& middle = table.deal(*table.left, Value::Queen, Suit::Hearts);
    PlayingCard& top = table.deal(*table.left, Value::Jack, Suit::Clubs);
    // The Jack lies over the lower part of the Queen, so the touch goes to the strip that stays
    // visible.
    const Vec2 from = topStrip(middle);
    table.pointer.touchDown(from);
    table.step();
    touchPath(from, from + Vec2{0.0f, -30.0f}, 2);
    ASSERT_EQ(middle.state, State::Dragging) << joined(table.game->calls);
    EXPECT_EQ(top.state, State::Dragging);
    // During the drag the card belongs to two piles at once: childStack is the drag pile, while
    // the source goes on listing it. After the move below, childStack is empty and parentStack is
    // the new pile.
    EXPECT_EQ(middle.childStack.get(), table.drag);
    EXPECT_EQ(table.drag->numCards(), 2);
    EXPECT_EQ(table.left->numCards(), 3) << "the run stays in its source until a move is made";

    // Follows the finger, lifted toward the viewer.
    const Vec3 before = middle.getPosition();
    const Vec2 target = table.screenOf(table.right->getPosition());
    touchPath(from + Vec2{0.0f, -30.0f}, target, 10);
    // Extra frames with the finger at rest let the cards catch up before the positions are
    // compared.
    table.step(6);
    const Vec3 after = middle.getPosition();
    EXPECT_GT(after.x - before.x, 200.0f);
    EXPECT_NEAR(after.z, PlayingCard::dragVertical, 1e-3f);
    EXPECT_EQ(middle.state, State::Dragging);
    EXPECT_EQ(top.state, State::Dragging);
    EXPECT_GT(top.getPosition().x - before.x, 200.0f) << "the run moves with it";

    table.pointer.touchUp();
    table.step();
    // The piles change hands in the frame of the release, while the cards are still on their way.
    // Counts and parentStack can be read now, but the final positions only after the landing.
    EXPECT_EQ(table.right->numCards(), 2);
    EXPECT_EQ(table.left->numCards(), 1);
    EXPECT_EQ(middle.parentStack.get(), table.right);
    EXPECT_EQ(table.drag->numCards(), 0);
    EXPECT_FALSE(middle.childStack);

    // The upper card never lands before the lower one.
    std::optional<int> middleLanded, topLanded;
    // Records the first frame in which each card is seen Static, for at most 240 frames or 4 s.
    // Both may land in the same frame, so the comparison below allows equal numbers.
    for (int f = 0; f < 240 && !(middleLanded && topLanded); ++f) {
        table.step();
        if (!middleLanded && middle.state == State::Static) middleLanded = f;
        if (!topLanded && top.state == State::Static) topLanded = f;
    }
    // Must come before the two values are read, as an optional without a value may not be
    // dereferenced.
    ASSERT_TRUE(middleLanded && topLanded);
    EXPECT_LE(*middleLanded, *topLanded);
    for (PlayingCard* c : {&middle, &top}) {
        Vec3 slot, rot;
        table.right->cardPosition(c, slot, rot);
        EXPECT_NEAR(c->getPosition().x, slot.x, 1e-3f);
        EXPECT_NEAR(c->getPosition().y, slot.y, 1e-3f);
        EXPECT_EQ(c->getPosition().z, 0.0f);
        // A card that has landed hangs under the pile's cardTransform, no longer under the drag
        // pile.
        EXPECT_EQ(c->transform().parent(), table.right->cardTransform);
    }
}

TEST_F(Harness, AHandThatLiftsSingleCardsLiftsTheTouchedCardAloneAndLeavesTheRestInPlace) {
    table.left->rule = CardStack::Rule::QuintanHand;  // any card may be lifted, none dropped on
    table.left->liftsSingleCard = true;
    table.deal(*table.left, Value::Ace, Suit::Spades);
    PlayingCard& touched = table.deal(*table.left, Value::King, Suit::Hearts);
    PlayingCard& above = table.deal(*table.left, Value::Queen, Suit::Clubs);
    PlayingCard& top = table.deal(*table.left, Value::Jack, Suit::Diamonds);
    // Slots are taken before the lift, so any closing of the gap in the hand would show as a
    // difference.
    Vec3 aboveSlot, topSlot, rot;
    table.left->cardPosition(&above, aboveSlot, rot);
    table.left->cardPosition(&top, topSlot, rot);

    const Vec2 from = topStrip(touched);
    table.pointer.touchDown(from);
    table.step();
    touchPath(from, from + Vec2{120.0f, -60.0f}, 6);
    table.step(10);
    ASSERT_EQ(touched.state, State::Dragging) << joined(table.game->calls);
    EXPECT_EQ(table.drag->numCards(), 1) << "the touched card alone";
    EXPECT_EQ(table.left->numCards(), 4) << "it stays listed in its hand";
    for (auto [card, slot] : {std::pair{&above, aboveSlot}, std::pair{&top, topSlot}}) {
        EXPECT_EQ(card->state, State::Static) << card->sceneObject().name();
        EXPECT_EQ(card->parentStack.get(), table.left);
        // Being under the drag pile's transform would make the card travel with the finger even if
        // its state said Static.
        EXPECT_NE(card->transform().parent(), &table.drag->transform());
        EXPECT_NEAR(card->getPosition().x, slot.x, 1e-3f) << card->sceneObject().name() << " stays in place";
        EXPECT_NEAR(card->getPosition().y, slot.y, 1e-3f) << card->sceneObject().name() << " stays in place";
    }
    EXPECT_GT(touched.getPosition().x - aboveSlot.x, 60.0f) << "the lifted card follows the finger";

    table.pointer.touchUp();
    table.step();
    settle(touched);
    // The hand still listed the card during the drag, so the count stays 4 through the lift and
    // the return.
    EXPECT_EQ(touched.parentStack.get(), table.left);
    EXPECT_EQ(table.left->numCards(), 4);
    EXPECT_EQ(table.drag->numCards(), 0);

    // The same pile without the setting lifts the run from the touched card up.
    table.left->liftsSingleCard = false;
    const Vec2 again = topStrip(touched);
    table.pointer.touchDown(again);
    table.step();
    touchPath(again, again + Vec2{120.0f, -60.0f}, 6);
    // King, Queen and Jack: the touched card and the two above it. The Ace below stays where it
    // is.
    EXPECT_EQ(table.drag->numCards(), 3);
    EXPECT_EQ(top.state, State::Dragging);
    table.pointer.touchUp();
    table.step();
}

TEST_F(Harness, RunDroppedNowhereGoesBackToItsSource) {
    table.deal(*table.left, Value::King, Suit::Spades);
    PlayingCard& top = table.deal(*table.left, Value::Queen, Suit::Hearts);
    Vec3 home, rot;
    // The slot is read before the drag and used as the place the card must come back to.
    table.left->cardPosition(&top, home, rot);
    const Vec2 from = table.screenOf(top);
    table.pointer.touchDown(from);
    table.step();
    touchPath(from, from + Vec2{0.0f, -350.0f}, 8);
    // With the 8 moves before it this makes 38 frames, about 0.63 s, well beyond the 0.3 s limit
    // of a tap.
    table.step(30);
    table.pointer.touchUp();
    table.step();
    EXPECT_EQ(top.state, State::DroppingToStack);
    EXPECT_EQ(joined(table.game->calls), "pickup Card QH, drop Card QH") << "no tap: the window has passed";
    settle(top);
    EXPECT_EQ(top.parentStack.get(), table.left);
    EXPECT_EQ(table.left->numCards(), 2);
    EXPECT_NEAR(top.getPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(top.getPosition().y, home.y, 1e-3f);
    EXPECT_EQ(top.getPosition().z, 0.0f);
}

TEST_F(Harness, CardPickedUpAtItsCornerIsPulledUnderTheFinger) {
    PlayingCard& card = table.deal(*table.bottom, Value::Two, Suit::Diamonds);
    // Takes the time out of the pull, so a single step brings the offset all the way and it can be
    // compared exactly.
    card.dragVertTime2 = 0.0f;
    card.pickup(nullptr, 0);
    card.dragOffset = {200.0f, -300.0f};
    table.step();
    const Vec3 scale = card.transform().lossyScale();
    // The offset ends at half the card's scaled base size with its signs kept: 200 becomes plus
    // half the width and -300 becomes minus half the height. The finger is then at the card's edge
    // and not beyond it.
    EXPECT_EQ(card.dragOffset.x, card.baseSize.x * scale.x * 0.5f);
    EXPECT_EQ(card.dragOffset.y, -card.baseSize.y * scale.y * 0.5f);
}

TEST_F(Harness, BeginDragWhileAnotherCardIsDraggedIsRefusedAndLogged) {
    PlayingCard& first = table.deal(*table.left, Value::Four, Suit::Clubs);
    PlayingCard& second = table.deal(*table.right, Value::Six, Suit::Clubs);
    const Vec2 at = table.screenOf(first);
    table.pointer.touchDown(at);
    table.step();
    touchPath(at, at + Vec2{0.0f, -40.0f}, 2);
    ASSERT_EQ(first.state, State::Dragging);
    // Starts only once the first drag is running, so it can hold nothing from that drag.
    engine::LogCapture log;
    engine::PointerEventData data;
    // Sent straight to the second card, since one finger cannot begin two drags. The first card
    // stays the dragged one, and the second must not change state.
    second.onBeginDrag(data);
    EXPECT_TRUE(log.contains(" -OnBeginDrag Card 6C - FAIL 1"));
    EXPECT_EQ(second.state, State::Static);
    table.pointer.touchUp();
    table.step();
    settle(first);
}

TEST_F(Harness, MovingFingerSlidingOntoACardPicksItUpAndDropsItOnRelease) {
    PlayingCard& card = table.deal(*table.bottom, Value::Eight, Suit::Diamonds);
    const Vec2 at = table.screenOf(card);
    // The press lands on the empty table 200 pixels to the left, so the card is reached by a
    // finger that is already down.
    const Vec2 start = at + Vec2{-200.0f, 0.0f};
    table.pointer.touchDown(start);
    table.step();
    touchPath(start, at, 6);
    ASSERT_EQ(card.state, State::Dragging) << joined(table.game->calls);
    EXPECT_TRUE(card.smearDrag);
    // Taken after the pick-up, so only the 25 frames of the next path count, each of which has to
    // bring at least one drag call.
    const int dragsBefore = table.game->dragCalls;
    // Held past the tap window, so the return is no tap.
    touchPath(at, at + Vec2{0.0f, 60.0f}, 25);
    EXPECT_GE(table.game->dragCalls - dragsBefore, 25) << "the card asks to be dragged every frame";
    table.pointer.touchUp();
    table.step();
    table.step(3);
    EXPECT_EQ(joined(table.game->calls), "pickup Card 8D, drop Card 8D");
    // The flag marks a pick-up by sliding and must be gone after the release, or the card would go
    // on asking to be dragged.
    EXPECT_FALSE(card.smearDrag);
    settle(card);
    EXPECT_EQ(card.parentStack.get(), table.bottom);
}

TEST_F(Harness, FreshTouchOnACardIsNoSlideOn) {
    PlayingCard& card = table.deal(*table.bottom, Value::Eight, Suit::Diamonds);
    table.pointer.touchDown(table.screenOf(card));
    // The finger rests on the card for three frames without moving. It arrived on the card with
    // its own press, so this must not be taken for a slide.
    table.step(3);
    EXPECT_EQ(card.state, State::Static);
    EXPECT_EQ(joined(table.game->calls), "");
    table.pointer.touchUp();
    table.step();
}

// A flick's first move may already lie over another card that could be lifted: the pressed card
// is still the one that moves, with a finger or the mouse.
TEST_F(Harness, QuickFirstStepOntoANeighbourStillDragsThePressedCard) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        table.left->rule = CardStack::Rule::AlternatingColors;  // the King could lift the Queen
        PlayingCard& king = table.deal(*table.left, Value::King, Suit::Spades);
        PlayingCard& queen = table.deal(*table.left, Value::Queen, Suit::Hearts);
        table.game->calls.clear();
        const Vec2 from = table.screenOf(queen);
        const Vec2 onto = topStrip(king);
        // Makes sure the first move is a real jump. If the layout ever brought the two points
        // close together, the test would pass without covering a flick.
        ASSERT_GE(Vec2::distance(from, onto), 35.0f);
        const Vec2 target = table.screenOf(table.right->getPosition());
        if (mouse) {
            table.pointer.mouseMove(from);
            table.pointer.mouseDown(from);
        } else {
            table.pointer.touchDown(from);
        }
        table.step();
        // The first move goes directly onto the King, then halfway to the right pile, then onto
        // it, one frame each.
        for (const Vec2 at : {onto, (onto + target) * 0.5f, target}) {
            mouse ? table.pointer.mouseMove(at) : table.pointer.touchMove(at);
            table.step();
        }
        table.step(12);  // past the tap window
        mouse ? table.pointer.mouseUp() : table.pointer.touchUp();
        table.step();
        // The Queen is the only card in the record, so the King was not picked up even for a
        // moment.
        EXPECT_EQ(joined(table.game->calls), "pickup Card QH, drop Card QH");
        settle(queen);
        EXPECT_EQ(queen.parentStack.get(), table.right);
        EXPECT_EQ(king.parentStack.get(), table.left);
        EXPECT_EQ(table.left->numCards(), 1);
        // The two cards end on different piles, so each is removed through its own parentStack.
        // The mouse round then starts with empty piles.
        for (PlayingCard* c : {&king, &queen}) {
            c->parentStack->removeCard(c, false);
            table.scene().destroyNow(c->sceneObject());
        }
    }
}

// The pointer reaches the card either with the button already held (a slide onto it) or in the
// same frame as the press (an instant move and click), which is a tap.
TEST_F(Harness, MouseEnteringACardPicksItUpOnlyWithTheButtonHeldFromBefore) {
    struct Case {
        const char* name;
        bool pressedBeforeEntering;
        const char* calls;
    };
    const Case cases[] = {
        {"moved and pressed in one frame", false, "tap Card 8D"},
        {"pressed off the card, then slid onto it", true, "pickup Card 8D, drop Card 8D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingCard& card = table.deal(*table.bottom, Value::Eight, Suit::Diamonds);
        const Vec2 at = table.screenOf(card);
        const Vec2 away = at + Vec2{-200.0f, 0.0f};
        // Puts the pointer off the card for one frame first, so that the later move really enters
        // it. This matters most in the second round, where the pointer would otherwise still be
        // over the same spot.
        table.pointer.mouseMove(away);
        table.step();
        if (c.pressedBeforeEntering) {
            table.pointer.mouseDown(away);
            table.step();
        }
        table.pointer.mouseMove(at);
        // Move and press are both sent before the next step, so the frame sees the pointer arrive
        // and press together.
        if (!c.pressedBeforeEntering) table.pointer.mouseDown(at);
        table.step();
        // A slid-on card held past the tap window, so its release is no tap either.
        if (c.pressedBeforeEntering) table.step(30);
        table.pointer.mouseUp();
        table.step(3);
        EXPECT_EQ(joined(table.game->calls), c.calls);
        settle(card);
        EXPECT_EQ(card.parentStack.get(), table.bottom);
        table.game->calls.clear();
        table.bottom->removeCard(&card, false);
        table.scene().destroyNow(card.sceneObject());
    }
}

TEST_F(Harness, MouseDragWorksLikeATouch) {
    PlayingCard& card = table.deal(*table.left, Value::Three, Suit::Spades);
    const Vec2 at = table.screenOf(card);
    table.pointer.mouseDown(at);
    table.step();
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 40 pixels take the card 240 pixels down in total.
        table.pointer.mouseMove(at + Vec2{0.0f, -40.0f * static_cast<float>(i)});
        table.step();
    }
    EXPECT_EQ(card.state, State::Dragging);
    EXPECT_LT(card.getPosition().y, 150.0f);
    table.pointer.mouseUp();
    table.step();
    // The release comes only about six frames after the press, so a tap may be offered too. The
    // calls are therefore not compared, only the return.
    settle(card);
    EXPECT_EQ(card.parentStack.get(), table.left);
}

// --- motions ---

TEST_F(Harness, DropWithoutAnimationRestsAtOnceUnderThePileWithoutAReorder) {
    PlayingCard& card = table.deal(*table.left, Value::Ace, Suit::Hearts);
    // Listing the card in the right pile does not land it there; the drop below does that. Most of
    // the motion tests pair the two calls this way, because a drop finds its slot through the
    // pile's list.
    table.right->addCard(&card, true, true);
    // Cleared after addCard, so that a true below could only come from the drop.
    table.right->needsReorder = false;
    card.drop(table.right, false, 0.0f, nullptr, false, false);
    EXPECT_EQ(card.state, State::Static);
    // This drop puts the card directly under the pile's transform, whereas the sprung drops in the
    // other tests end under its cardTransform.
    EXPECT_EQ(card.transform().parent(), &table.right->transform());
    EXPECT_FALSE(table.right->needsReorder);
    Vec3 slot, rot;
    table.right->cardPosition(&card, slot, rot);
    // Compared exactly, without a tolerance, because the card is placed in the slot and does not
    // approach it.
    EXPECT_EQ(card.getPosition().x, slot.x);
    EXPECT_EQ(card.getPosition().y, slot.y);
}

TEST_F(Harness, ForcedDrawOrderOutsideTheSiblingsClampsToThem) {
    PlayingCard& lower = table.deal(*table.right, Value::Ace, Suit::Hearts);
    PlayingCard& card = table.deal(*table.left, Value::Two, Suit::Hearts);
    table.right->addCard(&card, true, true);
    // Far above the number of siblings, so the index has to be cut to the last valid one, which is
    // childCount minus one.
    card.forceParentIndex(99);
    card.drop(table.right, false, 0.0f, nullptr, false, false);
    EXPECT_EQ(card.sceneObject().siblingIndex(),
              static_cast<int>(card.sceneObject().parent()->childCount()) - 1);
    card.forceParentIndex(0);
    card.drop(table.right, false, 0.0f, nullptr, false, false);
    EXPECT_EQ(card.sceneObject().siblingIndex(), 0);
    EXPECT_LT(card.sceneObject().siblingIndex(), lower.sceneObject().siblingIndex());
    card.clearForcedIndex();
    // -1 stands for no forced index, since 0 is a real position, the lowest.
    EXPECT_EQ(card.forcedParentIndex, -1);
}

TEST_F(Harness, DropIntoAPileThatDoesNotListTheCardLandsWhereItIs) {
    PlayingCard& card = table.deal(*table.left, Value::Two, Suit::Hearts);
    card.transform().setPosition({33.0f, 44.0f, 0.0f});
    // The card is still listed in the left pile, so the right one has no slot to offer. The drop
    // takes the card's present place as its target and still comes to rest.
    card.drop(table.right, true, 0.0f, table.inPlay, false, false);
    settle(card);
    EXPECT_EQ(card.state, State::Static);
    EXPECT_NEAR(card.getPosition().x, 33.0f, 1e-3f);
    EXPECT_NEAR(card.getPosition().y, 44.0f, 1e-3f);
}

TEST_F(Harness, ShadowFadesOutOnlyWhenAskedAndHidesAtOnceOtherwise) {
    PlayingCard& card = table.deal(*table.left, Value::Two, Suit::Hearts);
    ASSERT_TRUE(card.shadow->activeSelf()) << "a face-up card of this pile shows its shadow";
    // Changing the pile's setting does nothing to the card by itself; the shadow follows only when
    // updateShadow runs.
    table.left->showShadowFaceUp = false;
    card.updateShadow(true);
    EXPECT_TRUE(card.shadow->activeSelf());
    EXPECT_TRUE(card.shadowFading);
    table.step(6);
    EXPECT_TRUE(card.shadow->activeSelf()) << "0.1 s into a 0.2 s fade";
    // 16 frames in all, about 0.27 s, so the 0.2 s fade is over.
    table.step(10);
    EXPECT_FALSE(card.shadow->activeSelf());
    EXPECT_FALSE(card.shadowFading);

    table.left->showShadowFaceUp = true;
    card.updateShadow(false);
    // Showing the shadow needs no fade and happens within the call.
    EXPECT_TRUE(card.shadow->activeSelf());
    table.left->showShadowFaceUp = false;
    card.updateShadow(false);
    EXPECT_FALSE(card.shadow->activeSelf()) << "no fade asked: gone at once";
}

TEST_F(Harness, CardWithoutATouchGroupKeepsOnlyItsFlags) {
    PlayingCard& card = table.deal(*table.left, Value::Two, Suit::Hearts);
    // The group is a separate component that can go before the card does. From here on the card
    // must report null for it, and both setters must work without it.
    table.scene().destroyNow(*card.raycastGroup());
    ASSERT_EQ(card.raycastGroup(), nullptr);
    card.allowRaycasts(false);
    card.activateRaycasts(false);
    EXPECT_TRUE(card.raycastDisabled);
    EXPECT_FALSE(card.raycastActive);
}

TEST_F(Harness, SpringLandsWhenSlowOrPastItsTarget) {
    PlayingCard& card = table.deal(*table.left, Value::Ace, Suit::Hearts);
    table.right->addCard(&card, true, true);
    // Follows a sprung drop frame by frame to see why it ended. The 600 frame limit keeps a spring
    // that never rests from hanging the run.
    card.drop(table.right, true, 0.0f, table.inPlay, false, false);
    int frames = 0;
    while (card.state == State::DroppingToStack && frames < 600) {
        // Needed because the landing puts the card in its slot, after which the place it came from
        // in that step is lost.
        const Vec3 before = card.getPosition();
        table.step();
        ++frames;
        if (card.state == State::Static) {
            // The step that landed it: either slow, or it crossed the plane through the target.
            const bool slow = card.dropVel.magnitude() < PlayingCard::springRestVel;
            // Repeats the last move from the old position and the current velocity. A positive
            // distance before and a negative one after mean that the step went through the plane,
            // so the card would have overshot its target.
            const bool past =
                card.dropPlane.getDistanceToPoint(before) > 0.0f &&
                card.dropPlane.getDistanceToPoint(before + card.dropVel * (1.0f / 60.0f)) < 0.0f;
            EXPECT_TRUE(slow || past);
        }
    }
    EXPECT_EQ(card.state, State::Static);
    EXPECT_LT(frames, 120);
    EXPECT_EQ(card.getPosition().z, 0.0f);
    EXPECT_EQ(card.transform().parent(), table.right->cardTransform);
}

TEST_F(Harness, HardSpringIsStifferInDepth) {
    // The stiffness and damping are static, so this changes every card. In the values checked
    // here, hard doubles the stiffness in z from 12 to 24, leaves x at 12 and takes the damping
    // from -0.8 to -0.85.
    PlayingCard::setSpringHardness(true);
    EXPECT_EQ(PlayingCard::springStiffness3.z, 24.0f);
    EXPECT_EQ(PlayingCard::springStiffness3.x, 12.0f);
    EXPECT_EQ(PlayingCard::springDamping3.y, -0.85f);
    PlayingCard::setSpringHardness(false);
    EXPECT_EQ(PlayingCard::springStiffness3.z, 12.0f);
    EXPECT_EQ(PlayingCard::springDamping3.y, -0.8f);
}

TEST_F(Harness, UpperCardWaitsAtItsTargetUntilTheLowerHasLanded) {
    PlayingCard& lower = table.deal(*table.left, Value::Ace, Suit::Hearts);
    PlayingCard& upper = table.deal(*table.left, Value::Two, Suit::Hearts);
    // The lower card starts far away and late, so the upper one arrives first.
    lower.transform().setPosition({-250.0f, -400.0f, 0.0f});
    // Added lower card first, so it gets the lower slot and the other has to wait for it.
    for (PlayingCard* c : {&lower, &upper}) table.right->addCard(c, true, true);
    lower.drop(table.right, true, 0.05f, table.inPlay, false, false);
    upper.drop(table.right, true, 0.0f, table.inPlay, false, false);
    bool upperWaited = false;
    // The state is checked only while the lower card is still moving, so landing in the same frame
    // is allowed. The delay of 0.05 s adds about three frames to the lower card's longer way.
    for (int f = 0; f < 300 && lower.state != State::Static; ++f) {
        table.step();
        if (lower.state != State::Static) {
            EXPECT_NE(upper.state, State::Static) << "frame " << f;
        }
        // dropDone tells that the card has arrived although its state is not yet Static. Without
        // this the test could pass with an upper card that was merely slower.
        if (upper.dropDone) upperWaited = true;
    }
    EXPECT_TRUE(upperWaited) << "it arrived before the lower card and waited";
    settle(upper);
    EXPECT_EQ(upper.state, State::Static);
}

TEST_F(Harness, ThrowFliesWithoutTouchesAndLandsInItsSlot) {
    PlayingCard& card = table.deal(*table.bottom, Value::Queen, Suit::Diamonds);
    // Made unmoveable first, so the checks below show that the throw itself lifts that and brings
    // back the normal colour.
    card.setMoveable(false, false);
    table.left->addCard(&card, true, true);
    card.dropThrow(table.left, true, 0.0f, table.inPlay, false, 1.0f);
    EXPECT_EQ(card.state, State::Thrown);
    EXPECT_TRUE(card.moveable) << "a throw makes the card moveable";
    EXPECT_EQ(card.front->color(), card.colorNormal);
    EXPECT_FALSE(card.raycastGroup()->blocksRaycasts());
    // The launch speed is checked as a range: upwards at least one table height a second, sideways
    // at most 0.6 of the width either way, and towards the viewer, which is negative z. The 1e-2
    // allows for float rounding.
    EXPECT_GE(card.dropVel.y, 1.0f * CardTable::height - 1e-2f);
    EXPECT_LE(std::fabs(card.dropVel.x), 0.6f * CardTable::width + 1e-2f);
    EXPECT_LT(card.dropVel.z, 0.0f);
    const float took = settle(card, 5.0f);
    EXPECT_EQ(card.state, State::Static) << "landed after " << took << " s";
    // Touches were blocked for the flight only; a card left that way could not be picked up again.
    EXPECT_TRUE(card.raycastGroup()->blocksRaycasts());
    Vec3 slot, rot;
    table.left->cardPosition(&card, slot, rot);
    EXPECT_NEAR(card.getPosition().x, slot.x, 1e-3f);
    EXPECT_NEAR(card.getPosition().y, slot.y, 1e-3f);
    EXPECT_EQ(card.getPosition().z, 0.0f);
}

// A game that throws a card the player has just lifted (a tap that clears it) must not be asked
// about a tap again: answering it with another throw would never end.
TEST_F(Harness, ThrowOfACardJustLiftedIsNoTapEvenIntoItsOwnPile) {
    PlayingCard& card = table.deal(*table.left, Value::King, Suit::Hearts);
    table.game->tapAnswer = true;
    card.pickup(table.inPlay, 0);
    // The card is inside the tap window and thrown into its own pile, just the case in which drop
    // would ask the game. If this did not hold, the empty record below would prove nothing.
    ASSERT_LT(now() - card.pickupTime, PlayingCard::activeTapTime);
    card.dropThrow(table.left, true, 0.0f, table.inPlay, false, 1.0f);
    EXPECT_EQ(joined(table.game->calls), "");
    EXPECT_EQ(card.state, State::Thrown);
    settle(card, 5.0f);
    EXPECT_EQ(card.parentStack.get(), table.left);
}

TEST_F(Harness, SuperThrowLeapsStraighter) {
    // The launch velocity is known only as a range, so twenty throws are checked against it. No
    // step runs in between; only the values set at the start matter.
    for (int i = 0; i < 20; ++i) {
        PlayingCard& card = table.deal(*table.bottom, Value::Queen, Suit::Diamonds);
        table.left->addCard(&card, true, true);
        card.dropThrow(table.left, true, 0.0f, table.inPlay, true, 1.0f);
        // Less than half the sideways spread of a plain throw, 0.25 of the width against 0.6.
        EXPECT_LE(std::fabs(card.dropVel.x), 0.25f * CardTable::width + 1e-2f);
        EXPECT_LE(card.dropVel.z, -500.0f);
        EXPECT_GE(card.dropVel.z, -750.0f);
    }
}

TEST_F(Harness, TearDropReportsThenLandsAndStaysOnTheTable) {
    PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
    table.bottom->addCard(&card, true, true);
    const float startY = card.getPosition().y;
    card.tearDropThrow(table.bottom, 0.0f, table.inPlay);
    EXPECT_EQ(card.state, State::TearDropThrow);
    EXPECT_FALSE(card.raycastGroup()->blocksRaycasts());
    float highest = startY;
    std::vector<std::string> order;
    const float start = now();
    // Runs for a full second whatever the card does, so the later checks also cover the time after
    // the landing.
    while (now() - start < 1.0f) {
        table.step();
        // The tear drop moves within the plane of the table, unlike a throw, which rises towards
        // the viewer.
        EXPECT_EQ(card.getPosition().z, 0.0f);
        highest = std::max(highest, card.getPosition().y);
        // Keeps the calls as they stand when the card is found resting. A report made twice on the
        // way would show up as two entries.
        if (card.state == State::Static && order.empty()) order = table.game->calls;
    }
    EXPECT_EQ(joined(order), "finished Card 10C") << "reported before it lands, once";
    // The height is sampled once a frame and can miss the peak by a little, hence the tolerance of
    // 5 units.
    EXPECT_NEAR(highest, startY + PlayingCard::tearDropUp, 5.0f);
    EXPECT_EQ(card.state, State::Static);
    EXPECT_NEAR(card.transform().eulerAngles().z, 0.0f, 1e-2f);
}

TEST_F(Harness, DropAndFlipSlidesOrTurnsOnTheWay) {
    // Same side: a plain slide of 0.225 s.
    PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
    card.transform().setPosition(card.getPosition() + Vec3{40.0f, 0.0f, 0.0f});
    card.dropAndFlip(table.left, 0.0f, true, false, false, false);
    EXPECT_EQ(card.state, State::DropFlipping);
    // 0.225 s is 13.5 frames, so the card can only land on a whole frame after that; 2.5 frames of
    // tolerance cover this and the start.
    EXPECT_NEAR(settle(card), 0.225f, 2.5f / 60.0f);
    EXPECT_TRUE(card.front->sceneObject().activeSelf());

    // Other side: it turns, rising while edge-on, and joins the anchor when the back shows.
    table.right->addCard(&card, true, true);
    card.dropAndFlip(table.right, 0.0f, false, true, false, false);
    // The flag changes at once, although the front is still the side that shows until the card is
    // edge-on.
    EXPECT_FALSE(card.faceUp);
    EXPECT_FALSE(card.raycastGroup()->blocksRaycasts());
    float lowest = 0.0f;
    bool reparentedAtSwap = false;
    while (card.state == State::DropFlipping) {
        // Remembered before the step, so the one frame in which the front disappears can be told
        // from all the others.
        const bool frontBefore = card.front->sceneObject().activeSelf();
        table.step();
        lowest = std::min(lowest, card.getPosition().z);
        if (frontBefore && !card.front->sceneObject().activeSelf())
            reparentedAtSwap = card.transform().parent() == table.right->cardTransform;
    }
    EXPECT_TRUE(reparentedAtSwap);
    // Up is negative z, so the highest point is the lowest value. Half the height is reached only
    // when the card is exactly edge-on, which may fall between two frames, so 0.45 is asked for.
    EXPECT_LT(lowest, -CardTable::cardSize.y * 0.45f) << "rises by about half its height";
    EXPECT_TRUE(card.back->sceneObject().activeSelf());
    EXPECT_EQ(card.getPosition().z, 0.0f);
    EXPECT_EQ(card.parentStack.get(), table.right);
}

TEST_F(Harness, DropAndFlipCancelsTheHighlightExpiryAndAnEarlierDropAndFlip) {
    PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
    card.setHighlight(0.1f);
    table.right->addCard(&card, true, true);
    // Waits 0.5 s before it moves, so it is still pending when the second one is started below.
    card.dropAndFlip(table.right, 0.5f, false, false, false, false);
    table.bottom->addCard(&card, true, true);
    card.dropAndFlip(table.bottom, 0.0f, true, false, false, false);
    settle(card);
    // One more second, past both the 0.1 s of the highlight and the 0.5 s delay. A timer that had
    // not been cancelled would have acted by now.
    table.step(60);
    EXPECT_EQ(card.parentStack.get(), table.bottom);
    EXPECT_EQ(card.state, State::Static);
    Vec3 slot, rot;
    table.bottom->cardPosition(&card, slot, rot);
    EXPECT_NEAR(card.getPosition().x, slot.x, 1e-3f) << "only the second one lands the card";
    EXPECT_TRUE(card.highlightActive) << "the expiry no longer runs";
}

TEST_F(Harness, RelayoutMovesASpringingCardsAimAndPlacesANearbyRestingCard) {
    PlayingCard& resting = table.deal(*table.left, Value::Ten, Suit::Clubs);
    const Vec3 at = resting.getPosition();
    // 0.6 on both axes is a distance of about 0.85, still less than one unit, so the card is
    // simply put there. The later relayout 50 units away starts a spring instead.
    resting.updateStackPosition(table.left, at + Vec3{0.6f, 0.6f, 0.0f}, resting.transform().eulerAngles(),
                                true);
    EXPECT_EQ(resting.state, State::Static) << "within a unit: placed, no spring";
    EXPECT_NEAR(resting.getPosition().x, at.x + 0.6f, 1e-4f);
    // Angles read back in [0, 360): a slot at -0.5 degrees is half a degree away, not 359.5.
    resting.updateStackPosition(table.left, resting.getPosition(), {0.0f, 0.0f, -0.5f}, true);
    EXPECT_EQ(resting.state, State::Static);
    resting.updateStackPosition(table.left, at + Vec3{0.0f, -50.0f, 0.0f}, {}, true);
    EXPECT_EQ(resting.state, State::Moving);
    settle(resting);
    EXPECT_NEAR(resting.getPosition().y, at.y - 50.0f, 1e-3f);

    PlayingCard& dropping = table.deal(*table.bottom, Value::Nine, Suit::Clubs);
    table.right->addCard(&dropping, true, true);
    dropping.drop(table.right, true, 0.0f, table.inPlay, false, false);
    // The card is already on its way. The relayout may change where it is heading but must not
    // start a new motion, or the drop would lose its own ending.
    dropping.updateStackPosition(table.right, {100.0f, -100.0f, 0.0f}, {}, true);
    EXPECT_EQ(dropping.state, State::DroppingToStack) << "only its aim moves";
    EXPECT_EQ(dropping.dropTarget.x, 100.0f);
}

// Runs each case on a table of its own instead of the shared fixture, since the cases turn or tilt
// the pile and would disturb one another.
TEST(HarnessRelayout, EachRelayoutMeasuresTheCardAsItFindsIt) {
    // A relayout that finds a card where the last one left it writes nothing again; whatever
    // moved or turned the card, its pile or its slot since must still be seen.
    struct Case {
        const char* why;
        std::function<void(PlayingCard&, CardStack&)> change;
        State expected;
    };
    const Case cases[] = {
        {"nothing changed", [](PlayingCard&, CardStack&) {}, State::Static},
        {"nudged half a unit",
         [](PlayingCard& c, CardStack&) {
             // Half a unit is under the one unit limit, so the card is put back without a spring
             // and stays Static.
             c.transform().setPosition(c.getPosition() + Vec3{0.5f, 0.0f, 0.0f});
         },
         State::Static},
        {"turned on the table",
         [](PlayingCard& c, CardStack&) {
             c.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
         },
         State::Moving},
        {"its pile turned under it",
         [](PlayingCard&, CardStack& p) {
             // The card is not touched at all here; only the slot under it has turned, which a
             // check of the card's own position would miss.
             p.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
         },
         State::Moving},
        {"its slot tilted", [](PlayingCard&, CardStack& p) { p.stackAngle = 20.0f; }, State::Moving},
    };
    for (const Case& c : cases) {
        CardTable table;
        table.step();
        table.layOut();
        PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
        // The first relayout sets the state that the second one may find unchanged. Without it
        // there would be nothing to compare with.
        table.left->updateCards(0, true);
        ASSERT_EQ(card.state, State::Static) << c.why;
        c.change(card, *table.left);
        table.left->updateCards(0, true);
        EXPECT_EQ(card.state, c.expected) << c.why;
        // A card that is Moving is still on its way, so its position says nothing yet.
        if (c.expected != State::Static) continue;
        Vec3 slot, rot;
        table.left->cardPosition(&card, slot, rot);
        EXPECT_NEAR(card.getPosition().x, slot.x, 1e-4f) << c.why << ": back in its slot";
        EXPECT_NEAR(card.getPosition().y, slot.y, 1e-4f) << c.why;
    }
}

TEST_F(Harness, DropHeightChangesTheAimButNotTheLanding) {
    PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
    table.right->addCard(&card, true, true);
    card.drop(table.right, true, 0.0f, table.inPlay, false, false);
    // Changes the depth of a drop that is already running. The card heads for -40, raised above
    // the table, and is still put at depth 0 when it lands.
    card.setDropHeight(-40.0f);
    EXPECT_EQ(card.dropTarget.z, -40.0f);
    table.step(4);
    EXPECT_LT(card.getPosition().z, -5.0f);
    settle(card);
    EXPECT_EQ(card.getPosition().z, 0.0f);
    card.disableDropHeight();
    EXPECT_FALSE(card.dropHeightActive);
}

TEST_F(Harness, CardBounceTimeFollowsTheScreenDiagonal) {
    PlayingCard& card = table.deal(*table.left, Value::Ten, Suit::Clubs);
    PlayingCard& other = table.deal(*table.right, Value::Three, Suit::Clubs);
    const float diagonal = std::hypot(CardTable::width, CardTable::height);
    // A quarter of the diagonal away gives 1/6 s, which comes to one and a half diagonals a second
    // in this case. The distance is built from the table's size, so the expected time holds for
    // any size.
    card.transform().setPosition(other.getPosition() + Vec3{diagonal * 0.25f, 0.0f, 0.0f});
    bool doneWhileStatic = false;
    // The callback notes the state it finds. It must already be Static, so that code run from it
    // can start another motion.
    const float t = card.bounceToCard(&other, [&] { doneWhileStatic = card.state == State::Static; });
    EXPECT_NEAR(t, 1.0f / 6.0f, 1e-4f);
    EXPECT_EQ(card.state, State::BouncingToCard);
    // 20 frames are about 0.33 s, twice the time the bounce takes.
    table.step(20);
    EXPECT_TRUE(doneWhileStatic);
    EXPECT_NEAR(card.getPosition().x, other.getPosition().x, 1e-2f);

    // With no distance left there is no time to wait, and the call accepts an empty callback.
    EXPECT_EQ(card.bounceToCard(&other, {}), 0.0f) << "already there";
}

TEST_F(Harness, StackBounceTurnsAtTheTopAndComesBack) {
    PlayingCard& card = table.deal(*table.bottom, Value::Ten, Suit::Clubs);
    // Gives the pile a card, so the turning point is the top of a pile in use.
    table.deal(*table.right, Value::Three, Suit::Clubs);
    Vec3 turn, rot;
    table.right->topPosition(turn, rot);
    const Vec3 start = card.getPosition();
    const float diagonal = std::hypot(CardTable::width, CardTable::height);
    // Keeps the direction but sets the distance to exactly one diagonal. Out and back then take 1
    // s, with the turn at 0.5 s.
    card.transform().setPosition(turn + (start - turn).normalized() * diagonal);
    const Vec3 home = card.getPosition();
    // Stays empty until the halfway callback runs, so a missing call is told apart from one at
    // time 0.
    std::optional<float> halfAt;
    bool done = false;
    const float t0 = now();
    const float t = card.bounceOffStack(
        table.right, [&] { done = true; }, [&] { halfAt = now() - t0; });
    EXPECT_NEAR(t, 1.0f, 1e-4f);
    while (!done && now() - t0 < 2.0f) {
        table.step();
        const float p = now() - t0;
        // Frames 29 to 31 fall in this range. All of them must be within half a unit of the
        // turning point, so the card has to slow down there and not just pass through.
        if (p > 0.48f && p < 0.52f) {
            EXPECT_NEAR(Vec3::distance(card.getPosition(), turn), 0.0f, 0.5f);
        }
    }
    ASSERT_TRUE(halfAt);
    // 0.4667 s is 28 frames, slightly before the turn at 0.5 s. The upper bound allows a frame and
    // a half, as callbacks run on whole frames.
    EXPECT_GE(*halfAt, 0.4667f - 1e-3f);
    EXPECT_LE(*halfAt, 0.4667f + 1.5f / 60.0f);
    EXPECT_NEAR(Vec3::distance(card.getPosition(), home), 0.0f, 1e-2f);
    EXPECT_EQ(card.state, State::Static) << "the stack bounce keeps the state";
}

// --- the drag pile's relayout keeps a dragged card under the finger, in every style ---

class DragRelayout : public ::testing::TestWithParam<cards::StackStyle> {};

TEST_P(DragRelayout, DraggedRunStaysDraggingWhenItsDragPileIsLaidOutAgain) {
    CardTable table(GetParam());
    table.step();
    table.layOut();
    for (CardStack* pile : {table.left, table.drag}) {
        // Both piles are tilted, so the slots differ from a straight layout in rotation too, and a
        // relayout has every reason to move the cards.
        pile->stackAngle = 10.0f;
        pile->updateCardSize(CardTable::cardSize);
    }
    for (int v = 1; v <= 5; ++v) table.deal(*table.left, static_cast<Value>(v), Suit::Hearts);
    // The middle of five cards, so reversing the list below leaves it at index 2.
    PlayingCard* picked = table.left->cards[2].get();
    table.left->rule = CardStack::Rule::SuitInOrderKA;  // lets the three-card run lift
    // The cards were dealt as 1 to 5 and now run from 5 down to 1. The picked card is the 3 with 2
    // and 1 above it, a falling run that the rule lets go.
    std::reverse(table.left->cards.begin(), table.left->cards.end());
    table.left->updateCards(0, false);
    table.step();
    ASSERT_TRUE(table.left->canPickup(picked));
    ASSERT_TRUE(table.game->pickupCard(picked, false));
    std::vector<PlayingCard*> run;
    // Taken once after the pick-up, so every frame checks the same three cards.
    for (auto& c : table.drag->cards) run.push_back(c.get());
    ASSERT_EQ(run.size(), 3u);
    for (int f = 0; f < 10; ++f) {
        table.game->dragCard(picked);
        // Laid out after the drag call and before the step, in each frame. A relayout that treated
        // these cards as resting ones would start a spring and take them out of Dragging.
        table.drag->updateCards();
        table.step();
        for (PlayingCard* c : run)
            ASSERT_EQ(c->state, State::Dragging) << "style " << static_cast<int>(GetParam()) << ", card "
                                                 << c->sceneObject().name() << ", frame " << f;
    }
}

// Each style becomes a test of its own, so a failure shows which layout caused it.
INSTANTIATE_TEST_SUITE_P(Styles, DragRelayout,
                         ::testing::Values(cards::StackStyle::Flat, cards::StackStyle::Horizontal,
                                           cards::StackStyle::Vertical, cards::StackStyle::Fan,
                                           cards::StackStyle::Diagonal));

// --- a press on the first frame of a new scene ---

TEST(FirstFrame, PressBeforeTheComponentsFirstStepsDoesNotBreakTheCard) {
    // Built without the fixture, whose constructor would already have run the first step.
    CardTable table;
    table.layOut();
    PlayingCard& card = table.deal(*table.left, Value::Five, Suit::Hearts);
    // The scene has not stepped yet: this press arrives before any first-frame step.
    table.pointer.touchDown(table.screenOf(card));
    table.step();
    // The move starts a drag in the second frame, before the press has been followed by anything
    // else.
    table.pointer.touchMove(table.screenOf(card) + Vec2{0.0f, -40.0f});
    table.step();
    table.pointer.touchUp();
    table.step();
    // Two seconds for the card to get back. What counts is that it comes to rest in its own pile
    // after such an early press.
    table.step(120);
    EXPECT_EQ(card.state, State::Static);
    EXPECT_EQ(card.parentStack.get(), table.left);
}

}  // namespace
