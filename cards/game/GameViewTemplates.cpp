/*
 * Builds the scene trees of the in-game bar and the end-of-game summary, and stores pointers to
 * their parts in the view components that drive them. Each view is made in two stages: one
 * function creates the root object, and a fill function adds the children once a view component
 * exists to receive them. The bar's view also gets prefabs, small makers that build an effect
 * object when one is wanted. The summary places its rows with a running x and y taken from one of
 * two fixed layouts, so the order of the row calls decides what stands where.
 */
#include "cards/game/GameViewTemplates.h"

#include <string>

#include "app/ui/TemplateParts.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/DestroyFuse.h"
#include "foundation/util/Prefab.h"

namespace cards {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color hudInk = Color::white();
constexpr Color summaryInk{0.95f, 0.96f, 0.98f, 1.0f};
// Row names take this dimmer tone; their numbers and the window title use summaryInk.
constexpr Color summaryDim{0.75f, 0.8f, 0.86f, 1.0f};
constexpr Color lossInk{1.0f, 0.62f, 0.56f, 1.0f};

// The summary's window on one screen shape. Rows are a label on the left and its number on the
// right, `rowStep` apart down from `rowsTop`; a landscape window sets the records beside the
// points, so it fits the short screen with the texts at their full size.
struct SummaryLayout {
    Vec2 window;
    // Heights count from the window's top edge, because the title and the rows are anchored at
    // {0.5, 1}; more negative is lower.
    float titleY;
    float rowsTop;
    float rowStep;
    // Horizontal middle of the points column, from the window's centre: names are placed 90 left
    // of it and numbers 110 right of it.
    float pointsX;
    float recordsX;
    // When false the records continue below the final score in the same column, and recordsX is
    // not read.
    bool recordsBeside;
};

constexpr SummaryLayout portraitSummary{{460.0f, 640.0f}, -60.0f, -150.0f, 58.0f, 0.0f, 0.0f, false};
// With the cards row shown, the final score sits at -314. Records stacked below it would land at
// -382 and -440 in a window 470 high, down where the buttons need room; beside the points they sit
// at -130 and -188.
constexpr SummaryLayout landscapeSummary{{860.0f, 470.0f}, -50.0f, -130.0f, 58.0f, -205.0f, 215.0f, true};

// Makes a prefab for a floating bold text that starts empty. The maker holds `name` as a bare
// pointer, so the name must outlive the prefab; the string literals passed here do. Unlike the
// banners it carries no fuse, so nothing built here ends it after a time.
foundation::Prefab textEffect(const char* name, float size, Vec2 box) {
    return foundation::Prefab([name, size, box](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect(name);
        object.rectTransform()->setSizeDelta(box);
        auto& text = layout::label(object, "", size, hudInk);
        text.setFontStyle(engine::FontStyle::Bold);
        return object;
    });
}

// A picture that plays for `life` seconds and then hides, handing itself back to the pool.
foundation::Prefab banner(const char* name, const std::string& text, Color color, float life) {
    return foundation::Prefab([name, text, color, life](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect(name);
        object.rectTransform()->setSizeDelta({420.0f, 120.0f});
        // Not a raycast target, so the banner's backing does not catch touches meant for what lies
        // under it.
        layout::image(object, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.55f}).setRaycastTarget(false);
        auto& label = layout::label(layout::stretched(scene, &object, "text"), text, 56.0f, color);
        label.setFontStyle(engine::FontStyle::Bold);
        auto& fuse = object.addComponent<foundation::DestroyFuse>();
        fuse.deactivateInsteadOfDestroy = true;
        fuse.timeToLive = life;
        return object;
    });
}

// A short glow with the same hide-and-reuse ending as a banner, but gone after 0.4 seconds where
// the banners stay for 2.
foundation::Prefab sparkle() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect("cardCelebration");
        object.rectTransform()->setSizeDelta({110.0f, 110.0f});
        layout::image(object, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.8f}).setRaycastTarget(false);
        auto& fuse = object.addComponent<foundation::DestroyFuse>();
        fuse.deactivateInsteadOfDestroy = true;
        fuse.timeToLive = 0.4f;
        return object;
    });
}

engine::TextLabel& hudText(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 at,
                           engine::Alignment alignment) {
    auto& text =
        layout::label(layout::rect(scene, &parent, name, anchor, at, {150.0f, 44.0f}), "", 30.0f, hudInk);
    text.setFontStyle(engine::FontStyle::Bold);
    text.setAlignment(alignment);
    return text;
}

}  // namespace

// Creates only the bare bar, centred on `parent` and moved by `position`. The header's template
// then adds the game's chosen view type to it before fillGameTimerView runs, which keeps the
// layout code out of the template.
SceneObject& gameTimerBar(engine::Scene& scene, SceneObject& parent, Vec2 position, Vec2 size) {
    return layout::rect(scene, &parent, "timerView", {0.5f, 0.5f}, position, size);
}

// Fills a view that already exists. The objects are children of `bar`, while the effects are only
// set up here: the view gets their prefabs and `fxLayer` as the parent to play them on.
void fillGameTimerView(engine::Scene& scene, SceneObject& bar, GameTimerView& view, SceneObject& fxLayer) {
    auto& clockBox = layout::rect(scene, &bar, "timeBG", {0.0f, 0.5f}, {105.0f, 0.0f}, {190.0f, 56.0f});
    view.timeBG = &layout::image(clockBox, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f});
    view.timeBG->setRaycastTarget(false);
    view.timeIcon = &layout::image(
        layout::rect(scene, &clockBox, "timeIcon", {0.0f, 0.5f}, {28.0f, 0.0f}, {30.0f, 30.0f}), "ui/dot",
        hudInk);
    view.timeIcon->setRaycastTarget(false);
    view.tm_timer =
        &hudText(scene, clockBox, "timer", {0.0f, 0.5f}, {112.0f, 0.0f}, engine::Alignment::MiddleCenter);

    // Both boxes are anchored at the bar's left edge and are 190 wide. Their offsets, 105 and 315,
    // are 210 apart, which leaves a gap of 20; widening one box means moving the other.
    auto& scoreBox = layout::rect(scene, &bar, "scoreBG", {0.0f, 0.5f}, {315.0f, 0.0f}, {190.0f, 56.0f});
    view.scoreBG = &layout::image(scoreBox, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f});
    view.scoreBG->setRaycastTarget(false);
    view.scoreIcon = &layout::image(
        layout::rect(scene, &scoreBox, "scoreIcon", {0.0f, 0.5f}, {28.0f, 0.0f}, {30.0f, 30.0f}), "icon/star",
        hudInk);
    view.scoreIcon->setRaycastTarget(false);
    view.tm_score =
        &hudText(scene, scoreBox, "score", {0.0f, 0.5f}, {112.0f, 0.0f}, engine::Alignment::MiddleCenter);

    view.fxParent = &fxLayer;
    // A light red: the shared dark red hardly reads on the green and teal felts.
    view.colorScoreRemove = lossInk;
    view.scoreAddPrefab = textEffect("scoreDelta", 30.0f, {160.0f, 44.0f});
    view.infoPrefab = textEffect("info", 40.0f, {420.0f, 60.0f});
    view.bonusAddPrefab = textEffect("bonus", 34.0f, {200.0f, 48.0f});
    view.timesUpPrefab = banner("timesUp", "Time's Up!", Color{1.0f, 0.55f, 0.45f, 1.0f}, 2.0f);
    view.outOfMovesPrefab = banner("outOfMoves", "No Moves", Color{1.0f, 0.8f, 0.4f, 1.0f}, 2.0f);
    view.gameCompletePrefab = banner("gameComplete", "Solved!", Color{1.0f, 0.95f, 0.55f, 1.0f}, 2.0f);
    view.cardCelebrationPrefab = sparkle();
}

// Stretched over the whole pop-up layer, so the dim inside it can cover everything. Like the bar,
// it is made apart from its filling because fillScoreSummaryView needs a view to write into.
SceneObject& scoreSummaryRoot(engine::Scene& scene, SceneObject& popupLayer) {
    return layout::stretched(scene, &popupLayer, "scoreSummary");
}

// Builds the summary under `root` and leaves it hidden. The button handlers keep a plain pointer
// to `view`, so the view must live as long as the buttons do.
void fillScoreSummaryView(engine::Scene& scene, SceneObject& root, ScoreSummaryView& view,
                          engine::SceneManager* scenes, ScoreSummaryRows rows, bool landscape) {
    const SummaryLayout& at = landscape ? landscapeSummary : portraitSummary;
    const Vec2 windowSize = at.window;
    view.scenes = scenes;
    auto& dim = layout::stretched(scene, &root, "background");
    layout::image(dim, "ui/white", Color{0.02f, 0.04f, 0.03f, 0.65f});
    // The dim and the window each have a CanvasGroup of their own, so one can be faded without the
    // other.
    dim.addComponent<engine::CanvasGroup>();
    view.background = &dim;

    auto& window = layout::rect(scene, &root, "window", {0.5f, 0.5f}, {0.0f, 10.0f}, windowSize);
    layout::image(window, "ui/panel", Color{0.1f, 0.17f, 0.14f, 1.0f});
    window.addComponent<engine::CanvasGroup>();
    view.popupWindow = &window;
    view.windowTitle =
        &layout::label(layout::rect(scene, &window, "title", {0.5f, 1.0f}, {0.0f, at.titleY}, {400.0f, 56.0f}),
                       "Game Over", 40.0f, summaryInk);
    view.windowTitle->setFontStyle(engine::FontStyle::Bold);

    // One row: its name on the left, its number on the right.
    float y = at.rowsTop;
    float x = at.pointsX;
    // The lambda holds x and y by reference: each call places a row at their current values and
    // then lowers y by 58, and a change to x or y between calls moves the rows after it. It also
    // stores the two labels in the view fields passed in.
    auto row = [&](const char* name, const std::string& text, float size,
                   engine::Ref<engine::TextLabel>& label, engine::Ref<engine::TextLabel>& value) {
        auto& l = layout::label(layout::rect(scene, &window, std::string(name) + "Label", {0.5f, 1.0f},
                                             {x - 90.0f, y}, {220.0f, 44.0f}),
                                text, size, summaryDim);
        l.setAlignment(engine::Alignment::MiddleLeft);
        auto& v = layout::label(layout::rect(scene, &window, std::string(name) + "Value", {0.5f, 1.0f},
                                             {x + 110.0f, y}, {160.0f, 44.0f}),
                                "0", size, summaryInk);
        v.setAlignment(engine::Alignment::MiddleRight);
        v.setFontStyle(engine::FontStyle::Bold);
        label = &l;
        value = &v;
        y -= 58.0f;
    };
    row("score", "Score", 28.0f, view.scoreLabel, view.scoreValue);
    // Without this row cardsLabel and cardsValue are not set here, and the rows after it in the
    // same column move up by 58.
    if (rows.cards) row("cards", "Cards Bonus", 28.0f, view.cardsLabel, view.cardsValue);
    row("time", "Time Bonus", 28.0f, view.timeLabel, view.timeValue);
    // y already points at the next row, so 24 is added to put the line back in the gap. In
    // portrait with the cards row, the time row is at -266, y is -324 and the line lands at -300;
    // after the 10 taken off below, the final row is at -334, so the line lies 34 from both.
    auto& separator =
        layout::rect(scene, &window, "separator", {0.5f, 1.0f}, {x, y + 24.0f}, {380.0f, 3.0f});
    view.finalSeparator = &layout::image(separator, "ui/white", Color{1.0f, 1.0f, 1.0f, 0.5f});
    y -= 10.0f;
    row("final", "Final Score", 34.0f, view.finalLabel, view.finalValue);
    y -= 10.0f;
    // Starts a second column level with the first points row. Otherwise y simply runs on: in
    // portrait with the cards row, the records land at -402 and -460.
    if (at.recordsBeside) {
        x = at.recordsX;
        y = at.rowsTop;
    }
    row("dayScore", "Today's Best", 26.0f, view.dayScoreLabel, view.dayScoreValue);
    row("highScore", "All-Time Best", 26.0f, view.highScoreLabel, view.highScoreValue);
    // Reads the place of a label already built, so it must be called after that label's row. The
    // badge can reuse the coordinates directly because it has the same parent and anchor as the
    // label; 135 to the label's right is 45 right of the column's middle.
    auto badge = [&](const char* name, const engine::Ref<engine::TextLabel>& beside) {
        const Vec2 place = beside->sceneObject().rectTransform()->anchoredPosition();
        auto& b = layout::label(
            layout::rect(scene, &window, name, {0.5f, 1.0f}, {place.x + 135.0f, place.y}, {60.0f, 30.0f}),
            "NEW",
            18.0f, Color{1.0f, 0.9f, 0.3f, 1.0f});
        b.setFontStyle(engine::FontStyle::Bold);
        return &b;
    };
    view.dayScoreNew = badge("dayScoreNew", view.dayScoreLabel);
    view.highScoreNew = badge("highScoreNew", view.highScoreLabel);

    auto buttons = layout::buttonRow(scene, window, windowSize,
                                     {{"Quit", Color{0.85f, 0.55f, 0.45f, 1.0f}}, {"Restart"}});
    // The buttons come back in the order they were listed, so the indexes here and in the handlers
    // must follow any change to that list.
    view.quitBtn = buttons[0];
    view.restartBtn = buttons[1];
    ScoreSummaryView* summary = &view;
    buttons[0]->onClick().add([summary] { summary->exitGame(); });
    buttons[1]->onClick().add([summary] { summary->newGame(); });
    auto submit = layout::buttonRow(scene, window, windowSize, {{"Submit"}});
    view.submitBtn = submit[0];
    submit[0]->onClick().add([summary] { summary->saveGame(); });
    // Done last, once the tree is complete; the summary stays unseen until its root is made
    // active.
    root.setActive(false);
}

}  // namespace cards
