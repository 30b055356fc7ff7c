#include "games/tripeaks/TriPeaksScene.h"

#include <array>
#include <string>

#include "app/screens/HelpScreenTemplates.h"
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
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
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

// --- stand-in for the shared table kit until it lands ---
struct Columns {
    float tableWidth, cardW, cardH, gap;
    static constexpr Columns acrossWidth(float tableWidth, float widthShare, float columns) {
        const float w = widthShare * tableWidth / columns;
        return {tableWidth, w, w / cards::VisibleCards::DefaultAspect,
                (tableWidth - widthShare * tableWidth) / (columns + 1.0f)};
    }
    constexpr Vec2 cardSize() const { return {cardW, cardH}; }
};
struct Defaults {
    bool allowAnyRoot = false;
};
class Kit {
public:
    Kit(engine::Scene& scene, Vec2 size) : scene_(scene), size_(size) {}
    Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
    Color buttonInk;
    Defaults pileDefaults;
    SceneObject& placed(SceneObject& parent, std::string name, Vec2 at, Vec2 size) const {
        return layout::rect(scene_, &parent, std::move(name), {0.5f, 0.5f}, at, size);
    }
    void slot(SceneObject& parent, const std::string& name, Vec2 at, const char* mark = "",
              float markSize = 30.0f) const {
        auto& outline = placed(parent, name + "Slot", at, size_);
        layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
        layout::label(layout::stretched(scene_, &outline, "mark"), mark, markSize, slotInk)
            .setFontStyle(engine::FontStyle::Bold);
    }
    engine::Button& stockControl(SceneObject& parent, Vec2 at) const {
        auto& b = placed(parent, "stockControl", at, size_);
        layout::image(b, "ui/panel", slotInk);
        return b.addComponent<engine::Button>();
    }
    CardStack& pile(SceneObject& parent, const std::string& name, Vec2 at, CardStack::Rule rule,
                    CardStack::StackType type) const {
        auto& stack = placed(parent, name, at, size_).addComponent<CardStack>();
        stack.rule = rule;
        stack.type = type;
        stack.allowAnyRoot = pileDefaults.allowAnyRoot;
        return stack;
    }
    SceneObject& bottomBar(SceneObject& table, float y, float width) const {
        auto& bar = placed(table, "bottomBar", {0.0f, y}, {width, 90.0f});
        layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
        return bar;
    }
    engine::Button& barButton(SceneObject& bar, const std::string& name, Vec2 at, const char* icon,
                              const std::string& text) const {
        return cards::buildBarButton(scene_, bar, name, at, icon, text, buttonInk);
    }
    engine::Button& undoHelpEndButtons(SceneObject& bar, TriPeaksSolitaireGameController& game) const {
        auto& undo = barButton(bar, "undo", {-172.0f, 0.0f}, "icon/back", "Undo");
        game.undoBtn = &undo;
        auto* c = &game;
        barButton(bar, "help", {0.0f, 0.0f}, "icon/help", "Help").onClick().add([c] { c->viewHelp(false); });
        barButton(bar, "end", {172.0f, 0.0f}, "icon/close", "End").onClick().add([c] {
            c->requestEndGame();
        });
        return undo;
    }
    void pauseButton(SceneObject& hud, float width, TriPeaksSolitaireGameController& game) const {
        auto& b = placed(hud, "pause", {width / 2.0f - 44.0f, 0.0f}, {64.0f, 64.0f});
        layout::image(b, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
        layout::image(placed(b, "icon", {0.0f, 0.0f}, {32.0f, 32.0f}), "icon/pause", buttonInk)
            .setRaycastTarget(false);
        auto* c = &game;
        b.addComponent<engine::Button>().onClick().add([c] { c->pauseGame(); });
    }

private:
    engine::Scene& scene_;
    Vec2 size_;
};

constexpr float tableWidth = 960.0f;
constexpr float tableHeight = 540.0f;
constexpr Color felt = layout::rgb(0x2D5F8A);
constexpr Color feltDark = layout::rgb(0x1B3D5C);
constexpr Color feltLight{0.6f, 0.8f, 1.0f, 0.12f};
constexpr Color buttonInk = layout::rgb(0x14261B);

// Thirteen card widths across 95 % of the width leave room for the four rows, the stock row and
// the bottom bar in the landscape height; the bottom row takes ten of them.
constexpr float fitColumns = 13.0f;
constexpr Columns grid = Columns::acrossWidth(tableWidth, 0.95f, fitColumns);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float pitch = grid.cardW + grid.gap;
// Each row lies half a card below the one it covers.
constexpr float rowStep = cardH * 0.5f;

constexpr float hudY = 232.0f;
constexpr float peakTop = 188.0f;
constexpr float peakY = peakTop - cardH / 2.0f;
constexpr float bottomRowY = peakY - 3.0f * rowStep;
constexpr float stockRowY = bottomRowY - cardH - 12.0f;
constexpr float barY = -225.0f;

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
         "Tap the stock to turn a new waste card; that ends your streak. Tap the waste card to park it in "
         "the free cell, and tap it there to bring it back. Undo takes back your last play or draw.",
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
    SceneObject& popups = app::buildAppStartup(scene);
    engine::Scene::Batch batch(scene);
    // The pop-ups are laid out for the portrait screen: on the landscape one they fit its height.
    if (auto* canvas = popups.getComponent<engine::Canvas>()) canvas->setMatchWidthOrHeight(1.0f);

    const cards::CardTableParts parts =
        cards::buildCardTable(engine, scene, {tableWidth, tableHeight}, felt, feltDark, feltLight);
    SceneObject& table = *parts.table;
    Kit kit(scene, grid.cardSize());
    kit.buttonInk = buttonInk;
    // Undo puts a card back on its stack and drawn cards back on the stock without forcing.
    kit.pileDefaults.allowAnyRoot = true;

    auto& controllerObject = layout::stretched(scene, &table, "controller");
    auto& game = controllerObject.addComponent<TriPeaksSolitaireGameController>();
    game.store = &engine.store();
    game.scenes = &engine.scenes();
    game.input = &engine.input();
    game.audioModel = parts.audio;
    game.fitCardStackCount = fitColumns;
    TriPeaksSolitaireGameController* controller = &game;

    auto& hud = kit.placed(table, "hud", {0.0f, hudY}, {tableWidth, 70.0f});
    auto& piles = layout::stretched(scene, &table, "piles");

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
    kit.stockControl(piles, stockAt).onClick().add([controller] { controller->requestDrawCardButton(); });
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
    kit.barButton(piles, "toggleFree", {toggleX, stockRowY}, "icon/back", "Park").onClick().add([controller] {
        controller->requestToggleWasteFree();
    });
    CardStack& deal = kit.pile(piles, "dealStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                               CardStack::StackType::Unknown);
    game.dealStack = &deal;
    CardStack& done = kit.pile(piles, "doneStack", {0.0f, -2000.0f}, CardStack::Rule::Random,
                               CardStack::StackType::Unknown);
    game.doneStack = &done;

    auto& bar = kit.bottomBar(table, barY, tableWidth);
    kit.undoHelpEndButtons(bar, game).onClick().add([controller] { controller->undoLastAction(); });

    auto& inPlay = layout::stretched(scene, &table, "inPlay");
    game.inPlayPanel = &inPlay;
    auto& fx = layout::stretched(scene, &table, "fx");

    auto& timer =
        cards::buildGameTimerView<golf::GolfTimerView>(scene, hud, {-60.0f, 0.0f}, {420.0f, 70.0f}, fx);
    timer.audioModel = parts.timerSounds;
    golf::fillGolfBadges(timer);
    game.timerView = &timer;
    game.golfTimerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    game.streakView = &golf::buildStreakView(scene, table, {streakX, stockRowY}, {130.0f, 64.0f});
    kit.pauseButton(hud, tableWidth, game);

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

}  // namespace tripeaks
