#include "games/golf/GolfScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/screens/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/AudioPanelTemplate.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfSolitaireGameController.h"
#include "games/golf/GolfStreakView.h"
#include "games/golf/GolfTimerView.h"
#include "games/golf/GolfViewTemplates.h"

namespace golf {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x2E6B3A);
constexpr Color feltDark = layout::rgb(0x1D4A27);
constexpr Color feltLight{0.55f, 0.85f, 0.55f, 0.14f};
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The controller fits eight cards across 95 % of the width.
constexpr float widthShare = 0.95f;
constexpr float columns = 8.0f;
constexpr float cardW = widthShare * tableWidth / columns;
constexpr float cardH = cardW / cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - widthShare * tableWidth) / (columns + 1.0f);
// Each card of a column shows the top half of the one under it.
constexpr float columnStep = cardH * 0.5f;

constexpr float hudY = 428.0f;
constexpr float streakY = 352.0f;
constexpr float columnTop = 290.0f;
constexpr float columnLength = cardH + 4.0f * columnStep;
constexpr float rowY = columnTop - columnLength - 160.0f;
constexpr float barY = -430.0f;

constexpr float columnX(float k) { return -tableWidth / 2.0f + gap + cardW / 2.0f + k * (cardW + gap); }
constexpr float stockX = -150.0f;
constexpr float freeX = 150.0f;

SceneObject& placed(engine::Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

void slot(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at, const char* mark) {
    auto& outline = placed(scene, parent, name + "Slot", at, {cardW, cardH});
    layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    layout::label(layout::stretched(scene, &outline, "mark"), mark, 18.0f, slotInk)
        .setFontStyle(engine::FontStyle::Bold);
}

// Every pile takes any card: undo puts a card back onto its column and drawn cards back onto
// the stock without forcing.
CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::StackType type) {
    auto& object = placed(scene, parent, name, at, {cardW, cardH});
    auto& stack = object.addComponent<CardStack>();
    stack.rule = CardStack::Rule::Random;
    stack.type = type;
    stack.allowAnyRoot = true;
    return stack;
}

app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Golf",
         "Clear the eight columns",
         "",
         "icon/help",
         true,
         {"Tap a column's top card one rank above or below the waste card",
          "King and Ace are next to each other", "Suits and colours do not matter"},
         "Next",
         {}},
        {"Moves",
         "Stock, free cell and undo",
         "Tap the stock to turn a new waste card; that ends your streak. Tap the waste card to park it in "
         "the free cell, and tap it there to bring it back. Undo takes back your last play or draw.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Streaks and columns",
         "Every card scores, and cards played in a row without a draw earn a growing streak bonus. Each "
         "cleared column pays more than the one before. Clear the table for points for every stock card "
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
    engine.scenes().add(golfSceneName, [&engine](engine::Scene& scene) { buildGolfScene(engine, scene); });
}

void buildGolfScene(engine::Engine& engine, engine::Scene& scene) {
    SceneObject& popups = app::buildAppStartup(scene);
    engine::Scene::Batch batch(scene);
    const cards::CardTableParts parts =
        cards::buildCardTable(engine, scene, {tableWidth, tableHeight}, felt, feltDark, feltLight);
    SceneObject& table = *parts.table;

    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<GolfSolitaireGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = parts.audio;
    GolfSolitaireGameController* controller = &game;

    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});
    auto& piles = layout::stretched(scene, &table, "piles");

    // One grid places the eight columns; its rectangle is the table area the cards must fit.
    auto& grid = placed(scene, piles, "tableGrid", {0.0f, columnTop - columnLength / 2.0f},
                        {tableWidth, columnLength});
    game.tableStackGrids.emplace_back(&grid.addComponent<engine::GridLayoutGroup>());
    for (int c = 0; c < static_cast<int>(columns); ++c) {
        const Vec2 at{columnX(static_cast<float>(c)), columnTop - cardH / 2.0f};
        // The flare sweeps up through its column's mask, unseen at rest below it.
        auto& flareMask = placed(scene, piles, "flareMask" + std::to_string(c),
                                 {at.x, columnTop - columnLength / 2.0f}, {cardW + gap, columnLength});
        flareMask.addComponent<engine::Mask>();
        auto& flare = placed(scene, flareMask, "flare", {0.0f, -300.0f}, {cardW * 1.6f, 120.0f});
        layout::image(flare, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.9f}).setRaycastTarget(false);
        game.tableFlares.emplace_back(&flare);
        slot(scene, piles, "table" + std::to_string(c), at, "");
        CardStack& column = pile(scene, piles, "table" + std::to_string(c), at, CardStack::StackType::Table);
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 50.0f;
        column.freeStackCards = 10;
        game.tableStacks.emplace_back(&column);
    }

    const Vec2 stockAt{stockX, rowY};
    auto& stockButton = placed(scene, piles, "stockControl", stockAt, {cardW, cardH});
    layout::image(stockButton, "ui/panel", slotInk);
    stockButton.addComponent<engine::Button>().onClick().add(
        [controller] { controller->requestDrawCardButton(); });
    CardStack& stock = pile(scene, piles, "drawStack", stockAt, CardStack::StackType::Unknown);
    game.drawStack = &stock;
    slot(scene, piles, "waste", {0.0f, rowY}, "");
    CardStack& waste = pile(scene, piles, "wasteStack", {0.0f, rowY}, CardStack::StackType::Waste);
    waste.moveable = true;
    game.wasteStack = &waste;
    slot(scene, piles, "free", {freeX, rowY}, "FREE");
    CardStack& cell = pile(scene, piles, "freeStack", {freeX, rowY}, CardStack::StackType::Free);
    cell.moveable = true;
    game.freeStack = &cell;
    auto& toggle =
        placed(scene, piles, "toggleFree",
               {(freeX + cardW / 2.0f) / 2.0f + 8.0f, rowY - cardH / 2.0f - 34.0f}, {120.0f, 48.0f});
    layout::image(toggle, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    layout::label(layout::stretched(scene, &toggle, "text"), "Park", 22.0f, buttonInk)
        .setFontStyle(engine::FontStyle::Bold);
    toggle.addComponent<engine::Button>().onClick().add(
        [controller] { controller->requestToggleWasteFree(); });
    CardStack& deal = pile(scene, piles, "dealStack", {0.0f, -2000.0f}, CardStack::StackType::Unknown);
    game.dealStack = &deal;
    CardStack& done = pile(scene, piles, "doneStack", {0.0f, -2000.0f}, CardStack::StackType::Unknown);
    game.doneStack = &done;

    auto& bar = placed(scene, table, "bottomBar", {0.0f, barY}, {tableWidth, 90.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    auto& undoButton =
        cards::buildBarButton(scene, bar, "undo", {-172.0f, 0.0f}, "icon/back", "Undo", buttonInk);
    undoButton.onClick().add([controller] { controller->undoLastAction(); });
    game.undoBtn = &undoButton;
    cards::buildBarButton(scene, bar, "help", {0.0f, 0.0f}, "icon/help", "Help", buttonInk)
        .onClick()
        .add([controller] { controller->viewHelp(false); });
    cards::buildBarButton(scene, bar, "end", {172.0f, 0.0f}, "icon/close", "End", buttonInk)
        .onClick()
        .add([controller] { controller->requestEndGame(); });

    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& timer = cards::buildGameTimerView<GolfTimerView>(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fx);
    timer.audioModel = parts.timerSounds;
    fillGolfBadges(timer);
    game.timerView = &timer;
    game.golfTimerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    auto& streak = buildStreakView(scene, table, {0.0f, streakY}, {130.0f, 64.0f});
    game.streakView = &streak;
    auto& pauseButton = placed(scene, hud, "pause", {tableWidth / 2.0f - 44.0f, 0.0f}, {64.0f, 64.0f});
    layout::image(pauseButton, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    layout::image(placed(scene, pauseButton, "icon", {0.0f, 0.0f}, {32.0f, 32.0f}), "icon/pause", buttonInk)
        .setRaycastTarget(false);
    pauseButton.addComponent<engine::Button>().onClick().add([controller] { controller->pauseGame(); });

    auto helpParts = app::buildInstructionsView(scene, &popups, engine.pictures(), helpPages());
    game.helpView = helpParts.view;
    auto pause = app::buildAlertDialog(
        scene, &popups,
        {"Paused", "The clock is stopped.", {{"Resume", [controller] { controller->unpauseGame(); }}}});
    game.pauseGameDialog = pause.dialog;
    auto endGame = app::buildAlertDialog(
        scene, &popups,
        {"End Game?",
         "Your score so far counts, with its time bonus.",
         {{"Keep Playing", [controller] { controller->cancelEndGame(); }},
          {"End Game", [controller] { controller->confirmEndGame(cards::GameController::endManual); }, false,
           Color{0.92f, 0.5f, 0.42f, 1.0f}}}});
    game.endGameDialog = endGame.dialog;
    auto audioPanel = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), parts.audio);
    game.audioPanel = audioPanel.panel;
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = parts.summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace golf
