/*
 * Stages the end-of-round pop-up as coroutines that fade, scale and slide its parts in. show
 * stores the delegate, picks the buttons and starts showFull, which hides the rows, fills in the
 * numbers, opens the window, and then awaits the score rows and the buttons in turn. Every button
 * handler passes through leave, which uses isVisible to let one press through and stops the
 * running display before the closing animation starts. Unset labels, buttons and sounds are mostly
 * skipped, so a scene can leave parts out.
 */
#include "cards/game/ScoreSummaryView.h"

#include <algorithm>
#include <cstdint>

#include "app/config/AppModel.h"
#include "app/screens/TransitionView.h"
#include "app/tournament/MultiplayerModel.h"
#include "cards/game/IGameControllerDelegate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/tween/ButtonFuse.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"

namespace cards {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// Gives null for an unset button, so callers can test the object instead of the reference.
engine::SceneObject* objectOf(const engine::Ref<engine::Button>& button) {
    return button ? &button->sceneObject() : nullptr;
}

void setNumber(const engine::Ref<engine::TextLabel>& label, int value) {
    if (label) label->setText(foundation::Formatter::commaSep(value));
}

void setColor(const engine::Ref<engine::TextLabel>& label, engine::Color color) {
    if (label) label->setColor(color);
}

}  // namespace

// The id tells a delegate that was tracked and has died from one that was never a component. The
// second kind has no life to check, so its raw pointer is returned as it is and must outlive its
// use here.
IGameControllerDelegate* ScoreSummaryView::gameDelegate() const {
    // A delegate that is a scene component is gone once its object is.
    if (delegateLife_.id() != 0 && !delegateLife_) return nullptr;
    return gameDelegate_;
}

void ScoreSummaryView::setGameDelegate(IGameControllerDelegate* del) {
    gameDelegate_ = del;
    // A cross-cast from the interface: it gives null for a delegate that is not a component, which
    // leaves the life reference empty.
    delegateLife_ = dynamic_cast<engine::Component*>(del);
}

const char* ScoreSummaryView::title(EndGameReason reason) {
    switch (reason) {
        case EndGameReason::Timeout:
            return "Time's Up";
        case EndGameReason::NoMoves:
            return "Out of Moves";
        case EndGameReason::Complete:
            return "Game Complete";
        case EndGameReason::Unknown:
        case EndGameReason::Manual:
            break;
    }
    // Reached by Unknown, by Manual and by a value outside the enum.
    return "Game Over";
}

void ScoreSummaryView::setTitle(EndGameReason reason) {
    if (windowTitle) windowTitle->setText(title(reason));
}

// Must run before showButtons, which reads the active state set here to decide which buttons to
// fade in.
void ScoreSummaryView::setupButton() {
    const bool inMatch = app::MultiplayerModel::IsMatchInProgress();
    auto setActive = [](const engine::Ref<engine::Button>& button, bool active) {
        if (auto* object = objectOf(button)) object->setActive(active);
    };
    setActive(submitBtn, inMatch);
    setActive(restartBtn, !inMatch);
    setActive(quitBtn, !inMatch);
}

// Puts the view back to its starting state, so that a summary shown a second time does not begin
// with the last game's rows and usable buttons.
void ScoreSummaryView::hideRows() {
    using foundation::Tools;
    for (const auto* label :
         {&scoreLabel, &scoreValue, &cardsLabel, &cardsValue, &timeLabel, &timeValue, &timeSubtext})
        Tools::Hide(label->get());
    Tools::Hide(finalSeparator.get());
    for (const auto* label : {&finalLabel, &finalValue, &finalSubtext, &dayScoreNew, &dayScoreLabel,
                              &dayScoreValue, &highScoreLabel, &highScoreValue, &highScoreNew})
        Tools::Hide(label->get());
    // A button takes no tap until it has faded in.
    for (const auto* button : {&submitBtn, &restartBtn, &quitBtn}) {
        Tools::Hide(objectOf(*button));
        if (*button) (*button)->setInteractable(false);
    }
}

void ScoreSummaryView::show(IGameControllerDelegate* del, EndGameReason reason, int finalScore,
                            int scoreFromTime, int bonusCardScore, int highScore, int topScoreToday) {
    setGameDelegate(del);
    // Set before the display starts, since leave turns away every press while this is false.
    isVisible = true;
    setupButton();
    setTitle(reason);
    startSequence(showFull(finalScore, scoreFromTime, bonusCardScore, highScore, topScoreToday));
}

// Takes a pointer to member instead of a source, so callers never touch audioModel themselves and
// a summary without one simply stays silent.
void ScoreSummaryView::play(app::AudioModel::Source app::SummaryAudioModel::*sound) {
    if (audioModel) audioModel->Play((*audioModel).*sound, 0.0f);
}

engine::Sequence ScoreSummaryView::showFull(int finalScore, int scoreFromTime, int bonusCardScore,
                                            int highScore, int topScoreToday) {
    const float a = animSpeed;
    const float s = springSpeed;
    hideRows();
    // Subtracted in 64 bits: the rows of a saturated score must not wrap round.
    auto difference = [](int64_t x, int64_t y) {
        // For example, -2,000,000,000 less 1,000,000,000 gives -2,147,483,648 here, where 32-bit
        // arithmetic could have wrapped to a positive number.
        return static_cast<int>(std::clamp<int64_t>(x - y, INT32_MIN, INT32_MAX));
    };
    int points = difference(finalScore, scoreFromTime);
    // The rows shown add up to the final score, short of clamping. With a final score of 5,200,
    // 1,200 from time and 500 from cards, the points row reads 3,500; without a cards row it reads
    // 4,000, so the bonus stays inside the points.
    if (cardsValue) {
        setNumber(cardsValue, bonusCardScore);
        points = difference(points, bonusCardScore);
    }
    setNumber(finalValue, finalScore);
    setNumber(timeValue, scoreFromTime);
    setNumber(scoreValue, points);
    setNumber(dayScoreValue, topScoreToday);
    setNumber(highScoreValue, highScore);
    startSequence(Anims::fadeIn(background.get(), a, 0.0f, Modes::EaseInOut));
    startSequence(Anims::fadeIn(popupWindow.get(), a, 0.0f, Modes::EaseInOut));
    if (popupWindow)
        startSequence(Anims::scale(&popupWindow->transform(), 0.3f, 1.0f, s, 0.0f, Modes::SpringTight));
    // The two fades and the spring run side by side. At the default speeds this waits 0.15 + 0.8 =
    // 0.95 seconds, so the first row starts just after the spring has ended.
    co_await engine::waitSeconds(0.5f * a + s);

    // The bests already include this game, so a new best equals the final score and the test has
    // to be >= rather than >. Matching an older best therefore also counts as reached.
    co_await showScoreRows(cardsLabel, cardsValue, finalScore >= topScoreToday, finalScore >= highScore);
    co_await showButtons();
}

// The references are taken by value because the coroutine keeps its own copies across the waits,
// when a caller's temporaries may be gone.
engine::Sequence ScoreSummaryView::showScoreRows(engine::Ref<engine::TextLabel> bonusLabel,
                                                 engine::Ref<engine::TextLabel> bonusValue, bool newToday,
                                                 bool newHigh) {
    const float a = animSpeed;
    play(&app::SummaryAudioModel::scoreRow);
    co_await scoreRow(scoreLabel, scoreValue);
    if (bonusValue) {
        play(&app::SummaryAudioModel::bonusRow);
        co_await scoreRow(bonusLabel, bonusValue);
    }
    // The time row by hand: a closure made inside a co_await expression may be destroyed twice
    // by g++ 12 when the window is closed early.
    play(&app::SummaryAudioModel::bonusRow);
    startSequence(Anims::fadeIn(timeLabel.get(), a, 0.0f, Modes::EaseInOut));
    // The separator slides in when the value's fade ends, at about 1.33 fades. At the default
    // speed that is 0.4 seconds in and the slide ends at 0.7, inside the 0.75 seconds that the two
    // waits below add up to.
    startSequence(Anims::fadeIn(timeValue.get(), a, 0.333f * a, Modes::EaseInOut, [this, a] {
        play(&app::SummaryAudioModel::separatorRow);
        startSequence(Anims::slideIn(finalSeparator.get(), Anims::SlideDir::Left, a, 0.0f, Modes::EaseOut));
    }));
    co_await engine::waitSeconds(1.5f * a);
    co_await engine::waitSeconds(a);
    play(&app::SummaryAudioModel::finalScoreRow);
    co_await scoreRow(finalLabel, finalValue);
    if (dayScoreLabel) co_await bestRow(dayScoreLabel, dayScoreValue, dayScoreNew, newToday);
    co_await bestRow(highScoreLabel, highScoreValue, highScoreNew, newHigh);
}

// The value's fade ends at 1.333 fades, so the wait of 1.5 leaves a short pause before the next
// row: 0.4 against 0.45 seconds at the default speed.
engine::Sequence ScoreSummaryView::scoreRow(engine::Ref<engine::TextLabel> label,
                                            engine::Ref<engine::TextLabel> value) {
    const float a = animSpeed;
    startSequence(Anims::fadeIn(label.get(), a, 0.0f, Modes::EaseInOut));
    startSequence(Anims::fadeIn(value.get(), a, 0.333f * a, Modes::EaseInOut));
    co_await engine::waitSeconds(1.5f * a);
}

// Each fade is awaited, so the title starts only once the backdrop is done, unlike showFull, which
// starts its opening fades together.
engine::Sequence ScoreSummaryView::showWindow() {
    co_await Anims::fadeIn(background.get(), animSpeed, 0.0f, Modes::EaseInOut);
    co_await Anims::fadeIn(windowTitle.get(), animSpeed, 0.0f, Modes::EaseInOut);
}

engine::Sequence ScoreSummaryView::showButtons() {
    for (const auto* button : {&submitBtn, &restartBtn, &quitBtn}) {
        engine::SceneObject* object = objectOf(*button);
        if (!object || !object->activeSelf()) continue;
        // The closure runs after this loop has moved on, so it holds its own reference and checks
        // that the button still exists.
        engine::Ref<engine::Button> shown = *button;
        // A button takes presses once it has faded in.
        startSequence(Anims::fadeIn(object, animSpeed, 0.0f, Modes::EaseInOut, [shown] {
            if (shown) shown->setInteractable(true);
        }));
    }
    // The fuses start together with the fades, not after them; the wait below only keeps the
    // sequence going until the fades are over.
    startFuses(0.0f);
    co_await engine::waitSeconds(animSpeed);
}

// The colour is set before any fade starts. The badge is faded in only for a reached best and
// otherwise stays as hideRows left it. Its fade begins last and ends at 1.666 fades, slightly
// after the row's own wait of 1.5.
engine::Sequence ScoreSummaryView::bestRow(engine::Ref<engine::TextLabel> label,
                                           engine::Ref<engine::TextLabel> value,
                                           engine::Ref<engine::TextLabel> badge, bool reached) {
    const float a = animSpeed;
    const engine::Color color =
        reached ? foundation::Colors::yellowLt(0.0f) : foundation::Colors::grayVeryLight(0.0f);
    setColor(label, color);
    setColor(value, color);
    setColor(badge, color);
    if (reached) {
        startSequence(Anims::fadeIn(badge.get(), a, 0.666f * a, Modes::EaseInOut));
        play(&app::SummaryAudioModel::highScoreRowNewHigh);
    } else {
        play(&app::SummaryAudioModel::highScoreRow);
    }
    startSequence(Anims::fadeIn(label.get(), a, 0.0f, Modes::EaseInOut));
    startSequence(Anims::fadeIn(value.get(), a, 0.333f * a, Modes::EaseInOut));
    co_await engine::waitSeconds(1.5f * a);
}

// The fuses stop first, so none can press a button while the window closes. The animated path
// leaves other running sequences alone; leave stops those before calling it.
void ScoreSummaryView::hide(bool animated) {
    stopFuses();
    if (!animated) {
        stopAllSequences();
        sceneObject().setActive(false);
        return;
    }
    startSequence(Anims::fadeOut(background.get(), animSpeed, 0.0f, Modes::EaseInOut));
    engine::Transform* window = popupWindow ? &popupWindow->transform() : nullptr;
    engine::Ref<engine::SceneObject> self(sceneObject());
    // The scale takes 1.1 fades, so the backdrop has finished fading before the whole view is
    // switched off. The reference guards against the view being destroyed in the meantime.
    startSequence(Anims::scale(window, 1.0f, 0.3f, 1.1f * animSpeed, 0.0f, Modes::EaseIn, [self] {
        if (self) self->setActive(false);
    }));
}

void ScoreSummaryView::startFuses(float delay) {
    for (auto* fuse : sceneObject().getComponentsInChildren<foundation::ButtonFuse>()) {
        auto* button = fuse->sceneObject().getComponent<engine::Button>();
        // A fuse counts only when a button sits on the same object.
        if (!button) continue;
        engine::Ref<engine::Button> target(button);
        // The fuse presses through click, so an automatic press takes the same path as a click
        // made in code, and a button destroyed before the fuse ends is ignored.
        fuse->startFuse(delay, [target] {
            if (target) target->click();
        });
    }
}

void ScoreSummaryView::stopFuses() {
    for (auto* fuse : sceneObject().getComponentsInChildren<foundation::ButtonFuse>()) fuse->stopFuse();
}

// The flag is cleared before anything else, so a second press gets false. The sequences must stop
// before hide, because hide starts the closing animation as sequences of this same view and a
// later stop would end it too.
bool ScoreSummaryView::leave() {
    if (!isVisible) return false;
    isVisible = false;
    stopAllSequences();
    hide(true);
    return true;
}

void ScoreSummaryView::saveGame() {
    // The delegate is called straight after the closing animation has been started, without
    // waiting for it to end.
    if (!leave()) return;
    if (auto* del = gameDelegate()) del->saveGame();
}

void ScoreSummaryView::newGame() {
    if (!leave()) return;
    if (auto* del = gameDelegate()) del->startNewGame();
}

// Leaves without telling the delegate anything.
void ScoreSummaryView::exitGame() {
    if (!leave()) return;
    if (scenes) app::TransitionView::LoadScene(*scenes, true, app::AppModel::HomeScene(), transitionColor);
}

}  // namespace cards
