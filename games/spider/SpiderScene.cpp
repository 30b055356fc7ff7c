/*
 * Registers the Spider scene and builds its table in code. buildSpiderScene creates the controller
 * early, then makes the grids, piles, labels, drag pile and clock and hands the controller a
 * pointer to each as it goes. The layers are made from the bottom up, so the order of the calls
 * also decides what covers what. Positions come from the frame and the column grid worked out at
 * the top, which keeps slots, piles and the controller's grids lined up.
 */
#include "games/spider/SpiderScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/spider/SpiderGameTimerView.h"
#include "games/spider/SpiderSolitaireGameController.h"

namespace spider {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x1D5E6B), layout::rgb(0x123F48), Color{0.45f, 0.8f, 0.85f, 0.18f}};
constexpr Color labelInk{1.0f, 1.0f, 1.0f, 0.85f};

// The columns the controller fits its cards to: 95 % of the width over eight cards.
constexpr int columnCount = 8;
// Slots, piles and the stock row all take their sizes and positions from this one grid, so a
// change of columnCount moves them together.
constexpr cards::TableColumns grid =
    cards::TableColumns::acrossWidth(tableWidth, 0.95f, static_cast<float>(columnCount));
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float gap = grid.gap;
// The deck holds six runs.
constexpr int runsInDeck = 6;

// The stock, the finished runs, the draw labels and the run counter share this height. The table
// starts 24 units below the lower edge of a card in this row, so moving the row moves the columns
// too.
constexpr float topRowY = 330.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 24.0f;
constexpr float tableBottom = frame.barTop();

constexpr float columnX(int k) { return grid.columnX(k); }

// The entries are filled by position, so a new page must give its values in the same order. The
// text spells out moves and scoring in words, so it has to be kept in step with the rules of the
// game.
app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Spider",
         "Solitaire against the clock",
         "",
         "icon/help",
         true,
         {"Build runs from King down to Ace", "A finished run leaves the table",
          "Clear the table and the stock"},
         "Next",
         {}},
        {"Moves",
         "Drag or tap",
         "Drag a card, with the run on it, onto a card one higher, or onto an empty column. Tap a face-down "
         "card to turn it, tap a King to send it to an empty column, and tap the stock to deal one card to "
         "every column. Undo takes back your last move.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Beat the clock",
         "Points for every card you turn up and for every finished run, and more for clearing the table. "
         "The time left gives a bonus when you finish, the larger the more cards you turned. The clock "
         "starts with your first move.",
         "",
         false,
         {},
         "Play",
         {}},
    };
    return help;
}

}  // namespace

// Only stores the builder; the table is made when the scene collection calls it. The builder holds
// the engine by reference, so the engine must outlive it.
void registerScenes(engine::Engine& engine) {
    engine.scenes().add(spiderSceneName,
                        [&engine](engine::Scene& scene) { buildSpiderScene(engine, scene); });
}

void buildSpiderScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    kit.pileDefaults = {true, false};
    SceneObject& table = kit.table();

    // The controller's rectangle is the whole table; the grids mark the rows it fits the cards to.
    auto& game = kit.controller<SpiderSolitaireGameController>();
    // The stock's click handler runs long after this function returns, so it captures this pointer
    // by value instead of a reference to a local name.
    SpiderSolitaireGameController* controller = &game;

    // Placement is by centre, so the area sits at the midpoint of its top and bottom edges and is
    // as tall as their difference.
    auto& tableArea = kit.placed(table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                                 {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();
    // One card and one gap wide and 6 units taller than a card, centred on the last column where
    // the stock lies.
    auto& stockRow =
        kit.placed(table, "stockRow", {columnX(columnCount - 1), topRowY}, {cardW + gap, cardH + 6.0f});
    game.drawStackGridH = &stockRow.addComponent<engine::GridLayoutGroup>();

    auto& hud = kit.hud();

    auto& piles = kit.layer("piles");
    const Vec2 stockAt{columnX(columnCount - 1), topRowY};
    const Vec2 doneAt{columnX(0), topRowY};
    // The slots are made before the piles that use the same positions, so the cards lie over them.
    kit.slot(piles, "done", doneAt);
    kit.stockControl(piles, stockAt).onClick().add(controller->whenOpen([controller] { controller->requestDrawStack(0); }));
    for (int t = 0; t < columnCount; ++t)
        kit.slot(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f});

    // Both labels are placed from the stock's left edge. The caption's box is 90 wide and centred
    // 96 units out, so its right-aligned text ends 51 units from the card, leaving room for the
    // number centred at 30.
    auto sideLabel = [&](const char* name, Vec2 at, float size, engine::Alignment alignment) {
        auto& text = layout::label(kit.placed(piles, name, at, {90.0f, 46.0f}), "", size, labelInk);
        text.setAlignment(alignment);
        return &text;
    };
    game.drawsRemainLabel = sideLabel("drawsRemainLabel", {stockAt.x - cardW / 2.0f - 96.0f, topRowY}, 16.0f,
                                      engine::Alignment::MiddleRight);
    game.drawsRemainValue = sideLabel("drawsRemainValue", {stockAt.x - cardW / 2.0f - 30.0f, topRowY}, 30.0f,
                                      engine::Alignment::MiddleCenter);
    game.drawsRemainValue->setFontStyle(engine::FontStyle::Bold);

    CardStack& stock =
        kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    // The stock is the only entry, at index 0, which is the number the stock's click handler
    // passes to requestDrawStack.
    game.drawStacks = {&stock};
    CardStack& done =
        kit.pile(piles, "doneStack", doneAt, CardStack::Rule::Random, CardStack::StackType::Foundation);
    game.doneStack = &done;
    // Lies exactly on the stock, so cards put here start from the stock's place.
    CardStack& deal =
        kit.pile(piles, "dealStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.dealStack = &deal;
    // Columns are added from left to right, so index t in tableStacks matches columnX(t) and the
    // slot of the same number. Each pile's centre is half a card below tableTop, which puts the
    // first card's upper edge on that line.
    for (int t = 0; t < columnCount; ++t) {
        CardStack& column =
            kit.pile(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f},
                     CardStack::Rule::SuitInOrderKA, CardStack::StackType::Table);
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 28.0f;
        column.offsetDownV = 9.0f;
        column.freeStackCards = 12;
        game.tableStacks.push_back(&column);
    }
    game.undoStack = &kit.offTablePile(piles, "undoStack");

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    // Cards travel above the piles, dragged cards above those, effects above all.
    kit.inPlay(game);
    // Made after the in-play cards and before the fx layer; moving this call would change what a
    // dragged card covers.
    game.dragStack = &kit.dragPile(table, CardStack::StackStyle::Vertical);
    auto& fx = kit.layer("fx");

    // The clock needs the fx layer as well as the hud, so it can only be built once that layer
    // exists. The timer sounds are dereferenced here and must already be set.
    auto& display = cards::buildHudClock<SpiderGameTimerView>(scene, hud, fx, *kit.parts().timerSounds);
    auto& runsBox = kit.placed(piles, "runs", {0.0f, topRowY}, {150.0f, 56.0f});
    // The panel is only a backdrop, so it is taken out of hit testing and does not catch taps.
    layout::image(runsBox, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
    // The title's centre is 36 units above the box's centre. The box reaches 28 units up, so the
    // title sits on its upper edge and leaves the inside to the count.
    auto& runsTitle =
        layout::label(kit.placed(runsBox, "title", {0.0f, 36.0f}, {150.0f, 20.0f}), "Runs", 16.0f, labelInk);
    runsTitle.setFontStyle(engine::FontStyle::Bold);
    auto& runsText = layout::label(layout::stretched(scene, &runsBox, "count"), "-", 28.0f, Color::white());
    runsText.setFontStyle(engine::FontStyle::Bold);
    display.stackLabel = &runsText;
    // Set directly and not through setMaxStacks, which would also write "0 / 6" over the dash in
    // the label.
    display.stacksMax = runsInDeck;
    // Both pointers name the same view: one gives access to the run counter, the other serves code
    // that knows only the general timer view.
    game.spiderTimerView = &display;
    game.timerView = &display;
    kit.pauseButton(hud, game);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.");
    kit.summary(game);
}

}  // namespace spider
