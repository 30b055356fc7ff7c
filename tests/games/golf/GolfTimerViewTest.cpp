/*
 * Checks the score display and the bonus badges that fly from the table before their points are
 * counted in. A bonus call moves currentScore at once and spawns a badge from the pool; when the
 * badge reports its landing, the change floats up and the label catches up. The tests step the
 * time by hand to look at the display before and after that landing. Others call the spawn methods
 * directly to check pictures, paths and the landing report.
 */
#include "games/golf/GolfTimerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfStreakBonusView.h"
#include "games/golf/GolfViewTemplates.h"
#include "tests/support/UiScene.h"

using engine::Vec3;
using golf::GolfTimerView;

namespace {

foundation::Prefab textTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect("delta");
        o.rectTransform()->setSizeDelta({80.0f, 40.0f});
        o.addComponent<engine::TextLabel>();
        return o;
    });
}

// canvas > hud > display: the canvas is where the badges fly, in screen pixels.
class GolfTimerViewTest : public ::testing::Test {
protected:
    GolfTimerViewTest() {
        // The display hangs two levels below the canvas because badges are placed under its
        // grandparent.
        hud = &ui.rect("hud", {270.0f, 900.0f}, {540.0f, 120.0f});
        view = &ui.rect("display", {270.0f, 900.0f}, {540.0f, 120.0f}, hud).addComponent<GolfTimerView>();
        scoreLabel =
            &ui.rect("score", {400.0f, 900.0f}, {100.0f, 50.0f}, hud).addComponent<engine::TextLabel>();
        // The label, the templates and the picture lists are filled in before warmup(), which
        // prepares the pooled copies from them.
        view->tm_score = scoreLabel;
        view->scoreAddPrefab = textTemplate();
        golf::fillGolfBadges(*view);
        view->comboSprites = {"ui/dot", "ui/glow", "icon/star"};
        view->streakSprites = {"ui/white", "ui/panel"};
        view->streakSpriteSubtext = {"ui/panel_dark", "ui/button"};
        ui.step();
        view->warmup();
    }

    // A badge that has finished is switched off and kept, so the pool's list also holds idle
    // copies. Only those that are showing count.
    std::vector<engine::SceneObject*> active(const foundation::Prefab& prefab) const {
        std::vector<engine::SceneObject*> copies;
        for (auto* copy : view->prefabPool->instances(prefab))
            if (copy && copy->activeInHierarchy()) copies.push_back(copy);
        return copies;
    }
    void stepSeconds(float seconds) { ui.backend.stepSeconds(seconds); }

    testing_support::UiScene ui;
    engine::SceneObject* hud = nullptr;
    GolfTimerView* view = nullptr;
    engine::TextLabel* scoreLabel = nullptr;
};

TEST_F(GolfTimerViewTest, ABonusCountsIntoTheScoreOnlyOnceItsBadgeHasLanded) {
    // The badge shows the change, 125 - 0, and not the new total; here the two happen to be equal.
    view->setScoreWithStackBonus(125.0f, {270.0f, 400.0f, 0.0f}, 1, false);
    EXPECT_FLOAT_EQ(view->currentScore, 125.0f) << "the next change is measured from the new score";
    ASSERT_EQ(active(view->bonusAddPrefab).size(), 1u);
    EXPECT_EQ(active(view->bonusAddPrefab)[0]->getComponentInChildren<engine::TextLabel>()->text(), "+125");

    // The landing at 1.5 s is a flight of about 1 s and a wait of 0.5 s. 1.3 s stops short of it,
    // and the next 0.4 s pass it.
    stepSeconds(1.3f);
    EXPECT_FALSE(view->collecting) << "still in flight";
    EXPECT_EQ(scoreLabel->text(), "0");
    EXPECT_TRUE(active(view->scoreAddPrefab).empty());

    stepSeconds(0.4f);
    EXPECT_TRUE(view->collecting) << "landed 1.5 s after the bonus";
    EXPECT_EQ(active(view->scoreAddPrefab).size(), 1u) << "the change floats from the badge";
    stepSeconds(3.0f);
    EXPECT_EQ(scoreLabel->text(), "125");
    EXPECT_TRUE(active(view->bonusAddPrefab).empty()) << "the badge went back to the pool";
}

TEST_F(GolfTimerViewTest, TwoBonusesOfOneMoveEachLandTheirOwnPoints) {
    // The base is 50, so the two bonuses carry 100 and 10, each measured from currentScore.
    // Measured from the label, which still shows 50, the second would carry 110 and the total
    // would end at 260.
    view->setScore(50.0f, false, "");
    view->setScoreWithStackBonus(150.0f, {100.0f, 400.0f, 0.0f}, 0, false);
    view->setScoreWithStreakBonus(160.0f, {270.0f, 800.0f, 0.0f}, 1, 1.0f);
    EXPECT_EQ(active(view->bonusAddPrefab).size(), 1u);
    EXPECT_EQ(active(view->streakPrefab).size(), 1u);
    stepSeconds(6.0f);
    EXPECT_EQ(scoreLabel->text(), "160");
    EXPECT_FLOAT_EQ(view->displayScore, 160.0f);
}

TEST_F(GolfTimerViewTest, NoChangeSpawnsNoBadge) {
    view->setScore(200.0f, false, "");
    // The new total equals the current one, so the change is 0 and neither call has anything to
    // fly.
    view->setScoreWithStackBonus(200.0f, {100.0f, 400.0f, 0.0f}, 0, true);
    view->setScoreWithStreakBonus(200.0f, {100.0f, 400.0f, 0.0f}, 0, 1.0f);
    EXPECT_TRUE(active(view->bonusAddPrefab).empty());
    EXPECT_TRUE(active(view->streakPrefab).empty());
    EXPECT_EQ(scoreLabel->text(), "200");
}

TEST_F(GolfTimerViewTest, TheBonusRankPicksItsPictureClampedToTheList) {
    // The list has three pictures, so -1 is raised to 0 and 7 is lowered to 2.
    const std::pair<int, const char*> combos[] = {
        {-1, "ui/dot"}, {0, "ui/dot"}, {2, "icon/star"}, {7, "icon/star"}};
    for (const auto& [index, picture] : combos) {
        // Puts away the badge of the step before, so that the first active copy is the new one.
        view->prefabPool->deactivateAll(view->bonusAddPrefab);
        view->spawnStackBonusEffect(10.0f, {100.0f, 400.0f, 0.0f}, index, false, nullptr);
        EXPECT_EQ(active(view->bonusAddPrefab)[0]->getComponentInChildren<engine::Image>()->sprite().texture,
                  picture)
            << index;
    }
    // Picture and caption share one index, held to their two entries: -3 takes the first of both
    // lists and 9 the second.
    const std::tuple<int, const char*, const char*> streaks[] = {
        {-3, "ui/white", "ui/panel_dark"}, {1, "ui/panel", "ui/button"}, {9, "ui/panel", "ui/button"}};
    for (const auto& [index, picture, caption] : streaks) {
        view->prefabPool->deactivateAll(view->streakPrefab);
        view->spawnStreakBonusEffect(10.0f, {100.0f, 400.0f, 0.0f}, index, 1.0f, nullptr);
        auto* face = active(view->streakPrefab)[0]->getComponent<golf::GolfStreakBonusView>();
        EXPECT_EQ(face->bonusImg->sprite().texture, picture) << index;
        EXPECT_EQ(face->streakImg->sprite().texture, caption) << index;
        EXPECT_EQ(face->label->text(), "+10");
    }
}

TEST_F(GolfTimerViewTest, BadgesFlyTheirPathsAndReportWhereTheyLanded) {
    // bonusMove lowers a badge by 100 and, with a side move, shifts it 40 toward the middle at x =
    // 270: 440 becomes 400 and 100 becomes 140. streakMove lifts the start by 30 and then moves
    // the badge by -200, so 800 ends at 830 - 200 = 630.
    view->bonusMove = {40.0f, 100.0f};
    view->streakMove = {30.0f, -200.0f};
    struct Case {
        const char* name;
        bool streak;
        Vec3 start;
        bool sideMove;
        Vec3 end;
    };
    // In the row at the very edge x is held at 540 - 8 - 85 = 447 although the point is 535;
    // otherwise part of the badge would lie outside the table.
    const Case cases[] = {
        {"a middle column drops", false, {200.0f, 400.0f, 0.0f}, false, {200.0f, 300.0f, 0.0f}},
        {"an edge column right of the middle moves left",
         false,
         {440.0f, 400.0f, 0.0f},
         true,
         {400.0f, 300.0f, 0.0f}},
        {"an edge column left of the middle moves right",
         false,
         {100.0f, 400.0f, 0.0f},
         true,
         {140.0f, 300.0f, 0.0f}},
        {"a badge at the very edge starts and lands whole inside the table",
         false,
         {535.0f, 400.0f, 0.0f},
         false,
         {540.0f - 8.0f - 85.0f, 300.0f, 0.0f}},
        {"a streak starts above its point and falls",
         true,
         {270.0f, 800.0f, 0.0f},
         false,
         {270.0f, 630.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        std::vector<Vec3> landed;
        // landed lives for one case and the callback keeps a reference to it, so each case must
        // step on until its badge has reported.
        auto onDone = [&landed](Vec3 at) { landed.push_back(at); };
        const foundation::Prefab& prefab = c.streak ? view->streakPrefab : view->bonusAddPrefab;
        view->prefabPool->deactivateAll(prefab);
        if (c.streak)
            view->spawnStreakBonusEffect(20.0f, c.start, 0, 1.0f, onDone);
        else
            view->spawnStackBonusEffect(20.0f, c.start, 0, c.sideMove, onDone);
        // at() throws if no badge was spawned, where plain indexing would read past the end.
        engine::SceneObject* badge = active(prefab).at(0);
        EXPECT_EQ(badge->parent(), ui.root) << c.name << ": under the display's grandparent";
        // The flight is over by 1.1 s, so the badge rests at its end point while the report is
        // still to come.
        stepSeconds(1.1f);
        const Vec3 at = badge->transform().position();
        EXPECT_NEAR(at.x, c.end.x, 0.5f) << c.name;
        EXPECT_NEAR(at.y, c.end.y, 0.5f) << c.name;
        EXPECT_TRUE(landed.empty()) << c.name << ": the completion waits 0.5 s after the flight";
        stepSeconds(0.6f);
        ASSERT_EQ(landed.size(), 1u) << c.name;
        EXPECT_NEAR(landed[0].y, c.end.y, 30.0f) << c.name;
        // 2.7 s after the spawn the badge must be switched off again, ready for reuse.
        stepSeconds(1.0f);
        EXPECT_FALSE(badge->activeInHierarchy()) << c.name;
    }
}

}  // namespace
