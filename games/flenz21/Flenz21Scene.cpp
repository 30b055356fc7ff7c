/*
 * Lays out the Flenz21 table and connects it to its controller. One TableKit makes the layers,
 * piles, buttons and pop-ups, and the builder stores the pieces the controller works with in its
 * fields; taps travel back through button callbacks. Sizes and positions come from compile-time
 * constants derived from the portrait frame, so a change to the card size also shifts the columns'
 * length, the bottom row and the captions.
 */
#include "games/flenz21/Flenz21Scene.h"

#include <array>
#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/CardFit.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21PregameTipView.h"
#include "games/flenz21/Flenz21ScoreSummaryView.h"
#include "games/flenz21/Flenz21StackView.h"
#include "games/flenz21/Flenz21TimerView.h"
#include "games/flenz21/Flenz21ViewTemplates.h"

namespace flenz21 {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x2E2266), layout::rgb(0x1C1444), Color{1.0f, 0.62f, 0.3f, 0.12f}};

// The controller fits five cards across 95 % of the table's width; the stacks overlap their
// cards, so only a card taller than 95 % of the height would shrink, to a tenth of it.
constexpr Vec2 cardSize = cards::CardFit::stackedInSpace(frame.size, 0.95f, 0.95f, 5.0f, 10.0f).card();
constexpr float cardW = cardSize.x;
constexpr float cardH = cardSize.y;
// A stack shows 30 % of each card under the top one; five cards is the most a stack holds.
constexpr float stackStep = 30.0f;
// The top card shows whole and the four under it show a strip each: a card 100 high would give 100
// + 4 * 30 = 220.
constexpr float columnLength = cardH + 4.0f * cardH * stackStep / 100.0f;
constexpr float columnStepX = 130.0f;
// Centres at -195, -65, 65 and 195, symmetric about the table's middle.
constexpr std::array<float, 4> columnX{-1.5f * columnStepX, -0.5f * columnStepX, 0.5f * columnStepX,
                                       1.5f * columnStepX};

constexpr float markY = 362.0f;
constexpr float columnTop = 290.0f;
// The draw and waste row starts 30 below the longest possible column; half a card more reaches the
// centre that the piles are placed by.
constexpr float rowY = columnTop - columnLength - 30.0f - cardH / 2.0f;
// Halfway between the lower edge of that row and the top of the bottom bar.
constexpr float captionY = (rowY - cardH / 2.0f + frame.barTop()) / 2.0f;
constexpr float drawX = -130.0f;
constexpr float wasteX = 0.0f;

// The pages state the rules in words (21, five cards, black jacks, strikes), so a change to
// judgePlacement or to allowBusts needs a matching change here.
app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"21 Flenz",
         "Build stacks to 21",
         "",
         "icon/help",
         true,
         {"Tap a stack to put the waste card on it", "Aces count 1 or 11, faces 10",
          "A stack may not go over 21"},
         "Next",
         {}},
        {"Clearing",
         "Three ways to clear a stack",
         "A stack clears at exactly 21, at five cards, or when a black jack (Clubs or Spades) lands on it. "
         "Clear stacks one after another for a growing streak bonus.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Skips and strikes",
         "Skip, undo and the end",
         "Tap the deck to skip the waste card. Undo takes back your last move. Where busts are played, a "
         "stack over 21 is thrown away for a strike, and the last strike ends the game. Play the whole deck "
         "for a time bonus, more with no skips or busts.",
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
    // The callback keeps a reference to the engine, so the engine must outlive its scene list.
    engine.scenes().add(flenz21SceneName, [&engine](engine::Scene& scene) { buildFlenz21Scene(engine, scene); });
}

void buildFlenz21Scene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, cardSize);
    // Undo puts cards back onto a stack and the draw pile without asking the stack's rule.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    auto& game = kit.controller<Flenz21GameController>();
    // The tap callbacks copy this pointer, so the controller must live as long as the buttons that
    // call it.
    Flenz21GameController* controller = &game;
    // The game is played with busts and strikes.
    game.allowBusts = true;
    game.cardFillSpace = &game.sceneObject();

    auto& hud = kit.hud();
    // The layers are requested from the bottom up: tap areas, then cards, then the stack views.
    auto& taps = kit.layer("stackTaps");
    auto& piles = kit.layer("piles");
    // Over the cards, so a stack's hint lights the cards it holds.
    auto& decor = kit.layer("stackViews");

    for (int i = 0; i < 4; ++i) {
        const float x = columnX[static_cast<size_t>(i)];
        // The whole column takes the tap, so an empty stack can be chosen too.
        auto& tapArea = kit.placed(taps, "tapStack" + std::to_string(i), {x, columnTop - columnLength / 2.0f},
                                   {cardW + 16.0f, columnLength + 60.0f});
        // Fully transparent, yet it keeps its raycast target, unlike the decorative images here:
        // it is the surface that catches the tap.
        layout::image(tapArea, "ui/white", Color{1.0f, 1.0f, 1.0f, 0.0f});
        // The index is captured by value, so each button keeps its own column after the loop moves
        // on.
        tapArea.addComponent<engine::Button>().onClick().add([controller, i] { controller->tapStack(i); });
        kit.slot(taps, "stack" + std::to_string(i), {x, columnTop - cardH / 2.0f});

        CardStack& stack = kit.pile(piles, "tableStack" + std::to_string(i), {x, columnTop - cardH / 2.0f},
                                    CardStack::Rule::Blackjack, CardStack::StackType::Table);
        stack.style = CardStack::StackStyle::Vertical;
        stack.offsetUpV = stackStep;
        stack.freeStackCards = 5;
        // Hung from the column's top: the first card lies just under it, and the pile's height is
        // the column the cards may fill.
        auto* rt = stack.sceneObject().rectTransform();
        rt->setPivot({0.5f, 1.0f});
        rt->setSizeDelta({cardW, columnLength});
        // The pile was first placed by a card's centre, at columnTop - cardH / 2. With the pivot
        // now at the top edge, the same place is columnTop itself, and the height reaches down
        // from there.
        rt->setAnchoredPosition({x, columnTop});
        // Stack i, view i and the index given to tapStack must mean the same column, so both lists
        // are filled in the same pass.
        game.tableStacks.emplace_back(&stack);
        game.tableStackViews.emplace_back(
            &buildStackView(scene, decor, stack, {x, columnTop}, {cardW, columnLength}));
    }

    const Vec2 drawAt{drawX, rowY};
    // Larger than a card, so the glow stands out by a quarter of the card's width at each side and
    // a fifth of its height above and below.
    auto& glow = kit.placed(piles, "drawStackGlow", drawAt, {cardW * 1.5f, cardH * 1.4f});
    glow.addComponent<engine::CanvasGroup>();
    layout::image(glow, "ui/glow", Color{1.0f, 0.9f, 0.45f, 0.8f}).setRaycastTarget(false);
    glow.setActive(false);
    game.drawStackGlow = &glow;
    kit.stockControl(piles, drawAt).onClick().add(controller->whenOpen([controller] { controller->requestDrawCardButton(); }));
    game.drawStack = &kit.pile(piles, "drawStack", drawAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    // The label is 72 wide and centred 44 from the card's left edge, which leaves a gap of 44 - 36
    // = 8. Its text starts empty.
    auto& remain = kit.placed(piles, "drawStackRemain", {drawX - cardW / 2.0f - 44.0f, rowY}, {72.0f, 40.0f});
    game.drawStackRemain = &layout::label(remain, "", 26.0f, Color{1.0f, 1.0f, 1.0f, 0.85f});
    game.drawStackRemain->setFontStyle(engine::FontStyle::Bold);
    kit.slot(piles, "waste", {wasteX, rowY});
    CardStack& waste =
        kit.pile(piles, "wasteStack", {wasteX, rowY}, CardStack::Rule::Random, CardStack::StackType::Waste);
    game.wasteStack = &waste;
    game.dealStack = &kit.offTablePile(piles, "dealStack");
    game.doneStack = &kit.offTablePile(piles, "doneStack");

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    kit.inPlay(game);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock<Flenz21TimerView>(scene, hud, fx, *kit.parts().timerSounds);
    // Shares captionY with the pregame tip, so the band and the tip's captions lie at the same
    // height.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, captionY}, {tableWidth, 80.0f});
    fillFlenzTimer(scene, table, timer, {-140.0f, markY}, 3, {150.0f, markY});
    // One clock fills both fields; replacing it means setting both, or the controller would work
    // with two different timers.
    game.timerView = &timer;
    game.flenzTimerView = &timer;
    game.scoreLabelTransform = &timer.tm_score->sceneObject();
    kit.pauseButton(hud, game);

    // The tip gets the same column positions as the stacks, which keeps its markers over them. Its
    // height is six tenths of a card below the column top, just under the middle of the first
    // card.
    game.tipView = &buildPregameTip(scene, table, engine.pictures(), columnX, columnTop - cardH * 0.6f, captionY);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.");
    buildFlenzSummary(engine, scene, kit.popupLayer(), *kit.parts().summarySounds, game);
}

}  // namespace flenz21
