/*
 * Builds the poker scene from constants measured from the middle of the table, then hands the
 * finished piles and views to one game controller, whose fields are the meeting point of the whole
 * build. registerScenes stores a callback that runs buildPokerScene with the engine and a scene.
 * The build goes from sounds and controller to piles, then clock, tip and pop-ups, because later
 * steps take objects that earlier ones made. It ends by asking pokerSceneFault whether the views
 * have the parts the game counts on, and logs the answer if there is one.
 */
#include "games/poker/PokerScene.h"

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "cards/game/CardFit.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/poker/PokerArt.h"
#include "games/poker/PokerAudioModel.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerPregameTipView.h"
#include "games/poker/PokerScoreSummaryView.h"
#include "games/poker/PokerStackView.h"
#include "games/poker/PokerTimerView.h"
#include "games/poker/PokerViewTemplates.h"

namespace poker {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame;
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x6B1E2E), layout::rgb(0x461320), Color{1.0f, 0.75f, 0.6f, 0.12f}};

// The controller fits its cards to the whole table, six across 95 % of its width and eight
// down 95 % of its height; the height decides.
constexpr float fitCardHCount = 6.0f;
constexpr float fitCardVCount = 8.0f;
// Worked out at compile time and then used both for the kit and for the positions below, so a
// change of the fit moves the piles, slots and tap targets along with the card size.
constexpr Vec2 cardSize = cards::CardFit::intoSpace(frame.size, 0.95f, 0.95f, fitCardHCount, fitCardVCount).card();
constexpr float cardW = cardSize.x;
constexpr float cardH = cardSize.y;
// The second card of a hand shows the top part of the first.
constexpr float handStep = 0.55f;

// Positions count from the centre of the table with y growing upwards, so the shared row at 268
// lies above the hands at 100, and the play cards at -178 lie below them.
constexpr float sharedY = 268.0f;
// One card width plus a gap of 10, so neighbouring shared cards do not touch.
constexpr float sharedStep = cardW + 10.0f;
constexpr float handTopY = 100.0f;
constexpr float handStep2 = cardH * handStep;
// Four columns 130 apart and symmetrical about the middle. The index in this array is also the
// number passed to tapStack and the place in tableStacks.
constexpr float handX[] = {-195.0f, -65.0f, 65.0f, 195.0f};
constexpr float playY = -178.0f;
constexpr float playX[] = {-55.0f, 55.0f};
constexpr float stockX = -195.0f;

// The pages are plain literals. The scores, multipliers and card counts in the text are typed in
// and not read from the session, so a change to the scoring rules has to be repeated here by hand.
app::InstructionsContent helpPages() {
    app::InstructionsContent help;
    help.pages = {
        {"Poker Solitaire",
         "Four stages of 13 cards",
         "",
         "icon/help",
         true,
         {"Place each play card on one of your four hands", "Tap a hand, or drag the card onto it",
          "Two cards to each hand"},
         "Next",
         {}},
        {"Shared cards",
         "Five for every hand",
         "Every stage deals five shared cards face down. They turn up as you place your cards. When all "
         "four hands hold two cards, each scores as the best five-card poker hand of its two cards and the "
         "five shared cards.",
         "",
         false,
         {},
         "Next",
         {}},
        {"Scoring",
         "Hands, high cards and kickers",
         "A pair scores 75, two pair 175, up to 4,000 for a royal flush, plus its high card and kicker. "
         "Stage 3 counts 1.25 times and stage 4 1.5 times. Undo takes back your last card of a stage; "
         "seconds left add a time bonus.",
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
    // The callback keeps a reference to the engine, so the engine must outlive the scene manager's
    // use of it. The builder gets its scene as an argument when the callback runs.
    engine.scenes().add(pokerSceneName, [&engine](engine::Scene& scene) { buildPokerScene(engine, scene); });
}

// Checks the tip, then the summary, then the stage display, and returns the first fault found, so
// a second one shows up after the first is mended. A view that is not set is passed over and not
// reported.
std::string pokerSceneFault(const PokerGameController& game) {
    if (game.tipView) {
        const std::string fault = PokerPregameTipView::placesFault(game.tipView->pointerPositions.size());
        if (!fault.empty()) return fault;
    }
    // The count must match exactly because a row's place decides its hand type: row j shows type 9
    // - j. Both lists are checked since the summary uses the same index for a row and its view.
    if (game.pokerSummaryView && (game.pokerSummaryView->handViews.size() != PokerGameSession::handTypeCount ||
                                  game.pokerSummaryView->handViewRows.size() != PokerGameSession::handTypeCount))
        return "the poker summary needs one hand row per hand type (10)";
    // A lower limit is enough here, unlike for the summary: additional pips are accepted, fewer
    // than one per stage are not.
    if (game.pokerTimerView && (game.pokerTimerView->stageChildren.size() < PokerGameSession::stageCount ||
                                game.pokerTimerView->stageParents.size() < PokerGameSession::stageCount))
        return "the poker display needs a pip per stage (4)";
    return "";
}

void buildPokerScene(engine::Engine& engine, engine::Scene& scene) {
    PokerArt::registerPictures(engine.pictures());
    cards::TableKit kit(engine, scene, frame, look, cardSize);
    SceneObject& table = kit.table();

    // The sounds come before the controller because the kit takes them as an argument when it
    // makes the controller.
    auto& soundsObject = layout::stretched(scene, &table, "pokerSounds");
    auto& sounds = soundsObject.addComponent<PokerAudioModel>();
    sounds.fillFromClips(soundsObject);

    auto& game = kit.controller<PokerGameController>(&sounds);
    game.pokerAudioModel = &sounds;
    // The same counts that cardSize was computed from. If the two differed, the controller would
    // fit its cards to another size than the slots and targets laid out here.
    game.fitCardHCount = fitCardHCount;
    game.fitCardVCount = fitCardVCount;
    game.optimalHandColorDefault = Color{1.0f, 1.0f, 1.0f, 1.0f};
    game.optimalHandColorHit = layout::rgb(0xF5C542);
    game.optimalHandColorMissed = Color{0.75f, 0.75f, 0.78f, 1.0f};
    game.optimalHandAlpha = 0.9f;
    // The button callbacks below copy this pointer. They are called long after this function has
    // returned, so they must not capture the local reference by reference.
    PokerGameController* controller = &game;
    game.cardFillSpace = &kit.layer("cardFillSpace");

    auto& hud = kit.hud();
    auto& piles = kit.layer("piles");

    // The hands' tap targets lie under their cards: an empty hand is tapped here, a card on a
    // hand answers the tap itself.
    const float handLength = cardH * (1.0f + handStep) + 8.0f;
    // The centre is chosen so that the upper edge of the area meets the upper edge of the first
    // card. With a card height of 100 the length is 163 and the middle 100 + 50 - 81.5 = 68.5, so
    // the area runs from 150 down to -13, while the second card ends at -5.
    const float handMidY = handTopY + cardH / 2.0f - handLength / 2.0f;
    // The targets are added to the layer before the piles, which keeps them beneath the cards.
    // Moving this loop after the one that makes the hands would change that order.
    for (int i = 0; i < 4; ++i) {
        // Wider than the card by 12 on each side and longer than the hand area by 8 at each end,
        // so a tap slightly beside a hand still counts.
        auto& target = kit.placed(piles, "handTarget" + std::to_string(i), {handX[i], handMidY},
                                  {cardW + 24.0f, handLength + 16.0f});
        layout::image(target, "ui/panel", Color{1.0f, 1.0f, 1.0f, 0.06f});
        // The hand number is captured by value, since each button needs its own number after the
        // loop variable has gone.
        target.addComponent<engine::Button>().onClick().add([controller, i] { controller->tapStack(i); });
    }

    // Subtracting 2 centres the row: the five cards stand at -2, -1, 0, 1 and 2 steps from the
    // middle.
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{sharedStep * (static_cast<float>(i) - 2.0f), sharedY};
        kit.slot(piles, "shared" + std::to_string(i), at);
        game.sharedStacks.emplace_back(
            &kit.pile(piles, "shared" + std::to_string(i), at, CardStack::Rule::Poker, CardStack::StackType::Foundation));
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{handX[i], handTopY};
        // The view is centred on the whole two-card area, while the pile starts at its first card,
        // hence the two different heights. View and pile are appended in the same round, so one
        // index finds both.
        game.tableStackViews.emplace_back(
            &buildStackView(scene, engine.pictures(), piles, "handView" + std::to_string(i), {handX[i], handMidY},
                            {cardW + 10.0f, handLength}, handLength / 2.0f + 22.0f));
        CardStack& hand = kit.pile(piles, "hand" + std::to_string(i), at, CardStack::Rule::Poker,
                                   CardStack::StackType::Table);
        hand.style = CardStack::StackStyle::Vertical;
        // The pile takes its offset in hundredths of a card, so the fraction 0.55 becomes 55. This
        // must agree with handStep in handLength, or the target and the cards would no longer
        // cover the same area.
        hand.offsetUpV = handStep * 100.0f;
        hand.offsetDownV = handStep * 100.0f;
        hand.freeStackCards = 2;
        // Taller than its two cards: the controller limits a hand to its rectangle less a card.
        hand.sceneObject().rectTransform()->setSizeDelta({cardW, handLength + cardH});
        game.tableStacks.emplace_back(&hand);
        // The link is made after the pile exists, and back() is the view appended earlier in this
        // same round.
        game.tableStackViews.back()->stack = &hand;
    }
    for (int i = 0; i < 2; ++i) {
        const Vec2 at{playX[i], playY};
        kit.slot(piles, "play" + std::to_string(i), at);
        game.playStackViews.emplace_back(
            &buildStackView(scene, engine.pictures(), piles, "playView" + std::to_string(i), at, cardSize, cardH / 2.0f + 20.0f));
        CardStack& play = kit.pile(piles, "play" + std::to_string(i), at, CardStack::Rule::Poker,
                                   CardStack::StackType::Hand);
        // Only the waiting play cards are ever lifted.
        play.moveable = true;
        game.playStacks.emplace_back(&play);
        game.playStackViews.back()->stack = &play;
    }
    kit.slot(piles, "stock", {stockX, playY});
    game.drawStack = &kit.pile(piles, "drawStack", {stockX, playY}, CardStack::Rule::Poker, CardStack::StackType::Unknown);
    // With both offsets at zero the stock's cards lie exactly on top of each other and look like
    // one card, so the label below it has to tell how many are left.
    game.drawStack->offsetDownV = 0.0f;
    game.drawStack->offsetDownH = 0.0f;
    auto& remain = layout::label(kit.placed(piles, "drawStackRemain", {stockX, playY - cardH / 2.0f - 18.0f}, {90.0f, 28.0f}),
                                 "", 20.0f, Color{1.0f, 1.0f, 1.0f, 0.8f});
    game.drawStackRemain = &remain;
    // At -700 this pile lies below the lower edge of a 960 high table, which is at -480, so cards
    // dealt from it come in from outside the picture. The pile for finished cards stands beyond
    // the right edge in the same way, at 420 against 270.
    game.dealStack = &kit.pile(piles, "dealStack", {0.0f, -700.0f}, CardStack::Rule::Poker, CardStack::StackType::Unknown);
    game.doneStack = &kit.pile(piles, "doneStack", {420.0f, sharedY}, CardStack::Rule::Poker, CardStack::StackType::Unknown);
    // Made after the piles that cards are lifted from, as the last pile in this layer. Its rule is
    // set separately because dragPile takes none.
    game.dragStack = &kit.dragPile(piles);
    game.dragStack->rule = CardStack::Rule::Poker;

    // The stage's best possible hand, under the play cards: the tip that shares the place is
    // gone by the time a stage is scored.
    auto& optimal = kit.placed(table, "optimalHand", {0.0f, -300.0f}, {330.0f, 40.0f});
    game.optimalHandParent = &optimal;
    auto& optimalTitle = layout::label(kit.placed(optimal, "title", {0.0f, 11.0f}, {330.0f, 18.0f}),
                                       "BEST POSSIBLE HAND", 14.0f, Color::white());
    optimalTitle.setFontStyle(engine::FontStyle::Bold);
    game.optimalHandTitle = &optimalTitle;
    // The text starts empty because the hand is known only when a stage is scored. Title and text
    // sit at 11 and -9 so that both lines fit into the parent's height of 40.
    game.optimalHandText = &layout::label(kit.placed(optimal, "text", {0.0f, -9.0f}, {330.0f, 24.0f}), "", 20.0f,
                                          Color::white());
    auto& hit = kit.placed(optimal, "hit", {-150.0f, 0.0f}, {26.0f, 26.0f});
    // A decoration only: without raycasts it cannot take a tap meant for something under it.
    layout::image(hit, "icon/star", layout::rgb(0xF5C542)).setRaycastTarget(false);
    game.optimalHandHitParent = &hit;

    kit.undoHelpEndButtons(kit.bottomBar(), game);

    kit.inPlay(game);
    auto& fx = kit.layer("fx");

    auto& timer = cards::buildHudClock<PokerTimerView>(scene, hud, fx, *kit.parts().timerSounds);
    fillPokerTimerView(scene, timer, hud, table, {-240.0f, -58.0f}, {0.0f, 170.0f});
    // One clock object is stored in two fields, so code working with the general timer and code
    // working with the poker stage display reach the same state.
    game.timerView = &timer;
    game.pokerTimerView = &timer;
    kit.pauseButton(hud, game);

    // Two drags: the first play card to the second hand, then the second play card to the third
    // hand. The piles must already exist, as their own objects serve as the places.
    std::vector<SceneObject*> places{&game.playStacks[0]->sceneObject(), &game.tableStacks[1]->sceneObject(),
                                     &game.playStacks[1]->sceneObject(), &game.tableStacks[2]->sceneObject()};
    game.tipView = &buildPregameTip(scene, table, engine.pictures(), -320.0f, places);

    kit.popups(game, helpPages(), "Your score so far counts, with its time bonus.", &sounds);
    // Comes after the pop-ups and before the check, which skips a summary that is not yet set and
    // would then miss a wrong number of rows.
    buildPokerSummary(engine, scene, kit.popupLayer(), *kit.parts().summarySounds, game);

    // A fault is logged and nothing more: the scene stays as built, and the message names the
    // scene so the log shows where to look.
    if (const std::string fault = pokerSceneFault(game); !fault.empty())
        engine::Log::error(std::string(pokerSceneName) + ": " + fault);
}

}  // namespace poker
