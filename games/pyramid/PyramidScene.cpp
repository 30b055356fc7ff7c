/*
 * Builds the Pyramid table and wires it to its controller. Constants derived from the card size
 * fix the layout from the apex downwards: pyramid, stock row, pairing key, bottom bar. The builder
 * creates the controller first, then hands it each pile, the key, the clock and the pop-ups as
 * they are made. Creation order matters, since later steps read what earlier ones set up, and the
 * pile indices must agree with the numbering in PyramidRules.h.
 */
#include "games/pyramid/PyramidScene.h"

#include <array>
#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidScoringKeyView.h"

namespace pyramid {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x1B5E6B), layout::rgb(0x123F4D), std::nullopt};

// The controller fits seven cards across 95 % of the width.
constexpr cards::TableColumns grid = cards::TableColumns::acrossWidth(tableWidth, 0.95f, 7.0f);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;
constexpr float gap = grid.gap;

constexpr float apexY = 330.0f;
// Each row overlaps the one above by half a card.
constexpr float rowStep = cardH * 0.5f;
// The 6 is the number of row steps from the apex to the bottom row, so it has to follow
// pyramidRows. One card height further down plus 40 leaves a gap of 40 between the bottom row and
// the stock row.
constexpr float stockY = apexY - 6.0f * rowStep - cardH - 40.0f;
// The key's center sits 50 under the stock row's lower edge; as the key is 60 high, 20 stay free
// between them.
constexpr float keyY = stockY - cardH / 2.0f - 50.0f;
constexpr int holdingCells = 2;

constexpr float columnX(float k) { return grid.columnX(k); }

// Centers each row on x = 0 by shifting it left half its width, which puts a pile midway between
// the two that cover it. Index 3 is row 2, k 0, so it lies one column pitch left of center and two
// row steps below the apex. The index must be within the pyramid, because rowOf gives -1 for
// others.
Vec2 pileAt(int index) {
    const int row = rowOf(index);
    const int k = index - rowStart(row);
    return {(static_cast<float>(k) - static_cast<float>(row) / 2.0f) * (cardW + gap),
            apexY - static_cast<float>(row) * rowStep};
}

// The rules are spelled out here as fixed text. "Draw three" matches the default of DrawCards in
// pyramidParams and does not follow a match that sets another number.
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
    // The builder keeps a reference to the engine, which therefore has to outlive this
    // registration.
    engine.scenes().add(pyramidSceneName,
                        [&engine](engine::Scene& scene) { buildPyramidScene(engine, scene); });
}

void buildPyramidScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    // Set before the first pile is made, as these are the defaults for the kit's piles; the
    // holding cells turn it off again below.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    auto& game = kit.controller<PyramidGameController>();
    // The stock's click handler copies this pointer, since it runs after this function has
    // returned and must reach the controller itself, not a copy.
    PyramidGameController* controller = &game;

    auto& hud = kit.hud();
    auto& piles = kit.layer("piles");

    // The stock's control takes the taps once the stock is empty: the only way to recycle.
    const Vec2 stockAt{columnX(0.0f), stockY};
    kit.stockControl(piles, stockAt, "\xE2\x86\xBB").onClick().add(controller->whenOpen([controller] {
        controller->requestDrawCards(0);
    }));
    // Only the cell outlines; the piles that hold the cards are put at the same places further
    // down, in the last two of the seven columns.
    for (int c = 0; c < holdingCells; ++c) kit.slot(piles, "cell" + std::to_string(c), {columnX(5.0f + c), stockY});

    // Pile i must land in tableStacks[i], because coveringPiles finds the piles over a card by
    // index arithmetic. Going from the apex down also creates each row after the one it overlaps.
    for (int i = 0; i < pyramidPiles; ++i) {
        // The Table type is what PyramidGameSession looks for when it rates a clear, so giving it
        // to a pile outside the pyramid would raise the points of cards dealt there.
        CardStack& spot = kit.pile(piles, "table" + std::to_string(i), pileAt(i), CardStack::Rule::Random,
                                   CardStack::StackType::Table);
        spot.moveable = true;
        game.tableStacks[static_cast<size_t>(i)] = &spot;
    }
    CardStack& stock =
        kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.drawStack = &stock;
    CardStack& waste = kit.pile(piles, "wasteStack", {columnX(1.0f), stockY}, CardStack::Rule::Random,
                                CardStack::StackType::Waste);
    waste.moveable = true;
    waste.style = CardStack::StackStyle::Horizontal;
    // Three cards stay visible, as many as one draw turns over by default.
    waste.maxVisibleCards = 3;
    waste.offsetUpH = 32.0f;
    // Only the fanned cards cast a shadow: the shadows of every card under them would add up to
    // a black block.
    waste.showShadowOnTopmost = true;
    // Taken from maxVisibleCards, so that value has to be set first.
    waste.topmostCount = waste.maxVisibleCards;
    game.wasteStack = &waste;
    for (int c = 0; c < holdingCells; ++c) {
        CardStack& cell = kit.pile(piles, "holdingCell" + std::to_string(c), {columnX(5.0f + c), stockY},
                                   CardStack::Rule::OnlyOne, CardStack::StackType::Foundation);
        cell.allowAnyRoot = false;
        cell.moveable = true;
        // The controller knows the holding cells as its foundation stacks; no cards are built up
        // there, as each cell takes only one.
        game.foundationStacks.emplace_back(&cell);
    }
    game.doneStack = &kit.offTablePile(piles, "doneStack");
    game.undoStack = &kit.offTablePile(piles, "undoStack");

    // The key of the clears, King first.
    auto& keyObject = kit.placed(table, "scoringKey", {0.0f, keyY}, {tableWidth, 60.0f});
    auto& key = keyObject.addComponent<PyramidScoringKeyView>();
    // The order has to match PyramidScoringKeyView::rowOf, which returns indices into this list: 0
    // for the King, 1 for Ace and Queen, up to 6 for 6 and 7.
    static constexpr std::array<const char*, 7> keyTexts{"K", "A+Q", "2+J", "3+10", "4+9", "5+8", "6+7"};
    for (size_t r = 0; r < keyTexts.size(); ++r) {
        // Subtracting 3 centers the seven labels. On a table 540 wide the step is 72, exactly a
        // label's width, so the outer labels stand at -216 and 216.
        const float x = (static_cast<float>(r) - 3.0f) * (tableWidth / 7.5f);
        auto& text = layout::label(
            kit.placed(keyObject, std::string("keyRow") + keyTexts[r], {x, 0.0f}, {72.0f, 44.0f}),
            keyTexts[r], 21.0f, key.colorInactive);
        text.setFontStyle(engine::FontStyle::Bold);
        key.keyRows.emplace_back(&text);
    }
    game.scoreKey = &key;

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    kit.inPlay(game);
    game.dragStack = &kit.dragPile(table);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock(scene, hud, fx, *kit.parts().timerSounds);
    // The warnings run between the key row and the bottom bar, where nothing is pressed.
    const float keyBottom = keyY - 30.0f;
    const float barTop = frame.barTop();
    // Centered between the two edges and 16 shorter than the space, which leaves 8 free at either
    // end.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, (keyBottom + barTop) / 2.0f},
                                  {tableWidth, keyBottom - barTop - 16.0f});
    game.timerView = &timer;
    // The score label belongs to the clock, so the clock has to be built before this.
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    kit.pauseButton(hud, game);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.");
    kit.summary(game, {.cards = true});
}

}  // namespace pyramid
