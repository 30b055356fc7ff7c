/*
 * Builds the Klondike table by code and hands its piles, labels and panels to the controller,
 * which runs the game from then on. The build order matters: within a layer later objects lie over
 * earlier ones, so outlines come before piles, and the drag pile and effects come after them. One
 * builder serves both scenes, and its countdown flag decides whether the last seconds are shown.
 * Buttons hold no game logic; their handlers call the controller or the end-game panel.
 */
#include "games/klondike/KlondikeScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GamePopupTemplates.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitairePauseView.h"

namespace klondike {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x1B6B3F), layout::rgb(0x124D2D), Color{0.45f, 0.85f, 0.55f, 0.18f}};
constexpr Color buttonInk = layout::rgb(0x14261B);

// The columns the controller fits its cards to: 95 % of the width over seven cards.
constexpr cards::TableColumns grid = cards::TableColumns::acrossWidth(tableWidth, 0.95f, 7.0f);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float gap = grid.gap;

// Heights count upwards and are centres. The cost labels, 22 high, are centred 13 below the top
// row's lower edge, so they cover 2 to 24 below it and leave 6 units before the columns begin at
// 30.
constexpr float topRowY = 322.0f;
constexpr float costY = topRowY - cardH / 2.0f - 13.0f;
constexpr float tableTop = topRowY - cardH / 2.0f - 30.0f;
constexpr float tableBottom = frame.barTop();

// Columns count from 0 at the left. The top row uses 0 for the stock, 1 for the waste and 3 to 6
// for the foundations; column 2 stays free there, beside the fanned waste.
constexpr float columnX(int k) { return grid.columnX(k); }

// These texts repeat rules that the code applies elsewhere, such as the King on an empty column,
// the free recycles and the clock that starts with the first move. A change to one of those rules
// needs a change here.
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
SolitairePauseView& buildEndGamePanel(const cards::TableKit& kit, engine::Scene& scene, SceneObject& popups,
                                      app::AudioPanel& audioPanel, SolitaireGameController& game) {
    constexpr Vec2 windowSize{440.0f, 400.0f};
    auto parts = layout::modalWindow(scene, &popups, "endGamePanel", windowSize,
                                     {"End Game?", "Your score so far counts, with its time bonus.", 92.0f});
    auto& dialog = parts.root->addComponent<app::AlertDialog>();
    dialog.dialogTransform = parts.window;
    auto& view = parts.root->addComponent<SolitairePauseView>();
    view.alertDialog = &dialog;

    // mainPanelPosDefault below repeats this position, so the two must be changed together.
    auto& main = kit.placed(*parts.window, "panelMain", {0.0f, -70.0f}, {windowSize.x, 240.0f});
    // The click handlers outlive this call, so they copy plain pointers instead of referring to
    // locals. The pointers hold as long as the controller and the panel exist.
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
    // The same toggle serves this button and Back in the settings panel, so the view itself must
    // know which of its panels is showing.
    settingsButton.addComponent<engine::Button>().onClick().add([panel] { panel->togglePanelSettings(); });

    auto& settings =
        kit.placed(*parts.window, "panelSettings", {0.0f, -92.0f}, {windowSize.x - 20.0f, 200.0f});
    settings.addComponent<engine::CanvasGroup>();
    layout::image(settings, "ui/panel", Color::white());
    // The sound settings themselves are the shared settings window, opened from here.
    cards::buildSoundSettingsButton(scene, settings, {0.0f, 30.0f}, {300.0f, 56.0f}, 24.0f, buttonInk,
                                    audioPanel);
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
    // Built switched off; the controller's showEndGameDialog turns the object on before it shows
    // the panel.
    parts.root->setActive(false);
    return view;
}

}  // namespace

// Nothing is built here. The scene manager keeps the two builders, which hold the engine by
// reference, so the engine must outlive them.
void registerScenes(engine::Engine& engine) {
    engine.scenes().add(solitaireSceneName,
                        [&engine](engine::Scene& scene) { buildSolitaireScene(engine, scene, false); });
    engine.scenes().add(tandrelSceneName,
                        [&engine](engine::Scene& scene) { buildSolitaireScene(engine, scene, true); });
}

void buildSolitaireScene(engine::Engine& engine, engine::Scene& scene, bool countdown) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    SceneObject& popups = kit.popupLayer();
    SceneObject& table = kit.table();
    const cards::CardTableParts& parts = kit.parts();

    // The controller's rectangle is the whole table; the grids mark the two rows it fits
    // the cards to.
    auto& game = kit.controller<SolitaireGameController>();
    // Must be set before publishInstance runs, which reads it to decide whether the countdown
    // signals are registered.
    game.isTandrelOverride = countdown;

    // Centred midway between columns 3 and 6 and four column steps wide. computeCardSize fits the
    // cards inside this rectangle too, so making it smaller can shrink every card on the table.
    auto& foundationRow = kit.placed(table, "foundationRow", {(columnX(3) + columnX(6)) / 2.0f, topRowY},
                                     {4.0f * (cardW + gap), cardH + 6.0f});
    game.foundationStackGridH = &foundationRow.addComponent<engine::GridLayoutGroup>();
    // Spans exactly from tableTop down to tableBottom. The controller passes this rectangle to the
    // seven columns with the card size, as the room they have.
    auto& tableArea = kit.placed(table, "tableArea", {0.0f, (tableTop + tableBottom) / 2.0f},
                                 {tableWidth, tableTop - tableBottom});
    game.tableStackGrid = &tableArea.addComponent<engine::GridLayoutGroup>();

    // The heads-up bar, the effects layer goes on top of everything on the table (made last).
    auto& hud = kit.hud();

    // The pile outlines, then the piles.
    auto& piles = kit.layer("piles");
    const Vec2 stockAt{columnX(0), topRowY};
    auto& glowObject = kit.placed(piles, "drawStackGlow", stockAt, {cardW + 18.0f, cardH + 18.0f});
    auto& glow = layout::image(glowObject, "ui/glow", Color{1.0f, 1.0f, 1.0f, 0.3f});
    game.drawStackGlow = &glow;
    SolitaireGameController* controller = &game;
    // Zero is no card count: requestDrawCards reads it as the session's own draw count, which is
    // not fixed while the scene is being built. With the stock empty the same request turns the
    // waste back.
    kit.stockControl(piles, stockAt, "\xE2\x86\xBB").onClick().add(controller->whenOpen([controller] {
        controller->requestDrawCards(0);
    }));
    for (int f = 0; f < 4; ++f)
        kit.slot(piles, "foundation" + std::to_string(f), {columnX(3 + f), topRowY}, "A", 34.0f);
    // The outline's centre lies half a card under tableTop, so its upper edge meets the top of the
    // table area. The column piles below use the same point.
    for (int t = 0; t < 7; ++t)
        kit.slot(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f}, "K", 34.0f);
    // Makes one half of the recycle price under the stock. The boxes are a card wide and shifted
    // so that the number ends 16 units right of the stock's centre and the unit starts at 20,
    // which leaves a gap of 4 whatever the card width.
    auto costLabel = [&](const char* name, float dx, engine::Alignment alignment) {
        auto& text = layout::label(kit.placed(piles, name, {columnX(0) + dx, costY}, {cardW, 22.0f}), "",
                                   16.0f, Color{1.0f, 1.0f, 1.0f, 0.85f});
        text.setAlignment(alignment);
        return &text;
    };
    game.drawStackCost = costLabel("drawStackCost", 16.0f - cardW / 2.0f, engine::Alignment::MiddleRight);
    game.drawStackCostLabel =
        costLabel("drawStackCostLabel", 20.0f + cardW / 2.0f, engine::Alignment::MiddleLeft);

    // The stock and the waste keep no order of suit or value, and allowAnyRoot lets any card start
    // them when they are empty.
    CardStack& stock =
        kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    stock.allowAnyRoot = true;
    game.drawStack = &stock;
    CardStack& waste = kit.pile(piles, "wasteStack", {columnX(1), topRowY}, CardStack::Rule::Random,
                                CardStack::StackType::Waste);
    waste.allowAnyRoot = true;
    waste.moveable = true;
    // Up to three cards show, 32 units apart, so a full fan reaches 64 units past the pile's own
    // place.
    waste.style = CardStack::StackStyle::Horizontal;
    waste.maxVisibleCards = 3;
    waste.offsetUpH = 32.0f;
    // Only the fanned cards cast a shadow: the shadows of every card under them would add up to
    // a black block.
    waste.showShadowOnTopmost = true;
    // Tied to the fan's size, so a change of maxVisibleCards carries the shadows with it.
    waste.topmostCount = waste.maxVisibleCards;
    game.wasteStack = &waste;
    for (int f = 0; f < 4; ++f) {
        CardStack& home = kit.pile(piles, "foundation" + std::to_string(f), {columnX(3 + f), topRowY},
                                   CardStack::Rule::SuitInOrderAK, CardStack::StackType::Foundation);
        // A card may leave a foundation again; scoreCardDrop has a case of its own for its way
        // back to a column.
        home.moveable = true;
        game.foundationStacks[static_cast<size_t>(f)] = &home;
    }
    // The index is the column's place from the left and also its turn in the deal: column t gets t
    // + 1 cards, so the order in the array must stay.
    for (int t = 0; t < 7; ++t) {
        CardStack& column =
            kit.pile(piles, "table" + std::to_string(t), {columnX(t), tableTop - cardH / 2.0f},
                     CardStack::Rule::AlternatingColors, CardStack::StackType::Table);
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        // Cards lying face up are spaced wider than face-down ones, so their faces can be read
        // while hidden cards take little height.
        column.offsetUpV = 30.0f;
        column.offsetDownV = 14.0f;
        column.freeStackCards = 10;
        game.tableStacks[static_cast<size_t>(t)] = &column;
    }
    // Cards in this pile count as home when the time bonus is worked out, and a reset gathers them
    // again with the rest.
    CardStack& done =
        kit.pile(piles, "doneStack", {0.0f, -120.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    done.allowAnyRoot = true;
    game.doneStack = &done;
    game.undoStack = &kit.offTablePile(piles, "undoStack");

    // The bottom bar.
    kit.undoHelpEndButtons(kit.bottomBar(), game);

    // Cards travel above the piles, dragged cards above those, effects above all.
    kit.inPlay(game);
    // Vertical like the columns, so a run keeps its look while it is dragged.
    game.dragStack = &kit.dragPile(table, CardStack::StackStyle::Vertical);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock(scene, hud, fx, *parts.timerSounds);
    game.timerView = &timer;
    // After an undo the changed score floats up from this label, as no single card stands for the
    // step taken back.
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    kit.pauseButton(hud, game);

    // The flag has two ends: here it builds the display, and in the controller it makes
    // updateTimer send the seconds.
    if (countdown) cards::buildCountdown(scene, fx, *parts.timerSounds);

    // The pop-ups.
    cards::buildGameHelp(engine, scene, popups, helpPages(), game);
    cards::buildPauseDialog(scene, popups, game);
    // Made before the end-game panel because that panel's sound button needs a reference to it.
    auto& audioPanel = cards::buildGameAudioPanel(engine, scene, popups, *parts.audio, game);
    game.endPanel = &buildEndGamePanel(kit, scene, popups, audioPanel, game);
    // Opened from the end panel, so it draws over it.
    audioPanel.sceneObject().setAsLastSibling();
    kit.summary(game);
}

}  // namespace klondike
