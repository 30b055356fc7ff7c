/*
 * Fills the panel that lists what a count has scored. Each added result goes into two parallel
 * lists, and the rows are then rebuilt from the whole lists, one row for each kind of combination.
 * The mode calls choose the header, the instruction and the colour that later row texts use, so
 * the mode is set before results are added; reset() empties the panel between counts. onCreate has
 * to run first, since it makes the pool that the row effects and hide() draw on.
 */
#include "games/cribbage/CribbageHandSummaryView.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"

namespace cribbage {

namespace {

using foundation::Extensions;
using CribScoreType = CribbageGameSession::CribScoreType;

void showLabel(const engine::Ref<engine::TextLabel>& label, bool shown) {
    if (!label) return;
    if (shown) {
        Extensions::Activate(&label->sceneObject());
    } else {
        Extensions::Deactivate(&label->sceneObject());
    }
}

}  // namespace

void CribbageHandSummaryView::onCreate() {
    prefabPool = std::make_unique<foundation::PrefabPool>(&transform());
    prefabPool->warmup(newRowPrefab, 1);
    prefabPool->warmup(mugginsRowPrefab, 1);
    // Gives the row texts a colour even if a result is added before a mode is chosen.
    currentColor = activeColor;
    hideRows();
    showLabel(instructionRow, false);
    lastShownScore.fill(0);
}

void CribbageHandSummaryView::hideRows() {
    for (const auto& row : formulaRows) showLabel(row, false);
}

void CribbageHandSummaryView::reset() {
    // A panel shown again while its last hide still fades stays shown.
    stopSequence(hiding_);
    // A fade stopped halfway leaves the panel partly transparent, and the callback that would
    // restore it no longer runs.
    foundation::Tools::setAlpha(&sceneObject(), 1.0f);
    if (scoreLabel) scoreLabel->setText("");
    // The two lists are matched by index, so they are cleared together.
    shownResults.clear();
    shownResultVals.clear();
    runningScore = 0;
    for (const auto* header : {&parentScoringHand, &parentScoringCrib, &parentMugginsHand, &parentMugginsCrib}) {
        Extensions::Deactivate(header->get());
    }
    hideRows();
    lastShownScore.fill(0);
    showLabel(instructionRow, false);
}

void CribbageHandSummaryView::showOnly(const engine::Ref<engine::SceneObject>& header,
                                       const std::string& instruction, engine::Color color) {
    for (const auto* h : {&parentScoringHand, &parentScoringCrib, &parentMugginsHand, &parentMugginsCrib}) {
        // The comparison is between addresses of the members, so callers pass the member itself.
        // That keeps the chosen header from being switched off and on again.
        if (h != &header) Extensions::Deactivate(h->get());
    }
    Extensions::Activate(header.get());
    if (instruction.empty()) {
        showLabel(instructionRow, false);
    } else if (instructionRow) {
        instructionRow->setText(instruction);
        showLabel(instructionRow, true);
    }
    // Rows already on show keep their old colour until the next rebuild, because it is written
    // into their text; the total is recoloured at once.
    currentColor = color;
    if (scoreLabel) scoreLabel->setColor(color);
}

void CribbageHandSummaryView::setModeScoringHand() {
    showOnly(parentScoringHand, "<size=80%>Count your\n</size>HAND points", activeColor);
}

void CribbageHandSummaryView::setModeScoringCrib() {
    showOnly(parentScoringCrib, "<size=80%>Count your\n</size>CRIB points", activeColor);
}

// The empty instruction hides the instruction line. Changing the mode keeps the results and the
// total, so a list that should start from zero needs reset() first.
void CribbageHandSummaryView::setModeMugginsHand() { showOnly(parentMugginsHand, "", mugginsColor); }

void CribbageHandSummaryView::setModeMugginsCrib() { showOnly(parentMugginsCrib, "", mugginsColor); }

// The points come from the caller and are not worked out from the result. isMuggins chooses only
// the effect; the colour comes from the mode.
void CribbageHandSummaryView::addScoreToSum(int delta, const CribResult& result, bool isMuggins) {
    runningScore += delta;
    shownResults.push_back(result);
    shownResultVals.push_back(delta);
    if (scoreLabel) scoreLabel->setText(foundation::Formatter::commaSep(runningScore));
    buildScoreRows(isMuggins);
}

// The tag opens a colour that is closed after each number except the last, which ends the text. A
// single find drops its number: one fifteen reads "fifteen for 2", two read "2 fifteens for 4".
std::string CribbageHandSummaryView::rowText(int kind, int found, int score, int count,
                                             const std::string& tag) const {
    const std::string f = std::to_string(found);
    const std::string s = std::to_string(score);
    const std::string c = std::to_string(count);
    switch (static_cast<CribScoreType>(kind)) {
        case CribScoreType::Crib15:
            return found == 1 ? "fifteen for " + tag + s : tag + f + "</color> fifteens for " + tag + s;
        case CribScoreType::CribPair:
            return found == 1 ? "pair for " + tag + s : tag + f + "</color> pairs for " + tag + s;
        case CribScoreType::CribTrip:
            return "3 of a kind for " + tag + s;
        case CribScoreType::CribQuad:
            return "4 of a kind for " + tag + s;
        case CribScoreType::CribRun:
            return found == 1 ? "run of " + tag + c + "</color> for " + tag + s
                              : tag + f + "</color> runs of " + tag + c + "</color> for " + tag + s;
        case CribScoreType::CribFlush:
            return "flush for " + tag + s;
        case CribScoreType::CribNibs:
            return "nibs for " + tag + s;
        case CribScoreType::CribNobs:
            return "nobs for " + tag + s;
        case CribScoreType::CribNoScore:
            break;
    }
    return "";
}

void CribbageHandSummaryView::buildScoreRows(bool isMuggins) {
    if (shownResults.empty()) {
        hideRows();
        return;
    }
    showLabel(instructionRow, false);
    const std::string tag = "<color=#" + currentColor.toHex() + ">";
    for (int k = 0; k < rows; ++k) {
        int found = 0;
        int score = 0;
        int count = 0;
        for (std::size_t i = 0; i < shownResults.size(); ++i) {
            // The row index is the enum value, so a CribNoScore result (-1) matches no row, though
            // its points are still in the total.
            if (static_cast<int>(shownResults[i].type) != k) continue;
            ++found;
            score += shownResultVals[i];
            // The latest result of the kind supplies the length: two runs of three, worth 3 each,
            // give found 2, score 6 and count 3, shown as "2 runs of 3 for 6".
            count = shownResults[i].count;
        }
        // Skipping without hiding is enough, because the lists only grow until reset(), which
        // hides the rows itself.
        if (found == 0) continue;
        const auto& row = formulaRows[static_cast<std::size_t>(k)];
        showLabel(row, true);
        if (row) row->setText(rowText(k, found, score, count, tag));
        // Fifteens, pairs and runs grow by number; the other rows by their points.
        const auto type = static_cast<CribScoreType>(k);
        const bool byNumber = type == CribScoreType::Crib15 || type == CribScoreType::CribPair ||
                              type == CribScoreType::CribRun;
        const int tracked = byNumber ? found : score;
        // Every found row is rewritten on each call, but only a changed one gets an effect: adding
        // a pair after a fifteen moves the pair from 0 to 1 and leaves the fifteen at 1. A kind
        // tracked by points that is worth 0 stays at 0 and gets none.
        if (tracked != lastShownScore[static_cast<std::size_t>(k)]) {
            lastShownScore[static_cast<std::size_t>(k)] = tracked;
            startSequence(spawnEffectForRow(k, isMuggins));
        }
    }
}

engine::Sequence CribbageHandSummaryView::spawnEffectForRow(int rowIndex, bool isMuggins) {
    // The row may have been activated and given new text just before, so its rectangle is read a
    // frame later. The parameters are held by value and survive the wait.
    co_await engine::nextFrame();
    const auto& row = formulaRows[static_cast<std::size_t>(rowIndex)];
    if (!row) co_return;
    engine::SceneObject* effect = prefabPool->getInstance(isMuggins ? mugginsRowPrefab : newRowPrefab);
    if (!effect) co_return;
    const engine::Transform& at = row->transform();
    const engine::Rect rect = foundation::Extensions::worldRect(at);
    const engine::Vec3 pos = at.position();
    // Half the width to the left is the left edge of a row whose pivot is centred: x 500 and width
    // 200 give 400.
    effect->transform().setPosition({pos.x - rect.width * 0.5f, pos.y, pos.z});
}

void CribbageHandSummaryView::hide() {
    // An earlier fade is stopped first, so two never drive the alpha together.
    stopSequence(hiding_);
    hiding_ = startSequence(foundation::Anims::fadeOut(
        &sceneObject(), 0.3f, 0.0f, foundation::Anims::Modes::EaseInOut, [this] {
            // The panel goes inactive before its alpha returns to 1, so it does not flash back and
            // is opaque when next activated. The effects are put away too, or they would reappear
            // with it. The results stay until reset().
            sceneObject().setActive(false);
            foundation::Tools::setAlpha(&sceneObject(), 1.0f);
            prefabPool->deactivateAll(newRowPrefab);
            prefabPool->deactivateAll(mugginsRowPrefab);
        }));
}

}  // namespace cribbage
