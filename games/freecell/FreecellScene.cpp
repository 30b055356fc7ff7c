#include "games/freecell/FreecellScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/CommonDialogTemplates.h"
#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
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
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/CanvasFramer.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SignalButton.h"
#include "games/freecell/FreecellSolitaireGameController.h"
#include "games/freecell/SharedSignalsInitializer.h"

namespace Freecell {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The table: 540 x 960 units, centred on the world origin, framed by the camera.
constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x1D5E74);
constexpr Color feltDark = layout::rgb(0x123F4F);
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The columns the controller fits its cards to: 95 % of the width over eight cards.
constexpr float widthShare = 0.95f;
constexpr float columns = 8.0f;
constexpr float cardW = widthShare * tableWidth / columns;
constexpr float cardH = cardW / cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - widthShare * tableWidth) / (columns + 1.0f);

constexpr float hudY = 428.0f;
constexpr float topRowY = 318.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 22.0f;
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
    if (*mark) layout::label(layout::stretched(scene, &outline, "mark"), mark, 30.0f, slotInk);
}

CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::Rule rule, CardStack::StackType type) {
    auto& object = placed(scene, parent, name, at, {cardW, cardH});
    auto& stack = object.addComponent<CardStack>();
    stack.rule = rule;
    stack.type = type;
    stack.showShadowFaceUp = false;
    return stack;
}

engine::Button& barButton(engine::Scene& scene, SceneObject& parent, const std::string& name, float x,
                          const char* icon, const std::string& text) {
    auto& object = placed(scene, parent, name, {x, 0.0f}, {122.0f, 64.0f});
    layout::image(object, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    auto& button = object.addComponent<engine::Button>();
    layout::image(placed(scene, object, "icon", {-38.0f, 0.0f}, {26.0f, 26.0f}), icon, buttonInk)
        .setRaycastTarget(false);
    auto& label =
        layout::label(placed(scene, object, "text", {14.0f, 2.0f}, {84.0f, 40.0f}), text, 21.0f, buttonInk);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

void fireOnClick(SceneObject& object, const char* signal) {
    auto& fire = object.addComponent<foundation::SignalButton>();
    fire.InvokeOnClick = signal;
    fire.button = object.getComponent<engine::Button>();
}

app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"FreeCell",
         "Solitaire against the clock",
         "",
         "icon/help",
         true,
         {"Build the four foundations up by suit, Ace to King",
          "Stack the columns down in alternating colours", "Park single cards in the free cells"},
         "Next",
         {}},
        {"Moves",
         "Drag or tap",
         "Drag a card onto a card one higher of the other colour, into an empty free cell or column, or "
         "home. "
         "A run moves too when the free cells and empty columns could carry it one card at a time. Tap a "
         "card to send it home. Undo takes back your last step.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Beat the clock",
         "Points for every card home (the low ones are worth most) and for every card that becomes free to "
         "move. The time left gives a bonus when you finish.",
         "",
         false,
         {},
         "Play",
         [] { foundation::GlobalContext::Invoke<foundation::ResumeGameSignal>(); }},
    };
    return help;
}

// The settings dialog's one control: the shared settings window, which draws over it.
void soundSettingsButton(engine::Scene& scene, SceneObject& slot, app::AudioPanel& audioPanel) {
    auto& sound = layout::rect(scene, &slot, "soundSettings", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 56.0f});
    layout::image(sound, "ui/button", layout::buttonGreen);
    layout::label(layout::stretched(scene, &sound, "text"), "Sound & Music", 22.0f, buttonInk);
    engine::Ref<app::AudioPanel> panel(audioPanel);
    sound.addComponent<engine::Button>().onClick().add([panel] {
        if (panel) panel->show();
    });
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.scenes().add(freecellSceneName,
                        [&engine](engine::Scene& scene) { buildFreecellScene(engine, scene); });
}

void buildFreecellScene(engine::Engine& engine, engine::Scene& scene) {
    SceneObject& popups = app::buildAppStartup(scene);
    engine::Scene::Batch batch(scene);
    scene.create("signals").addComponent<SharedSignalsInitializer>();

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
    layout::image(vignette, "ui/glow", Color{0.5f, 0.8f, 0.9f, 0.16f}).setRaycastTarget(false);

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

    // The help and its dialog wake before the controller: the controller's creation would
    // otherwise put the help away before its dialog could listen.
    auto helpParts = app::buildInstructionsView(scene, &popups, engine.pictures(), helpPages());
    helpParts.view->sceneObject().setActive(true);
    app::buildCommonHelpStepsDialog(*helpParts.view);

    // The controller's rectangle is the whole table; the grids mark the rows it fits the cards to.
    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<FreecellSolitaireGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;
    game.helpView = helpParts.view;

    auto& freeRow = placed(scene, table, "freeRow", {(columnX(0) + columnX(3)) / 2.0f, topRowY},
                           {4.0f * (cardW + gap), cardH + 6.0f});
    game.freeStackGridH = &freeRow.addComponent<engine::GridLayoutGroup>();
    auto& foundationRow = placed(scene, table, "foundationRow", {(columnX(4) + columnX(7)) / 2.0f, topRowY},
                                 {4.0f * (cardW + gap), cardH + 6.0f});
    game.foundationStackGridH = &foundationRow.addComponent<engine::GridLayoutGroup>();
    auto& tableArea = placed(scene, table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                             {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();

    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});

    // The pile outlines, then the piles.
    auto& piles = layout::stretched(scene, &table, "piles");
    for (int f = 0; f < 4; ++f) slot(scene, piles, "free" + std::to_string(f), {columnX(f), topRowY}, "");
    for (int f = 0; f < 4; ++f)
        slot(scene, piles, "foundation" + std::to_string(f), {columnX(4 + f), topRowY}, "A");
    for (int t = 0; t < 8; ++t)
        slot(scene, piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f}, "");

    CardStack& deal = pile(scene, piles, "dealStack", {0.0f, -120.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    deal.allowAnyRoot = true;
    game.dealStack = &deal;
    for (int f = 0; f < 4; ++f) {
        CardStack& cell = pile(scene, piles, "free" + std::to_string(f), {columnX(f), topRowY},
                               CardStack::Rule::OnlyOne, CardStack::StackType::Free);
        cell.moveable = true;
        game.freeStacks.emplace_back(&cell);
    }
    for (int f = 0; f < 4; ++f) {
        CardStack& home = pile(scene, piles, "foundation" + std::to_string(f), {columnX(4 + f), topRowY},
                               CardStack::Rule::SuitInOrderAK, CardStack::StackType::Foundation);
        home.moveable = true;
        game.foundationStacks.emplace_back(&home);
    }
    for (int t = 0; t < 8; ++t) {
        CardStack& column =
            pile(scene, piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f},
                 CardStack::Rule::AlternatingColors, CardStack::StackType::Table);
        column.allowAnyRoot = true;
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 28.0f;
        column.freeStackCards = 12;
        game.tableStacks.emplace_back(&column);
    }
    CardStack& done = pile(scene, piles, "doneStack", {0.0f, -120.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    done.allowAnyRoot = true;
    game.doneStack = &done;
    CardStack& undo = pile(scene, piles, "undoStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                           CardStack::StackType::Unknown);
    game.undoStack = &undo;

    // The bottom bar.
    FreecellSolitaireGameController* controller = &game;
    auto& bar = placed(scene, table, "bottomBar", {0.0f, barY}, {tableWidth, 90.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    auto& undoButton = barButton(scene, bar, "undo", -195.0f, "icon/back", "Undo");
    undoButton.onClick().add([controller] { controller->undoLastAction(); });
    game.undoBtn = &undoButton;
    barButton(scene, bar, "help", -65.0f, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    fireOnClick(barButton(scene, bar, "settings", 65.0f, "icon/settings", "Sound").sceneObject(),
                "RequestSettingsSignal");
    fireOnClick(barButton(scene, bar, "end", 195.0f, "icon/close", "End").sceneObject(),
                "RequestEndGameSignal");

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

    // The pop-ups.
    auto pause = app::buildAlertDialog(
        scene, &popups,
        {"Paused", "The clock is stopped.", {{"Resume", [controller] { controller->unpauseGame(); }}}});
    game.pauseGameDialog = pause.dialog;
    game.endGameDialog = app::buildCommonEndGameDialog(scene, &popups).dialog;
    auto settings = app::buildCommonSettingsDialog(scene, &popups);
    game.settingsDialog = settings.dialog;
    auto audioPanel = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), &audio);
    game.audioPanel = audioPanel.panel;
    if (settings.panelSlot) soundSettingsButton(scene, *settings.panelSlot, *audioPanel.panel);
    audioPanel.panel->sceneObject().setAsLastSibling();
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace Freecell
