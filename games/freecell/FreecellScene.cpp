/*
 * Registers the FreeCell scene and builds it in one pass: help, controller, grids, piles, bar,
 * clock and pop-ups. A table kit makes most of the objects; this code places them from one set of
 * column constants and stores them in the controller's fields. The order matters, because an
 * object has to exist before it is handed on. Play itself runs in the controller, which the
 * buttons reach by direct calls or by named signals.
 */
#include "games/freecell/FreecellScene.h"

#include <string>

#include "app/screens/CommonDialogTemplates.h"
#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GamePopupTemplates.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextLabel.h"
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

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x1D5E74), layout::rgb(0x123F4F), Color{0.5f, 0.8f, 0.9f, 0.16f}};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The columns the controller fits its cards to: 95 % of the width over eight cards.
constexpr cards::TableColumns grid = cards::TableColumns::acrossWidth(tableWidth, 0.95f, 8.0f);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float gap = grid.gap;

constexpr float topRowY = 318.0f;
// The upper edge of the columns: half a card below the centre of the top row, then a margin of 22.
// With a card 100 tall this would be 318 - 50 - 22 = 246, and a column's first card would be
// centred at 196.
constexpr float tableTop = topRowY - cardH / 2.0f - 22.0f;
constexpr float tableBottom = frame.barTop();

constexpr float columnX(int k) { return grid.columnX(k); }

// Four buttons share the bar, so each is narrower than the three-button bar's.
constexpr cards::BarButtonLook barButtons{.size = {122.0f, 64.0f},
                                          .iconX = -38.0f,
                                          .iconSize = 26.0f,
                                          .textAt = {14.0f, 2.0f},
                                          .textSize = {84.0f, 40.0f},
                                          .fontSize = 21.0f};

// The object must already carry a Button, because it is looked up here. A click then sends the
// named signal instead of calling the controller, so a misspelled name would still compile.
void fireOnClick(SceneObject& object, const char* signal) {
    auto& fire = object.addComponent<foundation::SignalButton>();
    fire.InvokeOnClick = signal;
    fire.button = object.getComponent<engine::Button>();
}

// The pages are filled by position, so the order of the values decides what each one means. Only
// the last page has an action: it sends ResumeGameSignal, so its Play button resumes the game,
// while the other two leave the action empty.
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

}  // namespace

// Stores a builder under the scene's name; nothing is built here. The builder holds the engine by
// reference, so the engine must live as long as the registration.
void registerScenes(engine::Engine& engine) {
    engine.scenes().add(freecellSceneName,
                        [&engine](engine::Scene& scene) { buildFreecellScene(engine, scene); });
}

void buildFreecellScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    SceneObject& popups = kit.popupLayer();
    scene.create("signals").addComponent<SharedSignalsInitializer>();
    SceneObject& table = kit.table();
    const cards::CardTableParts& parts = kit.parts();
    kit.barButtonLook = barButtons;
    kit.pileDefaults.showShadowFaceUp = false;

    // The help and its dialog wake before the controller: the controller's creation would
    // otherwise put the help away before its dialog could listen.
    auto helpParts = app::buildInstructionsView(scene, &popups, engine.pictures(), helpPages());
    helpParts.view->sceneObject().setActive(true);
    app::buildCommonHelpStepsDialog(*helpParts.view);

    // The controller's rectangle is the whole table; the grids mark the rows it fits the cards to.
    auto& game = kit.controller<FreecellSolitaireGameController>();
    game.helpView = helpParts.view;

    // Centred between the first and the fourth column, over the free cells; the foundations get
    // the same mark over columns 4 to 7. Each is four cards and four gaps wide.
    auto& freeRow = kit.placed(table, "freeRow", {(columnX(0) + columnX(3)) / 2.0f, topRowY},
                               {4.0f * (cardW + gap), cardH + 6.0f});
    game.freeStackGridH = &freeRow.addComponent<engine::GridLayoutGroup>();
    auto& foundationRow = kit.placed(table, "foundationRow", {(columnX(4) + columnX(7)) / 2.0f, topRowY},
                                     {4.0f * (cardW + gap), cardH + 6.0f});
    game.foundationStackGridH = &foundationRow.addComponent<engine::GridLayoutGroup>();
    // The midpoint of tableTop and tableBottom, with their difference as height, makes the
    // rectangle run exactly from one to the other. At 200 and -300 it would be centred at -50 and
    // 500 tall.
    auto& tableArea = kit.placed(table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                                 {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();

    auto& hud = kit.hud();

    // The pile outlines, then the piles.
    auto& piles = kit.layer("piles");
    // The outlines use the same names and centres as the piles built below, so a position changed
    // here has to change there too, and a name alone does not tell the two apart.
    for (int f = 0; f < 4; ++f) kit.slot(piles, "free" + std::to_string(f), {columnX(f), topRowY}, "");
    for (int f = 0; f < 4; ++f)
        kit.slot(piles, "foundation" + std::to_string(f), {columnX(4 + f), topRowY}, "A");
    for (int t = 0; t < 8; ++t)
        kit.slot(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f}, "");

    CardStack& deal =
        kit.pile(piles, "dealStack", {0.0f, -120.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    deal.allowAnyRoot = true;
    game.dealStack = &deal;
    // Cells are added from left to right, so an index in freeStacks is also the column. The
    // foundations start at column 4, so entry 2 of foundationStacks stands in column 6.
    for (int f = 0; f < 4; ++f) {
        CardStack& cell = kit.pile(piles, "free" + std::to_string(f), {columnX(f), topRowY},
                                   CardStack::Rule::OnlyOne, CardStack::StackType::Free);
        cell.moveable = true;
        game.freeStacks.emplace_back(&cell);
    }
    for (int f = 0; f < 4; ++f) {
        CardStack& home = kit.pile(piles, "foundation" + std::to_string(f), {columnX(4 + f), topRowY},
                                   CardStack::Rule::SuitInOrderAK, CardStack::StackType::Foundation);
        home.moveable = true;
        game.foundationStacks.emplace_back(&home);
    }
    // The columns build down in alternating colours, and allowAnyRoot goes with the help's rule
    // that a card may move into an empty column. The position is that of the first card's centre,
    // half a card below tableTop, so its upper edge meets that line.
    for (int t = 0; t < 8; ++t) {
        CardStack& column =
            kit.pile(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f},
                     CardStack::Rule::AlternatingColors, CardStack::StackType::Table);
        column.allowAnyRoot = true;
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 28.0f;
        column.freeStackCards = 12;
        game.tableStacks.emplace_back(&column);
    }
    CardStack& done =
        kit.pile(piles, "doneStack", {0.0f, -120.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    done.allowAnyRoot = true;
    game.doneStack = &done;
    game.undoStack = &kit.offTablePile(piles, "undoStack");

    // The bottom bar.
    FreecellSolitaireGameController* controller = &game;
    auto& bar = kit.bottomBar();
    // The four centres are 130 apart and each button is 122 wide, which leaves 8 between
    // neighbours; a wider or a fifth button needs new positions.
    auto& undoButton = kit.barButton(bar, "undo", {-195.0f, 0.0f}, "icon/back", "Undo");
    // The callback outlives this function, so it captures the controller pointer by value. Undo
    // passes through whenOpen, while Help calls the controller directly.
    undoButton.onClick().add(controller->whenOpen([controller] { controller->undoLastAction(); }));
    game.undoBtn = &undoButton;
    kit.barButton(bar, "help", {-65.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    fireOnClick(kit.barButton(bar, "settings", {65.0f, 0.0f}, "icon/settings", "Sound").sceneObject(),
                "RequestSettingsSignal");
    fireOnClick(kit.barButton(bar, "end", {195.0f, 0.0f}, "icon/close", "End").sceneObject(),
                "RequestEndGameSignal");

    // Cards travel above the piles, dragged cards above those, effects above all.
    kit.inPlay(game);
    game.dragStack = &kit.dragPile(table, CardStack::StackStyle::Vertical);
    auto& fx = kit.layer("fx");

    // Takes the heads-up bar and the effect layer, hence its place after both. The sweep band set
    // on it is centred 70 above the bar and 124 tall, so it covers the strip from 8 to 132 above
    // the bar.
    auto& timer = cards::buildHudClock(scene, hud, fx, *parts.timerSounds);
    // Just above the bottom bar, below where the columns reach in play: the warnings and the
    // "No Moves" notice, which stays while play goes on, leave the cards in sight.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, frame.barTop() + 70.0f}, {tableWidth, 124.0f});
    game.timerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    kit.pauseButton(hud, game);

    // The pop-ups.
    cards::buildPauseDialog(scene, popups, game);
    // Every end adds the time bonus, a manual one too.
    app::CommonDialogContent endContent = app::defaultEndGameContent();
    endContent.message = "Your score so far counts, with its time bonus.";
    game.endDialog = app::buildCommonEndGameDialog(scene, &popups, endContent).dialog;
    auto settings = app::buildCommonSettingsDialog(scene, &popups);
    game.settingsDialog = settings.dialog;
    // The dialog holds one control, so its window is only as tall as the well around it needs.
    if (SceneObject* window = settings.dialog->DialogTransform.get())
        window->rectTransform()->setSizeDelta({window->rectTransform()->sizeDelta().x, 380.0f});
    // Built after the settings dialog but before the button in it, which is given this panel.
    auto& audioPanel = cards::buildGameAudioPanel(engine, scene, popups, *parts.audio, game);
    // The settings dialog's one control: the shared settings window, which draws over it.
    if (settings.panelSlot)
        cards::buildSoundSettingsButton(scene, *settings.panelSlot, {0.0f, 0.0f}, {340.0f, 64.0f}, 24.0f,
                                        buttonInk, audioPanel);
    // As the last sibling, the panel is drawn in front of the dialogs built before it.
    audioPanel.sceneObject().setAsLastSibling();
    kit.summary(game);
}

}  // namespace Freecell
