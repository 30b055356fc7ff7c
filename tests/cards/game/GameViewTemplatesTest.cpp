/*
 * Builds the score summary once with the cards row and once without it, and measures the result in
 * world coordinates. The view is built inside a scene batch, then activated and stepped one frame,
 * and only then are its labels compared by their rectangles. The check walks the rows from the top
 * down and carries one running limit, the lower edge of what came before, so a failure names the
 * row that broke the order.
 */
#include "cards/game/GameViewTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/ScreenTemplates.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiScene.h"

namespace {

// Corner 0 is taken as the minimum and corner 2 as the maximum, which holds as long as the object
// is neither rotated nor mirrored.
engine::Rect worldRect(const engine::SceneObject& object) {
    const auto corners = object.rectTransform()->worldCorners();
    return engine::Rect::minMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

class SummaryLayoutTest : public ::testing::TestWithParam<bool> {};

}  // namespace

// A game with a cards bonus gets its row between the points and the time bonus, and the
// longer column still fits the window above its buttons; a game without one keeps the
// summary every game had.
TEST_P(SummaryLayoutTest, EveryRowLiesInTheWindowAboveTheButtonsAndBelowTheOneBefore) {
    const bool cardsRow = GetParam();
    testing_support::UiScene ui;
    cards::ScoreSummaryView* view = nullptr;
    {
        engine::Scene::Batch batch(ui.scene());
        auto& popups = app::buildPopupLayer(ui.scene());
        view = &cards::buildScoreSummaryView(ui.scene(), popups, nullptr, {.cards = cardsRow});
    }
    view->sceneObject().setActive(true);
    ui.step();

    // Fatal on a mismatch, because the cards pointers are dereferenced below as soon as cardsRow
    // is true.
    ASSERT_EQ(static_cast<bool>(view->cardsValue), cardsRow);
    ASSERT_EQ(static_cast<bool>(view->cardsLabel), cardsRow);
    using Labels = std::vector<std::pair<engine::TextLabel*, engine::TextLabel*>>;
    Labels rows{{view->scoreLabel.get(), view->scoreValue.get()}};
    if (cardsRow) {
        rows.emplace_back(view->cardsLabel.get(), view->cardsValue.get());
        EXPECT_EQ(view->cardsLabel->text(), "Cards Bonus");
    }
    rows.insert(rows.end(), {{view->timeLabel.get(), view->timeValue.get()},
                             {view->finalLabel.get(), view->finalValue.get()},
                             {view->dayScoreLabel.get(), view->dayScoreValue.get()},
                             {view->highScoreLabel.get(), view->highScoreValue.get()}});

    const engine::Rect window = worldRect(*view->popupWindow);
    // Ends as the top of the highest button: tops at 120, 150 and 130 give 150.
    float buttonsTop = window.yMin();
    for (const auto* button : {&view->restartBtn, &view->quitBtn, &view->submitBtn})
        buttonsTop = std::max(buttonsTop, worldRect((*button)->sceneObject()).yMax());
    // The title's lower edge is the first limit, so the points row has to start under it.
    float above = worldRect(view->windowTitle->sceneObject()).yMin();
    for (const auto& [label, value] : rows) {
        SCOPED_TRACE(label->text());
        for (const engine::TextLabel* part : {label, value}) {
            const engine::Rect r = worldRect(part->sceneObject());
            EXPECT_GE(r.xMin(), window.xMin());
            EXPECT_LE(r.xMax(), window.xMax());
            EXPECT_LE(r.yMax(), above) << "below the row before it";
            EXPECT_GT(r.yMin(), buttonsTop) << "above the buttons";
        }
        // The lower of the two bottoms becomes the next limit: with a label ending at 300 and its
        // value at 290, the next row may reach up to 290.
        above = std::min(worldRect(label->sceneObject()).yMin(), worldRect(value->sceneObject()).yMin());
    }
}

INSTANTIATE_TEST_SUITE_P(CardsRow, SummaryLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithCardsBonus" : "WithoutCardsBonus");
                         });
