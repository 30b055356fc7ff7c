/*
 * Drives the end-game dialog from three signals, listed in one static table. Each handler reads
 * signalsEnabled when its signal arrives, so switching the flag off silences the dialog without
 * unbinding it and leaves an open dialog open. The score does not depend on that flag or on
 * visibility: it changes only through setScore.
 */
#include "app/screens/CommonEndGameDialog.h"

#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/util/Formatter.h"

namespace app {

using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;

const ListenerTable& CommonEndGameDialog::GetListenerTable() const {
    // Built on the first call and shared by every instance, which works because it holds member
    // functions and no object.
    static const ListenerTable table =
        ListenerTable()
            .method("OnRequestEndGameSignal", &CommonEndGameDialog::OnRequestEndGameSignal,
                    {ListenTo::declare<foundation::RequestEndGameSignal>(ListenerType::Every)})
            .method("OnResumeGameSignal", &CommonEndGameDialog::OnResumeGameSignal,
                    {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)})
            .method("OnEndGameSignal", &CommonEndGameDialog::OnEndGameSignal,
                    {ListenTo::declare<foundation::EndGameSignal>(ListenerType::Every)});
    return table;
}

void CommonEndGameDialog::setScore(float score) {
    // roundToInt saturates, so a score past the int range shows as the largest one, not as garbage.
    if (auto* label = ScoreValueLabel.get())
        label->setText(foundation::Formatter::commaSep(engine::Mathf::roundToInt(score)));
}

void CommonEndGameDialog::OnRequestEndGameSignal() {
    if (signalsEnabled) Show(true);
}

void CommonEndGameDialog::OnResumeGameSignal() {
    if (signalsEnabled) Hide(isVisible);
}

void CommonEndGameDialog::OnEndGameSignal() {
    if (signalsEnabled) Hide(isVisible);
}

}  // namespace app
