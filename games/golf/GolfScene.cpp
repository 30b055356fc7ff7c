/*
 * Builds the Golf table in code and hands its parts to the game controller. Registration stores a
 * builder under the scene's name; the builder makes the controller first, then the piles, the
 * buttons, the clock and streak views, and last the popups and the summary. Each part is written
 * into a controller field as it is made, so the controller finds its table through those fields.
 * Positions come from a few constants derived from the card size, which keeps columns, lower row
 * and Park button in step when the card size changes.
 */
#include "games/golf/GolfScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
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

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x2E6B3A), layout::rgb(0x1D4A27), Color{0.55f, 0.85f, 0.55f, 0.14f}};

// The controller fits eight cards across 95 % of the width.
constexpr cards::TableColumns columns = cards::TableColumns::acrossWidth(tableWidth, 0.95f, 8.0f);
constexpr float cardW = columns.cardW;
constexpr float cardH = columns.cardH;
// Each card of a column shows the top half of the one under it.
constexpr float columnStep = cardH * 0.5f;

// Centre of the streak view. At 64 high its lower edge lies at 320, which leaves 30 units above
// the columns' top edge.
constexpr float streakY = 352.0f;
constexpr float columnTop = 290.0f;
// Room for five cards: one whole card and four steps of half a card, three card heights in all.
constexpr float columnLength = cardH + 4.0f * columnStep;
// Centre line of the stock, waste and free cell. For a cardH of 100 the columns end at 290 - 300 =
// -10 and this is -170, so the row's cards start 110 below them.
constexpr float rowY = columnTop - columnLength - 160.0f;
// The Park button's lower edge, under the free cell.
constexpr float parkBottom = rowY - cardH / 2.0f - 58.0f;
// Stock and free cell lie at equal distances on either side of the waste, which is placed at x =
// 0.
constexpr float stockX = -150.0f;
constexpr float freeX = 150.0f;
constexpr Color lightButton{0.93f, 0.96f, 0.93f, 1.0f};

// The texts state rules that are coded elsewhere, such as the eight columns built below and the
// King and Ace pairing in valuesPair, so a change to a rule needs a change here too.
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

// The stored builder keeps a reference to the engine, so the engine must outlive the registration.
void registerScenes(engine::Engine& engine) {
    engine.scenes().add(golfSceneName, [&engine](engine::Scene& scene) { buildGolfScene(engine, scene); });
}

void buildGolfScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, columns.cardSize());
    // Every pile takes any card: undo puts a card back onto its column and drawn cards back onto
    // the stock without forcing.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    auto& game = kit.controller<GolfSolitaireGameController>();
    // The button callbacks run after this function has returned, so they capture this pointer by
    // value and rely on the controller still being alive.
    GolfSolitaireGameController* controller = &game;

    auto& hud = kit.hud();
    auto& piles = kit.layer("piles");

    // One grid's rectangle is the table area the cards must fit; the columns lie where placed.
    auto& grid =
        kit.placed(piles, "tableGrid", {0.0f, columnTop - columnLength / 2.0f}, {tableWidth, columnLength});
    game.tableStackGrids.emplace_back(&grid.addComponent<engine::GridLayoutGroup>());
    // Flares and stacks are appended in the same pass, so index c means the same column in both
    // lists. The count must agree with the eight columns used for the card width.
    for (int c = 0; c < 8; ++c) {
        // Piles are placed by their centre, so half a card is taken off to bring the first card's
        // upper edge to columnTop.
        const Vec2 at{columns.columnX(c), columnTop - cardH / 2.0f};
        // The flare sweeps up through its column's mask, unseen at rest below it.
        auto& flareMask =
            kit.placed(piles, "flareMask" + std::to_string(c), {at.x, columnTop - columnLength / 2.0f},
                       {cardW + columns.gap, columnLength});
        flareMask.addComponent<engine::Mask>();
        // The position is relative to the mask's centre. The flare's upper edge rests at -300 + 60
        // = -240, while the mask reaches down 1.5 card heights, so it stays hidden as long as
        // cardH is below 160.
        auto& flare = kit.placed(flareMask, "flare", {0.0f, -300.0f}, {cardW * 1.6f, 120.0f});
        // The glow must not catch touches, or it could take taps meant for the cards.
        layout::image(flare, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.9f}).setRaycastTarget(false);
        game.tableFlares.emplace_back(&flare);
        kit.slot(piles, "table" + std::to_string(c), at);
        CardStack& column = kit.pile(piles, "table" + std::to_string(c), at, CardStack::Rule::Random,
                                     CardStack::StackType::Table);
        column.style = CardStack::StackStyle::Vertical;
        column.moveable = true;
        column.offsetUpV = 50.0f;
        column.freeStackCards = 10;
        game.tableStacks.emplace_back(&column);
    }

    const Vec2 stockAt{stockX, rowY};
    // The control shares its position with the stock pile made next. The press goes through
    // whenOpen because requestDrawCards itself asks no gate.
    kit.stockControl(piles, stockAt).onClick().add(controller->whenOpen([controller] { controller->requestDrawCardButton(); }));
    game.drawStack =
        &kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    kit.slot(piles, "waste", {0.0f, rowY});
    CardStack& waste =
        kit.pile(piles, "wasteStack", {0.0f, rowY}, CardStack::Rule::Random, CardStack::StackType::Waste);
    // Waste and free cell are marked moveable like the columns, since a tap on their card parks it
    // or brings it back.
    waste.moveable = true;
    game.wasteStack = &waste;
    kit.slot(piles, "free", {freeX, rowY}, "FREE", 18.0f);
    CardStack& cell =
        kit.pile(piles, "freeStack", {freeX, rowY}, CardStack::Rule::Random, CardStack::StackType::Free);
    cell.moveable = true;
    game.freeStack = &cell;
    // Centred between the middle of the waste and the free cell's right edge, then 8 to the right:
    // a cardW of 80 gives 190 / 2 + 8 = 103. Adding 24, half the height, sets the lower edge on
    // parkBottom, which leaves 10 units between the button and the cards above.
    auto& toggle =
        kit.placed(piles, "toggleFree", {(freeX + cardW / 2.0f) / 2.0f + 8.0f, parkBottom + 24.0f}, {120.0f, 48.0f});
    layout::image(toggle, "ui/button", lightButton);
    layout::label(layout::stretched(scene, &toggle, "text"), "Park", 22.0f, kit.buttonInk)
        .setFontStyle(engine::FontStyle::Bold);
    toggle.addComponent<engine::Button>().onClick().add(controller->whenOpen([controller] { controller->requestToggleWasteFree(); }));
    // These two piles lie off the table: cards are dealt from the first, and leftover stock cards
    // fly to the second at completion.
    game.dealStack = &kit.offTablePile(piles, "dealStack");
    game.doneStack = &kit.offTablePile(piles, "doneStack");

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    kit.inPlay(game);
    auto& fx = kit.layer("fx");

    // The timer sounds are dereferenced here, so the kit must already hold them.
    auto& timer = cards::buildHudClock<GolfTimerView>(scene, hud, fx, *kit.parts().timerSounds);
    fillGolfBadges(timer);
    // The warnings run between the Park button and the bottom bar, where nothing is pressed.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, (parkBottom + frame.barTop()) / 2.0f},
                                  {tableWidth, parkBottom - frame.barTop() - 16.0f});
    // One clock fills two fields: the golf one gives the game code the full GolfTimerView type.
    // Setting just one would leave the other without a clock.
    game.timerView = &timer;
    game.golfTimerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    game.streakView = &buildStreakView(scene, table, {0.0f, streakY}, {130.0f, 64.0f});
    // Has to follow the line that sets streakView, because the reference is followed at once.
    timer.keepClear.emplace_back(&game.streakView->sceneObject());
    kit.pauseButton(hud, game);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.");
    kit.summary(game);
}

}  // namespace golf
