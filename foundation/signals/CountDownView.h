#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/IListenerObject.h"

namespace foundation {

// Shows the last five seconds of a countdown game, one number a second, each popping in and
// fading out.
class CountDownView : public engine::Component, public SimpleSignals::IListenerObject {
public:
    engine::Ref<engine::TextLabel> Label;
    // The scene's clock sound holder; set by the scene and never read.
    engine::Ref<engine::Component> audioModel;

    // Values 1 to 5 only; any other leaves the label as it is.
    void OnTimerCountdownSignal(int secondsRemaining);

    const SimpleSignals::ListenerTable& GetListenerTable() const override;

protected:
    void onFirstFrame() override;

private:
    engine::Sequence appear();
};

}  // namespace foundation
