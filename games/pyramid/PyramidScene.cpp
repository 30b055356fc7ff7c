#include "games/pyramid/PyramidScene.h"

#include <array>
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
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/CanvasFramer.h"
#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidScoringKeyView.h"

namespace pyramid {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x1B5E6B);
constexpr Color feltDark = layout::rgb(0x123F4D);
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The controller fits seven cards across 95 % of the width.
constexpr float widthShare = 0.95f;
constexpr float columns = 7.0f;
constexpr float cardW = widthShare * tableWidth / columns;
constexpr float cardH = cardW / cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - widthShare * tableWidth) / (columns + 1.0f);

constexpr float hudY = 428.0f;
constexpr float apexY = 330.0f;
// Each row overlaps the one above by half a card.
constexpr float rowStep = cardH * 0.5f;
constexpr float stockY = apexY - 6.0f * rowStep - cardH - 40.0f;
constexpr float keyY = stockY - cardH / 2.0f - 50.0f;
constexpr float barY = -430.0f;
constexpr int holdingCells = 2;

float columnX(float k) { return -tableWidth / 2.0f + gap + cardW / 2.0f + k * (cardW + gap); }

Vec2 pileAt(int index) {
    const int row = rowOf(index);
    const int k = index - rowStart(row);
    return {(static_cast<float>(k) - static_cast<float>(row) / 2.0f) * (cardW + gap),
            apexY - static_cast<float>(row) * rowStep};
}

SceneObject& placed(engine::Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::Rule rule, CardStack::StackType type) {
    auto& object = placed(scene, parent, name, at, {cardW, cardH});
    auto& stack = object.addComponent<CardStack>();
    stack.rule = rule;
    stack.type = type;
    stack.allowAnyRoot = true;
    return stack;
}

engine::Button& iconButton(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                           const char* icon, const std::string& text) {
    auto& object = placed(scene, parent, name, at, {150.0f, 64.0f});
    layout::image(object, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    auto& button = object.addComponent<engine::Button>();
    layout::image(placed(scene, object, "icon", {-44.0f, 0.0f}, {30.0f, 30.0f}), icon, buttonInk)
        .setRaycastTarget(false);
    auto& label =
        layout::label(placed(scene, object, "text", {18.0f, 2.0f}, {96.0f, 40.0f}), text, 24.0f, buttonInk);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Pyramid",
         "Clear the pyramid",
         "",
         "icon/help",
         true,
         {"Pair two free cards that add up to 13", "A King clears on its own",
          "A card is free once both cards over it are gone"},
         "Next",
         {}},
        {"Moves",
         "Tap or drag",
         "Tap one card, then its partner, or drag a card onto its partner. Tap the stock to draw three "
         "cards; "
         "tap the empty stock to turn the waste back, which costs points. Park a card in a holding cell to "
         "use it later. Undo takes back your last step.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Beat the clock",
         "Pairs from the pyramid score most. Clear the pyramid for a bonus and points for every card left "
         "over; the time left adds a bonus in step with how much of the pyramid you cleared.",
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
    engine.scenes().add(pyramidSceneName,
                        [&engine](engine::Scene& scene) { buildPyramidScene(engine, scene); });
}

void buildPyramidScene(engine::Engine& engine, engine::Scene& scene) {
    SceneObject& popups = app::buildAppStartup(scene);
    engine::Scene::Batch batch(scene);

    auto& cameraObject = scene.create("camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(60.0f);
    camera.setFarClipPlane(5000.0f);
    camera.setBackgroundColor(feltDark);
    engine::Camera::setMain(&camera);
    auto& table = scene.createRect("table");
    auto& canvas = table.addComponent<engine::Canvas>();
    canvas.setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas.setWorldCamera(&camera);
    table.rectTransform()->setSizeDelta({tableWidth, tableHeight});
    auto& framer = cameraObject.addComponent<foundation::CanvasFramer>();
    framer.canvas = &canvas;
    framer.cam = &camera;
    framer.frameCanvas();
    layout::image(layout::stretched(scene, &table, "felt"), "ui/white", felt).setRaycastTarget(false);

    auto& sounds = scene.create("sounds");
    auto& audio = sounds.addComponent<app::SolitaireAudioModel>();
    audio.fillFromClips(sounds);
    auto& timerSounds = sounds.addComponent<app::TimerAudioModel>();
    timerSounds.fillFromClips(sounds);
    auto& summarySounds = sounds.addComponent<app::SummaryAudioModel>();
    summarySounds.fillFromClips(sounds);

    auto& factory = scene.create("cardFactory").addComponent<cards::VisibleCards>();
    factory.store = &engine.store();
    cards::CardTemplates::fill(factory, engine.pictures());

    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<PyramidGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;
    PyramidGameController* controller = &game;

    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});
    auto& piles = layout::stretched(scene, &table, "piles");

    // The stock's control takes the taps once the stock is empty: the only way to recycle.
    const Vec2 stockAt{columnX(0.0f), stockY};
    auto& stockButton = placed(scene, piles, "stockControl", stockAt, {cardW, cardH});
    layout::image(stockButton, "ui/panel", slotInk);
    layout::label(layout::stretched(scene, &stockButton, "mark"), "\xE2\x86\xBB", 40.0f, slotInk);
    stockButton.addComponent<engine::Button>().onClick().add(
        [controller] { controller->requestDrawCards(0); });
    for (int c = 0; c < holdingCells; ++c) {
        auto& outline =
            placed(scene, piles, "cellSlot" + std::to_string(c), {columnX(5.0f + c), stockY}, {cardW, cardH});
        layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    }

    for (int i = 0; i < pyramidPiles; ++i) {
        CardStack& spot = pile(scene, piles, "table" + std::to_string(i), pileAt(i), CardStack::Rule::Random,
                               CardStack::StackType::Table);
        spot.moveable = true;
        game.tableStacks[static_cast<size_t>(i)] = &spot;
    }
    CardStack& stock =
        pile(scene, piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.drawStack = &stock;
    CardStack& waste = pile(scene, piles, "wasteStack", {columnX(1.0f), stockY}, CardStack::Rule::Random,
                            CardStack::StackType::Waste);
    waste.moveable = true;
    waste.style = CardStack::StackStyle::Horizontal;
    waste.maxVisibleCards = 3;
    waste.offsetUpH = 32.0f;
    game.wasteStack = &waste;
    for (int c = 0; c < holdingCells; ++c) {
        CardStack& cell = pile(scene, piles, "holdingCell" + std::to_string(c), {columnX(5.0f + c), stockY},
                               CardStack::Rule::OnlyOne, CardStack::StackType::Foundation);
        cell.allowAnyRoot = false;
        cell.moveable = true;
        game.foundationStacks.emplace_back(&cell);
    }
    CardStack& done = pile(scene, piles, "doneStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    game.doneStack = &done;
    CardStack& undo = pile(scene, piles, "undoStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    game.undoStack = &undo;

    // The key of the clears, King first.
    auto& keyObject = placed(scene, table, "scoringKey", {0.0f, keyY}, {tableWidth, 60.0f});
    auto& key = keyObject.addComponent<PyramidScoringKeyView>();
    static constexpr std::array<const char*, 7> keyTexts{"K", "A+Q", "2+J", "3+10", "4+9", "5+8", "6+7"};
    for (size_t r = 0; r < keyTexts.size(); ++r) {
        const float x = (static_cast<float>(r) - 3.0f) * (tableWidth / 7.5f);
        auto& text = layout::label(
            placed(scene, keyObject, std::string("keyRow") + keyTexts[r], {x, 0.0f}, {72.0f, 44.0f}),
            keyTexts[r], 21.0f, key.colorInactive);
        text.setFontStyle(engine::FontStyle::Bold);
        key.keyRows.emplace_back(&text);
    }
    game.scoreKey = &key;

    auto& bar = placed(scene, table, "bottomBar", {0.0f, barY}, {tableWidth, 90.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    auto& undoButton = iconButton(scene, bar, "undo", {-172.0f, 0.0f}, "icon/back", "Undo");
    undoButton.onClick().add([controller] { controller->undoLastAction(); });
    game.undoBtn = &undoButton;
    iconButton(scene, bar, "help", {0.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    iconButton(scene, bar, "end", {172.0f, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });

    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    CardStack& drag =
        pile(scene, table, "dragStack", {0.0f, 0.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.dragStack = &drag;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& timer = cards::buildGameTimerView(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fx);
    timer.audioModel = &timerSounds;
    game.timerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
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
    auto audioPanel = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), &audio);
    game.audioPanel = audioPanel.panel;
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace pyramid
