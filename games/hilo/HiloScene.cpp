#include "games/hilo/HiloScene.h"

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
#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloTableStack.h"

namespace hilo {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float tableWidth = 540.0f;
constexpr float tableHeight = 960.0f;
constexpr Color felt = layout::rgb(0x1D4F73);
constexpr Color feltDark = layout::rgb(0x123650);
constexpr Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color buttonInk = layout::rgb(0x14261B);
constexpr Color softInk{1.0f, 1.0f, 1.0f, 0.85f};

// Five stacks across 95 % of the width; the height share is tuned so the cards fill the row.
constexpr int conveyorStacks = 5;
constexpr float fitAcross = 5.0f;
constexpr float fitDown = 6.5f;
constexpr float cardH = 0.95f * tableHeight / fitDown;
constexpr float cardW = cardH * cards::VisibleCards::DefaultAspect;
constexpr float gap = (tableWidth - fitAcross * cardW) / (fitAcross + 1.0f);

constexpr float hudY = 428.0f;
constexpr float topRowY = 215.0f;
constexpr float rowY = -95.0f;
constexpr float answerH = 52.0f;
constexpr float hiY = rowY + cardH / 2.0f + 12.0f + answerH / 2.0f;
constexpr float loY = rowY - cardH / 2.0f - 12.0f - answerH / 2.0f;
constexpr float barY = -420.0f;

float stackX(int k) {
    return -tableWidth / 2.0f + gap + cardW / 2.0f + static_cast<float>(k) * (cardW + gap);
}

SceneObject& placed(engine::Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

void slot(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at, const char* mark) {
    auto& outline = placed(scene, parent, name + "Slot", at, {cardW, cardH});
    layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    if (*mark) layout::label(layout::stretched(scene, &outline, "mark"), mark, 30.0f, slotInk);
}

CardStack& pile(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                CardStack::StackType type) {
    auto& object = placed(scene, parent, name, at, {cardW, cardH});
    auto& stack = object.addComponent<CardStack>();
    stack.rule = CardStack::Rule::Random;
    stack.type = type;
    stack.allowAnyRoot = true;
    return stack;
}

engine::TextLabel& caption(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 at,
                           const std::string& text, float size) {
    auto& label = layout::label(placed(scene, parent, name, at, {260.0f, 30.0f}), text, size, softInk);
    label.setRaycastTarget(false);
    return label;
}

engine::Button& barButton(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                          const char* icon, const std::string& text) {
    auto& object = placed(scene, parent, name, at, {170.0f, 64.0f});
    layout::image(object, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    auto& button = object.addComponent<engine::Button>();
    layout::image(placed(scene, object, "icon", {-50.0f, 0.0f}, {30.0f, 30.0f}), icon, buttonInk)
        .setRaycastTarget(false);
    auto& label =
        layout::label(placed(scene, object, "text", {18.0f, 2.0f}, {110.0f, 40.0f}), text, 24.0f, buttonInk);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Hi-Lo",
         "Higher or lower, against the clock",
         "",
         "icon/help",
         true,
         {"The card at the top is the one to beat", "Answer Hi or Lo for every card in the row",
          "Equal cards and Aces are always right"},
         "Next",
         {}},
        {"The row",
         "One more card each round",
         "When every card in the row has an answer, the row moves on: each card steps one place to the "
         "right, the last one leaves, the top card joins the row and a new one is drawn. Play the whole deck "
         "before the three minutes run out. The clock starts with your first answer.",
         "",
         false,
         {},
         "Play",
         {}},
    };
    return help;
}

// Hi above the card, Lo below it; the answer's look shows on the button pressed.
void answerButtons(engine::Scene& scene, SceneObject& parent, engine::PictureRegistry& pictures,
                   HiloTableStack& view, float x) {
    auto make = [&](const char* name, float y, const char* text, engine::Ref<engine::Image>& image,
                    engine::Ref<engine::TextLabel>& label) -> engine::Button& {
        auto& object = placed(scene, parent, name, {x, y}, {cardW - 4.0f, answerH});
        image = &layout::image(object, "ui/button", view.colorDefault);
        auto& l =
            layout::label(layout::stretched(scene, &object, "text"), text, 24.0f, view.colorLabelDefault);
        l.setFontStyle(engine::FontStyle::Bold);
        label = &l;
        return object.addComponent<engine::Button>();
    };
    view.spriteDefault = view.spriteRight = view.spriteWrong = pictures.sprite("ui/button");
    view.colorDefault = Color{0.93f, 0.96f, 0.93f, 1.0f};
    view.colorRight = layout::rgb(0x4CC76A);
    view.colorWrong = layout::rgb(0xE0604E);
    view.colorLabelDefault = buttonInk;
    view.colorLabelRight = Color::white();
    view.colorLabelWrong = Color::white();
    const std::string index = std::to_string(view.tableIndex);
    HiloTableStack* stack = &view;
    view.btnHi = &make(("hi" + index).c_str(), hiY, "HI \xE2\x96\xB2", view.imageHi, view.labelHi);
    view.btnHi->onClick().add([stack] { stack->tapHi(); });
    view.btnLo = &make(("lo" + index).c_str(), loY, "LO \xE2\x96\xBC", view.imageLo, view.labelLo);
    view.btnLo->onClick().add([stack] { stack->tapLo(); });
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.scenes().add(hiloSceneName, [&engine](engine::Scene& scene) { buildHiloScene(engine, scene); });
}

void buildHiloScene(engine::Engine& engine, engine::Scene& scene) {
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
    auto& glow = placed(scene, table, "feltLight", {0.0f, 60.0f}, {tableWidth * 1.3f, tableHeight * 0.9f});
    layout::image(glow, "ui/glow", Color{0.5f, 0.75f, 0.95f, 0.18f}).setRaycastTarget(false);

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

    // The controller's rectangle is the whole table, the space the cards are fitted to.
    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<HiloGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = &audio;
    game.cardFillSpace = &controllerObject;
    game.fitCardHCount = fitAcross;
    game.fitCardVCount = fitDown;
    HiloGameController* controller = &game;

    auto& hud = placed(scene, table, "hud", {0.0f, hudY}, {tableWidth, 80.0f});

    auto& piles = layout::stretched(scene, &table, "piles");
    const Vec2 stockAt{stackX(0), topRowY};
    const Vec2 referenceAt{0.0f, topRowY};
    const Vec2 discardAt{stackX(conveyorStacks - 1), topRowY};
    slot(scene, piles, "drawStack", stockAt, "");
    slot(scene, piles, "wasteStack", referenceAt, "?");
    slot(scene, piles, "doneStack", discardAt, "");
    caption(scene, piles, "referenceCaption", {0.0f, topRowY + cardH / 2.0f + 22.0f}, "Higher or lower?",
            24.0f);
    caption(scene, piles, "stockCaption", {stockAt.x, topRowY - cardH / 2.0f - 20.0f}, "Left", 18.0f);
    auto& remain =
        caption(scene, piles, "drawStackRemain", {stockAt.x, topRowY - cardH / 2.0f - 44.0f}, "", 24.0f);
    remain.setFontStyle(engine::FontStyle::Bold);
    game.drawStackRemain = &remain;
    for (int k = 0; k < conveyorStacks; ++k)
        slot(scene, piles, "table" + std::to_string(k), {stackX(k), rowY}, "");

    game.drawStack = &pile(scene, piles, "drawStack", stockAt, CardStack::StackType::Unknown);
    game.wasteStack = &pile(scene, piles, "wasteStack", referenceAt, CardStack::StackType::Waste);
    game.doneStack = &pile(scene, piles, "doneStack", discardAt, CardStack::StackType::Unknown);
    game.dealStack = &pile(scene, piles, "dealStack", discardAt, CardStack::StackType::Unknown);
    auto& answers = layout::stretched(scene, &table, "answers");
    for (int k = 0; k < conveyorStacks; ++k) {
        CardStack& stack =
            pile(scene, piles, "table" + std::to_string(k), {stackX(k), rowY}, CardStack::StackType::Table);
        game.tableStacks.emplace_back(&stack);
        auto& view = stack.sceneObject().addComponent<HiloTableStack>();
        view.tableIndex = k;
        view.stack = &stack;
        answerButtons(scene, answers, engine.pictures(), view, stackX(k));
        game.tableStackViews.emplace_back(&view);
    }

    auto& bar = placed(scene, table, "bottomBar", {0.0f, barY}, {tableWidth, 90.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    barButton(scene, bar, "help", {-120.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    barButton(scene, bar, "end", {120.0f, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });

    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& timer = cards::buildGameTimerView(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fx);
    timer.audioModel = &timerSounds;
    game.timerView = &timer;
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
         "Only a finished deck earns the time bonus.",
         {{"Keep Playing", [controller] { controller->cancelEndGame(); }},
          {"End Game", [controller] { controller->confirmEndGame(cards::GameController::endManual); }, false,
           Color{0.92f, 0.5f, 0.42f, 1.0f}}}});
    game.endGameDialog = end.dialog;
    auto audioPanel = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), &audio);
    game.audioPanel = audioPanel.panel;
    auto& summary = cards::buildScoreSummaryView(scene, popups, &engine.scenes());
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
}

}  // namespace hilo
