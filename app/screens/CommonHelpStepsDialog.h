#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/signals/IListenerObject.h"

namespace engine {
class CanvasGroup;
}

namespace app {

class IHelpPages;

// Opens the instruction pages on a help request and closes them on a resume, reporting the
// end of the help with HelpStepsCompleteSignal in place of the pages' own report. It makes its
// own object inactive when created, and only the instruction view's show makes an object
// active again: the dialog belongs on the view's object or inside it.
class CommonHelpStepsDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    // A component that implements IHelpPages; any other counts as none.
    engine::Ref<engine::Component> InstructionsView;
    bool isVisible = false;

    bool IsVisible() const { return isVisible; }

    void OnRequestHelpStepsSignal();
    void OnResumeGameSignal();

    const SimpleSignals::ListenerTable& GetListenerTable() const override;

protected:
    void onCreate() override;

private:
    IHelpPages* pages() const;
};

}  // namespace app
