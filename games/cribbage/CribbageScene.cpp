/*
 * Builds the Cribbage table in code and hands the finished parts to the CribbageGameController
 * through its fields; the rules of play are left to that controller. registerScenes stores a
 * builder under the scene's name, and buildCribbageScene does the work when the scene manager
 * calls it. A TableKit supplies the layers, piles and bar, while small helpers here make the
 * captions, the rows of played cards and the turn bands. The controller is made early because the
 * later parts are assigned to it, and the button handlers lead back to it.
 */
#include "games/cribbage/CribbageScene.h"

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/TimerAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/CardTableTemplates.h"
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
#include "games/cribbage/CribbageAudioModel.h"
#include "games/cribbage/CribbageGameController.h"
#include "games/cribbage/CribbageHandSummaryView.h"
#include "games/cribbage/CribbagePhaseTracker.h"
#include "games/cribbage/CribbageStageTipView.h"
#include "games/cribbage/CribbageTimerView.h"
#include "games/cribbage/CribbageViewTemplates.h"

namespace cribbage {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x245C45), layout::rgb(0x163B2C), Color{0.6f, 0.9f, 0.7f, 0.14f}};
constexpr Color softInk{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color gold = layout::rgb(0xF7C948);

// The controller fits six cards across 95 % of the width and ten down the height; the height
// decides here.
constexpr Vec2 cardSize =
    cards::CardFit::intoSpace(frame.size, 0.95f, 1.0f, 6.0f, 10.0f, CribbageGameController::cardAspect).card();
constexpr float cardW = cardSize.x;
constexpr float cardH = cardSize.y;

constexpr float boardY = -78.0f;  // from the HUD's centre
constexpr float stripY = 300.0f;
constexpr float cpuY = 195.0f;
constexpr float cpuX = -200.0f;
constexpr float starterX = 110.0f;
constexpr float drawX = 205.0f;
constexpr float cpuRowY = 80.0f;
constexpr float playerRowY = -30.0f;
constexpr float rowX = -200.0f;
constexpr float rowWidth = 380.0f;
constexpr float countX = 215.0f;
constexpr float playAreaY = -95.0f;
constexpr float promptY = -130.0f;
constexpr float handY = -235.0f;
// Six cards a little apart, centred.
constexpr float handStepPct = 105.0f;
// The hand pile uses the same percentage for its spacing, so places worked out from handStep, such
// as those of the tips, meet the cards. At 105 % a twentieth of a card width is left between
// neighbours.
constexpr float handStep = cardW * handStepPct / 100.0f;
// Centre of the first card: the six stand at -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5 steps from the
// middle.
constexpr float handX = -2.5f * handStep;
constexpr float tipTextY = -320.0f;

constexpr cards::BarButtonLook barButtons{.size = {124.0f, 64.0f},
                                          .iconX = -34.0f,
                                          .iconSize = 26.0f,
                                          .textAt = {16.0f, 2.0f},
                                          .textSize = {78.0f, 40.0f},
                                          .fontSize = 22.0f};

// The first page has a list of short points in place of a body text, the other two a body text and
// no list. The fields are filled by position, so each entry must keep its empty strings and lists.
app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Cribbage",
         "Race to 71 points",
         "",
         "icon/help",
         true,
         {"Give two of your six cards to the crib", "Play cards in turn, the count never past 31",
          "Count your hand and the crib by tapping combinations"},
         "Next",
         {}},
        {"Pegging",
         "Every point is yours",
         "You and the computer play in turn. Fifteen and thirty-one score 2, pairs 2, three of a kind 6, "
         "four "
         "12, runs a point a card, and the last card of a count 1 - whoever plays the card, the points peg "
         "for "
         "you. When neither side can play, the count starts again.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Counting",
         "Find every combination",
         "Tap the cards of a combination with the starter to score it: fifteens, pairs, runs, a flush, the "
         "jack of the starter's suit. Press Next when done. What you missed is shown and costs a strike; the "
         "third strike ends the game. Undo starts the count again.",
         "",
         false,
         {},
         "Play",
         {}},
    };
    return help;
}

// Placed from the centre of its parent, and kept out of hit testing so that a text takes no tap
// meant for what lies under it.
engine::TextLabel& caption(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                           const std::string& text, float fontSize, Color color = softInk) {
    auto& label =
        layout::label(layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, size), text, fontSize, color);
    label.setRaycastTarget(false);
    return label;
}

// Both rows of played cards are made here, so their spacing, gaps and size stay alike. The caller
// changes what only one of them needs.
CardStack& row(const cards::TableKit& kit, SceneObject& parent, const char* name, float y) {
    CardStack& pile = kit.pile(parent, name, {rowX, y}, CardStack::Rule::Random, CardStack::StackType::Table);
    pile.style = CardStack::StackStyle::Horizontal;
    pile.offsetUpH = handStepPct;
    pile.offsetDownH = 35.0f;
    pile.hasGaps = true;
    pile.gapSize = 1.0f;
    pile.sceneObject().rectTransform()->setSizeDelta({rowWidth, cardH});
    return pile;
}

// The soft band behind a row of played cards that marks whose turn it is.
SceneObject& turnBand(engine::Scene& scene, SceneObject& parent, const char* name, float y) {
    // rowX is the centre of the first card, so the row begins half a card further left and its
    // middle is at -200 + 190 - cardW / 2. The band stands out 15 beyond the row at each side and
    // 9 above and below.
    auto& band = layout::rect(scene, &parent, name, {0.5f, 0.5f}, {rowX + rowWidth / 2.0f - cardW / 2.0f, y},
                              {rowWidth + 30.0f, cardH + 18.0f});
    layout::image(band, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.35f}).setRaycastTarget(false);
    band.addComponent<engine::CanvasGroup>();
    band.setActive(false);
    return band;
}

}  // namespace

// Only stores the builder; the table is made when the scene manager runs it. The closure holds the
// engine by reference, so the engine must still exist then.
void registerScenes(engine::Engine& engine) {
    engine.scenes().add(cribbageSceneName,
                        [&engine](engine::Scene& scene) { buildCribbageScene(engine, scene); });
}

void buildCribbageScene(engine::Engine& engine, engine::Scene& scene) {
    cards::TableKit kit(engine, scene, frame, look, cardSize);
    SceneObject& table = kit.table();
    // Both settings come before the first pile and bar button, which are meant to use them.
    kit.barButtonLook = barButtons;
    kit.pileDefaults.allowAnyRoot = true;

    // The game's own sounds on top of every game's.
    auto& soundsObject = scene.create("cribbageSounds");
    auto& sounds = soundsObject.addComponent<CribbageAudioModel>();
    sounds.fillFromClips(soundsObject);

    // The controller's rectangle is the whole table, the space the cards are fitted to.
    auto& game = kit.controller<CribbageGameController>(&sounds);
    game.cribbageAudio = &sounds;
    game.cardFillSpace = &game.sceneObject();
    // The button handlers run after this function has returned, so they copy this pointer instead
    // of referring to a local.
    CribbageGameController* controller = &game;

    auto& hud = kit.hud();
    // The turn bands lie under the cards.
    auto& bands = kit.layer("turnBands");
    auto& piles = kit.layer("piles");

    // The computer's hand, the starter and the draw pile.
    kit.slot(piles, "cpu", {cpuX, cpuY});
    game.cpuStack =
        &kit.pile(piles, "cpuStack", {cpuX, cpuY}, CardStack::Rule::Random, CardStack::StackType::Hand);
    game.cpuStack->style = CardStack::StackStyle::Horizontal;
    game.cpuStack->offsetUpH = 32.0f;
    game.cpuStack->offsetDownH = 32.0f;
    caption(scene, piles, "cpuCaption", {cpuX + 45.0f, cpuY + cardH / 2.0f + 14.0f}, {180.0f, 24.0f},
            "Computer", 18.0f);
    kit.slot(piles, "starter", {starterX, cpuY});
    game.flopStack = &kit.pile(piles, "flopStack", {starterX, cpuY}, CardStack::Rule::Random,
                               CardStack::StackType::Unknown);
    caption(scene, piles, "starterCaption", {starterX, cpuY + cardH / 2.0f + 14.0f}, {100.0f, 24.0f},
            "Starter", 18.0f);
    kit.slot(piles, "draw", {drawX, cpuY});
    game.drawStack =
        &kit.pile(piles, "drawStack", {drawX, cpuY}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    // Lies exactly on the draw pile, so a card in either pile is seen at the same place.
    game.dealStack =
        &kit.pile(piles, "dealStack", {drawX, cpuY}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    auto& remain = caption(scene, piles, "drawStackRemain", {drawX, cpuY - cardH / 2.0f - 16.0f},
                           {80.0f, 26.0f}, "", 22.0f, Color::white());
    remain.setFontStyle(engine::FontStyle::Bold);
    game.drawStackRemain = &remain;
    // Burned, discarded and counted cards leave the table on the left.
    game.doneStack = &kit.pile(piles, "doneStack", {-tableWidth / 2.0f - cardW, cpuY},
                               CardStack::Rule::Random, CardStack::StackType::Unknown);

    // The two rows of played cards, sharing one sequence of slots, and the running count.
    game.parentTurnCPU = &turnBand(scene, bands, "turnCPU", cpuRowY);
    game.parentTurnPlayer = &turnBand(scene, bands, "turnPlayer", playerRowY);
    game.playStackCPU = &row(kit, piles, "playStackCPU", cpuRowY);
    // Only the player's row departs from what row() set: its rule replaces Rule::Random, and its
    // cards can be moved.
    game.playStackPlayer = &row(kit, piles, "playStackPlayer", playerRowY);
    // Any card of the hand, and of the cards picked for the crib, may be lifted.
    game.playStackPlayer->rule = CardStack::Rule::CribbageHand;
    game.playStackPlayer->moveable = true;
    game.playStackPlayer->liftsSingleCard = true;
    caption(scene, piles, "countCaption", {countX, 62.0f}, {90.0f, 24.0f}, "Count", 18.0f);
    auto& count = caption(scene, piles, "labelInfoSide", {countX, 25.0f}, {90.0f, 56.0f}, "", 48.0f, gold);
    count.setFontStyle(engine::FontStyle::Bold);
    game.labelInfoSide = &count;
    game.playArea = &kit.placed(table, "playArea", {0.0f, playAreaY}, {tableWidth, 2.0f});

    auto& prompt =
        caption(scene, table, "labelInfoTop", {0.0f, promptY}, {440.0f, 64.0f}, "", 30.0f, Color::white());
    prompt.setFontStyle(engine::FontStyle::Bold);
    game.labelInfoTop = &prompt;

    // The player's hand.
    game.handStack = &kit.pile(piles, "handStack", {handX, handY}, CardStack::Rule::CribbageHand,
                               CardStack::StackType::Hand);
    game.handStack->style = CardStack::StackStyle::Horizontal;
    game.handStack->offsetUpH = handStepPct;
    game.handStack->offsetDownH = handStepPct;
    game.handStack->moveable = true;
    game.handStack->liftsSingleCard = true;
    // Wide enough for six cards at their own spacing.
    game.handStack->sceneObject().rectTransform()->setSizeDelta({6.0f * handStep, cardH});

    // Lies over both rows of played cards: it reaches from y -55 to 115, and the rows are centred
    // at 80 and -30.
    game.handSummaryView = &buildCountingPanel(scene, table, {-30.0f, 30.0f}, {420.0f, 170.0f});

    // The round banner over the empty play area.
    auto& banner = kit.placed(table, "roundParent", {0.0f, 30.0f}, {300.0f, 150.0f});
    banner.addComponent<engine::CanvasGroup>();
    layout::image(banner, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.55f}).setRaycastTarget(false);
    auto& roundLabel =
        caption(scene, banner, "roundLabel", {0.0f, 14.0f}, {280.0f, 100.0f}, "", 40.0f, Color::white());
    roundLabel.setFontStyle(engine::FontStyle::Bold);
    game.roundLabel = &roundLabel;
    // The four dots stand at x -45, -15, 15 and 45, even about the middle of the banner.
    // roundMarkers keeps them from left to right, so an index matches its dot.
    for (int i = 0; i < 4; ++i) {
        auto& marker = kit.placed(banner, "roundMarker" + std::to_string(i),
                                  {-45.0f + 30.0f * static_cast<float>(i), -50.0f}, {18.0f, 18.0f});
        layout::image(marker, "ui/dot", gold).setRaycastTarget(false);
        game.roundMarkers.emplace_back(&marker);
    }
    game.roundParent = &banner;

    // The four buttons are 124 wide and stand 132 apart, which leaves 8 between them. The outer
    // ones end at 198 + 62 = 260, so a wider button or step soon runs off the 540 wide table.
    auto& bar = kit.bottomBar();
    game.undoBtn = &kit.barButton(bar, "undo", {-198.0f, 0.0f}, "icon/back", "Undo");
    game.undoBtn->onClick().add([controller] { controller->requestUndo(); });
    kit.barButton(bar, "help", {-66.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    kit.barButton(bar, "end", {66.0f, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });
    auto& next = kit.barButton(bar, "next", {198.0f, 0.0f}, "", "Next");
    next.onClick().add([controller] { controller->requestNext(); });
    game.nextBtn = &next;
    // If the button has no label below it, nextBtnLabel keeps the value it had.
    if (auto* label = next.sceneObject().getComponentInChildren<engine::TextLabel>(true))
        game.nextBtnLabel = label;
    game.nextBtnColorOn = kit.buttonInk;
    // The same ink at 30 % opacity, so the label keeps its hue when it is dimmed.
    game.nextBtnColorOff = Color{kit.buttonInk.r, kit.buttonInk.g, kit.buttonInk.b, 0.3f};

    game.dragStack = &kit.dragPile(kit.inPlay(game));
    auto& tipsLayer = kit.layer("tips");
    auto& fx = kit.layer("fx");

    auto& timer = buildPegBoard(scene, hud, fx, *kit.parts().timerSounds, {0.0f, boardY}, 520.0f);
    // Centred halfway between the lower edge of the hand's cards and the top of the bar.
    timer.sweepBand = &kit.placed(table, "sweepBand", {0.0f, (handY - cardH / 2.0f + frame.barTop()) / 2.0f},
                                  {tableWidth, 60.0f});
    // The pegging bubbles rise from the running count at the table's right edge: they start to
    // its left.
    timer.bonusMove.z = -140.0f;
    // Both fields point at the same timer, so they have to be changed together.
    game.timerView = &timer;
    game.cribbageTimerView = &timer;
    kit.pauseButton(hud, game);
    game.phaseTracker = &buildPhaseStrip(scene, table, {-70.0f, stripY}, 380.0f);

    // Has to follow the Next button, which stands at x 198 in the bar: moving the button means
    // moving this point too.
    const Vec2 nextAt{198.0f, frame.barY};
    // With handX as the first card, the two hand points are the second and the fourth card, and
    // the single point between them is the third.
    game.tipView = &buildStageTips(scene, tipsLayer, engine.pictures(), engine.store(),
                                   {{handX + handStep, handY}, {handX + 3.0f * handStep, handY}, nextAt},
                                   {handX + 2.0f * handStep, handY}, {0.0f, tipTextY});

    kit.popups(game, helpPages(), "Your points so far count, with their time bonus.", &sounds);
    buildCribbageSummary(engine, scene, kit.popupLayer(), *kit.parts().summarySounds, game);
}

}  // namespace cribbage
