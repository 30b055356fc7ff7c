/*
 * Builds the game's view objects in code and stores them in the fields that the view components
 * later drive. The build functions create a tree under the given parent and return its component,
 * while fillFlenzTimer fills a timer view that already exists and appends to its strike lists, so
 * it should run once per view. flashText differs: it returns a template whose lambda builds a
 * fresh object when a copy is wanted. Parts that appear later, such as the hint, the strike marks
 * and the wild badge, are created switched off. Creation order matters too, since later siblings
 * draw over earlier ones.
 */
#include "games/flenz21/Flenz21ViewTemplates.h"

#include <string>

#include "app/ui/TemplateParts.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/TableTipTemplates.h"
#include "cards/table/CardStack.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "games/flenz21/Flenz21FlashEffect.h"
#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21PregameTipView.h"
#include "games/flenz21/Flenz21ScoreSummaryView.h"
#include "games/flenz21/Flenz21StackView.h"
#include "games/flenz21/Flenz21TimerView.h"

namespace flenz21 {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// One palette for the whole table: ink for values, dimInk for captions and the low total,
// strikeRed for strikes and busts, gold for clears and the wild badge.
constexpr Color ink = Color::white();
constexpr Color dimInk{0.78f, 0.86f, 0.82f, 1.0f};
constexpr Color strikeRed{0.93f, 0.25f, 0.22f, 1.0f};
constexpr Color gold{1.0f, 0.84f, 0.3f, 1.0f};

// Returns the label so that callers can keep its address in a view field.
engine::TextLabel& boldLabel(SceneObject& object, const std::string& text, float size, Color color) {
    auto& label = layout::label(object, text, size, color);
    label.setFontStyle(engine::FontStyle::Bold);
    return label;
}

}  // namespace

// The lambda keeps the name and text as bare pointers, so both must outlive the template; string
// literals do.
foundation::Prefab flashText(const char* name, const char* text, float size, Color color) {
    return foundation::Prefab([name, text, size, color](engine::Scene& scene) -> SceneObject& {
        auto& root = scene.createRect(name);
        // The box scales with the font: size 34 gives 153 by 54.4.
        root.rectTransform()->setSizeDelta({size * 4.5f, size * 1.6f});
        root.addComponent<engine::CanvasGroup>();
        boldLabel(layout::stretched(scene, &root, "text"), text, size, color);
        root.addComponent<Flenz21FlashEffect>();
        return root;
    });
}

Flenz21StackView& buildStackView(engine::Scene& scene, SceneObject& parent, cards::CardStack& stack, Vec2 top,
                                 Vec2 columnSize) {
    // top is the middle of the column's upper edge, while the rect is placed by its centre, hence
    // half a height down: a top at 200 with a height of 400 puts the centre at 0.
    auto& root = layout::rect(scene, &parent, stack.sceneObject().name() + "View", {0.5f, 0.5f},
                              {top.x, top.y - columnSize.y / 2.0f}, columnSize);
    auto& view = root.addComponent<Flenz21StackView>();
    view.stack = &stack;

    // The hint: a soft light over the column, dropping into place.
    auto& hint = layout::stretched(scene, &root, "hintArrow");
    // Alpha starts at 0 because showHint enables the image and then fades it in; a visible start
    // colour would flash first.
    view.hintArrow = &layout::image(hint, "ui/panel", Color{1.0f, 1.0f, 1.0f, 0.0f});
    // The hint covers the whole column, so it must not catch the taps meant for the cards beneath.
    view.hintArrow->setRaycastTarget(false);
    view.hintArrow->setEnabled(false);

    // The flare sweeps through the column's mask, unseen at rest outside it.
    auto& mask = layout::stretched(scene, &root, "flareMask");
    mask.addComponent<engine::Mask>();
    // The resting place matches the default flareDist.x. At 120 tall and centred 300 below the
    // middle, the flare's upper edge lies 240 down, so it stays hidden as long as the column is no
    // taller than 480.
    auto& flare = layout::rect(scene, &mask, "flare", {0.5f, 0.5f}, {0.0f, -300.0f}, {columnSize.x * 1.6f, 120.0f});
    layout::image(flare, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.9f}).setRaycastTarget(false);
    view.flare = &flare;

    // The total over the column: one number, or low and high while an ace may count 11.
    const float labelY = columnSize.y / 2.0f + 26.0f;
    // The single total and the split pair share one spot; updateScore keeps only one of them
    // active, so they do not overlap.
    auto& total = layout::rect(scene, &root, "total", {0.5f, 0.5f}, {0.0f, labelY}, {columnSize.x, 40.0f});
    view.scoreLabel = &boldLabel(total, "", 30.0f, ink);
    auto& split = layout::rect(scene, &root, "split", {0.5f, 0.5f}, {0.0f, labelY}, {columnSize.x, 40.0f});
    // The whole group is switched as one, which takes the slash between the numbers along with it.
    view.scoreSplitParent = &split;
    view.scoreSplitLow =
        &boldLabel(layout::rect(scene, &split, "low", {0.5f, 0.5f}, {-26.0f, 0.0f}, {50.0f, 40.0f}), "", 26.0f, dimInk);
    layout::label(layout::rect(scene, &split, "or", {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 40.0f}), "/", 22.0f, dimInk);
    view.scoreSplitHi =
        &boldLabel(layout::rect(scene, &split, "high", {0.5f, 0.5f}, {26.0f, 0.0f}, {50.0f, 40.0f}), "", 26.0f, ink);
    // The score effects' anchor is the total's object. It serves even while the split pair is
    // showing, because placeEffect reads only its position.
    view.parentSolveScore = &total;

    // While parentSolveStack stays empty, placeEffect puts these texts one pile height below the
    // pile.
    view.fxSolveStack = flashText("clearBurst", "CLEAR!", 34.0f, gold);
    view.fxBustStack = flashText("bustBurst", "BUST!", 34.0f, strikeRed);
    return view;
}

void fillFlenzTimer(engine::Scene& scene, SceneObject& parent, Flenz21TimerView& view, Vec2 strikesAt,
                    int strikeSlots, Vec2 wildAt) {
    view.streakPrefab = cards::TableTipTemplates::bonusBubble();
    view.bustPrefab = flashText("bustEffect", "STRIKE!", 30.0f, strikeRed);
    // One picture is enough for any bonus index, because the timer view clamps the index to the
    // list.
    view.comboSprites = {"icon/star"};
    view.streakSprites = {"icon/star"};

    constexpr float slotStep = 40.0f;
    // Three slots give a width of 190. Slot centres then fall at 80, 120 and 160 from the left
    // edge, and the last slot ends at 176, which leaves 14 spare for any slot count.
    auto& strikes = layout::rect(scene, &parent, "strikes", {0.5f, 0.5f}, strikesAt,
                                 {slotStep * static_cast<float>(strikeSlots) + 70.0f, 40.0f});
    layout::label(layout::rect(scene, &strikes, "caption", {0.0f, 0.5f}, {32.0f, 0.0f}, {64.0f, 30.0f}), "STRIKES",
                  14.0f, dimInk);
    for (int i = 0; i < strikeSlots; ++i) {
        auto& slot = layout::rect(scene, &strikes, "strike" + std::to_string(i), {0.0f, 0.5f},
                                  {80.0f + slotStep * static_cast<float>(i), 0.0f}, {32.0f, 32.0f});
        layout::image(slot, "ui/dot", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
        auto& mark = layout::stretched(scene, &slot, "mark");
        boldLabel(mark, "X", 26.0f, strikeRed);
        // Marks must start inactive: setStrikes pops in only those that are off, so an active one
        // would appear without its animation.
        mark.setActive(false);
        // Both lists grow in the same pass, which keeps slot i and mark i paired as setMaxStrikes
        // and setStrikes expect.
        view.strikeParents.emplace_back(&slot);
        view.strikeChildren.emplace_back(&mark);
    }

    auto& wild = layout::rect(scene, &parent, "wildIndicator", {0.5f, 0.5f}, wildAt, {150.0f, 40.0f});
    // Gives the picture and the text a common alpha, so the badge can fade as one piece.
    wild.addComponent<engine::CanvasGroup>();
    layout::image(wild, "ui/button", gold).setRaycastTarget(false);
    boldLabel(layout::stretched(scene, &wild, "text"), "WILD JACK", 20.0f, Color{0.2f, 0.12f, 0.02f, 1.0f});
    // Starts off, so a hideWild before the first showWild has nothing to fade.
    wild.setActive(false);
    view.wildIndicator = &wild;
}

Flenz21PregameTipView& buildPregameTip(engine::Scene& scene, SceneObject& table, engine::PictureRegistry& pictures,
                                       const std::array<float, 4>& columnX, float handY, float captionY) {
    // Stretched over the table, so the columnX values and both heights count from the table's
    // centre.
    auto& root = layout::stretched(scene, &table, "pregameTip");
    auto& tip = root.addComponent<Flenz21PregameTipView>();
    // A rect of zero size serves as a plain point to hang the hand on.
    auto& handArea = layout::rect(scene, &root, "handArea", {0.5f, 0.5f}, {0.0f, handY}, {0.0f, 0.0f});
    tip.hand = cards::TableTipTemplates::pointingHand(scene, handArea, pictures);
    // Pointers to the four fields let one loop fill them; writing through them sets the tip
    // itself. The array's length must match columnX, so a change in the number of columns touches
    // both.
    engine::Ref<SceneObject>* markers[] = {&tip.pointerPos1, &tip.pointerPos2, &tip.pointerPos3, &tip.pointerPos4};
    for (size_t i = 0; i < columnX.size(); ++i)
        *markers[i] = &layout::rect(scene, &root, "pointerPos" + std::to_string(i + 1), {0.5f, 0.5f},
                                    {columnX[i], handY}, {10.0f, 10.0f});
    auto caption = [&](const char* name, const char* text) {
        auto& object = layout::rect(scene, &root, name, {0.5f, 0.5f}, {0.0f, captionY}, {500.0f, 40.0f});
        // Both captions sit in the same place and start fully transparent, so they have to be
        // faded in one at a time to stay readable.
        auto& label = boldLabel(object, text, 22.0f, Color{1.0f, 1.0f, 1.0f, 0.0f});
        // A long or translated text may shrink from 22 down to 14 to fit the 500 wide box.
        layout::shrinkToFit(label, 14.0f);
        return &label;
    };
    tip.tapText = caption("tapText", "Tap a stack to place the card");
    tip.scoreText = caption("scoreText", "Make 21, five cards, or play a black jack");
    return tip;
}

Flenz21ScoreSummaryView& buildFlenzSummary(engine::Engine& engine, engine::Scene& scene, SceneObject& popups,
                                           app::SummaryAudioModel& sounds, Flenz21GameController& game) {
    auto& summary = cards::buildScoreSummaryView<Flenz21ScoreSummaryView>(scene, popups, &engine.scenes());
    summary.audioModel = &sounds;
    // Both controller fields must name this same object, one through the shared summary type and
    // one through the Flenz21 type.
    game.scoreSummaryView = &summary;
    game.flenzSummaryView = &summary;
    SceneObject& window = *summary.popupWindow;

    // The statistics go between the title and the score rows: the window grows by their height
    // and the rows hung from its top move down with it.
    constexpr float statsHeight = 230.0f;
    auto* windowRect = window.rectTransform();
    windowRect->setSizeDelta(windowRect->sizeDelta() + Vec2{0.0f, statsHeight});
    // Runs before the panels below are added. They hang from the top as well and already include
    // statsHeight in their offsets, so a later pass would push them down twice.
    for (SceneObject* child : window.children()) {
        auto* rt = child->rectTransform();
        // A child with its lower anchor below the top edge keeps its offset, and the title stays
        // above the statistics. The rest move down: a row at -150 goes to -380.
        if (!rt || rt->anchorMin().y < 1.0f || child == &summary.windowTitle->sceneObject()) continue;
        rt->setAnchoredPosition(rt->anchoredPosition() - Vec2{0.0f, statsHeight});
    }

    // The centre works out at -110 - 230 - 170 = -510 from the window's top, which is the shift
    // the loop gave the older rows.
    auto& scores = layout::rect(scene, &window, "scoreWindow", {0.5f, 1.0f}, {0.0f, -110.0f - statsHeight - 170.0f},
                                {420.0f, 370.0f});
    scores.addComponent<engine::CanvasGroup>();
    layout::image(scores, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.25f}).setRaycastTarget(false);
    // Added last but sent to the back, so the score rows already in the window draw over its dark
    // panel.
    scores.setAsFirstSibling();
    summary.scoreWindow = &scores;

    // The statistics take the band from -110 to -340. A centre at -225 and a height of 210 leave a
    // margin of 10 at each end.
    auto& stats = layout::rect(scene, &window, "statsWindow", {0.5f, 1.0f}, {0.0f, -110.0f - statsHeight / 2.0f},
                               {420.0f, statsHeight - 20.0f});
    stats.addComponent<engine::CanvasGroup>();
    layout::image(stats, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.25f}).setRaycastTarget(false);
    summary.statsWindow = &stats;

    // Sets two things per call: the value label goes out through the reference and the row comes
    // back as the result, so each line below fills a row field and its label field together.
    auto statRow = [&](const char* name, const char* title, float x, engine::Ref<engine::TextLabel>& value) {
        auto& row = layout::rect(scene, &stats, name, {0.5f, 1.0f}, {x, -50.0f}, {130.0f, 80.0f});
        row.addComponent<engine::CanvasGroup>();
        layout::label(layout::rect(scene, &row, "title", {0.5f, 1.0f}, {0.0f, -14.0f}, {130.0f, 24.0f}), title,
                      17.0f, dimInk);
        value = &boldLabel(layout::rect(scene, &row, "value", {0.5f, 0.0f}, {0.0f, 26.0f}, {130.0f, 44.0f}), "0",
                           32.0f, ink);
        return &row;
    };
    // Rows 130 wide set 136 apart leave gaps of 6 and span 402 of the panel's 420.
    summary.clearRow = statRow("clearRow", "Cards Cleared", -136.0f, summary.clearLabel);
    summary.discardRow = statRow("discardRow", "Cards Unused", 0.0f, summary.discardLabel);
    summary.streakRow = statRow("streakRow", "Best Streak", 136.0f, summary.streakLabel);

    // Hung from the bottom edge, it covers heights 8 to 108. The rows above end at 120, so the two
    // groups keep 12 between them.
    auto& stacks = layout::rect(scene, &stats, "stacksRow", {0.5f, 0.0f}, {0.0f, 58.0f}, {400.0f, 100.0f});
    stacks.addComponent<engine::CanvasGroup>();
    // Created before the title, the count and the icons so that the glow lies behind them.
    auto& fire = layout::rect(scene, &stacks, "fire", {0.5f, 0.5f}, {0.0f, -12.0f}, {440.0f, 90.0f});
    layout::image(fire, "ui/glow", Color{1.0f, 0.55f, 0.12f, 0.85f}).setRaycastTarget(false);
    fire.setActive(false);
    summary.stackPerfectParent = &fire;
    summary.stackTitle =
        &boldLabel(layout::rect(scene, &stacks, "title", {0.0f, 1.0f}, {90.0f, -16.0f}, {170.0f, 28.0f}),
                   "Stacks Cleared", 19.0f, ink);
    summary.stackLabel =
        &boldLabel(layout::rect(scene, &stacks, "count", {1.0f, 1.0f}, {-40.0f, -16.0f}, {70.0f, 30.0f}), "0",
                   26.0f, ink);
    constexpr int icons = 20;
    constexpr float iconStep = 19.0f;
    for (int i = 0; i < icons; ++i) {
        // Subtracting half of icons - 1 centres the line: icon 0 sits at -180.5 and icon 19 at
        // 180.5. With a width of 15 the outer edges reach 188, inside the row's half width of 200;
        // more icons need a smaller iconStep.
        auto& icon = layout::rect(scene, &stacks, "stackIcon" + std::to_string(i), {0.5f, 0.0f},
                                  {(static_cast<float>(i) - (icons - 1) / 2.0f) * iconStep, 30.0f}, {15.0f, 21.0f});
        auto& image = layout::image(icon, "ui/panel", foundation::Colors::gray());
        image.setRaycastTarget(false);
        // Stored from left to right, so an index in the list is also a position in the line. All
        // of them start gray, the unlit state.
        summary.stackIcons.emplace_back(&image);
    }
    // Lit icons run from a cool green to gold, and catch fire in gold and orange.
    summary.stackColorHit1 = foundation::Colors::green();
    summary.stackColorHit2 = foundation::Colors::greenLt();
    summary.stackColorPerfect1 = foundation::Colors::yellowLt();
    summary.stackColorPerfect2 = foundation::Colors::orangeLt();
    return summary;
}

}  // namespace flenz21
