/*
 * Listens for countdown signals and animates the number in a text label. The first frame binds the
 * object to the signal bus and blanks the label; each accepted signal then sets the text and
 * starts a new appearance sequence.
 */
#include "foundation/signals/CountDownView.h"

#include <string>

#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "foundation/tween/Anims.h"

namespace foundation {

using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;

const ListenerTable& CountDownView::GetListenerTable() const {
    static const ListenerTable table =
        ListenerTable().method("OnTimerCountdownSignal", &CountDownView::OnTimerCountdownSignal,
                               {ListenTo::declare<Tandrel::TimerCountdownSignal>(ListenerType::Every)});
    return table;
}

void CountDownView::onFirstFrame() {
    GlobalContext::BindSignals(*this);
    if (auto* label = Label.get()) label->setText("");
}

void CountDownView::OnTimerCountdownSignal(int secondsRemaining) {
    if (secondsRemaining < 1 || secondsRemaining > 5) return;
    if (auto* label = Label.get()) label->setText(std::to_string(secondsRemaining));
    // Not stopping the one before: at one signal a second the appearances follow each other.
    startSequence(appear());
}

engine::Sequence CountDownView::appear() {
    engine::TextLabel* label = Label.get();
    if (!label) co_return;
    // Started without waiting, so the fade-in runs alongside the scaling below.
    startSequence(Anims::fadeIn(label, 0.1f, 0.0f, Anims::Modes::EaseInOut));
    co_await Anims::scale(&label->transform(), 0.2f, 1.0f, 0.7f, 0.0f, Anims::Modes::SpringTight);
    // Label is read again because the text object may have been destroyed during the wait, which
    // would leave the local pointer dangling.
    co_await Anims::fadeOut(Label.get(), 0.3f, 0.0f, Anims::Modes::EaseInOut);
}

}  // namespace foundation
