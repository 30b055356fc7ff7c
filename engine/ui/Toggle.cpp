/*
 * Holds an on/off state and keeps its graphic, group and listeners in step with it. Both setters
 * end in set(), where the group's rule may refuse the change; otherwise the state is stored, then
 * the graphic, the group's other toggles and the listeners follow in that order.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && isOn_ && grouped && !g->allowSwitchOff()) {
        bool other = false;
        for (auto& t : g->toggles_)
            if (t && t.get() != this && t->isOn_) other = true;
        if (!other) return;
    }
    if (on == isOn_) return;
    // Stored before the others are turned off, so a set(false) on one of them finds this toggle on
    // and is not refused.
    isOn_ = on;
    if (Graphic* graphic = graphic_.get()) graphic->setEnabled(on);
    if (on && grouped) g->turnOthersOff(*this, notify);
    if (notify) onValueChanged_.invoke("value change of toggle '" + name() + "'", isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group) {
        group->add(*this);
        // A toggle that joins while on wins over those already on, and their listeners are told.
        if (isOn_ && group->isActiveAndEnabled()) group->turnOthersOff(*this, true);
    }
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    if (graphic) graphic->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

}  // namespace engine
