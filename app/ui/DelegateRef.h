#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

// A view's delegate: a component that implements interface I, held weakly, since the
// delegate's scene may go before the view does (a kept pop-up layer outlives a game scene).
// It reads as none once the component is destroyed.
template <class I>
class DelegateRef {
public:
    DelegateRef() = default;
    DelegateRef(std::nullptr_t) {}
    // Throws std::invalid_argument for a delegate that is not a component: nothing could tell
    // when it is gone.
    DelegateRef(I* delegate) : delegate_(delegate) {
        if (!delegate) return;
        auto* component = dynamic_cast<engine::Component*>(delegate);
        if (!component) throw std::invalid_argument(std::string("a delegate must be a component"));
        target_ = component;
    }

    I* get() const { return target_ ? delegate_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }

private:
    engine::Ref<engine::Component> target_;
    I* delegate_ = nullptr;
};

}  // namespace app
