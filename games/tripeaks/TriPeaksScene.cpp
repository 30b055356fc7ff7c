#include "games/tripeaks/TriPeaksScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfStreakView.h"
#include "games/golf/GolfTimerView.h"
#include "games/golf/GolfViewTemplates.h"
#include "games/tripeaks/TriPeaksRules.h"
#include "games/tripeaks/TriPeaksSolitaireGameController.h"

namespace tripeaks {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::landscapeFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x2D5F8A), layout::rgb(0x1B3D5C), Color{0.6f, 0.8f, 1.0f, 0.12f}, 40.0f};

// Thirteen card widths across 95 % of the width leave room for the four rows, the stock row and
// the bottom bar in the landscape height; the bottom row takes ten of them.
constexpr float fitColumns = 13.0f;
constexpr cards::TableColumns grid = cards::TableColumns::acrossWidth(tableWidth, 0.95f, fitColumns);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float pitch = grid.cardW + grid.gap;
// Each row lies half a card below the one it covers.
constexpr float rowStep = cardH * 0.5f;

constexpr float peakTop = 188.0f;
constexpr float peakY = peakTop - cardH / 2.0f;
constexpr float bottomRowY = peakY - 3.0f * rowStep;
constexpr float stockRowY = bottomRowY - cardH - 12.0f;

constexpr float stockX = -150.0f;
constexpr float wasteX = -50.0f;
constexpr float freeX = 80.0f;
constexpr float toggleX = 190.0f;
constexpr float streakX = 350.0f;

// The bottom row spreads evenly about the middle, row 2 sits between its pairs, and every upper
// card centres over the two cards that cover it.
Vec2 stackAt(int which) {
    const int row = rowOf(which);
    if (row == 3) {
        const int k = which - rowStarts[3];
        return {(static_cast<float>(k) - 4.5f) * pitch, bottomRowY};
    }
    const int c = getCoverParent(which);
    const float x = (stackAt(c).x + stackAt(c + 1).x) / 2.0f;
    return {x, peakY - static_cast<float>(row) * rowStep};
}

app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"TriPeaks",
         "Clear the three peaks",
         "",
         "icon/help",
         true,
         {"Tap a face-up card one rank above or below the waste card", "King and Ace are next to each other",
          "A card turns up once both cards over it are gone"},
         "Next",
         {}},
        {"Moves",
         "Stock, free cell and undo",
         "A tap on the stock turns up a new waste card and ends the streak. Park the waste card in the "
         "free cell (tap it, or Park) and bring it back the same way. Undo takes back a play or a draw.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Streaks and peaks",
         "Every card scores, and cards played in a row without a draw earn a growing streak bonus. Each "
         "peak you clear pays more than the one before. Clear the table for points for every stock card "
         "left, and a time bonus for the seconds left.",
         "",
         false,
         {},
         "Play",
         {}},
    };
    return help;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.scenes().add(triPeaksSceneName,
                        [&engine](engine::Scene& scene) { buildTriPeaksScene(engine, scene); });
}

void buildTriPeaksScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    // Undo puts a card back on its stack and drawn cards back on the stock without forcing.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    auto& game = kit.controller<TriPeaksSolitaireGameController>();
    game.fitCardStackCount = fitColumns;
    TriPeaksSolitaireGameController* controller = &game;

    auto& hud = kit.hud();
    auto& piles = kit.layer("piles");

    // The table area the cards must fit in.
    const float tableTop = peakTop;
    const float tableBottom = bottomRowY - cardH / 2.0f;
    auto& area = kit.placed(piles, "tableGrid", {0.0f, (tableTop + tableBottom) / 2.0f},
                            {tableWidth, tableTop - tableBottom});
    game.tableStackGrids.emplace_back(&area.addComponent<engine::GridLayoutGroup>());
    // In index order, so each row draws over the row it covers.
    for (int i = 0; i < tableStackCount; ++i) {
        CardStack& stack = kit.pile(piles, "table" + std::to_string(i), stackAt(i), CardStack::Rule::Random,
                                    CardStack::StackType::Table);
        stack.moveable = true;
        game.tableStacks.emplace_back(&stack);
    }

    const Vec2 stockAt{stockX, stockRowY};
    kit.stockControl(piles, stockAt).onClick().add(controller->whenOpen([controller] { controller->requestDrawCardButton(); }));
    CardStack& stock =
        kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.drawStack = &stock;
    kit.slot(piles, "waste", {wasteX, stockRowY});
    CardStack& waste = kit.pile(piles, "wasteStack", {wasteX, stockRowY}, CardStack::Rule::Random,
                                CardStack::StackType::Waste);
    waste.moveable = true;
    game.wasteStack = &waste;
    kit.slot(piles, "free", {freeX, stockRowY}, "FREE", 18.0f);
    CardStack& cell =
        kit.pile(piles, "freeStack", {freeX, stockRowY}, CardStack::Rule::Random, CardStack::StackType::Free);
    cell.moveable = true;
    game.freeStack = &cell;
    kit.barButton(piles, "toggleFree", {toggleX, stockRowY}, "", "Park").onClick().add(controller->whenOpen([controller] {
        controller->requestToggleWasteFree();
    }));
    game.dealStack = &kit.offTablePile(piles, "dealStack");
    game.doneStack = &kit.offTablePile(piles, "doneStack");

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    kit.inPlay(game);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock<golf::GolfTimerView>(scene, hud, fx, *kit.parts().timerSounds);
    golf::fillGolfBadges(timer);
    // The warnings run in the stock row's free room left of the stock, and a streak badge drops
    // from the streak box into the bottom bar's free right end, clear of Park and the buttons.
    const float sweepRight = stockX - cardW / 2.0f - 10.0f;
    timer.sweepBand = &kit.placed(table, "sweepBand", {(-tableWidth / 2.0f + sweepRight) / 2.0f, stockRowY},
                                  {sweepRight + tableWidth / 2.0f, cardH});
    timer.streakMove = {0.0f, frame.barY - stockRowY};
    game.timerView = &timer;
    game.golfTimerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    game.streakView = &golf::buildStreakView(scene, table, {streakX, stockRowY}, {130.0f, 64.0f});
    timer.keepClear.emplace_back(&game.streakView->sceneObject());
    kit.pauseButton(hud, game);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.");
    kit.summary(game);
}

}  // namespace tripeaks
