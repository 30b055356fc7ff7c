#include "games/spider/SpiderScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/screens/TemplateParts.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/table/CardStack.h"
#include "cards/table/CardTemplates.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/CanvasFramer.h"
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
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);
constexpr Color labelInk{1.0f, 1.0f, 1.0f, 0.85f};

// The columns the controller fits its cards to: 95 % of the width over eight cards.
constexpr int columnCount = 8;
constexpr float widthShare = 0.95f;
constexpr float cardW = widthShare * tableWidth / static_cast<float>(columnCount);
constexpr float cardH = cardW / cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - widthShare * tableWidth) / (static_cast<float>(columnCount) + 1.0f);
// The deck holds six runs.
constexpr int runsInDeck = 6;

constexpr float hudY = 428.0f;
constexpr float topRowY = 330.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 24.0f;
constexpr float barY = -430.0f;
constexpr float tableBottom = barY + 45.0f;

float columnX(int k) {
    return -tableWidth / 2.0f + gap + cardW / 2.0f + static_cast<float>(k) * (cardW + gap);
}

SceneObject& placed(engine::Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

// An empty pile's outline, so the player sees where cards can go.
void slot(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at) {
    layout::image(placed(scene, parent, name + "Slot", at, {cardW, cardH}), "ui/panel", slotInk)
        .setRaycastTarget(false);
}

CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::StackType type) {
    auto& stack = placed(scene, parent, name, at, {cardW, cardH}).addComponent<CardStack>();
    stack.rule = CardStack::Rule::Random;
    stack.allowAnyRoot = true;
    stack.type = type;
    stack.showShadowFaceUp = false;
    return stack;
}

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
    auto& audio = *parts.audio;
    auto& timerSounds = *parts.timerSounds;
    auto& summarySounds = *parts.summarySounds;

    // The controller's rectangle is the whole table; the grids mark the rows it fits the cards to.
    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<SpiderSolitaireGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;
    SpiderSolitaireGameController* controller = &game;

    auto& tableArea = placed(scene, table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                             {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();
    auto& stockRow =
        placed(scene, table, "stockRow", {columnX(columnCount - 1), topRowY}, {cardW + gap, cardH + 6.0f});
    game.drawStackGridH = &stockRow.addComponent<engine::GridLayoutGroup>();

    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});

    auto& piles = layout::stretched(scene, &table, "piles");
    const Vec2 stockAt{columnX(columnCount - 1), topRowY};
    const Vec2 doneAt{columnX(0), topRowY};
    slot(scene, piles, "done", doneAt);
    auto& stockButton = placed(scene, piles, "stockControl", stockAt, {cardW, cardH});
    layout::image(stockButton, "ui/panel", slotInk);
    stockButton.addComponent<engine::Button>().onClick().add(
        [controller] { controller->requestDrawStack(0); });
    for (int t = 0; t < columnCount; ++t)
        slot(scene, piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f});

    auto sideLabel = [&](const char* name, Vec2 at, float size, engine::Alignment alignment) {
        auto& text = layout::label(placed(scene, piles, name, at, {90.0f, 46.0f}), "", size, labelInk);
        text.setAlignment(alignment);
        return &text;
    };
    game.drawsRemainLabel = sideLabel("drawsRemainLabel", {stockAt.x - cardW / 2.0f - 96.0f, topRowY}, 16.0f,
                                      engine::Alignment::MiddleRight);
    game.drawsRemainValue = sideLabel("drawsRemainValue", {stockAt.x - cardW / 2.0f - 30.0f, topRowY}, 30.0f,
                                      engine::Alignment::MiddleCenter);
    game.drawsRemainValue->setFontStyle(engine::FontStyle::Bold);

    CardStack& stock = pile(scene, piles, "drawStack", stockAt, CardStack::StackType::Unknown);
    game.drawStacks = {&stock};
    CardStack& done = pile(scene, piles, "doneStack", doneAt, CardStack::StackType::Foundation);
    game.doneStack = &done;
    CardStack& deal = pile(scene, piles, "dealStack", stockAt, CardStack::StackType::Unknown);
    game.dealStack = &deal;
    for (int t = 0; t < columnCount; ++t) {
        CardStack& column = pile(scene, piles, "table" + std::to_string(t),
                                 {columnX(t), tableTop - cardH / 2.0f}, CardStack::StackType::Table);
        column.rule = CardStack::Rule::SuitInOrderKA;
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 28.0f;
        column.offsetDownV = 9.0f;
        column.freeStackCards = 12;
        game.tableStacks.push_back(&column);
    }
    CardStack& undo = pile(scene, piles, "undoStack", {0.0f, -2000.0f}, CardStack::StackType::Unknown);
    game.undoStack = &undo;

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

    // Cards travel above the piles, dragged cards above those, effects above all.
    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    CardStack& drag = pile(scene, table, "dragStack", {0.0f, 0.0f}, CardStack::StackType::Unknown);
    drag.style = CardStack::StackStyle::Vertical;
    game.dragStack = &drag;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& display =
        cards::buildGameTimerView<SpiderGameTimerView>(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fx);
    display.audioModel = &timerSounds;
    auto& runsBox = placed(scene, piles, "runs", {0.0f, topRowY}, {150.0f, 56.0f});
    layout::image(runsBox, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
    auto& runsTitle = layout::label(placed(scene, runsBox, "title", {0.0f, 36.0f}, {150.0f, 20.0f}), "Runs",
                                    16.0f, labelInk);
    runsTitle.setFontStyle(engine::FontStyle::Bold);
    auto& runsText = layout::label(layout::stretched(scene, &runsBox, "count"), "-", 28.0f, Color::white());
    runsText.setFontStyle(engine::FontStyle::Bold);
    display.stackLabel = &runsText;
    display.stacksMax = runsInDeck;
    game.spiderTimerView = &display;
    game.timerView = &display;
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
    auto end = app::buildAlertDialog(
        scene, &popups,
        {"End Game?",
         "Your score so far counts, with its time bonus.",
         {{"Keep Playing", [controller] { controller->cancelEndGame(); }},
          {"End Game", [controller] { controller->confirmEndGame(cards::GameController::endManual); }, false,
           Color{0.92f, 0.5f, 0.42f, 1.0f}}}});
    game.endGameDialog = end.dialog;
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace spider
