#include "foundation/tween/AnimSequenceText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

namespace {

class AnimSequenceTextTest : public ::testing::Test {
public:
    TestEngine t;  // 60 frames per second
    TextLabel* label = nullptr;
    SceneObject* show = nullptr;

    AnimSequenceText& make(std::vector<std::string> messages) {
        Scene::Batch batch(t.scene());
        show = &t.scene().createRect("show");
        label = &t.scene().createRect("label", show).addComponent<TextLabel>();
        label->setText("from the scene");
        auto& sequence = show->addComponent<AnimSequenceText>();
        sequence.label = label;
        sequence.messages = std::move(messages);
        return sequence;
    }
    float alpha() const { return label->color().a; }
};

TEST_F(AnimSequenceTextTest, EachMessageFadesInHoldsByItsLengthAndFadesOut) {
    const std::string fifty(50, 'x');
    make({fifty, "next"});
    EXPECT_EQ(label->text(), fifty);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // The fade-in updates over frames 1 to 18 and ends in frame 19; 2 + 50 x 0.01 s of hold
    // (150 frames); the fade-out from frame 169 ends in 188; a 1 s pause; the next message.
    struct Sample {
        int frame;
        const char* text;
        float minAlpha, maxAlpha;
    };
    const Sample samples[] = {
        {17, "fifty", 0.01f, 0.999f},
        {18, "fifty", 1, 1},
        {169, "fifty", 1, 1},
        {170, "fifty", 0.01f, 0.999f},
        {187, "fifty", 0, 0},
        {247, "fifty", 0, 0},
        {248, "next", 0, 0},
        {266, "next", 1, 1},
        // 2 + 4 x 0.01 s: the first frame past 122.4 frames of hold.
        {390, "next", 1, 1},
        {391, "next", 0.01f, 0.999f},
        {408, "next", 0, 0},
    };
    int frame = 0;
    for (const auto& s : samples) {
        t.step(s.frame - frame);
        frame = s.frame;
        EXPECT_EQ(label->text(), std::string(s.text) == "fifty" ? fifty : std::string(s.text))
            << "frame " << frame;
        EXPECT_GE(alpha(), s.minAlpha) << "frame " << frame;
        EXPECT_LE(alpha(), s.maxAlpha) << "frame " << frame;
    }
    // The last message stays at alpha 0 and nothing repeats.
    t.step(600);
    EXPECT_EQ(label->text(), "next");
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(AnimSequenceTextTest, AnEmptyListHidesTheLabelAndEnds) {
    make({});
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(label->text(), "");
    t.step(120);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(label->text(), "");
}

TEST_F(AnimSequenceTextTest, DisablingHalfwayClearsAndEnablingStartsAtTheFirstMessage) {
    make({"one", "two"});
    t.step(250);
    ASSERT_EQ(label->text(), "two");
    show->setActive(false);
    EXPECT_EQ(label->text(), "");
    show->setActive(true);
    EXPECT_EQ(label->text(), "one");
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    t.step(18);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(AnimSequenceTextTest, ResetStopsTheShowAndEmptiesTheLabel) {
    auto& sequence = make({"one", "two"});
    t.step(10);
    sequence.reset();
    const float stopped = alpha();
    t.step(400);
    EXPECT_EQ(label->text(), "");
    EXPECT_FLOAT_EQ(alpha(), stopped);
}

TEST_F(AnimSequenceTextTest, ADestroyedLabelLeavesTheShowRunningWithoutIt) {
    auto& sequence = make({"one", "two"});
    t.step(30);
    t.scene().destroyNow(label->sceneObject());
    t.step(400);
    EXPECT_FALSE(sequence.label);
}

TEST_F(AnimSequenceTextTest, LengthIsCountedInUtf16Units) {
    struct Case {
        const char* text;
        size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"Royal flush", 11},
        {"caf\xc3\xa9", 4},  // e acute: one unit
        {"\xe2\x82\xac"
         "5",
         2},                      // euro sign
        {"\xf0\x9f\x82\xa1", 2},  // a playing card beyond the basic plane: a surrogate pair
        {"a\xff"
         "b",
         3},              // a stray byte counts as one
        {"\xe2\x82", 2},  // a cut-off character: each byte alone
    };
    for (const auto& c : cases) EXPECT_EQ(AnimSequenceText::textLength(c.text), c.units) << c.text;
}

}  // namespace
