/*
 * Runs the tip shown before play on a 0.01 s clock and checks when it is visible, which caption is
 * lit and where its hand points. The fixture assembles the view from plain objects, show() starts
 * the tip and sets the clock to zero, and at() moves on to a time counted from that moment. The
 * expected times are sums of the view's delays, and most samples are taken where nothing is
 * moving.
 */
#include "games/poker/PokerPregameTipView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using poker::PokerPregameTipView;

namespace {

constexpr float frameTime = 0.01f;

class PokerPregameTipViewTest : public ::testing::Test {
protected:
    // Every reference is set before the single step at the end, so the view's first frame finds
    // its captions, hand and places complete.
    void SetUp() override {
        auto& root = t.create("tip");
        view = &root.addComponent<PokerPregameTipView>();
        view->tapText = &caption("tapText", root);
        view->scoreText = &caption("scoreText", root);
        view->sharedText = &caption("sharedText", root);
        auto& mover = t.create("mover", &root);
        auto& spinner = t.create("spinner", &mover);
        // Both pointer pictures hang under the spinner, which hangs under the mover. Moving the
        // mover carries them along, which is why hand() reads the mover's position.
        view->hand.pointerMover = &mover.transform();
        view->hand.pointerSpinner = &spinner.transform();
        view->hand.pointer = &t.create("pointer", &spinner).addComponent<engine::Image>();
        view->hand.pointerPressed = &t.create("pointerPressed", &spinner).addComponent<engine::Image>();
        // The corners of a square: each place differs from the others in x or y, so a hand at the
        // wrong place can't pass.
        const engine::Vec3 at[] = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f}, {100.0f, 100.0f, 0.0f}};
        for (const auto& p : at) {
            auto& place = t.create("place", &root);
            place.transform().setPosition(p);
            view->pointerPositions.emplace_back(&place);
        }
        t.step();
    }
    engine::SceneObject& caption(std::string name, engine::SceneObject& parent) {
        auto& object = t.create(std::move(name), &parent);
        // The image is what alpha() reads, so a caption's fade is judged by its image colour.
        object.addComponent<engine::Image>();
        return object;
    }
    // Steps to `seconds` after show was called.
    void at(float seconds) {
        // Steps only the frames still missing, so the times given after one show() must rise.
        const int target = static_cast<int>(std::lround(seconds / frameTime));
        t.step(target - frames_);
        frames_ = target;
    }
    void show() {
        view->show();
        // Without the reset, a second show() would keep counting from the first, and a small time
        // would ask for a negative number of frames.
        frames_ = 0;
    }
    static float alpha(const engine::Ref<engine::SceneObject>& text) {
        return text->getComponent<engine::Image>()->color().a;
    }
    engine::Vec3 hand() const { return view->hand.pointerMover->position(); }

    testing_support::TestEngine t{frameTime};
    PokerPregameTipView* view = nullptr;
    int frames_ = 0;
};

}  // namespace

TEST_F(PokerPregameTipViewTest, HiddenUntilShownAndAfterItsCycles) {
    EXPECT_FALSE(view->sceneObject().activeSelf());
    EXPECT_EQ(PokerPregameTipView::instance.get(), view);
    show();
    EXPECT_TRUE(view->sceneObject().activeSelf());
    // Five cycles of 10.5 s after the 2 s start delay.
    at(54.4f);
    EXPECT_TRUE(view->sceneObject().activeSelf());
    at(54.6f);
    EXPECT_FALSE(view->sceneObject().activeSelf());
}

TEST_F(PokerPregameTipViewTest, TheCaptionsTakeTurnsInEachCycle) {
    show();
    at(1.9f);
    EXPECT_FLOAT_EQ(alpha(view->tapText), 0.0f) << "nothing during the start delay";
    struct Row {
        float t;
        float tap;
        float score;
        float shared;
    };
    // A cycle starts at 2 s: the first caption for 3 s, the second 0.3 s after it fades for
    // 4 s, the third likewise for 3 s, then its fade; the next cycle at 12.5 s.
    for (const Row& row : {Row{2.6f, 1, 0, 0}, Row{5.9f, 0, 1, 0}, Row{8.9f, 0, 1, 0}, Row{10.0f, 0, 0, 1},
                           Row{11.9f, 0, 0, 1}, Row{13.1f, 1, 0, 0}}) {
        // The last row, 13.1 s, is the first one plus a cycle of 10.5 s, and proves that the
        // captions start over.
        at(row.t);
        EXPECT_NEAR(alpha(view->tapText), row.tap, 0.02f) << row.t;
        EXPECT_NEAR(alpha(view->scoreText), row.score, 0.02f) << row.t;
        EXPECT_NEAR(alpha(view->sharedText), row.shared, 0.02f) << row.t;
    }
}

TEST_F(PokerPregameTipViewTest, TheHandDragsZeroToOneMovesToTwoDragsTwoToThreeAndReturns) {
    show();
    struct Row {
        float t;
        engine::Vec3 at;
    };
    // Press 0.5 s, move 0.5 s, release 0.2 s, move 0.5 s: each drag and return 1.7 s. The hand
    // is looked at while it rests: pressing, releasing and fading at the places.
    for (const Row& row : {Row{2.2f, {0, 0, 0}}, Row{3.12f, {100, 0, 0}}, Row{3.95f, {0, 100, 0}},
                           Row{4.85f, {100, 100, 0}}, Row{5.6f, {0, 0, 0}}}) {
        // From the start at 2 s the hand reaches place 1 at 3.0, place 2 at 3.7, place 3 at 4.7
        // and place 0 again at 5.4. It rests until 3.2, 4.2 and 4.9 in turn, so each sample falls
        // within a rest.
        at(row.t);
        EXPECT_NEAR(hand().x, row.at.x, 0.5f) << row.t;
        EXPECT_NEAR(hand().y, row.at.y, 0.5f) << row.t;
    }
    at(5.9f);
    EXPECT_NEAR(view->hand.pointer->color().a, 0.0f, 0.01f) << "faded out at the first place";
}

TEST_F(PokerPregameTipViewTest, ATouchHidesItAtOnceEvenWhilePressed) {
    show();
    // 2.3 s lies inside the first press, which lasts from 2.0 to 2.5 s, so the tip is hidden in
    // the middle of a step.
    at(2.3f);
    view->hide();
    EXPECT_FALSE(view->sceneObject().activeSelf());
    // Late enough to pass 12.5 s, when a second cycle would have begun had the sequence kept
    // running.
    at(15.0f);
    EXPECT_FALSE(view->sceneObject().activeSelf()) << "nothing brings it back but a new deal";
    show();
    EXPECT_TRUE(view->sceneObject().activeSelf());
}

TEST_F(PokerPregameTipViewTest, NoCyclesHidesItAfterTheStartDelay) {
    // Zero repeats leave only the start delay, so the end comes at 2 + 0 * 10.5 = 2 s.
    view->tipRepeats = 0;
    show();
    at(1.9f);
    EXPECT_TRUE(view->sceneObject().activeSelf());
    at(2.1f);
    EXPECT_FALSE(view->sceneObject().activeSelf());
}

TEST(PokerPregameTipPlaces, TheMarkedPlacesComeInPairs) {
    // An empty answer means the number is accepted. Zero is even but still refused, since a drag
    // needs at least one pair of places.
    for (const auto& [places, ok] : std::vector<std::pair<size_t, bool>>{{0, false}, {1, false}, {2, true}, {3, false}, {4, true}})
        EXPECT_EQ(std::string(PokerPregameTipView::placesFault(places)).empty(), ok) << places;
}
