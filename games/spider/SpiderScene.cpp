#include "games/spider/SpiderScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GamePopupTemplates.h"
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

// The table: 540 x 960 units, centred on the world origin, framed by the camera.
constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x1D5E6B);
constexpr Color feltDark = layout::rgb(0x123F48);
constexpr Color labelInk{1.0f, 1.0f, 1.0f, 0.85f};

// The columns the controller fits its cards to: 95 % of the width over eight cards.
constexpr int columnCount = 8;
constexpr cards::TableColumns grid =
    cards::TableColumns::acrossWidth(tableWidth, 0.95f, static_cast<float>(columnCount));
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float gap = grid.gap;
// The deck holds six runs.
constexpr int runsInDeck = 6;

constexpr float hudY = 428.0f;
constexpr float topRowY = 330.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 24.0f;
constexpr float barY = -430.0f;
constexpr float tableBottom = barY + 45.0f;

constexpr float columnX(int k) { return grid.columnX(k); }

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

void registerScenes(engine::Engine& engine) {
    engine.scenes().add(spiderSceneName,
                        [&engine](engine::Scene& scene) { buildSpiderScene(engine, scene); });
}

void buildSpiderScene(engine::Engine& engine, engine::Scene& scene) {
    SceneObject& popups = app::buildAppStartup(scene);
    engine::Scene::Batch batch(scene);

    const cards::CardTableParts parts = cards::buildCardTable(engine, scene, {tableWidth, tableHeight}, felt,
                                                              feltDark, Color{0.45f, 0.8f, 0.85f, 0.18f});
    SceneObject& table = *parts.table;
    cards::TableKit kit(scene, grid.cardSize());
    kit.pileDefaults = {true, false};

    // The controller's rectangle is the whole table; the grids mark the rows it fits the cards to.
    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<SpiderSolitaireGameController>();
    cards::connectController(game, engine, *parts.audio);
    SpiderSolitaireGameController* controller = &game;

    auto& tableArea = kit.placed(table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                                 {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();
    auto& stockRow =
        kit.placed(table, "stockRow", {columnX(columnCount - 1), topRowY}, {cardW + gap, cardH + 6.0f});
    game.drawStackGridH = &stockRow.addComponent<engine::GridLayoutGroup>();

    auto& hud = kit.placed(table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});

    auto& piles = layout::stretched(scene, &table, "piles");
    const Vec2 stockAt{columnX(columnCount - 1), topRowY};
    const Vec2 doneAt{columnX(0), topRowY};
    kit.slot(piles, "done", doneAt);
    kit.stockControl(piles, stockAt).onClick().add(controller->whenOpen([controller] { controller->requestDrawStack(0); }));
    for (int t = 0; t < columnCount; ++t)
        kit.slot(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f});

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
    game.drawStacks = {&stock};
    CardStack& done =
        kit.pile(piles, "doneStack", doneAt, CardStack::Rule::Random, CardStack::StackType::Foundation);
    game.doneStack = &done;
    CardStack& deal =
        kit.pile(piles, "dealStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.dealStack = &deal;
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
    CardStack& undo = kit.pile(piles, "undoStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                               CardStack::StackType::Unknown);
    game.undoStack = &undo;

    auto& bar = kit.bottomBar(table, barY, tableWidth);
    kit.undoHelpEndButtons(bar, game).onClick().add(controller->whenOpen([controller] { controller->undoLastAction(); }));

    // Cards travel above the piles, dragged cards above those, effects above all.
    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    CardStack& drag =
        kit.pile(table, "dragStack", {0.0f, 0.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    drag.style = CardStack::StackStyle::Vertical;
    game.dragStack = &drag;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& display = cards::buildHudClock<SpiderGameTimerView>(scene, hud, fx, *parts.timerSounds);
    auto& runsBox = kit.placed(piles, "runs", {0.0f, topRowY}, {150.0f, 56.0f});
    layout::image(runsBox, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
    auto& runsTitle =
        layout::label(kit.placed(runsBox, "title", {0.0f, 36.0f}, {150.0f, 20.0f}), "Runs", 16.0f, labelInk);
    runsTitle.setFontStyle(engine::FontStyle::Bold);
    auto& runsText = layout::label(layout::stretched(scene, &runsBox, "count"), "-", 28.0f, Color::white());
    runsText.setFontStyle(engine::FontStyle::Bold);
    display.stackLabel = &runsText;
    display.stacksMax = runsInDeck;
    game.spiderTimerView = &display;
    game.timerView = &display;
    kit.pauseButton(hud, tableWidth, game);

    cards::buildGameHelp(engine, scene, popups, helpPages(), game);
    cards::buildPauseDialog(scene, popups, game);
    game.endGameDialog =
        &cards::buildEndGameAlert(scene, popups, game, "Your score so far counts, with its time bonus.");
    cards::buildGameAudioPanel(engine, scene, popups, *parts.audio, game);
    cards::buildGameSummary(engine, scene, popups, *parts.summarySounds, game);
}

}  // namespace spider
