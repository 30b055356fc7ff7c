/*
 * Builds the poker screens' objects in code: the stage banner and kicker marker, the timer's pips,
 * a card stack's view, the score summary and the pregame tips. The prefab functions return a
 * recipe that runs when an instance is made, while the other builders create their objects at once
 * under a given parent. Each builder then stores references to the parts in the view that will
 * drive them. For the summary the order matters: pictures are registered first, the shared view is
 * built next, and the statistics and best hands are added to its window last.
 */
#include "games/poker/PokerViewTemplates.h"

#include <cmath>

#include "app/ui/TemplateParts.h"
#include "app/sound/SummaryAudioModel.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/TableTipTemplates.h"
#include "cards/table/CardTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/poker/PokerArt.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerPregameTipView.h"
#include "games/poker/PokerScoreSummaryView.h"
#include "games/poker/PokerStackView.h"
#include "games/poker/PokerStageView.h"
#include "games/poker/PokerSummaryBestHandView.h"
#include "games/poker/PokerSummaryChipView.h"
#include "games/poker/PokerSummaryHandView.h"
#include "games/poker/PokerTimerView.h"

namespace poker {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color gold = layout::rgb(0xF5C542);
constexpr Color ink{0.93f, 0.96f, 0.93f, 1.0f};
constexpr Color dimInk{0.72f, 0.8f, 0.74f, 1.0f};
// White without alpha: the hint arrow is built invisible, and raising its alpha is enough to show
// it untinted.
constexpr Color clear{1.0f, 1.0f, 1.0f, 0.0f};

// Places a label of the given size at the offset `at` from `anchor`, centred unless the caller
// names an alignment. An anchor y of 1 is the parent's top edge, so offsets from it are negative.
engine::TextLabel& text(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                        Vec2 size, const std::string& words, float fontSize, Color color,
                        engine::Alignment align = engine::Alignment::MiddleCenter) {
    auto& label = layout::label(layout::rect(scene, &parent, name, anchor, at, size), words, fontSize, color);
    label.setAlignment(align);
    return label;
}

// An image of a picture of the registry (the table's own art among them).
engine::Image& picture(SceneObject& object, engine::PictureRegistry& pictures, const char* name, Color color) {
    auto& image = object.addComponent<engine::Image>();
    image.setSprite(pictures.sprite(name));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

// Gives the object a canvas group, through which it fades together with its children, and returns
// the same object so that the call can wrap the one creating it.
SceneObject& faded(SceneObject& object) {
    object.addComponent<engine::CanvasGroup>();
    return object;
}

// The recipe holds its own copy of the sprite, so it needs no picture registry when the pips are
// made later.
foundation::Prefab chipPip(engine::Sprite chipPicture) {
    return foundation::Prefab([chipPicture](engine::Scene& scene) -> SceneObject& {
        auto& pip = scene.createRect("pip");
        pip.rectTransform()->setSizeDelta({13.0f, 13.0f});
        auto& chip = faded(layout::stretched(scene, &pip, "chip"));
        auto& image = chip.addComponent<engine::Image>();
        image.setSprite(chipPicture);
        image.setRaycastTarget(false);
        // The view sits on the pip and moves the chip inside it. The row's layout can therefore
        // place the pip while the chip slides within it, and hiding the chip leaves the pip active
        // and its place in the row taken.
        pip.addComponent<PokerSummaryChipView>().chipParent = &chip;
        return pip;
    });
}

}  // namespace

foundation::Prefab stageBanner() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& banner = faded(scene.createRect("stageBanner"));
        banner.rectTransform()->setSizeDelta({380.0f, 100.0f});
        // The plate is not a raycast target, so it does not catch touches meant for the table
        // beneath it.
        layout::image(layout::rect(scene, &banner, "plate", {0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 100.0f}),
                      "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.55f})
            .setRaycastTarget(false);
        auto& view = banner.addComponent<PokerStageView>();
        view.stageText = &text(scene, banner, "stage", {0.5f, 0.5f}, {0.0f, 16.0f}, {360.0f, 50.0f}, "", 38.0f, ink);
        view.stageText->setFontStyle(engine::FontStyle::Bold);
        view.bonusText = &text(scene, banner, "bonus", {0.5f, 0.5f}, {0.0f, -28.0f}, {360.0f, 34.0f}, "", 24.0f, gold);
        return banner;
    });
}

foundation::Prefab kickerMarker() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        // PokerTimerView::setScoreForKicker fades this root object, so the canvas group belongs
        // here, where it covers both the tag and the word.
        auto& marker = faded(scene.createRect("kicker"));
        marker.rectTransform()->setSizeDelta({84.0f, 26.0f});
        layout::image(layout::stretched(scene, &marker, "tag"), "ui/button", gold).setRaycastTarget(false);
        auto& label = layout::label(layout::stretched(scene, &marker, "text"), "KICKER", 15.0f, layout::rgb(0x3A2A10));
        label.setFontStyle(engine::FontStyle::Bold);
        return marker;
    });
}

// The banner's panel goes on the table and the stage slots on the HUD. pipsAt is the centre of the
// first slot, and the others follow 24 units apart to the right, so slot 2 lies 48 from it.
void fillPokerTimerView(engine::Scene& scene, PokerTimerView& view, SceneObject& hud, SceneObject& table,
                        Vec2 pipsAt, Vec2 bannerAt) {
    view.bonusPrefab = cards::TableTipTemplates::bonusBubble();
    view.kickerPrefab = kickerMarker();
    view.stagePrefab = stageBanner();
    view.stagePanel = &layout::rect(scene, &table, "stagePanel", {0.5f, 0.5f}, bannerAt, {380.0f, 100.0f});
    for (int i = 0; i < PokerGameSession::stageCount; ++i) {
        auto& slot = layout::rect(scene, &hud, "stageSlot" + std::to_string(i), {0.5f, 0.5f},
                                  pipsAt + Vec2{24.0f * static_cast<float>(i), 0.0f}, {18.0f, 18.0f});
        layout::image(slot, "ui/dot", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
        auto& pip = layout::rect(scene, &slot, "pip", {0.5f, 0.5f}, {0.0f, 0.0f}, {12.0f, 12.0f});
        layout::image(pip, "ui/dot", gold).setRaycastTarget(false);
        // Slot and pip are added in pairs: setMaxStages switches the slots and setStage the pips,
        // and both count stages by these indices.
        view.stageParents.emplace_back(&slot);
        view.stageChildren.emplace_back(&pip);
    }
    // One picture a hand type: a plain dot for a high card, a star for every made hand.
    view.comboSprites.assign(PokerGameSession::handTypeCount, "icon/star");
    view.comboSprites[0] = "ui/dot";
}

// Builds one stack's object with its spotlight and hint arrow, both starting with zero alpha. The
// spotlight is one and a half times the stack's size, so a 100 by 140 stack gets a glow of 150 by
// 210.
PokerStackView& buildStackView(engine::Scene& scene, engine::PictureRegistry& pictures, SceneObject& parent,
                               const std::string& name, Vec2 at, Vec2 size, float arrowRise) {
    auto& object = layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, size);
    auto& view = object.addComponent<PokerStackView>();
    auto& spot = layout::rect(scene, &object, "spotlight", {0.5f, 0.5f}, {0.0f, 0.0f}, size * 1.5f);
    view.spotlight = &layout::image(spot, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.0f});
    view.spotlight->setRaycastTarget(false);
    auto& arrow = layout::rect(scene, &object, "hintArrow", {0.5f, 0.5f}, {0.0f, arrowRise}, {40.0f, 40.0f});
    view.hintArrow = &picture(arrow, pictures, PokerArt::arrow, clear);
    view.hintArrowTransform = &arrow;
    view.holdHintActive = true;
    // The two hold positions differ by 30 units of height: with an arrowRise of 80 they lie at 110
    // and 80.
    view.hintArrowHoldMin = {0.0f, arrowRise + 30.0f, 0.0f};
    view.hintArrowHoldMax = {0.0f, arrowRise, 0.0f};
    // The arrow reads clearly on the felt.
    view.hintArrowMaxAlpha = 0.6f;
    // Replaces the position given to the rectangle above, so that the arrow begins at the first
    // hold position, 30 higher.
    arrow.transform().setLocalPosition(view.hintArrowHoldMin);
    return view;
}

namespace {

constexpr Vec2 summaryWindow{500.0f, 920.0f};
// Both tops are offsets down from the window's upper edge. The statistics begin at 85 and the best
// hands at 345, which leaves 260 units, enough for ten rows of 25. More hand types than that would
// need a lower bestTop.
constexpr float statsTop = -85.0f;
constexpr float statsRow = 25.0f;
constexpr float bestTop = -345.0f;
constexpr Vec2 bestSize{480.0f, 130.0f};
// How far the shared score rows move down, below the two panels.
constexpr float scoreRowsDrop = 360.0f;

// Builds one row per hand type and adds the row object and its view to two lists of the view in
// step, so an index means the same row in both.
void buildHandRows(engine::Scene& scene, engine::PictureRegistry& pictures, SceneObject& window,
                   PokerScoreSummaryView& view) {
    const float height = statsRow * PokerGameSession::handTypeCount;
    // Rectangles are placed by their centre, so half the height is taken off to bring the upper
    // edge to statsTop.
    auto& stats = faded(layout::rect(scene, &window, "stats", {0.5f, 1.0f}, {0.0f, statsTop - height / 2.0f},
                                     {460.0f, height}));
    view.statsWindow = &stats;
    for (int j = 0; j < PokerGameSession::handTypeCount; ++j) {
        // The rows run from the highest hand type down to type 0: with 9 types, row 0 would show
        // type 8. An index into handViews is therefore the type's value counted from the other
        // end.
        const auto type = static_cast<PokerGameSession::HandType>(PokerGameSession::handTypeCount - 1 - j);
        // The half puts each row's centre in the middle of its strip: row 0 at -12.5, row 1 at
        // -37.5.
        auto& row = faded(layout::rect(scene, &stats, "row" + std::to_string(j), {0.5f, 1.0f},
                                       {0.0f, -statsRow * (static_cast<float>(j) + 0.5f)}, {460.0f, statsRow}));
        auto& hand = row.addComponent<PokerSummaryHandView>();
        // The columns are given by centre and width within a row reaching from -230 to 230: the
        // title ends at -70, the count at -34, the pips take -25 to 145 and the score 150 to 230.
        // Widening one means moving its neighbours.
        hand.title = &text(scene, row, "title", {0.5f, 0.5f}, {-150.0f, 0.0f}, {160.0f, statsRow},
                           PokerGameSession::ToString(type), 17.0f, dimInk, engine::Alignment::MiddleLeft);
        hand.valueCount = &text(scene, row, "count", {0.5f, 0.5f}, {-52.0f, 0.0f}, {36.0f, statsRow}, "0", 17.0f,
                                ink, engine::Alignment::MiddleRight);
        auto& pips = layout::rect(scene, &row, "pips", {0.5f, 0.5f}, {60.0f, 0.0f}, {170.0f, statsRow});
        auto& line = pips.addComponent<engine::HorizontalLayoutGroup>();
        // Pips 13 wide overlap by 2, so each further one adds 11: 15 pips take 167 of the 170
        // units and a 16th would run over.
        line.setSpacing(-2.0f);
        line.setChildAlignment(engine::Alignment::MiddleLeft);
        hand.cardPipParent = &pips;
        hand.cardPipPrefab = chipPip(pictures.sprite(PokerArt::chip));
        hand.valueScore = &text(scene, row, "score", {0.5f, 0.5f}, {190.0f, 0.0f}, {80.0f, statsRow}, "0", 17.0f,
                                ink, engine::Alignment::MiddleRight);
        hand.valueScore->setFontStyle(engine::FontStyle::Bold);
        view.handViewRows.emplace_back(&row);
        view.handViews.emplace_back(&hand);
    }
}

void buildBestHands(engine::Scene& scene, engine::PictureRegistry& pictures, SceneObject& window,
                    PokerScoreSummaryView& view) {
    // The panel has a canvas group and so has each hand's group below, which lets the panel fade
    // in as a whole and the groups after it one by one.
    auto& panel =
        faded(layout::rect(scene, &window, "bestHands", {0.5f, 1.0f}, {0.0f, bestTop - bestSize.y / 2.0f}, bestSize));
    auto& best = panel.addComponent<PokerSummaryBestHandView>();
    view.bestHandView = &best;
    best.spriteBack = pictures.sprite("back/blue");
    // The pairs hold pointers, so the faces land in the view's own lists. They go in by rising
    // value from 1 to 13, which puts the face of value v at index v - 1.
    for (auto [suit, faces] : {std::pair{cards::Card::Suit::Clubs, &best.spriteC},
                               std::pair{cards::Card::Suit::Diamonds, &best.spriteD},
                               std::pair{cards::Card::Suit::Hearts, &best.spriteH},
                               std::pair{cards::Card::Suit::Spades, &best.spriteS}})
        for (int v = 1; v <= 13; ++v)
            faces->push_back(pictures.sprite(cards::CardTemplates::facePicture(
                cards::Card(static_cast<cards::Card::Value>(v), suit))));
    // The fan is symmetric about picture 2. It starts with the five pictures on one spot; picture
    // 0 ends turned by 18 degrees at (-34, -6), picture 2 stays upright at the centre, and picture
    // 4 ends at -18 degrees and (34, -6).
    for (int i = 0; i < 5; ++i) {
        const float off = static_cast<float>(i) - 2.0f;
        best.cardStartAng.push_back(0.0f);
        best.cardStartPos.push_back({0.0f, 0.0f});
        best.cardEndAng.push_back(-off * 9.0f);
        best.cardEndPos.push_back({off * 17.0f, -std::abs(off) * 3.0f});
    }
    // One entry for each hand shown. The pointers lead to the view's fields, so one loop can build
    // the three groups and fill in the matching references.
    struct Group {
        const char* name;
        const char* caption;
        float x;
        engine::Ref<SceneObject>* parent;
        PokerSummaryBestHandView::Images* images;
        engine::Ref<engine::TextLabel>* score;
        engine::Ref<engine::TextLabel>* type;
    };
    const Group groups[] = {
        {"game", "This Game", -160.0f, &best.bestGameParent, &best.bestCardsGame, &best.bestScoreGame, &best.bestTypeGame},
        {"today", "Today", 0.0f, &best.bestTodayParent, &best.bestCardsToday, &best.bestScoreToday, &best.bestTypeToday},
        {"alltime", "All Time", 160.0f, &best.bestAlltimeParent, &best.bestCardsAlltime, &best.bestScoreAlltime,
         &best.bestTypeAlltime},
    };
    for (const Group& g : groups) {
        // Groups 150 wide stand 160 apart, which leaves gaps of 10 and keeps the three between
        // -235 and 235 in a panel of 480.
        auto& group = faded(layout::rect(scene, &panel, g.name, {0.5f, 0.5f}, {g.x, 0.0f}, {150.0f, bestSize.y}));
        *g.parent = &group;
        // The caption stays the same whichever hand is shown, so no reference to it is kept,
        // unlike the type and score labels.
        text(scene, group, "caption", {0.5f, 1.0f}, {0.0f, -10.0f}, {150.0f, 20.0f}, g.caption, 15.0f, dimInk);
        for (size_t i = 0; i < g.images->size(); ++i) {
            // Each picture is built showing a back; its index is the one used for the start and
            // end poses above.
            auto& card = layout::rect(scene, &group, "card" + std::to_string(i), {0.5f, 0.5f}, {0.0f, 6.0f},
                                      {40.0f, 56.0f});
            (*g.images)[i] = &picture(card, pictures, "back/blue", Color::white());
        }
        *g.type = &text(scene, group, "type", {0.5f, 0.0f}, {0.0f, 26.0f}, {150.0f, 20.0f}, "", 15.0f, ink);
        *g.score = &text(scene, group, "score", {0.5f, 0.0f}, {0.0f, 9.0f}, {150.0f, 18.0f}, "0", 15.0f, gold);
    }
}

}  // namespace

PokerScoreSummaryView& buildPokerSummary(engine::Engine& engine, engine::Scene& scene, SceneObject& popups,
                                         app::SummaryAudioModel& sounds, PokerGameController& game) {
    // Has to come before buildHandRows, which looks up the chip's picture while it builds.
    PokerArt::registerPictures(engine.pictures());
    auto& view = cards::buildScoreSummaryView<PokerScoreSummaryView>(scene, popups, &engine.scenes());
    view.audioModel = &sounds;
    // Two fields of the controller refer to this one view.
    game.scoreSummaryView = &view;
    game.pokerSummaryView = &view;
    SceneObject& window = *view.popupWindow;
    window.rectTransform()->setSizeDelta(summaryWindow);

    // The shared rows go under the two panels, in a group of their own that fades in as one.
    auto& scores = faded(layout::rect(scene, &window, "scores", {0.5f, 0.5f}, {0.0f, -scoreRowsDrop}, summaryWindow));
    view.scoreWindow = &scores;
    // The new parent has the window's size and lies 360 lower, so the labels keep their
    // arrangement and move down together. Empty references are passed over. The separator is not a
    // text label and is moved on its own afterwards.
    for (engine::TextLabel* label :
         {view.scoreLabel.get(), view.scoreValue.get(), view.timeLabel.get(), view.timeValue.get(),
          view.finalLabel.get(), view.finalValue.get(), view.dayScoreLabel.get(), view.dayScoreValue.get(),
          view.dayScoreNew.get(), view.highScoreLabel.get(), view.highScoreValue.get(), view.highScoreNew.get()})
        if (label) label->sceneObject().setParent(&scores, false);
    if (view.finalSeparator) view.finalSeparator->sceneObject().setParent(&scores, false);

    buildHandRows(scene, engine.pictures(), window, view);
    buildBestHands(scene, engine.pictures(), window, view);
    return view;
}

// Covers the parent with an object that carries the three captions and the pointing hand, and
// hands their references to the tip view.
PokerPregameTipView& buildPregameTip(engine::Scene& scene, SceneObject& parent, engine::PictureRegistry& pictures,
                                     float captionY, const std::vector<SceneObject*>& places) {
    auto& object = layout::stretched(scene, &parent, "pregameTip");
    auto& tip = object.addComponent<PokerPregameTipView>();
    // The captions share one spot at captionY, so two of them showing together would overlap. The
    // lambda returns the label's object, not the label, since the view stores objects.
    auto caption = [&](const char* name, const std::string& words) {
        auto& label = text(scene, object, name, {0.5f, 0.5f}, {0.0f, captionY}, {500.0f, 64.0f}, words, 23.0f, ink);
        label.setFontStyle(engine::FontStyle::Bold);
        layout::shrinkToFit(label, 16.0f);
        return engine::Ref<SceneObject>(&label.sceneObject());
    };
    tip.tapText = caption("tapText", "Tap a hand or drag the card onto it:\ntwo cards to each hand");
    tip.scoreText = caption("scoreText", "Each hand scores its best five cards\nwith the shared cards");
    tip.sharedText = caption("sharedText", "The shared cards turn up as you play");
    tip.hand = cards::TableTipTemplates::pointingHand(scene, object, pictures);
    // The places belong to the caller and are just referred to here. Their order is kept, so the
    // order of the argument decides the index of each pointer position.
    for (SceneObject* place : places) tip.pointerPositions.emplace_back(place);
    return tip;
}

}  // namespace poker
