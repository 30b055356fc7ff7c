/*
 * Builds the Cribbage screen in code: each public builder creates objects under the parent it is
 * given, adds a view component, points the view's fields at the parts and returns the view. The
 * helpers at the top supply the shared colours, placement from the centre and the templates for
 * pop-ups. Most builders start from nothing, but buildCribbageSummary rearranges the window that
 * cards::buildScoreSummaryView has made, so its steps depend on where that window's rows stand.
 * buildPegBoard is the one that validates its result, and it throws if the board cannot run.
 */
#include "games/cribbage/CribbageViewTemplates.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/ui/TemplateParts.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/TableTipTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Trail.h"
#include "games/cribbage/CribbageGameController.h"
#include "games/cribbage/CribbageHandSummaryView.h"
#include "games/cribbage/CribbagePhaseTracker.h"
#include "games/cribbage/CribbagePhaseTrackerStage.h"
#include "games/cribbage/CribbageScoreSummaryView.h"
#include "games/cribbage/CribbageStageTipView.h"
#include "games/cribbage/CribbageTimerView.h"

namespace cribbage {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color ink{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color softInk{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color gold = layout::rgb(0xF7C948);
constexpr Color boardWood = layout::rgb(0x6B4423);
constexpr Color holeInk{0.1f, 0.06f, 0.03f, 0.8f};
constexpr Color panelInk{0.05f, 0.12f, 0.09f, 0.92f};

// at is measured from the parent's centre: a negative x lies to the left and a negative y below.
SceneObject& centred(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, size);
}

// The label gets an object of its own, so the caller can still align it, hide it or hand it to a
// view through the returned reference.
engine::TextLabel& text(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at,
                        Vec2 size, const std::string& words, float fontSize, Color color, bool bold = false) {
    auto& label = layout::label(centred(scene, parent, name, at, size), words, fontSize, color);
    if (bold) label.setFontStyle(engine::FontStyle::Bold);
    return label;
}

// A word that pops up over the table and fades, as a template.
foundation::Prefab banner(const char* name, const char* words, Vec2 size, float fontSize, Color color) {
    // The closure runs later, whenever an instance is made, so it captures by value. name and
    // words are copied as pointers only, so they must point to text that lives as long as the
    // prefab, as string literals do.
    return foundation::Prefab([=](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect(name);
        object.rectTransform()->setSizeDelta(size);
        // One group over the back and the text lets a fade act on both together.
        object.addComponent<engine::CanvasGroup>();
        // The picture is no raycast target, so touches on it can reach the table underneath.
        layout::image(layout::stretched(scene, &object, "back"), "ui/panel_dark",
                      Color{0.0f, 0.0f, 0.0f, 0.55f})
            .setRaycastTarget(false);
        auto& label = layout::label(layout::stretched(scene, &object, "text"), words, fontSize, color);
        label.setFontStyle(engine::FontStyle::Bold);
        return object;
    });
}

foundation::Prefab glow(const char* name, float size, Color color) {
    // Captures by value for the same reason as banner. The picture sits on the root itself, with
    // no child objects.
    return foundation::Prefab([=](engine::Scene& scene) -> SceneObject& {
        auto& object = scene.createRect(name);
        object.rectTransform()->setSizeDelta({size, size});
        layout::image(object, "ui/glow", color).setRaycastTarget(false);
        return object;
    });
}

}  // namespace

CribbageTimerView& buildPegBoard(engine::Scene& scene, SceneObject& hud, SceneObject& fx,
                                 app::TimerAudioModel& timerSounds, Vec2 boardAt, float boardWidth) {
    auto& view = cards::buildHudClock<CribbageTimerView>(scene, hud, fx, timerSounds);
    constexpr float boardHeight = 62.0f;
    auto& board = centred(scene, hud, "pegBoard", boardAt, {boardWidth, boardHeight});
    layout::image(board, "ui/panel", boardWood).setRaycastTarget(false);

    // Holes 1 to 36 run right along the top row, 37 to 71 back along the bottom one; the last
    // hole, the goal, is larger and gold.
    constexpr int holes = 71;
    constexpr int topRow = 36;
    // A margin of 15 is left at each end, and 36 holes make 35 gaps. A width of 730 gives a step
    // of 20 with the first hole at x = -350.
    const float step = (boardWidth - 30.0f) / static_cast<float>(topRow - 1);
    const float left = -(boardWidth - 30.0f) / 2.0f;
    for (int i = 0; i < holes; ++i) {
        const bool top = i < topRow;
        // The bottom row mirrors the top one by counting from the far end. With that width, hole
        // 36 is at 350 on top, hole 37 at 330 below it to the left, and hole 71 is back at -350,
        // under hole 1.
        const float x =
            top ? left + step * static_cast<float>(i) : left + step * static_cast<float>(holes - 1 - i);
        const float y = top ? 14.0f : -14.0f;
        const bool goal = i == holes - 1;
        // The name has the form that CribbageTimerView::CompareByPegName reads: four characters,
        // then the number.
        auto& hole = centred(scene, board, "Peg " + std::to_string(i + 1), {x, y},
                             goal ? Vec2{16.0f, 16.0f} : Vec2{7.0f, 7.0f});
        layout::image(hole, "ui/dot", goal ? gold : holeInk).setRaycastTarget(false);
        // The order matters: entry i must be hole i + 1, because the view turns a score straight
        // into an index.
        view.parentHoles71.emplace_back(&hole);
    }
    // The view's default of 121 would select a list that stays empty here, and the check at the
    // end would fail.
    view.maxPegs = holes;

    auto& target = centred(scene, board, "pegTarget", {0.0f, 0.0f}, {20.0f, 20.0f});
    layout::image(target, "ui/glow", Color{1.0f, 0.95f, 0.6f, 0.9f}).setRaycastTarget(false);
    // Hidden until a preview or a move places it.
    target.setActive(false);
    view.pegTarget = &target;
    view.pegColorLead = layout::rgb(0xFF6B4A);
    view.pegColorTrail = layout::rgb(0x8EC5FF);
    for (std::size_t i = 0; i < view.pegs.size(); ++i) {
        // A provisional place; the view's reset moves both pegs behind the first hole.
        auto& peg = centred(scene, board, "peg" + std::to_string(i), {left, 0.0f}, {12.0f, 12.0f});
        auto& picture = layout::image(peg, "ui/dot", view.pegColorTrail);
        picture.setRaycastTarget(false);
        // The trail sits on a child and is not assigned to the view here; warmup finds it by
        // searching the peg's children.
        auto& trail = centred(scene, peg, "trail", {0.0f, 0.0f}, {1.0f, 1.0f}).addComponent<engine::Trail>();
        trail.setWidth(4.0f);
        trail.setTime(0.35f);
        trail.setColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
        view.pegs[i] = &peg;
        view.pegImages[i] = &picture;
    }
    view.pegLandEffect = glow("pegLand", 26.0f, Color{1.0f, 0.9f, 0.5f, 0.8f});

    // The three strikes, right of the board's foot.
    auto& strikes = centred(scene, hud, "strikes", {boardAt.x + boardWidth / 2.0f - 70.0f, boardAt.y - 50.0f},
                            {140.0f, 30.0f});
    text(scene, strikes, "caption", {-38.0f, 0.0f}, {70.0f, 26.0f}, "Strikes", 16.0f, softInk);
    // Slots are 20 wide and 24 apart, so they stand at x = 14, 38, 62 and so on with a gap of 4.
    for (int i = 0; i < CribbageGameController::maxStrikes; ++i) {
        auto& slot = centred(scene, strikes, "strike" + std::to_string(i),
                             {14.0f + 24.0f * static_cast<float>(i), 0.0f}, {20.0f, 20.0f});
        layout::image(slot, "ui/dot", Color{0.0f, 0.0f, 0.0f, 0.35f}).setRaycastTarget(false);
        auto& mark =
            text(scene, slot, "mark", {0.0f, 0.0f}, {22.0f, 22.0f}, "X", 18.0f, layout::rgb(0xFF5A4A), true);
        // Marks must start inactive: setStrikes pops in only a mark that is not active yet.
        mark.sceneObject().setActive(false);
        // Slot and mark are added together, so the same index in both lists means the same strike.
        view.strikeParents.emplace_back(&slot);
        view.strikeChildren.emplace_back(&mark.sceneObject());
    }

    // The prefabs must be in place before the view's warmup, which fills the pool from them.
    view.bonusPrefab = cards::TableTipTemplates::bonusBubble();
    view.goPrefab = banner("go", "GO", {110.0f, 60.0f}, 40.0f, gold);
    view.outOfCardsPrefab = banner("outOfCards", "OUT OF CARDS", {380.0f, 90.0f}, 40.0f, ink);
    // Fifteen, thirty-one, last card, the pairs and the runs; then the end bonuses.
    view.comboSprites.assign(11, "icon/star");
    // getIndexForResult yields 0 to 10 for the scores it knows, which the eleven pictures above
    // cover. This second list is read at 0 for an ordinary end bonus and at 1 for a perfect one.
    view.streakSprites = {"icon/star", "icon/star"};
    // Checked last, when the holes, the pegs and maxPegs are all set. On failure the caller gets
    // an exception and no view; the objects built so far are not removed here.
    if (const std::string error = view.contentError(); !error.empty()) throw std::invalid_argument(error);
    return view;
}

CribbageHandSummaryView& buildCountingPanel(engine::Scene& scene, SceneObject& parent, Vec2 at, Vec2 size) {
    auto& panel = centred(scene, parent, "countingPanel", at, size);
    layout::image(panel, "ui/panel_dark", panelInk).setRaycastTarget(false);
    panel.addComponent<engine::CanvasGroup>();
    auto& view = panel.addComponent<CribbageHandSummaryView>();
    // Positions count from the centre, so half the height is the panel's upper edge.
    const float top = size.y / 2.0f;
    // Each pair holds the address of a field of the view, so the loop below can fill the four
    // fields with the same code.
    const std::array<std::pair<engine::Ref<SceneObject>*, const char*>, 4> headers{
        std::pair{&view.parentScoringHand, "YOUR HAND"}, std::pair{&view.parentScoringCrib, "YOUR CRIB"},
        std::pair{&view.parentMugginsHand, "MISSED IN HAND"},
        std::pair{&view.parentMugginsCrib, "MISSED IN CRIB"}};
    for (const auto& [field, words] : headers) {
        // The four headers are placed on the same spot, so they are readable only when one is
        // shown at a time. In a panel 500 wide the centre lies at x = -140, which leaves the text
        // 10 units from the left edge.
        auto& header = text(scene, panel, words, {-size.x / 2.0f + 110.0f, top - 22.0f}, {200.0f, 30.0f},
                            words, 22.0f, gold, true);
        header.setAlignment(engine::Alignment::MiddleLeft);
        *field = &header.sceneObject();
    }
    view.scoreLabel = &text(scene, panel, "score", {size.x / 2.0f - 45.0f, top - 24.0f}, {80.0f, 40.0f}, "",
                            34.0f, ink, true);
    // This lies over the middle of the rows; both start with empty text.
    view.instructionRow =
        &text(scene, panel, "instruction", {0.0f, 0.0f}, {size.x - 30.0f, 60.0f}, "", 24.0f, softInk);
    for (int i = 0; i < CribbageHandSummaryView::rows; ++i) {
        // Two columns of four rows under the header.
        const float x = (i < 4 ? -size.x / 4.0f : size.x / 4.0f) + 6.0f;
        // Rows 0 to 3 fill the left column and 4 to 7 the right. In a panel of 500 by 200, row 5
        // lands at x = 131 and y = 100 - 58 - 24 = 18. A ninth row would fall onto the first one
        // of the right column.
        const float y = top - 58.0f - 24.0f * static_cast<float>(i % 4);
        auto& row = text(scene, panel, "row" + std::to_string(i), {x, y}, {size.x / 2.0f - 16.0f, 24.0f}, "",
                         17.0f, ink);
        row.setAlignment(engine::Alignment::MiddleLeft);
        // The entry is assigned, not appended, so formulaRows must already have room for each row.
        view.formulaRows[static_cast<std::size_t>(i)] = &row;
    }
    view.newRowPrefab = glow("newRow", 40.0f, Color{0.4f, 1.0f, 0.6f, 0.7f});
    view.mugginsRowPrefab = glow("mugginsRow", 40.0f, Color{1.0f, 0.6f, 0.2f, 0.7f});
    // The panel is handed over hidden, with its parts attached.
    panel.setActive(false);
    return view;
}

CribbagePhaseTracker& buildPhaseStrip(engine::Scene& scene, SceneObject& parent, Vec2 at, float width) {
    auto& strip = centred(scene, parent, "phaseStrip", at, {width, 34.0f});
    // Unlike the other backdrops, this one stays a raycast target, because the button added to the
    // strip below needs the touches.
    layout::image(strip, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.25f});
    auto& tracker = strip.addComponent<CribbagePhaseTracker>();
    // names and help run in parallel: entry i of both describes stage i, and the loops below fill
    // the tracker's lists in the same order. A new stage needs an entry in each, and the fives
    // below changed too.
    static constexpr const char* names[] = {"Draw", "Discard", "Play", "Hand", "Crib"};
    static constexpr const char* help[] = {
        "Six cards come to you, two to the computer; one is the starter.",
        "Give two cards to the crib; they join the computer's hand.",
        "Play in turn without passing 31; 15, 31, pairs and runs score for you.",
        "Tap the cards of each combination of your hand with the starter.",
        "Now count the crib the same way; a crib flush needs all five cards."};
    const float cell = width / 5.0f;
    // Starts on the first cell, "Draw". With a width of 500 the cells are 100 wide and centred at
    // -200, -100, 0, 100 and 200; the highlight is 6 narrower than its cell.
    auto& highlight = centred(scene, strip, "highlight", {-2.0f * cell, 0.0f}, {cell - 6.0f, 28.0f});
    layout::image(highlight, "ui/button", Color{1.0f, 1.0f, 1.0f, 0.22f}).setRaycastTarget(false);
    // The strip fades the group, so the picture keeps its own soft tint.
    highlight.addComponent<engine::CanvasGroup>();
    tracker.highlight = &highlight;
    for (int i = 0; i < 5; ++i) {
        auto& cellObject =
            centred(scene, strip, names[i], {cell * (static_cast<float>(i) - 2.0f), 0.0f}, {cell, 30.0f});
        auto& stage = cellObject.addComponent<CribbagePhaseTrackerStage>();
        stage.label = &layout::label(layout::stretched(scene, &cellObject, "label"), names[i], 15.0f, ink);
        stage.label->setFontStyle(engine::FontStyle::Bold);
        tracker.stages.emplace_back(&stage);
    }
    auto& helpParent = centred(scene, parent, "phaseHelp", {at.x, at.y - 44.0f}, {width, 46.0f});
    layout::image(helpParent, "ui/panel_dark", panelInk).setRaycastTarget(false);
    tracker.helpParent = &helpParent;
    for (int i = 0; i < 5; ++i) {
        // The five lines fill the same panel on top of each other, so each starts inactive and has
        // its own group to be faded by.
        auto& line = layout::stretched(scene, &helpParent, std::string("help") + names[i]);
        line.addComponent<engine::CanvasGroup>();
        layout::label(line, help[i], 17.0f, ink);
        line.setActive(false);
        tracker.stageHelp.emplace_back(&line);
    }
    // The click handler outlives this function, so it holds a pointer to the component. The button
    // is on the same object as the tracker.
    CribbagePhaseTracker* view = &tracker;
    strip.addComponent<engine::Button>().onClick().add([view] {
        // One button does both: helpActive, kept by the tracker, decides whether a tap opens or
        // closes the help.
        if (view->helpActive)
            view->hideHelp();
        else
            view->showHelp();
    });
    return tracker;
}

CribbageScoreSummaryView& buildCribbageSummary(engine::Engine& engine, engine::Scene& scene,
                                               SceneObject& popups, app::SummaryAudioModel& sounds,
                                               CribbageGameController& game) {
    auto& view = cards::buildScoreSummaryView<CribbageScoreSummaryView>(scene, popups, &engine.scenes());
    view.audioModel = &sounds;
    // The controller knows the same view under two fields, so they must be replaced together.
    game.scoreSummaryView = &view;
    game.cribbageSummaryView = &view;
    SceneObject& window = *view.popupWindow;
    // The shared window grows downwards to take the statistics under its title and the end
    // bonus between the score and the time bonus.
    constexpr float statsHeight = 190.0f;
    constexpr float rowStep = 58.0f;
    const Vec2 size = window.rectTransform()->sizeDelta();
    // The window becomes 190 + 58 = 248 taller, the room for the statistics block and one more
    // row.
    window.rectTransform()->setSizeDelta({size.x, size.y + statsHeight + rowStep});
    // Adds to the present position, so shifting a label twice moves it twice. A label the window
    // does not have is skipped.
    auto shift = [](const engine::Ref<engine::TextLabel>& label, float dy) {
        if (!label) return;
        engine::RectTransform* r = label->sceneObject().rectTransform();
        r->setAnchoredPosition(r->anchoredPosition() + Vec2{0.0f, dy});
    };
    // The score line makes way for the statistics only. The rows after it move a further rowStep,
    // which opens the gap for the bonus.
    shift(view.scoreLabel, -statsHeight);
    shift(view.scoreValue, -statsHeight);
    for (const auto* label : {&view.timeLabel, &view.timeValue, &view.finalLabel, &view.finalValue,
                              &view.dayScoreLabel, &view.dayScoreValue, &view.highScoreLabel,
                              &view.highScoreValue, &view.dayScoreNew, &view.highScoreNew})
        shift(*label, -statsHeight - rowStep);
    // The separator is not a text label, so shift cannot take it; it moves by the same amount as
    // the rows around it.
    if (view.finalSeparator) {
        engine::RectTransform* r = view.finalSeparator->sceneObject().rectTransform();
        r->setAnchoredPosition(r->anchoredPosition() + Vec2{0.0f, -statsHeight - rowStep});
    }
    // Read after the shifts, so the bonus follows the score's new place. A score line at -120 is
    // now at -310 and the bonus goes to -368; a row that stood at -178 has moved to -426, again 58
    // lower. Both score labels must exist here, as there is no check.
    const Vec2 scoreAt = view.scoreLabel->sceneObject().rectTransform()->anchoredPosition();
    const Vec2 valueAt = view.scoreValue->sceneObject().rectTransform()->anchoredPosition();
    // A bare rectangle: the label and the value hang from the window beside it, so moving the row
    // does not move them.
    auto& bonusRow =
        layout::rect(scene, &window, "bonusRow", {0.5f, 1.0f}, {0.0f, scoreAt.y - rowStep}, {420.0f, 44.0f});
    view.bonusRow = &bonusRow;
    // The colour is copied from the score line, as is the x position, so the new line matches it.
    // The value below does the same.
    auto& bonusLabel = layout::label(layout::rect(scene, &window, "bonusLabel", {0.5f, 1.0f},
                                                  {scoreAt.x, scoreAt.y - rowStep}, {220.0f, 44.0f}),
                                     "Strike bonus", 28.0f, view.scoreLabel->color());
    bonusLabel.setAlignment(engine::Alignment::MiddleLeft);
    auto& bonusValue = layout::label(layout::rect(scene, &window, "bonusValue", {0.5f, 1.0f},
                                                  {valueAt.x, valueAt.y - rowStep}, {160.0f, 44.0f}),
                                     "0", 28.0f, view.scoreValue->color());
    bonusValue.setAlignment(engine::Alignment::MiddleRight);
    bonusValue.setFontStyle(engine::FontStyle::Bold);
    view.bonusLabel = &bonusLabel;
    view.bonusValue = &bonusValue;
    // The board's points to 100, the rows' backdrop.
    auto& scores = layout::rect(scene, &window, "scoreWindow", {0.5f, 1.0f}, {0.0f, scoreAt.y - 150.0f},
                                {430.0f, 380.0f});
    layout::image(scores, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.18f}).setRaycastTarget(false);
    scores.addComponent<engine::CanvasGroup>();
    // First among its siblings, so it is drawn before the rows and stays behind them.
    scores.setAsFirstSibling();
    view.scoreWindow = &scores;

    // The block starts 105 below the window's top and takes statsHeight. Its picture is 14
    // shorter, which leaves 7 free above and below.
    auto& stats = layout::rect(scene, &window, "statsWindow", {0.5f, 1.0f},
                               {0.0f, -105.0f - statsHeight / 2.0f}, {430.0f, statsHeight - 14.0f});
    layout::image(stats, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.3f}).setRaycastTarget(false);
    stats.addComponent<engine::CanvasGroup>();
    view.statsWindow = &stats;
    // Gives two results: the value label goes out through the reference parameter, and the line
    // itself is returned so that the view can treat label and value as one. Each line has its own
    // group, so it can fade apart from the others.
    auto statLine = [&](const char* name, float y, const char* words, engine::Ref<engine::TextLabel>& value) {
        auto& line = centred(scene, stats, name, {0.0f, y}, {400.0f, 30.0f});
        line.addComponent<engine::CanvasGroup>();
        auto& l = text(scene, line, "label", {-80.0f, 0.0f}, {240.0f, 30.0f}, words, 22.0f, softInk);
        l.setAlignment(engine::Alignment::MiddleLeft);
        auto& v = text(scene, line, "value", {140.0f, 0.0f}, {110.0f, 30.0f}, "0", 24.0f, ink, true);
        v.setAlignment(engine::Alignment::MiddleRight);
        value = &v;
        return &line;
    };
    // The three lines are 32 apart, from 62 down to -2; the taller progress line takes the room
    // below them.
    view.statParentPeg = statLine("statPeg", 62.0f, "Pegging points", view.labelPegScore);
    view.statParentCrib = statLine("statCrib", 30.0f, "Hand and crib points", view.labelCribScore);
    view.statParentMugs = statLine("statMugs", -2.0f, "Missed points", view.labelMugginsScore);
    auto& progress = centred(scene, stats, "statProgress", {0.0f, -48.0f}, {400.0f, 44.0f});
    progress.addComponent<engine::CanvasGroup>();
    view.statParentProgress = &progress;
    view.labelProgressTitle =
        &text(scene, progress, "title", {-150.0f, 0.0f}, {100.0f, 30.0f}, "Board", 22.0f, ink, true);
    auto& bar = centred(scene, progress, "bar", {20.0f, 0.0f}, {220.0f, 18.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.4f}).setRaycastTarget(false);
    // The fill spans the whole bar, and the horizontal fill method shows a part of it, so progress
    // is set as a fill amount and not as a width.
    auto& fill = layout::stretched(scene, &bar, "fill");
    auto& fillImage = layout::image(fill, "ui/white", gold);
    fillImage.setRaycastTarget(false);
    fillImage.setFillMethod(engine::Image::FillMethod::Horizontal);
    view.imageProgress = &fillImage;
    view.labelProgress =
        &text(scene, progress, "value", {165.0f, 0.0f}, {70.0f, 30.0f}, "0", 24.0f, ink, true);
    auto& fire = centred(scene, progress, "fx", {20.0f, 0.0f}, {260.0f, 60.0f});
    layout::image(fire, "ui/glow", Color{1.0f, 0.6f, 0.2f, 0.5f}).setRaycastTarget(false);
    // Starts off, and the view gets the reference to switch it on.
    fire.setActive(false);
    view.progressFx = &fire;
    return view;
}

CribbageStageTipView& buildStageTips(engine::Scene& scene, SceneObject& parent,
                                     engine::PictureRegistry& pictures, engine::KeyValueStore& store,
                                     const std::vector<Vec2>& points, Vec2 playHandAt, Vec2 textAt) {
    auto& tips = layout::stretched(scene, &parent, "stageTips");
    auto& view = tips.addComponent<CribbageStageTipView>();
    // The view keeps a plain pointer, so the store must outlive it.
    view.store = &store;
    auto tipRoot = [&](const char* name) -> SceneObject& {
        auto& root = layout::stretched(scene, &tips, name);
        // A tip lies over the cards it tells the player to tap, so its group lets touches through.
        root.addComponent<engine::CanvasGroup>().setBlocksRaycasts(false);
        return root;
    };
    auto caption = [&](SceneObject& root, const char* name, const char* words) -> SceneObject& {
        // Captions share the one position textAt. The two texts of a tip therefore overlap, which
        // works because they are shown in turn; each has its own group to fade by.
        auto& holder = centred(scene, root, name, textAt, {460.0f, 40.0f});
        holder.addComponent<engine::CanvasGroup>();
        layout::image(layout::stretched(scene, &holder, "back"), "ui/panel_dark", panelInk)
            .setRaycastTarget(false);
        layout::label(layout::stretched(scene, &holder, "text"), words, 20.0f, ink);
        return holder;
    };

    auto& discard = tipRoot("discardTip");
    caption(discard, "text", "Tap two cards for your crib, then Next");
    auto& route = layout::stretched(scene, &discard, "route");
    // The order of points is the order of pointerPositions. The markers are bare transforms of 1
    // by 1 with no picture, and an empty list leaves the discard hand without a route.
    for (std::size_t i = 0; i < points.size(); ++i)
        view.pointerPositions.push_back(
            &centred(scene, route, "point" + std::to_string(i), points[i], {1.0f, 1.0f}).transform());
    // This hand hangs directly from the tip, since it travels between the points. The play hand
    // below sits in a holder that fixes its place at playHandAt.
    view.discardHand = cards::TableTipTemplates::pointingHand(scene, discard, pictures, 80.0f);
    view.parentDiscard = &discard;

    auto& play = tipRoot("playTip");
    view.playTextParent1 = &caption(play, "text1", "Tap a card to play it onto the count");
    view.playTextParent2 = &caption(play, "text2", "15, 31, pairs and runs all score for you");
    auto& playHand = centred(scene, play, "hand", playHandAt, {1.0f, 1.0f});
    view.playHand = cards::TableTipTemplates::pointingHand(scene, playHand, pictures, 80.0f);
    view.parentPlay = &play;

    // Built with its two texts and no hand of its own.
    auto& count = tipRoot("countTip");
    view.countTextParent1 = &caption(count, "text1", "Tap the cards of each combination");
    view.countTextParent2 = &caption(count, "text2", "Press Next when you have found them all");
    view.parentCount = &count;
    return view;
}

}  // namespace cribbage
