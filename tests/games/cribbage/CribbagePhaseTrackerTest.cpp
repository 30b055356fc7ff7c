/*
 * Drives the strip that shows the phase of a Cribbage round, on a hand-built scene with no game.
 * Strip lays out the stages, the highlight and the help pop-ups. The tests set phases, let a
 * stated time pass and look at where the highlight stands, which stage is selected and what is
 * visible. Several act again in the middle of a slide, a delay or a fade, because a later call has
 * to win over work an earlier one left pending.
 */
#include "games/cribbage/CribbagePhaseTracker.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestEngine.h"

namespace {

using cribbage::CribbagePhaseTracker;
using cribbage::CribbagePhaseTrackerStage;
using Phase = CribbagePhaseTracker::Phase;

// The strip as a scene lays it out: five stages 100 apart, a highlight with its own opacity and
// a help layer with one pop-up per phase but the last.
struct Strip {
    testing_support::TestEngine engine;
    engine::SceneObject& root = engine.create("strip");
    engine::SceneObject& highlightObj = engine.create("highlight", &root);
    engine::SceneObject& help = engine.create("help", &root);
    std::array<CribbagePhaseTrackerStage*, 5> stages{};
    std::array<engine::SceneObject*, 5> popups{};
    CribbagePhaseTracker* tracker = nullptr;

    Strip() {
        highlightObj.addComponent<engine::CanvasGroup>();
        // Inactive while it is being wired, so the tracker first becomes active with its stages,
        // highlight and help all set.
        root.setActive(false);
        for (int i = 0; i < 5; ++i) {
            auto& obj = engine.create("stage " + std::to_string(i), &root);
            obj.transform().setPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& stage = obj.addComponent<CribbagePhaseTrackerStage>();
            // The last stage has no icon, the first no name.
            if (i > 0) stage.label = &engine.create("label", &obj).addComponent<engine::TextLabel>();
            if (i < 4) stage.image = &engine.create("icon", &obj).addComponent<engine::Image>();
            stages[static_cast<std::size_t>(i)] = &stage;
            if (i < 4) {
                popups[static_cast<std::size_t>(i)] = &engine.create("popup " + std::to_string(i), &help);
                popups[static_cast<std::size_t>(i)]->addComponent<engine::CanvasGroup>();
            }
        }
        auto& t = root.addComponent<CribbagePhaseTracker>();
        for (auto* s : stages) t.stages.emplace_back(s);
        t.highlight = &highlightObj;
        t.helpParent = &help;
        // The fifth entry is null and still goes in, so that a phase's number picks both its stage
        // and its pop-up: Drawing 0, Discard 1, Playing 2, CountCrib 4.
        for (auto* p : popups) t.stageHelp.emplace_back(p);
        tracker = &t;
        root.setActive(true);
    }
    float highlightAlpha() const { return highlightObj.getComponent<engine::CanvasGroup>()->alpha(); }
    float popupAlpha(int i) const { return popups[static_cast<std::size_t>(i)]->getComponent<engine::CanvasGroup>()->alpha(); }
    float scale(int i) const { return stages[static_cast<std::size_t>(i)]->transform().localScale().x; }
    // Reads the opacity from the label, or from the icon on the first stage, which has no label.
    // Each stage has at least one of the two.
    float tint(int i) const {
        const auto& s = *stages[static_cast<std::size_t>(i)];
        return s.label ? s.label->color().a : s.image->color().a;
    }
    // Frames of 1/60 s.
    void seconds(float s) { engine.step(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace

TEST(CribbagePhaseTrackerTest, ACreatedStripIsHiddenOnItsFirstStageWithEveryStageDimmed) {
    Strip s;
    EXPECT_EQ(s.highlightAlpha(), 0.0f);
    EXPECT_EQ(s.highlightObj.transform().position(), s.stages[0]->getPosition());
    EXPECT_FALSE(s.help.activeSelf());
    // An unselected stage stands at 0.8 of its size and half its opacity; selection takes both to
    // 1.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s.scale(i), 0.8f) << i;
        EXPECT_FLOAT_EQ(s.tint(i), 0.5f) << i;
    }
}

TEST(CribbagePhaseTrackerTest, TheFirstPhaseFadesTheHighlightInAndSelectsItsStageAfterTheDelay) {
    Strip s;
    s.tracker->hide(false);
    s.tracker->show();
    // The highlight already stands on the first stage, yet setting the first phase must still
    // count as a change, or that stage would never be selected.
    s.tracker->setPhase(Phase::Drawing);
    EXPECT_TRUE(s.tracker->isVisible);
    s.seconds(0.1f);
    EXPECT_GT(s.highlightAlpha(), 0.0f);
    EXPECT_FALSE(s.stages[0]->selected) << "not before 0.2 s";
    // At 0.25 s the 0.2 s delay is over and the color is full. The growth takes another 0.2 s, so
    // the size is checked later, at 0.55 s.
    s.seconds(0.15f);
    EXPECT_TRUE(s.stages[0]->selected);
    EXPECT_FLOAT_EQ(s.tint(0), 1.0f);
    s.seconds(0.3f);
    EXPECT_EQ(s.highlightAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.scale(0), 1.0f) << "grown over 0.2 s";
    EXPECT_EQ(s.highlightObj.transform().position(), s.stages[0]->getPosition());
}

TEST(CribbagePhaseTrackerTest, ANewPhaseSlidesTheHighlightAndMovesTheSelection) {
    Strip s;
    s.tracker->setPhase(Phase::Drawing);
    s.seconds(0.5f);
    s.tracker->setPhase(Phase::Playing);
    EXPECT_FALSE(s.stages[0]->selected) << "the old stage lets go at once";
    // Playing is stage 2, at x = 200. After 0.1 s the highlight must be strictly between 0 and
    // 200, which shows that it slides and does not jump.
    s.seconds(0.1f);
    const float x = s.highlightObj.transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 200.0f);
    s.seconds(0.5f);
    EXPECT_FLOAT_EQ(s.highlightObj.transform().position().x, 200.0f);
    EXPECT_TRUE(s.stages[2]->selected);
    EXPECT_FLOAT_EQ(s.scale(0), 0.8f);
    EXPECT_FLOAT_EQ(s.scale(2), 1.0f);

    // The same phase again does nothing; the next round slides all the way back.
    s.tracker->setPhase(Phase::Playing);
    EXPECT_TRUE(s.stages[2]->selected);
    // The longest way back: from the last stage at x = 400 to the first at 0.
    s.tracker->setPhase(Phase::CountCrib);
    s.seconds(0.5f);
    s.tracker->setPhase(Phase::Drawing);
    s.seconds(0.5f);
    EXPECT_FLOAT_EQ(s.highlightObj.transform().position().x, 0.0f);
    EXPECT_TRUE(s.stages[0]->selected);
    EXPECT_FALSE(s.stages[4]->selected);
}

TEST(CribbagePhaseTrackerTest, PhasesFasterThanTheSlideEndOnTheLastOne) {
    Strip s;
    s.tracker->setPhase(Phase::Drawing);
    s.tracker->setPhase(Phase::Discard);
    s.seconds(0.1f);
    // Comes 0.1 s after Discard, inside its 0.2 s delay. The pending selection of stage 1 has to
    // be dropped, or it would be marked along with stage 2.
    s.tracker->setPhase(Phase::Playing);
    s.seconds(0.6f);
    EXPECT_FLOAT_EQ(s.highlightObj.transform().position().x, 200.0f);
    int selected = 0;
    for (auto* st : s.stages) selected += st->selected ? 1 : 0;
    EXPECT_EQ(selected, 1) << "the stages named on the way are not left marked";
    EXPECT_TRUE(s.stages[2]->selected);
}

TEST(CribbagePhaseTrackerTest, SetPhaseOnAHiddenStripShowsItAndHideFadesItOut) {
    Strip s;
    s.tracker->setPhase(Phase::Discard);
    s.seconds(0.4f);
    EXPECT_EQ(s.highlightAlpha(), 1.0f);
    s.tracker->hide(true);
    EXPECT_FALSE(s.tracker->isVisible);
    s.seconds(0.4f);
    EXPECT_EQ(s.highlightAlpha(), 0.0f);
    // Repeating a phase is otherwise ignored, but here the strip is hidden, so the call must get
    // as far as showing it.
    s.tracker->setPhase(Phase::Discard);
    EXPECT_TRUE(s.tracker->isVisible) << "the same phase still shows the strip";
    s.seconds(0.4f);
    EXPECT_EQ(s.highlightAlpha(), 1.0f);
}

TEST(CribbagePhaseTrackerTest, SelectingWhatIsSoDoesNothingUnlessForced) {
    Strip s;
    CribbagePhaseTrackerStage& stage = *s.stages[1];
    stage.setSelected(true, false);
    s.seconds(0.3f);
    ASSERT_FLOAT_EQ(s.scale(1), 1.0f);
    // Black and half size are marks that no selection would set. They survive the unforced repeat
    // and are overwritten by the forced one.
    stage.label->setColor(engine::Color::black());
    stage.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    stage.setSelected(true, false);
    s.seconds(0.3f);
    EXPECT_FLOAT_EQ(s.scale(1), 0.5f);
    EXPECT_EQ(stage.label->color(), engine::Color::black());
    // The forced call sets the colors at once, while the size grows from 0.5 to 1 over the
    // following frames.
    stage.setSelected(true, true);
    EXPECT_EQ(stage.label->color(), stage.colorSelected);
    EXPECT_EQ(stage.image->color(), stage.colorSelected);
    s.seconds(0.3f);
    EXPECT_FLOAT_EQ(s.scale(1), 1.0f);
}

TEST(CribbagePhaseTrackerTest, TheHelpShowsThePopUpOfTheCurrentPhase) {
    Strip s;
    s.tracker->setPhase(Phase::Discard);
    s.tracker->showHelp();
    EXPECT_TRUE(s.tracker->helpActive);
    EXPECT_TRUE(s.help.activeSelf());
    EXPECT_TRUE(s.popups[1]->activeSelf());
    s.seconds(0.4f);
    EXPECT_EQ(s.popupAlpha(1), 1.0f);

    // The flag drops with the call. The objects are looked at only after 0.4 s, when the pop-up's
    // fade is over.
    s.tracker->hideHelp();
    EXPECT_FALSE(s.tracker->helpActive);
    s.seconds(0.4f);
    EXPECT_FALSE(s.popups[1]->activeSelf());
    EXPECT_FALSE(s.help.activeSelf());
}

TEST(CribbagePhaseTrackerTest, HelpReopenedWhileClosingStaysOpen) {
    Strip s;
    s.tracker->setPhase(Phase::Discard);
    s.tracker->showHelp();
    s.seconds(0.4f);
    s.tracker->hideHelp();
    // The close is still fading pop-up 1 when the phase moves on and the help opens again with
    // pop-up 2. The end of that close must switch off pop-up 1 without taking the help layer
    // along.
    s.seconds(0.1f);
    s.tracker->setPhase(Phase::Playing);
    s.tracker->showHelp();
    s.seconds(0.6f);
    EXPECT_TRUE(s.help.activeSelf()) << "the earlier close does not shut the help just opened";
    EXPECT_TRUE(s.popups[2]->activeSelf());
    EXPECT_EQ(s.popupAlpha(2), 1.0f);
    EXPECT_FALSE(s.popups[1]->activeSelf());

    // Opening while open closes first and shows the same pop-up again.
    s.tracker->showHelp();
    // Long enough for the close and the opening after it, so the pop-up must be back at full
    // opacity.
    s.seconds(0.6f);
    EXPECT_TRUE(s.popups[2]->activeSelf());
    EXPECT_EQ(s.popupAlpha(2), 1.0f);
}

TEST(CribbagePhaseTrackerTest, APhaseWithoutAPopUpClosesItsHelpAtOnce) {
    Strip s;
    // CountCrib is the phase whose pop-up entry is null: the help layer opens, but no pop-up may
    // be visible on it.
    s.tracker->setPhase(Phase::CountCrib);
    s.tracker->showHelp();
    EXPECT_TRUE(s.help.activeSelf());
    for (auto* p : s.popups) {
        if (p) {
            // A pop-up may be active as long as it is fully transparent.
            EXPECT_FALSE(p->activeSelf() && p->getComponent<engine::CanvasGroup>()->alpha() > 0.0f);
        }
    }
    // With no pop-up to fade there is nothing to wait for, so the layer must be off before another
    // frame is stepped.
    s.tracker->hideHelp();
    EXPECT_FALSE(s.help.activeSelf());
}
