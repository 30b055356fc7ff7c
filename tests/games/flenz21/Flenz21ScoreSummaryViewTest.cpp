/*
 * Checks the end-of-game summary on a real table: the row of stack icons with its colours and
 * fire, the split of the score, and the marking of new bests. SetUp deals a game first because the
 * view belongs to the controller. The show() helper then starts the animated summary and runs it
 * to its end, so the checks read settled values. A test that shows the view more than once hides
 * it in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "foundation/util/Colors.h"
#include "games/flenz21/Flenz21ScoreSummaryView.h"
#include "tests/games/flenz21/Flenz21Table.h"

using namespace flenz21_testing;
using flenz21::Flenz21ScoreSummaryView;
using Reason = cards::ScoreSummaryView::EndGameReason;

namespace {

class Flenz21ScoreSummaryViewTest : public Flenz21Table {
protected:
    void SetUp() override {
        Flenz21Table::SetUp();
        start();
    }
    Flenz21ScoreSummaryView& view() { return *game->flenzSummaryView; }
    // The fixed 40, 12 and 3 at the end come back as the clear, discard and streak labels. Both
    // bests default to 5000, above the scores used with them, so no new best gets in the way
    // unless a test asks for one.
    void show(int final, int fromTime, int stacks, int best = 5000, int today = 5000) {
        view().sceneObject().setActive(true);
        view().showAnimated(game, Reason::Timeout, final, fromTime, best, today, stacks, 40, 12, 3);
        run(6.0f);
    }
    // Compares with a small tolerance, as blended colours are floats, and leaves alpha out.
    static bool same(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    }
};

}  // namespace

TEST_F(Flenz21ScoreSummaryViewTest, IconsLightUpAlongTheRampAndCatchFireAtEighteen) {
    struct Row {
        int stacks;
        bool fire;
    };
    const int icons = static_cast<int>(view().stackIcons.size());
    // 17 and 18 sit on either side of the point where the fire starts. The last row has five more
    // stacks than there are icons: the label must still show the full number, and the icon loop
    // must stop at the last icon.
    for (const Row row : {Row{0, false}, Row{17, false}, Row{18, true}, Row{icons + 5, true}}) {
        SCOPED_TRACE(row.stacks);
        show(1000, 200, row.stacks);
        EXPECT_EQ(text(view().stackLabel), std::to_string(row.stacks)) << "the count shows the full number";
        EXPECT_EQ(view().stackPerfectParent->activeSelf(), row.fire);
        const engine::Color title = row.fire ? view().stackPerfect : view().stackColorHit2;
        EXPECT_TRUE(same(view().stackTitle->color(), title));
        EXPECT_TRUE(same(view().stackLabel->color(), title));
        for (int i = 0; i < icons; ++i) {
            const auto* icon = view().stackIcons[static_cast<size_t>(i)].get();
            if (i < row.stacks) {
                EXPECT_TRUE(same(icon->color(), view().iconColor(i))) << "icon " << i;
            } else {
                EXPECT_TRUE(same(icon->color(), view().stackColorMiss)) << "icon " << i;
            }
            EXPECT_NEAR(icon->transform().localScale().y, 1.0f, 1e-3f) << "every icon has popped";
        }
        view().hide(false);
    }
    // The ramp eases out and then in over stacksMax.
    view().activeColor1 = foundation::Colors::black();
    view().activeColor2 = foundation::Colors::white();
    EXPECT_NEAR(view().iconColor(0).r, 0.0f, 1e-4f);
    // The easing is applied twice: 5 out of 19 is eased out first, and that result is eased in
    // over a range of 1.
    const float t = foundation::Anims::getPct(foundation::Anims::getPct(5.0f, 19.0f, foundation::Anims::Modes::EaseOut),
                                              1.0f, foundation::Anims::Modes::EaseIn);
    EXPECT_NEAR(view().iconColor(5).r, t, 1e-4f);
}

TEST_F(Flenz21ScoreSummaryViewTest, RowsShowTheScoreLessTheTimeBonusAndABestEqualledIsNew) {
    // The time bonus is part of the final score, so the score row shows 1200 - 200 = 1000. The
    // final 1200 equals the overall best and beats the 900 of the day, so both rows take the
    // colour of a new best.
    show(1200, 200, 4, 1200, 900);
    EXPECT_EQ(text(view().finalValue), "1,200");
    EXPECT_EQ(text(view().timeValue), "200");
    EXPECT_EQ(text(view().scoreValue), "1,000");
    EXPECT_EQ(text(view().clearLabel), "40");
    EXPECT_EQ(text(view().discardLabel), "12");
    EXPECT_EQ(text(view().streakLabel), "3");
    EXPECT_TRUE(same(view().highScoreValue->color(), foundation::Colors::yellowLt())) << "equal to the best is new";
    EXPECT_TRUE(same(view().dayScoreValue->color(), foundation::Colors::yellowLt()));
    EXPECT_FLOAT_EQ(view().animSpeed, 0.25f);
    EXPECT_TRUE(view().restartBtn->sceneObject().activeSelf());
    EXPECT_TRUE(view().restartBtn->interactable()) << "the buttons take taps once shown";
    view().hide(false);
    // 800 lies below the best of 1200, so the highlight from the first showing must give way to
    // the ordinary grey.
    show(800, 0, 4, 1200, 900);
    EXPECT_EQ(text(view().scoreValue), "800") << "no time bonus: score and final agree";
    EXPECT_TRUE(same(view().highScoreValue->color(), foundation::Colors::grayVeryLight()));
}
