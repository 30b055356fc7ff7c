/*
 * Builds the Hi-Lo table in code and wires it to its controller. Compile-time constants turn the
 * card fit into the places of the top row, the conveyor and the answer buttons; buildHiloScene
 * then sets out slots, piles, buttons and clock from them and hands the controller references to
 * the parts it works with. A press on an answer button goes to the HiloTableStack of its place,
 * while the help and end buttons call the controller directly. The index k ties a column to its
 * pile, its view and its two buttons.
 */
#include "games/hilo/HiloScene.h"

#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "cards/game/CardFit.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/TableColumns.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloTableStack.h"

namespace hilo {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame.withBarY(-420.0f);
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x1D4F73), layout::rgb(0x123650), Color{0.5f, 0.75f, 0.95f, 0.18f}, 60.0f};
constexpr Color buttonInk = layout::rgb(0x14261B);
constexpr Color softInk{1.0f, 1.0f, 1.0f, 0.85f};

// The controller fits five stacks across 95 % of the width and 6.5 cards down 95 % of the
// height, a share tuned so the cards fill the row; the height decides.
constexpr int conveyorStacks = 5;
constexpr float fitAcross = 5.0f;
// Both fit values also go to the controller in buildHiloScene, replacing its own defaults of 5 and
// 10. The slots are sized from them here, so changing one side alone would leave cards and slots
// at different sizes.
constexpr float fitDown = 6.5f;
constexpr cards::TableColumns grid = cards::TableColumns::spread(
    tableWidth, cards::CardFit::intoSpace(frame.size, 0.95f, 0.95f, fitAcross, fitDown).card(), fitAcross);
constexpr float cardW = grid.cardW;
constexpr float cardH = grid.cardH;

constexpr float topRowY = 215.0f;
constexpr float rowY = -95.0f;
constexpr float answerH = 52.0f;
// Half a card, a gap of 12 and half a button away from the row's centre: with answerH at 52 the
// button's centre lies 38 beyond the card's edge. loY mirrors it below, so both gaps follow the
// card height.
constexpr float hiY = rowY + cardH / 2.0f + 12.0f + answerH / 2.0f;
constexpr float loY = rowY - cardH / 2.0f - 12.0f - answerH / 2.0f;

constexpr float stackX(int k) { return grid.columnX(k); }

// Two wide buttons share the bar.
constexpr cards::BarButtonLook barButtons{
    .size = {170.0f, 64.0f}, .iconX = -50.0f, .textSize = {110.0f, 40.0f}};

// Makes a text that takes no touches, so it can't catch a press meant for something else. The
// label is returned because the stock count is styled and handed to the controller afterwards.
engine::TextLabel& caption(const cards::TableKit& kit, SceneObject& parent, const char* name, Vec2 at,
                           const std::string& text, float size) {
    auto& label = layout::label(kit.placed(parent, name, at, {260.0f, 30.0f}), text, size, softInk);
    label.setRaycastTarget(false);
    return label;
}

// The wording repeats rules that are coded elsewhere: equal cards and Aces count as right in the
// controller's isRightAnswer, and the three minutes are the session's fixedRoundTime of 180 s. A
// change to either has to be made here too.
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
void answerButtons(engine::Scene& scene, const cards::TableKit& kit, SceneObject& parent,
                   engine::PictureRegistry& pictures, HiloTableStack& view, float x) {
    // Fills in the view's image and label through the reference parameters, so one body serves
    // both buttons. It reads the view's default colours when called, which is why they are set
    // before the first call.
    auto make = [&](const char* name, float y, const char* text, engine::Ref<engine::Image>& image,
                    engine::Ref<engine::TextLabel>& label) -> engine::Button& {
        auto& object = kit.placed(parent, name, {x, y}, {cardW - 4.0f, answerH});
        image = &layout::image(object, "ui/button", view.colorDefault);
        auto& l =
            layout::label(layout::stretched(scene, &object, "text"), text, 24.0f, view.colorLabelDefault);
        l.setFontStyle(engine::FontStyle::Bold);
        label = &l;
        return object.addComponent<engine::Button>();
    };
    // All three looks share one sprite, so a right or a wrong answer shows by colour alone.
    view.spriteDefault = view.spriteRight = view.spriteWrong = pictures.sprite("ui/button");
    view.colorDefault = Color{0.93f, 0.96f, 0.93f, 1.0f};
    view.colorRight = layout::rgb(0x4CC76A);
    view.colorWrong = layout::rgb(0xE0604E);
    view.colorLabelDefault = buttonInk;
    view.colorLabelRight = Color::white();
    view.colorLabelWrong = Color::white();
    // Needs tableIndex already set on the view; otherwise the buttons of every place would be
    // named hi0 and lo0.
    const std::string index = std::to_string(view.tableIndex);
    // The click handlers stay with the buttons after this function returns, so they hold the
    // component's pointer by value.
    HiloTableStack* stack = &view;
    view.btnHi = &make(("hi" + index).c_str(), hiY, "HI \xE2\x96\xB2", view.imageHi, view.labelHi);
    view.btnHi->onClick().add([stack] { stack->tapHi(); });
    view.btnLo = &make(("lo" + index).c_str(), loY, "LO \xE2\x96\xBC", view.imageLo, view.labelLo);
    view.btnLo->onClick().add([stack] { stack->tapLo(); });
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    // Nothing is built yet: the scene is put together when the manager runs this callback. The
    // engine is captured by reference and must still exist then.
    engine.scenes().add(hiloSceneName, [&engine](engine::Scene& scene) { buildHiloScene(engine, scene); });
}

void buildHiloScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, grid.cardSize());
    kit.barButtonLook = barButtons;
    // Set before the first pile is made, as it is the default the piles below are created with.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    // The controller's rectangle is the whole table, the space the cards are fitted to.
    auto& game = kit.controller<HiloGameController>();
    game.cardFillSpace = &game.sceneObject();
    game.fitCardHCount = fitAcross;
    game.fitCardVCount = fitDown;
    HiloGameController* controller = &game;

    auto& hud = kit.hud();

    auto& piles = kit.layer("piles");
    const Vec2 stockAt{stackX(0), topRowY};
    const Vec2 referenceAt{0.0f, topRowY};
    const Vec2 discardAt{stackX(conveyorStacks - 1), topRowY};
    kit.slot(piles, "drawStack", stockAt, "");
    kit.slot(piles, "wasteStack", referenceAt, "?");
    kit.slot(piles, "doneStack", discardAt, "");
    caption(kit, piles, "referenceCaption", {0.0f, topRowY + cardH / 2.0f + 22.0f}, "Higher or lower?",
            24.0f);
    caption(kit, piles, "stockCaption", {stockAt.x, topRowY - cardH / 2.0f - 20.0f}, "Left", 18.0f);
    // Starts out empty; the controller gets the label through drawStackRemain to show the count.
    auto& remain =
        caption(kit, piles, "drawStackRemain", {stockAt.x, topRowY - cardH / 2.0f - 44.0f}, "", 24.0f);
    remain.setFontStyle(engine::FontStyle::Bold);
    game.drawStackRemain = &remain;
    for (int k = 0; k < conveyorStacks; ++k)
        kit.slot(piles, "table" + std::to_string(k), {stackX(k), rowY}, "");

    game.drawStack =
        &kit.pile(piles, "drawStack", stockAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.wasteStack =
        &kit.pile(piles, "wasteStack", referenceAt, CardStack::Rule::Random, CardStack::StackType::Waste);
    game.doneStack =
        &kit.pile(piles, "doneStack", discardAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    // Shares its place with the discard pile and has no slot of its own.
    game.dealStack =
        &kit.pile(piles, "dealStack", discardAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    auto& answers = kit.layer("answers");
    for (int k = 0; k < conveyorStacks; ++k) {
        CardStack& stack = kit.pile(piles, "table" + std::to_string(k), {stackX(k), rowY},
                                    CardStack::Rule::Random, CardStack::StackType::Table);
        // Pile and view are appended in the same pass, which keeps the controller's two lists
        // parallel: entry k of both is the place whose tableIndex is k.
        game.tableStacks.emplace_back(&stack);
        auto& view = stack.sceneObject().addComponent<HiloTableStack>();
        view.tableIndex = k;
        view.stack = &stack;
        answerButtons(scene, kit, answers, engine.pictures(), view, stackX(k));
        game.tableStackViews.emplace_back(&view);
    }

    auto& bar = kit.bottomBar();
    // Centred 120 to either side and 170 wide, the two buttons cover -205 to -35 and 35 to 205,
    // which leaves 70 free between them.
    kit.barButton(bar, "help", {-120.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    kit.barButton(bar, "end", {120.0f, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });

    kit.inPlay(game);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock(scene, hud, fx, *kit.parts().timerSounds);
    // The warnings run between the Lo buttons and the bottom bar, where nothing is pressed.
    const float answersBottom = loY - answerH / 2.0f;
    const float barTop = frame.barTop();
    // Centred between the two edges and 16 shorter than the space, so 8 units stay clear at the
    // top and at the bottom.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, (answersBottom + barTop) / 2.0f},
                                  {tableWidth, answersBottom - barTop - 16.0f});
    game.timerView = &timer;
    kit.pauseButton(hud, game);

    kit.popups(game, helpPages(), "Only a finished deck earns the time bonus.");
    kit.summary(game);
}

}  // namespace hilo
