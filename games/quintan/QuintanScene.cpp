/*
 * Builds the Quintan table in code: sizes are worked out at compile time, helpers create the rows,
 * the hand, the piles and the buttons, and buildQuintanScene calls them in the order their
 * pointers need. The sound model comes first because the controller is made with it, then the
 * score card, whose outline and flare are filled in when the hand is built. The helpers leave
 * pointers to what they make in the controller, the score card or the row, which use them during
 * play. Taps travel back through button handlers that hold raw pointers to the controller or the
 * row.
 */
#include "games/quintan/QuintanScene.h"

#include <array>
#include <string>
#include <utility>

#include "app/home/HomeProducts.h"
#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/HapticAnim.h"
#include "cards/game/CardFit.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GamePopupTemplates.h"
#include "cards/game/TableKit.h"
#include "cards/table/CardStack.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/DestroyFuse.h"
#include "foundation/tween/ScreenShakeUI.h"
#include "games/quintan/QuintanAudioModel.h"
#include "games/quintan/QuintanGameController.h"
#include "games/quintan/QuintanScoreCard.h"
#include "games/quintan/QuintanScoreSlot.h"

namespace quintan {

namespace layout = app::layout;
using cards::CardStack;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableFrame frame = cards::portraitFrame.withBarY(-420.0f);
constexpr float tableWidth = frame.width();
constexpr cards::TableLook look{layout::rgb(0x173F5F), layout::rgb(0x0E2A40), Color{0.5f, 0.8f, 0.95f, 0.15f}, 100.0f};
constexpr Color softInk{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color gold = layout::rgb(0xE8A93A);

// The controller fits the card to the whole table: 95 % of its width over six cards, its
// height over eight; the width decides. The piles, their outlines and the markers are placed
// by the room a card has down, a little more than the card's own height.
constexpr float fitAcross = 6.0f;
constexpr float fitDown = 8.0f;
constexpr cards::CardFit fit = cards::CardFit::intoSpace(frame.size, 0.95f, 1.0f, fitAcross, fitDown);
constexpr float cardW = fit.card().x;
constexpr float cardH = fit.tallest;
constexpr float handGapPct = 12.0f;
// The distance between neighbouring card centres is one card width plus a 12 % gap, so a card 100
// wide would step 112. The controller is given the same handGapPct; changing one without the other
// would move the cards away from their outline and markers.
constexpr float handStep = cardW * (1.0f + handGapPct / 100.0f);

// The score card: three columns of five rows.
constexpr float rowTopY = 350.0f;
// Tiles are 64 high, so a step of 70 leaves 6 between rows. The five rows sit at 350, 280, 210,
// 140 and 70, and the lowest tile ends at 38, above the prompt line, whose top is at 19.
constexpr float rowStep = 70.0f;
constexpr Vec2 tileSize{168.0f, 64.0f};
// Indexed by RowPlace::column, which must therefore stay within 0 to 2. Tiles 168 wide and 176
// apart leave 8 between columns, and the card spans 520 in all.
constexpr float columnX[] = {-176.0f, 0.0f, 176.0f};
constexpr float promptY = 4.0f;
constexpr float handY = -110.0f;
// Badge centres lie 16 below the card's lower edge; at their height of 22 the badges start 5 under
// the card.
constexpr float markerY = handY - cardH / 2.0f - 16.0f;
constexpr float pilesY = -292.0f;
// The Discard button is 60 high here and covers -292 to -232. The Score it button at -336 is 46
// high and covers -359 to -313, so 21 stays free between the two.
constexpr float discardY = -262.0f;
constexpr float scoreNowY = -336.0f;

// The row's place on the card: upper rows down the left, the runs and the royal flush with the
// two bonus rows down the right.
struct RowPlace {
    HandType type;
    int column;
    int row;
};
// The order here is the order in which the slots are created, stored in the card and played in the
// intro. It is not the enum's order: HandRandom (12) closes the middle column, before
// HandStraightSm (9). A slot must therefore be found by its handType, as QuintanScoreCard::getSlot
// does, and not by using the type as an index.
constexpr std::array<RowPlace, 15> rowPlaces{{
    {HandType::CardsT, 0, 0},
    {HandType::CardsJ, 0, 1},
    {HandType::CardsQ, 0, 2},
    {HandType::CardsK, 0, 3},
    {HandType::CardsA, 0, 4},
    {HandType::Hand3x, 1, 0},
    {HandType::Hand4x, 1, 1},
    {HandType::Hand5x, 1, 2},
    {HandType::HandFullHouse, 1, 3},
    {HandType::HandRandom, 1, 4},
    {HandType::HandStraightSm, 2, 0},
    {HandType::HandStraightLg, 2, 1},
    {HandType::HandRoyalFlush, 2, 2},
    {HandType::BonusUpper, 2, 3},
    {HandType::BonusLower, 2, 4},
}};

// A row whose worth depends on the cards shows what the hand would score, with a bar toward
// 450, and the upper bonus row the upper total on its way there; a fixed row shows its points,
// and a cross where the hand would burn it.
bool hasPreviewGroup(HandType type) {
    // BonusLower is on neither side of the split: it is missing from this list, and buildRow gives
    // the burn cross to hand rows alone, so that row ends up with just its score label.
    return type == HandType::CardsT || type == HandType::CardsJ || type == HandType::CardsQ ||
           type == HandType::CardsK || type == HandType::CardsA || type == HandType::Hand3x ||
           type == HandType::Hand4x || type == HandType::HandRandom || type == HandType::BonusUpper;
}

// The display rows are no hands, so their titles are set here; the thirteen hand rows take theirs
// from the session.
std::string rowTitle(HandType type) {
    if (type == HandType::BonusUpper) return "Upper\nBonus";
    if (type == HandType::BonusLower) return "Extra\nBonus";
    return QuintanGameSession::getHandName(type);
}

engine::TextLabel& text(SceneObject& object, const std::string& value, float size, Color color, bool bold = true) {
    auto& label = layout::label(object, value, size, color);
    if (bold) label.setFontStyle(engine::FontStyle::Bold);
    return label;
}

// A short flash where a row is scored or burned, handed back to the pool when it ends.
foundation::Prefab flash(const char* name, const char* picture, Color color, float size) {
    // The prefab keeps this function and runs it when an instance is wanted, long after flash has
    // returned. Name and picture are captured as bare pointers, so callers must pass text that
    // lives as long as the prefab, such as string literals.
    return foundation::Prefab([name, picture, color, size](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect(name);
        object.rectTransform()->setSizeDelta({size, size});
        layout::image(object, picture, color).setRaycastTarget(false);
        auto& fuse = object.addComponent<foundation::DestroyFuse>();
        // The fuse switches the object off after half a second and does not destroy it, so the
        // pool can hand the same object out again. Destroying it would leave the pool with nothing
        // to reuse.
        fuse.deactivateInsteadOfDestroy = true;
        fuse.timeToLive = 0.5f;
        return object;
    });
}

// Makes a small label that starts hidden; whoever stores the returned object turns it on. The size
// of 40 x 20 suits a score row, and buildHand widens its own badges afterwards.
SceneObject& badge(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 at, const char* label,
                   Color color) {
    auto& object = layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, {40.0f, 20.0f});
    layout::image(object, "ui/button", color).setRaycastTarget(false);
    text(layout::stretched(scene, &object, "text"), label, 13.0f, layout::rgb(0x14261B));
    object.setActive(false);
    return object;
}

// Sets one colour group for each state a row can be in: open, ready with a scoring hand, ready but
// worth nothing, and used. The intro gradient runs from gold through the ready green to the open
// title colour, so its last key should follow titleBGOpen if that changes. Its alpha stays at 1
// from end to end.
void colorCard(QuintanScoreCard& card) {
    card.scoreLabelOpen = softInk;
    card.scoreLabelReadyGood = Color::white();
    card.scoreLabelReadyScratch = Color{1.0f, 1.0f, 1.0f, 0.6f};
    card.scoreLabelUsed = Color::white();
    card.cardFGOpen = gold;
    card.cardFGReadyGood = gold;
    card.cardFGReadyScratch = layout::rgb(0x7A5A6A);
    card.cardFGUsed = gold;
    card.cardBGOpen = layout::rgb(0x24577F);
    card.cardBGReadyGood = layout::rgb(0x2F7D5B);
    card.cardBGReadyScratch = layout::rgb(0x5A3A4A);
    card.cardBGUsed = layout::rgb(0x1B3247);
    card.titleBGOpen = layout::rgb(0x1A4466);
    card.titleBGUsed = layout::rgb(0x142636);
    card.scoreUsedBG = layout::rgb(0x0E2A40);
    card.introSlotGradient.setKeys({{gold, 0.0f}, {layout::rgb(0x2F7D5B), 0.5f}, {layout::rgb(0x1A4466), 1.0f}},
                                   {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

QuintanScoreSlot& buildRow(engine::Scene& scene, const cards::TableKit& kit, SceneObject& parent,
                           const RowPlace& place, const foundation::Prefab& fxScore) {
    // Rows count downward from the top, so row 3 of column 2 lands at (176, 350 - 3 x 70) = (176,
    // 140).
    const Vec2 at{columnX[place.column], rowTopY - rowStep * static_cast<float>(place.row)};
    auto& tile = kit.placed(parent, "row" + std::to_string(static_cast<int>(place.type)), at, tileSize);
    auto& slot = tile.addComponent<QuintanScoreSlot>();
    slot.handType = place.type;
    const bool display = slot.isDisplayRow();

    auto& back = layout::image(tile, "ui/button", Color::white());
    // The background is what catches a tap on the row. Display rows switch it off and get no
    // Button further down, so they cannot be chosen for a hand.
    back.setRaycastTarget(!display);
    slot.graphicBG.emplace_back(&back);
    const float titleW = 64.0f;
    // The tile's 168 is shared out as a 3 margin, the 64 title, a 3 gap and 98 for the score.
    // Measured from the tile's centre, the title runs from -81 to -17 and the score area, centred
    // at 35, from -14 to 84.
    const float scoreW = tileSize.x - titleW - 6.0f;
    const float scoreX = (titleW + 6.0f) / 2.0f;
    auto& title = layout::rect(scene, &tile, "title", {0.5f, 0.5f}, {-tileSize.x / 2.0f + titleW / 2.0f + 3.0f, 0.0f},
                               {titleW, tileSize.y - 8.0f});
    slot.imageTitleBg = &layout::image(title, "ui/button", Color::white());
    slot.imageTitleBg->setRaycastTarget(false);
    auto& titleText = text(layout::stretched(scene, &title, "text"), rowTitle(place.type), 17.0f, Color::white());
    titleText.setRaycastTarget(false);

    auto& scoreArea = layout::rect(scene, &tile, "score", {0.5f, 0.5f}, {scoreX, 0.0f}, {scoreW, tileSize.y - 8.0f});
    slot.imageScoreBg = &layout::image(layout::stretched(scene, &scoreArea, "scoreBg"), "ui/white",
                                       Color{0.0f, 0.0f, 0.0f, 0.18f});
    slot.imageScoreBg->setRaycastTarget(false);
    slot.imageScoreBtn = &layout::image(layout::stretched(scene, &scoreArea, "tapMe"), "ui/button", gold);
    slot.imageScoreBtn->setRaycastTarget(false);
    // The tap-me button takes the look's foreground: gold where the hand scores, dull where it
    // would score nothing or burn the row.
    slot.graphicFG.emplace_back(slot.imageScoreBtn);
    // Hidden at first, because no hand is waiting to be scored when the row is built.
    slot.imageScoreBtn->sceneObject().setActive(false);
    slot.labelScore = &text(layout::stretched(scene, &scoreArea, "points"), "", 24.0f, softInk);
    // The slot's optional pointers are set according to the row's kind: a preview group for rows
    // whose worth varies, a burn cross for hand rows with fixed points. Code that uses
    // parentPreview or imageBurn has to expect the other kind of row, where the pointer is left
    // unset here.
    if (hasPreviewGroup(place.type)) {
        auto& group = layout::stretched(scene, &scoreArea, "preview");
        slot.parentPreview = &group;
        slot.labelPreview = &text(layout::rect(scene, &group, "value", {0.5f, 0.5f}, {0.0f, 5.0f}, {scoreW, 32.0f}),
                                  "0", 24.0f, Color::white());
        auto& bar = layout::rect(scene, &group, "bar", {0.5f, 0.0f}, {0.0f, 8.0f}, {scoreW - 16.0f, 6.0f});
        layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
        slot.imagePreviewFill = &layout::image(layout::stretched(scene, &bar, "fill"), "ui/white", gold);
        slot.imagePreviewFill->setRaycastTarget(false);
        slot.imagePreviewFill->setFillMethod(engine::Image::FillMethod::Horizontal);
        slot.imagePreviewFill->setFillAmount(0.0f);
    } else if (!display) {
        auto& burn = layout::rect(scene, &scoreArea, "burn", {0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f});
        layout::image(burn, "icon/close", Color{1.0f, 0.55f, 0.5f, 0.9f}).setRaycastTarget(false);
        burn.setActive(false);
        slot.imageBurn = &burn;
    }
    if (!display) {
        slot.fxScore = fxScore;
        // Both bonus badges share one place, so showing the two together would cover one with the
        // other. Centred 28 above the tile's middle and 20 high, a badge reaches 38, which is 6
        // past the tile's top and just touches the row above.
        slot.bonusMarkerRoyal = &badge(scene, tile, "bonusRoyal", {tileSize.x / 2.0f - 22.0f, tileSize.y / 2.0f - 4.0f},
                                       "+RF", gold);
        slot.bonusMarker5x = &badge(scene, tile, "bonus5x", {tileSize.x / 2.0f - 22.0f, tileSize.y / 2.0f - 4.0f},
                                    "+5x", gold);
        // The handler keeps a plain pointer to the slot. Slot and button are components of the
        // same tile, so they belong to one object.
        QuintanScoreSlot* row = &slot;
        tile.addComponent<engine::Button>().onClick().add([row] { row->tapSlot(); });
    }
    return slot;
}

QuintanScoreCard& buildScoreCard(engine::Scene& scene, const cards::TableKit& kit, SceneObject& table,
                                 SceneObject& fx) {
    auto& board = layout::stretched(scene, &table, "scoreCard");
    auto& card = board.addComponent<QuintanScoreCard>();
    card.fxParent = &fx;
    colorCard(card);
    card.fxBurnSlot = flash("burnFx", "ui/glow", Color{1.0f, 0.35f, 0.25f, 0.8f}, 120.0f);
    // One prefab serves all the rows: buildRow copies it into the hand rows, while the burn flash
    // is held once, by the card. Both are 120 across, wider than a row is high, so the glow
    // spreads over the neighbouring rows.
    const foundation::Prefab scored = flash("scoreFx", "ui/glow", Color{1.0f, 0.9f, 0.5f, 0.8f}, 120.0f);
    for (const RowPlace& place : rowPlaces) {
        QuintanScoreSlot& slot = buildRow(scene, kit, board, place, scored);
        card.slots.emplace_back(&slot);
    }
    // The intro runs down the card column by column, as the rows are read, quickly: fifteen
    // rows at the default 0.2 s would hold the first deal back three seconds.
    for (const auto& slot : card.slots) card.introSlots.push_back(slot);
    // showIntro waits this long after starting each row, so fifteen rows take 15 x 0.1 = 1.5 s.
    // The last row starts at 1.4 s.
    card.introSlotDelay = 0.1f;
    card.introSlotAnimTime = 0.6f;
    return card;
}

void buildHand(engine::Scene& scene, const cards::TableKit& kit, SceneObject& table, QuintanGameController& game,
               QuintanScoreCard& card) {
    // Five cards span four steps plus one card width; the extra 24 gives a border of 12 on each
    // side.
    auto& outline = kit.placed(table, "handOutline", {0.0f, handY}, {4.0f * handStep + cardW + 24.0f, cardH + 24.0f});
    card.handOutlineImage = &layout::image(outline, "ui/panel", Color{1.0f, 1.0f, 1.0f, 0.12f});
    card.handOutlineImage->setRaycastTarget(false);
    // The same span as the outline with 70 to spare on every side, so the glow shows around the
    // hand. The card's showMajorHandHighlight turns it on and off.
    auto& flare = kit.placed(table, "flare", {0.0f, handY}, {4.0f * handStep + cardW + 140.0f, cardH + 140.0f});
    layout::image(flare, "ui/glow", Color{1.0f, 0.85f, 0.35f, 0.7f}).setRaycastTarget(false);
    card.flareFX = &flare;

    auto& piles = layout::stretched(scene, &table, "piles");
    // The pile is placed at its first card, not at its middle. Starting two steps left of centre
    // puts the third of the five cards at x = 0.
    const float firstX = -2.0f * handStep;
    CardStack& hand =
        kit.pile(piles, "handStack", {firstX, handY}, CardStack::Rule::QuintanHand, CardStack::StackType::Hand);
    hand.style = CardStack::StackStyle::Horizontal;
    hand.offsetUpH = 100.0f;
    hand.offsetDownH = 100.0f;
    hand.moveable = true;
    hand.liftsSingleCard = true;
    game.handStack = &hand;

    // Half a card plus 22 in from the table's edge, so the pile's outer side keeps a margin of 22
    // whatever the card's width.
    const Vec2 drawAt{-tableWidth / 2.0f + cardW / 2.0f + 22.0f, pilesY};
    const Vec2 wasteAt{tableWidth / 2.0f - cardW / 2.0f - 22.0f, pilesY};
    kit.slot(piles, "drawStack", drawAt);
    kit.slot(piles, "wasteStack", wasteAt);
    game.drawStack = &kit.pile(piles, "drawStack", drawAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.wasteStack = &kit.pile(piles, "wasteStack", wasteAt, CardStack::Rule::Random, CardStack::StackType::Waste);
    // Discard, done and waste piles lie on the same spot, so the one outline drawn for wasteStack
    // serves all three.
    game.discardStack =
        &kit.pile(piles, "discardStack", wasteAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    game.doneStack = &kit.pile(piles, "doneStack", wasteAt, CardStack::Rule::Random, CardStack::StackType::Unknown);
    CardStack& drag = kit.pile(table, "dragStack", {0.0f, 0.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    drag.style = CardStack::StackStyle::Horizontal;
    game.dragStack = &drag;

    auto& markers = layout::stretched(scene, &table, "markers");
    for (int i = 0; i < QuintanGameController::handSize; ++i) {
        const Vec2 at{firstX + handStep * static_cast<float>(i), markerY};
        // Index i in both marker lists stands for the i-th place in the hand, so the lists must
        // keep handSize entries in this order. HELD and WILD share the same spot. The name comes
        // from a temporary string that ends with this call, which is enough for badge but would
        // not be for flash.
        game.heldCardParents.emplace_back(
            &badge(scene, markers, ("held" + std::to_string(i)).c_str(), at, "HELD", gold));
        game.wildCardParents.emplace_back(
            &badge(scene, markers, ("wild" + std::to_string(i)).c_str(), at, "WILD", layout::rgb(0x8FE3CF)));
    }
    for (const auto& marker : game.heldCardParents)
        marker->rectTransform()->setSizeDelta({64.0f, 22.0f});
    for (const auto& marker : game.wildCardParents)
        marker->rectTransform()->setSizeDelta({64.0f, 22.0f});
}

void buildControls(engine::Scene& scene, const cards::TableKit& kit, SceneObject& table, QuintanGameController& game) {
    QuintanGameController* controller = &game;
    auto& tapInfo = layout::stretched(scene, &table, "tapInfo");
    // The prompt and the Score it button hang under this one parent, so switching it off takes
    // both away together.
    game.tapInfoParent = &tapInfo;
    auto& tapLine = kit.placed(tapInfo, "tapCardLabel", {0.0f, promptY}, {500.0f, 30.0f});
    text(tapLine, "Tap the cards you want to keep", 22.0f, softInk);
    game.tapCardLabel = &tapLine;
    auto& scoreNow = kit.placed(tapInfo, "scoreNow", {0.0f, scoreNowY}, {190.0f, 46.0f});
    layout::image(scoreNow, "ui/button", Color{0.93f, 0.96f, 0.93f, 1.0f});
    text(layout::stretched(scene, &scoreNow, "text"), "Score it", 22.0f, layout::rgb(0x14261B));
    // The press is a request: the controller decides whether the hand may be played at that
    // moment.
    scoreNow.addComponent<engine::Button>().onClick().add([controller] { controller->requestPlayHand(); });

    auto& playNow = layout::stretched(scene, &table, "playNow");
    text(kit.placed(playNow, "text", {0.0f, promptY}, {500.0f, 30.0f}), "Tap a row to score your hand", 22.0f, gold);
    // This prompt has the same position as the "Tap the cards" line, so it starts hidden; the two
    // are meant to take turns.
    playNow.setActive(false);
    game.playNowParent = &playNow;

    auto& discard = kit.placed(table, "discard", {0.0f, discardY}, {190.0f, 60.0f});
    layout::image(discard, "ui/button", layout::buttonGreen);
    // The caption is moved 18 to the left to make room for the two small cards. It ends at 42, the
    // cards cover 46 to 66 and 66 to 86, and the button itself reaches 95.
    text(layout::rect(scene, &discard, "text", {0.5f, 0.5f}, {-18.0f, 0.0f}, {120.0f, 40.0f}), "Discard", 24.0f,
         layout::rgb(0x14261B));
    auto icon = [&](const char* name, float x) -> SceneObject& {
        auto& object = layout::rect(scene, &discard, name, {0.5f, 0.5f}, {x, 0.0f}, {20.0f, 28.0f});
        layout::image(object, "back/green", Color::white()).setRaycastTarget(false);
        return object;
    };
    game.discardBtnCard1 = &icon("discardLeft1", 56.0f);
    game.discardBtnCard2 = &icon("discardLeft2", 76.0f);
    auto& discardButton = discard.addComponent<engine::Button>();
    discardButton.onClick().add([controller] { controller->requestDiscard(); });
    game.discardBtn = &discardButton;
}

// Takes over the page list and relabels the button of its last page, leaving the other pages'
// buttons as they came. An empty list is passed on unchanged, since back() on it would be
// undefined.
app::InstructionsContent pages(std::vector<app::InstructionPageContent> list, const char* lastButton) {
    app::InstructionsContent content;
    content.pages = std::move(list);
    if (!content.pages.empty()) content.pages.back().buttonLabel = lastButton;
    return content;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    // The builder is stored and holds the engine by reference, so the engine has to outlive its
    // scene manager's use of it.
    engine.scenes().add(quintanSceneName, [&engine](engine::Scene& scene) { buildQuintanScene(engine, scene); });
}

void buildQuintanScene(engine::Engine& engine, engine::Scene& scene) {

    cards::TableKit kit(engine, scene, frame, look, {cardW, cardH});
    SceneObject& popups = kit.popupLayer();
    SceneObject& table = kit.table();
    const cards::CardTableParts& parts = kit.parts();

    // The shared table sounds, and Quintan's own on top.
    auto& sounds = scene.create("quintanSounds");
    auto& audio = sounds.addComponent<QuintanAudioModel>();
    audio.copyFrom(*parts.audio);
    audio.pregameMusic = parts.audio->pregameMusic;
    audio.gameMusic = parts.audio->gameMusic;
    audio.solvedStack = parts.audio->solvedStack;
    audio.gameCompleteBonus = parts.audio->gameCompleteBonus;
    // Has to come before the swap below, which exchanges whatever clips the two fields hold at
    // that moment.
    audio.fillFromClips(sounds);
    // A card that becomes held plays tapUnHoldCard: it takes the rising click, and its release
    // the falling one.
    std::swap(audio.tapHoldCard, audio.tapUnHoldCard);

    auto& game = kit.controller<QuintanGameController>(&audio);
    game.cardFillSpace = &game.sceneObject();
    // These are the numbers the constants above were computed from. With other values the
    // controller would size the cards differently from the outlines, piles and markers already
    // placed for cardW and cardH.
    game.fitCardHCount = fitAcross;
    game.fitCardVCount = fitDown;
    game.handGapPct = handGapPct;

    auto& hud = kit.hud();
    auto& fx = kit.layer("fx");
    QuintanScoreCard& card = buildScoreCard(scene, kit, table, fx);
    game.scoreCard = &card;
    buildHand(scene, kit, table, game, card);
    buildControls(scene, kit, table, game);

    auto& shake = table.addComponent<foundation::ScreenShakeUI>();
    // Just the score card is listed, so the hand, piles and buttons keep still while it shakes.
    shake.shakeParents.emplace_back(&card.sceneObject());

    auto& haptics = scene.create("haptics");
    auto& royal = haptics.addComponent<app::HapticAnim>();
    // Impacts and frames are lists of equal length, here three and three; an impact added to one
    // needs a frame in the other. The five-of-a-kind pattern below has four heavy impacts, 6
    // frames apart instead of 8.
    royal.impacts = {app::AudioModel::Impact::Heavy, app::AudioModel::Impact::Medium, app::AudioModel::Impact::Heavy};
    royal.frames = {0, 8, 16};
    game.hapticAnimRoyalFlush = &royal;
    auto& five = haptics.addComponent<app::HapticAnim>();
    five.impacts = {app::AudioModel::Impact::Heavy, app::AudioModel::Impact::Heavy, app::AudioModel::Impact::Heavy,
                    app::AudioModel::Impact::Heavy};
    five.frames = {0, 6, 12, 18};
    game.hapticAnim5x = &five;

    auto& bar = kit.bottomBar();
    QuintanGameController* controller = &game;
    kit.barButton(bar, "help", {-172.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    kit.barButton(bar, "guide", {0.0f, 0.0f}, "icon/star", "Scores").onClick().add([controller] {
        controller->viewScoreGuide();
    });
    kit.barButton(bar, "end", {172.0f, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });

    kit.inPlay(game);
    auto& timer = cards::buildHudClock(scene, hud, fx, *parts.timerSounds);
    game.timerView = &timer;
    kit.pauseButton(hud, game);

    // Help and score guide both draw their pages from this product entry: its rules end in a
    // "Play" button, its scoring pages in "Close".
    const app::HomeProduct& product = app::homeProduct(app::AppModel::GameConfig::Quintan);
    cards::buildGameHelp(engine, scene, popups, pages(product.rules, "Play"), game);
    auto guide = app::buildInstructionsView(scene, &popups, engine.pictures(), pages(product.scoring, "Close"));
    game.scoreGuideView = guide.view;
    cards::buildPauseDialog(scene, popups, game);
    game.endGameDialog =
        &cards::buildEndGameAlert(scene, popups, game, "Only a full score card earns the time bonus.");
    cards::buildGameAudioPanel(engine, scene, popups, audio, game);
    kit.summary(game);
}

}  // namespace quintan
