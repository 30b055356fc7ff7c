// The on-screen card's per-frame motions on a slow machine: a sanitizer build, a loaded
// machine or a release run held to a few frames a second still lands every card in its slot,
// without flying off the table on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::PlayingCard;
using cards_testing::CardTable;
using State = PlayingCard::CardState;
using engine::Vec3;

// Seconds per frame, from about 60 frames a second down to 4.
constexpr float frameTimes[] = {0.016f, 0.05f, 0.1f, 0.25f};

class CardMotionFrameTimeTest : public ::testing::Test {
protected:
    CardMotionFrameTimeTest() {
        table.step();
        table.layOut();
    }
    // Both settings are static members of PlayingCard, so a value left behind would reach every
    // later test in the same process.
    void TearDown() override {
        PlayingCard::setSpringHardness(false);
        PlayingCard::throwGravityScale = 1.0f;
    }

    // What one flight did: whether the card came to rest, how much play time that took, and its
    // greatest distance along either axis.
    struct Flight {
        bool landed = false;
        float seconds = 0.0f;
        // The furthest the card strayed from the table's middle.
        float furthest = 0.0f;
    };
    // Steps the card at `frameTime` until it rests, at most `limit` seconds of play.
    Flight fly(PlayingCard& card, float frameTime, float limit) {
        table.backend.setFrameTime(frameTime);
        Flight flight;
        const float start = table.engine.clock().timeSinceSceneLoad();
        // The limit is tested before each step, so a flight may overrun it by up to one frame.
        // Time comes from the engine's clock rather than a count of steps.
        while (card.state != State::Static && flight.seconds < limit) {
            table.step();
            flight.seconds = table.engine.clock().timeSinceSceneLoad() - start;
            const Vec3 at = card.getPosition();
            flight.furthest = std::max(flight.furthest, std::max(std::fabs(at.x), std::fabs(at.y)));
        }
        // The loop ends on rest or on the limit, so the state is read again to tell the two apart.
        flight.landed = card.state == State::Static;
        table.backend.setFrameTime(1.0f / 60.0f);
        return flight;
    }
    // The pile works out the slot for this very card, so the card must already be listed there.
    // Cards from earlier rounds may lie below it.
    void expectInSlot(PlayingCard& card, cards::CardStack& pile) {
        Vec3 slot, rot;
        pile.cardPosition(&card, slot, rot);
        EXPECT_NEAR(card.getPosition().x, slot.x, 1e-3f);
        EXPECT_NEAR(card.getPosition().y, slot.y, 1e-3f);
        // Height is compared exactly: a landed card lies on the table plane, with no remainder of
        // its flight left.
        EXPECT_EQ(card.getPosition().z, 0.0f);
    }

    CardTable table;
};

// Two spring settings times four frame times make eight flights on one table, and the right pile
// gains a card with each.
TEST_F(CardMotionFrameTimeTest, ADroppedCardSpringsIntoItsSlotAtAnyFrameTime) {
    for (const bool hard : {false, true}) {
        PlayingCard::setSpringHardness(hard);
        for (const float frameTime : frameTimes) {
            SCOPED_TRACE(testing::Message() << frameTime * 1000.0f << " ms frames, hard " << hard);
            PlayingCard& card = table.deal(*table.left, Card::Value::Ace, Card::Suit::Hearts);
            card.transform().setPosition({-250.0f, -450.0f, -120.0f});
            // The card joins the pile before it is dropped, forced and without a relayout, so that
            // its slot exists while it flies.
            table.right->addCard(&card, true, true);
            card.drop(table.right, true, 0.0f, table.inPlay, false, false);
            const Flight flight = fly(card, frameTime, 3.0f);
            EXPECT_TRUE(flight.landed) << "still flying after " << flight.seconds << " s";
            EXPECT_LT(flight.furthest, CardTable::height * 0.75f) << "it stays over the table";
            expectInSlot(card, *table.right);
        }
    }
}

TEST_F(CardMotionFrameTimeTest, AThrownCardLandsInItsSlotAtAnyFrameTime) {
    for (const float gravityScale : {1.0f, 3.0f}) {
        for (const float frameTime : frameTimes) {
            SCOPED_TRACE(testing::Message()
                         << frameTime * 1000.0f << " ms frames, gravity x" << gravityScale);
            PlayingCard& card = table.deal(*table.bottom, Card::Value::Queen, Card::Suit::Diamonds);
            table.left->addCard(&card, true, true);
            card.dropThrow(table.left, true, 0.0f, table.inPlay, false, gravityScale);
            const Flight flight = fly(card, frameTime, 6.0f);
            EXPECT_TRUE(flight.landed) << "still flying after " << flight.seconds << " s";
            // A throw leaps away before it falls, so the bound is two table heights, where the
            // spring test allows three quarters of one.
            EXPECT_LT(flight.furthest, CardTable::height * 2.0f) << "it comes back from its leap";
            expectInSlot(card, *table.left);
        }
    }
}

// The pile asks for half size, and a drop has to bring the card's own scale there and then clear
// useCustomScale to report that it is done.
TEST_F(CardMotionFrameTimeTest, APilesScaleIsTakenAtAnyFrameTime) {
    table.right->customScale = 0.5f;
    for (const float frameTime : frameTimes) {
        SCOPED_TRACE(testing::Message() << frameTime * 1000.0f << " ms frames");
        PlayingCard& card = table.deal(*table.left, Card::Value::Two, Card::Suit::Clubs);
        table.right->addCard(&card, true, true);
        card.drop(table.right, true, 0.0f, table.inPlay, false, false);
        ASSERT_TRUE(card.useCustomScale);
        table.backend.setFrameTime(frameTime);
        float smallest = 1.0f;
        // At most three seconds of frames are played: 12 steps at 0.25 s, many more at 0.016 s.
        for (float t = 0.0f; t < 3.0f && card.useCustomScale; t += frameTime) {
            table.step();
            // The lowest scale of any frame is kept, because a dip below 0.5 that recovers would
            // not show in the final value.
            smallest = std::min(smallest, card.customScale);
        }
        table.backend.setFrameTime(1.0f / 60.0f);
        EXPECT_FALSE(card.useCustomScale);
        EXPECT_FLOAT_EQ(card.customScale, 0.5f);
        EXPECT_GE(smallest, 0.5f) << "no overshoot below the pile's scale";
    }
}

}  // namespace
