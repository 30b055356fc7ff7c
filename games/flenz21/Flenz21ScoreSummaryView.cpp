/*
 * Fills the end-of-game window and then reveals it step by step. showAnimated sets the labels,
 * hides the rows and starts one sequence that awaits the window, the statistics, the scores and
 * the buttons in turn. setLabels leaves the stack count and the chosen color ramp in stacksHit,
 * activeColor1 and activeColor2, which showStats reads later, so it has to run before the
 * sequence. The window, the buttons and the score rows come from the base class.
 */
#include "games/flenz21/Flenz21ScoreSummaryView.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"

namespace flenz21 {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// A label the scene left unset is skipped.
void setText(const engine::Ref<engine::TextLabel>& label, int value) {
    if (label) label->setText(foundation::Formatter::commaSep(value));
}

void setColor(const engine::Ref<engine::TextLabel>& label, engine::Color color) {
    if (label) label->setColor(color);
}

// Blends all four channels, alpha included, and doesn't clamp t: 0 gives a, 1 gives b, and values
// outside that range overshoot.
engine::Color lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Flenz21ScoreSummaryView::showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason, int finalScore,
                                           int scoreFromTime, int highScore, int topScoreToday, int stacks,
                                           int clears, int discards, int streak) {
    setGameDelegate(del);
    isVisible = true;
    setupButton();
    setTitle(reason);
    setLabels(finalScore, scoreFromTime, highScore, topScoreToday, stacks, clears, discards, streak);
    hideRows();
    // Used as a duration, so a larger value is slower: at 0.25 a panel fades in over 0.25 seconds
    // and a statistics row over about 0.17.
    animSpeed = customAnimSpeed;
    // The bests passed in already include this game, so a new best shows up as equality. Matching
    // an older best counts as new too.
    startSequence(showSequence(finalScore >= topScoreToday, finalScore >= highScore));
}

// Splits the final score into the time bonus and the rest: 1,200 with 200 from time shows 200 and
// 1,000. It also resets the icons for the coming animation.
void Flenz21ScoreSummaryView::setLabels(int finalScore, int scoreFromTime, int highScore, int topScoreToday,
                                        int stacks, int clears, int discards, int streak) {
    setText(finalValue, finalScore);
    setText(timeValue, scoreFromTime);
    // Subtracted in 64 bits: the rows of a saturated score must not wrap round.
    setText(scoreValue, static_cast<int>(std::clamp<int64_t>(int64_t{finalScore} - scoreFromTime, INT32_MIN,
                                                              INT32_MAX)));
    setText(dayScoreValue, topScoreToday);
    setText(highScoreValue, highScore);
    setText(clearLabel, clears);
    setText(discardLabel, discards);
    setText(streakLabel, streak);
    setText(stackLabel, stacks);
    stacksHit = stacks;
    // The threshold itself counts: with the default, 18 stacks catch fire and 17 don't.
    const bool fire = stacks >= stacksForFire;
    setColor(stackTitle, fire ? stackPerfect : stackColorHit2);
    setColor(stackLabel, fire ? stackPerfect : stackColorHit2);
    activeColor1 = fire ? stackColorPerfect1 : stackColorHit1;
    activeColor2 = fire ? stackColorPerfect2 : stackColorHit2;
    for (const auto& icon : stackIcons) {
        if (!icon) continue;
        // Each icon starts in the miss color and, by default, squashed to 30 % of its height;
        // showStats stretches it back.
        icon->setColor(stackColorMiss);
        icon->transform().setLocalScale({cardScaleStart.x, cardScaleStart.y, 1.0f});
    }
}

engine::Color Flenz21ScoreSummaryView::iconColor(int i) const {
    // Divides by stacksMax and not by the number of lit icons, so an icon has the same color in a
    // short row as in a long one.
    const float t = Anims::getPct(Anims::getPct(static_cast<float>(i), static_cast<float>(stacksMax), Modes::EaseOut),
                                  1.0f, Modes::EaseIn);
    return lerp(activeColor1, activeColor2, t);
}

void Flenz21ScoreSummaryView::hideRows() {
    using foundation::Tools;
    ScoreSummaryView::hideRows();
    if (popupWindow) popupWindow->transform().setLocalScale(engine::Vec3::one());
    Tools::Hide(windowTitle.get());
    for (const auto* obj : {&scoreWindow, &statsWindow, &clearRow, &discardRow, &streakRow, &stacksRow})
        Tools::Hide(obj->get());
    Tools::Hide(stackLabel.get());
    // Switched off instead of hidden, because showStats brings it back with Activate and not with
    // a fade.
    foundation::Extensions::Deactivate(stackPerfectParent.get());
}

void Flenz21ScoreSummaryView::hide(bool animated) {
    // Goes first, so the fire doesn't linger while the window animates out.
    foundation::Extensions::Deactivate(stackPerfectParent.get());
    ScoreSummaryView::hide(animated);
}

engine::Sequence Flenz21ScoreSummaryView::showSequence(bool newToday, bool newHigh) {
    co_await showWindow();
    co_await showStats();
    co_await showScores(newToday, newHigh);
    co_await showButtons();
}

engine::Sequence Flenz21ScoreSummaryView::showStats() {
    const float a = animSpeed;
    co_await Anims::fadeIn(statsWindow.get(), a, 0.0f, Modes::EaseInOut);
    for (const auto* row : {&clearRow, &discardRow, &streakRow}) {
        play(&app::SummaryAudioModel::scoreRow);
        co_await Anims::fadeIn(row->get(), 0.666f * a, 0.0f, Modes::EaseInOut);
    }
    // Not awaited: the icons begin to light while their row is still fading in.
    startSequence(Anims::fadeIn(stacksRow.get(), 0.666f * a, 0.0f, Modes::EaseInOut));
    // More stacks than icons light every icon, while the label still shows the true count.
    const int lit = std::min(stacksHit, static_cast<int>(stackIcons.size()));
    for (int i = 0; i < lit; ++i) {
        co_await engine::waitSeconds(0.05f);
        engine::Image* icon = stackIcons[static_cast<size_t>(i)].get();
        if (!icon) continue;
        icon->setColor(iconColor(i));
        play(&app::SummaryAudioModel::scoreTick);
        // The stretch outlasts the 0.05 second wait between icons, so neighbours overlap and the
        // row ripples.
        startSequence(Anims::scale2(&icon->transform(), cardScaleStart, cardScaleEnd, cardScaleTime, 0.0f,
                                    cardScaleMode));
    }
    // Takes over where the lit icons end, one per frame and without recoloring. The max keeps a
    // negative count from turning into a huge index.
    for (size_t i = static_cast<size_t>(std::max(lit, 0)); i < stackIcons.size(); ++i) {
        if (engine::Image* icon = stackIcons[i].get())
            startSequence(Anims::scale2(&icon->transform(), cardScaleStart, cardScaleEndFast, cardScaleTimeFast,
                                        0.0f, cardScaleModeFast));
        co_await engine::nextFrame();
    }
    if (stacksHit >= stacksForFire) {
        foundation::Extensions::Activate(stackPerfectParent.get());
        play(&app::SummaryAudioModel::highScoreRowNewHigh);
    } else {
        play(&app::SummaryAudioModel::scoreRow);
    }
    // The spring lasts 0.7 seconds but only the fade is awaited, so the scores may start while the
    // label still bounces.
    if (stackLabel)
        startSequence(Anims::scale(&stackLabel->transform(), 0.0f, 1.0f, 0.7f, 0.0f, Modes::Spring));
    co_await Anims::fadeIn(stackLabel.get(), a, 0.0f, Modes::EaseInOut);
}

engine::Sequence Flenz21ScoreSummaryView::showScores(bool newToday, bool newHigh) {
    co_await Anims::fadeIn(scoreWindow.get(), animSpeed, 0.0f, Modes::EaseInOut);
    co_await showScoreRows(cardsLabel, cardsValue, newToday, newHigh);
}

}  // namespace flenz21
