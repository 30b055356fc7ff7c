#include "games/klondike/KlondikeScene.h"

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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/CanvasFramer.h"
#include "foundation/signals/CountDownView.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitairePauseView.h"

namespace klondike {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The table: 540 x 960 units, centred on the world origin, framed by the camera.
constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x1B6B3F);
constexpr Color feltDark = layout::rgb(0x124D2D);
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The columns the controller fits its cards to: 95 % of the width over seven cards.
constexpr float widthShare = 0.95f;
constexpr float columns = 7.0f;
constexpr float cardW = widthShare * tableWidth / columns;
constexpr float cardH = cardW / cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - widthShare * tableWidth) / (columns + 1.0f);

constexpr float hudY = 428.0f;
constexpr float topRowY = 322.0f;
constexpr float costY = topRowY - cardH / 2.0f - 13.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 30.0f;
constexpr float barY = -430.0f;
constexpr float tableBottom = barY + 45.0f;

float columnX(int k) {
    return -tableWidth / 2.0f + gap + cardW / 2.0f + static_cast<float>(k) * (cardW + gap);
}

SceneObject& placed(engine::Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

// An empty pile's outline, so the player sees where cards can go.
void slot(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at, const char* mark) {
    auto& outline = placed(scene, parent, name + "Slot", at, {cardW, cardH});
    layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    if (*mark) layout::label(layout::stretched(scene, &outline, "mark"), mark, 34.0f, slotInk);
}

CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::Rule rule, CardStack::StackType type) {
    auto& object = placed(scene, parent, name, at, {cardW, cardH});
    auto& stack = object.addComponent<CardStack>();
    stack.rule = rule;
    stack.type = type;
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
        {"Klondike",
         "Solitaire against the clock",
         "",
         "icon/help",
         true,
         {"Build the four foundations up by suit, Ace to King",
          "Stack the columns down in alternating colours", "Only a King goes on an empty column"},
         "Next",
         {}},
        {"Moves",
         "Drag or tap",
         "Drag a card, or a run of cards, onto a card one higher of the other colour. Tap a card to send it "
         "home. Tap the stock to turn cards over; tap the empty stock to turn the waste back. The first "
         "recycles are free, later ones cost points. Undo takes back your last step.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Beat the clock",
         "Points for every card home (the low ones are worth most), for cards played from the waste and for "
         "every card you turn up. The time left gives a bonus when you finish. The clock starts with your "
         "first move.",
         "",
         false,
         {},
         "Play",
         {}},
    };
    return help;
}

// The end-game panel: a main panel (play on, end the game, settings) and a settings panel that
// slides in beside it.
SolitairePauseView& buildEndGamePanel(engine::Scene& scene, SceneObject& popups, app::AudioPanel& audioPanel,
                                      SolitaireGameController& game) {
    constexpr Vec2 windowSize{440.0f, 400.0f};
    auto parts = layout::modalWindow(scene, &popups, "endGamePanel", windowSize,
                                     {"End Game?", "Your score so far counts, with its time bonus.", 92.0f});
    auto& dialog = parts.root->addComponent<app::AlertDialog>();
    dialog.dialogTransform = parts.window;
    auto& view = parts.root->addComponent<SolitairePauseView>();
    view.alertDialog = &dialog;

    auto& main = placed(scene, *parts.window, "panelMain", {0.0f, -70.0f}, {windowSize.x, 240.0f});
    SolitaireGameController* controller = &game;
    SolitairePauseView* panel = &view;
    auto mainButtons = layout::buttonRow(scene, main, {windowSize.x, 240.0f},
                                         {{"Keep Playing"}, {"End Game", Color{0.92f, 0.5f, 0.42f, 1.0f}}});
    mainButtons[0]->onClick().add([panel] { panel->hidePanel(); });
    mainButtons[1]->onClick().add(
        [controller] { controller->confirmEndGame(cards::GameController::endManual); });
    auto& settingsButton =
        layout::rect(scene, &main, "settingsToggle", {0.5f, 0.0f}, {0.0f, 168.0f}, {200.0f, 50.0f});
    layout::image(settingsButton, "ui/button", Color{0.85f, 0.88f, 0.92f, 1.0f});
    layout::label(layout::stretched(scene, &settingsButton, "text"), "Sound", 22.0f, buttonInk);
    settingsButton.addComponent<engine::Button>().onClick().add([panel] { panel->togglePanelSettings(); });

    auto& settings =
        placed(scene, *parts.window, "panelSettings", {0.0f, -92.0f}, {windowSize.x - 20.0f, 200.0f});
    settings.addComponent<engine::CanvasGroup>();
    layout::image(settings, "ui/panel", Color::white());
    // The sound settings themselves are the shared settings window, opened from here.
    auto& sound =
        layout::rect(scene, &settings, "soundSettings", {0.5f, 0.5f}, {0.0f, 30.0f}, {300.0f, 56.0f});
    layout::image(sound, "ui/button", layout::buttonGreen);
    layout::label(layout::stretched(scene, &sound, "text"), "Sound & Music", 24.0f, buttonInk);
    engine::Ref<app::AudioPanel> audio(audioPanel);
    sound.addComponent<engine::Button>().onClick().add([audio] {
        if (audio) audio->show();
    });
    auto& back =
        layout::rect(scene, &settings, "settingsBack", {0.5f, 0.5f}, {0.0f, -45.0f}, {200.0f, 48.0f});
    layout::image(back, "ui/button", Color{0.85f, 0.88f, 0.92f, 1.0f});
    layout::label(layout::stretched(scene, &back, "text"), "Back", 22.0f, buttonInk);
    back.addComponent<engine::Button>().onClick().add([panel] { panel->togglePanelSettings(); });

    view.panelMain = &main;
    view.panelSettings = &settings;
    view.mainPanelPosDefault = {0.0f, -70.0f, 0.0f};
    view.mainPanelPosWithSettings = {-tableWidth, -70.0f, 0.0f};
    view.settingsPanelPosShown = {tableWidth, -92.0f, 0.0f};
    view.settingsPanelPosHidden = {0.0f, -92.0f, 0.0f};
    parts.root->setActive(false);
    return view;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.scenes().add(solitaireSceneName,
                        [&engine](engine::Scene& scene) { buildSolitaireScene(engine, scene, false); });
    engine.scenes().add(tandrelSceneName,
                        [&engine](engine::Scene& scene) { buildSolitaireScene(engine, scene, true); });
}

void buildSolitaireScene(engine::Engine& engine, engine::Scene& scene, bool countdown) {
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
    auto& vignette =
        placed(scene, table, "feltLight", {0.0f, 80.0f}, {tableWidth * 1.3f, tableHeight * 0.9f});
    layout::image(vignette, "ui/glow", Color{0.45f, 0.85f, 0.55f, 0.18f}).setRaycastTarget(false);

    // Sounds.
    auto& sounds = scene.create("sounds");
    auto& audio = sounds.addComponent<app::SolitaireAudioModel>();
    audio.fillFromClips(sounds);
    auto& timerSounds = sounds.addComponent<app::TimerAudioModel>();
    timerSounds.fillFromClips(sounds);
    auto& summarySounds = sounds.addComponent<app::SummaryAudioModel>();
    summarySounds.fillFromClips(sounds);

    // The factory of the cards.
    auto& factory = scene.create("cardFactory").addComponent<cards::VisibleCards>();
    factory.store = &engine.store();
    cards::CardTemplates::fill(factory, engine.pictures());

    // The controller's rectangle is the whole table; the grids mark the two rows it fits
    // the cards to.
    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<SolitaireGameController>();
    game.isTandrelOverride = countdown;
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;

    auto& foundationRow = placed(scene, table, "foundationRow", {(columnX(3) + columnX(6)) / 2.0f, topRowY},
                                 {4.0f * (cardW + gap), cardH + 6.0f});
    game.foundationStackGridH = &foundationRow.addComponent<engine::GridLayoutGroup>();
    auto& tableArea = placed(scene, table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                             {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();

    // The heads-up bar, the effects layer goes on top of everything on the table (made last).
    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});

    // The pile outlines, then the piles.
    auto& piles = layout::stretched(scene, &table, "piles");
    const Vec2 stockAt{columnX(0), topRowY};
    auto& glowObject = placed(scene, piles, "drawStackGlow", stockAt, {cardW + 18.0f, cardH + 18.0f});
    auto& glow = layout::image(glowObject, "ui/glow", Color{1.0f, 1.0f, 1.0f, 0.3f});
    game.drawStackGlow = &glow;
    auto& stockButton = placed(scene, piles, "stockControl", stockAt, {cardW, cardH});
    layout::image(stockButton, "ui/panel", slotInk);
    layout::label(layout::stretched(scene, &stockButton, "mark"), "\xE2\x86\xBB", 40.0f, slotInk);
    SolitaireGameController* controller = &game;
    stockButton.addComponent<engine::Button>().onClick().add(
        [controller] { controller->requestDrawCards(0); });
    for (int f = 0; f < 4; ++f)
        slot(scene, piles, "foundation" + std::to_string(f), {columnX(3 + f), topRowY}, "A");
    for (int t = 0; t < 7; ++t)
        slot(scene, piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f}, "K");
    auto costLabel = [&](const char* name, float dx, engine::Alignment alignment) {
        auto& text = layout::label(placed(scene, piles, name, {columnX(0) + dx, costY}, {cardW, 22.0f}), "",
                                   16.0f, Color{1.0f, 1.0f, 1.0f, 0.85f});
        text.setAlignment(alignment);
        return &text;
    };
    game.drawStackCost = costLabel("drawStackCost", 16.0f - cardW / 2.0f, engine::Alignment::MiddleRight);
    game.drawStackCostLabel =
        costLabel("drawStackCostLabel", 20.0f + cardW / 2.0f, engine::Alignment::MiddleLeft);

    CardStack& stock =
        pile(scene, piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    stock.allowAnyRoot = true;
    game.drawStack = &stock;
    CardStack& waste = pile(scene, piles, "wasteStack", {columnX(1), topRowY}, CardStack::Rule::Random,
                            CardStack::StackType::Waste);
    waste.allowAnyRoot = true;
    waste.moveable = true;
    waste.style = CardStack::StackStyle::Horizontal;
    waste.maxVisibleCards = 3;
    waste.offsetUpH = 32.0f;
    game.wasteStack = &waste;
    for (int f = 0; f < 4; ++f) {
        CardStack& home = pile(scene, piles, "foundation" + std::to_string(f), {columnX(3 + f), topRowY},
                               CardStack::Rule::SuitInOrderAK, CardStack::StackType::Foundation);
        home.moveable = true;
        game.foundationStacks[static_cast<size_t>(f)] = &home;
    }
    for (int t = 0; t < 7; ++t) {
        CardStack& column =
            pile(scene, piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f},
                 CardStack::Rule::AlternatingColors, CardStack::StackType::Table);
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 30.0f;
        column.offsetDownV = 9.0f;
        column.freeStackCards = 10;
        game.tableStacks[static_cast<size_t>(t)] = &column;
    }
    CardStack& done = pile(scene, piles, "doneStack", {0.0f, -120.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    done.allowAnyRoot = true;
    game.doneStack = &done;
    CardStack& undo = pile(scene, piles, "undoStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    game.undoStack = &undo;

    // The bottom bar.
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

    // Cards travel above the piles, dragged cards above those, effects above all.
    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    CardStack& drag =
        pile(scene, table, "dragStack", {0.0f, 0.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    drag.style = CardStack::StackStyle::Vertical;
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

    if (countdown) {
        auto& count = placed(scene, fx, "countdown", {0.0f, 40.0f}, {300.0f, 260.0f});
        auto& view = count.addComponent<foundation::CountDownView>();
        auto& number = layout::label(layout::stretched(scene, &count, "number"), "", 220.0f,
                                     Color{1.0f, 1.0f, 1.0f, 0.0f});
        number.setFontStyle(engine::FontStyle::Bold);
        view.Label = &number;
        view.audioModel = &timerSounds;
    }

    // The pop-ups.
    auto helpParts = app::buildInstructionsView(scene, &popups, engine.pictures(), helpPages());
    game.helpView = helpParts.view;
    auto pause = app::buildAlertDialog(
        scene, &popups,
        {"Paused", "The clock is stopped.", {{"Resume", [controller] { controller->unpauseGame(); }}}});
    game.pauseGameDialog = pause.dialog;
    auto audioPanel = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), &audio);
    game.audioPanel = audioPanel.panel;
    game.endGameDialog = &buildEndGamePanel(scene, popups, *audioPanel.panel, game);
    // Opened from the end panel, so it draws over it.
    audioPanel.panel->sceneObject().setAsLastSibling();
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace klondike
