/*
 * Fills the summary's labels and then reveals its panels one after the other. showAnimated is the
 * way in: it sets the numbers, hides what is to be revealed and starts showSequence, a coroutine
 * that waits for each panel to finish before the next begins. The best hands arrive separately
 * through setBestHand and should be set before the sequence reaches their panel. Hand types are
 * stored from low to high but shown from high to low, so the index is mirrored when the rows are
 * filled.
 */
#include "games/poker/PokerScoreSummaryView.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"
#include "games/poker/PokerSummaryBestHandView.h"
#include "games/poker/PokerSummaryHandView.h"

namespace poker {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// A label the scene did not set is skipped, so a layout may leave out a number.
void setNumber(const engine::Ref<engine::TextLabel>& label, int value) {
    if (label) label->setText(foundation::Formatter::commaSep(value));
}

}  // namespace

void PokerScoreSummaryView::setBestHand(const PokerBestHand& handGame, const PokerBestHand& handToday,
                                        const PokerBestHand& handAlltime) {
    if (bestHandView) bestHandView->setBestHand(handGame, handToday, handAlltime);
}

// Labels are filled and rows hidden before the sequence starts, so no old number shows up during
// the fades.
void PokerScoreSummaryView::showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason, int finalScore,
                                         int scoreFromTime, int highScore, int topScoreToday,
                                         const HandScores& handScores, const HandCounts& handCounts) {
    setGameDelegate(del);
    isVisible = true;
    setupButton();
    setTitle(reason);
    setLabels(finalScore, scoreFromTime, highScore, topScoreToday, handScores, handCounts);
    hideRows();
    animSpeed = customAnimSpeed;
    // Equality counts as a new best because the bests already include this game. With a final
    // score of 900, a best of 900 today and 1,200 overall, the day's mark is given and the
    // all-time one is not. A final score of zero leaves out the statistics.
    startSequence(showSequence(finalScore > 0, finalScore >= topScoreToday, finalScore >= highScore));
}

// The final score contains the time bonus, so the score row shows the rest: 1,200 with 150 from
// time gives 1,050.
void PokerScoreSummaryView::setLabels(int finalScore, int scoreFromTime, int highScore, int topScoreToday,
                                      const HandScores& handScores, const HandCounts& handCounts) {
    setNumber(finalValue, finalScore);
    setNumber(timeValue, scoreFromTime);
    // Subtracted in 64 bits: the row of a saturated score must not wrap round.
    setNumber(scoreValue, static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(finalScore) - scoreFromTime,
                                                               INT32_MIN, INT32_MAX)));
    setNumber(dayScoreValue, topScoreToday);
    setNumber(highScoreValue, highScore);
    // The smaller count limits the loop, so neither a short list of views nor the fixed arrays are
    // read past their end.
    const int rows = std::min(static_cast<int>(handViews.size()), PokerGameSession::handTypeCount);
    for (int j = 0; j < rows; ++j) {
        // Mirrors the row number: with ten types row 0 reads entry 9 and row 9 reads entry 0.
        const size_t type = static_cast<size_t>(PokerGameSession::handTypeCount - 1 - j);
        if (handViews[static_cast<size_t>(j)]) handViews[static_cast<size_t>(j)]->setLabels(handScores[type], handCounts[type]);
    }
}

// Puts every panel of the reveal back to its hidden start, so the summary can be shown again. The
// window's scale is reset too, whatever an earlier showing left there.
void PokerScoreSummaryView::hideRows() {
    using foundation::Tools;
    ScoreSummaryView::hideRows();
    if (popupWindow) popupWindow->transform().setLocalScale(engine::Vec3::one());
    Tools::Hide(windowTitle.get());
    Tools::Hide(scoreWindow.get());
    Tools::Hide(statsWindow.get());
    if (bestHandView) Tools::Hide(&bestHandView->sceneObject());
    for (const auto& row : handViewRows) Tools::Hide(row.get());
}

engine::Sequence PokerScoreSummaryView::showSequence(bool shouldShowStats, bool newToday, bool newHigh) {
    // Decided before the window opens: a game without points gets its statistics panel switched
    // off, not merely left hidden.
    if (shouldShowStats)
        foundation::Extensions::Activate(statsWindow.get());
    else
        foundation::Extensions::Deactivate(statsWindow.get());
    co_await showWindow();
    if (shouldShowStats) co_await showStats();
    if (bestHandView) {
        // The panel gets the current audio model right before its own animation, so it uses the
        // one set at that moment.
        bestHandView->setAudioModel(audioModel);
        co_await bestHandView->show();
    }
    co_await showScores(newToday, newHigh);
    co_await showButtons();
}

// Runs from the last row to the first, so the low hands appear first and a royal flush would come
// as the climax. Rows that have nothing to show are skipped without a pause and stay hidden.
engine::Sequence PokerScoreSummaryView::showStats() {
    co_await Anims::fadeIn(statsWindow.get(), animSpeed, 0.0f, Modes::EaseInOut);
    for (int i = static_cast<int>(handViews.size()) - 1; i >= 0; --i) {
        PokerSummaryHandView* hand = handViews[static_cast<size_t>(i)].get();
        if (!hand || !hand->shouldShow()) continue;
        // The sound is picked by the number of chips and starts before the row fades in. An empty
        // clip list is passed over.
        if (audioModel && !audioModel->chipStacks.empty())
            audioModel->Play(audioModel->chipStacks, hand->numChips(), 0.0f);
        // The row object comes from a separate list that may be shorter than the views, so the
        // index is checked first.
        engine::SceneObject* rowObject =
            static_cast<size_t>(i) < handViewRows.size() ? handViewRows[static_cast<size_t>(i)].get() : nullptr;
        co_await Anims::fadeIn(rowObject, 0.1f, 0.0f, Modes::EaseInOut);
        co_await hand->show();
        co_await engine::waitSeconds(0.1f);
    }
}

// The two flags are passed on to the shared score rows, which start after the panel has faded in.
engine::Sequence PokerScoreSummaryView::showScores(bool newToday, bool newHigh) {
    co_await Anims::fadeIn(scoreWindow.get(), animSpeed, 0.0f, Modes::EaseInOut);
    co_await showScoreRows(cardsLabel, cardsValue, newToday, newHigh);
}

}  // namespace poker
