/*
 * Fills and plays the end-of-game window for Cribbage on top of the shared ScoreSummaryView.
 * showAnimated writes the texts first, then hides the rows and starts one sequence that brings
 * them back: window, statistics, scores, buttons. setLabels also leaves state for that sequence:
 * progressMax and activeFire steer the progress bar, and whether bonusRow is active decides if
 * showScores passes the bonus on. It therefore has to run before the sequence starts.
 */
#include "games/cribbage/CribbageScoreSummaryView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"
#include "games/cribbage/CribbageGameSession.h"

namespace cribbage {

namespace {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

std::string number(float value) { return foundation::Formatter::commaSep(engine::Mathf::roundToInt(value)); }

void setText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

void setColor(const engine::Ref<engine::TextLabel>& label, engine::Color color) {
    if (label) label->setColor(color);
}

// Looks at the object's own flag only, so a row counts as shown even while the window around it is
// inactive. A missing object counts as not shown.
bool shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }

}  // namespace

// With no moves left, two strikes give "Out of Cards" and three give "Out of Moves"; other reasons
// keep the base title.
const char* CribbageScoreSummaryView::title(EndGameReason reason, int strikes) {
    // Running out of cards and striking out both arrive as no moves; the strikes tell them apart.
    if (reason == EndGameReason::NoMoves) return strikes < 3 ? "Out of Cards" : "Out of Moves";
    return ScoreSummaryView::title(reason);
}

void CribbageScoreSummaryView::setTitle(EndGameReason reason, int strikes) {
    if (windowTitle) windowTitle->setText(title(reason, strikes));
}

void CribbageScoreSummaryView::showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason,
                                            const CribbageGameSession& game, int finalScore, int scoreFromTime,
                                            int highScore, int topScoreToday) {
    setGameDelegate(del);
    isVisible = true;
    setupButton();
    setTitle(reason, game.strikes);
    setLabels(game, finalScore, scoreFromTime, highScore, topScoreToday);
    hideRows();
    animSpeed = customAnimSpeed;
    // A tie counts as a new best: 900 against a best of 900 sets the flag. A final score of 0
    // leaves the statistics out.
    startSequence(showSequence(finalScore > 0, finalScore >= topScoreToday, finalScore >= highScore));
}

void CribbageScoreSummaryView::setLabels(const CribbageGameSession& game, int finalScore, int scoreFromTime,
                                         int highScore, int topScoreToday) {
    using foundation::Formatter;
    // Rounded once, so the text, the bar, the bonus caption and the fire threshold all judge the
    // same number.
    const int board = engine::Mathf::roundToInt(game.scoreBase);
    setText(finalValue, Formatter::commaSep(finalScore));
    setText(timeValue, Formatter::commaSep(scoreFromTime));
    setText(bonusValue, number(game.scoreBonus));
    // Muggins points and the end bonus exclude each other in this window. Without muggins points,
    // a board of 70 still reads "Strike bonus" and 71 reads "Perfect game".
    if (game.scoreMuggins > 0.0f) {
        foundation::Extensions::Deactivate(bonusRow.get());
    } else {
        foundation::Extensions::Activate(bonusRow.get());
        setText(bonusLabel, board <= 70 ? "Strike bonus" : "Perfect game");
    }
    setText(scoreValue, number(game.scoreBase * game.basePointMultiplier));
    setText(dayScoreValue, Formatter::commaSep(topScoreToday));
    setText(highScoreValue, Formatter::commaSep(highScore));
    setText(labelPegScore, number(game.scorePegging));
    setText(labelCribScore, number(game.scoreHands));
    setText(labelMugginsScore, number(game.scoreMuggins));

    setText(labelProgress, Formatter::commaSep(board));
    if (imageProgress) imageProgress->setFillAmount(0.0f);
    // The cast keeps the fraction from being cut to a whole number, and the clamp holds the bar at
    // full if the board passes MaxPegScore.
    progressMax = std::clamp(static_cast<float>(board) / CribbageGameSession::MaxPegScore, 0.0f, 1.0f);
    foundation::Extensions::Deactivate(progressFx.get());
    activeFire = board >= progressFxThreshold;
    setColor(labelProgress, activeFire ? colorFire : colorNormal);
    setColor(labelProgressTitle, activeFire ? colorFire : colorNormal);
}

void CribbageScoreSummaryView::hideRows() {
    using foundation::Tools;
    ScoreSummaryView::hideRows();
    if (popupWindow) popupWindow->transform().setLocalScale(engine::Vec3::one());
    Tools::Hide(windowTitle.get());
    // The list holds pointers to the fields, so the loop copies no Ref.
    for (const auto* obj : {&scoreWindow, &statsWindow, &statParentPeg, &statParentCrib, &statParentMugs,
                            &statParentProgress}) {
        Tools::Hide(obj->get());
    }
    Tools::Hide(bonusLabel.get());
    Tools::Hide(bonusValue.get());
}

engine::Sequence CribbageScoreSummaryView::showSequence(bool shouldShowStats, bool newToday, bool newHigh) {
    if (shouldShowStats) {
        foundation::Extensions::Activate(statsWindow.get());
    } else {
        foundation::Extensions::Deactivate(statsWindow.get());
    }
    co_await showWindow();
    if (shouldShowStats) co_await showStats();
    co_await showScores(newToday, newHigh);
    co_await showButtons();
}

engine::Sequence CribbageScoreSummaryView::showStats() {
    const float a = animSpeed;
    co_await Anims::fadeIn(statsWindow.get(), a, 0.0f, Modes::EaseInOut);
    for (const auto* line : {&statParentPeg, &statParentCrib, &statParentMugs}) {
        play(&app::SummaryAudioModel::scoreRow);
        co_await Anims::fadeIn(line->get(), 0.666f * a, 0.0f, Modes::EaseInOut);
    }
    // Not awaited, so the progress line fades in while the bar is already filling.
    startSequence(Anims::fadeIn(statParentProgress.get(), 0.666f * a, 0.0f, Modes::EaseInOut));
    engine::Ref<engine::Image> bar = imageProgress;
    // The closure gets its own copies of the bar and the fill, so it reads no member of the view
    // while it runs. With a fill of 0.8, the bar stands at 0.4 when p is 0.5.
    const float fill = progressMax;
    // Built apart from the co_await: g++ 12 may destroy a closure made inside a co_await
    // expression twice when the window is closed early.
    engine::Sequence filling = Anims::interp(1.0f, 0.0f, Modes::EaseInOut, [bar, fill](float p) {
        if (bar) bar->setFillAmount(p * fill);
    });
    co_await std::move(filling);
    // The effect, switched off in setLabels, waits until the bar has finished filling.
    if (activeFire) {
        foundation::Extensions::Activate(progressFx.get());
    } else {
        foundation::Extensions::Deactivate(progressFx.get());
    }
}

engine::Sequence CribbageScoreSummaryView::showScores(bool newToday, bool newHigh) {
    co_await Anims::fadeIn(scoreWindow.get(), animSpeed, 0.0f, Modes::EaseInOut);
    // The end bonus stands where the other games show the cards bonus, while its row is shown.
    // Both are made before the co_await: g++ 12 may destroy a temporary made inside a co_await
    // expression twice.
    const bool withBonus = shown(bonusRow);
    engine::Ref<engine::TextLabel> label = withBonus ? bonusLabel : nullptr;
    engine::Ref<engine::TextLabel> value = withBonus ? bonusValue : nullptr;
    co_await showScoreRows(label, value, newToday, newHigh);
}

}  // namespace cribbage
