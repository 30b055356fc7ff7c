#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// On or off; a click flips it while interactable. Its graphic (a check mark) is enabled
// exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Listeners<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    void setGraphic(Graphic* graphic);

    void onPointerClick(PointerEventData& data) override;

protected:
    void onDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);

    bool isOn_ = false;
    Listeners<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
